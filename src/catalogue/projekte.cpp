/*
 * Stores and reads projects through the database layer. Each writing function checks its input
 * before opening its own connection and does its writes inside a Transaktion that is committed
 * only after the last write. ProjektAnlegen draws the header number from the "Prj" range and
 * writes the header and an optional first position together; ProjektAendern and
 * ProjektPositionSpeichern update existing rows. KopfSchreiben and PositionSchreiben hold the
 * column mapping shared by creating and changing, and ProjektkopfAus and ProjektpositionAus read
 * it back the same way.
 */
#include "projekte.h"

#include "database.h"
#include "katalogwerte.h"
#include "nummernkreis.h"

#include <QDateTime>

using namespace kalvento::data;

namespace kalvento::catalogue {

namespace {

// One statement serves three callers: ProjektAnlegen opens an empty dynaset for AddNew,
// ProjektAendern gets the row to edit, and ProjektPositionSpeichern checks that the project
// exists.
const QString KopfSql = QStringLiteral("SELECT * FROM ProjektKopf WHERE ProjektID = ?");
const QString PositionSql =
    QStringLiteral("SELECT * FROM Projektpositionen WHERE ProjektID = ? AND PositionID = ?");

// An invalid date is written as Null, so the column stays empty instead of holding a bad value.
QVariant DatumOderNull(const QDate& datum) {
    return datum.isValid() ? QVariant(datum) : QVariant();
}

QDate DatumAus(const QVariant& wert) {
    if (!wert.isValid() || wert.isNull())
        return QDate();
    const QDate datum = wert.toDate();
    // When the driver hands back text rather than a date, the first ten characters are parsed as
    // yyyy-MM-dd, which drops any time part. Text that does not parse gives an invalid date, read
    // as "none".
    return datum.isValid() ? datum : QDate::fromString(wert.toString().left(10), Qt::ISODate);
}

// Every rule refusal carries GueltigkeitsregelVerletzt; [[noreturn]] lets callers use it in an if
// without an else.
[[noreturn]] void Verweigern(const QString& text) {
    throw DbError(Fehlernummer::GueltigkeitsregelVerletzt, text);
}

// A project may only be given a product that exists and is not locked.
void SoftwarePruefen(Database& db, int softwareID) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT SperreJN FROM SoftwareKopf WHERE "
                                                   "SoftwareID = ?"),
                                    dbOpenSnapshot, 0, {softwareID});
    // A product that does not exist is reported as a missing header (KopfsatzFehlt); a locked one
    // is a rule refusal.
    if (rs.Eof())
        throw DbError(Fehlernummer::KopfsatzFehlt,
                      QStringLiteral("Die Software %1 ist nicht vorhanden.").arg(softwareID));
    if (rs.Fields(0).toBool())
        Verweigern(QStringLiteral("Die Software %1 ist gesperrt und kann keinem Projekt "
                                  "zugeordnet werden.")
                       .arg(softwareID));
}

// ProjektID, AbgeschlossenJN and the user and time columns are left to the callers, so changing a
// project never touches its closed flag.
void KopfSchreiben(Recordset& rs, const Projektkopf& k) {
    rs.SetField("Name", k.name);
    rs.SetField("KundenNr", k.kundenNr);
    rs.SetField("SoftwareID", k.softwareID);
    rs.SetField("SperreJN", k.gesperrt);
    rs.SetField("Leiter", k.leiter);
    rs.SetField("Beschreibung", k.beschreibung);
    rs.SetField("Beginn", DatumOderNull(k.beginn));
    rs.SetField("Ende", DatumOderNull(k.ende));
    rs.SetField("BudgetJN", k.budgetiert);
    // A budget is stored only when budgetiert is set; budgetiert false with 500,00 in the struct
    // writes 0.0.
    rs.SetField("Budgetkosten", k.budgetiert ? k.budget.alsDouble() : 0.0);
}

int NaechsteNr(Database& db, int projektID) {
    // COALESCE turns the Null MAX of a project without positions into 0. For example, no positions
    // gives 1, and positions 1, 2 and 5 give 6.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT COALESCE(MAX(PositionID), 0) + 1 FROM "
                                                   "Projektpositionen WHERE ProjektID = ?"),
                                    dbOpenSnapshot, 0, {projektID});
    return rs.Fields(0).toInt();
}

int PositionSchreiben(Database& db, int projektID, const Projektposition& p) {
    // A number given by the caller is used as it is. When no row has that number yet, the Eof
    // branch adds it under that number instead of editing.
    const int nummer = p.positionID > 0 ? p.positionID : NaechsteNr(db, projektID);
    Recordset rs = db.OpenRecordset(PositionSql, dbOpenDynaset, 0, {projektID, nummer});
    if (rs.Eof()) {
        rs.AddNew();
        rs.SetField("ProjektID", projektID);
        rs.SetField("PositionID", nummer);
    } else {
        rs.Edit();
    }
    rs.SetField("Name", p.name);
    rs.SetField("Beschreibung", p.beschreibung);
    rs.SetField("SperreJN", p.gesperrt);
    rs.SetField("AbgeschlossenJN", p.abgeschlossen);
    // Exact Geld and Dezimal values become doubles only here, at the REAL columns.
    rs.SetField("Projektkosten", p.kosten.alsDouble());
    rs.SetField("Marge", p.marge.alsDouble());
    rs.SetField("Dauer", p.dauer.alsDouble());
    rs.Update();
    return nummer;
}

} // namespace

void ProjektkopfPruefen(const Projektkopf& kopf) {
    // The order is checked only when both dates are set, so a start with no end passes.
    if (kopf.beginn.isValid() && kopf.ende.isValid() && kopf.ende < kopf.beginn)
        Verweigern(QStringLiteral("Das geplante Ende (%1) liegt vor dem Beginn (%2) des "
                                  "Projekts.")
                       .arg(kopf.ende.toString(QStringLiteral("dd.MM.yyyy")),
                            kopf.beginn.toString(QStringLiteral("dd.MM.yyyy"))));
    // Geld() is zero, so the check refuses anything below 0,00 and allows exactly zero.
    if (kopf.budgetiert && kopf.budget < Geld())
        Verweigern(QStringLiteral("Die Budgetkosten dürfen nicht negativ sein."));
}

void ProjektpositionPruefen(const Projektposition& p) {
    if (p.kosten < Geld())
        Verweigern(QStringLiteral("Die Positionskosten dürfen nicht negativ sein."));
    if (p.dauer < Dezimal())
        Verweigern(QStringLiteral("Die Dauer darf nicht negativ sein."));
}

int ProjektAnlegen(const Projektkopf& kopf, const std::optional<Projektposition>& erste,
                   const QString& anwender) {
    // Both checks run before any connection is opened, so a refusal touches nothing.
    ProjektkopfPruefen(kopf);
    if (erste)
        ProjektpositionPruefen(*erste);
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // The product is checked before a number is drawn, so a locked product uses up no number.
    SoftwarePruefen(db, kopf.softwareID);
    const int nummer = NummerkreisHolen(QStringLiteral("Prj"), 1);
    // A number of 0 or less is taken as the range failing to give one.
    if (nummer <= 0)
        throw DbError(Fehlernummer::KopfsatzFehlt,
                      QStringLiteral("Für das Projekt konnte keine Nummer vergeben werden."));
    Recordset rs = db.OpenRecordset(KopfSql, dbOpenDynaset, 0, {nummer});
    rs.AddNew();
    rs.SetField("ProjektID", nummer);
    KopfSchreiben(rs, kopf);
    // Only creation sets AbgeschlossenJN, because KopfSchreiben never writes it.
    rs.SetField("AbgeschlossenJN", false);
    rs.SetField("Anwender", anwender);
    rs.SetField("DatumAnlage", QDateTime::currentDateTime());
    rs.Update();
    rs.Close();
    if (erste) {
        Projektposition position = *erste;
        // The first position is always number 1, whatever positionID the caller passed.
        position.positionID = 1;
        PositionSchreiben(db, nummer, position);
    }
    transaktion.commit();
    return nummer;
}

bool ProjektAendern(int projektID, const Projektkopf& kopf, const QString& anwender) {
    ProjektkopfPruefen(kopf);
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    Recordset rs = db.OpenRecordset(KopfSql, dbOpenDynaset, 0, {projektID});
    // A missing project returns false before anything is written, and the transaction is not
    // committed.
    if (rs.Eof())
        return false;
    // The project keeps its own product even when that was locked meanwhile.
    if (rs.Fields(QStringLiteral("SoftwareID")).toInt() != kopf.softwareID)
        SoftwarePruefen(db, kopf.softwareID);
    rs.Edit();
    KopfSchreiben(rs, kopf);
    // Only the change columns are written here, so Anwender and DatumAnlage keep the values from
    // creation.
    rs.SetField("Aenderungsanwender", anwender);
    rs.SetField("DatumAenderung", QDateTime::currentDateTime());
    rs.Update();
    transaktion.commit();
    return true;
}

int ProjektPositionSpeichern(int projektID, const Projektposition& position) {
    ProjektpositionPruefen(position);
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // The project's existence is checked in the same transaction as the write that follows.
    if (db.OpenRecordset(KopfSql, dbOpenSnapshot, 0, {projektID}).Eof())
        throw DbError(Fehlernummer::KopfsatzFehlt,
                      QStringLiteral("Das Projekt %1 ist nicht vorhanden.").arg(projektID));
    const int nummer = PositionSchreiben(db, projektID, position);
    transaktion.commit();
    return nummer;
}

bool ProjektPositionLoeschen(int projektID, int positionID) {
    Database db = OpenDatabase();
    // A single statement without a transaction. The result is true only when a row was removed, so
    // a position that is already gone gives false.
    return db.Execute(QStringLiteral("DELETE FROM Projektpositionen WHERE ProjektID = ? AND "
                                     "PositionID = ?"),
                      {projektID, positionID}) > 0;
}

int NaechstePositionsNr(int projektID) {
    // Opens its own connection. The number only reflects the moment of the call, and storing with
    // number 0 computes it again.
    Database db = OpenDatabase();
    return NaechsteNr(db, projektID);
}

Recordset ProjektlisteOeffnen(Database& db) {
    // Read-only snapshots in number order, for the navigation to walk.
    return db.OpenRecordset(QStringLiteral("SELECT * FROM ProjektKopf ORDER BY ProjektID"),
                            dbOpenSnapshot);
}

Recordset PositionslisteOeffnen(Database& db, int projektID) {
    return db.OpenRecordset(QStringLiteral("SELECT * FROM Projektpositionen WHERE ProjektID = ? "
                                           "ORDER BY PositionID"),
                            dbOpenSnapshot, 0, {projektID});
}

Projektkopf ProjektkopfAus(const Recordset& rs) {
    // Null numbers and flags read as 0 and false, Null texts as empty strings.
    Projektkopf k;
    k.kundenNr = rs.Fields(QStringLiteral("KundenNr")).toInt();
    k.softwareID = rs.Fields(QStringLiteral("SoftwareID")).toInt();
    k.name = TextAus(rs.Fields(QStringLiteral("Name")));
    k.leiter = TextAus(rs.Fields(QStringLiteral("Leiter")));
    k.beschreibung = TextAus(rs.Fields(QStringLiteral("Beschreibung")));
    k.beginn = DatumAus(rs.Fields(QStringLiteral("Beginn")));
    k.ende = DatumAus(rs.Fields(QStringLiteral("Ende")));
    k.budgetiert = rs.Fields(QStringLiteral("BudgetJN")).toBool();
    k.budget = GeldAus(rs.Fields(QStringLiteral("Budgetkosten")));
    k.gesperrt = rs.Fields(QStringLiteral("SperreJN")).toBool();
    k.abgeschlossen = rs.Fields(QStringLiteral("AbgeschlossenJN")).toBool();
    return k;
}

Projektposition ProjektpositionAus(const Recordset& rs) {
    Projektposition p;
    p.positionID = rs.Fields(QStringLiteral("PositionID")).toInt();
    p.name = TextAus(rs.Fields(QStringLiteral("Name")));
    p.beschreibung = TextAus(rs.Fields(QStringLiteral("Beschreibung")));
    p.kosten = GeldAus(rs.Fields(QStringLiteral("Projektkosten")));
    p.marge = GeldAus(rs.Fields(QStringLiteral("Marge")));
    p.dauer = DezimalAus(rs.Fields(QStringLiteral("Dauer")));
    p.gesperrt = rs.Fields(QStringLiteral("SperreJN")).toBool();
    p.abgeschlossen = rs.Fields(QStringLiteral("AbgeschlossenJN")).toBool();
    return p;
}

QList<int> KundenNummernLesen() {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT KundenNr FROM Kunden ORDER BY KundenNr"),
                                    dbOpenSnapshot);
    QList<int> nummern;
    nummern.reserve(rs.RecordCount());
    // The loop reads the single column by index until the end of the snapshot.
    for (; !rs.Eof(); rs.MoveNext())
        nummern.append(rs.Fields(0).toInt());
    return nummern;
}

Projektuebersicht ProjektuebersichtLesen(int projektID) {
    Database db = OpenDatabase();
    QueryDef abfrage = db.QueryDefs(QStringLiteral("qryrptProjektAnzeigen"));
    abfrage.setParameter(QStringLiteral("prmProjektID"), projektID);
    Recordset rs = abfrage.OpenRecordset(dbOpenSnapshot);
    Projektuebersicht u;
    // Column positions are looked up once, before the loop, instead of by name on every row.
    const int id = rs.FieldIndex(QStringLiteral("PositionID"));
    const int name = rs.FieldIndex(QStringLiteral("PositionsName"));
    const int text = rs.FieldIndex(QStringLiteral("Beschreibung"));
    const int kosten = rs.FieldIndex(QStringLiteral("Positionskosten"));
    const int marge = rs.FieldIndex(QStringLiteral("Positionsmarge"));
    const int dauer = rs.FieldIndex(QStringLiteral("Dauer"));
    const int status = rs.FieldIndex(QStringLiteral("Status"));
    for (; !rs.Eof(); rs.MoveNext()) {
        Positionszeile z;
        z.positionID = rs.Fields(id).toInt();
        z.name = TextAus(rs.Fields(name));
        z.beschreibung = TextAus(rs.Fields(text));
        z.kosten = GeldAus(rs.Fields(kosten));
        z.marge = GeldAus(rs.Fields(marge));
        const QVariant& tage = rs.Fields(dauer);
        // A Null duration stays nullopt in the line and adds nothing to the total; days 2,5, none
        // and 1 give a total of 3,5.
        if (tage.isValid() && !tage.isNull())
            z.dauer = DezimalAus(tage);
        z.status = TextAus(rs.Fields(status));
        // Totals are summed in exact Geld, so the overview sums match the cent values of its
        // lines.
        u.kosten += z.kosten;
        u.marge += z.marge;
        if (z.dauer)
            u.dauer += *z.dauer;
        u.zeilen.append(z);
    }
    return u;
}

} // namespace kalvento::catalogue
