#pragma once
// German display formats of bound fields, sums and run-time texts, and the reading of
// column values that may arrive as numbers, dates or their stored text.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

namespace kalvento::berichte {

// Formats a column value. Null gives "". Formats of the layouts: "#.##0,00",
// "#.##0,00 "€"", "0,00", "0", "dd.MM.yyyy", "dd.MM.yy", "HH:mm"; of the runner:
// "##,##0.00" (= "#.##0,00"), "0.00" (= "0,00"), "#,###.00" and "#.00" (no leading zero:
// 0 gives ",00"). An empty format shows the value as delivered.
QString FormatWert(const QVariant& wert, const QString& format);

// fmt(x): two decimals with thousands grouping, 1234.5 -> "1.234,50". Two-decimal formats
// round as money does (Geld::ausDouble): half away from zero on the decimal the value
// stands for, so 1,5 × 45,55 computed in binary prints 68,33.
QString Betrag(double wert);
// A number without fixed decimals as German text: 12 -> "12", 2.5 -> "2,5".
QString ZahlText(double wert);
// "Freitag, 2. Januar 2009".
QString LangesDatum(const QDate& datum);
// "02.01.2009".
QString KurzesDatum(const QDate& datum);
// German month name; 0 gives "Noch Offen", anything outside 0..12 "".
QString MonatName(int monat);

// Value readers: accept the typed value or its stored text; nullopt for Null or junk.
std::optional<double> AlsZahl(const QVariant& wert);
std::optional<QDate> AlsDatum(const QVariant& wert);
std::optional<QTime> AlsUhrzeit(const QVariant& wert);
bool AlsJaNein(const QVariant& wert);
bool IstLeer(const QVariant& wert); // Null or an empty text

} // namespace kalvento::berichte
