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
        einstellungen = std::make_unique<QSettings>(QString::fromUtf8(EinstellungsName),
                                                    QString::fromUtf8(EinstellungsName));
    else
        einstellungen = std::make_unique<QSettings>(Datei(), QSettings::IniFormat);
    einstellungen->beginGroup(QStringLiteral("Settings"));
    return einstellungen;
}

void SetzeEinstellungsdatei(const QString& iniPfad) {
    Datei() = iniPfad;
}

} // namespace kalvento::shell
