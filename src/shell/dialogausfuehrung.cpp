/*
 * Routes modal dialogs through an installable function kept in a function-local static, falling
 * back to QDialog::exec() while none is set.
 */
#include "dialogausfuehrung.h"

#include <QDialog>

namespace kalvento::shell {

namespace {
std::function<int(QDialog&)>& Ausfuehrung() {
    static std::function<int(QDialog&)> ausfuehrung;
    return ausfuehrung;
}
} // namespace

int DialogAusfuehren(QDialog& dialog) {
    if (Ausfuehrung())
        return Ausfuehrung()(dialog);
    return dialog.exec();
}

void SetzeDialogausfuehrung(std::function<int(QDialog&)> ausfuehrung) {
    Ausfuehrung() = std::move(ausfuehrung);
}

} // namespace kalvento::shell
