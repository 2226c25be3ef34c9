#pragma once
// How a stored value becomes what the program reads, the same for every engine.

#include "backend.h"

namespace kalvento::data {

// The kind of a column from its declared type's first word (INT16, NUMBER, YESNO, DATE ...);
// Roh for an expression without one.
Spaltenart ArtAusDeklariertemTyp(const char* deklariert);

// A stored value as the program reads it: by the column's declared kind, in the file's
// conventions (dates as ISO texts, yes/no as 0/1); a value that does not fit the kind is
// given as stored.
QVariant RohwertUmwandeln(const Rohwert& wert, Spaltenart art);

} // namespace kalvento::data
