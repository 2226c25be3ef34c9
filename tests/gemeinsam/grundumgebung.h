#pragma once
// The one fixture under every test fixture: a temporary program directory (optionally with
// a fresh installation database), its own settings store, and every process-wide value of
// the program reset — in the constructor, so a test starts from a known state whatever ran
// before it, and in the destructor, so nothing it set leaks into the next test. The values
// of the logged-in user (sitzung.h) are the exception on the way in: a test sets them up in
// init() before it makes its fixture, so the constructor keeps them and the destructor
// clears them.
//
// The fixture resets the values of the libraries the test program links: always the data
// layer's (program directory, settings store, message sink, session values, cached
// connections, printer choice); with the shell its message service (a fresh scripted one,
// so no test ever waits on a real box), keyring, dialog runner, system starter, status bar,
// main-window area, printer listener and reminder; with the reports their print target and
// preview hook; with the installation tool it can write the installation database.
//
// The existing fixture headers (Testdatenbank, Testumgebung, Stammdatentest,
// TestInstallation) are thin wrappers around it.
//
// On the server engine (testserver.h) the database is one of its own in the test cluster,
// chosen in the program directory's kalvento.ini, its password given by the data layer's
// password source; it is dropped when the fixture ends.

#include "backend.h"
#include "benutzereinstellungen.h"
#include "database.h"
#include "datenquelle.h"
#include "meldungen.h"
#include "programmumgebung.h"
#include "sitzung.h"
#include "testserver.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>

#if __has_include("installation.h")
#include "installation.h"
#define KALVENTO_TEST_MIT_INSTALLATION 1
#endif
#if __has_include("meldungsdienst.h")
#include "dialogausfuehrung.h"
#include "erinnerung.h"
#include "fensterverwaltung.h"
#include "kennwortspeicher.h"
#include "serverkennwort.h"
#include "skriptmeldungen.h"
#include "statuszeile.h"
#include "systemaufrufe.h"
#define KALVENTO_TEST_MIT_SHELL 1
#endif
#if __has_include("berichtsausgabe.h")
#include "berichtsausgabe.h"
#include "berichtvorschaudrucken.h"
#include <QWidget>
#define KALVENTO_TEST_MIT_BERICHTEN 1
#endif

namespace testhilfe {

inline void SitzungZuruecksetzen() {
    using namespace kalvento;
    AktuellerAnwender.clear();
    AktuellesKennwort.clear();
    AktuellerComputer.clear();
    AnwenderAdminRechte = false;
    AnmeldungErfolgreich = false;
    BeendenBestaetigt = false;
    NeustartNoetig = false;
    AufrufendesFormular.clear();
}

#ifdef KALVENTO_TEST_MIT_INSTALLATION
// Writes an installation database to dbPfad, as the installation tool does. The database is
// made once per password pair and test program and copied, since deriving its key and
// hashing the administrator's password are the slow part.
inline void InstallationsdatenbankAnlegen(const QString& dbPfad, const QString& dbKennwort,
                                          const QString& adminKennwort) {
    static QTemporaryDir vorlagen;
    static QHash<QString, QString> fertig;
    const QString schluessel = dbKennwort + QChar(0) + adminKennwort;
    if (!fertig.contains(schluessel)) {
        const QString vorlage = vorlagen.filePath(QString::number(fertig.size()) + ".mdb");
        kalvento::installation::InstallationsdatenbankErstellen(vorlage, dbKennwort, adminKennwort);
        fertig.insert(schluessel, vorlage);
    }
    QDir().mkpath(QFileInfo(dbPfad).absolutePath());
    if (!QFile::copy(fertig.value(schluessel), dbPfad))
        qFatal("Die Testdatenbank kann nicht angelegt werden: %s", qPrintable(dbPfad));
    QFile::setPermissions(dbPfad, QFile::ReadOwner | QFile::WriteOwner);
}
#endif

class Grundumgebung {
public:
    Grundumgebung() {
        if (!m_dir.isValid())
            qFatal("Kein temporäres Programmverzeichnis");
        zuruecksetzen(false);
        kalvento::data::SetzeProgrammverzeichnis(m_dir.path());
        kalvento::data::SetzeBenutzereinstellungsdatei(
            m_dir.filePath(QStringLiteral("einstellungen.ini")));
    }
    ~Grundumgebung() {
        kalvento::data::VerbindungFreigeben(datenbank());
        m_server.reset(); // after the program let go of it
        zuruecksetzen(true);
    }
    Grundumgebung(const Grundumgebung&) = delete;
    Grundumgebung& operator=(const Grundumgebung&) = delete;

    QString verzeichnis() const { return m_dir.path(); }
    // The database file, or on the server the key of the program's connection to the
    // fixture's database (what OffeneHandles and VerbindungFreigeben take).
    QString datenbank() const {
        return m_server ? m_server->schluessel() : m_dir.path() + QStringLiteral("/DB/Daten.mdb");
    }
    // The fixture's server database; null on the local file.
    const Testserverdatenbank* server() const { return m_server.get(); }

    // A database of its own in the test cluster, made by aufbau (or copied from the template
    // made by it once, see Testserverdatenbank), chosen as the data source in kalvento.ini; its
    // password comes from the data layer's password source, as the program's keyring gives it.
    void serverdatenbankAnlegen(const QString& vorlage, const Testserverdatenbank::Aufbau& aufbau) {
        using namespace kalvento::data;
        m_server = std::make_unique<Testserverdatenbank>(vorlage, aufbau);
        Datenquelle quelle;
        quelle.art = Datenbankart::Server;
        quelle.server = m_server->zugang();
        if (!DatenquelleSpeichern(quelle))
            qFatal("Die Testdatenbank kann nicht in kalvento.ini eingetragen werden.");
        SetzeServerKennwortQuelle([](const Serverzugang&) { return Testserver::kennwort(); });
    }

    // Another workstation: a connection of its own to the fixture's database.
    std::unique_ptr<kalvento::data::Connection> eigeneVerbindung() const {
        if (m_server)
            return m_server->verbinden();
        return kalvento::data::openSqlCipher(datenbank(), kalvento::data::DatenbankKennwort());
    }

#ifdef KALVENTO_TEST_MIT_INSTALLATION
    // A fresh installation database below the program directory; a password other than the
    // installation's default is written to kalvento.ini, as the installation tool does. On
    // the server the same schema, stored queries and initial rows in a database of its own.
    void installationAnlegen(
        const QString& dbKennwort = QString::fromLatin1(kalvento::data::StandardDatenbankKennwort),
        const QString& adminKennwort = QStringLiteral("admin")) {
        if (AufDemServer()) {
            serverdatenbankAnlegen("installation-" + adminKennwort,
                                   [adminKennwort](kalvento::data::Connection& verbindung) {
                                       verbindung.executeScript("BEGIN");
                                       kalvento::installation::SchemaAnlegen(verbindung,
                                                                             adminKennwort);
                                       verbindung.executeScript("COMMIT");
                                   });
            return;
        }
        InstallationsdatenbankAnlegen(datenbank(), dbKennwort, adminKennwort);
        if (dbKennwort != QLatin1String(kalvento::data::StandardDatenbankKennwort))
            kalvento::data::SchreibeDatenbankKennwort(dbKennwort);
    }
#endif

#ifdef KALVENTO_TEST_MIT_SHELL
    // The scripted message service installed by the last reset.
    kalvento::shell::SkriptMeldungsdienst* skript = nullptr;
    kalvento::shell::SpeicherKennwortspeicher* schluesselbund = nullptr;
#endif

private:
    void zuruecksetzen(bool sitzung) {
        using namespace kalvento;
        QStandardPaths::setTestModeEnabled(true);
        data::SetzeProgrammverzeichnis(QString());
        data::SetzeBenutzereinstellungsdatei(QString());
        data::SetzeMeldungsZiel(nullptr);
        data::SetzeServerKennwortQuelle(nullptr);
        if (sitzung)
            SitzungZuruecksetzen();
#ifdef KALVENTO_TEST_MIT_SHELL
        // Installing the service also routes the data layer's messages through it.
        skript = shell::SkriptMeldungenInstallieren();
        schluesselbund = static_cast<shell::SpeicherKennwortspeicher*>(
            shell::SetzeKennwortspeicher(std::make_unique<shell::SpeicherKennwortspeicher>()));
        // As the program's start-up: server passwords come from the (fresh) keyring.
        shell::ServerKennwortQuelleInstallieren();
        shell::SetzeDialogausfuehrung([](QDialog&) { return 0; });
        shell::SetzeSystemstarter({[](const QString&, const QStringList&) { return false; },
                                   [](const QUrl&) { return false; }});
        shell::SetzeStatuszeilenZiel(nullptr);
        shell::StatuszeileSetzen(QString());
        shell::SetzeMdiBereich(nullptr);
        shell::SetzeDruckerZiel(nullptr);
        shell::SetzeErinnerungspruefung(nullptr);
        shell::SetzeNaechsteErinnerungspruefung(QDateTime());
#endif
#ifdef KALVENTO_TEST_MIT_BERICHTEN
        berichte::SetzeDruckziel(nullptr);
        berichte::VorschauAnzeigen() = [](QWidget* vorschau) { delete vorschau; };
#endif
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Testserverdatenbank> m_server;
};

} // namespace testhilfe
