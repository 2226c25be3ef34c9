/*
 * Hands out settings objects, each already inside the group "Settings". They use either the user's
 * native store, named by the program's organisation and application constants, or an INI file set
 * by SetzeBenutzereinstellungsdatei.
 */
#include "benutzereinstellungen.h"

#include "programmumgebung.h"

namespace kalvento::data {

namespace {
QString& datei() {
    // Static inside the function; its empty start value selects the native store until a path is
    // set.
    static QString pfad;
    return pfad;
}
} // namespace

std::unique_ptr<QSettings> Benutzereinstellungen() {
    std::unique_ptr<QSettings> einstellungen;
    if (datei().isEmpty())
        einstellungen = std::make_unique<QSettings>(QString::fromUtf8(EinstellungsOrganisation),
                                                    QString::fromUtf8(EinstellungsAnwendung));
    else
        einstellungen = std::make_unique<QSettings>(datei(), QSettings::IniFormat);
    einstellungen->beginGroup(QStringLiteral("Settings"));
    return einstellungen;
}

void SetzeBenutzereinstellungsdatei(const QString& iniPfad) {
    datei() = iniPfad;
}

QString Benutzereinstellungsdatei() {
    return datei();
}

} // namespace kalvento::data
