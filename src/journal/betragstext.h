#pragma once
// Amounts of the journal as its fields show them: "##,##0.00" ("-1.234,50"), and the sign
// flip of the debit/credit choice.

#include <QString>
#include <optional>

namespace kalvento::journal {

QString BetragText(double betrag); // "1.234,50"

// The amount a field's text stands for ("1.234,5", "-100", "12,345"); nullopt for anything
// else, the empty text included.
std::optional<double> BetragAusText(const QString& text);

// The text with the opposite sign, formatted; an empty text or one that is no amount stays
// as it is.
QString GegenbetragText(const QString& text);

} // namespace kalvento::journal
