#pragma once
// Reading numbers the user typed into text fields. A text that is not a number, or a
// number outside the column's range, is refused with a clear message naming the field
// and the allowed range; the field gets the focus with its text selected, and the caller
// stores nothing.
//
//     const auto tage = GanzzahlLesen(txtTage, "Skonto Tage", 0, 32767);
//     if (!tage)
//         return;                                  // refused, the user was told
//
// An empty field reads as leer (0 unless given). Decimal numbers take a comma or a point
// as decimal separator ("7,5" and "7.5"); group separators are not accepted.

#include <QString>
#include <optional>

class QWidget;

namespace kalvento::shell {

constexpr qint64 Int16Max = 32767;
constexpr qint64 Int32Max = 2147483647;

// Pure parsing, no message: nullopt when the text is no number.
std::optional<qint64> GanzzahlAusText(const QString& text);
std::optional<double> DezimalzahlAusText(const QString& text);

// The text of a line edit, combo box or text edit.
QString FeldText(const QWidget* feld);

std::optional<qint64> GanzzahlLesen(QWidget* feld, const QString& bezeichnung, qint64 minimum,
                                    qint64 maximum, qint64 leer = 0);
std::optional<double> DezimalzahlLesen(QWidget* feld, const QString& bezeichnung, double minimum,
                                       double maximum, double leer = 0);

// A decimal number as the windows show it ("7,5", "19").
QString ZahlAnzeigen(double wert);

} // namespace kalvento::shell
