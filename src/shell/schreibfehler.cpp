/*
 * Turns a failed database write into steps a master-data window can call: dropping the pending
 * change, mapping the engine's error number to a plain message, and logging and then showing that
 * message. The Logbuch row is written before the user sees the message box.
 */
#include "schreibfehler.h"

#include "dberror.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "recordset.h"

using namespace kalvento::data;

namespace kalvento::shell {

void AenderungVerwerfen(Recordset& rs) {
    try {
        // CancelUpdate runs only while an AddNew/Edit is pending on an open recordset. A DbError
        // from it is swallowed, so this can be called inside an error handler without raising a
        // second failure.
        if (rs.isOpen() && rs.editing())
            rs.CancelUpdate();
    } catch (const DbError&) {
        // nothing pending
    }
}

QString Schreibfehlertext(const DbError& fehler) {
    switch (fehler.nummer()) {
    case Fehlernummer::DoppelterSchluessel:
        return QStringLiteral("Diese Daten befinden sich bereits in der Datenbank!");
    case Fehlernummer::WertAusserhalbBereich:
    // These three errors about a single value share one text, and the engine's own text follows it
    // on a new line.
    case Fehlernummer::GueltigkeitsregelVerletzt:
    case Fehlernummer::PflichtwertFehlt:
        return QStringLiteral("Ein Wert passt nicht in sein Feld; die Daten wurden nicht "
                              "gespeichert.\n") +
               fehler.text();
    default:
        return QStringLiteral("Die Daten konnten nicht gespeichert werden.\n") + fehler.text();
    }
}

void SchreibfehlerMelden(const DbError& fehler, const QString& beschreibung,
                         const QString& funktionsname) {
    FehlerProtokollieren(fehler, beschreibung, funktionsname);
    Meldung(Schreibfehlertext(fehler), Symbol::Fehler);
}

} // namespace kalvento::shell
