#pragma once
// The per-user settings store of the program: application "Velmar Kalvento 2010",
// section "Settings" (window position and bars, last user). Tests point it at a file of
// their own with SetzeEinstellungsdatei so they never touch a user's settings. The store
// itself is the data layer's (benutzereinstellungen.h), shared with the printer setting.

#include "benutzereinstellungen.h"
#include "programmumgebung.h"

#include <QSettings>
#include <QString>
#include <memory>

namespace kalvento::shell {

constexpr const char* EinstellungsName = data::EinstellungsAnwendung;

// A settings object already positioned in the group "Settings".
std::unique_ptr<QSettings> Einstellungen();
void SetzeEinstellungsdatei(const QString& iniPfad); // empty: the user's native store

} // namespace kalvento::shell
