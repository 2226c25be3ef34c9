#pragma once
// The shell's own child windows in the child-window registry: frmNummerkreise, frmAnwender,
// frmAbout and the exit dialog frmBeenden. The main window registers them itself, so its
// close always finds the exit dialog.

namespace kalvento::shell {

void ShellFensterRegistrieren();

} // namespace kalvento::shell
