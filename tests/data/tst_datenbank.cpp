// Opening the encrypted file or the server database, logical handles, locking by another
// process and the number ranges drawn by two processes at once.

#include "database.h"
#include "dbfehler_erwartet.h"
#include "nummernkreis.h"
#include "testdatenbank.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace kalvento::data;

class TestDatenbank : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TESTHILFE_ENGINE_BEREIT(); }
    void missingDatabaseRaises3024();
    void wrongOrMissingPasswordIsRefused();
    void fileIsEncrypted();
    void passwordComesFromTheConfiguration();
    void logicalHandlesShareOneConnection();
    void fileLockedByAnotherProcessRaises3051();
    void numberDrawAdvancesCounter();
    void unknownNumberRangeSaysSoAndGivesZero();
    void numberRangeBeyond32767IsRefused();
    void twoProcessesNeverDrawTheSameNumber();

private:
    static QString hilfsprozess() {
        return QCoreApplication::applicationDirPath() + "/hilfsprozess";
    }
};

void TestDatenbank::missingDatabaseRaises3024() {
    testhilfe::Grundumgebung leer;
    if (testhilfe::AufDemServer()) {
        Datenquelle quelle;
        quelle.art = Datenbankart::Server;
        quelle.server = testhilfe::Testserver::zugang("kvtest_gibt_es_nicht");
        QVERIFY(DatenquelleSpeichern(quelle));
        SetzeServerKennwortQuelle(
            [](const Serverzugang&) { return testhilfe::Testserver::kennwort(); });
    }
    QVERIFY_DBFEHLER(OpenDatabase(), 3024);
}

void TestDatenbank::wrongOrMissingPasswordIsRefused() {
    testhilfe::Testdatenbank t;
    VerbindungFreigeben(t.pfad());
    if (testhilfe::AufDemServer()) {
        // The server's password comes from the password source (the keyring).
        auto kennwort = std::make_shared<QString>("falsch");
        SetzeServerKennwortQuelle([kennwort](const Serverzugang&) { return *kennwort; });
        QVERIFY_DBFEHLER(OpenDatabase(), 3031);
        kennwort->clear();
        QVERIFY_DBFEHLER(OpenDatabase(), 3031);
        *kennwort = testhilfe::Testserver::kennwort();
        Database richtig = OpenDatabase();
        // A second open with another password is not let through by the cached connection.
        *kennwort = "falsch";
        QVERIFY_DBFEHLER(OpenDatabase(), 3031);
        return;
    }
    QVERIFY_DBFEHLER(OpenDatabase(t.pfad(), "falsch"), 3031);
    QVERIFY_DBFEHLER(OpenDatabase(t.pfad(), ""), 3031);
    {
        Database richtig = OpenDatabase(t.pfad(), testhilfe::TestKennwort);
        // A second open with another password is not let through by the cached connection.
        QVERIFY_DBFEHLER(OpenDatabase(t.pfad(), "falsch"), 3031);
    }
}

void TestDatenbank::fileIsEncrypted() {
    TESTHILFE_NUR_DATEI("die Verschlüsselung der Datei");
    testhilfe::Testdatenbank t;
    QFile datei(t.pfad());
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    QVERIFY(!inhalt.startsWith("SQLite format 3"));
    QVERIFY(!inhalt.contains("Kunden"));
    QVERIFY(!inhalt.contains("Schmidt"));
}

void TestDatenbank::passwordComesFromTheConfiguration() {
    TESTHILFE_NUR_DATEI("das Kennwort des Servers steht nie in kalvento.ini");
    testhilfe::Testdatenbank t;
    QCOMPARE(DatenbankKennwort(), QString(testhilfe::TestKennwort));
    SchreibeDatenbankKennwort("anders");
    VerbindungFreigeben(t.pfad());
    QVERIFY_DBFEHLER(OpenDatabase(), 3031);
    SchreibeDatenbankKennwort(testhilfe::TestKennwort);
    QVERIFY(OpenDatabase().isOpen());
}

void TestDatenbank::logicalHandlesShareOneConnection() {
    testhilfe::Testdatenbank t;
    QCOMPARE(OffeneHandles(t.pfad()), 0);
    Database a = OpenDatabase();
    Database b = OpenDatabase();
    a.BeginTrans(); // one connection: the transaction of one handle is that of the other
    QVERIFY(b.inTransaction());
    a.Rollback();
    QCOMPARE(OffeneHandles(t.pfad()), 2);
    {
        Recordset rs = b.OpenRecordset("Kunden", dbOpenSnapshot);
        b.Close();
        QCOMPARE(OffeneHandles(t.pfad()), 2); // the open result keeps the file in use
    }
    QCOMPARE(OffeneHandles(t.pfad()), 1);
    a.Close();
    QCOMPARE(OffeneHandles(t.pfad()), 0);
}

void TestDatenbank::fileLockedByAnotherProcessRaises3051() {
    TESTHILFE_NUR_DATEI("die Sperre der ganzen Datei");
    testhilfe::Testdatenbank t;
    VerbindungFreigeben(t.pfad());
    QProcess sperre;
    sperre.start(hilfsprozess(), {"sperren", t.verzeichnis()});
    QVERIFY(sperre.waitForReadyRead(10000));
    QCOMPARE(sperre.readLine().trimmed(), QByteArray("gesperrt"));
    QVERIFY_DBFEHLER(OpenDatabase(), 3051);
    sperre.closeWriteChannel();
    QVERIFY(sperre.waitForFinished(10000));
    QCOMPARE(sperre.exitCode(), 0);
    QVERIFY(OpenDatabase().isOpen());
}

void TestDatenbank::numberDrawAdvancesCounter() {
    testhilfe::Testdatenbank t;
    QCOMPARE(NummerkreisHolen("ReAus", 1), 42);
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'",
                                    dbOpenSnapshot);
    QCOMPARE(rs.Fields("Wert").toInt(), 42);
    db.Execute("UPDATE NummernKreise SET Wert = 99 WHERE Schluessel = 'Arb'");
    QCOMPARE(NummerkreisHolen("Arb"), 100);
}

namespace {
// Notes whether the file was inside a transaction while a message was shown.
class TransaktionsZeuge : public testhilfe::MeldungsRekorder {
public:
    void melden(const QString& text, const QString& titel, MeldungsSymbol symbol) override {
        waehrendTransaktion = waehrendTransaktion || OpenDatabase().inTransaction();
        MeldungsRekorder::melden(text, titel, symbol);
    }
    bool waehrendTransaktion = false;
};
} // namespace

void TestDatenbank::unknownNumberRangeSaysSoAndGivesZero() {
    testhilfe::Testdatenbank t;
    TransaktionsZeuge meldungen;
    QCOMPARE(NummerkreisHolen("Gibts", 1), 0);
    QVERIFY(!meldungen.waehrendTransaktion);   // the message holds no lock
    QCOMPARE(NummerkreisHolen("reaus", 1), 0); // the key is matched exactly
    QCOMPARE(meldungen.texte,
             QStringList({"Nummerkreis nicht gefunden!", "Nummerkreis nicht gefunden!"}));
    QCOMPARE(meldungen.titelListe.first(), QString("Velmar Kalvento 2010 Professional"));
    QCOMPARE(meldungen.symbole.first(), MeldungsSymbol::Fehler);

    // Drawn inside a caller's transaction, the unknown key is thrown instead of shown.
    Database db = OpenDatabase();
    Transaktion aussen(db);
    try {
        NummerkreisHolen("Gibts", 1);
        QFAIL("Ein unbekannter Nummernkreis wurde nicht gemeldet");
    } catch (const DbError& fehler) {
        QCOMPARE(fehler.nummer(), int(Fehlernummer::FeldNichtGefunden));
        QCOMPARE(fehler.text(), QString("Nummerkreis nicht gefunden!"));
    }
    QCOMPARE(meldungen.texte.size(), 2);
}

void TestDatenbank::numberRangeBeyond32767IsRefused() {
    testhilfe::Testdatenbank t;
    QCOMPARE(NummerkreisHolen("term"), 32767);
    try {
        NummerkreisHolen("term");
        QFAIL("Die Nummer 32768 wurde vergeben");
    } catch (const DbError& fehler) {
        QCOMPARE(fehler.nummer(), 3350);
        QVERIFY(fehler.text().contains("32767"));
    }
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT Wert FROM NummernKreise WHERE Schluessel = 'term'",
                                    dbOpenSnapshot);
    QCOMPARE(rs.Fields("Wert").toInt(), 32767);
}

// Each draw is a transaction of its own that holds the counter's lock; on the server any
// number of workstations draw at once, so the server gets the heavier load.
void TestDatenbank::twoProcessesNeverDrawTheSameNumber() {
    testhilfe::Testdatenbank t;
    VerbindungFreigeben(t.pfad());
    const int jeProzess = testhilfe::AufDemServer() ? 5000 : 100;
    QProcess erster, zweiter;
    for (QProcess* prozess : {&erster, &zweiter}) {
        prozess->setProcessEnvironment(testhilfe::Testserver::prozessumgebung());
        prozess->start(hilfsprozess(), {"ziehen", t.verzeichnis(), QString::number(jeProzess)});
    }
    QVERIFY(erster.waitForFinished(120000));
    QVERIFY(zweiter.waitForFinished(120000));
    QCOMPARE(erster.exitCode(), 0);
    QCOMPARE(zweiter.exitCode(), 0);
    QSet<int> nummern;
    int gezogen = 0;
    for (QProcess* prozess : {&erster, &zweiter}) {
        for (const QByteArray& zeile : prozess->readAllStandardOutput().split('\n')) {
            if (zeile.isEmpty())
                continue;
            nummern.insert(zeile.toInt());
            ++gezogen;
        }
    }
    QCOMPARE(gezogen, 2 * jeProzess);
    QCOMPARE(nummern.size(), 2 * jeProzess); // no number was given out twice
    // ... and none was skipped: the numbers after the counter's 41, without a gap.
    QCOMPARE(*std::min_element(nummern.cbegin(), nummern.cend()), 42);
    QCOMPARE(*std::max_element(nummern.cbegin(), nummern.cend()), 41 + 2 * jeProzess);
    QCOMPARE(NummerkreisHolen("ReAus"), 41 + 2 * jeProzess + 1);
}

QTEST_GUILESS_MAIN(TestDatenbank)
#include "tst_datenbank.moc"
