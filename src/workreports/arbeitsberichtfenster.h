#pragma once
// Registers the work report windows with the child-window registry under the names the
// main window's menu entries and toolbar buttons open: frmArbeitszeit, the statistics
// frmArbeitszeitGesamt and the reprint list frmArbeitsberichtNachdruck. Call once at
// start-up, before the main window is created.

namespace kalvento::workreports {

void ArbeitsberichtFensterRegistrieren();

} // namespace kalvento::workreports
