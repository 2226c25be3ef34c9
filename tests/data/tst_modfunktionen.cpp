// The shared data operations: error log, status setter, texts, existence check, due dates
// and the code-table lookups.

#include "database.h"
#include "dbfehler_erwartet.h"
#include "kennwort.h"
#include "logbuch.h"
#include "modfunktionen.h"
#include "sitzung.h"
#include "testdatenbank.h"

#include <QTest>

using namespace kalvento::data;

namespace {
// Every test reads the log through this helper, ordered by rowid so rows come back in the order
// they were written. Its snapshot starts on the first row, so a test that expects a single entry
// can read its fields at once.
Recordset logbuch(Database& db) {
    return db.OpenRecordset("SELECT * FROM Logbuch ORDER BY rowid", dbOpenSnapshot);
}
} // namespace

class TestModFunktionen : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. Each test therefore starts with the same known user name,
    // even when an earlier test changed or cleared it, and log rows can be checked against that
    // name.
    void init() { kalvento::AktuellerAnwender = "Berta"; }
    void logbuchWritesAllSixColumns();
    void logbuchKeepsTextsThatResembleThePassword();
    void logbuchKeepsNumbersBeyond16Bit();
    void statusSetterChangesTheDocument();
    void statusSetterLogs3021ForMissingDocument();
    void headerAndFooterTextsStoreBlankWhenEmpty();
    void recordExistsComparesDecimalComma_data();
    void recordExistsComparesDecimalComma();
    void recordExistsWithEmptyArgumentSaysSo();
    void dueDateMovesWeekendToMonday_data();
    void dueDateMovesWeekendToMonday();
    void lookupsReturnTheirRows();
    void lookupsWithoutRowGiveEmptyResultOrPass3021();
    void userListOfEmptyTableLogsKeinAnwender();
    void passwordHashIgnoresLetterCase();
};

// The time is passed in explicitly so the Datum column can be compared exactly. The Anwender
// column is not an argument: it is taken from the current user set in init.
void TestModFunktionen::logbuchWritesAllSixColumns() {
    testhilfe::Testdatenbank t;
    const QDateTime zeitpunkt(QDate(2010, 5, 24), QTime(13, 45, 10));
    QVERIFY(LogbuchSchreiben(3021, "Kein aktueller Datensatz.", "Fehler beim Ermitteln der PLZ.",
                             "FindePLZ", zeitpunkt));
    Database db = OpenDatabase();
    Recordset rs = logbuch(db);
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields("FehlerNr").toInt(), 3021);
    QCOMPARE(rs.Fields("Description").toString(), QString("Kein aktueller Datensatz."));
    QCOMPARE(rs.Fields("Beschreibung").toString(), QString("Fehler beim Ermitteln der PLZ."));
    QCOMPARE(rs.Fields("Funktionsname").toString(), QString("FindePLZ"));
    QCOMPARE(rs.Fields("Datum").toDateTime(), zeitpunkt);
    QCOMPARE(rs.Fields("Anwender").toString(), QString("Berta"));
}

void TestModFunktionen::logbuchKeepsTextsThatResembleThePassword() {
    // The log is written as given: a password never reaches it because no caller puts one
    // into a text, so nothing is "hidden" by replacing parts of the user's name.
    testhilfe::Testdatenbank t;
    kalvento::AktuellerAnwender = "Administrator";
    kalvento::AktuellesKennwort = "admin";
    // The password "admin" also occurs, ignoring case, inside the user name and the description
    // text. The checks below expect both texts back unchanged.
    FehlerProtokollieren(DbError(3022, "Doppelter Schlüssel"), "Speichern des Administrators",
                         "Speichern");
    kalvento::AktuellesKennwort.clear();
    kalvento::AktuellerAnwender.clear();
    Database db = OpenDatabase();
    Recordset rs = logbuch(db);
    QCOMPARE(rs.Fields("Anwender").toString(), QString("Administrator"));
    QCOMPARE(rs.Fields("Beschreibung").toString(), QString("Speichern des Administrators"));
}

// 70000 is beyond the 16-bit range of -32768 to 32767. The test expects -1 in FehlerNr, with the
// original number kept readable in the Description text.
void TestModFunktionen::logbuchKeepsNumbersBeyond16Bit() {
    testhilfe::Testdatenbank t;
    LogbuchSchreiben(70000, "Überlauf", "Test", "Test");
    Database db = OpenDatabase();
    Recordset rs = logbuch(db);
    QCOMPARE(rs.Fields("FehlerNr").toInt(), -1);
    QVERIFY(rs.Fields("Description").toString().contains("70000"));
}

// Arguments: table, first key column, its value, new status, printed flag, remark, then a second
// key column and its value. The fixture's only invoice header has number 17 in year 2009, so the
// snapshot's first row is the one that was changed. Success writes nothing to the log.
void TestModFunktionen::statusSetterChangesTheDocument() {
    testhilfe::Testdatenbank t;
    QVERIFY(VerarbeitungsstatusSetzen("RechnungsKopf", "RechnungsNr", 17, 20, true, "gedruckt",
                                      "RechnungsJahr", 2009));
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("RechnungsKopf", dbOpenSnapshot);
    QCOMPARE(rs.Fields("Verarbeitungsstatus").toInt(), 20);
    QCOMPARE(rs.Fields("GedrucktJN").toBool(), true);
    QCOMPARE(rs.Fields("Bemerkung").toString(), QString("gedruckt"));
    QCOMPARE(logbuch(db).RecordCount(), 0);
}

// No invoice 18 exists. The setter reports this by returning false rather than throwing, and
// leaves exactly one log row with 3021 and a fixed description and function name.
void TestModFunktionen::statusSetterLogs3021ForMissingDocument() {
    testhilfe::Testdatenbank t;
    QVERIFY(!VerarbeitungsstatusSetzen("RechnungsKopf", "RechnungsNr", 18, 20, true, "",
                                       "RechnungsJahr", 2009));
    Database db = OpenDatabase();
    Recordset rs = logbuch(db);
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields("FehlerNr").toInt(), 3021);
    QCOMPARE(rs.Fields("Beschreibung").toString(),
             QString("Fehler beim setzten des Verarbeitsungstatus"));
    QCOMPARE(rs.Fields("Funktionsname").toString(), QString("Verarbeitungsstatus"));
}

// An empty header text is stored as a single blank, not as an empty string or Null. A footer with
// an apostrophe comes back verbatim. A table name that carries a second statement is expected to
// be refused with 3075.
void TestModFunktionen::headerAndFooterTextsStoreBlankWhenEmpty() {
    testhilfe::Testdatenbank t;
    KopfFusstextSpeichern("RechnungsKopf", 17, "", "Mit freundlichen Grüßen, O'Brien",
                          "RechnungsNr", "RechnungsJahr", 2009);
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("RechnungsKopf", dbOpenSnapshot);
    QCOMPARE(rs.Fields("Kopftext").toString(), QString(" "));
    QCOMPARE(rs.Fields("Fusstext").toString(), QString("Mit freundlichen Grüßen, O'Brien"));
    QVERIFY_DBFEHLER(KopfFusstextSpeichern("RechnungsKopf; DROP TABLE Kunden", 17, "a", "b",
                                           "RechnungsNr", "RechnungsJahr", 2009),
                     3075);
}

// The value always arrives as text. With numerisch set, "16,5" must match the stored 16.5, so the
// decimal comma is read as a decimal point. Without it, the text comparison ignores letter case
// and may contain an apostrophe.
void TestModFunktionen::recordExistsComparesDecimalComma_data() {
    QTest::addColumn<QString>("tabelle");
    QTest::addColumn<QString>("spalte");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<bool>("numerisch");
    QTest::addColumn<bool>("vorhanden");
    QTest::newRow("Komma als Punkt") << "MwSt"
                                     << "MwSt"
                                     << "16,5" << true << true;
    QTest::newRow("ganze Zahl") << "MwSt"
                                << "MwSt"
                                << "19" << true << true;
    QTest::newRow("fehlende Zahl") << "MwSt"
                                   << "MwSt"
                                   << "17" << true << false;
    QTest::newRow("Text ohne Groß/Klein") << "Branchen"
                                          << "Bezeichnung"
                                          << "SOFTWARE" << false << true;
    QTest::newRow("Text mit Hochkomma") << "Kunden"
                                        << "Name"
                                        << "O'Brien" << false << true;
}

void TestModFunktionen::recordExistsComparesDecimalComma() {
    QFETCH(QString, tabelle);
    QFETCH(QString, spalte);
    QFETCH(QString, wert);
    QFETCH(bool, numerisch);
    QFETCH(bool, vorhanden);
    testhilfe::Testdatenbank t;
    QCOMPARE(DatensatzVorhanden(tabelle, "*", spalte, wert, numerisch), vorhanden);
}

// MeldungsRekorder captures the messages shown while it lives. An empty value makes the check
// return false and show exactly one message, with the error symbol.
void TestModFunktionen::recordExistsWithEmptyArgumentSaysSo() {
    testhilfe::Testdatenbank t;
    testhilfe::MeldungsRekorder meldungen;
    QVERIFY(!DatensatzVorhanden("MwSt", "*", "MwSt", "", true));
    QCOMPARE(meldungen.texte, QStringList({"Die Abfrage wird u.U eine falsche Rückgabe liefern, "
                                           "da mindestens ein Parameter ungültig war!"}));
    QCOMPARE(meldungen.symbole.first(), MeldungsSymbol::Fehler);
}

// Worked cases: Friday+1 is Saturday and Friday+2 is Sunday, and both move to the next Monday.
// Friday+3 already is that Monday. Friday+8 is the following Saturday and moves to the Monday
// after it. Zero days keeps the date, and Monday+4 is a weekday, so it stays.
void TestModFunktionen::dueDateMovesWeekendToMonday_data() {
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<int>("tage");
    QTest::addColumn<QDate>("faellig");
    const QDate freitag(2009, 1, 2);
    QTest::newRow("Freitag + 1") << freitag << 1 << QDate(2009, 1, 5);
    QTest::newRow("Freitag + 2") << freitag << 2 << QDate(2009, 1, 5);
    QTest::newRow("Freitag + 3") << freitag << 3 << QDate(2009, 1, 5);
    QTest::newRow("Freitag + 8") << freitag << 8 << QDate(2009, 1, 12);
    QTest::newRow("Freitag + 0") << freitag << 0 << freitag;
    QTest::newRow("Montag + 4") << QDate(2009, 1, 5) << 4 << QDate(2009, 1, 9);
}

// The due-date calculation is pure date arithmetic, so this test opens no test database.
void TestModFunktionen::dueDateMovesWeekendToMonday() {
    QFETCH(QDate, datum);
    QFETCH(int, tage);
    QFETCH(QDate, faellig);
    QCOMPARE(FaelligkeitsdatumBerechnen(datum, tage), faellig);
}

// The tax rates are expected in stored order, not sorted, and formatted with a decimal comma
// ("16,5"). The PLZ and BLZ tables start empty in the fixture, so rows are inserted here before
// those two lists are read.
void TestModFunktionen::lookupsReturnTheirRows() {
    testhilfe::Testdatenbank t;
    QCOMPARE(AnwenderLesen(), QStringList({"Administrator", "Berta"}));
    QCOMPARE(MwStSaetzeAnzeigen(), QStringList({"19", "7", "16,5"}));
    QCOMPARE(ErloeskontenAnzeigen(), QStringList({"8400"}));
    QCOMPARE(FindeErloeskontoID(8400), 1);
    QCOMPARE(FindeErloeskonto(1), 8400);
    QCOMPARE(FindeBranchenID("software"), 3);
    QCOMPARE(FindeKundenZahlungsbedingungID(1), 0);
    Database db = OpenDatabase();
    db.Execute("INSERT INTO PLZ VALUES ('50667', 'Köln'), ('53111', 'Bonn')");
    db.Execute("INSERT INTO BLZ VALUES (37050198, 'Sparkasse')");
    QCOMPARE(PLZAnzeigen(), QStringList({"50667", "53111"}));
    QCOMPARE(BLZAnzeigen(), QStringList({"37050198"}));
}

// Missing rows are handled in two ways. FindeErloeskonto and FindeKundenZahlungsbedingungID return
// 0, while FindeErloeskontoID and FindeBranchenID let the engine's 3021 through. An empty table
// yields an empty list.
void TestModFunktionen::lookupsWithoutRowGiveEmptyResultOrPass3021() {
    testhilfe::Testdatenbank t;
    QCOMPARE(FindeErloeskonto(99), 0);
    QCOMPARE(FindeKundenZahlungsbedingungID(999), 0);
    QVERIFY_DBFEHLER(FindeErloeskontoID(1234), 3021);
    QVERIFY_DBFEHLER(FindeBranchenID("Bäckerei"), 3021);
    QCOMPARE(PLZAnzeigen(), QStringList());
}

// With no users, the lookup returns an empty list. It also writes one log row whose Anwender
// column holds "Kein Anwender" instead of the user set in init.
void TestModFunktionen::userListOfEmptyTableLogsKeinAnwender() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    db.Execute("DELETE FROM Anwender");
    QCOMPARE(AnwenderLesen(), QStringList());
    Recordset rs = logbuch(db);
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields("Anwender").toString(), QString("Kein Anwender"));
    QCOMPARE(rs.Fields("Beschreibung").toString(),
             QString("Anwender konnte nicht ermittelt werden"));
    QCOMPARE(rs.Fields("Funktionsname").toString(), QString("AnwenderLesen"));
}

// Needs no database. The hash must not contain the upper-cased password, and must carry the
// argon2id prefix. Checking ignores letter case in both directions but rejects extra characters
// and the empty string. Hashing the same text twice gives different strings.
void TestModFunktionen::passwordHashIgnoresLetterCase() {
    const QString hash = KennwortHashen("Admin");
    QVERIFY(!hash.contains("ADMIN"));
    QVERIFY(hash.startsWith("$argon2id$"));
    QVERIFY(KennwortPruefen("admin", hash));
    QVERIFY(KennwortPruefen("ADMIN", hash));
    QVERIFY(!KennwortPruefen("admin1", hash));
    QVERIFY(!KennwortPruefen("", hash));
    QVERIFY(KennwortHashen("Admin") != hash); // salted
}

// Q_OBJECT is declared in this .cpp file, so the moc output has to be included after the test
// main.
QTEST_GUILESS_MAIN(TestModFunktionen)
#include "tst_modfunktionen.moc"
