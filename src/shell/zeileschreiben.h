#pragma once
// The one way the small tables' windows store a row of their open result:
//
//     const bool gespeichert = ZeileSchreiben(m_db, m_rs, neu, [&] { m_rs.SetField(...); },
//                                             {"Fehler beim Anlegen der Branche.",
//                                              "frmBranchen.Hinzufuegen", "Branchen"});
//
// AddNew (neu) or Edit of the current row, felder() sets the window's columns, the audit
// columns are set, Update, all in one transaction, so checks and numbers read in felder()
// hold until the row is stored. A failure drops the change; sonderfall may answer the
// error itself (true: handled), otherwise it is logged and shown once the transaction has
// ended. After a successful write the change notice announces the table.

#include <QString>
#include <functional>

namespace kalvento::data {
class Database;
class DbError;
class Recordset;
} // namespace kalvento::data

namespace kalvento::shell {

struct Schreibauftrag {
    QString fehlertext;    // logged and shown when the write fails
    QString funktionsname; // logged with it
    QString tabelle;       // announced in the change notice; empty: none
};

bool ZeileSchreiben(data::Database& db, data::Recordset& rs, bool neu,
                    const std::function<void()>& felder, const Schreibauftrag& auftrag,
                    const std::function<bool(const data::DbError&)>& sonderfall = {});

// Deletes the current row the same way; false (the user was told) when it failed.
bool ZeileLoeschen(data::Recordset& rs, const Schreibauftrag& auftrag);

} // namespace kalvento::shell
