/*
 * Forwards both settings calls unchanged to the data layer's per-user settings store.
 */
#include "einstellungen.h"

namespace kalvento::shell {

std::unique_ptr<QSettings> Einstellungen() {
    return data::Benutzereinstellungen();
}

void SetzeEinstellungsdatei(const QString& iniPfad) {
    data::SetzeBenutzereinstellungsdatei(iniPfad);
}

} // namespace kalvento::shell
