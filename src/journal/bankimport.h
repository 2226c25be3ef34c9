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
// into Umsatz, with their origin in UmsatzHerkunft (account, the bank's reference or Null,
// the file name, in a ZIP "archiv.zip/auszug.xml", the time and the user), all in one
// transaction. An entry is skipped when its account already holds its bank reference
// (letter case ignored, as the unique index compares); an entry without reference when its
// account already holds an entry without reference of the same value date, amount, booking
// text and remittance text. Equal entries without reference within one statement are
// separate bookings (two equal card payments of a day); the same statement read again, also
// from a second file of the same ZIP, adds nothing. Rows filled into Umsatz from elsewhere
// (without origin) are never matched. New rows are numbered past every number Umsatz, its
// origin and the takeover have used. Throws data::DbError with a German text when the file
// cannot be read or is not a camt.053 account statement; nothing is written then.
BankimportErgebnis BankauszugEinlesen(data::Database& db, const QString& pfad,
                                      const QString& anwender);

// The result as the user reads it, e.g. "12 Buchungen gelesen: 10 neu, 2 bereits vorhanden."
QString BankimportMeldung(const BankimportErgebnis& ergebnis);

} // namespace kalvento::journal
