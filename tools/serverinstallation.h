#pragma once
// The program's database on a PostgreSQL server: set up through the same code as the
// local file (the same schema files, stored queries, initial rows, administrator and demo
// data), or filled with a copy of a workstation's local database. Either happens in one
// transaction and only in a database that holds none of the program's tables yet.

#include "datenquelle.h"
#include "zeilenzahlen.h"

#include <QString>
#include <QStringList>

namespace kalvento::data {
class Database;
}

namespace kalvento::installation {

// The tables the schema creates, as tabellen.sql spells them.
QStringList ProgrammTabellen();

// Refuses (EinrichtungsFehler) a database that holds any of the program's tables.
void LeereDatenbankVerlangen(data::Database& db, const QString& bezeichnung);

// Writes tables, stored queries, initial rows and the user "Administrator" (adminKennwort)
// into the server's empty database, with demoUmfang demo rows when it is above 0 — all in
// one transaction. Throws EinrichtungsFehler (refusals) or DbError (3024 unreachable,
// 3031 login refused, engine failures); on a failure the database stays empty.
void ServerdatenbankEinrichten(const data::Serverzugang& zugang, const QString& adminKennwort,
                               int demoUmfang);

// Copies the local database of a program directory (DB/Daten.mdb, opened with the key of
// its kalvento.ini) into the server's empty database in one transaction: the schema's
// tables and views, then the rows of every table in an order that satisfies the relations,
// then the identity counters past the copied (and the file's already given) IDs, and last
// the rules that keep issued invoices (sperren.sql). Before the
// commit the rows of every table are counted on both sides; any difference rolls back
// everything. Returns the row counts. The local file is only read.
data::Zeilenzahlen DatenbankAufServerUebernehmen(const QString& programmverzeichnis,
                                                 const data::Serverzugang& zugang);

// The copy into an open database inside one transaction of its own; zielIstServer sets the
// server's identity counters (a file keeps its own). For the function above and for tests.
data::Zeilenzahlen DatenbankUebernehmen(const QString& programmverzeichnis, data::Database& ziel,
                                        bool zielIstServer);

} // namespace kalvento::installation
