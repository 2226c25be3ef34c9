#include "bankimport.h"

#include "dberror.h"

namespace kalvento::journal {

// Placeholder until the statement reader is in; refuses every file.
BankimportErgebnis BankauszugEinlesen(data::Database&, const QString&, const QString&) {
    throw data::DbError(3001, QStringLiteral("Das Einlesen von Kontoauszügen ist noch nicht "
                                             "verfügbar."));
}

QString BankimportMeldung(const BankimportErgebnis& ergebnis) {
    return QStringLiteral("%1 Buchungen gelesen: %2 neu, %3 bereits vorhanden.")
        .arg(ergebnis.gelesen)
        .arg(ergebnis.neu)
        .arg(ergebnis.uebersprungen);
}

} // namespace kalvento::journal
