#pragma once
// Steps the invoice rules share between their files, each inside the caller's transaction.

#include "rechnung.h"

namespace kalvento::data {
class Database;
}

namespace kalvento::invoicing {

// 3201 when the invoice does not exist, 3200 when it is printed.
void OffenPruefen(data::Database& db, int nummer, int jahr);
// Adds the position or overwrites the one with its number.
void PositionSchreiben(data::Database& db, int nummer, int jahr, const Rechnungsposition& p);

} // namespace kalvento::invoicing
