/*
 * Reads and writes work reports in the tables Arbeitskopf, ArbeitsPositionen and
 * ArbeitsFahrkosten, each row keyed by number and year. The database functions open their own
 * Database. The writers of positions, travel costs and texts call OffenPruefen first inside their
 * transaction; it throws when the report is missing or has status 20 or more. Creation draws the
 * number and writes the header and the first position in one transaction. ArbeitsKopfAendern and
 * ArbeitsberichtGedrucktSetzen run without a transaction.
 */
#include "arbeitsbericht.h"

#include "database.h"
#include "modfunktionen.h"
#include "nummernkreis.h"
#include "pruefspalten.h"

using namespace kalvento::data;

namespace kalvento::workreports {

namespace {

// The parameters come in the order number, then year. ArbeitsKopfAendern appends a condition, so
// this text must end inside the WHERE clause.
const QString KopfSql =
    QStringLiteral("SELECT * FROM Arbeitskopf WHERE ArbeitsNr = ? AND ArbeitsJahr = ?");

// An invalid QDate, such as a default-constructed one, is written as SQL NULL.
QVariant DatumOderNull(const QDate& datum) {
    return datum.isValid() ? QVariant(datum) : QVariant();
}

// Writes only the fields the editor may change. The key, the customer, the status and the audit
// columns are left to the callers.
void KopfSchreiben(Recordset& rs, const Arbeitskopf& k) {
    rs.SetField("Bemerkung", k.bemerkung);
    rs.SetField("EintaegigJN", k.eintaegig);
    rs.SetField("MehrtaegigJN", k.mehrtaegig);
    rs.SetField("FahrkostenJN", k.fahrkosten);
    rs.SetField("DatumVon", DatumOderNull(k.datumVon));
    rs.SetField("DatumBis", DatumOderNull(k.datumBis));
    rs.SetField("AngebotsJN", k.angebot);
    rs.SetField("ProgrammierungJN", k.programmierung);
    rs.SetField("ProgrammtestJN", k.programmtest);
    rs.SetField("SchulungJN", k.schulung);
    rs.SetField("InstallationJN", k.installation);
}

// The parameters here come in the order year, number, position. A missing position is inserted
// with its key, so a save either adds or overwrites. ProjektID and PositionID are always cleared,
// and an empty start or end is stored as "00:00".
void PositionSchreiben(Database& db, int nummer, int jahr, const Arbeitsposition& p) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ArbeitsPositionen WHERE "
                                                   "ArbeitsJahr = ? AND ArbeitsNr = ? AND "
                                                   "Position = ?"),
                                    dbOpenDynaset, 0, {jahr, nummer, p.position});
    if (rs.Eof()) {
        rs.AddNew();
        rs.SetField("ArbeitsNr", nummer);
        rs.SetField("ArbeitsJahr", jahr);
        rs.SetField("Position", p.position);
    } else {
        rs.Edit();
    }
    rs.SetField("AnzahlStunden", p.anzahlStunden);
    rs.SetField("Datum", DatumOderNull(p.datum));
    rs.SetField("Beginn", p.beginn.isEmpty() ? QStringLiteral("00:00") : p.beginn);
    rs.SetField("Ende", p.ende.isEmpty() ? QStringLiteral("00:00") : p.ende);
    rs.SetField("ProjektID", QVariant());
    rs.SetField("PositionID", QVariant());
    rs.SetField("KlassenID", p.klassenID);
    rs.SetField("Kostenmit", p.kostenMit);
    rs.SetField("KostenOhne", p.kostenOhne);
    rs.SetField("Taetigkeit", p.taetigkeit);
    rs.SetField("Stundenlohn", p.stundenlohn);
    rs.Update();
}

// The status of the report inside the caller's transaction; 3201 when it does not exist,
// 3200 when it is printed.
void OffenPruefen(Database& db, int nummer, int jahr) {
    Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT Verarbeitungsstatus FROM Arbeitskopf WHERE "
                                        "ArbeitsNr = ? AND ArbeitsJahr = ?"),
                         dbOpenSnapshot, 0, {nummer, jahr});
    if (rs.Eof())
        throw DbError(
            Fehlernummer::KopfsatzFehlt,
            QStringLiteral("Der Arbeitsbericht %1-%2 ist nicht vorhanden.").arg(jahr).arg(nummer));
    // Both printed (20) and invoiced (50) pass this test, so either status throws
    // LoeschenVerweigert even for a save.
    if (rs.Fields(0).toInt() >= StatusGedruckt)
        throw DbError(Fehlernummer::LoeschenVerweigert, GesperrtText());
}

} // namespace

QString GesperrtText() {
    return QStringLiteral("Der Arbeitsbericht wurde bereits gedruckt und kann nicht mehr "
                          "verändert werden.");
}

int ArbeitsberichtAnlegen(int jahr, const Arbeitskopf& kopf, const Arbeitsposition& erste,
                          const QString& anwender) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // The number comes from the range "Arb" before the header row exists. The result opened with
    // KopfSql for that number serves only as the target for AddNew.
    const int nummer = NummerkreisHolen(QStringLiteral("Arb"), 1);
    Recordset rs = db.OpenRecordset(KopfSql, dbOpenDynaset, 0, {nummer, jahr});
    rs.AddNew();
    rs.SetField("ArbeitsNr", nummer);
    rs.SetField("ArbeitsJahr", jahr);
    // Monat is today's month, not the month of datumVon or of the given year.
    rs.SetField("Monat", QDate::currentDate().month());
    rs.SetField("KundenNr", kopf.kundenNr);
    KopfSchreiben(rs, kopf);
    rs.SetField("Verarbeitungsstatus", StatusErfasst);
    rs.SetField("GedrucktJN", false);
    PruefspaltenSetzen(rs, Aenderungsart::Anlage, anwender);
    rs.Update();
    // The header recordset is closed before the position is written, still within the same
    // transaction.
    rs.Close();
    PositionSchreiben(db, nummer, jahr, erste);
    transaktion.commit();
    return nummer;
}

std::optional<int> ArbeitsberichtStatus(int nummer, int jahr) {
    Database db = OpenDatabase();
    Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT Verarbeitungsstatus FROM Arbeitskopf WHERE "
                                        "ArbeitsNr = ? AND ArbeitsJahr = ?"),
                         dbOpenSnapshot, 0, {nummer, jahr});
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(0).toInt();
}

Aenderung ArbeitsKopfAendern(int nummer, int jahr, const Arbeitskopf& kopf,
                             const QString& anwender) {
    Database db = OpenDatabase();
    // The extra condition on Anwender makes another user's report come back as NichtGefunden, the
    // same as a missing one.
    Recordset rs = db.OpenRecordset(KopfSql + QStringLiteral(" AND Anwender = ?"), dbOpenDynaset, 0,
                                    {nummer, jahr, anwender});
    if (rs.Eof())
        return Aenderung::NichtGefunden;
    if (rs.Fields("Verarbeitungsstatus").toInt() >= StatusGedruckt)
        return Aenderung::Gesperrt;
    rs.Edit();
    KopfSchreiben(rs, kopf);
    // Any accepted change sets the status back to 10. Only reports below 20 reach this line.
    rs.SetField("Verarbeitungsstatus", StatusErfasst);
    PruefspaltenSetzen(rs, Aenderungsart::Aenderung, anwender);
    rs.Update();
    return Aenderung::Geaendert;
}

void ArbeitsPositionSpeichern(int nummer, int jahr, const Arbeitsposition& position) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // The lock check runs inside the transaction before anything is written, so a throw leaves no
    // row changed.
    OffenPruefen(db, nummer, jahr);
    PositionSchreiben(db, nummer, jahr, position);
    transaktion.commit();
}

bool ArbeitsPositionLoeschen(int nummer, int jahr, int position) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    OffenPruefen(db, nummer, jahr);
    const int geloescht = db.Execute(QStringLiteral("DELETE FROM ArbeitsPositionen WHERE "
                                                    "ArbeitsNr = ? AND ArbeitsJahr = ? AND "
                                                    "Position = ?"),
                                     {nummer, jahr, position});
    transaktion.commit();
    // A position number that did not exist deletes zero rows and gives false rather than an error.
    return geloescht > 0;
}

void FahrkostenSpeichern(int nummer, int jahr, const Fahrkosten& f) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    OffenPruefen(db, nummer, jahr);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ArbeitsFahrkosten WHERE "
                                                   "ArbeitsNr = ? AND ArbeitsJahr = ?"),
                                    dbOpenDynaset, 0, {nummer, jahr});
    // Only the first matching row is edited; with none, a new row is added. The key columns are
    // therefore written on both paths.
    if (rs.Eof())
        rs.AddNew();
    else
        rs.Edit();
    rs.SetField("ArbeitsNr", nummer);
    rs.SetField("ArbeitsJahr", jahr);
    rs.SetField("AnzahlFahrten", f.anzahlFahrten);
    rs.SetField("Kilometerbetrag", f.kilometerbetrag);
    rs.SetField("GefahreneKilometer", f.gefahreneKilometer);
    rs.SetField("Positionstext", f.positionstext);
    rs.SetField("Tag", f.tag);
    rs.SetField("Monat", f.monat);
    rs.Update();
    rs.Close();
    // Stored travel costs are printed: the header says the report has them.
    db.Execute(QStringLiteral("UPDATE Arbeitskopf SET FahrkostenJN = 1 WHERE ArbeitsNr = ? AND "
                              "ArbeitsJahr = ?"),
               {nummer, jahr});
    transaktion.commit();
}

void ArbeitsberichtTexteSpeichern(int nummer, int jahr, const QString& kopftext,
                                  const QString& fusstext) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    OffenPruefen(db, nummer, jahr);
    KopfFusstextSpeichern(QStringLiteral("Arbeitskopf"), nummer, kopftext, fusstext,
                          QStringLiteral("ArbeitsNr"), QStringLiteral("ArbeitsJahr"), jahr);
    transaktion.commit();
}

bool ArbeitsberichtVerwerfen(int nummer, int jahr) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Verarbeitungsstatus, GedrucktJN FROM "
                                                   "Arbeitskopf WHERE ArbeitsNr = ? AND "
                                                   "ArbeitsJahr = ?"),
                                    dbOpenSnapshot, 0, {nummer, jahr});
    // A set printed flag refuses the report even when its status is below 20, and so does status
    // 20 or more without the flag. Returning here leaves the transaction without a commit.
    if (rs.Eof() || rs.Fields(1).toBool() || rs.Fields(0).toInt() >= StatusGedruckt)
        return false;
    rs.Close();
    const QVariantList schluessel{nummer, jahr};
    // The child rows are deleted first, then the header. The header delete repeats the GedrucktJN
    // = 0 condition.
    db.Execute(QStringLiteral("DELETE FROM ArbeitsPositionen WHERE ArbeitsNr = ? AND "
                              "ArbeitsJahr = ?"),
               schluessel);
    db.Execute(QStringLiteral("DELETE FROM ArbeitsFahrkosten WHERE ArbeitsNr = ? AND "
                              "ArbeitsJahr = ?"),
               schluessel);
    db.Execute(QStringLiteral("DELETE FROM Arbeitskopf WHERE ArbeitsNr = ? AND ArbeitsJahr = ? "
                              "AND GedrucktJN = 0"),
               schluessel);
    transaktion.commit();
    return true;
}

void ArbeitsberichtGedrucktSetzen(int nummer, int jahr) {
    // A single UPDATE, run without a transaction. Status 10 becomes 20, and 50 stays 50. A missing
    // report changes no row and raises nothing here.
    Database db = OpenDatabase();
    // The status is a constant of the program, written as a number so that both engines
    // give the CASE the column's type.
    db.Execute(QStringLiteral("UPDATE Arbeitskopf SET GedrucktJN = 1, Verarbeitungsstatus = "
                              "CASE WHEN Verarbeitungsstatus < %1 THEN %1 ELSE "
                              "Verarbeitungsstatus END WHERE ArbeitsNr = ? AND ArbeitsJahr = ?")
                   .arg(StatusGedruckt),
               {nummer, jahr});
}

// Needs at least six characters, a dash at index 4 and a number after it; the number part is
// trimmed. "2010-12" gives jahr 2010 and nummer 12. "10-12" fails because index 4 is not a dash.
// The out-parameters change only on success.
bool BerichtstextZerlegen(const QString& text, int& jahr, int& nummer) {
    if (text.size() < 6 || text.at(4) != QLatin1Char('-'))
        return false;
    bool jahrOk = false, nummerOk = false;
    const int j = text.left(4).toInt(&jahrOk);
    const int n = text.mid(5).trimmed().toInt(&nummerOk);
    if (!jahrOk || !nummerOk)
        return false;
    jahr = j;
    nummer = n;
    return true;
}

} // namespace kalvento::workreports
