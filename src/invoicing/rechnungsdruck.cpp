#include "rechnungsdruck.h"

#include "berichtsausgabe.h"
#include "berichtvorschau.h"
#include "berichtvorschaudrucken.h"
#include "meldungsdienst.h"

using namespace kalvento::berichte;
using namespace kalvento::shell;

namespace kalvento::invoicing {

bool RechnungAusgeben(const QString& berichtsname, int nummer, int jahr, bool drucken) {
    Berichtsargumente argumente;
    argumente.berichtsname = berichtsname;
    argumente.nummer = nummer;
    argumente.jahr = jahr;
    argumente.mahnstufenID = 1;
    const Berichtslauf lauf = BerichtErstellen(argumente);
    const QString rechnung = QStringLiteral("%1-%2").arg(jahr).arg(nummer);
    switch (lauf.ergebnis) {
    case Berichtsergebnis::Erstellt:
        break;
    case Berichtsergebnis::KeineDaten:
        Meldung(QStringLiteral("Die Rechnung %1 hat keine Positionen und kann nicht gedruckt "
                               "werden.")
                    .arg(rechnung),
                Symbol::Warnung);
        return false;
    case Berichtsergebnis::UnbekannterBericht:
    case Berichtsergebnis::Fehler:
        Meldung(QStringLiteral("Die Rechnung %1 konnte nicht erstellt werden. Der Fehler wurde im "
                               "Fehlerprotokoll vermerkt.")
                    .arg(rechnung),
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
    return true;
}

} // namespace kalvento::invoicing
