// The unit of work: nested transactions, their rollback under every exit, and log rows
// that survive the rollback of the transaction they were written in.

#include "database.h"
#include "dbfehler_erwartet.h"
#include "logbuch.h"
#include "testdatenbank.h"

#include <QTest>
#include <functional>
#include <stdexcept>

using namespace kalvento::data;

namespace {

void anlegen(Database& db, int nummer) {
    db.Execute("INSERT INTO Kunden (KundenNr, Name) VALUES (?, 'Neu')", {nummer});
}

using Ablauf = std::function<void(Database&)>;

} // namespace

Q_DECLARE_METATYPE(Ablauf)

class TestTransaktion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TESTHILFE_ENGINE_BEREIT(); }
    void unitOfWork_data();
    void unitOfWork();
};

void TestTransaktion::unitOfWork_data() {
    QTest::addColumn<Ablauf>("ablauf");
    QTest::addColumn<QList<int>>("bleiben"); // new customers kept afterwards
    QTest::addColumn<int>("logZeilen");

    QTest::newRow("bestätigt") << Ablauf([](Database& db) {
        Transaktion t(db);
        anlegen(db, 10);
        t.commit();
    }) << QList<int>{10} << 0;
    QTest::newRow("zurückgesetzt") << Ablauf([](Database& db) {
        Transaktion t(db);
        anlegen(db, 10);
    }) << QList<int>{} << 0;
    QTest::newRow("innere bestätigt, äußere zurückgesetzt") << Ablauf([](Database& db) {
        Transaktion aussen(db);
        anlegen(db, 10);
        {
            Transaktion innen(db);
            anlegen(db, 11);
            innen.commit();
        }
        QVERIFY(db.inTransaction());
    }) << QList<int>{} << 0;
    QTest::newRow("innere zurückgesetzt, äußere bestätigt") << Ablauf([](Database& db) {
        Transaktion aussen(db);
        anlegen(db, 10);
        {
            Transaktion innen(db);
            anlegen(db, 11);
        }
        anlegen(db, 12);
        aussen.commit();
    }) << QList<int>{10, 12} << 0;
    QTest::newRow("Zurücksetzen scheitert") << Ablauf([](Database& db) {
        Transaktion aussen(db);
        anlegen(db, 10);
        {
            Transaktion innen(db);
            anlegen(db, 11);
            // Behind the layer's back the savepoints vanish and a new transaction opens:
            // undoing the inner level fails.
            db.ExecuteScript("ROLLBACK; BEGIN; INSERT INTO Kunden (KundenNr) VALUES (13)");
        }
        // The failure was not hidden: the whole unit of work is over, nothing is kept.
        QVERIFY(!db.inTransaction());
        QVERIFY_DBFEHLER(aussen.commit(), 3034);
    }) << QList<int>{} << 1;
    QTest::newRow("Logbuch in zurückgesetzter Transaktion") << Ablauf([](Database& db) {
        Transaktion aussen(db);
        anlegen(db, 10);
        Transaktion innen(db);
        QVERIFY(FehlerProtokollieren(DbError(3022, "Doppelt"), "Speichern", "Test"));
    }) << QList<int>{} << 1;
    QTest::newRow("Ausnahme in der Transaktion") << Ablauf([](Database& db) {
        try {
            Transaktion aussen(db);
            anlegen(db, 10);
            Transaktion innen(db);
            anlegen(db, 11);
            throw std::runtime_error("Abbruch");
        } catch (const std::runtime_error&) {
        }
    }) << QList<int>{} << 0;
}

void TestTransaktion::unitOfWork() {
    QFETCH(Ablauf, ablauf);
    QFETCH(QList<int>, bleiben);
    QFETCH(int, logZeilen);
    testhilfe::Testdatenbank t;
    Database db = OpenDatabase();
    ablauf(db);
    QVERIFY(!db.inTransaction()); // the connection is always back in autocommit
    QList<int> neu;
    for (Recordset rs = db.OpenRecordset("SELECT KundenNr FROM Kunden WHERE KundenNr >= 10 "
                                         "ORDER BY KundenNr",
                                         dbOpenSnapshot);
         !rs.Eof(); rs.MoveNext())
        neu << rs.Fields(0).toInt();
    QCOMPARE(neu, bleiben);
    QCOMPARE(db.OpenRecordset("Logbuch", dbOpenSnapshot).RecordCount(), logZeilen);
    // A second connection sees the same: nothing uncommitted was left behind.
    auto anderer = t.eigeneVerbindung();
    auto zaehlen = anderer->prepare("SELECT COUNT(*) FROM Kunden WHERE KundenNr >= 10");
    QVERIFY(zaehlen->step());
    QCOMPARE(zaehlen->value(0).toInt(), int(bleiben.size()));
}

QTEST_GUILESS_MAIN(TestTransaktion)
#include "tst_transaktion.moc"
