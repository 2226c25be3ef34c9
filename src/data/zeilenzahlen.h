#pragma once
// The row count of every table of a file: what a copy of the database is checked against
// (the backup, the upgrade's safety copy) besides the engine's integrity check.

#include <QMap>
#include <QString>

namespace kalvento::data {

class Connection;

using Zeilenzahlen = QMap<QString, qint64>; // table name -> rows

Zeilenzahlen ZeilenJeTabelle(Connection& verbindung);

} // namespace kalvento::data
