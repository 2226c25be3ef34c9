/*
 * Builds a report from the given arguments, then either hands the finished document to the preview
 * or prints a single job of it. Every outcome other than a built report becomes a user message and
 * returns false. No data uses the caller's symbol; an unknown report and a failure share the error
 * symbol.
 */
#include "belegausgabe.h"

#include "berichtsausgabe.h"
#include "berichtsfehler.h"
#include "berichtvorschau.h"
#include "berichtvorschaudrucken.h"

namespace kalvento::berichte {

bool BelegAusgeben(const Berichtsargumente& argumente, bool drucken,
                   const Ausgabemeldungen& meldungen) {
    const Berichtslauf lauf = BerichtErstellen(argumente);
    switch (lauf.ergebnis) {
    case Berichtsergebnis::Erstellt:
        break;
    case Berichtsergebnis::KeineDaten:
        data::MeldungZeigen(meldungen.keineDaten, meldungen.keineDatenSymbol);
        return false;
    case Berichtsergebnis::UnbekannterBericht:
    case Berichtsergebnis::Fehler:
        data::MeldungZeigen(meldungen.fehler, data::MeldungsSymbol::Fehler);
        return false;
    }
    if (!drucken) {
        VorschauAnzeigen()(new BerichtVorschau(lauf.dokument));
        return true;
    }
    try {
        // Exactly one job. A thrown Berichtsfehler is shown through the shared message table
        // instead of leaving this function.
        DokumentDrucken(*lauf.dokument, 1);
    } catch (const Berichtsfehler& fehler) {
        BerichtsfehlerMelden(fehler);
        return false;
    }
    return true;
}

} // namespace kalvento::berichte
