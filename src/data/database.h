#pragma once
// Opening the database file and the cheap logical handles over the one keyed connection
// of the process.

#include "dberror.h"
#include "recordset.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace kalvento::data {

class Connection;
struct DatabaseShared;
class QueryDef;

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
    Recordset OpenRecordset(const QString& source, RecordsetType type = dbOpenDynaset,
                            int options = 0, const QVariantList& params = {});
    QueryDef QueryDefs(const QString& name);
    // Runs an action statement; values bound to its "?" placeholders. Returns rows affected.
    int Execute(const QString& sql, const QVariantList& params = {});

    // Transactions for operations that must not leave anything half-written.
    void BeginTrans(bool immediate = true);
    void CommitTrans();
    void Rollback();

    Connection& connection(); // the engine connection, for the installation tool
    QString path() const;

private:
    friend Database OpenDatabase(const QString&, const QString&);
    explicit Database(std::shared_ptr<DatabaseShared> shared);
    void ensureOpen() const;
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

// A transaction that rolls back unless committed.
class Transaktion {
public:
    explicit Transaktion(Database& db, bool immediate = true);
    ~Transaktion();
    void commit();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

private:
    Database& m_db;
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
