#pragma once
// What a master-data window does when storing a row fails: the pending change is dropped,
// one Logbuch row is written under the window's description and name, and the user is
// told in plain words that nothing was stored.

#include <QString>

namespace kalvento::data {
class DbError;
class Recordset;
} // namespace kalvento::data

namespace kalvento::shell {

// Drops a pending AddNew/Edit of the recordset, if any.
void AenderungVerwerfen(data::Recordset& rs);

// The message for a failed write: a duplicate key, a value out of range, or any other
// failure with the engine's text.
QString Schreibfehlertext(const data::DbError& fehler);

// Logs the failure and shows Schreibfehlertext (error icon).
void SchreibfehlerMelden(const data::DbError& fehler, const QString& beschreibung,
                         const QString& funktionsname);

} // namespace kalvento::shell
