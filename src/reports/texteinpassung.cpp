/*
 * Keeps text inside fixed boxes using only the TextMesser interface. passt checks every line
 * against the width, and IstZahlentext decides whether a text may shrink. InBoxEinpassen either
 * lowers a number's font size in half-point steps, or rewraps other text and cuts it down to the
 * lines the box height holds through AufZeilenKuerzen.
 */
#include "texteinpassung.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kalvento::berichte {

namespace {

// Below this size a number is no longer readable; it then overflows rather than vanish.
constexpr double KleinsteZahlenschrift = 4.0;
constexpr double Schriftschritt = 0.5;
// Rounding of measured widths.
constexpr double Toleranz = 0.5;

const QString Auslassung = QStringLiteral("…");

bool passt(const QStringList& zeilen, const Schrift& schrift, double breite,
           const TextMesser& messer) {
    return std::all_of(zeilen.cbegin(), zeilen.cend(), [&](const QString& zeile) {
        return messer.breite(schrift, zeile) <= breite + Toleranz;
    });
}

} // namespace

bool IstZahlentext(const QString& text) {
    // German grouping ("1.234,56") or none ("1234,5"); a date such as 02.03.2009 is no number.
    static const QRegularExpression zahl(QStringLiteral(
        "^[-+]?\\s*(?:\\d{1,3}(?:\\.\\d{3})+|\\d+)?(?:,\\d+)?\\s*(?:€|EUR|%|km|Km|Std\\.?)?$"));
    const QString getrimmt = text.trimmed();
    // The digit test is needed because every part of the pattern is optional, so a bare sign or
    // unit would match on its own.
    return std::any_of(getrimmt.cbegin(), getrimmt.cend(), [](QChar z) { return z.isDigit(); }) &&
           zahl.match(getrimmt).hasMatch();
}

QStringList AufZeilenKuerzen(const QStringList& zeilen, int anzahl, const Schrift& schrift,
                             double breite, const TextMesser& messer) {
    anzahl = std::max(1, anzahl);
    if (zeilen.size() <= anzahl)
        return zeilen;
    QStringList ergebnis = zeilen.mid(0, anzahl);
    QString letzte = ergebnis.last().trimmed();
    // Chops from the end until the line plus the ellipsis fits; if the line runs empty, the loop
    // ends and only the ellipsis is left.
    while (!letzte.isEmpty() && messer.breite(schrift, letzte + Auslassung) > breite + Toleranz)
        letzte.chop(1);
    ergebnis.last() = letzte.trimmed() + Auslassung;
    return ergebnis;
}

void InBoxEinpassen(Zeichenelement& z, double breite, double hoehe, const TextMesser& messer) {
    if (z.zeilen.isEmpty() || passt(z.zeilen, z.schrift, breite, messer))
        return;
    const QString text = z.text();
    if (IstZahlentext(text)) {
        Schrift kleiner = z.schrift;
        // From 9 points the loop tries 8.5, 8 and so on, stopping at the first size that fits or
        // at 4; a number still too wide at 4 overflows.
        while (kleiner.groesse - Schriftschritt >= KleinsteZahlenschrift &&
               !passt(z.zeilen, kleiner, breite, messer))
            kleiner.groesse -= Schriftschritt;
        z.schrift = kleiner; // keeps the box's line height, so the row stays aligned
        return;
    }
    const int platz =
        z.zeilenhoehe > 0 ? static_cast<int>(std::floor((hoehe + Toleranz) / z.zeilenhoehe)) : 1;
    z.zeilen = AufZeilenKuerzen(messer.umbrechen(z.schrift, text, breite), platz, z.schrift, breite,
                                messer);
}

} // namespace kalvento::berichte
