/*
 * Keeps the default printer as a string under the key "Drucker" in the store that
 * Benutzereinstellungen() returns; an unset key reads as empty.
 */
#include "druckereinstellung.h"

#include "benutzereinstellungen.h"

namespace kalvento::data {

namespace {
const QString Schluessel = QStringLiteral("Drucker");
} // namespace

QString Standarddrucker() {
    return Benutzereinstellungen()->value(Schluessel).toString();
}

void SetzeStandarddrucker(const QString& drucker) {
    Benutzereinstellungen()->setValue(Schluessel, drucker);
}

} // namespace kalvento::data
