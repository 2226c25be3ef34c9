#include "programmumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace kalvento::data {
namespace {
QString& gesetztesVerzeichnis() {
    static QString verzeichnis;
    return verzeichnis;
}
} // namespace

QString Programmverzeichnis() {
    if (!gesetztesVerzeichnis().isEmpty())
        return gesetztesVerzeichnis();
    const QString ausUmgebung = qEnvironmentVariable("KALVENTO_PROGRAMMVERZEICHNIS");
    if (!ausUmgebung.isEmpty())
        return QDir(ausUmgebung).absolutePath();
    return QCoreApplication::applicationDirPath();
}

void SetzeProgrammverzeichnis(const QString& verzeichnis) {
    gesetztesVerzeichnis() = verzeichnis.isEmpty() ? QString() : QDir(verzeichnis).absolutePath();
}

QString DatenbankPfad() {
    return Programmverzeichnis() + "/DB/Daten.mdb";
}

QString KonfigurationsPfad() {
    return Programmverzeichnis() + "/kalvento.ini";
}

QString DatenbankKennwort() {
    const QSettings konfiguration(KonfigurationsPfad(), QSettings::IniFormat);
    return konfiguration.value("Datenbank/Kennwort", StandardDatenbankKennwort).toString();
}

void SchreibeDatenbankKennwort(const QString& kennwort) {
    QSettings konfiguration(KonfigurationsPfad(), QSettings::IniFormat);
    konfiguration.setValue("Datenbank/Kennwort", kennwort);
    konfiguration.sync();
    // Only the owner may read the file that holds the key to the data.
    QFile::setPermissions(KonfigurationsPfad(), QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace kalvento::data
