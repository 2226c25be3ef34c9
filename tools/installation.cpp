/*
 * Writes the program's schema either through a bare engine connection to a new encrypted file or
 * through the program's Database to a server. The overloaded vorbereiten and ausfuehren let one
 * template body serve both targets. schemaSchreiben runs the embedded schema files in a fixed
 * order: tables, views, stored queries (each checked by preparing it), start rows, the
 * administrator, sperren.sql, and last the schema version. SchemaAnlegen leaves the transaction to
 * its caller. InstallationsdatenbankErstellen wraps everything in one transaction on a fresh file
 * and deletes the file on any failure.
 */
#include "installation.h"

#include "backend.h"
#include "database.h"
#include "dberror.h"
#include "kennwort.h"
#include "schemadateien.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace kalvento::installation {
namespace {

using data::Connection;
using data::Database;
using data::DbError;
using data::GespeicherteAbfrage;
using data::ParameterDeklaration;

// The schema is written through a bare engine connection (a new file) or through the
// program's connection to a server database; both take the same statements.
std::unique_ptr<data::Statement> vorbereiten(Connection& ziel, const QString& sql) {
    return ziel.prepare(sql);
}
std::unique_ptr<data::Statement> vorbereiten(Database& ziel, const QString& sql) {
    return ziel.Prepare(sql);
}
void ausfuehren(Connection& ziel, const QString& sql) {
    ziel.executeScript(sql);
}
void ausfuehren(Database& ziel, const QString& sql) {
    ziel.ExecuteScript(sql);
}

// Runs after tables and views exist, because preparing each query checks its tables and columns.
// The two sides are compared as lower-case sets: a declared "Kunde" matches ":kunde" in the SQL
// once mid(1) strips the first character. A parameter used twice counts once.
template <class Ziel> void abfragenSpeichern(Ziel& verbindung) {
    auto einfuegen = vorbereiten(
        verbindung, "INSERT INTO MSysAbfragen (Name, SqlText, Parameter) VALUES (?, ?, ?)");
    for (const GespeicherteAbfrage& abfrage : data::AbfragenLesen(SchemaDatei("abfragen.sql"))) {
        QSet<QString> deklariert;
        for (const ParameterDeklaration& deklaration :
             data::ParameterDeklarationen(abfrage.parameter))
            deklariert.insert(deklaration.name.toLower());
        // Preparing proves tables and columns; the parameters must match the declaration.
        auto probe = vorbereiten(verbindung, abfrage.sqlText);
        QSet<QString> verwendet;
        // Parameter indices start at 1.
        for (int i = 1; i <= probe->parameterCount(); ++i)
            verwendet.insert(probe->parameterName(i).mid(1).toLower());
        if (verwendet != deklariert)
            throw EinrichtungsFehler("Die Parameter der Abfrage " + abfrage.name +
                                     " stimmen nicht mit ihrer Angabe überein.");
        // The one INSERT statement is reset and rebound for each query.
        einfuegen->reset();
        einfuegen->bind(1, abfrage.name);
        einfuegen->bind(2, abfrage.sqlText);
        einfuegen->bind(3, abfrage.parameter);
        einfuegen->step();
    }
}

// The first user holds every right: all yes/no columns of Anwender are set.
template <class Ziel> void administratorAnlegen(Ziel& verbindung, const QString& adminKennwort) {
    // Columns 1 to 4 are bound by position below. Every column whose declared type starts with
    // YESNO is appended and bound to 1 from index 5 on. Example: two such columns give six
    // placeholders, and indices 5 and 6 get 1.
    QStringList spalten{"Anwender", "Passwort", "DatumAnlage", "Aenderungsanwender"};
    auto info = vorbereiten(verbindung, "PRAGMA table_info(Anwender)");
    while (info->step()) {
        if (info->value(2).toString().startsWith("YESNO", Qt::CaseInsensitive))
            spalten.append(info->value(1).toString());
    }
    QStringList platzhalter;
    for (qsizetype i = 0; i < spalten.size(); ++i)
        platzhalter.append("?");
    auto einfuegen = vorbereiten(verbindung, "INSERT INTO Anwender (" + spalten.join(", ") +
                                                 ") VALUES (" + platzhalter.join(", ") + ")");
    einfuegen->bind(1, QStringLiteral("Administrator"));
    einfuegen->bind(2, data::KennwortHashen(adminKennwort));
    einfuegen->bind(3, QDate::currentDate());
    einfuegen->bind(4, QStringLiteral("Administrator"));
    for (int i = 5; i <= spalten.size(); ++i)
        einfuegen->bind(i, 1);
    einfuegen->step();
}

template <class Ziel> void schemaSchreiben(Ziel& verbindung, const QString& adminKennwort) {
    ausfuehren(verbindung, SchemaDatei("tabellen.sql"));
    ausfuehren(verbindung, SchemaDatei("sichten.sql"));
    abfragenSpeichern(verbindung);
    ausfuehren(verbindung, SchemaDatei("startdaten.sql"));
    administratorAnlegen(verbindung, adminKennwort);
    ausfuehren(verbindung, SchemaDatei("sperren.sql"));
    // The version is written last, after every table, row and the administrator.
    ausfuehren(verbindung, QString("PRAGMA user_version = %1").arg(SchemaVersion));
}

} // namespace

void SchemaAnlegen(Connection& verbindung, const QString& adminKennwort) {
    schemaSchreiben(verbindung, adminKennwort);
}

void SchemaAnlegen(Database& db, const QString& adminKennwort) {
    schemaSchreiben(db, adminKennwort);
}

void InstallationsdatenbankErstellen(const QString& dbPfad, const QString& dbKennwort,
                                     const QString& adminKennwort) {
    // Both passwords are checked before the file is touched, so a refusal leaves the disk
    // unchanged.
    if (dbKennwort.isEmpty())
        throw EinrichtungsFehler("Das Datenbankkennwort darf nicht leer sein.");
    if (adminKennwort.isEmpty())
        throw EinrichtungsFehler("Das Kennwort des Administrators darf nicht leer sein.");
    // An existing file is refused here, so the cleanup below only ever deletes a file this call
    // created.
    if (QFileInfo::exists(dbPfad))
        throw EinrichtungsFehler("Die Datenbankdatei " + dbPfad + " ist bereits vorhanden.");
    try {
        auto verbindung = data::openSqlCipher(dbPfad, dbKennwort, /*create*/ true);
        verbindung->executeScript("BEGIN");
        try {
            SchemaAnlegen(*verbindung, adminKennwort);
            verbindung->executeScript("COMMIT");
        } catch (...) {
            // ROLLBACK is sent only if the failure has not already ended the transaction. The
            // original exception is then rethrown.
            if (verbindung->inTransaction())
                verbindung->executeScript("ROLLBACK");
            throw;
        }
    } catch (...) {
        // Also runs when opening or BEGIN fails. It removes the partly written file and the
        // journal the engine may have left.
        QFile::remove(dbPfad);
        QFile::remove(dbPfad + "-journal");
        throw;
    }
}

} // namespace kalvento::installation
