#pragma once
// The bank takeover: each bank turnover row (Umsatz) not yet journalled becomes one journal
// entry. Which rows were taken is recorded in UmsatzUebernahme, so a second run takes only
// new rows; Umsatz itself stays as delivered. All rows of a run are taken in one
// transaction, or none.

#include <QDateTime>
#include <QString>

namespace kalvento::data {
class Database;
}

namespace kalvento::journal {

// The entry's revenue account for bank rows.
constexpr int BankErloeskontoID = 3;

// The six characters after "TAN: " in a purpose text; empty when it has none.
QString TanAusVerwendungszweck(const QString& verwendungszweck);

// The standard VAT rate: the highest rate of the VAT table. Throws a DbError with a German
// text when the table holds none.
double StandardMwStSatz(data::Database& db);

// Journals the rows not taken before, newest first; returns how many were taken.
int BankumsaetzeUebernehmen(data::Database& db, const QString& anwender,
                            const QDateTime& jetzt = QDateTime::currentDateTime());

// "3 Bankumsätze übernommen." / "1 Bankumsatz übernommen." / "Keine neuen Bankumsätze
// vorhanden."
QString UebernahmeMeldung(int anzahl);

} // namespace kalvento::journal
