#pragma once
// Bringing an older database file up to the schema this program knows. The version is kept
// in the file (user_version); each step from one version to the next runs in one
// transaction, after a verified copy of the file was made beside it. A file newer than the
// program is refused and left as it is.

#include "dberror.h"

#include <QString>

namespace kalvento::data {

// The schema the installation tool writes and the program expects.
constexpr int AktuelleSchemaVersion = 6;

// Number of a refused or failed upgrade: a file of unknown or newer version, a backup copy
// that did not check out, rows that break a relation the new version declares.
constexpr int SchemaNichtAktualisierbar = 3343;

// A file that opened but cannot be used with this program's schema. Its text is German and
// meant for the user; the number is SchemaNichtAktualisierbar or the engine's number of the
// failed step.
class SchemaFehler : public DbError {
public:
    using DbError::DbError;
};

class Connection;

// The version written in the file at pfad.
int SchemaVersionLesen(const QString& pfad, const QString& kennwort);
// The version of an open database, the file's or the server's.
int SchemaVersionLesen(Connection& verbindung);

// Brings the file at pfad (opened with kennwort) to AktuelleSchemaVersion and returns the
// version it had. Before the first step the file is copied to SicherungsPfad() and the
// copy is opened and checked; it is kept. A current file is not touched. Opening the file
// fails with the engine's DbError (3024, 3031, 3051); everything after that throws
// SchemaFehler, and a failed step leaves the file at the version before the step.
int SchemaAktualisieren(const QString& pfad, const QString& kennwort);

// Where the copy before the upgrade from version goes: "Daten-v1.mdb.bak" beside
// "Daten.mdb"; when that name is taken, "Daten-v1-2.mdb.bak" and so on.
QString SicherungsPfad(const QString& pfad, int version);

} // namespace kalvento::data
