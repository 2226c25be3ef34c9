#pragma once
// The engine a test program runs against. A test program registered a second time with
// KALVENTO_TEST_ENGINE=server runs the same cases on the PostgreSQL server of the throwaway
// test cluster (scripts/pg-testcluster.sh): KALVENTO_TEST_SERVER is the libpq connection
// string of a role that may create databases. Every fixture gets a database of its own,
// created fresh and dropped at its end. Without KALVENTO_TEST_SERVER the server variant is
// skipped, unless KALVENTO_TEST_SERVER_PFLICHT=1 (the test command) makes that a failure.

#include "backend.h"
#include "datenquelle.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>

namespace testhilfe {

inline bool AufDemServer() {
    return qEnvironmentVariable("KALVENTO_TEST_ENGINE") == QLatin1String("server");
}

inline bool TestserverPflicht() {
    return qEnvironmentVariable("KALVENTO_TEST_SERVER_PFLICHT") == QLatin1String("1");
}

// In initTestCase() of a test class that runs on both engines: the server variant without a
// test server is skipped as a whole (or fails when the server tests are required).
#define TESTHILFE_ENGINE_BEREIT()                                                                  \
    do {                                                                                           \
        if (testhilfe::AufDemServer() && !testhilfe::Testserver::vorhanden()) {                    \
            if (testhilfe::TestserverPflicht())                                                    \
                QFAIL("KALVENTO_TEST_SERVER fehlt, die Servertests sind aber verlangt "            \
                      "(KALVENTO_TEST_SERVER_PFLICHT=1).");                                        \
            QSKIP("Kein Testserver: KALVENTO_TEST_SERVER ist nicht gesetzt.");                     \
        }                                                                                          \
    } while (0)

// For a test of the test server itself (always on the server, registered once).
#define TESTHILFE_SERVER_BEREIT()                                                                  \
    do {                                                                                           \
        if (!testhilfe::Testserver::vorhanden()) {                                                 \
            if (testhilfe::TestserverPflicht())                                                    \
                QFAIL("KALVENTO_TEST_SERVER fehlt, die Servertests sind aber verlangt "            \
                      "(KALVENTO_TEST_SERVER_PFLICHT=1).");                                        \
            QSKIP("Kein Testserver: KALVENTO_TEST_SERVER ist nicht gesetzt.");                     \
        }                                                                                          \
    } while (0)

// A case about the encrypted file itself (its key, its locks, its copies) has no
// counterpart on the server.
#define TESTHILFE_NUR_DATEI(grund)                                                                 \
    do {                                                                                           \
        if (testhilfe::AufDemServer())                                                             \
            QSKIP("Nur für die lokale Datei: " grund);                                             \
    } while (0)

// The test cluster named by KALVENTO_TEST_SERVER.
class Testserver {
public:
    static bool vorhanden() { return !qEnvironmentVariable("KALVENTO_TEST_SERVER").isEmpty(); }

    // The connection string's values ("host=… port=… user=… password=… dbname=…", written
    // unquoted by the cluster script).
    static QString angabe(const QString& schluessel) {
        for (const QString& teil :
             qEnvironmentVariable("KALVENTO_TEST_SERVER").split(' ', Qt::SkipEmptyParts)) {
            if (teil.section('=', 0, 0) == schluessel)
                return teil.section('=', 1);
        }
        return {};
    }
    static QString kennwort() { return angabe("password"); }

    // The way to a database of the cluster; the password is kept apart, as the program keeps
    // it in the keyring.
    static kalvento::data::Serverzugang zugang(const QString& datenbank) {
        kalvento::data::Serverzugang zugang;
        zugang.host = angabe("host");
        zugang.port = angabe("port").toInt();
        zugang.anwender = angabe("user");
        zugang.datenbank = datenbank;
        zugang.sslModus = QStringLiteral("disable");
        return zugang;
    }
    // A connection of its own, the password included.
    static std::unique_ptr<kalvento::data::Connection> verbinden(const QString& datenbank) {
        kalvento::data::Serverzugang mitKennwort = zugang(datenbank);
        mitKennwort.kennwort = kennwort();
        return kalvento::data::openPostgres(mitKennwort.verbindungstext());
    }
    // For a second process: libpq takes the password from the environment.
    static QProcessEnvironment prozessumgebung() {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        if (vorhanden())
            umgebung.insert("PGPASSWORD", kennwort());
        return umgebung;
    }

    // A database name no other test program uses at the same time.
    static QString neuerName(const QString& art) {
        static int zaehler = 0;
        return QString("kvtest_%1_%2_%3")
            .arg(art)
            .arg(QCoreApplication::applicationPid())
            .arg(++zaehler);
    }
    static void anlegen(const QString& name, const QString& vorlage = QString()) {
        verbinden("postgres")
            ->executeScript(vorlage.isEmpty()
                                ? "CREATE DATABASE " + name +
                                      " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' "
                                      "LC_CTYPE 'C.UTF-8'"
                                : "CREATE DATABASE " + name + " TEMPLATE " + vorlage);
    }
    static void entfernen(const QString& name) {
        verbinden("postgres")->executeScript("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    }
};

// A database of its own in the test cluster, dropped at the end. Made by aufbau; with a
// template name, aufbau runs once per test program on a template database that every
// further database copies (the schema scripts and the administrator's password hash are
// the slow part, copying a database is not).
class Testserverdatenbank {
public:
    using Aufbau = std::function<void(kalvento::data::Connection&)>;

    Testserverdatenbank(const QString& vorlage, const Aufbau& aufbau)
        : m_name(Testserver::neuerName("db")) {
        if (!Testserver::vorhanden())
            throw std::runtime_error("Kein Testserver: KALVENTO_TEST_SERVER ist nicht gesetzt.");
        if (vorlage.isEmpty()) {
            Testserver::anlegen(m_name);
            aufbau(*Testserver::verbinden(m_name));
            return;
        }
        QHash<QString, QString>& namen = vorlagen();
        if (!namen.contains(vorlage)) {
            const QString name = Testserver::neuerName("vorlage");
            Testserver::anlegen(name);
            if (namen.isEmpty())
                qAddPostRoutine(&vorlagenEntfernen);
            namen.insert(vorlage, name);
            aufbau(*Testserver::verbinden(name)); // closed again before it is copied
        }
        Testserver::anlegen(m_name, namen.value(vorlage));
    }
    ~Testserverdatenbank() {
        try {
            Testserver::entfernen(m_name);
        } catch (const std::exception& fehler) {
            qWarning("Die Testdatenbank %s bleibt liegen: %s", qPrintable(m_name), fehler.what());
        }
    }
    Testserverdatenbank(const Testserverdatenbank&) = delete;
    Testserverdatenbank& operator=(const Testserverdatenbank&) = delete;

    const QString& name() const { return m_name; }
    kalvento::data::Serverzugang zugang() const { return Testserver::zugang(m_name); }
    std::unique_ptr<kalvento::data::Connection> verbinden() const {
        return Testserver::verbinden(m_name);
    }
    // The key of the program's shared connection (OffeneHandles, VerbindungFreigeben).
    QString schluessel() const { return "server:" + zugang().bezeichnung(); }

private:
    // The templates of this test program (key -> database), dropped when its application
    // object ends, while the engine is still there.
    static QHash<QString, QString>& vorlagen() {
        static QHash<QString, QString> namen;
        return namen;
    }
    static void vorlagenEntfernen() {
        for (const QString& name : std::as_const(vorlagen())) {
            try {
                Testserver::entfernen(name);
            } catch (const std::exception&) {
                // the cluster is thrown away with everything in it
            }
        }
        vorlagen().clear();
    }
    QString m_name;
};

} // namespace testhilfe
