#pragma once
// The controls and input checks the catalogue and project windows share: the named controls
// of every window, amount and duration fields that tidy themselves when left, and the
// readers that refuse what is not a real amount, number of days or date.
//
//     BetragsfeldEinrichten(txtModul[2]);                  // "1234,5" → "1.234,50" on leaving
//     const auto kosten = BetragLesen(txtModul[2], "Modulkosten");
//     if (!kosten)
//         return;                                           // refused, the user was told

#include "feldbau.h"
#include "geld.h"

#include <QDate>
#include <QString>
#include <optional>

class QLineEdit;

namespace kalvento::catalogue {

using shell::Beschriftung;
using shell::Knopf;
using shell::Textfeld;
using shell::TextSetzen; // read back with shell::FeldText
using shell::Zeichen;
using shell::Zeile;

// Leaving the field with a text: an amount is shown as "1.234,56"; anything else gives the
// message "Es sind nur nummerische Werte zugelassen!", empties the field and gives it the
// focus back.
void BetragsfeldEinrichten(QLineEdit* feld);
// The same for a number of days ("2,5").
void TagefeldEinrichten(QLineEdit* feld);

// The amount in the field; empty reads as 0. A text that is no amount (or a negative one
// where that is not allowed) is refused with a message naming the field.
std::optional<data::Geld> BetragLesen(QLineEdit* feld, const QString& bezeichnung,
                                      bool negativErlaubt = false);
// The days in the field, a decimal of at least 0; empty or anything else is refused.
std::optional<data::Dezimal> TageLesen(QLineEdit* feld, const QString& bezeichnung);
// The date in the field ("24.05.2026"); empty gives an invalid date. A date that does not
// exist is refused.
std::optional<QDate> DatumLesen(QLineEdit* feld, const QString& bezeichnung);

QString DatumText(const QDate& datum); // "24.05.2026", "" for none

} // namespace kalvento::catalogue
