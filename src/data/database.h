#pragma once
// Opening the database file and the cheap logical handles over the one keyed connection
// of the process.

#include "dberror.h"
#include "recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace kalvento::data {

class Statement;
struct DatabaseShared;
struct Datenquelle;
class QueryDef;
class Transaktion;

class Database {
public:
    Database() = default;
    Database(const Database&);
    Database& operator=(const Database&);
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database(); // closes the handle

    bool isOpen() const;
    void Close();

    // Source: a table name, a stored query name (without parameters) or an SQL text.
    // Values in params are bound to the "?" placeholders of an SQL text, in order.
    // A result opened on a stored query or view by its name is read-only (3027 on a change).
    // The options that deny others reading or writing are refused (3001): the file cannot
    // keep other workstations out of a table while a result is open.
    Recordset OpenRecordset(const QString& source, RecordsetType type = dbOpenDynaset,
                            int options = 0, const QVariantList& params = {});
    QueryDef QueryDefs(const QString& name);
    // Runs an action statement; values bound to its "?" placeholders. Returns rows affected.
    int Execute(const QString& sql, const QVariantList& params = {});

    // Runs statements without parameters, e.g. a schema script.
    void ExecuteScript(const QString& sql);
    // A prepared statement on the file's connection, for writers of many rows (demo data)
    // and checks of the engine's plan; values are bound with Statement::bind.
    std::unique_ptr<Statement> Prepare(const QString& sql);

    // The catalogue: whether a table or view of this name exists (letter case ignored),
    // and the columns of a table or view.
    bool TableExists(const QString& name);
    QStringList TableColumns(const QString& table);

    // Transactions for operations that must not leave anything half-written. They nest:
    // the outermost takes the write lock (immediate) and ends in COMMIT or ROLLBACK; an
    // inner one is a savepoint that its own commit keeps within the outer one and its own
    // rollback undoes alone. A failed rollback still leaves the transaction (the error is
    // thrown afterwards).
    void BeginTrans(bool immediate = true);
    void CommitTrans();
    void Rollback();
    bool inTransaction() const;
    // Runs the work now, or, while a transaction is open, right after the outermost one
    // ends, committed or rolled back (rows that must survive a rollback, such as the log's).
    // True when it ran now, false when it waits for the end of the transaction.
    bool NachDerTransaktion(std::function<void(Database&)> arbeit);

    QString path() const;

private:
    friend Database OpenDatabase(const QString&, const QString&);
    friend Database OpenDatabase(const Datenquelle&);
    friend class Transaktion;
    friend struct RecordsetData;
    explicit Database(std::shared_ptr<DatabaseShared> shared);
    void ensureOpen() const;
    void transaktionBeendet(); // runs the work waiting for the end of the transaction
    std::shared_ptr<DatabaseShared> m_shared;
    bool m_open = false;
};

// Opens the program's database file (program directory + "/DB/Daten.mdb") with the
// password from the program's configuration.
Database OpenDatabase();
// Opens the file with the given password. The process keeps one keyed connection per
// file; further opens are logical handles on it. 3024 when the file is missing,
// 3031 for a wrong password, 3051 when the file stays locked by another process.
Database OpenDatabase(const QString& path, const QString& password);

// How many logical handles are open on the file (backup needs to know whether it is in use).
int OffeneHandles(const QString& path);
// Drops the cached keyed connection of a file once no handle is open (tests, backup).
void VerbindungFreigeben(const QString& path);

// A transaction that rolls back unless committed; nested ones are savepoints. Its end is
// never hidden: a rollback that fails still leaves the transaction and is logged.
class Transaktion {
public:
    explicit Transaktion(Database& db, bool immediate = true);
    ~Transaktion();
    // 3034 when the transaction was already ended underneath (a failed inner rollback
    // ends the whole unit of work): nothing of it is kept.
    void commit();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

private:
    Database& m_db;
    std::size_t m_ebene; // how many levels were open including this one
    bool m_offen;
};

// A stored query with named parameters (":prmJahr"); names are matched without regard
// to letter case, with or without the leading colon.
class QueryDef {
public:
    QueryDef(Database db, QString name, QString sql, QVariantMap parameterTypes);
    void setParameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const;
    QStringList parameterNames() const;
    Recordset OpenRecordset(RecordsetType type = dbOpenSnapshot);
    const QString& sql() const { return m_sql; }
    void Close() {}

private:
    QString findName(const QString& name) const;
    Database m_db;
    QString m_name;
    QString m_sql;
    QVariantMap m_types;  // parameter name -> declared type ("int16", "text", "date", ...)
    QVariantMap m_values; // parameter name -> value
};

} // namespace kalvento::data
