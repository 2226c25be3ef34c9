#pragma once
// Creating the program's database: every table, stored query and initial row, and the first
// user "Administrator" — in an encrypted file, or through the same code on a server.

#include "demodaten.h"
#include "einrichtungsfehler.h"
#include "schemaaktualisierung.h"
#include "schemadateien.h"

#include <QString>

namespace kalvento::data {
class Connection;
class Database;
} // namespace kalvento::data

namespace kalvento::installation {

// Version of the schema, kept in the file's user_version; the program upgrades older files.
constexpr int SchemaVersion = data::AktuelleSchemaVersion;

// Creates the file at dbPfad, encrypted with dbKennwort; the user "Administrator" gets every
// right and adminKennwort as password. Everything is written in one transaction; on a
// failure the half-made file is removed. Refuses (EinrichtungsFehler) an existing file or an
// empty password; engine failures arrive as DbError.
void InstallationsdatenbankErstellen(const QString& dbPfad, const QString& dbKennwort,
                                     const QString& adminKennwort);

// Writes tables, stored queries, initial rows and the rules that keep issued invoices into
// an empty, open database, inside the caller's transaction. Every stored query is prepared
// once, so a query that names an unknown table or column or whose parameters differ from
// its declaration is refused.
void SchemaAnlegen(data::Connection& verbindung, const QString& adminKennwort);
// The same through the program's connection to a database (the server's), inside the
// caller's transaction.
void SchemaAnlegen(data::Database& db, const QString& adminKennwort);

// The embedded schema files (see schemadateien.h).
using data::SchemaDatei;

} // namespace kalvento::installation
