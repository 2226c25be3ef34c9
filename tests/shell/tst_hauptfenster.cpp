// Start-up, the main window (menus, toolbar, status bar, settings), the rights and the
// routes out of the program.
#include "anmeldung.h"
#include "einzelinstanz.h"
#include "erinnerung.h"
#include "fensterverwaltung.h"
#include "frmlogin.h"
#include "frmmdi.h"
#include "frmprogrammsperren.h"
#include "kindfenster.h"
#include "programmstart.h"
#include "rechte.h"
#include "testumgebung.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QSysInfo>
#include <QToolBar>
#include <QUrl>

using namespace kalvento;
using namespace kalvento::shell;
using testhilfe::Steuerelement;
using testhilfe::Testumgebung;
using testhilfe::Wert;

namespace {

// Answers the login window as a user would: types the password and presses "OK".
void LoginBeantworten(const QString& kennwort, int* gezeigt = nullptr) {
    // SetzeDialogausfuehrung hands dialogs to this lambda. It counts every dialog it receives, not
    // only login windows, so a count of 0 proves that no dialog of any kind came through. It
    // returns the dialog's result after the click, so the caller sees what OK left behind.
    SetzeDialogausfuehrung([kennwort, gezeigt](QDialog& dialog) {
        if (gezeigt)
            ++*gezeigt;
        // Only frmLogin is filled in. Any other dialog is returned with its current result
        // untouched.
        if (qobject_cast<frmLogin*>(&dialog)) {
            // The password is set before the click so OK checks this text. Case is kept as given,
            // which anmeldungBeimStart relies on when it types "ADMIN".
            Steuerelement<QLineEdit>(&dialog, "txtPassword")->setText(kennwort);
            Steuerelement<QPushButton>(&dialog, "cmdOK")->click();
        }
        return dialog.result();
    });
}

// Reads back what the program stored in einstellungen.ini under the "Settings" group. A key that
// was never written gives an invalid QVariant, and the tests use that to prove that nothing was
// saved.
QVariant Einstellung(const Testumgebung& u, const QString& schluessel) {
    QSettings ini(u.verzeichnis() + "/einstellungen.ini", QSettings::IniFormat);
    return ini.value("Settings/" + schluessel);
}

} // namespace

// Each private slot is a QTest case, run in declaration order. Each *_data slot supplies the rows
// for the test that follows it. Several tests depend on the window types that initTestCase
// registers.
class TestHauptfenster : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startOhneDatenbankEndet();
    void zweiteInstanzWirdAbgewiesen();
    void verwaisteSperreBlockiertNicht();
    void datenverbindungFehlt_data();
    void datenverbindungFehlt();
    void niemandMeldetSichAn();
    void anmeldungBeimStart();
    void ersterStartMitStandardwerten();
    void einstellungenUeberstehenNeustart();
    void schliessenFuehrtUeberBeendendialog();
    void abmeldenSperrtDasProgramm();
    void menueleiste_data();
    void menueleiste();
    void eintraegeOhneFensterSindGesperrt();
    void symbolleiste();
    void statuszeileHatVierFelder();
    void fensterlisteZeigtOffeneFenster();
    void rechteSchaltenIhreEintraege_data();
    void rechteSchaltenIhreEintraege();
    void adminRechteRegierenOptionen();
    void symbolleisteIgnoriertRechte();
    void taschenrechnerHilfeUndWeb();
    void druckereinrichtungMerktDrucker();
};

// Runs once before all tests. Later tests rely on these registrations: mnuKunden is expected to be
// enabled because of frmKunden, and the toolbar button is expected to open frmRechnung.
void TestHauptfenster::initTestCase() {
    // Stand-ins for windows that other parts of the program bring.
    FensterTypRegistrieren("frmKunden", [] { return new Kindfenster; });
    FensterTypRegistrieren("frmRechnung", [] { return new Kindfenster; });
}

// With false the environment provides no database, so the start fails before any window exists.
void TestHauptfenster::startOhneDatenbankEndet() {
    Testumgebung umgebung(false);
    Programmstart start;
    QCOMPARE(start.ausfuehren(), Startergebnis::Fehlgeschlagen); // the program ends non-zero
    QVERIFY(!start.hauptfenster());
    // The environment's script records each message the program shows; letzte() returns the most
    // recent one.
    const auto& meldung = umgebung.skript->letzte();
    QCOMPARE(meldung.titel, QStringLiteral("KX Kalvento 2003 Professional"));
    QCOMPARE(meldung.symbol, Symbol::Fehler);
    // The expected path uses native separators, so the comparison matches the message on any
    // platform's path style.
    QCOMPARE(meldung.text, QStringLiteral("Die Datenbank wurde nicht gefunden.\n"
                                          "Bitte überprüfen Sie das Installationsverzeichnis.\n"
                                          "Die Datenbank muß sich im Verzeichnis: %1 befinden.\n"
                                          "Das Programm kann nicht fortgesetzt werden!")
                               .arg(QDir::toNativeSeparators(umgebung.verzeichnis() + "/DB")));
}

void TestHauptfenster::zweiteInstanzWirdAbgewiesen() {
    Testumgebung umgebung;
    Einstellungen()->setValue("MainLeft", 1234);
    // This lock is taken in the same directory the program uses, so Programmstart finds it already
    // held.
    Einzelinstanz ersteInstanz(umgebung.verzeichnis());
    QVERIFY(ersteInstanz.sperren());
    int loginGezeigt = 0;
    LoginBeantworten("admin", &loginGezeigt);
    Programmstart start;
    // The rejection comes before login: no dialog reaches the handler and no main window is built.
    QCOMPARE(start.ausfuehren(), Startergebnis::Fehlgeschlagen);
    QVERIFY(!start.hauptfenster());
    QCOMPARE(loginGezeigt, 0);
    // texte() holds every recorded message, so comparing it with a one-item list also proves that
    // no other message appeared.
    QCOMPARE(umgebung.skript->texte(), QStringList{"Das Programm wurde bereits geladen!"});
    QCOMPARE(umgebung.skript->letzte().titel, QStringLiteral("Startvorgang"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
}

void TestHauptfenster::verwaisteSperreBlockiertNicht() {
    Testumgebung umgebung;
    // A lock left behind by a crashed instance: its process no longer exists.
    const QString pfad = Einzelinstanz(umgebung.verzeichnis()).pfad();
    // The lock file is written by hand at the path Einzelinstanz reports. It has three lines: a
    // number, this application's name and this host's name, so everything except the first line
    // matches a lock from this machine.
    QFile sperre(pfad);
    QVERIFY(sperre.open(QIODevice::WriteOnly));
    sperre.write(QByteArray("2147483600\n") + QCoreApplication::applicationName().toUtf8() + "\n" +
                 QSysInfo::machineHostName().toUtf8() + "\n");
    sperre.close();
    LoginBeantworten("admin");
    Programmstart start;
    // Bereit means the leftover lock was not taken as a running instance.
    QCOMPARE(start.ausfuehren(), Startergebnis::Bereit);
    QVERIFY(!umgebung.skript->texte().contains("Das Programm wurde bereits geladen!"));
    // Most tests end with OhneSpeichernSchliessen because close() only opens the exit dialog, as
    // schliessenFuehrtUeberBeendendialog shows.
    start.hauptfenster()->OhneSpeichernSchliessen();
}

// The two rows break the data source in different ways: "leer" deletes every user, and "kaputt"
// replaces the database file with bytes that are not a database.
void TestHauptfenster::datenverbindungFehlt_data() {
    QTest::addColumn<QString>("ursache");
    QTest::newRow("keine Anwender") << "leer";
    QTest::newRow("keine lesbare Datenbank") << "kaputt";
}

void TestHauptfenster::datenverbindungFehlt() {
    QFETCH(QString, ursache);
    Testumgebung umgebung;
    if (ursache == "leer") {
        // With Anwender empty the database still opens, but no one can log in.
        data::Database db = data::OpenDatabase();
        db.Execute("DELETE FROM Anwender");
        db.Close();
    } else {
        // The connection is released first so the file can be truncated and overwritten.
        data::VerbindungFreigeben(umgebung.datenbank());
        QFile datei(umgebung.datenbank());
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of 'x' overwrite the file's start, so it no longer reads as a database.
        datei.write(QByteArray(4096, 'x'));
    }
    int loginGezeigt = 0;
    LoginBeantworten("admin", &loginGezeigt);
    Programmstart start;
    // Both causes end the same way. No login is asked for, NeustartNoetig is set, and the main
    // window stays visible while it waits.
    QCOMPARE(start.ausfuehren(), Startergebnis::WartetAufNeustart);
    QCOMPARE(loginGezeigt, 0);
    QVERIFY(NeustartNoetig);
    QVERIFY(start.hauptfenster()->isVisible());
    // Exactly one information message is shown, whatever the cause.
    QCOMPARE(umgebung.skript->texte(),
             QStringList{"Die Datenverbindung kann nicht hergestellt werden.\n"
                         "Das Programm muss die Verbindung erst aufbauen!"});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
    start.hauptfenster()->OhneSpeichernSchliessen();
}

void TestHauptfenster::niemandMeldetSichAn() {
    Testumgebung umgebung;
    // Cancel is clicked in every dialog, so the login is refused.
    SetzeDialogausfuehrung([](QDialog& dialog) {
        Steuerelement<QPushButton>(&dialog, "cmdCancel")->click();
        return dialog.result();
    });
    Programmstart start;
    // Beenden: a main window object exists but is never shown, and AnmeldungErfolgreich stays
    // false.
    QCOMPARE(start.ausfuehren(), Startergebnis::Beenden);
    QVERIFY(!AnmeldungErfolgreich);
    QVERIFY(!start.hauptfenster()->isVisible());
    QCOMPARE(umgebung.skript->texte(),
             QStringList{"Anwender unbekannt oder Zugang verweigert!\nProgramm wird beendet."});
    QVERIFY(!Einstellung(umgebung, "MainLeft").isValid()); // nothing written on this way out
}

void TestHauptfenster::anmeldungBeimStart() {
    Testumgebung umgebung;
    // Logging in with "ADMIN" succeeds as the stored user "Administrator". The title shows the
    // name in upper case, AktuellerAnwender keeps the stored spelling, and the password is kept
    // exactly as typed.
    LoginBeantworten("ADMIN");
    Programmstart start;
    QCOMPARE(start.ausfuehren(), Startergebnis::Bereit);
    frmMDI* mdi = start.hauptfenster();
    QCOMPARE(mdi->windowTitle(),
             QStringLiteral("Velmar Kalvento 2010 Professional - Anwender: ADMINISTRATOR"));
    QCOMPARE(AktuellerAnwender, QStringLiteral("Administrator"));
    QCOMPARE(AktuellesKennwort, QStringLiteral("ADMIN"));
    QVERIFY(AnwenderAdminRechte);
    // After login the timer runs every 10000 ms, and the first reminder check is due within 5
    // seconds of now.
    QVERIFY(mdi->Zeitgeber().isActive());
    QCOMPARE(mdi->Zeitgeber().interval(), 10000);
    QVERIFY(qAbs(NaechsteErinnerungspruefung().secsTo(QDateTime::currentDateTime())) < 5);
    // A successful login writes exactly one AnwenderLogin row for today and this computer, with
    // the login time filled in.
    QCOMPARE(Wert("SELECT COUNT(*) FROM AnwenderLogin WHERE Anwender = 'Administrator' AND "
                  "Datum = ? AND Computer = ? AND UhrzeitEingeloggt IS NOT NULL",
                  {QDate::currentDate(), AktuellerComputer})
                 .toInt(),
             1);
    // Each tick of the timer runs the reminder check.
    int pruefungen = 0;
    // The reminder check is replaced by a counter. Setting the interval to 1 ms makes a tick come
    // at once, and QTRY_VERIFY runs the event loop until the counter moves or the wait times out.
    SetzeErinnerungspruefung([&pruefungen] { ++pruefungen; });
    mdi->Zeitgeber().setInterval(1);
    QTRY_VERIFY(pruefungen > 0);
    // The hook is cleared before the test leaves, because the lambda holds a reference to the
    // local counter.
    SetzeErinnerungspruefung(nullptr);
    mdi->OhneSpeichernSchliessen();
}

void TestHauptfenster::ersterStartMitStandardwerten() {
    Testumgebung umgebung;
    // The window is built directly without Programmstart, so no login takes place; with an empty
    // settings file every default applies.
    frmMDI mdi;
    mdi.EinstellungenLaden();
    mdi.show();
    // 65000 twips: as large as the screen allows, which on this small screen (800 × 600)
    // is maximised; frame and status bar stay on the screen.
    const QRect verfuegbar = mdi.screen()->availableGeometry();
    QVERIFY(mdi.isMaximized());
    QVERIFY(verfuegbar.contains(mdi.frameGeometry()));
    const QRect statuszeile(mdi.statusBar()->mapToGlobal(QPoint(0, 0)), mdi.statusBar()->size());
    QVERIFY(verfuegbar.contains(statuszeile));
    QVERIFY(mdi.aktion("mnuSymbolleiste")->isChecked());
    QVERIFY(mdi.aktion("mnuStatuszeile")->isChecked());
    QVERIFY(mdi.findChild<QToolBar*>("Toolbar1")->isVisible());
    QVERIFY(mdi.statusBar()->isVisible());
    // Without a login the title shows a placeholder in brackets and the reminder timer is not
    // started.
    QCOMPARE(mdi.windowTitle(), QStringLiteral("Velmar Kalvento 2010 [...wird ermittelt...]"));
    QVERIFY(!mdi.Zeitgeber().isActive());
    mdi.OhneSpeichernSchliessen();
}

void TestHauptfenster::einstellungenUeberstehenNeustart() {
    Testumgebung umgebung;
    {
        // The first window lives in its own scope, so it is destroyed before the ini file is read
        // and before a second window loads it.
        frmMDI mdi;
        mdi.EinstellungenLaden();
        mdi.show();
        mdi.resize(640, 480);
        mdi.move(mdi.screen()->availableGeometry().topLeft() + QPoint(30, 20));
        // Triggering the checked entry hides the toolbar; ProgrammBeenden then stores that state
        // as Toolbar=false.
        mdi.aktion("mnuSymbolleiste")->trigger();
        QVERIFY(!mdi.findChild<QToolBar*>("Toolbar1")->isVisible());
        // ProgrammBeenden writes the settings and hides the window without going through the exit
        // dialog.
        mdi.ProgrammBeenden();
        QVERIFY(!mdi.isVisible());
    }
    QCOMPARE(Einstellung(umgebung, "Toolbar").toBool(), false);
    QCOMPARE(Einstellung(umgebung, "Statusbar").toBool(), true);
    // Sizes are stored in twips: a width of 640 px is saved as PixelZuTwips(640).
    QCOMPARE(Einstellung(umgebung, "MainWidth").toInt(), PixelZuTwips(640));

    frmMDI neu;
    neu.EinstellungenLaden();
    neu.show();
    QVERIFY(!neu.aktion("mnuSymbolleiste")->isChecked());
    QVERIFY(!neu.findChild<QToolBar*>("Toolbar1")->isVisible());
    QVERIFY(neu.statusBar()->isVisible());
    // The tolerances of 1 px per side and 2 px in position allow for the pixel-to-twips round
    // trip.
    QVERIFY(qAbs(neu.width() - 640) <= 1);
    QVERIFY(qAbs(neu.height() - 480) <= 1);
    QVERIFY((neu.pos() - (neu.screen()->availableGeometry().topLeft() + QPoint(30, 20)))
                .manhattanLength() <= 2);
    neu.OhneSpeichernSchliessen();
}

void TestHauptfenster::schliessenFuehrtUeberBeendendialog() {
    Testumgebung umgebung;
    LoginBeantworten("admin");
    Programmstart start;
    QCOMPARE(start.ausfuehren(), Startergebnis::Bereit);
    frmMDI* mdi = start.hauptfenster();

    // The close box and "&Beenden" both only open the exit dialog.
    QVERIFY(!mdi->close());
    mdi->aktion("mnuBeenden")->trigger();
    QVERIFY(mdi->isVisible());
    // Two requests to exit leave a single sub window, so the second request does not open a second
    // exit dialog.
    QCOMPARE(mdi->mdiBereich()->subWindowList().size(), 1);
    QWidget* dialog = OffenesFenster("frmBeenden");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Programm beenden?"));
    // Opening the exit dialog saves nothing; settings are written only once the exit is confirmed.
    QVERIFY(!Einstellung(umgebung, "MainLeft").isValid());

    // The "Beenden" option (index 1) is preselected.
    auto* beenden = Steuerelement<QRadioButton>(dialog, "optBeenden(1)");
    QVERIFY(beenden->isChecked());
    // The keyboard focus and the hint belong to the chosen option, not to "Abmelden".
    QVERIFY(QTest::qWaitForWindowActive(mdi));
    QTRY_COMPARE(QApplication::focusWidget(), beenden);
    QCOMPARE(StatuszeileText(), QStringLiteral("Beendet das Programm"));
    QCOMPARE(Steuerelement<QPushButton>(dialog, "cmdBeenden")->text(), QStringLiteral("&Beenden"));
    // Confirming hides the window, writes the settings (MainLeft now exists) and fills in
    // Uhrzeitausgeloggt for the user.
    Steuerelement<QPushButton>(dialog, "cmdBeenden")->click();
    QVERIFY(!mdi->isVisible());
    QVERIFY(Einstellung(umgebung, "MainLeft").isValid());
    QVERIFY(!Wert("SELECT Uhrzeitausgeloggt FROM AnwenderLogin WHERE Anwender = 'Administrator'")
                 .toString()
                 .isEmpty());
}

void TestHauptfenster::abmeldenSperrtDasProgramm() {
    Testumgebung umgebung;
    LoginBeantworten("admin");
    Programmstart start;
    QCOMPARE(start.ausfuehren(), Startergebnis::Bereit);
    frmMDI* mdi = start.hauptfenster();
    int sperren = 0;
    // From here on, dialogs only count lock dialogs and return 0 at once, so the lock step
    // finishes without input.
    SetzeDialogausfuehrung([&sperren](QDialog& dialog) {
        if (qobject_cast<frmProgrammSperren*>(&dialog))
            ++sperren;
        return 0;
    });
    mdi->close();
    QWidget* dialog = OffenesFenster("frmBeenden");
    QVERIFY(dialog);
    // Choosing option 0 changes the button caption to "&Abmelden".
    Steuerelement<QRadioButton>(dialog, "optBeenden(0)")->setChecked(true);
    QCOMPARE(Steuerelement<QPushButton>(dialog, "cmdBeenden")->text(), QStringLiteral("&Abmelden"));
    // Logging off shows the lock dialog exactly once. The program keeps running: the window stays
    // visible, BeendenBestaetigt stays false, no settings are written and no logout time is
    // recorded.
    Steuerelement<QPushButton>(dialog, "cmdBeenden")->click();
    QCOMPARE(sperren, 1);
    QVERIFY(mdi->isVisible());
    QVERIFY(!BeendenBestaetigt);
    QVERIFY(!Einstellung(umgebung, "MainLeft").isValid());
    QVERIFY(Wert("SELECT Uhrzeitausgeloggt FROM AnwenderLogin").isNull());
    mdi->OhneSpeichernSchliessen();
}

// Each row gives the caption path, the objectName expected at its end and the shortcut text; an
// empty taste means no shortcut. Rows are named after the objectName.
void TestHauptfenster::menueleiste_data() {
    QTest::addColumn<QString>("pfad"); // menu texts down to the entry, " > " between
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("taste");
    const QList<std::array<const char*, 3>> eintraege = {
        {"&Datei > &Druckereinrichtung", "mnuPrinterSetup", ""},
        {"&Datei > &Sperren", "mnuProgrammSperren", ""},
        {"&Datei > &Beenden", "mnuBeenden", ""},
        {"&Stammdaten > &Banken > &Erstellen", "mnuBankenErstellen", ""},
        {"&Stammdaten > &Banken > &Bearbeiten", "mnuBankenBearbeiten", ""},
        {"&Stammdaten > B&ranchen > &Erstellen", "mnuBranchenErstellen", ""},
        {"&Stammdaten > B&ranchen > &Bearbeiten", "mnuBranchenBearbeiten", ""},
        {"&Stammdaten > &Firmenstamm", "mnuFirmenstamm", ""},
        {"&Stammdaten > &Kunden", "mnuKunden", ""},
        {"&Stammdaten > K&opf und Fußzeile", "mnuKopfFussZeileBearbeiten", ""},
        {"&Stammdaten > &Mahnstufen", "mnuMahnstufen", ""},
        {"&Stammdaten > &Postleitzahlen > &Erstellen", "mnuPostleitzahlenErstellen", ""},
        {"&Stammdaten > &Postleitzahlen > &Bearbeiten", "mnuPostleitzahlenBearbeiten", ""},
        {"&Stammdaten > &Zahlungen / Konditionen > &Mehrwertsteuer > &Erstellen",
         "mnuMwStErstellen", ""},
        {"&Stammdaten > &Zahlungen / Konditionen > &Mehrwertsteuer > &Bearbeiten",
         "mnuMwStBearbeiten", ""},
        {"&Stammdaten > &Zahlungen / Konditionen > &Zahlungskonditionen > &Erstellen",
         "mnuZahlungskonditionenAnlegen", ""},
        {"&Stammdaten > &Zahlungen / Konditionen > &Zahlungskonditionen > &Bearbeiten",
         "mnuZahlungskonditionenBearbeiten", ""},
        {"&Stammdaten > &Zahlungen / Konditionen > &Erlöskonten > &Erstellen",
         "mnuErloeskontenAnlegen", ""},
        {"&Stammdaten > &Zahlungen / Konditionen > &Erlöskonten > &Bearbeiten",
         "mnuErloeskontenBearbeiten", ""},
        {"&Arbeitsbericht > &Erstellen", "mnuArbeitsberichtErstellen", ""},
        {"&Arbeitsbericht > &Bearbeiten", "mnuArbeitsberichtBearbeiten", ""},
        {"&Arbeitsbericht > - > &Gesamtübersicht / Nachdruck", "mnuArbeitsGesamtuebersicht", ""},
        {"&Rechnung > &Ausgang > &Erstellen", "mnuRechnungErstellen", ""},
        {"&Rechnung > &Ausgang > &Bearbeiten", "mnuRechnungBearbeiten", ""},
        {"&Rechnung > &Ausgang > Rechnungs&storno", "mnuRechnungStornieren", ""},
        {"&Rechnung > &Ausgang > - > &Rechnung aus Arbeitsbericht",
         "mnuRechnungAusArbeitsberichtErstellen", ""},
        {"&Rechnung > &Ausgang > - > &Gesamtübersicht / Nachdruck", "mnuRechnungGesamtuebersicht",
         ""},
        {"&Rechnung > &Eingang > &Erstellen", "mnuBuchungsjournalErstellen", ""},
        {"&Rechnung > &Eingang > &Bearbeiten", "mnuBuchungsjournalBearbeiten", ""},
        {"&Rechnung > &Eingang > B&uchen", "mnuRechnungBuchen", ""},
        {"Soft&ware > &Erstellen", "mnuSoftwareErstellen", ""},
        {"Soft&ware > &Bearbeiten", "mnuSoftwareBearbeiten", ""},
        {"&Projekte > &Erstellen", "mnuProjekteErstellen", ""},
        {"&Projekte > &Bearbeiten", "mnuProjekteBearbeiten", ""},
        {"&Mahnung > &Erstellen", "mnuMahnungErstellen", ""},
        {"&Termine > &Erstellen", "mnuTermineErstellen", ""},
        {"&Termine > &Bearbeiten", "mnuTermineBearbeiten", ""},
        {"Stat&istik > &Arbeits-Statistik", "mnuArbeitsStatistik", ""},
        {"Stat&istik > - > &Rechnungs-Statistik", "mnuGesamtumsatz", ""},
        {"&Optionen > &Anwender", "mnuAnwender", ""},
        {"&Optionen > &Datensicherung", "mnuDatensicherung", "F12"},
        {"&Optionen > &Nummernkreise", "mnuNummerkreiseBearbeiten", ""},
        {"&Optionen > &Taschenrechner", "mnuTaschenrechnerStarten", "F11"},
        {"A&nsicht > &Symbolleiste", "mnuSymbolleiste", ""},
        {"A&nsicht > Sta&tuszeile", "mnuStatuszeile", ""},
        {"&? > &Hilfe", "mnuHilfe", "F1"},
        {"&? > &Info", "mnuInfo", ""},
        {"&? > Im &Web besuchen", "mnuImWebBesuchen", ""},
    };
    // Structured bindings split each three-string array. UTF-8 decoding is needed because captions
    // such as "Fußzeile" contain non-ASCII letters.
    for (const auto& [pfad, name, taste] : eintraege)
        QTest::newRow(name) << QString::fromUtf8(pfad) << QString::fromUtf8(name)
                            << QString::fromUtf8(taste);
}

// Walks the menu bar along the captions; "-" in the path demands a separator right before.
void TestHauptfenster::menueleiste() {
    QFETCH(QString, pfad);
    QFETCH(QString, name);
    QFETCH(QString, taste);
    // Without a database the menus still build, so the layout is checked with false.
    Testumgebung umgebung(false);
    frmMDI mdi;
    QList<QAction*> aktionen = mdi.menuBar()->actions();
    QAction* gefunden = nullptr;
    bool trennerErwartet = false;
    // Each caption is searched on the current level and the walk descends into its submenu. For
    // "&Arbeitsbericht > - > &Gesamtübersicht / Nachdruck", the top-level menu is found, "-" sets
    // the flag, and the last caption must come directly after a separator.
    for (const QString& teil : pfad.split(" > ")) {
        if (teil == "-") {
            // The flag is never cleared. This works because "-" only ever stands right before the
            // last caption in the rows.
            trennerErwartet = true;
            continue;
        }
        // The pointer is reset on each level, so a caption that is missing fails instead of
        // keeping the parent's match.
        gefunden = nullptr;
        for (int i = 0; i < aktionen.size(); ++i) {
            // The comparison includes the "&" markers, so a changed access key fails as well.
            if (aktionen[i]->text() == teil) {
                gefunden = aktionen[i];
                if (trennerErwartet)
                    QVERIFY2(i > 0 && aktionen[i - 1]->isSeparator(), qPrintable(teil));
                break;
            }
        }
        QVERIFY2(gefunden, qPrintable(teil));
        // A leaf has no submenu; aktionen then stays on its level and the loop ends after it.
        if (gefunden->menu())
            aktionen = gefunden->menu()->actions();
    }
    QCOMPARE(gefunden->objectName(), name);
    // QKeySequence::toString() gives an empty string when no shortcut is set, which matches the
    // empty rows; otherwise it gives a name such as "F12".
    QCOMPARE(gefunden->shortcut().toString(), taste);
    // The menus in their order, "Fenster" among them.
    QStringList menues;
    for (QAction* a : mdi.menuBar()->actions())
        menues << a->text();
    // titles that share a first letter have distinct access keys
    QCOMPARE(menues, QStringList({"&Datei", "&Stammdaten", "&Arbeitsbericht", "&Rechnung",
                                  "Soft&ware", "&Projekte", "&Mahnung", "&Termine", "&Fenster",
                                  "Stat&istik", "&Optionen", "A&nsicht", "&?"}));
    // The window list menu is looked up by its objectName; fensterlisteZeigtOffeneFenster uses the
    // same name.
    QVERIFY(mdi.findChild<QMenu*>("mFenster"));
}

void TestHauptfenster::eintraegeOhneFensterSindGesperrt() {
    Testumgebung umgebung(false);
    frmMDI mdi;
    // Calculator and number-range entries are enabled even though no window type was registered
    // for them here.
    QVERIFY(mdi.aktion("mnuKunden")->isEnabled());           // registered stand-in
    QVERIFY(!mdi.aktion("mnuBankenErstellen")->isEnabled()); // window not built yet
    QVERIFY(!mdi.findChild<QAction*>("Software")->isEnabled());
    QVERIFY(mdi.aktion("mnuNummerkreiseBearbeiten")->isEnabled());
    QVERIFY(mdi.aktion("mnuTaschenrechnerStarten")->isEnabled());
    // A type registered after the window was built has no effect until VerfuegbarkeitAktualisieren
    // recomputes the entries.
    FensterTypRegistrieren("frmBLZ", [] { return new Kindfenster; });
    mdi.VerfuegbarkeitAktualisieren();
    QVERIFY(mdi.aktion("mnuBankenErstellen")->isEnabled());
}

void TestHauptfenster::symbolleiste() {
    Testumgebung umgebung(false);
    frmMDI mdi;
    // The toolbar has 23 positions, numbered 1 to 23 in the "Index" property. The positions
    // missing from the map (1, 4, 7, 10, 13, 15, 17, 20, 22) must be separators.
    const QList<QAction*> positionen = mdi.findChild<QToolBar*>("Toolbar1")->actions();
    QCOMPARE(positionen.size(), 23);
    const QMap<int, QPair<QString, QString>> knoepfe = {
        {2, {"Kunden", " Kunden Bearbeiten / Anlegen ... "}},
        {3, {"KopfFusstexte", " Kopf,- und Fusstexte bearbeiten / ändern ... "}},
        {5, {"ArbeitsberichtErstellen", " Arbeitsbericht erstellen ... "}},
        {6, {"ArbeitsberichtBearbeiten", " Arbeitsbericht bearbeiten ... "}},
        {8, {"RechnungErstellen", " Rechnung erstellen ... "}},
        {9, {"RechnungBearbeiten", " Rechnung bearbeiten ... "}},
        {11, {"Mahnstufen", " Mahnstufen bearbeiten ... "}},
        {12, {"Termine", " Termine erstellen ... "}},
        {14, {"Software", " Software erstellen ... "}},
        {16, {"Projekt", " Projekte erstellen ... "}},
        {18, {"RStatistik", " Rechnungs-Statistik ... "}},
        {19, {"AStatistik", " Arbeits-Statistik ... "}},
        {21, {"Datensicherung", " Datensicherung durchführen ..."}},
        {23, {"Hilfe", ""}},
    };
    // The indexes are 1-based while the list is 0-based, hence index - 1.
    for (int index = 1; index <= 23; ++index) {
        QAction* a = positionen.at(index - 1);
        QCOMPARE(a->property("Index").toInt(), index);
        if (!knoepfe.contains(index)) {
            QVERIFY2(a->isSeparator(), qPrintable(QString::number(index)));
            continue;
        }
        QCOMPARE(a->property("Key").toString(), knoepfe[index].first);
        QVERIFY(!a->icon().isNull());
        // "Hilfe" has an empty tooltip in the table, so its tooltip is not checked.
        if (!knoepfe[index].second.isEmpty())
            QCOMPARE(a->toolTip(), knoepfe[index].second);
    }
}

void TestHauptfenster::statuszeileHatVierFelder() {
    Testumgebung umgebung(false);
    frmMDI mdi;
    // The four labels are a fixed "Status:", the text set through StatuszeileSetzen, the time as
    // HH:mm and the date as dd.MM.yyyy.
    QCOMPARE(Steuerelement<QLabel>(&mdi, "Panel(1)")->text(), QStringLiteral("Status:"));
    StatuszeileSetzen("Datensicherung durchführen...");
    QCOMPARE(Steuerelement<QLabel>(&mdi, "Panel(2)")->text(),
             QStringLiteral("Datensicherung durchführen..."));
    QCOMPARE(Steuerelement<QLabel>(&mdi, "Panel(3)")->text(),
             QTime::currentTime().toString("HH:mm"));
    QCOMPARE(Steuerelement<QLabel>(&mdi, "Panel(4)")->text(),
             QDate::currentDate().toString("dd.MM.yyyy"));
}

void TestHauptfenster::fensterlisteZeigtOffeneFenster() {
    Testumgebung umgebung;
    frmMDI mdi;
    mdi.show();
    // Two windows are opened through the menu, the About window first and Nummerkreise second.
    mdi.aktion("mnuInfo")->trigger();
    mdi.aktion("mnuNummerkreiseBearbeiten")->trigger();
    auto* liste = mdi.findChild<QMenu*>("mFenster");
    // Emitting aboutToShow by hand rebuilds the window list without popping the menu up.
    emit liste->aboutToShow();
    QStringList texte;
    for (QAction* a : liste->actions())
        texte << a->text();
    // The entries are numbered "&N" in the order the windows were opened. The last opened window
    // is checked as the active one.
    QCOMPARE(texte, QStringList({"&1 Velmar Kalvento 2010 Professional", "&2 Nummerkreise"}));
    QVERIFY(liste->actions().at(1)->isChecked());
    // Choosing entry 1 activates frmAbout, and the status bar switches to that window's hint.
    liste->actions().at(0)->trigger();
    QCOMPARE(mdi.mdiBereich()->activeSubWindow()->widget()->objectName(),
             QStringLiteral("frmAbout"));
    QCOMPARE(StatuszeileText(), QStringLiteral("Information über das Programm"));
    mdi.OhneSpeichernSchliessen();
}

// Each row names a right column in Anwender and the menu entries that must be off when only that
// column is 0. Some of those names are submenus, such as mnuBanken or mnuOptionen.
void TestHauptfenster::rechteSchaltenIhreEintraege_data() {
    QTest::addColumn<QString>("spalte");
    QTest::addColumn<QStringList>("gesperrt");
    // Written out here, apart from the program's own table, so a wrong entry there shows.
    const QList<QPair<const char*, QStringList>> faelle = {
        {"ErstellenArbeitsbericht", {"mnuArbeitsberichtErstellen", "mnuArbeitsberichtBearbeiten"}},
        {"ErstellenRechnungen", {"mnuRechnungErstellen", "mnuRechnungBearbeiten"}},
        {"ErstellenReAusArbeitsbericht", {"mnuRechnungAusArbeitsberichtErstellen"}},
        {"ErstellenRechnungBuchen", {"mnuRechnungBuchen"}},
        {"ErstellenMahnungen", {"mnuMahnungErstellen"}},
        {"ErstellenEingangsrechnungen",
         {"mnuBuchungsjournalErstellen", "mnuBuchungsjournalBearbeiten"}},
        {"ErstellenTermine", {"mnuTermineErstellen", "mnuTermineBearbeiten"}},
        {"ErstellenSoftware", {"mnuSoftwareErstellen", "mnuSoftwareBearbeiten"}},
        {"ErstellenProjekte", {"mnuProjekteErstellen", "mnuProjekteBearbeiten"}},
        {"NachdruckArbeitsbericht", {"mnuArbeitsGesamtuebersicht"}},
        {"NachdruckRechnungen", {"mnuRechnungGesamtuebersicht"}},
        {"ErstellenNummernkreise", {"mnuNummerkreiseBearbeiten"}},
        {"StammdatenMwSt", {"mnuMwStErstellen", "mnuMwStBearbeiten"}},
        {"StammdatenFirmenstamm", {"mnuFirmenstamm"}},
        {"StammdatenKunden", {"mnuKunden"}},
        {"StammdatenKopfFusstexte", {"mnuKopfFussZeileBearbeiten"}},
        {"StammdatenMahntexte", {"mnuMahnstufen"}},
        {"StammdatenZahlungskonditionen",
         {"mnuZahlungskonditionenAnlegen", "mnuZahlungskonditionenBearbeiten"}},
        {"StammdatenErloeskonten", {"mnuErloeskontenAnlegen", "mnuErloeskontenBearbeiten"}},
        {"StammdatenBanken", {"mnuBanken"}},
        {"StammdatenPostleitzahlen", {"mnuPostleitzahlen"}},
        {"StatistikArbeitsberichte", {"mnuArbeitsStatistik"}},
        {"StatistikRechnungen", {"mnuGesamtumsatz"}},
        {"AdminRechte", {"mnuOptionen"}},
    };
    // Matching counts mean that a right added to the program's table without a row here makes the
    // test fail.
    QCOMPARE(faelle.size(), Rechtetabelle().size());
    for (const auto& [spalte, gesperrt] : faelle)
        QTest::newRow(spalte) << QString::fromLatin1(spalte) << gesperrt;
}

// A user who lacks exactly one right: that right's entries are off, all others on.
void TestHauptfenster::rechteSchaltenIhreEintraege() {
    QFETCH(QString, spalte);
    QFETCH(QStringList, gesperrt);
    Testumgebung umgebung;
    // Every window a right governs exists, so each entry shows the right alone.
    for (const char* name : {"frmBLZ",
                             "frmFirmenInfo",
                             "frmKopfFusstexte",
                             "frmMahnstufen",
                             "frmPLZ",
                             "frmUst",
                             "frmZahlungsbedingungen",
                             "frmErloeskonten",
                             "frmArbeitszeit",
                             "frmArbeitsberichtNachdruck",
                             "frmRechnungAusArbeitsb",
                             "frmRechnungsberichtNachdruck",
                             "frmBuchungsjournal",
                             "frmRechnungBuchen",
                             "frmSoftware",
                             "frmProjekt",
                             "frmMahnungErstellen",
                             "frmTermine",
                             "frmArbeitszeitGesamt",
                             "frmRechnungGesamt"})
        FensterTypRegistrieren(name, [] { return new Kindfenster; });
    data::Database db = data::OpenDatabase();
    // Berta is given admin rights. The UPDATE then clears just the one column for this row. The
    // column name comes from the fixed rows above and is formatted straight into the SQL.
    db.Execute("INSERT INTO Anwender (Anwender, Passwort, AdminRechte) VALUES ('Berta', '', 1)");
    db.Execute(QString("UPDATE Anwender SET %1 = 0 WHERE Anwender = 'Berta'").arg(spalte));
    db.Close();

    frmMDI mdi;
    // The name is passed as "berta" while the row stores "Berta". Because the lookup finds her, it
    // does not depend on case.
    RechteSetzen("berta", mdi);
    // Every entry of every right must be on unless this row lists it. The next loop also checks
    // listed names that appear in no right's entries.
    for (const Recht& recht : Rechtetabelle()) {
        for (const QString& eintrag : recht.eintraege) {
            const bool erwartet = !gesperrt.contains(eintrag);
            QAction* aktion = mdi.aktion(eintrag);
            QVERIFY2(aktion, qPrintable(eintrag));
            QVERIFY2(aktion->isEnabled() == erwartet, qPrintable(eintrag));
        }
    }
    for (const QString& eintrag : gesperrt) {
        QVERIFY2(mdi.aktion(eintrag), qPrintable(eintrag));
        QVERIFY2(!mdi.aktion(eintrag)->isEnabled(), qPrintable(eintrag));
    }
    // Entries no right governs stay on.
    QVERIFY(mdi.aktion("mnuProgrammSperren")->isEnabled());
    QVERIFY(mdi.aktion("mnuSymbolleiste")->isEnabled());
}

// Carl has no admin rights but does have the number-range right. mnuOptionen is still off, so the
// admin right alone decides the Options menu.
void TestHauptfenster::adminRechteRegierenOptionen() {
    Testumgebung umgebung;
    data::Database db = data::OpenDatabase();
    db.Execute("INSERT INTO Anwender (Anwender, Passwort, AdminRechte, ErstellenNummernkreise) "
               "VALUES ('Carl', '', 0, 1)");
    db.Close();
    frmMDI mdi;
    RechteSetzen("Carl", mdi);
    QVERIFY(!mdi.aktion("mnuOptionen")->isEnabled());
    // Setting the rights again on the same window turns mnuOptionen back on, so RechteSetzen
    // switches entries in both directions.
    RechteSetzen("Administrator", mdi);
    QVERIFY(mdi.aktion("mnuOptionen")->isEnabled());
    // An unknown user changes nothing.
    mdi.RechtSetzen("mnuKunden", false);
    RechteSetzen("Niemand", mdi);
    QVERIFY(!mdi.aktion("mnuKunden")->isEnabled());
    QVERIFY(mdi.aktion("mnuOptionen")->isEnabled());
}

void TestHauptfenster::symbolleisteIgnoriertRechte() {
    Testumgebung umgebung;
    frmMDI mdi;
    mdi.show();
    // The right turns off only the menu entry. The toolbar button for the same window stays
    // enabled and still opens frmRechnung, which initTestCase registered.
    mdi.RechtSetzen("mnuRechnungErstellen", false);
    QVERIFY(!mdi.aktion("mnuRechnungErstellen")->isEnabled());
    QAction* knopf = mdi.findChild<QAction*>("RechnungErstellen");
    QVERIFY(knopf->isEnabled());
    knopf->trigger();
    QVERIFY(OffenesFenster("frmRechnung"));
    mdi.OhneSpeichernSchliessen();
}

void TestHauptfenster::taschenrechnerHilfeUndWeb() {
    Testumgebung umgebung(false);
    QStringList gestartet;
    QList<QUrl> geoeffnet;
    bool gelingt = true;
    // These two lambdas stand in for starting a program and opening a URL. They record each
    // request and report gelingt as the outcome.
    SetzeSystemstarter({[&](const QString& p, const QStringList& a) {
                            gestartet << p + " " + a.join(' ');
                            return gelingt;
                        },
                        [&](const QUrl& u) {
                            geoeffnet << u;
                            return gelingt;
                        }});
    // The calculator command and the website come from the configuration file. sync() writes them
    // before the window is built.
    QSettings konfiguration(data::KonfigurationsPfad(), QSettings::IniFormat);
    konfiguration.setValue("Programme/Taschenrechner", "mein-rechner --klein");
    konfiguration.setValue("Hersteller/Webseite", "https://www.example.org/velmar");
    konfiguration.sync();

    frmMDI mdi;
    mdi.aktion("mnuTaschenrechnerStarten")->trigger();
    // The request is recorded as program + " " + arguments. "mein-rechner --klein" coming back
    // unchanged shows that the stored command was split into the program "mein-rechner" and the
    // argument "--klein".
    QCOMPARE(gestartet, QStringList{"mein-rechner --klein"});
    QCOMPARE(umgebung.skript->anzahl(), 0);

    mdi.aktion("mnuHilfe")->trigger();
    // Without Hilfe/index.html a message appears. Once the file exists, even empty, the next
    // trigger opens it as a local-file URL.
    QVERIFY(umgebung.skript->letzte().text.startsWith("Für das Programm ist keine Hilfe"));
    QDir(umgebung.verzeichnis()).mkpath("Hilfe");
    QFile hilfe(umgebung.verzeichnis() + "/Hilfe/index.html");
    QVERIFY(hilfe.open(QIODevice::WriteOnly));
    hilfe.close();
    mdi.aktion("mnuHilfe")->trigger();
    QCOMPARE(geoeffnet.last(), QUrl::fromLocalFile(umgebung.verzeichnis() + "/Hilfe/index.html"));
    // The toolbar's last position (index 23) opens the same help page, which makes the second URL.
    mdi.findChild<QToolBar*>("Toolbar1")->actions().last()->trigger(); // the toolbar's "Hilfe"
    QCOMPARE(geoeffnet.size(), 2);

    mdi.aktion("mnuImWebBesuchen")->trigger();
    QCOMPARE(geoeffnet.last(), QUrl("https://www.example.org/velmar"));

    // Nothing can be started: a clear message, and the program carries on.
    gelingt = false;
    const int vorher = umgebung.skript->anzahl();
    mdi.aktion("mnuTaschenrechnerStarten")->trigger();
    QCOMPARE(umgebung.skript->anzahl(), vorher + 1);
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        "Der Taschenrechner konnte nicht gestartet werden."));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Warnung);
}

void TestHauptfenster::druckereinrichtungMerktDrucker() {
    Testumgebung umgebung(false);
    QString erhalten;
    // StandarddruckerSetzen passes the name to the current target at once and also keeps it for
    // Standarddrucker().
    SetzeDruckerZiel([&erhalten](const QString& d) { erhalten = d; });
    StandarddruckerSetzen("Büro-Laser");
    QCOMPARE(erhalten, QStringLiteral("Büro-Laser"));
    QCOMPARE(Standarddrucker(), QStringLiteral("Büro-Laser"));
    // The report runner learns the remembered printer as soon as it connects.
    QString spaeter;
    SetzeDruckerZiel([&spaeter](const QString& d) { spaeter = d; });
    QCOMPARE(spaeter, QStringLiteral("Büro-Laser"));
    // Cleared because the lambda holds a reference to a local of this test.
    SetzeDruckerZiel(nullptr);
}

// QTEST_MAIN creates the application and runs every slot. The moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHauptfenster)
#include "tst_hauptfenster.moc"
