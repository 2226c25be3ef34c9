#pragma once
// The seam for the program's own modal dialogs (login, program lock, printer setup):
// windows call DialogAusfuehren(dialog) instead of dialog.exec(). Tests install a function
// that fills in the dialog and presses its buttons directly, since a modal loop cannot be
// driven under the offscreen platform.

#include <functional>

class QDialog;

namespace kalvento::shell {

int DialogAusfuehren(QDialog& dialog); // QDialog::Accepted / Rejected
// nullptr restores QDialog::exec().
void SetzeDialogausfuehrung(std::function<int(QDialog&)> ausfuehrung);

} // namespace kalvento::shell
