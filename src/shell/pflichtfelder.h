#pragma once
// The mandatory-field check the editors run before they store:
//
//     if (PflichtfelderPruefen({txtName, txtOrt, cmbAnrede}))
//         return;                                   // something is empty: store nothing
//
// Every empty control (line edit, editable or plain combo box, text edit, spin box, label)
// turns light yellow (RGB 255, 255, 132) and is counted; every filled one gets the normal
// colour back. Controls without a text are skipped. When something is empty the user is
// told how many fields are missing and the first empty control gets the focus.
// Returns true when at least one control is empty.

#include <QList>
#include <QWidget>

namespace kalvento::shell {

bool PflichtfelderPruefen(const QList<QWidget*>& felder);

// The colour of a control the check found empty.
QColor PflichtfeldFarbe();

} // namespace kalvento::shell
