#pragma once
// Where the program's data lives: the encrypted local file (one workstation, the default)
// or a PostgreSQL server (several workstations). Chosen in the program directory's
// kalvento.ini; the server password is never kept there but comes from a password source
// the program installs (the system keyring), or from libpq's own PGPASSWORD/.pgpass.

#include <QString>
#include <functional>

namespace kalvento::data {

class Database;

enum class Datenbankart { Lokal, Server };

struct Serverzugang {
    QString host;
    int port = 5432;
    QString datenbank;
    QString anwender;
    // libpq's sslmode: "prefer" asks for TLS when the server offers it.
    QString sslModus = QStringLiteral("prefer");
    QString kennwort; // in memory only; never written to kalvento.ini or the log

    // A libpq connection string with every value quoted; the password only when set.
    QString verbindungstext() const;
    // "anwender@host:port/datenbank": the name shown to the user, the registry key of the
    // connection and the keyring entry of the password. Holds no secret.
    QString bezeichnung() const;
    bool vollstaendig() const; // host, database and user are given
};

struct Datenquelle {
    Datenbankart art = Datenbankart::Lokal;
    QString pfad;     // local: the database file
    QString kennwort; // local: the file's key
    Serverzugang server;
};

// The data source configured for the program directory: key "Datenbank/Art" ("lokal", the
// default, or "server") and the keys "Server/Host", "Server/Port", "Server/Datenbank",
// "Server/Anwender", "Server/SslModus" of kalvento.ini. The server password comes from the
// installed password source.
Datenquelle KonfigurierteDatenquelle();
// Writes the choice and the server's address into kalvento.ini (never a password); the
// local file's key stays as it is. False when the file could not be written and read back.
bool DatenquelleSpeichern(const Datenquelle& quelle);

// The source of server passwords (the shell installs the keyring); without one, or when it
// gives none, libpq looks in PGPASSWORD and ~/.pgpass.
using ServerKennwortQuelle = std::function<QString(const Serverzugang&)>;
void SetzeServerKennwortQuelle(ServerKennwortQuelle quelle);
QString ServerKennwort(const Serverzugang& zugang);

// Opens the data source; a server connection is shared by all handles of the process like
// the local file's. Throws DbError: 3024 file or database missing / server unreachable,
// 3031 wrong password or refused login.
Database OpenDatabase(const Datenquelle& quelle);

// Opens the data source on a connection of its own (nothing cached) and checks that it
// holds the program's schema: the user table with at least one row and a schema version
// this program knows. Throws DbError with the reason; changes nothing.
void DatenquellePruefen(const Datenquelle& quelle);

// The schema version of the data source against this program's: a newer or an older one
// (the server's schema is not upgraded by the program) throws SchemaFehler with a German
// text. A source that cannot be opened throws its DbError.
void SchemaVersionPruefen(const Datenquelle& quelle);

} // namespace kalvento::data
