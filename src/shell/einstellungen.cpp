#include "einstellungen.h"

namespace kalvento::shell {

namespace {
QString& Datei() {
    static QString datei;
    return datei;
}
} // namespace

std::unique_ptr<QSettings> Einstellungen() {
    std::unique_ptr<QSettings> einstellungen;
    if (Datei().isEmpty())
        // No organisation: the store is named by the program title alone, as the report
        // runner's printer choice is.
        einstellungen = std::make_unique<QSettings>(
            QString::fromUtf8(data::EinstellungsOrganisation), QString::fromUtf8(EinstellungsName));
    else
        einstellungen = std::make_unique<QSettings>(Datei(), QSettings::IniFormat);
    einstellungen->beginGroup(QStringLiteral("Settings"));
    return einstellungen;
}

void SetzeEinstellungsdatei(const QString& iniPfad) {
    Datei() = iniPfad;
}

} // namespace kalvento::shell
