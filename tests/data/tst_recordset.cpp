// Snapshots, dynasets and stored queries of the record layer.

#include "database.h"
#include "dbfehler_erwartet.h"
#include "testdatenbank.h"

#include <QTest>

using namespace kalvento::data;

// Each slot builds its own Testdatenbank, so every test starts from the same fixture: four
// customers numbered 1 to 4 and one invoice header, number 17 of year 2009. Each test opens a
// fresh Database on it.
class TestRecordset : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TESTHILFE_ENGINE_BEREIT(); }
    void snapshotStandsOnFirstRowAndWalksToEof();
    void navigationPastTheEndsRaises3021();
    void emptyResultIsBofAndEof();
    void fieldsByNameIgnoreLetterCaseAndConvertTypes();
    void tableNamesIgnoreLetterCase();
    void textComparisonFoldsUmlauts_data();
    void textComparisonFoldsUmlauts();
    void apostropheAndLongTextRoundTrip();
    void snapshotRefusesChanges();
    void editUpdateWritesOneRow();
    void cancelUpdateDropsTheChange();
    void fieldWriteOnlyBetweenEditAndUpdate();
    void addNewKeepsCurrentRowAndAppends();
    void addNewOnEmptyResultStaysAtEof();
    void deleteLeavesDeletedRowCurrent();
    void requeryShowsRowsWrittenMeanwhile();
    void duplicateKeyRaises3022();
    void orphanPositionRaises3201();
    void typedTextIsConvertedToTheColumnsKind_data();
    void typedTextIsConvertedToTheColumnsKind();
    void outOfRangeNumberIsRefused_data();
    void outOfRangeNumberIsRefused();
    void seeChangesRefusesUpdateOfRowChangedMeanwhile();
    void bookmarkCloneAndAbsolutePosition();
    void findFirstCriteria_data();
    void findFirstCriteria();
    void storedQueryParametersIgnoreLetterCase();
    void storedQueryMissingParameterRaises3061();
    void parameterisedQueryCannotBeOpenedByName();
    void viewIsReachableByName();
    void closedResultRaises3704();
    void transactionRollsBackUnlessCommitted();
};

// A snapshot is already on its first row after opening, and its RecordCount is complete at once.
// The loop ends with Eof set. Reading a field there raises 3021 because no row is current.
void TestRecordset::snapshotStandsOnFirstRowAndWalksToEof() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden ORDER BY KundenNr", dbOpenSnapshot);
    QVERIFY(!rs.Eof());
    QVERIFY(!rs.Bof());
    QCOMPARE(rs.RecordCount(), 4);
    QCOMPARE(rs.Fields("KundenNr").toInt(), 1);
    QStringList namen;
    for (; !rs.Eof(); rs.MoveNext())
        namen << rs.Fields("Name").toString();
    QCOMPARE(namen, QStringList({"Müller", "Schmidt", "O'Brien", "Özdemir"}));
    QVERIFY(rs.Eof());
    QVERIFY_DBFEHLER(rs.Fields("Name"), 3021);
}

// AbsolutePosition is zero-based, so the last of four rows is 3. Stepping one past either end only
// sets Eof or Bof. A second step, or Edit while on Bof, raises 3021.
void TestRecordset::navigationPastTheEndsRaises3021() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("Kunden", dbOpenDynaset);
    rs.MoveLast();
    QCOMPARE(rs.AbsolutePosition(), 3);
    rs.MoveNext();
    QVERIFY(rs.Eof());
    QVERIFY_DBFEHLER(rs.MoveNext(), 3021);
    rs.MoveFirst();
    rs.MovePrevious();
    QVERIFY(rs.Bof());
    QVERIFY_DBFEHLER(rs.MovePrevious(), 3021);
    QVERIFY_DBFEHLER(rs.Edit(), 3021);
}

// The ? placeholder is bound from the trailing value list. With no matching row, Bof and Eof are
// both true and the position is -1. MoveFirst and field reads raise 3021 instead of silently
// staying put.
void TestRecordset::emptyResultIsBofAndEof() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs =
        db.OpenRecordset("SELECT * FROM Kunden WHERE KundenNr = ?", dbOpenDynaset, 0, {999});
    QVERIFY(rs.Eof());
    QVERIFY(rs.Bof());
    QCOMPARE(rs.RecordCount(), 0);
    QCOMPARE(rs.AbsolutePosition(), -1);
    QVERIFY_DBFEHLER(rs.MoveFirst(), 3021);
    QVERIFY_DBFEHLER(rs.Fields("Name"), 3021);
}

// Field names match in any letter case and may be bracketed. Values come back typed by the
// column's kind: int, double, bool, date. A Null gives an invalid QVariant, and an unknown name
// raises 3265. The second row stores Umsatz as integer 0, yet it is still typed Double.
void TestRecordset::fieldsByNameIgnoreLetterCaseAndConvertTypes() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden WHERE KundenNr IN (1, 2) ORDER BY 1",
                                    dbOpenSnapshot);
    QCOMPARE(rs.Fields("kundennr").typeId(), QMetaType::Int);
    QCOMPARE(rs.Fields("[NAME]").toString(), QString("Müller"));
    QCOMPARE(rs.Fields("Umsatz").typeId(), QMetaType::Double);
    QCOMPARE(rs.Fields("Umsatz").toDouble(), 100.5);
    QCOMPARE(rs.Fields("AktivJN").typeId(), QMetaType::Bool);
    QCOMPARE(rs.Fields("AktivJN").toBool(), true);
    QCOMPARE(rs.Fields("DatumAnlage").toDate(), QDate(2009, 1, 2));
    QVERIFY(!rs.Fields("Bemerkung").isValid()); // Null
    QVERIFY_DBFEHLER(rs.Fields("GibtEsNicht"), 3265);
    rs.MoveNext();
    QVERIFY(!rs.Fields("DatumAnlage").isValid());
    QCOMPARE(rs.Fields("Umsatz").typeId(), QMetaType::Double); // stored as integer 0
}

// Table names match in any case, both as a bare table name and inside SELECT text.
void TestRecordset::tableNamesIgnoreLetterCase() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset a = db.OpenRecordset("Rechnungskopf", dbOpenSnapshot);
    Recordset b = db.OpenRecordset("SELECT * FROM RECHNUNGSKOPF", dbOpenSnapshot);
    QCOMPARE(a.RecordCount(), 1);
    QCOMPARE(b.Fields("rechnungsnr").toInt(), 17);
}

// Each row gives the fragment appended after WHERE and the value bound to its ?. Equality and LIKE
// both fold letter case, including umlauts, whether at the start of the text or inside it. The
// ESCAPE row shows that a bound value containing an apostrophe needs no doubling.
void TestRecordset::textComparisonFoldsUmlauts_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("wert");
    QTest::addColumn<int>("kundenNr");
    QTest::newRow("gleich, klein mit Umlaut") << "Name = ?" << QVariant("müller") << 1;
    QTest::newRow("gleich, groß mit Umlaut") << "Name = ?" << QVariant("MÜLLER") << 1;
    QTest::newRow("Umlaut am Anfang") << "Name = ?" << QVariant("özdemir") << 4;
    QTest::newRow("LIKE mit Umlaut") << "Ort LIKE ?" << QVariant("%SSELD%") << 3;
    QTest::newRow("LIKE Umlaut klein") << "Ort LIKE ?" << QVariant("kÖ%") << 1;
    QTest::newRow("LIKE mit Escape") << "Name LIKE ? ESCAPE '\\'" << QVariant("O'B%") << 3;
}

// Every case must match exactly one customer, so a fold that matched too much would fail the count
// as well.
void TestRecordset::textComparisonFoldsUmlauts() {
    QFETCH(QString, sql);
    QFETCH(QVariant, wert);
    QFETCH(int, kundenNr);
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs =
        db.OpenRecordset("SELECT KundenNr FROM Kunden WHERE " + sql, dbOpenSnapshot, 0, {wert});
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields("KundenNr").toInt(), kundenNr);
}

// The sentence is 40 characters long, so repeating it 250 times gives a 10,000-character text with
// apostrophes and umlauts. The new row is then found by a lower-case name parameter.
void TestRecordset::apostropheAndLongTextRoundTrip() {
    testhilfe::Testdatenbank t;
    const QString langerText = QString("Äußerst wichtige Bemerkung mit 'Zitat'. ").repeated(250);
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("Kunden", dbOpenDynaset);
    rs.AddNew();
    rs.SetField("KundenNr", 5);
    rs.SetField("Name", "D'Artagnan");
    rs.SetField("Bemerkung", langerText);
    rs.Update();
    Recordset wieder =
        db.OpenRecordset("SELECT * FROM Kunden WHERE Name = ?", dbOpenSnapshot, 0, {"d'artagnan"});
    QCOMPARE(wieder.Fields("KundenNr").toInt(), 5);
    QCOMPARE(wieder.Fields("Bemerkung").toString(), langerText);
}

// A snapshot refuses every change with 3027. Even opened as a dynaset, a grouped result refuses
// Edit, since its rows stand for groups rather than single table rows.
void TestRecordset::snapshotRefusesChanges() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("Kunden", dbOpenSnapshot);
    QVERIFY_DBFEHLER(rs.Edit(), 3027);
    QVERIFY_DBFEHLER(rs.AddNew(), 3027);
    QVERIFY_DBFEHLER(rs.Delete(), 3027);
    Recordset gruppiert =
        db.OpenRecordset("SELECT Ort, COUNT(*) FROM Kunden GROUP BY Ort", dbOpenDynaset);
    QVERIFY_DBFEHLER(gruppiert.Edit(), 3027);
}

// MoveNext moves from customer 1 to customer 2. Between Edit and Update, Fields reads the edit
// buffer. After Update the result stays on the same row, at position 1. A fresh snapshot proves
// that exactly one row was written.
void TestRecordset::editUpdateWritesOneRow() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden ORDER BY KundenNr", dbOpenDynaset);
    rs.MoveNext(); // Schmidt
    rs.Edit();
    rs.SetField("ort", "Berlin");
    rs.SetField("AktivJN", true);
    rs.SetField("DatumAnlage", QDate(2010, 12, 24));
    QCOMPARE(rs.Fields("Ort").toString(), QString("Berlin")); // the edit buffer
    rs.Update();
    QCOMPARE(rs.AbsolutePosition(), 1);
    QCOMPARE(rs.Fields("Ort").toString(), QString("Berlin"));
    Recordset pruefung =
        db.OpenRecordset("SELECT * FROM Kunden WHERE Ort = 'Berlin'", dbOpenSnapshot);
    QCOMPARE(pruefung.RecordCount(), 1);
    QCOMPARE(pruefung.Fields("KundenNr").toInt(), 2);
    QCOMPARE(pruefung.Fields("AktivJN").toBool(), true);
    QCOMPARE(pruefung.Fields("DatumAnlage").toDate(), QDate(2010, 12, 24));
}

// CancelUpdate throws away the buffer, so the stored value shows again. Because editing has ended,
// a later Update raises 3020.
void TestRecordset::cancelUpdateDropsTheChange() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden WHERE KundenNr = 1", dbOpenDynaset);
    rs.Edit();
    rs.SetField("Name", "Meier");
    rs.CancelUpdate();
    QCOMPARE(rs.Fields("Name").toString(), QString("Müller"));
    QVERIFY_DBFEHLER(rs.Update(), 3020);
}

// SetField outside Edit or AddNew raises 3020. Moving to another row ends editing and does not
// save the pending change.
void TestRecordset::fieldWriteOnlyBetweenEditAndUpdate() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("Kunden", dbOpenDynaset);
    QVERIFY_DBFEHLER(rs.SetField("Name", "X"), 3020);
    rs.Edit();
    rs.MoveNext(); // moving drops the pending change
    QVERIFY(!rs.editing());
}

// After AddNew and Update, customer 2 is still the current row. The new row is reached through
// LastModified's bookmark. Its AktivJN shows the column default, read back from the database, not
// a value set here. It sits last even though the query has ORDER BY, because it is appended rather
// than sorted in.
void TestRecordset::addNewKeepsCurrentRowAndAppends() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden ORDER BY KundenNr", dbOpenDynaset);
    rs.MoveNext();
    rs.AddNew();
    rs.SetField("KundenNr", 10);
    rs.SetField("Name", "Neu");
    rs.Update();
    // The row that was current before AddNew stays current; the new row is at the end.
    QCOMPARE(rs.Fields("KundenNr").toInt(), 2);
    QCOMPARE(rs.RecordCount(), 5);
    rs.setBookmark(rs.LastModified());
    QCOMPARE(rs.Fields("Name").toString(), QString("Neu"));
    QCOMPARE(rs.Fields("AktivJN").toBool(), false); // the column's default, read back
    rs.MoveLast();
    QCOMPARE(rs.Fields("KundenNr").toInt(), 10);
}

// WHERE 0 gives an empty dynaset. Adding a row leaves the result at Eof but raises the count to 1,
// and MoveFirst then reaches the new row.
void TestRecordset::addNewOnEmptyResultStaysAtEof() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Logbuch WHERE 0", dbOpenDynaset);
    rs.AddNew();
    rs.SetField("FehlerNr", 3021);
    rs.Update();
    QVERIFY(rs.Eof());
    QCOMPARE(rs.RecordCount(), 1);
    rs.MoveFirst();
    QCOMPARE(rs.Fields("FehlerNr").toInt(), 3021);
}

// After Delete, the current row is still the deleted one, and reading it raises 3167. The deleted
// row no longer counts for RecordCount or positions: customer 3 is now at position 1, and
// MovePrevious steps over the gap to customer 1.
void TestRecordset::deleteLeavesDeletedRowCurrent() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden ORDER BY KundenNr", dbOpenDynaset);
    rs.MoveNext();
    rs.Delete();
    QVERIFY_DBFEHLER(rs.Fields("Name"), 3167);
    QCOMPARE(rs.RecordCount(), 3);
    rs.MoveNext();
    QCOMPARE(rs.Fields("KundenNr").toInt(), 3);
    QCOMPARE(rs.AbsolutePosition(), 1);
    rs.MovePrevious();
    QCOMPARE(rs.Fields("KundenNr").toInt(), 1); // the deleted row is passed over
    Recordset pruefung = db.OpenRecordset("SELECT COUNT(*) FROM Kunden", dbOpenSnapshot);
    QCOMPARE(pruefung.Fields(0).toInt(), 3);
}

// Rows written through the database after the result was opened are not seen: the count stays 4.
// Requery reruns the query and returns to the first row, which is now customer 0 under ORDER BY.
void TestRecordset::requeryShowsRowsWrittenMeanwhile() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden ORDER BY KundenNr", dbOpenDynaset);
    rs.MoveLast();
    db.Execute("INSERT INTO Kunden (KundenNr, Name) VALUES (?, ?)", {0, "Anfang"});
    QCOMPARE(rs.RecordCount(), 4);
    rs.Requery();
    QCOMPARE(rs.RecordCount(), 5);
    QCOMPARE(rs.AbsolutePosition(), 0);
    QCOMPARE(rs.Fields("Name").toString(), QString("Anfang"));
}

// The second add repeats the first row's values and raises 3022 at Update. CancelUpdate is needed
// to leave add mode, and the count stays 1. Changing an existing key to a taken number raises 3022
// too.
void TestRecordset::duplicateKeyRaises3022() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("Mahnvorschlag", dbOpenDynaset);
    rs.AddNew();
    rs.SetField("RechnungsNr", 17);
    rs.SetField("RechnungsJahr", 2009);
    rs.SetField("MahnstufenID", 1);
    rs.Update();
    rs.AddNew();
    rs.SetField("RechnungsNr", 17);
    rs.SetField("RechnungsJahr", 2009);
    rs.SetField("MahnstufenID", 1);
    QVERIFY_DBFEHLER(rs.Update(), 3022);
    rs.CancelUpdate();
    QCOMPARE(rs.RecordCount(), 1);
    Recordset kunden = db.OpenRecordset("SELECT * FROM Kunden WHERE KundenNr = 2", dbOpenDynaset);
    kunden.Edit();
    kunden.SetField("KundenNr", 1);
    QVERIFY_DBFEHLER(kunden.Update(), 3022);
}

// A position without a matching invoice header raises 3201. With the existing header 17/2009 the
// insert succeeds, and Waehrung receives its column default.
void TestRecordset::orphanPositionRaises3201() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    QVERIFY_DBFEHLER(db.Execute("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                                "Position) VALUES (18, 2009, 1)"),
                     3201);
    db.Execute("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position) "
               "VALUES (17, 2009, 1)");
    Recordset rs = db.OpenRecordset("RechnungsPositionen", dbOpenSnapshot);
    QCOMPARE(rs.Fields("Waehrung").toString(), QString("€"));
}

// Each row feeds text into one column. " 12 " is trimmed to an integer. "1.234,5" is read with a
// point as thousands separator and a comma as decimal mark, giving 1234.5, while "16.5" with no
// comma gives 16.5. A day.month.year date and "Ja" for yes are also accepted.
void TestRecordset::typedTextIsConvertedToTheColumnsKind_data() {
    QTest::addColumn<QString>("spalte");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QVariant>("gespeichert");
    QTest::newRow("16 Bit") << "KundenNr"
                            << " 12 " << QVariant(12);
    QTest::newRow("Betrag mit Komma") << "Umsatz"
                                      << "1.234,5" << QVariant(1234.5);
    QTest::newRow("Betrag mit Punkt") << "Umsatz"
                                      << "16.5" << QVariant(16.5);
    QTest::newRow("Datum deutsch") << "DatumAnlage"
                                   << "24.05.2010" << QVariant(QDate(2010, 5, 24));
    QTest::newRow("Ja/Nein") << "AktivJN"
                             << "Ja" << QVariant(true);
}

// The row is read back by name, not by number, because the KundenNr case changes customer 2's
// number itself.
void TestRecordset::typedTextIsConvertedToTheColumnsKind() {
    QFETCH(QString, spalte);
    QFETCH(QString, eingabe);
    QFETCH(QVariant, gespeichert);
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden WHERE KundenNr = 2", dbOpenDynaset);
    rs.Edit();
    rs.SetField(spalte, eingabe);
    rs.Update();
    Recordset pruefung =
        db.OpenRecordset("SELECT * FROM Kunden WHERE Name = 'Schmidt'", dbOpenSnapshot);
    QCOMPARE(pruefung.Fields(spalte), gespeichert);
}

// Rows: one past each end of the 16-bit range (32767 and -32768), text with no number in it, a
// number with trailing letters, and 2 for a yes/no column.
void TestRecordset::outOfRangeNumberIsRefused_data() {
    QTest::addColumn<QString>("spalte");
    QTest::addColumn<QVariant>("wert");
    QTest::newRow("16 Bit zu groß") << "KundenNr" << QVariant(32768);
    QTest::newRow("16 Bit zu klein") << "KundenNr" << QVariant(-32769);
    QTest::newRow("Buchstaben in Zahl") << "Umsatz" << QVariant("zwölf");
    QTest::newRow("Buchstaben in 16 Bit") << "KundenNr" << QVariant("12a");
    QTest::newRow("Ja/Nein außerhalb") << "AktivJN" << QVariant(2);
}

// SetField accepts the value; the refusal, 3349, comes at Update. After CancelUpdate the stored
// row is unchanged, as shown by the untouched Umsatz of 100.5.
void TestRecordset::outOfRangeNumberIsRefused() {
    QFETCH(QString, spalte);
    QFETCH(QVariant, wert);
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden WHERE KundenNr = 1", dbOpenDynaset);
    rs.Edit();
    rs.SetField(spalte, wert);
    QVERIFY_DBFEHLER(rs.Update(), 3349);
    rs.CancelUpdate();
    Recordset pruefung =
        db.OpenRecordset("SELECT * FROM Kunden WHERE KundenNr = 1", dbOpenSnapshot);
    QCOMPARE(pruefung.RecordCount(), 1);
    QCOMPARE(pruefung.Fields("Umsatz").toDouble(), 100.5);
}

// The result is opened with dbSeeChanges, and the change comes through the same Database. Update
// then raises 3197 and the stored name stays as it was.
void TestRecordset::seeChangesRefusesUpdateOfRowChangedMeanwhile() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs =
        db.OpenRecordset("SELECT * FROM Kunden WHERE KundenNr = 1", dbOpenDynaset, dbSeeChanges);
    // Only the letter case changed: still a change by somebody else.
    db.Execute("UPDATE Kunden SET Ort = 'KÖLN' WHERE KundenNr = 1");
    rs.Edit();
    rs.SetField("Name", "Meier");
    QVERIFY_DBFEHLER(rs.Update(), 3197);
    rs.CancelUpdate();
    Recordset pruefung =
        db.OpenRecordset("SELECT Name FROM Kunden WHERE KundenNr = 1", dbOpenSnapshot);
    QCOMPARE(pruefung.Fields("Name").toString(), QString("Müller"));
}

// Bookmarks are plain ints. A clone starts on the first row and moves independently: moving rs
// leaves the clone on position 2. setAbsolutePosition is zero-based, so 3 is the fourth and last
// row and 4 raises 3001. An unknown bookmark raises 3159.
void TestRecordset::bookmarkCloneAndAbsolutePosition() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden ORDER BY KundenNr", dbOpenDynaset);
    rs.MoveNext();
    rs.MoveNext();
    const int merker = rs.Bookmark();
    Recordset zweiter = rs.Clone();
    QCOMPARE(zweiter.Fields("KundenNr").toInt(), 1); // a clone walks on its own
    zweiter.setBookmark(merker);
    QCOMPARE(zweiter.Fields("KundenNr").toInt(), 3);
    rs.MoveFirst();
    QCOMPARE(zweiter.AbsolutePosition(), 2);
    zweiter.setAbsolutePosition(3);
    QCOMPARE(zweiter.Fields("KundenNr").toInt(), 4);
    QVERIFY_DBFEHLER(zweiter.setAbsolutePosition(4), 3001);
    QVERIFY_DBFEHLER(zweiter.setBookmark(99), 3159);
}

// The criteria cover several forms: bracketed names, quoted text compared without letter case,
// doubled apostrophes, bound values, AND and OR with parentheses, LIKE with an umlaut, IS NULL, a
// #…# date literal and True.
void TestRecordset::findFirstCriteria_data() {
    QTest::addColumn<QString>("kriterium");
    QTest::addColumn<QVariantList>("werte");
    QTest::addColumn<int>("kundenNr"); // 0: nothing found
    QTest::newRow("Zahl in Klammern") << "[KundenNr]=3" << QVariantList() << 3;
    QTest::newRow("Text in Hochkommas") << "[Name]='schmidt'" << QVariantList() << 2;
    QTest::newRow("verdoppeltes Hochkomma") << "Name = 'o''brien'" << QVariantList() << 3;
    QTest::newRow("Wert als Parameter") << "Name = ?" << QVariantList({"ÖZDEMIR"}) << 4;
    QTest::newRow("UND") << "Ort = 'Köln' AND KundenNr > 0" << QVariantList() << 1;
    QTest::newRow("ODER mit Klammern") << "(KundenNr = 9 OR Ort = 'bonn')" << QVariantList() << 2;
    QTest::newRow("LIKE") << "Name LIKE 'Ö%'" << QVariantList() << 4;
    QTest::newRow("Ist Null") << "DatumAnlage IS NULL" << QVariantList() << 2;
    QTest::newRow("Datum") << "DatumAnlage > #2010-05-30#" << QVariantList() << 4;
    QTest::newRow("Ja/Nein") << "AktivJN = True AND Umsatz < 50" << QVariantList() << 3;
    QTest::newRow("nichts gefunden") << "[KundenNr]=42" << QVariantList() << 0;
}

// The search starts from the last row, so finding the right customer proves that FindFirst
// searches from the top. When nothing matches, NoMatch is set and the current row stays on
// customer 4.
void TestRecordset::findFirstCriteria() {
    QFETCH(QString, kriterium);
    QFETCH(QVariantList, werte);
    QFETCH(int, kundenNr);
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden ORDER BY KundenNr", dbOpenSnapshot);
    rs.MoveLast();
    const bool gefunden = rs.FindFirst(kriterium, werte);
    QCOMPARE(gefunden, kundenNr != 0);
    QCOMPARE(rs.NoMatch(), kundenNr == 0);
    QCOMPARE(rs.Fields("KundenNr").toInt(), kundenNr != 0 ? kundenNr : 4);
}

// Query and parameter names match in any case, and a leading colon is accepted. A text that parses
// is converted to the parameter's declared type, while "zwei" raises 3464. Unknown parameters and
// queries both raise 3265.
void TestRecordset::storedQueryParametersIgnoreLetterCase() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    QueryDef abfrage = db.QueryDefs("QRYPRMKUNDENABNUMMER");
    abfrage.setParameter("PRMKUNDENNR", "2"); // converted to the declared int16
    abfrage.setParameter(":prmort", "%o%");
    Recordset rs = abfrage.OpenRecordset();
    QCOMPARE(rs.RecordCount(), 2);
    QCOMPARE(rs.Fields("Name").toString(), QString("Schmidt"));
    QVERIFY_DBFEHLER(abfrage.setParameter("prmGibtEsNicht", 1), 3265);
    QVERIFY_DBFEHLER(abfrage.setParameter("prmKundenNr", "zwei"), 3464);
    QVERIFY_DBFEHLER(db.QueryDefs("qryGibtEsNicht"), 3265);
}

// Only one of the query's two parameters is set, so opening raises 3061 rather than running with a
// missing value.
void TestRecordset::storedQueryMissingParameterRaises3061() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    QueryDef abfrage = db.QueryDefs("qryprmKundenAbNummer");
    abfrage.setParameter("prmKundenNr", 1);
    QVERIFY_DBFEHLER(abfrage.OpenRecordset(), 3061);
}

// Opened by name, the query gets no parameter values, so it raises 3061 just as when a parameter
// is left unset.
void TestRecordset::parameterisedQueryCannotBeOpenedByName() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    QVERIFY_DBFEHLER(db.OpenRecordset("qryprmKundenAbNummer", dbOpenSnapshot), 3061);
}

// The view can be named in lower case inside SQL and filtered by a case-folded value. Opened as a
// QueryDef, it needs no parameters. Field names come back without the table alias prefix, in the
// view's own result and in a join with it.
void TestRecordset::viewIsReachableByName() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs =
        db.OpenRecordset("SELECT * FROM qrykundenorte WHERE Ort = ?", dbOpenSnapshot, 0, {"köln"});
    QCOMPARE(rs.Fields("Name").toString(), QString("Müller"));
    QueryDef abfrage = db.QueryDefs("qryKundenOrte");
    Recordset alle = abfrage.OpenRecordset();
    QCOMPARE(alle.RecordCount(), 4);
    QCOMPARE(alle.FieldName(1), QString("Name")); // not "k.Name"
    Recordset verbunden = db.OpenRecordset(
        "SELECT k.Name, r.RechnungsNr FROM qryKundenOrte k JOIN RechnungsKopf r ON r.KundenNr = "
        "k.KundenNr ORDER BY k.Name",
        dbOpenSnapshot);
    QCOMPARE(verbunden.Fields("RechnungsNr").toInt(), 17);
    QCOMPARE(verbunden.FieldName(0), QString("Name"));
}

// Reading a closed result raises 3704, and so does opening a result on a closed database.
void TestRecordset::closedResultRaises3704() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("Kunden", dbOpenSnapshot);
    rs.Close();
    QVERIFY_DBFEHLER(rs.Fields("Name"), 3704);
    db.Close();
    QVERIFY_DBFEHLER(db.OpenRecordset("Kunden"), 3704);
}

// Transaktion rolls back when it leaves its scope without commit(). The first block's delete of
// every row is therefore undone and four rows remain. The second block commits, so deleting
// customer 4 leaves three.
void TestRecordset::transactionRollsBackUnlessCommitted() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    {
        Transaktion transaktion(db);
        db.Execute("DELETE FROM Kunden");
    }
    QCOMPARE(db.OpenRecordset("Kunden", dbOpenSnapshot).RecordCount(), 4);
    {
        Transaktion transaktion(db);
        db.Execute("DELETE FROM Kunden WHERE KundenNr = 4");
        transaktion.commit();
    }
    QCOMPARE(db.OpenRecordset("Kunden", dbOpenSnapshot).RecordCount(), 3);
}

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
