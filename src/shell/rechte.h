#pragma once
// The user's rights: yes/no columns of Anwender that switch menu entries of the main
// window after the login. The toolbar is never affected.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvento::shell {

class frmMDI;

struct Recht {
    QString spalte;        // column of Anwender
    QStringList eintraege; // objectNames of the menu entries or whole menus it switches
};

// The rights in the order they are applied; AdminRechte, last, governs all of "&Optionen".
const QList<Recht>& Rechtetabelle();

// Reads the user's row and enables each listed entry exactly when its column is true.
// A missing column, or no row at all, leaves the affected entries as they are.
void RechteSetzen(const QString& anwender, frmMDI& hauptfenster);

} // namespace kalvento::shell
