// Several workstations on one database (the file or the server): a second engine
// connection plays the other workstation. A result writes back only the row it shows, found by the
// table's key, and refuses what it cannot do instead of reporting success.

#include "database.h"
#include "dbfehler_erwartet.h"
#include "logbuch.h"
#include "testdatenbank.h"

#include <QTest>
#include <functional>

using namespace kalvento::data;

namespace {

// The other workstation: its own connection to the same database.
std::unique_ptr<Connection> andererPlatz(const testhilfe::Testdatenbank& t) {
    return t.eigeneVerbindung();
}

int anzahl(Database& db, const QString& sql) {
    Recordset rs = db.OpenRecordset(sql, dbOpenSnapshot);
    return rs.Fields(0).toInt();
}

} // namespace

class TestMehrplatz : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TESTHILFE_ENGINE_BEREIT(); }
    void changeOfAnotherWorkstationIsNeverOverwritten_data();
    void changeOfAnotherWorkstationIsNeverOverwritten();
    void renumberedRowKeepsBeingFound();
    void newRowWithEngineNumberedKeyIsFoundAgain();
    void resultOfStoredQueryIsReadOnly_data();
    void resultOfStoredQueryIsReadOnly();
    void optionsDenyingOthersAreRefused();
    void engineErrorsKeepTheirCodes_data();
    void engineErrorsKeepTheirCodes();
};

void TestMehrplatz::changeOfAnotherWorkstationIsNeverOverwritten_data() {
    QTest::addColumn<QString>("anderswo");
    QTest::addColumn<bool>("loeschen"); // else: edit the name
    QTest::addColumn<int>("optionen");
    QTest::addColumn<int>("fehler");
    // The customer shown is the last row; the number the engine gave it internally is
    // given again to the next new row.
    const QString ersetzt = "DELETE FROM Kunden WHERE KundenNr = 30500;"
                            "INSERT INTO Kunden (KundenNr, Name) VALUES (30600, 'Neu');";
    const QString geaendert = "UPDATE Kunden SET Ort = 'Aachen' WHERE KundenNr = 30500;";
    QTest::newRow("gelöscht und neu angelegt, löschen") << ersetzt << true << 0 << 3167;
    QTest::newRow("gelöscht und neu angelegt, bearbeiten") << ersetzt << false << 0 << 3167;
    QTest::newRow("gelöscht, bearbeiten mit Prüfung")
        << ersetzt << false << int(dbSeeChanges) << 3167;
    QTest::newRow("geändert, löschen") << geaendert << true << 0 << 3197;
    QTest::newRow("geändert, bearbeiten mit Prüfung")
        << geaendert << false << int(dbSeeChanges) << 3197;
}

void TestMehrplatz::changeOfAnotherWorkstationIsNeverOverwritten() {
    QFETCH(QString, anderswo);
    QFETCH(bool, loeschen);
    QFETCH(int, optionen);
    QFETCH(int, fehler);
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    db.Execute("INSERT INTO Kunden (KundenNr, Name, Ort) VALUES (30500, 'Alt', 'Bonn')");
    Recordset fenster =
        db.OpenRecordset("SELECT * FROM Kunden ORDER BY KundenNr", dbOpenDynaset, optionen);
    fenster.MoveLast();
    QCOMPARE(fenster.Fields("KundenNr").toInt(), 30500);

    andererPlatz(t)->executeScript(anderswo);

    if (loeschen) {
        QVERIFY_DBFEHLER(fenster.Delete(), fehler);
    } else {
        fenster.Edit();
        fenster.SetField("Name", "Überschrieben");
        QVERIFY_DBFEHLER(fenster.Update(), fehler);
    }
    QCOMPARE(anzahl(db, "SELECT COUNT(*) FROM Kunden WHERE Name = 'Überschrieben'"), 0);
    QCOMPARE(anzahl(db, "SELECT COUNT(*) FROM Kunden WHERE KundenNr >= 30500"), 1);
    QVERIFY(!db.inTransaction());
}

void TestMehrplatz::renumberedRowKeepsBeingFound() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT Name, Ort FROM Kunden WHERE KundenNr = 4",
                                    dbOpenDynaset, dbSeeChanges);
    {
        Recordset nummer =
            db.OpenRecordset("SELECT * FROM Kunden WHERE KundenNr = 4", dbOpenDynaset);
        nummer.Edit();
        nummer.SetField("KundenNr", 40);
        nummer.Update();
        nummer.Edit(); // the row is found by its new number
        nummer.SetField("Ort", "Kassel");
        nummer.Update();
        QCOMPARE(nummer.Fields("Ort").toString(), QString("Kassel"));
    }
    QCOMPARE(anzahl(db, "SELECT COUNT(*) FROM Kunden WHERE KundenNr = 40 AND Ort = 'Kassel'"), 1);
    // A result that read the row under its old number (the key not even shown) finds it gone.
    rs.Edit();
    rs.SetField("Name", "Alt");
    QVERIFY_DBFEHLER(rs.Update(), 3167);
}

void TestMehrplatz::newRowWithEngineNumberedKeyIsFoundAgain() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT Name FROM Adressen", dbOpenDynaset);
    rs.AddNew();
    rs.SetField("Name", "Erste");
    rs.Update();
    rs.AddNew();
    rs.SetField("Name", "Zweite");
    rs.Update();
    rs.MoveFirst();
    rs.Edit();
    rs.SetField("Name", "Erste, geändert");
    rs.Update();
    rs.MoveLast();
    rs.Delete();
    Recordset pruefung = db.OpenRecordset("SELECT ID, Name FROM Adressen", dbOpenSnapshot);
    QCOMPARE(pruefung.RecordCount(), 1);
    QCOMPARE(pruefung.Fields("ID").toInt(), 1);
    QCOMPARE(pruefung.Fields("Name").toString(), QString("Erste, geändert"));
}

void TestMehrplatz::resultOfStoredQueryIsReadOnly_data() {
    QTest::addColumn<QString>("quelle");
    QTest::newRow("gespeicherte Abfrage") << "qryKundenNamen";
    QTest::newRow("Sicht") << "[qryKundenOrte]";
    QTest::newRow("Abfrage mit Parametern") << "qryprmKundenAbNummer";
}

void TestMehrplatz::resultOfStoredQueryIsReadOnly() {
    QFETCH(QString, quelle);
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    Recordset rs;
    if (quelle.startsWith("qryprm")) {
        QueryDef abfrage = db.QueryDefs(quelle);
        abfrage.setParameter("prmKundenNr", 1);
        abfrage.setParameter("prmOrt", "%");
        rs = abfrage.OpenRecordset(dbOpenDynaset);
    } else {
        rs = db.OpenRecordset(quelle, dbOpenDynaset);
    }
    QVERIFY(rs.RecordCount() > 0);
    for (const auto& aenderung : std::initializer_list<std::function<void()>>{
             [&] { rs.Edit(); }, [&] { rs.AddNew(); }, [&] { rs.Delete(); }}) {
        try {
            aenderung();
            QFAIL("Das Ergebnis einer gespeicherten Abfrage ließ sich ändern");
        } catch (const DbError& fehler) {
            QCOMPARE(fehler.nummer(), 3027);
            QCOMPARE(fehler.text(), QString("Die Datenbank oder das Objekt ist schreibgeschützt."));
        }
    }
    QCOMPARE(anzahl(db, "SELECT COUNT(*) FROM Kunden"), 4);
}

void TestMehrplatz::optionsDenyingOthersAreRefused() {
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    QVERIFY_DBFEHLER(db.OpenRecordset("Kunden", dbOpenDynaset, dbDenyWrite), 3001);
    QVERIFY_DBFEHLER(db.OpenRecordset("Kunden", dbOpenDynaset, dbDenyRead | dbSeeChanges), 3001);
    // Nothing was locked: the other workstation still writes at once.
    andererPlatz(t)->executeScript("UPDATE Kunden SET Ort = 'Aachen' WHERE KundenNr = 1");
    QCOMPARE(anzahl(db, "SELECT COUNT(*) FROM Kunden WHERE Ort = 'Aachen'"), 1);
}

void TestMehrplatz::engineErrorsKeepTheirCodes_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("werte");
    QTest::addColumn<int>("nummer");
    QTest::addColumn<int>("code");      // the file's engine code ...
    QTest::addColumn<int>("erweitert"); // ... and extended code
    QTest::newRow("doppelter Schlüssel")
        << "INSERT INTO Kunden (KundenNr) VALUES (1)" << QVariantList() << 3022 << 19 << 1555;
    QTest::newRow("Kopfsatz fehlt")
        << "INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position) VALUES (1, 1, 1)"
        << QVariantList() << 3201 << 19 << 787;
    QTest::newRow("Datentyp unverträglich")
        << "INSERT INTO Adressen (ID) VALUES ('x')" << QVariantList() << 3464 << 20 << 20;
    QTest::newRow("Tabelle fehlt")
        << "SELECT * FROM GibtEsNicht" << QVariantList() << 3078 << 1 << 1;
    // Without a number of the program's own: one distinct number, never 3000 + code.
    QTest::newRow("ohne eigene Nummer") << "SELECT ?" << QVariantList({1, 2}) << 3146 << 25 << 25;
}

void TestMehrplatz::engineErrorsKeepTheirCodes() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, werte);
    QFETCH(int, nummer);
    QFETCH(int, code);
    QFETCH(int, erweitert);
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    try {
        db.Execute(sql, werte);
        QFAIL("Kein Fehler");
    } catch (const DbError& fehler) {
        // The server's typed columns refuse a text like a number column's range check on
        // the file (3349); only the file's row-id column reports it as a type mismatch.
        if (testhilfe::AufDemServer() && nummer == 3464)
            nummer = Fehlernummer::WertAusserhalbBereich;
        QCOMPARE(fehler.nummer(), nummer);
        QVERIFY(FehlerProtokollieren(fehler, "Test", "Test"));
        Recordset log = db.OpenRecordset("Logbuch", dbOpenSnapshot);
        QCOMPARE(log.Fields("FehlerNr").toInt(), nummer);
        const QString beschreibung = log.Fields("Description").toString();
        QVERIFY2(beschreibung.startsWith(fehler.text()), qPrintable(beschreibung));
        if (testhilfe::AufDemServer()) {
            // The server's own reason is kept in the text; it has no numeric code.
            QVERIFY2(fehler.text().endsWith(')'), qPrintable(fehler.text()));
        } else {
            QCOMPARE(fehler.engineCode(), code);
            QCOMPARE(fehler.engineExtended(), erweitert);
            QVERIFY(
                beschreibung.endsWith(QString("[Datenbankcode %1/%2]").arg(code).arg(erweitert)));
        }
    }
}

QTEST_GUILESS_MAIN(TestMehrplatz)
#include "tst_mehrplatz.moc"
