#pragma once
// A fresh installation database in its own temporary program directory, for one test, on
// the shared fixture (grundumgebung.h) that resets every process-wide value. On the server
// engine (KALVENTO_TEST_ENGINE=server) the same installation in a database of the test
// cluster, chosen in the directory's kalvento.ini.

#include "../gemeinsam/grundumgebung.h"
#include "backend.h"
#include "database.h"

#include <QString>
#include <QVariant>
#include <memory>

constexpr const char* TestDbKennwort = "kvo2958rbh";
constexpr const char* TestAdminKennwort = "Anfang#2024";

class TestInstallation {
public:
    // demoUmfang > 0 adds the demo data of that size.
    explicit TestInstallation(int demoUmfang = 0);
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    // The file, or the key of the program's connection to the server database.
    const QString& pfad() const { return m_pfad; }
    kalvento::data::Database& db() { return m_db; }
    // A connection of its own to the database, for the engine's catalogue.
    std::unique_ptr<kalvento::data::Connection> verbindung() const {
        return m_umgebung.eigeneVerbindung();
    }

    // The first column of the first row of an SQL text with "?" values.
    QVariant wert(const QString& sql, const QVariantList& werte = {});
    // The engine error number of an action statement; 0 when it succeeds.
    int fehlerNummer(const QString& sql, const QVariantList& werte = {});

private:
    testhilfe::Grundumgebung m_umgebung;
    QString m_pfad;
    kalvento::data::Database m_db;
};
