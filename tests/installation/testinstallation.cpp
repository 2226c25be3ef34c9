#include "testinstallation.h"

#include "dberror.h"
#include "demodaten.h"
#include "installation.h"

#include <QDir>
#include <QFile>

using namespace kalvento;

namespace {

// The installation is made once per test run; every test gets its own copy of the file.
const QString& vorlage() {
    static QTemporaryDir verzeichnis;
    static const QString pfad = [] {
        const QString datei = verzeichnis.filePath("Vorlage.mdb");
        installation::InstallationsdatenbankErstellen(datei, TestDbKennwort, TestAdminKennwort);
        return datei;
    }();
    return pfad;
}

} // namespace

TestInstallation::TestInstallation(int demoUmfang) {
    QDir(m_verzeichnis.path()).mkpath("DB");
    m_pfad = m_verzeichnis.filePath("DB/Daten.mdb");
    if (!QFile::copy(vorlage(), m_pfad))
        qFatal("Die Testdatenbank kann nicht angelegt werden: %s", qPrintable(m_pfad));
    m_db = data::OpenDatabase(m_pfad, TestDbKennwort);
    if (demoUmfang > 0)
        installation::DemodatenErzeugen(m_db, demoUmfang);
}

TestInstallation::~TestInstallation() {
    m_db.Close();
    data::VerbindungFreigeben(m_pfad);
}

QVariant TestInstallation::wert(const QString& sql, const QVariantList& werte) {
    data::Recordset rs = m_db.OpenRecordset(sql, data::dbOpenSnapshot, 0, werte);
    return rs.RecordCount() > 0 ? rs.Fields(0) : QVariant();
}

int TestInstallation::fehlerNummer(const QString& sql, const QVariantList& werte) {
    try {
        m_db.Execute(sql, werte);
        return 0;
    } catch (const data::DbError& fehler) {
        return fehler.nummer();
    }
}
