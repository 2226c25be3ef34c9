/*
 * Converts between journal amount texts and doubles, through data::Geld for output and
 * data::Dezimal for trimmed input.
 */
#include "betragstext.h"

#include "geld.h"

namespace kalvento::journal {

QString BetragText(double betrag) {
    return data::Geld::ausDouble(betrag).zahl();
}

std::optional<double> BetragAusText(const QString& text) {
    if (const auto zahl = data::Dezimal::ausText(text.trimmed()))
        return zahl->alsDouble();
    return std::nullopt;
}

// "1.234,50" gives "-1.234,50".
QString GegenbetragText(const QString& text) {
    if (const auto betrag = BetragAusText(text))
        return BetragText(-*betrag);
    return text;
}

} // namespace kalvento::journal
