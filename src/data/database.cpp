/*
 * Database handles are light copies of a DatabaseShared held in a process-wide registry, keyed by
 * canonical file path or by a "server:" name. Every OpenDatabase of the same source therefore
 * shares one connection, one stack of transaction levels and one queue of work to run after the
 * transaction. Each open handle is counted in openHandles, and VerbindungFreigeben drops an entry
 * only when that count is zero. BeginTrans, CommitTrans and Rollback nest by turning inner levels
 * into savepoints, and Transaktion wraps one level and rolls it back on destruction. OpenRecordset
 * and QueryDefs resolve bare names against stored queries in MSysAbfragen, views and tables before
 * passing SQL to RecordsetData.
 */
#include "database.h"

#include "database_shared.h"
#include "datenquelle.h"
#include "feldwert.h"
#include "logbuch.h"
#include "programmumgebung.h"
#include "recordset_data.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QtGlobal>
#include <optional>

namespace kalvento::data {
namespace {

// Holds a shared_ptr to each connection, so it stays alive while its entry exists, even with no
// handle open.
QHash<QString, std::shared_ptr<DatabaseShared>>& registry() {
    static QHash<QString, std::shared_ptr<DatabaseShared>> connections;
    return connections;
}

// An existing file is keyed by its canonical path, so different spellings of the same file share
// one entry. A missing file falls back to the absolute path.
QString registryKey(const QString& path) {
    if (path.startsWith("server:"))
        return path; // a server connection's key (see OpenDatabase(const Datenquelle&))
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

bool isIdentifier(const QString& source) {
    // Accepts one identifier, optionally in brackets, such as "[Kunden]" or "qryX". It rejects
    // "SELECT …" or "a.b", which OpenRecordset then runs as SQL.
    static const QRegularExpression identifier("^\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?$");
    return identifier.match(source.trimmed()).hasMatch();
}

// Removes only one pair of brackets, and only when they enclose the whole trimmed name.
QString stripBrackets(QString name) {
    name = name.trimmed();
    if (name.startsWith('[') && name.endsWith(']'))
        name = name.mid(1, name.size() - 2);
    return name;
}

// The SQL text and parameter declarations of a stored query with parameters; none when the
// name is not such a query (or the file keeps no such queries).
std::optional<std::pair<QString, QString>> storedQuery(Connection& connection,
                                                       const QString& name) {
    // A file without the MSysAbfragen table has no stored queries, so no lookup is prepared.
    if (connection.relationName("MSysAbfragen").isEmpty())
        return std::nullopt;
    auto lookup = connection.prepare("SELECT SqlText, Parameter FROM MSysAbfragen WHERE Name = ?");
    lookup->bind(1, name);
    if (!lookup->step())
        return std::nullopt;
    return std::make_pair(lookup->value(0).toString(), lookup->value(1).toString());
}

// For example, "prmJahr Int32, prmName" gives {prmJahr: "int32", prmName: "text"}. The first word
// is the name, the second the lower-cased type, and further words are ignored.
QVariantMap parseParameterDeclarations(const QString& text) {
    QVariantMap types;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(' ');
        if (!words.isEmpty() && !words.first().isEmpty())
            types.insert(words.first(), words.size() > 1 ? words.at(1).toLower() : "text");
    }
    return types;
}

Spaltenart kindOfParameter(const QString& type) {
    if (type == "int16" || type == "int32" || type == "byte")
        return Spaltenart::Ganzzahl;
    if (type == "number")
        return Spaltenart::Zahl;
    if (type == "yesno")
        return Spaltenart::JaNein;
    if (type == "date")
        return Spaltenart::Datum;
    if (type == "time")
        return Spaltenart::Uhrzeit;
    // Any type not listed above, including a missing one, is treated as text.
    return Spaltenart::Text;
}

// A parameter value is converted like a value assigned to a column of its declared type;
// a number parameter that is no number is refused at once.
QVariant coerceParameter(const QVariant& value, const QString& type) {
    // An invalid or null value stays a null QVariant and binds as NULL, whatever the declared
    // type.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const Spaltenart art = kindOfParameter(type);
    const QVariant converted = WertFuerSpalte(value, art);
    // For a number kind, a QString result counts as a failed conversion and throws 3464.
    if ((art == Spaltenart::Ganzzahl || art == Spaltenart::Zahl) &&
        converted.typeId() == QMetaType::QString)
        throw DbError(3464, "Datentypen in Parameter unverträglich: " + value.toString());
    return converted;
}

} // namespace

Database::Database(std::shared_ptr<DatabaseShared> shared) : m_shared(std::move(shared)) {
    ++m_shared->openHandles;
    m_open = true;
}
// Shares the source's connection and counts a handle only when the source is open, so a closed
// handle copies as closed.
Database::Database(const Database& other) : m_shared(other.m_shared), m_open(other.m_open) {
    if (m_open)
        ++m_shared->openHandles;
}
Database& Database::operator=(const Database& other) {
    if (this != &other) {
        // Closing first gives the old connection's count back before this handle takes the new
        // one; the self-assignment guard keeps the count unchanged.
        Close();
        m_shared = other.m_shared;
        m_open = other.m_open;
        if (m_open)
            ++m_shared->openHandles;
    }
    return *this;
}
Database::Database(Database&& other) noexcept
    : m_shared(std::move(other.m_shared)), m_open(other.m_open) {
    // The moved-from handle leaves its count to this one, so its destructor does not decrement.
    // Its m_shared is empty, which path() tolerates.
    other.m_open = false;
}
Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        Close();
        m_shared = std::move(other.m_shared);
        m_open = other.m_open;
        other.m_open = false;
    }
    return *this;
}
Database::~Database() {
    Close();
}

bool Database::isOpen() const {
    return m_open;
}

// Can be called repeatedly without further effect. The shared connection stays in the registry.
void Database::Close() {
    if (m_open) {
        m_open = false;
        --m_shared->openHandles;
    }
}

void Database::ensureOpen() const {
    if (!m_open)
        throw DbError(Fehlernummer::DatenquelleGeschlossen,
                      "Der Vorgang ist bei geschlossener Datenbank nicht zulässig");
}

void Database::ExecuteScript(const QString& sql) {
    ensureOpen();
    m_shared->connection->executeScript(sql);
}

std::unique_ptr<Statement> Database::Prepare(const QString& sql) {
    ensureOpen();
    return m_shared->connection->prepare(sql);
}

bool Database::TableExists(const QString& name) {
    ensureOpen();
    return !m_shared->connection->relationName(stripBrackets(name)).isEmpty();
}

QStringList Database::TableColumns(const QString& table) {
    ensureOpen();
    return m_shared->connection->columnNames(stripBrackets(table));
}

QString Database::path() const {
    return m_shared ? m_shared->path : QString();
}

Recordset Database::OpenRecordset(const QString& source, RecordsetType type, int options,
                                  const QVariantList& params) {
    ensureOpen();
    // Table-wide locks for other users are refused before anything is opened.
    if (options & (dbDenyWrite | dbDenyRead))
        throw DbError(Fehlernummer::UngueltigesArgument,
                      "Das Sperren einer Tabelle für andere Benutzer wird nicht unterstützt.");
    QString sql = source;
    bool schreibgeschuetzt = false;
    if (isIdentifier(source)) {
        Connection& connection = *m_shared->connection;
        const QString name = stripBrackets(source);
        const auto stored = storedQuery(connection, name);
        // A stored query that declares parameters cannot be opened by name; it needs QueryDefs and
        // setParameter.
        if (stored && !stored->second.trimmed().isEmpty())
            throw DbError(Fehlernummer::ZuWenigParameter,
                          "Zu wenige Parameter für die Abfrage " + name);
        // Stored queries and views are opened read-only; a plain table gets SELECT * and stays
        // writable.
        schreibgeschuetzt = stored || connection.isView(name);
        sql = stored ? stored->first : "SELECT * FROM " + connection.quoteIdentifier(name);
    }
    return Recordset(RecordsetData::open(*this, sql, type, options, params, {}, schreibgeschuetzt));
}

// A stored query wins over a table or view of the same name. A table or view becomes a QueryDef
// without parameters, spelled as in the file; any other name throws.
QueryDef Database::QueryDefs(const QString& name) {
    ensureOpen();
    const QString bare = stripBrackets(name);
    if (const auto stored = storedQuery(*m_shared->connection, bare))
        return QueryDef(*this, bare, stored->first, parseParameterDeclarations(stored->second));
    const QString relation = m_shared->connection->relationName(bare);
    if (!relation.isEmpty())
        return QueryDef(*this, bare,
                        "SELECT * FROM " + m_shared->connection->quoteIdentifier(relation), {});
    throw DbError(Fehlernummer::FeldNichtGefunden, "Die Abfrage " + bare + " gibt es nicht");
}

int Database::Execute(const QString& sql, const QVariantList& params) {
    ensureOpen();
    auto stmt = m_shared->connection->prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        stmt->bind(i + 1, params.at(i));
    // Steps until no row is left, so the statement runs to its end. changes() then gives the rows
    // it affected.
    while (stmt->step()) {
    }
    return m_shared->connection->changes();
}

namespace {
QString savepointName(std::size_t ebene) {
    // Levels are named by depth: kv_ebene2 for the second level, kv_ebene3 for the third.
    return QString("kv_ebene%1").arg(ebene);
}
} // namespace

// ebenen keeps one flag per open level: false for the engine transaction, true for a savepoint.
// From idle, a first begin gives [false], and a second begin creates kv_ebene2 and gives [false,
// true].
void Database::BeginTrans(bool immediate) {
    ensureOpen();
    DatabaseShared& shared = *m_shared;
    // Inside a transaction (also one begun by a script) the new level is a savepoint.
    if (shared.ebenen.empty() && !shared.connection->inTransaction()) {
        shared.connection->beginTransaction(immediate);
        shared.ebenen.push_back(false);
    } else {
        shared.connection->savepoint(savepointName(shared.ebenen.size() + 1));
        shared.ebenen.push_back(true);
    }
}

void Database::CommitTrans() {
    ensureOpen();
    DatabaseShared& shared = *m_shared;
    // No tracked level, but the engine is inside a transaction begun by a script: that transaction
    // is committed directly.
    if (shared.ebenen.empty()) {
        if (!shared.connection->inTransaction())
            throw DbError(Fehlernummer::KeineTransaktion,
                          "Bestätigen ohne vorherigen Beginn einer Transaktion.");
        shared.connection->commit();
    } else if (shared.ebenen.back()) {
        shared.connection->releaseSavepoint(savepointName(shared.ebenen.size()));
        shared.ebenen.pop_back();
        // Releasing a savepoint ends no transaction, so queued work is not run yet.
        return;
    } else {
        // A failed COMMIT (file busy) leaves the level open: the caller rolls it back.
        shared.connection->commit();
        shared.ebenen.pop_back();
    }
    transaktionBeendet();
}

// An inner level is undone to its savepoint and released, keeping the outer levels. Otherwise the
// whole engine transaction is rolled back and every level is dropped.
void Database::Rollback() {
    ensureOpen();
    DatabaseShared& shared = *m_shared;
    try {
        if (!shared.ebenen.empty() && shared.ebenen.back()) {
            const QString name = savepointName(shared.ebenen.size());
            shared.connection->rollbackToSavepoint(name);
            shared.connection->releaseSavepoint(name);
            shared.ebenen.pop_back();
            return;
        }
        if (shared.connection->inTransaction())
            shared.connection->rollback();
        shared.ebenen.clear();
    } catch (const DbError&) {
        // Whatever failed, the unit of work is left: no uncommitted value stays visible to
        // the process and the outer levels can no longer commit (3034).
        shared.ebenen.clear();
        // forceRollback never throws. The caller still receives the original error from the
        // rethrow below.
        if (!shared.connection->forceRollback())
            qWarning("Die Transaktion der Datenbank %s konnte nicht beendet werden.",
                     qPrintable(shared.path));
        transaktionBeendet();
        throw;
    }
    transaktionBeendet();
}

bool Database::inTransaction() const {
    ensureOpen();
    return m_shared->connection->inTransaction();
}

// Runs the work at once outside a transaction and returns true. Inside one, the work is queued
// until the transaction ends and false is returned.
bool Database::NachDerTransaktion(std::function<void(Database&)> arbeit) {
    ensureOpen();
    if (inTransaction()) {
        m_shared->nachTransaktion.push_back(std::move(arbeit));
        return false;
    }
    // Runs work left waiting by a transaction that was ended through a script.
    transaktionBeendet(); // work left waiting by a transaction ended through a script
    arbeit(*this);
    return true;
}

void Database::transaktionBeendet() {
    DatabaseShared& shared = *m_shared;
    if (shared.connection->inTransaction())
        return;
    // The queue is moved out before running, so each item runs once. Work that queues more work
    // now finds no transaction and runs directly. A std::exception from one item is logged, and
    // the remaining items still run.
    auto wartend = std::move(shared.nachTransaktion);
    shared.nachTransaktion.clear();
    for (auto& arbeit : wartend) {
        try {
            arbeit(*this);
        } catch (const std::exception& fehler) {
            qWarning("Nach der Transaktion: %s", fehler.what());
        }
    }
}

Database OpenDatabase() {
    return OpenDatabase(KonfigurierteDatenquelle());
}

Database OpenDatabase(const Datenquelle& quelle) {
    if (quelle.art == Datenbankart::Lokal)
        return OpenDatabase(quelle.pfad, quelle.kennwort);
    // One connection per server, database and login, shared like the local file's.
    const QString key = "server:" + quelle.server.bezeichnung();
    auto it = registry().find(key);
    // A server connection is shared only under the same password. Otherwise a new connection
    // replaces the entry, and older handles keep the previous one.
    if (it != registry().end() && it.value()->password == quelle.server.kennwort)
        return Database(it.value());
    auto shared = std::make_shared<DatabaseShared>();
    shared->connection = openPostgres(quelle.server.verbindungstext());
    shared->path = key;
    shared->password = quelle.server.kennwort;
    registry().insert(key, shared);
    return Database(shared);
}

Database OpenDatabase(const QString& path, const QString& password) {
    const QString key = registryKey(path);
    // A missing file also drops its registry entry before DbError is thrown.
    if (!QFileInfo(path).isFile()) {
        registry().remove(key);
        throw DbError(Fehlernummer::DateiNichtGefunden,
                      "Die Datenbankdatei wurde nicht gefunden: " + path);
    }
    auto it = registry().find(key);
    if (it != registry().end() && it.value()->password == password)
        return Database(it.value());
    if (it != registry().end()) {
        // Another password: prove it with a fresh keyed open before handing out a handle.
        openSqlCipher(path, password);
        it.value()->password = password;
        return Database(it.value());
    }
    auto shared = std::make_shared<DatabaseShared>();
    shared->connection = openSqlCipher(path, password);
    shared->path = key;
    shared->password = password;
    registry().insert(key, shared);
    return Database(shared);
}

// Returns 0 when the path has no registry entry.
int OffeneHandles(const QString& path) {
    auto it = registry().find(registryKey(path));
    return it == registry().end() ? 0 : it.value()->openHandles;
}

void VerbindungFreigeben(const QString& path) {
    auto it = registry().find(registryKey(path));
    if (it != registry().end() && it.value()->openHandles == 0)
        registry().erase(it);
}

Transaktion::Transaktion(Database& db, bool immediate) : m_db(db), m_ebene(0), m_offen(false) {
    m_db.BeginTrans(immediate);
    // Records the depth this level got, for example 1 for the outermost level; the destructor and
    // commit compare against it.
    m_ebene = m_db.m_shared->ebenen.size();
    m_offen = true;
}

Transaktion::~Transaktion() {
    if (!m_offen)
        return;
    // Only a level still open is undone; one ended underneath is left as it is.
    if (m_db.m_shared->ebenen.size() < m_ebene)
        return;
    try {
        // Inner levels that an exception left open are rolled back first, then this level itself.
        while (m_db.m_shared->ebenen.size() > m_ebene)
            m_db.Rollback(); // levels an exception left open inside this one
        m_db.Rollback();
    } catch (const DbError& fehler) {
        // Rollback has already left the transaction; the failure is not hidden.
        try {
            // Errors are only logged, never thrown out of the destructor.
            FehlerProtokollieren(fehler, "Zurücksetzen einer Transaktion", "Transaktion");
        } catch (...) {
        }
    } catch (...) {
    }
}

void Transaktion::commit() {
    if (!m_offen)
        return;
    // Commits only at the recorded depth. Any other depth throws KeineTransaktion without
    // committing and marks the wrapper as finished.
    if (m_db.m_shared->ebenen.size() != m_ebene) {
        m_offen = false;
        throw DbError(Fehlernummer::KeineTransaktion,
                      "Die Transaktion wurde bereits zurückgesetzt; es wurde nichts gespeichert.");
    }
    m_db.CommitTrans();
    m_offen = false;
}

QueryDef::QueryDef(Database db, QString name, QString sql, QVariantMap parameterTypes)
    : m_db(std::move(db)), m_name(std::move(name)), m_sql(std::move(sql)),
      m_types(std::move(parameterTypes)) {}

// Drops one leading ":", "@" or "$" and matches case-insensitively against the declared names.
// Returns the declared spelling, or an empty string when no name matches.
QString QueryDef::findName(const QString& name) const {
    QString bare = name.trimmed();
    if (bare.startsWith(':') || bare.startsWith('@') || bare.startsWith('$'))
        bare = bare.mid(1);
    for (auto it = m_types.cbegin(); it != m_types.cend(); ++it)
        if (it.key().compare(bare, Qt::CaseInsensitive) == 0)
            return it.key();
    return QString();
}

void QueryDef::setParameter(const QString& name, const QVariant& value) {
    const QString key = findName(name);
    if (key.isEmpty())
        throw DbError(Fehlernummer::FeldNichtGefunden,
                      "Die Abfrage " + m_name + " hat keinen Parameter " + name);
    // The value is converted when it is set, so a type mismatch throws here and not when the query
    // is opened.
    m_values.insert(key, coerceParameter(value, m_types.value(key).toString()));
}

QVariant QueryDef::parameter(const QString& name) const {
    return m_values.value(findName(name));
}

QStringList QueryDef::parameterNames() const {
    return m_types.keys();
}

Recordset QueryDef::OpenRecordset(RecordsetType type) {
    QVariantMap named;
    // Every declared parameter must have a value; the first one without a value throws
    // ZuWenigParameter.
    for (auto it = m_types.cbegin(); it != m_types.cend(); ++it) {
        if (!m_values.contains(it.key()))
            throw DbError(Fehlernummer::ZuWenigParameter,
                          "Zu wenige Parameter: " + it.key() + " der Abfrage " + m_name);
        // Bound under lower-cased names.
        named.insert(it.key().toLower(), m_values.value(it.key()));
    }
    // A stored query is read as it is: its result is never written back.
    return Recordset(RecordsetData::open(m_db, m_sql, type, 0, {}, named, true));
}

} // namespace kalvento::data
