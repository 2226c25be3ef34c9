#pragma once
// The audit columns of a row, set in one place for every table that has them:
// DatumAnlage and Anwender when a row is added, DatumAenderung and the changing user when a
// row is changed (Aenderungsanwender where the table has it, otherwise Anwender).
//
//     rs.AddNew();
//     ...fields...
//     PruefspaltenSetzen(rs, Aenderungsart::Anlage);
//     rs.Update();
//
// A column the table lacks is left out, so one call serves every table.

#include <QString>

namespace kalvento::data {

class Recordset;

enum class Aenderungsart { Anlage, Aenderung };

// rs must be in AddNew (Anlage) or Edit (Aenderung). anwender: the user to record; empty
// means the logged-in user.
void PruefspaltenSetzen(Recordset& rs, Aenderungsart art, const QString& anwender = QString());

} // namespace kalvento::data
