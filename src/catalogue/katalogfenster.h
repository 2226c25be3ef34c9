#pragma once
// Registers the software catalogue frmSoftware and the project window frmProjekt with the
// child-window registry under the names the main window's menu entries and toolbar buttons
// open. Call once at start-up, before the main window is created.

namespace kalvento::catalogue {

void KatalogFensterRegistrieren();

} // namespace kalvento::catalogue
