/*
 * Stores and reads software products and their numbered modules through the record layer. Writers
 * open the shared database and fill rows through KopfSchreiben and ModulSchreiben, so creating and
 * editing set the same header and module columns. Writes of more than one row run inside a
 * Transaktion, which rolls back when it is destroyed without a commit. Module numbers come from
 * NaechsteNr, which returns the product's highest ModulID plus one. Readers either hand back
 * recordsets for walking lists, whose current row SoftwarekopfAus and SoftwaremodulAus turn into
 * structs, or collect small results at once: the cost overview, unlocked numbers, and name and
 * version.
 */
#include "software.h"

#include "database.h"
#include "katalogwerte.h"
#include "nummernkreis.h"
#include "pruefspalten.h"

using namespace kalvento::data;

namespace kalvento::catalogue {

namespace {

// One header row by its number. It is opened as a dynaset for writing and as a snapshot when only
// its existence is tested.
const QString KopfSql = QStringLiteral("SELECT * FROM SoftwareKopf WHERE SoftwareID = ?");
const QString ModulSql =
    QStringLiteral("SELECT * FROM Softwarepositionen WHERE SoftwareID = ? AND ModulID = ?");

// Sets every editable header column but not SoftwareID or the audit columns. The caller must
// already have called AddNew or Edit and calls Update afterwards.
void KopfSchreiben(Recordset& rs, const Softwarekopf& k) {
    rs.SetField("Name", k.name);
    rs.SetField("Version", k.version);
    rs.SetField("Beschreibung", k.beschreibung);
    rs.SetField("SperreJN", k.gesperrt);
    rs.SetField("Betriebsysteme", k.betriebsysteme);
    rs.SetField("PC", k.pc);
    rs.SetField("Softwarevoraussetzung", k.voraussetzung);
}

// COALESCE makes a product without modules yield 1. Modules 1, 2 and 5 yield 6: gaps are never
// reused.
int NaechsteNr(Database& db, int softwareID) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT COALESCE(MAX(ModulID), 0) + 1 FROM "
                                                   "Softwarepositionen WHERE SoftwareID = ?"),
                                    dbOpenSnapshot, 0, {softwareID});
    return rs.Fields(0).toInt();
}

// Updates the row with this (SoftwareID, number) or adds it. A positive modulID that has no row
// yet is therefore added under exactly that number, not refused.
int ModulSchreiben(Database& db, int softwareID, const Softwaremodul& m) {
    // A new module takes the next free number inside the caller's transaction, so it
    // never lands on an existing module.
    const int nummer = m.modulID > 0 ? m.modulID : NaechsteNr(db, softwareID);
    Recordset rs = db.OpenRecordset(ModulSql, dbOpenDynaset, 0, {softwareID, nummer});
    // No row with this key: the key columns are set only on a new row, because an edit keeps its
    // key.
    if (rs.Eof()) {
        rs.AddNew();
        rs.SetField("SoftwareID", softwareID);
        rs.SetField("ModulID", nummer);
    } else {
        rs.Edit();
    }
    rs.SetField("Name", m.name);
    rs.SetField("ModulBeschreibung", m.beschreibung);
    // Amounts go to the table as doubles and come back through GeldAus in SoftwaremodulAus.
    rs.SetField("Modulkosten", m.kosten.alsDouble());
    rs.SetField("Marge", m.marge.alsDouble());
    rs.SetField("SperreJN", m.gesperrt);
    rs.Update();
    return nummer;
}

} // namespace

int SoftwareAnlegen(const Softwarekopf& kopf, const std::optional<Softwaremodul>& erstesModul,
                    const QString& anwender) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // The number is drawn before anything is written. A non-positive result throws, and the
    // Transaktion destructor rolls the open level back.
    const int nummer = NummerkreisHolen(QStringLiteral("Sof"), 1);
    if (nummer <= 0)
        throw DbError(Fehlernummer::KopfsatzFehlt,
                      QStringLiteral("Für die Software konnte keine Nummer vergeben werden."));
    // Opened with the new number, which has no row yet, so the dynaset serves only for AddNew.
    Recordset rs = db.OpenRecordset(KopfSql, dbOpenDynaset, 0, {nummer});
    rs.AddNew();
    rs.SetField("SoftwareID", nummer);
    KopfSchreiben(rs, kopf);
    PruefspaltenSetzen(rs, Aenderungsart::Anlage, anwender);
    rs.Update();
    // The header recordset is released before the module row is written on the same database.
    rs.Close();
    if (erstesModul) {
        Softwaremodul modul = *erstesModul;
        // The product is new, so its first module is always number 1, whatever modulID the caller
        // passed.
        modul.modulID = 1;
        ModulSchreiben(db, nummer, modul);
    }
    // Committed only after header and module are both written. Any exception before this point
    // leaves the level to the destructor's rollback.
    transaktion.commit();
    return nummer;
}

// No transaction: only one row is written. Returns false without writing when the number has no
// header.
bool SoftwareAendern(int softwareID, const Softwarekopf& kopf, const QString& anwender) {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(KopfSql, dbOpenDynaset, 0, {softwareID});
    if (rs.Eof())
        return false;
    rs.Edit();
    KopfSchreiben(rs, kopf);
    PruefspaltenSetzen(rs, Aenderungsart::Aenderung, anwender);
    rs.Update();
    return true;
}

// The existence test and the write share one transaction, so a module is written only while its
// header row is there. A missing header throws KopfsatzFehlt.
int SoftwareModulSpeichern(int softwareID, const Softwaremodul& modul) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    if (db.OpenRecordset(KopfSql, dbOpenSnapshot, 0, {softwareID}).Eof())
        throw DbError(Fehlernummer::KopfsatzFehlt,
                      QStringLiteral("Die Software %1 ist nicht vorhanden.").arg(softwareID));
    const int nummer = ModulSchreiben(db, softwareID, modul);
    transaktion.commit();
    return nummer;
}

// Execute returns the engine's change count for this DELETE, so true means exactly that a row
// matched. The product itself is not checked.
bool SoftwareModulLoeschen(int softwareID, int modulID) {
    Database db = OpenDatabase();
    return db.Execute(QStringLiteral("DELETE FROM Softwarepositionen WHERE SoftwareID = ? AND "
                                     "ModulID = ?"),
                      {softwareID, modulID}) > 0;
}

// Only a preview on its own connection: ModulSchreiben draws the number again when a module with
// modulID 0 is stored.
int NaechsteModulNr(int softwareID) {
    Database db = OpenDatabase();
    return NaechsteNr(db, softwareID);
}

// A read-only snapshot on the caller's database, which must stay open while the recordset is
// walked.
Recordset SoftwarelisteOeffnen(Database& db) {
    return db.OpenRecordset(QStringLiteral("SELECT * FROM SoftwareKopf ORDER BY SoftwareID"),
                            dbOpenSnapshot);
}

Recordset ModullisteOeffnen(Database& db, int softwareID) {
    return db.OpenRecordset(QStringLiteral("SELECT * FROM Softwarepositionen WHERE SoftwareID = "
                                           "? ORDER BY ModulID"),
                            dbOpenSnapshot, 0, {softwareID});
}

// Reads the current row only; the caller positions the recordset.
Softwarekopf SoftwarekopfAus(const Recordset& rs) {
    Softwarekopf k;
    k.name = TextAus(rs.Fields(QStringLiteral("Name")));
    k.version = TextAus(rs.Fields(QStringLiteral("Version")));
    k.beschreibung = TextAus(rs.Fields(QStringLiteral("Beschreibung")));
    k.betriebsysteme = TextAus(rs.Fields(QStringLiteral("Betriebsysteme")));
    k.pc = TextAus(rs.Fields(QStringLiteral("PC")));
    k.voraussetzung = TextAus(rs.Fields(QStringLiteral("Softwarevoraussetzung")));
    k.gesperrt = rs.Fields(QStringLiteral("SperreJN")).toBool();
    return k;
}

Softwaremodul SoftwaremodulAus(const Recordset& rs) {
    Softwaremodul m;
    m.modulID = rs.Fields(QStringLiteral("ModulID")).toInt();
    m.name = TextAus(rs.Fields(QStringLiteral("Name")));
    m.beschreibung = TextAus(rs.Fields(QStringLiteral("ModulBeschreibung")));
    m.kosten = GeldAus(rs.Fields(QStringLiteral("Modulkosten")));
    m.marge = GeldAus(rs.Fields(QStringLiteral("Marge")));
    m.gesperrt = rs.Fields(QStringLiteral("SperreJN")).toBool();
    return m;
}

// Reads through the stored query with its prmSoftwareID parameter. Column positions are looked up
// once, before the loop.
Softwareuebersicht SoftwareuebersichtLesen(int softwareID) {
    Database db = OpenDatabase();
    QueryDef abfrage = db.QueryDefs(QStringLiteral("qryrptSoftwareAnzeigen"));
    abfrage.setParameter(QStringLiteral("prmSoftwareID"), softwareID);
    Recordset rs = abfrage.OpenRecordset(dbOpenSnapshot);
    Softwareuebersicht u;
    const int id = rs.FieldIndex(QStringLiteral("ModulID"));
    const int name = rs.FieldIndex(QStringLiteral("ModulName"));
    const int text = rs.FieldIndex(QStringLiteral("Modulbeschreibung"));
    const int kosten = rs.FieldIndex(QStringLiteral("Modulkosten"));
    const int marge = rs.FieldIndex(QStringLiteral("Marge"));
    const int status = rs.FieldIndex(QStringLiteral("Status"));
    for (; !rs.Eof(); rs.MoveNext()) {
        // Name and version are taken from the first row only. With no rows both stay empty and the
        // totals keep their default value.
        if (u.zeilen.isEmpty()) {
            u.name = TextAus(rs.Fields(QStringLiteral("SoftwareName")));
            u.version = TextAus(rs.Fields(QStringLiteral("Version")));
        }
        Modulzeile z;
        z.modulID = rs.Fields(id).toInt();
        z.name = TextAus(rs.Fields(name));
        z.beschreibung = TextAus(rs.Fields(text));
        z.kosten = GeldAus(rs.Fields(kosten));
        z.marge = GeldAus(rs.Fields(marge));
        z.status = TextAus(rs.Fields(status));
        // The totals are sums over every row the query returns, locked modules included if the
        // query returns them.
        u.kosten += z.kosten;
        u.marge += z.marge;
        u.zeilen.append(z);
    }
    return u;
}

// Only rows with SperreJN = 0 are listed.
QList<int> SoftwareAuslesen() {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT SoftwareID FROM SoftwareKopf WHERE "
                                                   "SperreJN = 0 ORDER BY SoftwareID"),
                                    dbOpenSnapshot);
    QList<int> nummern;
    for (; !rs.Eof(); rs.MoveNext())
        nummern.append(rs.Fields(0).toInt());
    return nummern;
}

std::optional<SoftwareName> SoftwareNameVersionLesen(int softwareID) {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Name, Version, SperreJN FROM "
                                                   "SoftwareKopf WHERE SoftwareID = ?"),
                                    dbOpenSnapshot, 0, {softwareID});
    if (rs.Eof())
        return std::nullopt;
    // Fields are read by position, in the order of the SELECT list above.
    return SoftwareName{TextAus(rs.Fields(0)), TextAus(rs.Fields(1)), rs.Fields(2).toBool()};
}

} // namespace kalvento::catalogue
