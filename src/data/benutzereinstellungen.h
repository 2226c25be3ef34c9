#pragma once
// The per-user settings store of the program: organisation "Velmar", application
// "Velmar Kalvento 2010", section "Settings" (window position and bars, last user, the
// chosen printer). Tests point it at a file of their own so they never touch a user's
// settings.

#include <QSettings>
#include <QString>
#include <memory>

namespace kalvento::data {

// A settings object already positioned in the group "Settings".
std::unique_ptr<QSettings> Benutzereinstellungen();
void SetzeBenutzereinstellungsdatei(const QString& iniPfad); // empty: the user's native store
QString Benutzereinstellungsdatei();                         // empty: the native store

} // namespace kalvento::data
