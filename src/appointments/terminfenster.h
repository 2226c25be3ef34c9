#pragma once

namespace kalvento::appointments {

// Registers the appointment window with the main window's menu and installs the reminder
// check on the main window's timer.
void TerminFensterRegistrieren();

} // namespace kalvento::appointments
