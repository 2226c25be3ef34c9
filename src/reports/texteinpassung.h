#pragma once
// Text that never leaves its box: a fixed box shrinks a number that is too wide for its
// column and wraps a text within its height, shortening the last line with "…" when it
// still does not fit; a growing box with an upper limit stops there the same way.

#include "dokument.h"
#include "textmesser.h"

namespace kalvento::berichte {

// A number or an amount: digits with separators, a sign and perhaps a unit ("1.234,56 €").
bool IstZahlentext(const QString& text);

// At most anzahl lines (at least one); when lines are dropped, the last kept one ends in
// "…" and is shortened until it fits the width.
QStringList AufZeilenKuerzen(const QStringList& zeilen, int anzahl, const Schrift& schrift,
                             double breite, const TextMesser& messer);

// Fits the lines of z (explicit line breaks kept) into a fixed box of breite × hoehe.
void InBoxEinpassen(Zeichenelement& z, double breite, double hoehe, const TextMesser& messer);

} // namespace kalvento::berichte
