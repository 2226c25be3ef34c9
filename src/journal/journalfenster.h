#pragma once

namespace kalvento::journal {

// Registers the booking journal window with the main window's menu.
void JournalFensterRegistrieren();

} // namespace kalvento::journal
