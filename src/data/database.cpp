#include "database.h"

#include "database_shared.h"
#include "feldwert.h"
#include "programmumgebung.h"
#include "recordset_data.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <optional>

namespace kalvento::data {
namespace {

QHash<QString, std::shared_ptr<DatabaseShared>>& registry() {
    static QHash<QString, std::shared_ptr<DatabaseShared>> connections;
    return connections;
}

QString registryKey(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

bool isIdentifier(const QString& source) {
    static const QRegularExpression identifier("^\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?$");
    return identifier.match(source.trimmed()).hasMatch();
}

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
    std::unique_ptr<Statement> lookup;
    try {
        lookup = connection.prepare("SELECT SqlText, Parameter FROM MSysAbfragen WHERE Name = ?");
    } catch (const DbError&) {
        return std::nullopt;
    }
    lookup->bind(1, name);
    if (!lookup->step())
        return std::nullopt;
    return std::make_pair(lookup->value(0).toString(), lookup->value(1).toString());
}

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
    return Spaltenart::Text;
}

// A parameter value is converted like a value assigned to a column of its declared type;
// a number parameter that is no number is refused at once.
QVariant coerceParameter(const QVariant& value, const QString& type) {
    if (!value.isValid() || value.isNull())
        return QVariant();
    const Spaltenart art = kindOfParameter(type);
    const QVariant converted = WertFuerSpalte(value, art);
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
Database::Database(const Database& other) : m_shared(other.m_shared), m_open(other.m_open) {
    if (m_open)
        ++m_shared->openHandles;
}
Database& Database::operator=(const Database& other) {
    if (this != &other) {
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

Connection& Database::connection() {
    ensureOpen();
    return *m_shared->connection;
}

QString Database::path() const {
    return m_shared ? m_shared->path : QString();
}

Recordset Database::OpenRecordset(const QString& source, RecordsetType type, int options,
                                  const QVariantList& params) {
    ensureOpen();
    QString sql = source;
    if (isIdentifier(source)) {
        const QString name = stripBrackets(source);
        const auto stored = storedQuery(*m_shared->connection, name);
        if (stored && !stored->second.trimmed().isEmpty())
            throw DbError(Fehlernummer::ZuWenigParameter,
                          "Zu wenige Parameter für die Abfrage " + name);
        sql = stored ? stored->first : "SELECT * FROM \"" + name + "\"";
    }
    return Recordset(RecordsetData::open(*this, sql, type, options, params));
}

QueryDef Database::QueryDefs(const QString& name) {
    ensureOpen();
    const QString bare = stripBrackets(name);
    if (const auto stored = storedQuery(*m_shared->connection, bare))
        return QueryDef(*this, bare, stored->first, parseParameterDeclarations(stored->second));
    auto view = m_shared->connection->prepare(
        "SELECT name FROM sqlite_master WHERE type IN ('view','table') AND name = ? "
        "COLLATE NOCASE");
    view->bind(1, bare);
    if (view->step())
        return QueryDef(*this, bare, "SELECT * FROM \"" + view->value(0).toString() + "\"", {});
    throw DbError(Fehlernummer::FeldNichtGefunden, "Die Abfrage " + bare + " gibt es nicht");
}

int Database::Execute(const QString& sql, const QVariantList& params) {
    ensureOpen();
    auto stmt = m_shared->connection->prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        stmt->bind(i + 1, params.at(i));
    while (stmt->step()) {
    }
    return m_shared->connection->changes();
}

void Database::BeginTrans(bool immediate) {
    ensureOpen();
    m_shared->connection->executeScript(immediate ? "BEGIN IMMEDIATE" : "BEGIN");
}
void Database::CommitTrans() {
    ensureOpen();
    m_shared->connection->executeScript("COMMIT");
}
void Database::Rollback() {
    ensureOpen();
    if (m_shared->connection->inTransaction())
        m_shared->connection->executeScript("ROLLBACK");
}

Database OpenDatabase() {
    return OpenDatabase(DatenbankPfad(), DatenbankKennwort());
}

Database OpenDatabase(const QString& path, const QString& password) {
    const QString key = registryKey(path);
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

int OffeneHandles(const QString& path) {
    auto it = registry().find(registryKey(path));
    return it == registry().end() ? 0 : it.value()->openHandles;
}

void VerbindungFreigeben(const QString& path) {
    auto it = registry().find(registryKey(path));
    if (it != registry().end() && it.value()->openHandles == 0)
        registry().erase(it);
}

Transaktion::Transaktion(Database& db, bool immediate)
    : m_db(db), m_offen(!db.connection().inTransaction()) {
    // Inside an outer transaction this one joins it; the outer one commits or rolls back.
    if (m_offen)
        m_db.BeginTrans(immediate);
}
Transaktion::~Transaktion() {
    if (m_offen) {
        try {
            m_db.Rollback();
        } catch (...) {
        }
    }
}
void Transaktion::commit() {
    if (m_offen) {
        m_db.CommitTrans();
        m_offen = false;
    }
}

QueryDef::QueryDef(Database db, QString name, QString sql, QVariantMap parameterTypes)
    : m_db(std::move(db)), m_name(std::move(name)), m_sql(std::move(sql)),
      m_types(std::move(parameterTypes)) {}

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
    for (auto it = m_types.cbegin(); it != m_types.cend(); ++it) {
        if (!m_values.contains(it.key()))
            throw DbError(Fehlernummer::ZuWenigParameter,
                          "Zu wenige Parameter: " + it.key() + " der Abfrage " + m_name);
        named.insert(it.key().toLower(), m_values.value(it.key()));
    }
    return Recordset(RecordsetData::open(m_db, m_sql, type, 0, {}, named));
}

} // namespace kalvento::data
