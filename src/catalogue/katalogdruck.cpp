#include "katalogdruck.h"

#include "berichtsausgabe.h"
#include "berichtsfehler.h"
#include "berichtvorschau.h"
#include "berichtvorschaudrucken.h"
#include "meldungsdienst.h"

using namespace kalvento::berichte;
using namespace kalvento::shell;

namespace kalvento::catalogue {

namespace {

// keineDaten: what the user is told when the sheet has no lines.
bool Ausgeben(const QString& berichtsname, int nummer, bool drucken, const QString& keineDaten,
              const QString& fehler) {
    Berichtsargumente argumente;
    argumente.berichtsname = berichtsname;
    argumente.nummer = nummer;
    const Berichtslauf lauf = BerichtErstellen(argumente);
    switch (lauf.ergebnis) {
    case Berichtsergebnis::Erstellt:
        break;
    case Berichtsergebnis::KeineDaten:
        Meldung(keineDaten, Symbol::Information);
        return false;
    case Berichtsergebnis::UnbekannterBericht:
    case Berichtsergebnis::Fehler:
        Meldung(fehler, Symbol::Fehler);
        return false;
    }
    if (!drucken) {
        VorschauAnzeigen()(new BerichtVorschau(lauf.dokument));
        return true;
    }
    try {
        DokumentDrucken(*lauf.dokument, 1);
    } catch (const Berichtsfehler& f) {
        BerichtsfehlerMelden(f);
        return false;
    }
    return true;
}

} // namespace

bool SoftwareblattAusgeben(int softwareID, bool drucken) {
    return Ausgeben(QStringLiteral("rptSoftware"), softwareID, drucken,
                    QStringLiteral("Die Software %1 hat keine Module; es gibt nichts zu "
                                   "drucken.")
                        .arg(softwareID),
                    QStringLiteral("Das Softwareblatt %1 konnte nicht erstellt werden. Der "
                                   "Fehler wurde im Fehlerprotokoll vermerkt.")
                        .arg(softwareID));
}

bool ProjektblattAusgeben(int projektID, bool drucken) {
    return Ausgeben(QStringLiteral("rptProjekte"), projektID, drucken,
                    QStringLiteral("Das Projekt %1 hat keine Positionen; es gibt nichts zu "
                                   "drucken.")
                        .arg(projektID),
                    QStringLiteral("Das Projektblatt %1 konnte nicht erstellt werden. Der Fehler "
                                   "wurde im Fehlerprotokoll vermerkt.")
                        .arg(projektID));
}

} // namespace kalvento::catalogue
