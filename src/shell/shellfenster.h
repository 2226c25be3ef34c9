#pragma once
// The shell's own child windows in the child-window registry: frmNummerkreise, frmAnwender,
// frmDatensicherung, the linking window frmDatenverknuepfung, frmAbout and the exit dialog
// frmBeenden. The main window registers them itself, so its close always finds the exit
// dialog and a failed start-up always finds the linking window.

namespace kalvento::shell {

void ShellFensterRegistrieren();

} // namespace kalvento::shell
