// Opening the encrypted file, logical handles, locking by another process and the
// number ranges drawn by two processes at once.

#include "database.h"
#include "dbfehler_erwartet.h"
#include "nummernkreis.h"
#include "testdatenbank.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

using namespace kalvento::data;

class TestDatenbank : public QObject {
    Q_OBJECT

private slots:
    void missingFileRaises3024();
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

void TestDatenbank::missingFileRaises3024() {
    QTemporaryDir leer;
    SetzeProgrammverzeichnis(leer.path());
    QVERIFY_DBFEHLER(OpenDatabase(), 3024);
    SetzeProgrammverzeichnis(QString());
}

void TestDatenbank::wrongOrMissingPasswordIsRefused() {
    testhilfe::Testdatenbank t;
    VerbindungFreigeben(t.pfad());
    QVERIFY_DBFEHLER(OpenDatabase(t.pfad(), "falsch"), 3031);
    QVERIFY_DBFEHLER(OpenDatabase(t.pfad(), ""), 3031);
    {
        Database richtig = OpenDatabase(t.pfad(), testhilfe::TestKennwort);
        // A second open with another password is not let through by the cached connection.
        QVERIFY_DBFEHLER(OpenDatabase(t.pfad(), "falsch"), 3031);
    }
}

void TestDatenbank::fileIsEncrypted() {
    testhilfe::Testdatenbank t;
    QFile datei(t.pfad());
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray inhalt = datei.readAll();
    QVERIFY(!inhalt.startsWith("SQLite format 3"));
    QVERIFY(!inhalt.contains("Kunden"));
    QVERIFY(!inhalt.contains("Schmidt"));
}

void TestDatenbank::passwordComesFromTheConfiguration() {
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

void TestDatenbank::twoProcessesNeverDrawTheSameNumber() {
    testhilfe::Testdatenbank t;
    VerbindungFreigeben(t.pfad());
    const int jeProzess = 100;
    QProcess erster, zweiter;
    erster.start(hilfsprozess(), {"ziehen", t.verzeichnis(), QString::number(jeProzess)});
    zweiter.start(hilfsprozess(), {"ziehen", t.verzeichnis(), QString::number(jeProzess)});
    QVERIFY(erster.waitForFinished(60000));
    QVERIFY(zweiter.waitForFinished(60000));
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
    QCOMPARE(NummerkreisHolen("ReAus"), 41 + 2 * jeProzess + 1);
}

QTEST_GUILESS_MAIN(TestDatenbank)
#include "tst_datenbank.moc"
