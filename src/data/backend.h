#pragma once
// The small engine interface behind the record layer. Only sqlcipher_backend.cpp knows
// the engine: its SQL dialect, its catalogue, how it identifies rows, starts write
// transactions and reports errors. A server engine is a second implementation of it.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace kalvento::data {

// How a column's stored value is turned into a QVariant, derived from its declared type.
enum class Spaltenart { Roh, Text, Ganzzahl, Zahl, JaNein, Datum, DatumZeit, Uhrzeit };

// A stored value as the engine gave it, before it is turned into a QVariant: results keep
// their rows in this form and convert a value only when it is read.
struct Rohwert {
    enum Art : quint8 { Null, Ganzzahl, Gleitkomma, Text, Bytes, Fertig };
    Art art = Null;
    int laenge = 0; // of a text (UTF-8) or of bytes
    union {
        qint64 ganzzahl;
        double gleitkomma;
        const char* daten;  // text or bytes, kept by a Textspeicher
        qint64 fertigIndex; // Fertig: a value already converted, kept by the result
    };
    Rohwert() : ganzzahl(0) {}
};

// Keeps the bytes of the texts read in large pieces that never move, so a Rohwert may
// point into them for as long as the rows are kept.
class Textspeicher {
public:
    const char* ablegen(const char* daten, int laenge) {
        if (laenge > m_frei) {
            const int groesse = std::max(laenge, StueckGroesse);
            m_stuecke.emplace_back(new char[size_t(groesse)]);
            m_naechster = m_stuecke.back().get();
            m_frei = groesse;
        }
        char* ziel = m_naechster;
        if (laenge > 0)
            std::memcpy(ziel, daten, size_t(laenge));
        m_naechster += laenge;
        m_frei -= laenge;
        return ziel;
    }
    void leeren() {
        m_stuecke.clear();
        m_naechster = nullptr;
        m_frei = 0;
    }

private:
    static constexpr int StueckGroesse = 256 * 1024;
    std::vector<std::unique_ptr<char[]>> m_stuecke;
    char* m_naechster = nullptr;
    int m_frei = 0;
};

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
    // The values of count columns from first on, unconverted (texts copied into speicher):
    // one call a row; Connection::convert turns each into what value() gives.
    virtual void readRawRow(int first, int count, Rohwert* out, Textspeicher& speicher) const = 0;
};

// How the rows of a query over one base table are found again for writing: by the table's
// declared primary key, or by the engine's own row identity where the table declares none.
struct Zeilenkennung {
    QString table;    // the base table as spelled in the file
    QStringList keys; // its key columns; empty: the engine's row identity is the key
    QString sql;      // the query with the key selected as hidden leading columns
    int hiddenColumns = 0;
    QString condition; // "key = ?" for the key values in order, for UPDATE/DELETE/SELECT
};

class Connection {
public:
    virtual ~Connection() = default;
    // True for the PostgreSQL server, false for the local file.
    virtual bool isServer() const { return false; }
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    // Runs one or more statements without parameters (schema scripts).
    virtual void executeScript(const QString& sql) = 0;
    virtual int changes() const = 0;
    virtual bool inTransaction() const = 0;
    virtual QString path() const = 0;
    // A value read by Statement::readRawRow, converted for a column of the given kind.
    virtual QVariant convert(const Rohwert& wert, Spaltenart art) const = 0;

    // Catalogue. The name of a table or view as spelled in the file (letter case ignored);
    // empty when there is none.
    virtual QString relationName(const QString& name) = 0;
    virtual bool isView(const QString& name) = 0;
    virtual QStringList columnNames(const QString& table) = 0;
    virtual QStringList primaryKey(const QString& table) = 0; // declared, in key order
    virtual QString quoteIdentifier(const QString& name) const = 0;

    // Row identity. None when the query cannot be written back (no single base table,
    // grouped, distinct, compound, a view).
    virtual std::optional<Zeilenkennung> identifyRows(const QString& sql) = 0;
    // The key values of the row the last INSERT into the table added.
    virtual QVariantList insertedKey(const Zeilenkennung& kennung) = 0;

    // Transactions. beginTransaction(true) takes the write lock at once, so two writers
    // are served one after the other instead of failing at their first write.
    virtual void beginTransaction(bool write) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual void savepoint(const QString& name) = 0;
    virtual void releaseSavepoint(const QString& name) = 0;
    virtual void rollbackToSavepoint(const QString& name) = 0;
    // Leaves any open transaction whatever it takes (pending statements are stopped);
    // true when the connection is back in autocommit afterwards. Never throws.
    virtual bool forceRollback() noexcept = 0;

    // The tables of the file (without the engine's own), by name.
    virtual QStringList tableNames() = 0;
    // The engine's check of the whole file: empty when it is sound, else its findings.
    virtual QString checkIntegrity() = 0;
    // Copies the whole database into a new file at targetPath, encrypted with password and
    // the same cipher settings, and compacts the copy when a twentieth or more of it is free
    // pages. A failure leaves a file that the caller removes; the database is only read.
    virtual void backupInto(const QString& targetPath, const QString& password) = 0;
};

// Opens (or, with create, creates) an encrypted database file. Throws DbError:
// 3024 file missing, 3031 wrong password, 3051 locked past the busy wait (lockWaitMs
// instead of the program's usual wait when not negative).
std::unique_ptr<Connection> openSqlCipher(const QString& path, const QString& password,
                                          bool create = false, int lockWaitMs = -1);

// Connects to a PostgreSQL server (libpq connection string). The SQL given to the
// connection is the local file's dialect: the connection translates it (placeholders,
// the few functions and collations that differ, schema scripts). Throws DbError: 3024 the
// server or database cannot be reached, 3031 the login is refused.
std::unique_ptr<Connection> openPostgres(const QString& verbindungstext, int lockWaitMs = -1);

} // namespace kalvento::data
