#include "arbeitsberichtdruck.h"

#include "arbeitsbericht.h"
#include "berichtsausgabe.h"
#include "berichtvorschau.h"
#include "berichtvorschaudrucken.h"
#include "meldungsdienst.h"

using namespace kalvento::berichte;
using namespace kalvento::shell;

namespace kalvento::workreports {

bool ArbeitsberichtAusgeben(const QString& berichtsname, int nummer, int jahr, bool drucken,
                            bool kopie) {
    Berichtsargumente argumente;
    argumente.berichtsname = berichtsname;
    argumente.nummer = nummer;
    argumente.jahr = jahr;
    argumente.kopieSichtbar = kopie;
    const Berichtslauf lauf = BerichtErstellen(argumente);
    const QString bericht = QStringLiteral("%1-%2").arg(jahr).arg(nummer);
    switch (lauf.ergebnis) {
    case Berichtsergebnis::Erstellt:
        break;
    case Berichtsergebnis::KeineDaten:
        Meldung(QStringLiteral("Der Arbeitsbericht %1 hat keine Positionen und kann nicht "
                               "gedruckt werden.")
                    .arg(bericht),
                Symbol::Warnung);
        return false;
    case Berichtsergebnis::UnbekannterBericht:
    case Berichtsergebnis::Fehler:
        Meldung(QStringLiteral("Der Arbeitsbericht %1 konnte nicht erstellt werden. Der Fehler "
                               "wurde im Fehlerprotokoll vermerkt.")
                    .arg(bericht),
                Symbol::Fehler);
        return false;
    }
    if (!drucken) {
        VorschauAnzeigen()(new BerichtVorschau(lauf.dokument));
        return true;
    }
    try {
        DokumentDrucken(*lauf.dokument, 1);
    } catch (const Berichtsfehler& fehler) {
        BerichtsfehlerMelden(fehler);
        return false;
    }
    ArbeitsberichtGedrucktSetzen(nummer, jahr);
    return true;
}

} // namespace kalvento::workreports
