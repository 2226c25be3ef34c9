/*
 * Builds a fresh installation through the shared test environment and opens it as the program's
 * database, adding demo data on request. Two helpers run SQL on it: one returns a single value,
 * the other turns an engine error into its number.
 */
#include "testinstallation.h"

#include "dberror.h"
#include "demodaten.h"
#include "installation.h"

using namespace kalvento;

TestInstallation::TestInstallation(int demoUmfang) {
    m_umgebung.installationAnlegen(TestDbKennwort, TestAdminKennwort);
    m_pfad = m_umgebung.datenbank();
    m_db = data::OpenDatabase(); // the file with its key, or the server
    if (demoUmfang > 0)
        installation::DemodatenErzeugen(m_db, demoUmfang);
}

TestInstallation::~TestInstallation() {
    m_db.Close();
}

QVariant TestInstallation::wert(const QString& sql, const QVariantList& werte) {
    data::Recordset rs = m_db.OpenRecordset(sql, data::dbOpenSnapshot, 0, werte);
    // An empty result gives an invalid QVariant rather than an error.
    return rs.RecordCount() > 0 ? rs.Fields(0) : QVariant();
}

int TestInstallation::fehlerNummer(const QString& sql, const QVariantList& werte) {
    try {
        m_db.Execute(sql, werte);
        return 0;
    } catch (const data::DbError& fehler) {
        // Only data::DbError is caught; any other exception reaches the test.
        return fehler.nummer();
    }
}
