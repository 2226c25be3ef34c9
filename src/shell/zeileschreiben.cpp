/*
 * Stores or deletes the current row of an open result and reports any DbError through
 * SchreibfehlerMelden. ZeileSchreiben runs AddNew or Edit, the caller's field setter, the audit
 * columns and Update inside one transaction. sonderfall gets the first chance to handle an error.
 * Only a completed write or delete raises the table's change notice.
 */
#include "zeileschreiben.h"

#include "aenderungsmelder.h"
#include "database.h"
#include "pruefspalten.h"
#include "schreibfehler.h"

using namespace kalvento::data;

namespace kalvento::shell {

namespace {
void Melden(const QString& tabelle) {
    if (!tabelle.isEmpty())
        Aenderungsmelder::instanz().TabelleGeaendert(tabelle);
}
} // namespace

bool ZeileSchreiben(Database& db, Recordset& rs, bool neu, const std::function<void()>& felder,
                    const Schreibauftrag& auftrag,
                    const std::function<bool(const DbError&)>& sonderfall) {
    try {
        Transaktion transaktion(db);
        if (neu)
            rs.AddNew();
        else
            rs.Edit();
        felder();
        PruefspaltenSetzen(rs, neu ? Aenderungsart::Anlage : Aenderungsart::Aenderung);
        rs.Update();
        transaktion.commit();
    } catch (const DbError& fehler) {
        // The Transaktion object has already left scope here, so the error is handled after the
        // transaction ended. The pending AddNew or Edit is dropped before sonderfall or the
        // message sees the error.
        AenderungVerwerfen(rs);
        if (!sonderfall || !sonderfall(fehler))
            SchreibfehlerMelden(fehler, auftrag.fehlertext, auftrag.funktionsname);
        return false;
    }
    Melden(auftrag.tabelle);
    return true;
}

bool ZeileLoeschen(Recordset& rs, const Schreibauftrag& auftrag) {
    try {
        rs.Delete();
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, auftrag.fehlertext, auftrag.funktionsname);
        return false;
    }
    Melden(auftrag.tabelle);
    return true;
}

} // namespace kalvento::shell
