/*
 * Resolves the program directory in three steps: a directory set at run time, then the environment
 * variable, then the executable's directory. The database and configuration paths are derived from
 * it on every call, so a later SetzeProgrammverzeichnis moves both. The database password is read
 * from the INI file under Datenbank/Kennwort, with the default constant as fallback. Storing it
 * limits the file to its owner before and after writing, and confirms the result by reading the
 * value back. New keys come from libsodium's random generator.
 */
#include "programmumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <sodium.h>
#include <stdexcept>

namespace kalvento::data {
namespace {
// A function-local static is built on first use, so the override exists whenever it is first
// needed. Empty means no directory was set.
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
    // An empty argument clears the override, so the environment variable and the executable's
    // directory apply again. A relative path is made absolute against the working directory at the
    // time of this call, not at the time of later use.
    gesetztesVerzeichnis() = verzeichnis.isEmpty() ? QString() : QDir(verzeichnis).absolutePath();
}

QString DatenbankPfad() {
    return Programmverzeichnis() + "/DB/Daten.mdb";
}

QString KonfigurationsPfad() {
    return Programmverzeichnis() + "/kalvento.ini";
}

QString DatenbankKennwort() {
    return DatenbankKennwortAus(KonfigurationsPfad());
}

QString DatenbankKennwortAus(const QString& konfigurationsPfad) {
    const QSettings konfiguration(konfigurationsPfad, QSettings::IniFormat);
    return konfiguration.value("Datenbank/Kennwort", StandardDatenbankKennwort).toString();
}

bool SchreibeDatenbankKennwort(const QString& kennwort) {
    return DatenbankKennwortSpeichern(KonfigurationsPfad(), kennwort);
}

bool DatenbankKennwortSpeichern(const QString& konfigurationsPfad, const QString& kennwort) {
    // Only the owner may read the file that holds the key to the data: a new file gets its
    // mode before the key is in it.
    const auto nurEigentuemer = QFile::ReadOwner | QFile::WriteOwner;
    // A directory at that path cannot hold the settings, so false comes back before anything is
    // created or changed.
    if (QFileInfo(konfigurationsPfad).isDir())
        return false;
    if (!QFile::exists(konfigurationsPfad)) {
        QFile neu(konfigurationsPfad);
        // NewOnly makes the open fail if another process created the file in the meantime, and
        // then false comes back.
        if (!neu.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            !neu.setPermissions(nurEigentuemer))
            return false;
    }
    if (!QFile::setPermissions(konfigurationsPfad, nurEigentuemer))
        return false;
    {
        QSettings konfiguration(konfigurationsPfad, QSettings::IniFormat);
        konfiguration.setValue("Datenbank/Kennwort", kennwort);
        konfiguration.sync();
        if (konfiguration.status() != QSettings::NoError)
            return false;
    }
    // The mode is set again after writing. The value is read back through a fresh QSettings, so
    // true means the key really is in the file.
    return QFile::setPermissions(konfigurationsPfad, nurEigentuemer) &&
           DatenbankKennwortAus(konfigurationsPfad) == kennwort;
}

QString ZufaelligesDatenbankKennwort() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium konnte nicht initialisiert werden");
    QByteArray zufall(32, Qt::Uninitialized);
    randombytes_buf(zufall.data(), size_t(zufall.size()));
    // Hex encoding gives 64 characters from 0-9 and a-f, which stand in an INI value without
    // escaping.
    return QString::fromLatin1(zufall.toHex());
}

} // namespace kalvento::data
