#pragma once
// A user's work reports of a year, of one month of creation or of the whole year, from
// the stored query qryprmArbeitsuebersicht, for the reprint list.

#include "recordset.h"

#include <QString>

namespace kalvento::data {
class Database;
}

namespace kalvento::workreports {

// monat 1–12 limits the list to the reports made in that month; 0 lists the whole year.
// Failures pass to the caller.
data::Recordset ArbeitsuebersichtOeffnen(data::Database& db, const QString& anwender, int jahr,
                                         int monat);

} // namespace kalvento::workreports
