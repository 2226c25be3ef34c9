#pragma once
// A fresh database of its own in the throwaway test cluster (testserver.h), dropped again at
// the end, for a test that uses the server beside the local file in one program (the engine
// comparison, the work reports on both engines). Its access holds the password.

#include "backend.h"
#include "datenquelle.h"
#include "testserver.h"

#include <QTest>

#if __has_include("installation.h")
#include "installation.h"
#endif

namespace testhilfe {

class Serverdatenbank {
public:
    static bool verfuegbar() {
        const bool da = Testserver::vorhanden();
        if (!da && TestserverPflicht())
            qFatal("KALVENTO_TEST_SERVER fehlt, die Servertests sind aber verlangt.");
        return da;
    }

    Serverdatenbank() : m_name(Testserver::neuerName("db")) {
        Testserver::anlegen(m_name);
        m_zugang = Testserver::zugang(m_name);
        m_zugang.kennwort = Testserver::kennwort();
    }
    ~Serverdatenbank() {
        try {
            Testserver::entfernen(m_name);
        } catch (const std::exception& fehler) {
            qWarning("Testdatenbank %s bleibt liegen: %s", qPrintable(m_name), fehler.what());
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

private:
    QString m_name;
    kalvento::data::Serverzugang m_zugang;
};

} // namespace testhilfe
