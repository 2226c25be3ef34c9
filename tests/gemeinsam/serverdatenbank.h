#pragma once
// A fresh database of its own in the throwaway test cluster (KALVENTO_TEST_SERVER, a libpq
// connection string of a role that may create databases), dropped again at the end. Without
// the variable the server tests are skipped, unless KALVENTO_TEST_SERVER_PFLICHT=1 says the
// cluster must be there (the test command sets it).

#include "backend.h"
#include "datenquelle.h"
#include "dberror.h"

#include <QCoreApplication>
#include <QTest>
#include <atomic>

#if __has_include("installation.h")
#include "installation.h"
#endif

namespace testhilfe {

class Serverdatenbank {
public:
    static bool verfuegbar() {
        const bool da = !qEnvironmentVariableIsEmpty("KALVENTO_TEST_SERVER");
        if (!da && qEnvironmentVariable("KALVENTO_TEST_SERVER_PFLICHT") == "1")
            qFatal("KALVENTO_TEST_SERVER fehlt, die Servertests sind aber verlangt.");
        return da;
    }

    Serverdatenbank() {
        static std::atomic<int> zaehler{0};
        m_name = QString("kvtest_%1_%2").arg(QCoreApplication::applicationPid()).arg(++zaehler);
        m_zugang = zugangAus(qEnvironmentVariable("KALVENTO_TEST_SERVER"));
        auto verwaltung = kalvento::data::openPostgres(m_zugang.verbindungstext());
        // A UTF-8 ctype, so texts compared without letter case fold umlauts too.
        verwaltung->executeScript("CREATE DATABASE " + m_name +
                                  " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' "
                                  "LC_CTYPE 'C.UTF-8'");
        m_zugang.datenbank = m_name;
    }
    ~Serverdatenbank() {
        kalvento::data::Serverzugang verwaltung = m_zugang;
        verwaltung.datenbank = QStringLiteral("postgres");
        try {
            kalvento::data::openPostgres(verwaltung.verbindungstext())
                ->executeScript("DROP DATABASE IF EXISTS " + m_name + " WITH (FORCE)");
        } catch (const kalvento::data::DbError& fehler) {
            qWarning("Testdatenbank %s bleibt liegen: %s", qPrintable(m_name),
                     qPrintable(fehler.text()));
        }
    }
    Serverdatenbank(const Serverdatenbank&) = delete;
    Serverdatenbank& operator=(const Serverdatenbank&) = delete;

    const QString& name() const { return m_name; }
    const kalvento::data::Serverzugang& zugang() const { return m_zugang; }
    kalvento::data::Datenquelle quelle() const {
        kalvento::data::Datenquelle quelle;
        quelle.art = kalvento::data::Datenbankart::Server;
        quelle.server = m_zugang;
        return quelle;
    }
    std::unique_ptr<kalvento::data::Connection> verbinden() const {
        return kalvento::data::openPostgres(m_zugang.verbindungstext());
    }

#if __has_include("installation.h")
    // The installation's schema, stored queries and start rows, in one transaction.
    void installieren(const QString& adminKennwort) {
        auto verbindung = verbinden();
        verbindung->beginTransaction(true);
        kalvento::installation::SchemaAnlegen(*verbindung, adminKennwort);
        verbindung->commit();
    }
#endif

    // The parts of a libpq connection string "key=value ..." (values without blanks).
    static kalvento::data::Serverzugang zugangAus(const QString& verbindungstext) {
        kalvento::data::Serverzugang zugang;
        for (const QString& teil : verbindungstext.split(' ', Qt::SkipEmptyParts)) {
            const QString schluessel = teil.section('=', 0, 0);
            const QString wert = teil.section('=', 1);
            if (schluessel == "host")
                zugang.host = wert;
            else if (schluessel == "port")
                zugang.port = wert.toInt();
            else if (schluessel == "user")
                zugang.anwender = wert;
            else if (schluessel == "password")
                zugang.kennwort = wert;
            else if (schluessel == "dbname")
                zugang.datenbank = wert;
        }
        zugang.sslModus = QStringLiteral("disable");
        return zugang;
    }

private:
    QString m_name;
    kalvento::data::Serverzugang m_zugang;
};

} // namespace testhilfe
