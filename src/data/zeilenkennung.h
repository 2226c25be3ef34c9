#pragma once
// How the rows of a query are found again for writing, the same on every engine: the query
// must read one base table directly (not grouped, distinct, compound or through a view),
// and its key is selected as hidden leading columns.

#include "backend.h"

namespace kalvento::data {

// zeilenId: the engine's own row identity for a table without a declared key ("_rowid_"
// on the file); empty where the engine has none usable, so such a table is read-only.
std::optional<Zeilenkennung> ZeilenkennungErmitteln(Connection& verbindung, const QString& sql,
                                                    const QString& zeilenId);

} // namespace kalvento::data
