/*
 * Turns the Boolean columns of a user's row in Anwender into enabled or disabled menu entries of
 * the main window. Rechtetabelle pairs each column with the names of the entries it controls; the
 * table is built once, on its first call. RechteSetzen reads the row of the given user and passes
 * one value per column to frmMDI::RechtSetzen for each of that column's entries. Entries whose
 * column is missing, or which cannot be read, keep their previous state.
 */
#include "rechte.h"

#include "database.h"
#include "frmmdi.h"

using namespace kalvento::data;

namespace kalvento::shell {

const QList<Recht>& Rechtetabelle() {
    // One column can control several entries, and all of them get the same value. An entry that
    // appears in no row of this table is never changed here.
    static const QList<Recht> tabelle = {
        {"ErstellenArbeitsbericht", {"mnuArbeitsberichtErstellen", "mnuArbeitsberichtBearbeiten"}},
        {"ErstellenRechnungen", {"mnuRechnungErstellen", "mnuRechnungBearbeiten"}},
        {"ErstellenReAusArbeitsbericht", {"mnuRechnungAusArbeitsberichtErstellen"}},
        {"ErstellenRechnungBuchen", {"mnuRechnungBuchen"}},
        {"ErstellenMahnungen", {"mnuMahnungErstellen"}},
        {"ErstellenEingangsrechnungen",
         {"mnuBuchungsjournalErstellen", "mnuBuchungsjournalBearbeiten"}},
        {"ErstellenTermine", {"mnuTermineErstellen", "mnuTermineBearbeiten"}},
        {"ErstellenSoftware", {"mnuSoftwareErstellen", "mnuSoftwareBearbeiten"}},
        {"ErstellenProjekte", {"mnuProjekteErstellen", "mnuProjekteBearbeiten"}},
        {"NachdruckArbeitsbericht", {"mnuArbeitsGesamtuebersicht"}},
        {"NachdruckRechnungen", {"mnuRechnungGesamtuebersicht"}},
        {"ErstellenNummernkreise", {"mnuNummerkreiseBearbeiten"}},
        {"StammdatenMwSt", {"mnuMwStErstellen", "mnuMwStBearbeiten"}},
        {"StammdatenFirmenstamm", {"mnuFirmenstamm"}},
        {"StammdatenKunden", {"mnuKunden"}},
        {"StammdatenKopfFusstexte", {"mnuKopfFussZeileBearbeiten"}},
        {"StammdatenMahntexte", {"mnuMahnstufen"}},
        {"StammdatenZahlungskonditionen",
         {"mnuZahlungskonditionenAnlegen", "mnuZahlungskonditionenBearbeiten"}},
        {"StammdatenErloeskonten", {"mnuErloeskontenAnlegen", "mnuErloeskontenBearbeiten"}},
        {"StammdatenBanken", {"mnuBanken"}},
        {"StammdatenPostleitzahlen", {"mnuPostleitzahlen"}},
        {"StatistikArbeitsberichte", {"mnuArbeitsStatistik"}},
        {"StatistikRechnungen", {"mnuGesamtumsatz"}},
        {"AdminRechte", {"mnuOptionen"}},
    };
    return tabelle;
}

void RechteSetzen(const QString& anwender, frmMDI& hauptfenster) {
    Database db;
    Recordset rs;
    try {
        db = OpenDatabase();
        // The user name is bound as a parameter, and COLLATE NOCASE makes the match ignore case,
        // so "Meier" finds "meier".
        rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Anwender WHERE Anwender = ? COLLATE NOCASE"),
            dbOpenSnapshot, 0, {anwender});
    } catch (const DbError&) {
        return; // nothing readable: every entry stays as it was
    }
    for (const Recht& recht : Rechtetabelle()) {
        try {
            // A right whose column the result lacks is skipped, and its entries are left as they
            // were.
            if (rs.FieldIndex(recht.spalte) < 0)
                continue;
            const bool erlaubt = rs.Fields(recht.spalte).toBool(); // Null counts as no
            for (const QString& eintrag : recht.eintraege)
                hauptfenster.RechtSetzen(eintrag, erlaubt);
        } catch (const DbError&) {
            continue; // no row: this right leaves its entries as they were
        }
    }
    // Reached only after every right has been handled; each failure inside the loop ends just that
    // right's turn.
    rs.Close();
    db.Close();
}

} // namespace kalvento::shell
