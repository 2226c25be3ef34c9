#pragma once
// A value assigned to a column is converted to the column's kind first, as the windows
// hand over what the user typed: "12" into a 16-bit column, "1,5" into an amount,
// "24.05.2010" into a date. A text that does not convert is passed on unchanged, so the
// column's range check refuses it (3349) and nothing is stored.

#include "backend.h"

#include <QVariant>

namespace kalvento::data {

QVariant WertFuerSpalte(const QVariant& wert, Spaltenart art);

} // namespace kalvento::data
