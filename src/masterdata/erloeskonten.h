#pragma once
// The revenue-account rules without a window. The journal finds an account's ID by its
// number, so a number is given only once; the ID is one more than the highest. Callers
// run both inside the transaction that writes the row, so two workstations never give
// the same ID or number.

#include "database.h"

#include <QVariant>

namespace kalvento::masterdata {

// Throws 3022 "Dieses Erlöskonto wurde schon angelegt!" when an account other than
// ausserID (invalid: none) has the number.
void ErloeskontoFreiPruefen(data::Database& db, qint64 konto, const QVariant& ausserID);

// One more than the highest account ID, 1 for none.
int NaechsteErloeskontoID(data::Database& db);

// Throws 3200 when journal entries use the account.
void ErloeskontoLoeschenPruefen(const QVariant& id, const QString& konto);

} // namespace kalvento::masterdata
