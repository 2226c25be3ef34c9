#pragma once
// A fresh installation database in its own temporary program directory, for one test, on
// the shared fixture (grundumgebung.h) that resets every process-wide value.

#include "../gemeinsam/grundumgebung.h"
#include "database.h"

#include <QString>
#include <QVariant>

constexpr const char* TestDbKennwort = "kvo2958rbh";
constexpr const char* TestAdminKennwort = "Anfang#2024";

class TestInstallation {
public:
    // demoUmfang > 0 adds the demo data of that size.
    explicit TestInstallation(int demoUmfang = 0);
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    const QString& pfad() const { return m_pfad; }
    kalvento::data::Database& db() { return m_db; }

    // The first column of the first row of an SQL text with "?" values.
    QVariant wert(const QString& sql, const QVariantList& werte = {});
    // The engine error number of an action statement; 0 when it succeeds.
    int fehlerNummer(const QString& sql, const QVariantList& werte = {});

private:
    testhilfe::Grundumgebung m_umgebung;
    QString m_pfad;
    kalvento::data::Database m_db;
};
