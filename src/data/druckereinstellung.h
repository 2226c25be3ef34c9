#pragma once
// The printer chosen in "&Druckereinrichtung", the program's default printer. This module
// alone reads and writes the setting (key "Drucker" of the per-user settings store); the
// shell's printer setup writes it and the report runner prints on it.

#include <QString>

namespace kalvento::data {

QString Standarddrucker(); // the chosen printer's name; empty means the system's default
void SetzeStandarddrucker(const QString& drucker);

} // namespace kalvento::data
