#pragma once
// The opening balance of a journal month: the balance the month before ended with.
//
//     const double bestand = MonatsbestandVormonat(db, 2026, 4);  // end of April 2026
//
// The stored query qryprmMonatsBestandVormonat gives a month's opening balance M (kept on
// its first entry) and the sum B of its amounts; month 0 stands for December of the year
// before.

#include <QDate>
#include <QVariant>
#include <memory>

namespace kalvento::data {
class Database;
class Statement;
} // namespace kalvento::data

namespace kalvento::journal {

// M + B rounded to three decimals (half to even), or 0 when both are negative or one is
// missing.
double MonatsbestandBerechnen(const QVariant& monatsanfangsbestand, const QVariant& betrag);

// The balance at the end of month monat of jahr (0 when the month has no entries).
double MonatsbestandVormonat(data::Database& db, int jahr, int monat);

// The same stored query prepared once, for a caller that asks for many months in a row
// (the bank takeover asks once per row).
class Monatsbestaende {
public:
    explicit Monatsbestaende(data::Database& db);
    ~Monatsbestaende();
    double vormonat(int jahr, int monat);

private:
    std::unique_ptr<data::Statement> m_abfrage;
    int m_spalteBestand = -1;
    int m_spalteBetrag = -1;
};

// The month before the month of datum: for January, December of the year before.
struct Monat {
    int jahr;
    int monat;
};
Monat VormonatVon(const QDate& datum);

} // namespace kalvento::journal
