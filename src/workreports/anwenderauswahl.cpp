#include "anwenderauswahl.h"

#include "listenfueller.h"
#include "modfunktionen.h"
#include "sitzung.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kalvento::workreports {

void AnwenderauswahlFuellen(QComboBox* liste) {
    QStringList namen = AnwenderAdminRechte ? data::AnwenderLesen() : QStringList();
    // The logged-in user is always there to be preset, even when the user table was not
    // readable; otherwise a disabled list would show someone else.
    if (!namen.contains(AktuellerAnwender))
        namen.append(AktuellerAnwender);
    const QSignalBlocker sperre(liste);
    shell::ListeFuellen(liste, namen);
    liste->setCurrentIndex(liste->findText(AktuellerAnwender));
    liste->setEnabled(AnwenderAdminRechte);
}

QString GewaehlterAnwender(const QComboBox* liste) {
    return AnwenderAdminRechte ? liste->currentText() : AktuellerAnwender;
}

} // namespace kalvento::workreports
