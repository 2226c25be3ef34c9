#pragma once
// Closes a child window together with its frame in the main window's area.

class QWidget;

namespace kalvento::masterdata {

void FensterSchliessen(QWidget* fenster);

} // namespace kalvento::masterdata
