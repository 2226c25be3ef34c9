#pragma once
// The small engine interface behind the record layer. Only sqlcipher_backend.cpp knows
// the engine; a server engine can be added beside it later.

#include <QString>
#include <QVariant>
#include <memory>

namespace kalvento::data {

// How a column's stored value is turned into a QVariant, derived from its declared type.
enum class Spaltenart { Roh, Text, Ganzzahl, Zahl, JaNein, Datum, DatumZeit, Uhrzeit };

class Statement {
public:
    virtual ~Statement() = default;
    virtual int parameterCount() const = 0;
    // 1-based; the name includes its prefix character (":prmJahr"); empty for "?"
    virtual QString parameterName(int index) const = 0;
    // 1-based. QDate/QDateTime/QTime/bool are stored in the file's conventions.
    virtual void bind(int index, const QVariant& value) = 0;
    virtual bool step() = 0; // true while a row is available; throws DbError
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;    // 0-based
    virtual QString columnTable(int column) const = 0;   // base table or empty
    virtual QString columnOrigin(int column) const = 0;  // column name in that table
    virtual Spaltenart columnKind(int column) const = 0; // from the declared type
    virtual QVariant value(int column) const = 0;        // converted by columnKind
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    // Runs one or more statements without parameters (schema scripts).
    virtual void executeScript(const QString& sql) = 0;
    virtual qint64 lastInsertRowId() const = 0;
    virtual int changes() const = 0;
    virtual bool inTransaction() const = 0;
    virtual QString path() const = 0;
};

// Opens (or, with create, creates) an encrypted database file. Throws DbError:
// 3024 file missing, 3031 wrong password, 3051 locked past the busy wait.
std::unique_ptr<Connection> openSqlCipher(const QString& path, const QString& password,
                                          bool create = false);

} // namespace kalvento::data
