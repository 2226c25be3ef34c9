#pragma once
// Drawing document numbers from the named counters in NummernKreise.

#include <QString>

namespace kalvento::data {

// Advances the counter by schritt in one transaction and returns the new value.
// An unknown key: the message "Nummerkreis nicht gefunden!" and 0. A draw past 32767:
// DbError 3350 with a German message; nothing is stored. Other errors pass to the caller.
int NummerkreisHolen(const QString& schluessel, int schritt = 1);

} // namespace kalvento::data
