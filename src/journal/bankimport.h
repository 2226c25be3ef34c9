#pragma once
// Reading account statements: ISO 20022 camt.053 (versions .001.02 and .001.08, also several
// statements in one ZIP file) into the bank turnover table Umsatz, from which the bank
// takeover journals them. Where each row came from (account, the bank's reference) is kept
// in UmsatzHerkunft, so an entry read twice is recognised and skipped.

#include <QString>

namespace kalvento::data {
class Database;
}

namespace kalvento::journal {

struct BankimportErgebnis {
    int gelesen = 0;       // booked entries found in the file
    int neu = 0;           // written into Umsatz
    int uebersprungen = 0; // already read before (or twice in the file)
};

// Reads the statement file (or ZIP of statements) at pfad and writes its new booked entries
// into Umsatz, all in one transaction. Throws data::DbError with a German text when the file
// cannot be read or is not a camt.053 account statement; nothing is written then.
BankimportErgebnis BankauszugEinlesen(data::Database& db, const QString& pfad,
                                      const QString& anwender);

// The result as the user reads it, e.g. "12 Buchungen gelesen: 10 neu, 2 bereits vorhanden."
QString BankimportMeldung(const BankimportErgebnis& ergebnis);

} // namespace kalvento::journal
