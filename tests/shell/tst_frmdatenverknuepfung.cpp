// The linking window: a server chosen and tested, the refusals (incomplete fields, wrong
// password, unreachable or empty server, no keyring, unwritable settings) that change
// nothing, the way back to the local file, and start-up opening the window when the data
// connection fails.
//
// The server cases run against the throwaway cluster named by KALVENTO_TEST_SERVER (a
// libpq connection string of a role that may create databases); each makes a database of
// its own and drops it. Without the variable they are skipped, unless
// KALVENTO_TEST_SERVER_PFLICHT=1 demands them.
#include "backend.h"
#include "datenquelle.h"
#include "fensterverwaltung.h"
#include "frmdatenverknuepfung.h"
#include "frmlogin.h"
#include "frmmdi.h"
#include "kindfenster.h"
#include "programmstart.h"
#include "schemaaktualisierung.h"
#include "serverdatenbank.h"
#include "serverkennwort.h"
#include "testumgebung.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

using namespace kalvento;
using namespace kalvento::shell;
using testhilfe::Steuerelement;
using testhilfe::Testumgebung;

namespace {

// The title that every message box of this window is expected to carry.
const QString Titel = QStringLiteral("Velmar Kalvento 2010 Professional");
const QString Erfolg = QStringLiteral("Tabellenverknüpfung erfolgreich hergestellt!");
// The message that asks for a restart when the window closes after a change, or when start-up
// required the window.
const QString Neustart = QStringLiteral("Bitte starten Sie das Programm neu ...");

// The opening of every refused-link message; the test rows add the expected reason after the
// newline.
QString Fehlertext(const QString& ziel) {
    return QStringLiteral("Beim Verknüpfen der Tabellen mit: ") + ziel +
           QStringLiteral(" ist ein Fehler aufgetreten!\n");
}

// A database of its own on the test cluster, dropped at the end of the test. zugang()
// reaches it with the cluster's test role and password.
class Serverdatenbank : public testhilfe::Serverdatenbank {
public:
    // The least the program recognises as its database: the user table with one user and
    // the schema version.
    void schemaAnlegen(int version = data::AktuelleSchemaVersion) {
        // The user name is the key and ignores case, one user with an empty password is inserted,
        // and the schema version is stored in user_version. The version is appended as the last
        // statement of the batch; by default it is the program's current version.
        verbinden()->executeScript("CREATE TABLE Anwender (Anwender TEXT NOT NULL COLLATE NOCASE "
                                   "PRIMARY KEY, Passwort TEXT); "
                                   "INSERT INTO Anwender VALUES ('Administrator', ''); "
                                   "PRAGMA user_version = " +
                                   QString::number(version));
    }
};

// Declares db, a fresh database on the test cluster; without the cluster the test is
// skipped (failed when the cluster is demanded).
#define SERVERDATENBANK(db)                                                                        \
    TESTHILFE_SERVER_BEREIT();                                                                     \
    Serverdatenbank db

// Opens the linking window through FensterOeffnen rather than a menu action, so no rights or login
// are needed.
struct Fenster {
    frmMDI mdi;
    QPointer<QWidget> fenster;
    Fenster() {
        mdi.show();
        fenster = FensterOeffnen("frmDatenverknuepfung");
    }
    ~Fenster() { mdi.OhneSpeichernSchliessen(); }

    // Option 0 is the local database, option 1 the PostgreSQL server.
    QRadioButton* option(int i) {
        return Steuerelement<QRadioButton>(fenster, QString("optDatenbank(%1)").arg(i));
    }
    QLineEdit* feld(const char* name) { return Steuerelement<QLineEdit>(fenster, name); }
    QSpinBox* port() { return Steuerelement<QSpinBox>(fenster, "txtPort"); }
    QComboBox* ssl() { return Steuerelement<QComboBox>(fenster, "cboSslModus"); }
    // Option 1 is clicked first because the server group only takes input while the server is
    // chosen. The SSL mode keeps whatever the combo box currently shows.
    void serverEintragen(const data::Serverzugang& zugang) {
        option(1)->click();
        feld("txtHost")->setText(zugang.host);
        port()->setValue(zugang.port);
        feld("txtDatenbank")->setText(zugang.datenbank);
        feld("txtAnwender")->setText(zugang.anwender);
        feld("txtKennwort")->setText(zugang.kennwort);
    }
    void ok() { Steuerelement<QPushButton>(fenster, "cmdOK")->click(); }
    // Closing can finish in the event loop and can show the restart message, which the tests then
    // count.
    void schliessen() {
        fenster->close();
        QTRY_VERIFY(!OffenesFenster("frmDatenverknuepfung"));
    }
};

// A missing file returns the marker <fehlt>, not empty data, so a file that disappears never
// compares equal to an empty one.
QByteArray Dateiinhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<fehlt>");
}

// Rereads the ini on each call, so the test sees what is on disk; a missing key gives an empty
// string.
QString Konfiguration(const QString& schluessel) {
    return QSettings(data::KonfigurationsPfad(), QSettings::IniFormat).value(schluessel).toString();
}

// All fields are filled, so the check gets past the completeness test and fails on the connection
// itself.
data::Serverzugang Unerreichbar() {
    data::Serverzugang zugang;
    zugang.host = "127.0.0.1";
    zugang.port = 1; // nothing listens there
    zugang.datenbank = "kalvento";
    zugang.anwender = "kalvento";
    zugang.kennwort = "geheim";
    return zugang;
}

// Configures a server in kalvento.ini (and its password in the keyring), as an earlier
// linking would have.
void ServerKonfigurieren(const data::Serverzugang& zugang) {
    // Starts from the configured source, so only the kind and the server access change.
    data::Datenquelle quelle = data::KonfigurierteDatenquelle();
    quelle.art = data::Datenbankart::Server;
    quelle.server = zugang;
    // QVERIFY inside a helper leaves only this helper on failure; the test is still marked failed
    // but goes on running.
    QVERIFY(data::DatenquelleSpeichern(quelle));
    // The password goes into the keyring entry the window reads from, not into the ini.
    QVERIFY(AktuellerKennwortspeicher().schreiben(ServerKennwortEintrag(zugang), zugang.kennwort));
}

} // namespace

class TestFrmDatenverknuepfung : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void oeffnetMitTextenUndLokalerWahl();
    void zeigtKonfiguriertenServer();
    void unvollstaendigeServerangaben_data();
    void unvollstaendigeServerangaben();
    void serverWirdGeprueftUndGespeichert();
    void scheiterndePruefungAendertNichts_data();
    void scheiterndePruefungAendertNichts();
    void ohneSchluesselbundWirdNichtsGespeichert();
    void nichtSchreibbareEinstellungen_data();
    void nichtSchreibbareEinstellungen();
    void zurueckZurLokalenDatenbank();
    void defekteLokaleDatenbankAendertNichts();
    void kennwortKommtAusDemSchluesselbund();
    void startOhneDatenverbindungOeffnetFenster_data();
    void startOhneDatenverbindungOeffnetFenster();
    void startMitVerknuepfungOeffnetFenster();
    void startAufDemServer_data();
    void startAufDemServer();
};

void TestFrmDatenverknuepfung::initTestCase() {
    ServerKennwortQuelleInstallieren(); // as the program's start-up does
}

void TestFrmDatenverknuepfung::cleanupTestCase() {
    data::SetzeServerKennwortQuelle(nullptr);
}

void TestFrmDatenverknuepfung::oeffnetMitTextenUndLokalerWahl() {
    Testumgebung umgebung;
    Fenster f;
    QVERIFY(f.fenster);
    QCOMPARE(f.fenster->windowTitle(), QStringLiteral("Datenverknüpfung [Client]"));
    // The window is a fixed-size child window placed in an MDI subwindow.
    QVERIFY(qobject_cast<Kindfenster*>(f.fenster.data())->festeGroesse());
    QVERIFY(qobject_cast<QMdiSubWindow*>(f.fenster->parentWidget()));
    QCOMPARE(Steuerelement<QLabel>(f.fenster, "lblDaten(0)")->text(),
             QStringLiteral("Sie können mit der lokalen Datenbank arbeiten oder die Datenbank "
                            "eines Servers verwenden. Wählen Sie dazu den Server und die "
                            "Zugangsdaten."));
    QCOMPARE(Steuerelement<QLabel>(f.fenster, "lblDaten(1)")->text(),
             QStringLiteral("Ihr lokale Datenbank befindet sich im Verzeichnis:"));
    // The local folder is shown read-only, with native separators and a trailing separator.
    QCOMPARE(f.feld("txtDaten(0)")->text(),
             QDir::toNativeSeparators(umgebung.verzeichnis() + "/DB/"));
    QVERIFY(!f.feld("txtDaten(0)")->isEnabled());
    QCOMPARE(f.option(0)->text(), QStringLiteral("lokale Datenbank"));
    QCOMPARE(f.option(1)->text(), QStringLiteral("Datenbankserver (PostgreSQL)"));
    QVERIFY(f.option(0)->isChecked());
    // 5432 is PostgreSQL's standard port.
    QCOMPARE(f.port()->value(), 5432);
    QCOMPARE(f.ssl()->currentData().toString(), QStringLiteral("prefer"));
    QStringList modi;
    for (int i = 0; i < f.ssl()->count(); ++i)
        modi << f.ssl()->itemData(i).toString();
    // The order of the SSL modes in the combo box; the first one, prefer, is the default.
    QCOMPARE(modi, (QStringList{"prefer", "require", "verify-full", "disable"}));
    QCOMPARE(f.feld("txtKennwort")->echoMode(), QLineEdit::Password);
    QCOMPARE(Steuerelement<QPushButton>(f.fenster, "cmdOK")->text(), QStringLiteral("&OK"));
    QCOMPARE(StatuszeileText(), QStringLiteral("Datenverknüpfung herstellen ..."));

    // The server's fields take input only while the server is chosen.
    QGroupBox* server = Steuerelement<QGroupBox>(f.fenster, "fraServer");
    // The server group starts disabled and follows option 1 each way.
    QVERIFY(!server->isEnabled());
    f.option(1)->click();
    QVERIFY(server->isEnabled());
    f.option(0)->click();
    QVERIFY(!server->isEnabled());

    // Closing without a change asks for no restart.
    f.schliessen();
    // No message at all on closing, since nothing was changed.
    QCOMPARE(umgebung.skript->anzahl(), 0);
    // Once the window is closed, the status bar is left holding a single space.
    QCOMPARE(StatuszeileText(), QStringLiteral(" "));
}

void TestFrmDatenverknuepfung::zeigtKonfiguriertenServer() {
    Testumgebung umgebung;
    data::Serverzugang zugang = Unerreichbar();
    zugang.sslModus = "verify-ca"; // written by hand: kept, not replaced
    ServerKonfigurieren(zugang);
    Fenster f;
    QVERIFY(f.option(1)->isChecked());
    QVERIFY(Steuerelement<QGroupBox>(f.fenster, "fraServer")->isEnabled());
    QCOMPARE(f.feld("txtHost")->text(), zugang.host);
    // Port 1 from the configuration replaces the default 5432.
    QCOMPARE(f.port()->value(), 1);
    QCOMPARE(f.feld("txtDatenbank")->text(), zugang.datenbank);
    QCOMPARE(f.feld("txtAnwender")->text(), zugang.anwender);
    // The ini never holds the password, so seeing it in the field proves it was read from the
    // keyring.
    QCOMPARE(f.feld("txtKennwort")->text(), zugang.kennwort); // from the keyring
    // A mode that is not in the list is still selected, as the configured value.
    QCOMPARE(f.ssl()->currentData().toString(), QStringLiteral("verify-ca"));
}

void TestFrmDatenverknuepfung::unvollstaendigeServerangaben_data() {
    QTest::addColumn<QString>("leer");
    QTest::addColumn<QString>("fehlt");
    QTest::newRow("Server") << "txtHost"
                            << "Server";
    QTest::newRow("Datenbank") << "txtDatenbank"
                               << "Datenbank";
    QTest::newRow("Anwender") << "txtAnwender"
                              << "Anwender";
    // "*" blanks all three fields; the missing names are then listed in field order, separated by
    // commas.
    QTest::newRow("alles") << "*"
                           << "Server, Datenbank, Anwender";
}

void TestFrmDatenverknuepfung::unvollstaendigeServerangaben() {
    QFETCH(QString, leer);
    QFETCH(QString, fehlt);
    Testumgebung umgebung;
    const QByteArray ini = Dateiinhalt(data::KonfigurationsPfad());
    Fenster f;
    f.serverEintragen(Unerreichbar());
    // The fields get spaces, not empty text, so whitespace alone must count as missing.
    for (const char* name : {"txtHost", "txtDatenbank", "txtAnwender"})
        if (leer == "*" || leer == name)
            f.feld(name)->setText("  ");
    f.ok();
    QCOMPARE(umgebung.skript->texte(),
             QStringList{"Bitte geben Sie für den Datenbankserver noch an: " + fehlt +
                         ".\nDie Datenverknüpfung wurde nicht geändert."});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Warnung);
    QCOMPARE(umgebung.skript->letzte().titel, Titel);
    // The ini is unchanged byte for byte, and no keyring entry was written for the entered server.
    QCOMPARE(Dateiinhalt(data::KonfigurationsPfad()), ini);
    QVERIFY(!umgebung.schluesselbund->lesen(ServerKennwortEintrag(Unerreichbar())));
    QVERIFY(!NeustartNoetig);
}

void TestFrmDatenverknuepfung::serverWirdGeprueftUndGespeichert() {
    Testumgebung umgebung;
    // Skips the test when no cluster is given; the database is dropped when db goes out of scope.
    SERVERDATENBANK(db);
    db.schemaAnlegen();
    Fenster f;
    f.serverEintragen(db.zugang());
    // disable is chosen explicitly so the check can find it written to Server/SslModus.
    f.ssl()->setCurrentIndex(f.ssl()->findData("disable"));
    f.ok();
    QCOMPARE(umgebung.skript->texte(), QStringList{Erfolg});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
    QCOMPARE(umgebung.skript->letzte().titel, Titel);
    QVERIFY(NeustartNoetig);

    // kalvento.ini holds the address, the keyring the password, and nothing else has it.
    QCOMPARE(Konfiguration("Datenbank/Art"), QStringLiteral("server"));
    QCOMPARE(Konfiguration("Server/Host"), db.zugang().host);
    QCOMPARE(Konfiguration("Server/Port").toInt(), db.zugang().port);
    QCOMPARE(Konfiguration("Server/Datenbank"), db.zugang().datenbank);
    QCOMPARE(Konfiguration("Server/Anwender"), db.zugang().anwender);
    QCOMPARE(Konfiguration("Server/SslModus"), QStringLiteral("disable"));
    // The raw ini bytes must not contain the password anywhere.
    QVERIFY(!Dateiinhalt(data::KonfigurationsPfad()).contains(db.zugang().kennwort.toUtf8()));
    // The password lies under "Server " followed by bezeichnung() of the access data.
    QCOMPARE(umgebung.schluesselbund->lesen("Server " + db.zugang().bezeichnung()),
             std::optional<QString>(db.zugang().kennwort));
    // An entry keyed by the plain user name would be a login entry; it must stay absent.
    QVERIFY(!umgebung.schluesselbund->lesen(db.zugang().anwender)); // no login entry touched
    // gezeigt() lists every message shown; none of them may reveal the password.
    for (const auto& eintrag : umgebung.skript->gezeigt())
        QVERIFY(!eintrag.text.contains(db.zugang().kennwort));

    f.schliessen();
    // Closing after a successful link adds the restart prompt as a second message.
    QCOMPARE(umgebung.skript->texte(), (QStringList{Erfolg, Neustart}));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
}

void TestFrmDatenverknuepfung::scheiterndePruefungAendertNichts_data() {
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("grund"); // the start of the reason
    QTest::newRow("Server nicht erreichbar") << "unerreichbar"
                                             << "Der Datenbankserver ist nicht erreichbar";
    QTest::newRow("falsches Kennwort") << "kennwort"
                                       << "Die Anmeldung am Datenbankserver wurde abgelehnt";
    QTest::newRow("Datenbank fehlt") << "datenbank"
                                     << "Die Datenbank gibt es auf dem Server nicht";
    QTest::newRow("Datenbank ohne Tabellen")
        << "leer"
        << "Die Datenbank enthält die Tabellen des Programms nicht.";
    QTest::newRow("keine Anwender") << "ohneAnwender"
                                    << "Die Datenbank enthält keinen Anwender.";
}

void TestFrmDatenverknuepfung::scheiterndePruefungAendertNichts() {
    QFETCH(QString, fall);
    QFETCH(QString, grund);
    Testumgebung umgebung;
    // An earlier link that must survive the failed attempt.
    data::Serverzugang frueher = Unerreichbar();
    frueher.host = "frueher.example";
    // An earlier server link is configured first, with a host that differs from the access being
    // tried.
    ServerKonfigurieren(frueher);
    const QByteArray ini = Dateiinhalt(data::KonfigurationsPfad());

    data::Serverzugang zugang = Unerreichbar();
    std::optional<Serverdatenbank> db;
    // Only the unreachable case runs without a cluster; every other row is skipped here when no
    // cluster is available.
    if (fall != "unerreichbar") {
        TESTHILFE_SERVER_BEREIT();
        db.emplace();
        zugang = db->zugang();
        if (fall == "kennwort")
            zugang.kennwort = "falsch";
        else if (fall == "datenbank")
            zugang.datenbank += "_fehlt";
        else if (fall == "ohneAnwender") {
            // The schema is created, then every user is deleted over a direct connection; in the
            // "leer" row the database has no tables at all.
            db->schemaAnlegen();
            data::openPostgres(zugang.verbindungstext())->executeScript("DELETE FROM Anwender;");
        }
    }
    {
        Fenster f;
        f.serverEintragen(zugang);
        f.ok();
        // Exactly one message: the failure, with no success or restart message.
        QCOMPARE(umgebung.skript->anzahl(), 1);
        const auto& meldung = umgebung.skript->letzte();
        QVERIFY2(meldung.text.startsWith(Fehlertext(zugang.bezeichnung()) + grund),
                 qPrintable(meldung.text));
        // Some reason text must follow the fixed opening.
        QVERIFY(meldung.text.size() > Fehlertext(zugang.bezeichnung()).size()); // a reason
        // The password must not appear in the message; in the kennwort row that password is
        // "falsch".
        QVERIFY(!meldung.text.contains(zugang.kennwort));
        QCOMPARE(meldung.symbol, Symbol::Warnung);
        QCOMPARE(meldung.titel, Titel);
        QVERIFY(!NeustartNoetig);
        QCOMPARE(Dateiinhalt(data::KonfigurationsPfad()), ini);
        // No entry for the new access was written, while the earlier entry still holds its
        // password.
        QVERIFY(!umgebung.schluesselbund->lesen(ServerKennwortEintrag(zugang)));
        QCOMPARE(umgebung.schluesselbund->lesen(ServerKennwortEintrag(frueher)),
                 std::optional<QString>(frueher.kennwort));
        f.schliessen();
        // Closing after a failed attempt adds no restart prompt.
        QCOMPARE(umgebung.skript->anzahl(), 1); // no restart asked for
    }
}

void TestFrmDatenverknuepfung::ohneSchluesselbundWirdNichtsGespeichert() {
    Testumgebung umgebung;
    SERVERDATENBANK(db);
    db.schemaAnlegen();
    // The keyring is replaced by an in-memory store built with false; the window must report that
    // no system keyring is available.
    SetzeKennwortspeicher(std::make_unique<SpeicherKennwortspeicher>(false));
    const QByteArray ini = Dateiinhalt(data::KonfigurationsPfad());
    Fenster f;
    f.serverEintragen(db.zugang());
    f.ok();
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        "Das Kennwort des Datenbankservers kann nicht gespeichert werden, weil kein "
        "Schlüsselbund des Systems verfügbar ist.\nDie Datenverknüpfung wurde nicht geändert."));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    // The refusal comes before the ini is touched.
    QCOMPARE(Dateiinhalt(data::KonfigurationsPfad()), ini);
    QVERIFY(!NeustartNoetig);
}

void TestFrmDatenverknuepfung::nichtSchreibbareEinstellungen_data() {
    QTest::addColumn<bool>("server");
    QTest::newRow("lokale Datenbank") << false;
    QTest::newRow("Server") << true;
}

void TestFrmDatenverknuepfung::nichtSchreibbareEinstellungen() {
    QFETCH(bool, server);
    Testumgebung umgebung;
    std::optional<Serverdatenbank> db;
    if (server) {
        TESTHILFE_SERVER_BEREIT();
        db.emplace();
        db->schemaAnlegen();
        // An older password of the same server stays as it was.
        umgebung.schluesselbund->schreiben(ServerKennwortEintrag(db->zugang()), "alt");
    }
    // A folder where kalvento.ini should be: the settings cannot be written.
    QFile::remove(data::KonfigurationsPfad());
    // A folder at the ini's path makes writing the settings fail.
    QVERIFY(QDir().mkpath(data::KonfigurationsPfad()));
    Fenster f;
    if (db)
        f.serverEintragen(db->zugang());
    f.ok();
    QCOMPARE(umgebung.skript->texte(),
             QStringList{QStringLiteral("Die Einstellungen konnten nicht in %1 gespeichert "
                                        "werden.\nDie Datenverknüpfung wurde nicht geändert.")
                             .arg(QDir::toNativeSeparators(data::KonfigurationsPfad()))});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY(!NeustartNoetig);
    // The keyring still holds "alt", so a failed settings write leaves the keyring as it was.
    if (db)
        QCOMPARE(umgebung.schluesselbund->lesen(ServerKennwortEintrag(db->zugang())),
                 std::optional<QString>("alt"));
}

void TestFrmDatenverknuepfung::zurueckZurLokalenDatenbank() {
    Testumgebung umgebung;
    // The configured server cannot be reached, yet switching back to local must not need it.
    ServerKonfigurieren(Unerreichbar());
    Fenster f;
    QVERIFY(f.option(1)->isChecked());
    f.option(0)->click();
    f.ok();
    QCOMPARE(umgebung.skript->texte(), QStringList{Erfolg});
    QCOMPARE(Konfiguration("Datenbank/Art"), QStringLiteral("lokal"));
    QCOMPARE(data::KonfigurierteDatenquelle().art, data::Datenbankart::Lokal);
    QVERIFY(NeustartNoetig);
    // Right after the switch, the connection check passes on the local file.
    QVERIFY(DatenverbindungPruefen());
    f.schliessen();
    QCOMPARE(umgebung.skript->texte(), (QStringList{Erfolg, Neustart}));
}

void TestFrmDatenverknuepfung::defekteLokaleDatenbankAendertNichts() {
    Testumgebung umgebung;
    ServerKonfigurieren(Unerreichbar());
    const QByteArray ini = Dateiinhalt(data::KonfigurationsPfad());
    // The connection is released before the file is overwritten with 4096 bytes of 'x', which are
    // not a database.
    data::VerbindungFreigeben(umgebung.datenbank());
    {
        QFile datei(umgebung.datenbank());
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(QByteArray(4096, 'x'));
    }
    Fenster f;
    // Choosing local checks the local file, and the refusal names that file with native
    // separators.
    f.option(0)->click();
    f.ok();
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QVERIFY2(umgebung.skript->letzte().text.startsWith(
                 Fehlertext(QDir::toNativeSeparators(umgebung.datenbank()))),
             qPrintable(umgebung.skript->letzte().text));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Warnung);
    QCOMPARE(Dateiinhalt(data::KonfigurationsPfad()), ini);
    QVERIFY(!NeustartNoetig);
}

void TestFrmDatenverknuepfung::kennwortKommtAusDemSchluesselbund() {
    Testumgebung umgebung;
    SERVERDATENBANK(db);
    db.schemaAnlegen();
    // libpq's own sources of a password are out of the way.
    qunsetenv("PGPASSWORD");
    // Points libpq's password file into the test folder, so the user's own file is never read.
    qputenv("PGPASSFILE", QFile::encodeName(umgebung.verzeichnis() + "/keine.pgpass"));
    data::Serverzugang ohneKennwort = db.zugang();
    // The ini gets no password, so a connection can only succeed once the keyring supplies one.
    ohneKennwort.kennwort.clear();
    data::Datenquelle quelle = data::KonfigurierteDatenquelle();
    quelle.art = data::Datenbankart::Server;
    quelle.server = ohneKennwort;
    QVERIFY(data::DatenquelleSpeichern(quelle));
    QVERIFY(!DatenverbindungPruefen()); // the keyring has no password yet

    umgebung.schluesselbund->schreiben(ServerKennwortEintrag(db.zugang()), db.zugang().kennwort);
    // The configured source gets its password from the keyring through the source installed in
    // initTestCase.
    QCOMPARE(data::KonfigurierteDatenquelle().server.kennwort, db.zugang().kennwort);
    // With the password in the keyring, the same configuration now connects.
    QVERIFY(DatenverbindungPruefen());
}

void TestFrmDatenverknuepfung::startOhneDatenverbindungOeffnetFenster_data() {
    QTest::addColumn<bool>("server");
    QTest::newRow("lokale Datenbank ohne Anwender") << false;
    QTest::newRow("Server nicht erreichbar") << true;
}

// Asked for at the start, the window opens with the current choice and nobody logs in,
// although the data connection works.
void TestFrmDatenverknuepfung::startMitVerknuepfungOeffnetFenster() {
    Testumgebung umgebung;
    int loginGezeigt = 0;
    // Every dialog is intercepted and returns 0 immediately, so nothing blocks; only login dialogs
    // are counted.
    SetzeDialogausfuehrung([&loginGezeigt](QDialog& dialog) {
        if (qobject_cast<frmLogin*>(&dialog))
            ++loginGezeigt;
        return 0;
    });
    Programmstart start;
    // The linking window is demanded at start even though the local connection works.
    start.verknuepfungVerlangen();
    QCOMPARE(start.ausfuehren(), Startergebnis::WartetAufNeustart);
    QCOMPARE(loginGezeigt, 0);
    // This start path shows no message.
    QVERIFY(umgebung.skript->texte().isEmpty());
    QPointer<QWidget> fenster = OffenesFenster("frmDatenverknuepfung");
    QVERIFY(fenster);
    // Nothing is configured, so the local option is checked.
    QVERIFY(Steuerelement<QRadioButton>(fenster, "optDatenbank(0)")->isChecked());
    // The main window is closed without saving, so the test ends without a prompt.
    start.hauptfenster()->OhneSpeichernSchliessen();
}

void TestFrmDatenverknuepfung::startOhneDatenverbindungOeffnetFenster() {
    QFETCH(bool, server);
    Testumgebung umgebung;
    if (server) {
        ServerKonfigurieren(Unerreichbar());
    } else {
        data::Database db = data::OpenDatabase();
        // Deleting every user makes the local database unusable for start-up; the handle is closed
        // so the start opens the file afresh.
        db.Execute("DELETE FROM Anwender");
        db.Close();
    }
    int loginGezeigt = 0;
    SetzeDialogausfuehrung([&loginGezeigt](QDialog& dialog) {
        if (qobject_cast<frmLogin*>(&dialog))
            ++loginGezeigt;
        return 0;
    });
    Programmstart start;
    QCOMPARE(start.ausfuehren(), Startergebnis::WartetAufNeustart);
    QCOMPARE(loginGezeigt, 0);
    // The start sets the restart flag itself, before anything has been linked.
    QVERIFY(NeustartNoetig);
    QCOMPARE(umgebung.skript->texte(),
             QStringList{"Die Datenverbindung kann nicht hergestellt werden.\n"
                         "Das Programm muss die Verbindung erst aufbauen!"});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);

    // The linking window is open inside the main window, showing the configured choice.
    QPointer<QWidget> fenster = OffenesFenster("frmDatenverknuepfung");
    QVERIFY(fenster);
    QVERIFY(qobject_cast<frmDatenverknuepfung*>(fenster.data()));
    // The subwindow belongs to the MDI area of the main window the start created.
    QCOMPARE(qobject_cast<QMdiSubWindow*>(fenster->parentWidget())->mdiArea(),
             start.hauptfenster()->findChild<QMdiArea*>());
    // The checked option follows the configured kind: 1 for the server, 0 for local.
    QVERIFY(Steuerelement<QRadioButton>(fenster, QString("optDatenbank(%1)").arg(server ? 1 : 0))
                ->isChecked());
    QCOMPARE(StatuszeileText(), QStringLiteral("Datenverknüpfung herstellen ..."));

    // Closing it asks for the restart, even when nothing was linked.
    fenster->close();
    QTRY_VERIFY(!fenster);
    // mid(1) skips the start-up message, so after the close the only new message is the restart
    // prompt.
    QCOMPARE(umgebung.skript->texte().mid(1), QStringList{Neustart});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
    QCOMPARE(umgebung.skript->letzte().titel, Titel);
    start.hauptfenster()->OhneSpeichernSchliessen();
}

void TestFrmDatenverknuepfung::startAufDemServer_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("meldung"); // the start of the refusal; empty: login shown
    // An empty message column means no refusal is expected and the login must appear.
    QTest::newRow("aktuelle Version") << data::AktuelleSchemaVersion << QString();
    QTest::newRow("neuere Version")
        << data::AktuelleSchemaVersion + 1
        << QString("Die Datenbank hat die Schemaversion %1").arg(data::AktuelleSchemaVersion + 1);
    QTest::newRow("ältere Version")
        << data::AktuelleSchemaVersion - 1
        << QString("Die Serverdatenbank hat die ältere Schemaversion %1")
               .arg(data::AktuelleSchemaVersion - 1);
}

// A workstation whose data live on the server needs no database file of its own; the
// server's schema version is checked before anyone logs in.
void TestFrmDatenverknuepfung::startAufDemServer() {
    QFETCH(int, version);
    QFETCH(QString, meldung);
    Testumgebung umgebung;
    SERVERDATENBANK(db);
    db.schemaAnlegen(version);
    ServerKonfigurieren(db.zugang());
    // The local file is removed after its connection is released, so the start must rely on the
    // server alone.
    data::VerbindungFreigeben(data::DatenbankPfad());
    QVERIFY(QFile::remove(data::DatenbankPfad()));
    int loginGezeigt = 0;
    SetzeDialogausfuehrung([&loginGezeigt](QDialog& dialog) {
        if (qobject_cast<frmLogin*>(&dialog))
            ++loginGezeigt;
        return 0;
    });
    Programmstart start;
    // a schema the program cannot use is a failed start; nobody logging in is not
    QCOMPARE(start.ausfuehren(),
             meldung.isEmpty() ? Startergebnis::Beenden : Startergebnis::Fehlgeschlagen);
    if (meldung.isEmpty()) {
        QCOMPARE(loginGezeigt, 1);
        start.hauptfenster()->OhneSpeichernSchliessen();
    } else {
        QCOMPARE(loginGezeigt, 0);
        // value(0) gives an empty string when there is no message, so the failure output prints
        // every message joined by slashes.
        QVERIFY2(umgebung.skript->texte().value(0).startsWith(meldung),
                 qPrintable(umgebung.skript->texte().join(" / ")));
        QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    }
}

QTEST_MAIN(TestFrmDatenverknuepfung)
#include "tst_frmdatenverknuepfung.moc"
