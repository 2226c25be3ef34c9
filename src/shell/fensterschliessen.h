#pragma once
// Closes a child window together with its frame in the main window's area.

class QWidget;

namespace kalvento::shell {

void FensterSchliessen(QWidget* fenster);

} // namespace kalvento::shell
