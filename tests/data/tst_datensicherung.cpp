// The backup operation on its own: a kill at any moment never costs the working file or
// the last complete backup, the dated generations are limited, and a file held by another
// process is refused without a change.

#include "backend.h"
#include "database.h"
#include "datensicherung.h"
#include "dbfehler_erwartet.h"
#include "testdatenbank.h"
#include "zeilenzahlen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>

using namespace kalvento::data;

namespace {

QString hilfsprozess() {
    return QCoreApplication::applicationDirPath() + "/hilfsprozess";
}

// Rows enough that a backup takes a while, so kills land in the middle of it.
void fuellen(const QString& pfad) {
    Database db = OpenDatabase(pfad, testhilfe::TestKennwort);
    Transaktion t(db);
    auto einfuegen = db.Prepare("INSERT INTO Logbuch (FehlerNr, Beschreibung) VALUES (?, ?)");
    for (int i = 0; i < 5000; ++i) {
        einfuegen->bind(1, i % 30000);
        einfuegen->bind(2, QString("Eintrag %1 ").arg(i).repeated(8));
        einfuegen->step();
        einfuegen->reset();
    }
    t.commit();
}

// Empty when the file opens with the key, passes the integrity check and has the rows;
// else what is wrong.
QString mangel(const QString& pfad, const QMap<QString, qint64>& erwartet) {
    try {
        auto verbindung = openSqlCipher(pfad, testhilfe::TestKennwort);
        const QString befund = verbindung->checkIntegrity();
        if (!befund.isEmpty())
            return pfad + ": " + befund;
        if (ZeilenJeTabelle(*verbindung) != erwartet)
            return pfad + ": andere Zeilenzahlen";
        return {};
    } catch (const DbError& fehler) {
        return pfad + ": " + fehler.text();
    }
}

} // namespace

class TestDatensicherung : public QObject {
    Q_OBJECT

private slots:
    void killAtAnyMomentKeepsWorkingFileAndACompleteBackup();
    void keepsTenGenerationsBesidesTheBackup();
    void fileLockedByAnotherProcessIsRefusedUnchanged();
};

void TestDatensicherung::killAtAnyMomentKeepsWorkingFileAndACompleteBackup() {
    testhilfe::Testdatenbank t;
    fuellen(t.pfad());
    VerbindungFreigeben(t.pfad());
    QMap<QString, qint64> erwartet;
    {
        auto verbindung = openSqlCipher(t.pfad(), testhilfe::TestKennwort);
        erwartet = ZeilenJeTabelle(*verbindung);
    }
    const QString sicherung = t.verzeichnis() + "/Backup/Daten.tmp";
    const QString kopierziel = t.verzeichnis() + "/Ziel";
    QVERIFY(QDir().mkpath(kopierziel));

    // A backup takes some hundred milliseconds here (most of it deriving the key); the kills
    // fall anywhere from the start of the process to the middle of a later backup.
    constexpr int Laeufe = 30;
    int fehler = 0;
    int fertig = 0; // backups the helper reported complete before it was killed
    for (int lauf = 0; lauf < Laeufe; ++lauf) {
        QProcess prozess;
        prozess.start(hilfsprozess(), {"sichern", t.verzeichnis(), "1000", kopierziel});
        QVERIFY(prozess.waitForStarted(10000));
        // Every third run first lets a backup finish, so later kills also meet a backup that
        // is being replaced, however slow the machine is.
        if (lauf % 3 == 2)
            QVERIFY(prozess.waitForReadyRead(60000));
        QTest::qWait(int(QRandomGenerator::global()->bounded(20, 1200)));
        QVERIFY(prozess.state() == QProcess::Running);
        ::kill(pid_t(prozess.processId()), SIGKILL);
        QVERIFY(prozess.waitForFinished(10000));
        fertig += int(prozess.readAllStandardOutput().count("gesichert"));

        QStringList maengel;
        if (const QString m = mangel(t.pfad(), erwartet); !m.isEmpty())
            maengel << m;
        for (const QString& datei :
             {sicherung, QString(kopierziel + "/" + QLatin1String(KopieDateiname))})
            if (QFileInfo::exists(datei))
                if (const QString m = mangel(datei, erwartet); !m.isEmpty())
                    maengel << m;
        if (!maengel.isEmpty()) {
            ++fehler;
            qWarning() << "Lauf" << lauf << maengel;
        }
    }
    qInfo("Läufe: %d, Sicherungen vor dem Abbruch fertig: %d, Fehler: %d", Laeufe, fertig, fehler);
    QCOMPARE(fehler, 0);
    QVERIFY(fertig > 0); // the check also met backups that had replaced an earlier one
    QVERIFY(QFileInfo::exists(sicherung));
    // The dated generations are second names of backups that were complete.
    const QStringList generationen =
        QDir(t.verzeichnis() + "/Backup").entryList({"Daten_*.mdb"}, QDir::Files);
    QVERIFY(!generationen.isEmpty());
    for (const QString& generation : generationen)
        QCOMPARE(mangel(t.verzeichnis() + "/Backup/" + generation, erwartet), QString());
}

void TestDatensicherung::keepsTenGenerationsBesidesTheBackup() {
    testhilfe::Testdatenbank t;
    VerbindungFreigeben(t.pfad());
    const QString backup = t.verzeichnis() + "/Backup";
    QVERIFY(QDir().mkpath(backup));
    QFile alt(backup + "/Daten.mdb"); // the old backup name is removed by every run
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.close();
    QStringList schritte;
    for (int i = 0; i < SicherungsGenerationen + 2; ++i)
        DatensicherungDurchfuehren({}, "Berta", [&](const QString& s) { schritte << s; });
    const QStringList generationen =
        QDir(backup).entryList({"Daten_*.mdb"}, QDir::Files, QDir::Name);
    QCOMPARE(generationen.size(), SicherungsGenerationen);
    QVERIFY(QFileInfo::exists(backup + "/Daten.tmp"));
    QVERIFY(!QFileInfo::exists(backup + "/Daten.mdb"));
    QVERIFY(!QFileInfo::exists(backup + "/Daten.tmp.neu"));
    QCOMPARE(schritte.mid(0, 2),
             QStringList({"Daten komprimieren", "Daten in das Backup-Verzeichnis kopieren"}));
    QFile protokoll(backup + "/Backup.txt");
    QVERIFY(protokoll.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = protokoll.readAll().split('\n');
    QCOMPARE(zeilen.size(), SicherungsGenerationen + 3); // the last line break ends the file
    QVERIFY(zeilen.first().endsWith(" durch den Anwender: Berta\r"));
}

void TestDatensicherung::fileLockedByAnotherProcessIsRefusedUnchanged() {
    testhilfe::Testdatenbank t;
    VerbindungFreigeben(t.pfad());
    QProcess sperre;
    sperre.start(hilfsprozess(), {"sperren", t.verzeichnis()});
    QVERIFY(sperre.waitForReadyRead(10000));
    QCOMPARE(sperre.readLine().trimmed(), QByteArray("gesperrt"));
    QVERIFY_DBFEHLER(DatensicherungDurchfuehren({}, "Berta", {}), DatenbankInBenutzung);
    sperre.closeWriteChannel();
    QVERIFY(sperre.waitForFinished(10000));
    QVERIFY(!QFileInfo::exists(t.verzeichnis() + "/Backup/Daten.tmp"));
    QVERIFY(!QFileInfo::exists(t.verzeichnis() + "/Backup/Backup.txt"));
}

QTEST_GUILESS_MAIN(TestDatensicherung)
#include "tst_datensicherung.moc"
