#include "mahnungsdruck.h"

#include "berichtsausgabe.h"
#include "berichtvorschau.h"
#include "berichtvorschaudrucken.h"
#include "mahnwesen.h"
#include "meldungsdienst.h"

using namespace kalvento::berichte;
using namespace kalvento::shell;

namespace kalvento::invoicing {

bool MahnungAusgeben(int nummer, int jahr, int stufe, bool drucken) {
    Berichtsargumente argumente;
    argumente.berichtsname = QStringLiteral("rptMahnung");
    argumente.nummer = nummer;
    argumente.jahr = jahr;
    argumente.mahnstufenID = stufe;
    const Berichtslauf lauf = BerichtErstellen(argumente);
    const QString rechnung = Rechnungskennung{jahr, nummer}.text();
    switch (lauf.ergebnis) {
    case Berichtsergebnis::Erstellt:
        break;
    case Berichtsergebnis::KeineDaten:
        Meldung(QStringLiteral("Zur Rechnung %1 gibt es keine Mahnung der Mahnstufe %2.\nBitte "
                               "erzeugen Sie die Mahnung zuerst mit \"Erzeugen\".")
                    .arg(rechnung)
                    .arg(stufe),
                Symbol::Information);
        return false;
    case Berichtsergebnis::UnbekannterBericht:
    case Berichtsergebnis::Fehler:
        Meldung(QStringLiteral("Die Mahnung zur Rechnung %1 konnte nicht erstellt werden. Der "
                               "Fehler wurde im Fehlerprotokoll vermerkt.")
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
    MahnungGedrucktSetzen(nummer, jahr, stufe);
    return true;
}

} // namespace kalvento::invoicing
