#pragma once
// The number fields of the invoice editor: reading an exact decimal with a clear German
// refusal, and the typing aids of a field.
//
//     ZahlenfeldEinrichten(txtAnzahl, txtLohn);  // Enter moves on, letters are taken back
//     const auto anzahl = DezimalLesen(txtAnzahl, "Anzahl", Dezimal(0), Dezimal(99999));
//     if (!anzahl)
//         return;                                  // refused, the user was told
//
// Typing: after each key a content that is no number (digits, one comma, points between
// groups) loses its last character with a beep; Escape empties the field; Enter moves the
// focus to the next field, or beeps when the field is empty. Leaving a field that holds a
// number shows it as "1.234,50".

#include "geld.h"

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace kalvento::invoicing {

// German input ("1.234,5", "7,5", "12"); an empty field reads as leer. Outside
// [minimum, maximum], with more than maxStellen decimals or no number: a message naming
// the field and the range, the field gets the focus, nullopt.
std::optional<data::Dezimal> DezimalLesen(QWidget* feld, const QString& bezeichnung,
                                          const data::Dezimal& minimum,
                                          const data::Dezimal& maximum,
                                          const data::Dezimal& leer = data::Dezimal(),
                                          int maxStellen = 4);

void ZahlenfeldEinrichten(QLineEdit* feld, QWidget* naechstes);

// The text of a stored number for a field: empty for Null (and for 0 when leerBeiNull).
QString FeldZahl(const data::Dezimal& zahl, bool leerBeiNull = false);

} // namespace kalvento::invoicing
