// The backup window: a backup into the program's folder and into a chosen one, the refusal
// while the database is in use, and the restore of a good and of a damaged file.
#include "backend.h"
#include "datensicherung.h"
#include "fensterverwaltung.h"
#include "frmdatensicherung.h"
#include "frmmdi.h"
#include "testumgebung.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

using namespace kalvento;
using namespace kalvento::shell;
using testhilfe::Steuerelement;
using testhilfe::Testumgebung;

namespace {

// The success text every completed backup must show; when a copy goes to a target folder, the test
// expects a second line after a newline.
const QString Erfolg = QStringLiteral("Datensicherung erfolgreich durchgeführt!");

// Opens the backup window through its menu action in a fresh main window. Tests declare it after
// their Testumgebung, so it is destroyed first and the main window closes while the environment
// still exists.
struct Fenster {
    frmMDI mdi;
    // Held as a QPointer so a test can tell when the window is deleted: the pointer then reads
    // null.
    QPointer<QWidget> fenster;
    Fenster() {
        mdi.show();
        mdi.aktion("mnuDatensicherung")->setEnabled(true); // rights come with a login
        mdi.aktion("mnuDatensicherung")->trigger();
        // Looks up the window the action opened by its object name; the pointer stays null if
        // nothing opened, which the first test checks.
        fenster = OffenesFenster("frmDatensicherung");
    }
    // Option i is found by the indexed name optDatensicherung(i): 0 is the default backup into the
    // program's Backup folder, 1 is backup plus a copy into a chosen folder.
    QRadioButton* option(int i) {
        return Steuerelement<QRadioButton>(fenster, QString("optDatensicherung(%1)").arg(i));
    }
    // The target as the disabled field shows it: native separators and a trailing separator.
    QString ziel() { return Steuerelement<QLineEdit>(fenster, "txtBackup")->text(); }
    void durchfuehren() { Steuerelement<QPushButton>(fenster, "cmdBackup")->click(); }
    void zurueckspielen() { Steuerelement<QPushButton>(fenster, "cmdZurueckspielen")->click(); }
    // Closes the main window without saving, so no prompt can block the end of the test.
    ~Fenster() { mdi.OhneSpeichernSchliessen(); }
};

// SHA-256 of the whole file, used to prove a file is unchanged byte for byte. A missing or
// unreadable file gives an empty array, so two missing files would compare equal.
QByteArray pruefsumme(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Sha256);
}

// Opens the file as an SQLCipher database with the standard key and counts the users. If a copy
// gives the same count as the original, the copy is a complete database under that key.
int anwenderZahl(const QString& pfad) {
    auto verbindung =
        data::openSqlCipher(pfad, QString::fromLatin1(data::StandardDatenbankKennwort));
    auto zaehlen = verbindung->prepare("SELECT count(*) FROM Anwender");
    // One step is enough because count(*) always yields exactly one row.
    zaehlen->step();
    return zaehlen->value(0).toInt();
}

// The backup folder lies inside the temporary folder of the test environment.
QString backup(const Testumgebung& u) {
    return u.verzeichnis() + "/Backup";
}

} // namespace

class TestFrmDatensicherung : public QObject {
    Q_OBJECT

private slots:
    void oeffnetMitTextenUndProgrammordner();
    void sicherungLegtDateienUndProtokollzeileAn();
    void kopieInGewaehltenOrdner();
    void abgebrochenerOrdnerKopiertInsBackupVerzeichnis();
    void datenbankInBenutzungAendertNichts();
    void gueteSicherungWirdZurueckgespielt();
    void beschaedigteDateiAendertNichts_data();
    void beschaedigteDateiAendertNichts();
};

void TestFrmDatensicherung::oeffnetMitTextenUndProgrammordner() {
    Testumgebung umgebung;
    Fenster f;
    QVERIFY(f.fenster);
    QCOMPARE(f.fenster->windowTitle(), QStringLiteral("Datensicherung"));
    QCOMPARE(Steuerelement<QLabel>(f.fenster, "lblDat")->text(),
             QStringLiteral("Klicken Sie auf Durchführen, um die Datenbank zu sichern."));
    QVERIFY(f.option(0)->isChecked());
    QCOMPARE(f.option(1)->text(), QStringLiteral("Datensicherung und kopieren"));
    // By default the target is the program's own Backup folder, written with a trailing separator.
    QCOMPARE(f.ziel(), QDir::toNativeSeparators(backup(umgebung) + "/"));
    QVERIFY(!Steuerelement<QLineEdit>(f.fenster, "txtBackup")->isEnabled());
    QCOMPARE(Steuerelement<QPushButton>(f.fenster, "cmdBackup")->toolTip(),
             QStringLiteral("Datensicherung starten"));
    // While the window is open, the status bar shows its hint.
    QCOMPARE(StatuszeileText(), QStringLiteral("Datensicherung durchführen..."));
    QCOMPARE(f.mdi.aktion("mnuDatensicherung")->shortcut(), QKeySequence(Qt::Key_F12));

    // The toolbar button "Datensicherung" opens the same window.
    f.fenster->close();
    // Closing may delete the window later, inside the event loop, so QTRY_VERIFY keeps retrying
    // until the lookup finds nothing.
    QTRY_VERIFY(!OffenesFenster("frmDatensicherung"));
    QAction* knopf = nullptr;
    // The toolbar button is found by its Index property 21, not by its position. If several
    // buttons matched, the last one would win.
    for (QAction* aktion : Steuerelement<QToolBar>(&f.mdi, "Toolbar1")->actions())
        if (aktion->property("Index").toInt() == 21)
            knopf = aktion;
    QVERIFY(knopf);
    QCOMPARE(knopf->objectName(), QStringLiteral("Datensicherung"));
    knopf->trigger();
    QVERIFY(OffenesFenster("frmDatensicherung"));
}

void TestFrmDatensicherung::sicherungLegtDateienUndProtokollzeileAn() {
    Testumgebung umgebung;
    // Set so that each log line names this user.
    kalvento::AktuellerAnwender = "Administrator";
    const QByteArray vorher = pruefsumme(umgebung.datenbank());
    // Two runs: each adds a dated Daten_*.mdb and a log line, while Daten.tmp is overwritten.
    // Afterwards there must be two dated copies and two lines.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        Fenster f;
        f.durchfuehren();
        // texte() lists every message shown since the last leeren(). Exactly one entry means no
        // warning came before the success.
        QCOMPARE(umgebung.skript->texte(), QStringList{Erfolg});
        QCOMPARE(umgebung.skript->letzte().titel,
                 QStringLiteral("Velmar Kalvento 2010 Professional"));
        QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
        QTRY_VERIFY(!OffenesFenster("frmDatensicherung")); // closed after the backup
        // Cleared so the second run checks only its own message.
        umgebung.skript->leeren();
    }
    // The working file is only read; the backup is a complete copy with the key.
    QCOMPARE(pruefsumme(umgebung.datenbank()), vorher);
    QCOMPARE(anwenderZahl(backup(umgebung) + "/Daten.tmp"), anwenderZahl(umgebung.datenbank()));
    // The temporary copy must not be left in the DB folder, and Backup must hold no undated
    // Daten.mdb.
    QVERIFY(!QFileInfo::exists(umgebung.verzeichnis() + "/DB/Daten.tmp"));
    QVERIFY(!QFileInfo::exists(backup(umgebung) + "/Daten.mdb"));
    // Two runs give two dated files, so the names from the two runs must differ.
    QCOMPARE(QDir(backup(umgebung)).entryList({"Daten_*.mdb"}).size(), 2);
    QFile protokoll(backup(umgebung) + "/Backup.txt");
    QVERIFY(protokoll.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(protokoll.readAll());
    const QRegularExpression zeile(
        "^Letzte Sicherung erfolgte am: \\d\\d\\.\\d\\d\\.\\d{4} um: \\d\\d:\\d\\d:\\d\\d durch "
        "den Anwender: Administrator\r\n$");
    // Splits on CRLF and drops empty pieces; otherwise the final CRLF would produce an empty third
    // entry.
    const QStringList zeilen = inhalt.split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), 2);
    // The CRLF is added back because the pattern requires it at the end. Only the first line is
    // checked against the full format.
    QVERIFY(zeile.match(zeilen.first() + "\r\n").hasMatch());
    QVERIFY(inhalt.endsWith("\r\n"));
}

void TestFrmDatensicherung::kopieInGewaehltenOrdner() {
    Testumgebung umgebung;
    QTemporaryDir ordner;
    Fenster f;
    // Queues the folder that the dialog opened by clicking option 1 will return.
    umgebung.skript->antworteDatei(ordner.path());
    f.option(1)->click();
    // The last script entry is that folder request, with its kind and title.
    QCOMPARE(umgebung.skript->letzte().art, SkriptMeldungsdienst::Art::Verzeichnis);
    QCOMPARE(umgebung.skript->letzte().titel,
             QStringLiteral("Velmar Kalvento 2010 Datensicherung"));
    QCOMPARE(f.ziel(), QDir::toNativeSeparators(ordner.path() + "/"));
    umgebung.skript->leeren();
    f.durchfuehren();
    QCOMPARE(umgebung.skript->texte(),
             QStringList{Erfolg + "\nDie Datenbank wurde in das Zielverzeichnis kopiert!"});
    // The copy in the chosen folder is named Kalvento-2003.mdb and holds the environment's single
    // user.
    QCOMPARE(anwenderZahl(ordner.path() + "/Kalvento-2003.mdb"), 1);
    // Only that one file lands in the chosen folder; the log and the dated copies stay in Backup.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{"Kalvento-2003.mdb"});
    QVERIFY(QFileInfo::exists(backup(umgebung) + "/Daten.tmp"));
}

void TestFrmDatensicherung::abgebrochenerOrdnerKopiertInsBackupVerzeichnis() {
    Testumgebung umgebung;
    Fenster f;
    // No folder answer is queued here.
    f.option(1)->click(); // no answer queued: the folder dialog is cancelled
    // The cancelled dialog leaves the default target, so the named copy goes into Backup itself.
    QCOMPARE(f.ziel(), QDir::toNativeSeparators(backup(umgebung) + "/"));
    f.durchfuehren();
    QVERIFY(umgebung.skript->texte().last().endsWith("in das Zielverzeichnis kopiert!"));
    QCOMPARE(anwenderZahl(backup(umgebung) + "/Kalvento-2003.mdb"), 1);
}

void TestFrmDatensicherung::datenbankInBenutzungAendertNichts() {
    Testumgebung umgebung;
    const QByteArray vorher = pruefsumme(umgebung.datenbank());
    Fenster f;
    {
        // Opening the database inside this block keeps the file open while the backup runs. The
        // handle goes out of scope before the checks.
        data::Database offen = data::OpenDatabase(); // a record window holds the file
        f.durchfuehren();
    }
    QCOMPARE(umgebung.skript->texte(),
             QStringList{"Die Datenbank ist exklusiv in Benutzung.\n"
                         "Bitte führen Sie diese Funktion nach Programmstart aus."});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QTRY_VERIFY(!OffenesFenster("frmDatensicherung"));
    // The refusal comes before anything is written: not even the Backup folder exists.
    QVERIFY(!QFileInfo::exists(backup(umgebung)));
    QCOMPARE(pruefsumme(umgebung.datenbank()), vorher);
}

void TestFrmDatensicherung::gueteSicherungWirdZurueckgespielt() {
    Testumgebung umgebung;
    // A backup made directly through the data layer, so that Backup/Daten.tmp exists to restore
    // later.
    data::DatensicherungDurchfuehren({}, "Administrator", {});
    const QByteArray gesichert = pruefsumme(umgebung.datenbank());
    {
        data::Database db = data::OpenDatabase();
        // A second user after the backup, so a restore can be seen bringing the count back from 2
        // to 1.
        db.Execute("INSERT INTO Anwender (Anwender) VALUES (?)", {"Nach der Sicherung"});
    }
    QCOMPARE(anwenderZahl(umgebung.datenbank()), 2);
    const QByteArray geaendert = pruefsumme(umgebung.datenbank());

    Fenster f;
    // Two answers are queued for the dialogs the restore opens: the backup file, then a yes.
    umgebung.skript->antworteDatei(backup(umgebung) + "/Daten.tmp");
    umgebung.skript->antworteJa();
    f.zurueckspielen();
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
    QVERIFY(umgebung.skript->letzte().text.startsWith("Die Datensicherung wurde zurückgespielt."));
    QVERIFY(umgebung.skript->letzte().text.endsWith("Bitte starten Sie das Programm jetzt neu."));
    QVERIFY(kalvento::NeustartNoetig);
    QCOMPARE(anwenderZahl(umgebung.datenbank()), 1);
    // After the restore, the working file is byte-identical to the backup.
    QCOMPARE(pruefsumme(umgebung.datenbank()), pruefsumme(backup(umgebung) + "/Daten.tmp"));
    // The file worked on before is kept, dated, beside the database.
    const QStringList bisher =
        QDir(umgebung.verzeichnis() + "/DB").entryList({"Daten_vor_Ruecksicherung_*.mdb"});
    QCOMPARE(bisher.size(), 1);
    // The kept file is the changed state, not the backed-up one.
    QCOMPARE(pruefsumme(umgebung.verzeichnis() + "/DB/" + bisher.first()), geaendert);
    // This makes the two checks before it meaningful: if the insert had not changed the file, the
    // kept copy and the restored file could not be told apart.
    QVERIFY(gesichert != geaendert);
    QVERIFY(data::OpenDatabase().isOpen()); // the program goes on with the restored file
}

// Three kinds of damage: a truncated backup, a file of plain text, and a valid database under
// another key.
void TestFrmDatensicherung::beschaedigteDateiAendertNichts_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("abgeschnitten") << "abgeschnitten";
    QTest::newRow("kein Datenbankinhalt") << "text";
    QTest::newRow("anderer Schlüssel") << "schluessel";
}

void TestFrmDatensicherung::beschaedigteDateiAendertNichts() {
    QFETCH(QString, art);
    Testumgebung umgebung;
    data::DatensicherungDurchfuehren({}, "Administrator", {});
    const QString datei = umgebung.verzeichnis() + "/kaputt.mdb";
    if (art == "abgeschnitten") {
        QFile gut(backup(umgebung) + "/Daten.tmp");
        QVERIFY(gut.open(QIODevice::ReadOnly));
        QFile kaputt(datei);
        QVERIFY(kaputt.open(QIODevice::WriteOnly));
        // Only the first half of a good backup is written.
        kaputt.write(gut.read(gut.size() / 2));
    } else if (art == "text") {
        QFile kaputt(datei);
        QVERIFY(kaputt.open(QIODevice::WriteOnly));
        // 26 bytes repeated 500 times: 13000 bytes of text that is not database content.
        kaputt.write(QByteArray("Dies ist keine Datenbank.\n").repeated(500));
    } else {
        // Only the key differs from a usable backup, since the Anwender table exists.
        auto fremd = data::openSqlCipher(datei, "anderer-schluessel", true);
        fremd->executeScript("CREATE TABLE Anwender (Anwender TEXT)");
    }
    const QByteArray vorher = pruefsumme(umgebung.datenbank());
    Fenster f;
    umgebung.skript->antworteDatei(datei);
    umgebung.skript->antworteJa();
    f.zurueckspielen();
    // The refusal is an error message, and its first line says nothing was restored.
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY2(umgebung.skript->letzte().text.startsWith(
                 "Die Datensicherung wurde nicht zurückgespielt.\n"),
             qPrintable(umgebung.skript->letzte().text));
    QVERIFY(umgebung.skript->letzte().text.endsWith("Die Datenbank bleibt unverändert."));
    // The window stays open after a refused restore.
    QVERIFY(f.fenster); // stays open
    QCOMPARE(pruefsumme(umgebung.datenbank()), vorher);
    // Neither a kept copy nor a *.neu file may remain, so a refused restore leaves the DB folder
    // as it was.
    QVERIFY(QDir(umgebung.verzeichnis() + "/DB")
                .entryList({"Daten_vor_Ruecksicherung_*.mdb", "*.neu"})
                .isEmpty());
}

// Creates the application object and runs the private slots in the order they are declared.
QTEST_MAIN(TestFrmDatensicherung)
#include "tst_frmdatensicherung.moc"
