#include "recordset.h"

#include "backend.h"
#include "dberror.h"
#include "feldwert.h"
#include "kriterium.h"
#include "recordset_data.h"

#include <QRegularExpression>

namespace kalvento::data {

// ---------------------------------------------------------------- the rows

namespace {

const char* const RowIdColumn = "__kv_rowid";

void bindAll(Statement& stmt, const QVariantList& positional, const QVariantMap& named) {
    int next = 0;
    for (int i = 1; i <= stmt.parameterCount(); ++i) {
        const QString name = stmt.parameterName(i);
        if (name.isEmpty() || name.startsWith('?')) {
            if (next >= positional.size())
                throw DbError(Fehlernummer::ZuWenigParameter,
                              "Zu wenige Parameter für die Abfrage");
            stmt.bind(i, positional.at(next++));
        } else {
            const QString key = name.mid(1).toLower();
            if (!named.contains(key))
                throw DbError(Fehlernummer::ZuWenigParameter,
                              "Zu wenige Parameter: " + name.mid(1));
            stmt.bind(i, named.value(key));
        }
    }
}

// A dynaset needs the identity of each row of its base table: the row id is selected as a
// hidden first column. Grouped, distinct or compound results stay read-only.
QString withRowId(Connection& connection, const QString& sql, QString& baseTable) {
    static const QRegularExpression notUpdatable(
        "\\b(GROUP\\s+BY|UNION|INTERSECT|EXCEPT|DISTINCT)\\b",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression selectStart("^\\s*SELECT\\s+",
                                                QRegularExpression::CaseInsensitiveOption);
    if (notUpdatable.match(sql).hasMatch() || !selectStart.match(sql).hasMatch())
        return QString();
    auto probe = connection.prepare(sql);
    for (int i = 0; i < probe->columnCount() && baseTable.isEmpty(); ++i)
        baseTable = probe->columnTable(i);
    if (baseTable.isEmpty())
        return QString();
    for (const QString& prefix : {"\"" + baseTable + "\"._rowid_ AS " + RowIdColumn + ", ",
                                  QString("_rowid_ AS ") + RowIdColumn + ", "}) {
        QString candidate = sql;
        candidate.replace(selectStart, "SELECT " + prefix);
        try {
            connection.prepare(candidate);
            return candidate;
        } catch (const DbError&) {
        }
    }
    baseTable.clear();
    return QString();
}

// The engine names an unaliased column of a joined view after its expression ("p.Position");
// the program reads it by its own name.
QString unqualified(const QString& name) {
    static const QRegularExpression qualified(
        "^[A-Za-z_][A-Za-z0-9_]*\\.([A-Za-z_][A-Za-z0-9_]*)$");
    const QRegularExpressionMatch match = qualified.match(name);
    return match.hasMatch() ? match.captured(1) : name;
}

} // namespace

std::shared_ptr<RecordsetData> RecordsetData::open(Database& db, const QString& sql,
                                                   RecordsetType type, int options,
                                                   const QVariantList& positional,
                                                   const QVariantMap& named) {
    auto data = std::make_shared<RecordsetData>();
    data->db = db;
    data->type = type;
    data->options = options;
    data->positional = positional;
    data->named = named;
    data->sql = sql;
    if (type == dbOpenDynaset) {
        QString base;
        const QString injected = withRowId(db.connection(), sql, base);
        if (!injected.isEmpty()) {
            data->sql = injected;
            data->baseTable = base;
            data->hasRowId = true;
        }
    }
    data->load();
    return data;
}

void RecordsetData::load() {
    auto stmt = db.connection().prepare(sql);
    bindAll(*stmt, positional, named);
    const int first = hasRowId ? 1 : 0;
    const int total = stmt->columnCount();
    names.clear();
    index.clear();
    baseColumn.clear();
    kinds.clear();
    for (int i = first; i < total; ++i) {
        names.push_back(unqualified(stmt->columnName(i)));
        const bool fromBase = !baseTable.isEmpty() &&
                              stmt->columnTable(i).compare(baseTable, Qt::CaseInsensitive) == 0;
        baseColumn.push_back(fromBase ? stmt->columnOrigin(i) : QString());
        kinds.push_back(stmt->columnKind(i));
    }
    // of two columns with the same name, the first is the one reached by name
    for (int i = int(names.size()) - 1; i >= 0; --i)
        index.insert(names.at(i).toLower(), i);
    blocks.clear();
    rowids.clear();
    deleted.clear();
    const int columns = int(names.size());
    while (stmt->step()) {
        if (hasRowId)
            rowids.push_back(stmt->value(0).toLongLong());
        QVariant* zeile = appendRow();
        for (int i = 0; i < columns; ++i)
            zeile[i] = stmt->value(first + i);
        deleted.push_back(0);
    }
    liveCount = int(deleted.size());
    lastModified = -1;
}

void RecordsetData::reloadRow(int row) {
    auto stmt = db.connection().prepare("SELECT * FROM \"" + baseTable + "\" WHERE _rowid_ = ?");
    stmt->bind(1, rowids[row]);
    if (!stmt->step())
        return;
    for (int c = 0; c < columnCount(); ++c) {
        if (baseColumn[c].isEmpty())
            continue;
        for (int s = 0; s < stmt->columnCount(); ++s) {
            if (stmt->columnName(s).compare(baseColumn[c], Qt::CaseInsensitive) == 0) {
                at(row, c) = stmt->value(s);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- the cursor

struct Recordset::Cursor {
    enum class Modus { Keiner, Bearbeiten, Neu } modus = Modus::Keiner;
    int pos = 0; // -1 before the first row (BOF), rowCount() after the last (EOF)
    std::vector<QVariant> puffer;
    std::vector<char> geaendert;
    bool noMatch = false;
    bool closed = false;
};

namespace {
[[noreturn]] void noCurrentRow() {
    throw DbError(Fehlernummer::KeinAktuellerDatensatz, "Kein aktueller Datensatz.");
}
int firstLive(const RecordsetData& d, int from) {
    for (int i = from; i < d.rowCount(); ++i)
        if (!d.deleted[i])
            return i;
    return d.rowCount();
}
int lastLive(const RecordsetData& d, int from) {
    for (int i = from; i >= 0; --i)
        if (!d.deleted[i])
            return i;
    return -1;
}
} // namespace

Recordset::Recordset(std::shared_ptr<RecordsetData> data)
    : m_data(std::move(data)), m_cursor(std::make_shared<Cursor>()) {
    m_cursor->pos = firstLive(*m_data, 0);
}
Recordset::Recordset(std::shared_ptr<RecordsetData> data, std::shared_ptr<Cursor> cursor)
    : m_data(std::move(data)), m_cursor(std::move(cursor)) {}

bool Recordset::isOpen() const {
    return m_data && !m_cursor->closed && !m_data->closed;
}

void Recordset::ensureOpen() const {
    if (!isOpen())
        throw DbError(Fehlernummer::DatenquelleGeschlossen,
                      "Der Vorgang ist bei geschlossenem Objekt nicht zulässig.");
}

void Recordset::ensureCurrent() const {
    ensureOpen();
    const int pos = m_cursor->pos;
    if (pos < 0 || pos >= m_data->rowCount())
        noCurrentRow();
    if (m_data->deleted[pos])
        throw DbError(Fehlernummer::DatensatzGeloescht, "Der Datensatz ist gelöscht.");
}

int Recordset::currentRowIndex() const {
    ensureCurrent();
    return m_cursor->pos;
}

int Recordset::FieldIndex(const QString& name) const {
    ensureOpen();
    QString bare = name;
    if (bare.startsWith('[') && bare.endsWith(']'))
        bare = bare.mid(1, bare.size() - 2);
    return m_data->index.value(bare.toLower(), -1);
}

int Recordset::FieldCount() const {
    ensureOpen();
    return m_data->columnCount();
}

QString Recordset::FieldName(int index) const {
    ensureOpen();
    return m_data->names.value(index);
}

const QVariant& Recordset::Fields(const QString& name) const {
    const int i = FieldIndex(name);
    if (i < 0)
        throw DbError(Fehlernummer::FeldNichtGefunden,
                      "Element in dieser Auflistung nicht gefunden: " + name);
    return Fields(i);
}

const QVariant& Recordset::Fields(int index) const {
    ensureOpen();
    if (index < 0 || index >= m_data->columnCount())
        throw DbError(Fehlernummer::FeldNichtGefunden,
                      "Element in dieser Auflistung nicht gefunden.");
    if (m_cursor->modus != Cursor::Modus::Keiner)
        return m_cursor->puffer[index];
    return m_data->at(currentRowIndex(), index);
}

void Recordset::SetField(const QString& name, const QVariant& value) {
    const int i = FieldIndex(name);
    if (i < 0)
        throw DbError(Fehlernummer::FeldNichtGefunden,
                      "Element in dieser Auflistung nicht gefunden: " + name);
    if (m_cursor->modus == Cursor::Modus::Keiner)
        throw DbError(Fehlernummer::KeinAktualisierungsmodus,
                      "Aktualisieren ohne AddNew oder Edit.");
    if (m_data->baseColumn[i].isEmpty())
        throw DbError(3164, "Das Feld " + name + " kann nicht aktualisiert werden.");
    m_cursor->puffer[i] = WertFuerSpalte(value, m_data->kinds[i]);
    m_cursor->geaendert[i] = 1;
}

bool Recordset::editing() const {
    return m_cursor && m_cursor->modus != Cursor::Modus::Keiner;
}

void Recordset::Edit() {
    ensureCurrent();
    if (m_data->baseTable.isEmpty())
        throw DbError(Fehlernummer::NichtAktualisierbar,
                      "Die Datenbank oder das Objekt ist schreibgeschützt.");
    const int row = m_cursor->pos;
    const int n = m_data->columnCount();
    const QVariant* zeile = &m_data->at(row, 0);
    m_cursor->puffer.assign(zeile, zeile + n);
    m_cursor->geaendert.assign(n, 0);
    m_cursor->modus = Cursor::Modus::Bearbeiten;
}

void Recordset::AddNew() {
    ensureOpen();
    if (m_data->baseTable.isEmpty())
        throw DbError(Fehlernummer::NichtAktualisierbar,
                      "Die Datenbank oder das Objekt ist schreibgeschützt.");
    const int n = m_data->columnCount();
    m_cursor->puffer.assign(n, QVariant());
    m_cursor->geaendert.assign(n, 0);
    m_cursor->modus = Cursor::Modus::Neu;
}

void Recordset::CancelUpdate() {
    ensureOpen();
    if (m_cursor->modus == Cursor::Modus::Keiner)
        throw DbError(Fehlernummer::KeinAktualisierungsmodus,
                      "Aktualisieren ohne AddNew oder Edit.");
    m_cursor->modus = Cursor::Modus::Keiner;
}

void Recordset::Update() {
    ensureOpen();
    RecordsetData& d = *m_data;
    Cursor& c = *m_cursor;
    if (c.modus == Cursor::Modus::Keiner)
        throw DbError(Fehlernummer::KeinAktualisierungsmodus,
                      "Aktualisieren ohne AddNew oder Edit.");
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < d.columnCount(); ++i) {
        if (c.geaendert[i]) {
            columns << "\"" + d.baseColumn[i] + "\"";
            values << c.puffer[i];
        }
    }
    Connection& connection = d.db.connection();
    const QString table = "\"" + d.baseTable + "\"";
    if (c.modus == Cursor::Modus::Bearbeiten) {
        const int row = c.pos;
        if (!columns.isEmpty()) {
            Transaktion transaktion(d.db);
            if (d.options & dbSeeChanges) {
                // Another user may have changed the row since it was read.
                auto current = connection.prepare("SELECT * FROM " + table + " WHERE _rowid_ = ?");
                current->bind(1, d.rowids[row]);
                if (!current->step())
                    throw DbError(Fehlernummer::DatensatzGeloescht,
                                  "Der Datensatz wurde von einem anderen Benutzer gelöscht.");
                for (int i = 0; i < d.columnCount(); ++i) {
                    if (d.baseColumn[i].isEmpty())
                        continue;
                    for (int s = 0; s < current->columnCount(); ++s) {
                        if (current->columnName(s).compare(d.baseColumn[i], Qt::CaseInsensitive))
                            continue;
                        // Exact comparison: a change of letter case counts as a change.
                        if (current->value(s) != d.at(row, i))
                            throw DbError(Fehlernummer::DatenGeaendert,
                                          "Die Daten wurden inzwischen von einem anderen "
                                          "Benutzer geändert.");
                        break;
                    }
                }
            }
            auto stmt = connection.prepare("UPDATE " + table + " SET " + columns.join(" = ?, ") +
                                           " = ? WHERE _rowid_ = ?");
            for (int i = 0; i < values.size(); ++i)
                stmt->bind(i + 1, values.at(i));
            stmt->bind(int(values.size()) + 1, d.rowids[row]);
            stmt->step();
            transaktion.commit();
            d.reloadRow(row);
        }
        d.lastModified = row;
    } else {
        const QString sql =
            columns.isEmpty()
                ? "INSERT INTO " + table + " DEFAULT VALUES"
                : "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" +
                      QStringList(QList<QString>(columns.size(), "?")).join(", ") + ")";
        auto stmt = connection.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            stmt->bind(i + 1, values.at(i));
        stmt->step();
        const bool wasEof = c.pos >= d.rowCount();
        d.rowids.push_back(connection.lastInsertRowId());
        std::copy(c.puffer.begin(), c.puffer.end(), d.appendRow());
        d.deleted.push_back(0);
        ++d.liveCount;
        d.lastModified = d.rowCount() - 1;
        d.reloadRow(d.lastModified);
        if (wasEof)
            c.pos = d.rowCount(); // the current row stays what it was before AddNew
    }
    c.modus = Cursor::Modus::Keiner;
}

void Recordset::Delete() {
    ensureCurrent();
    RecordsetData& d = *m_data;
    if (d.baseTable.isEmpty())
        throw DbError(Fehlernummer::NichtAktualisierbar,
                      "Die Datenbank oder das Objekt ist schreibgeschützt.");
    m_cursor->modus = Cursor::Modus::Keiner;
    d.db.Execute("DELETE FROM \"" + d.baseTable + "\" WHERE _rowid_ = ?",
                 {d.rowids[m_cursor->pos]});
    d.deleted[m_cursor->pos] = 1;
    --d.liveCount;
}

void Recordset::MoveFirst() {
    ensureOpen();
    m_cursor->modus = Cursor::Modus::Keiner;
    if (m_data->liveCount == 0)
        noCurrentRow();
    m_cursor->pos = firstLive(*m_data, 0);
}

void Recordset::MoveLast() {
    ensureOpen();
    m_cursor->modus = Cursor::Modus::Keiner;
    if (m_data->liveCount == 0)
        noCurrentRow();
    m_cursor->pos = lastLive(*m_data, m_data->rowCount() - 1);
}

void Recordset::MoveNext() {
    ensureOpen();
    m_cursor->modus = Cursor::Modus::Keiner;
    if (Eof())
        noCurrentRow();
    m_cursor->pos = firstLive(*m_data, m_cursor->pos + 1);
}

void Recordset::MovePrevious() {
    ensureOpen();
    m_cursor->modus = Cursor::Modus::Keiner;
    if (Bof())
        noCurrentRow();
    m_cursor->pos = lastLive(*m_data, m_cursor->pos - 1);
}

bool Recordset::Eof() const {
    ensureOpen();
    return m_data->liveCount == 0 || m_cursor->pos >= m_data->rowCount();
}

bool Recordset::Bof() const {
    ensureOpen();
    return m_data->liveCount == 0 || m_cursor->pos < 0;
}

int Recordset::RecordCount() const {
    ensureOpen();
    return m_data->liveCount;
}

int Recordset::AbsolutePosition() const {
    ensureOpen();
    const int pos = m_cursor->pos;
    if (pos < 0 || pos >= m_data->rowCount() || m_data->deleted[pos])
        return -1;
    int live = 0;
    for (int i = 0; i < pos; ++i)
        live += m_data->deleted[i] ? 0 : 1;
    return live;
}

void Recordset::setAbsolutePosition(int position) {
    ensureOpen();
    m_cursor->modus = Cursor::Modus::Keiner;
    int live = -1;
    for (int i = 0; i < m_data->rowCount(); ++i) {
        if (!m_data->deleted[i] && ++live == position) {
            m_cursor->pos = i;
            return;
        }
    }
    throw DbError(3001, "Ungültige Position: " + QString::number(position));
}

int Recordset::Bookmark() const {
    return currentRowIndex();
}

void Recordset::setBookmark(int bookmark) {
    ensureOpen();
    if (bookmark < 0 || bookmark >= m_data->rowCount() || m_data->deleted[bookmark])
        throw DbError(3159, "Keine gültige Textmarke.");
    m_cursor->modus = Cursor::Modus::Keiner;
    m_cursor->pos = bookmark;
}

int Recordset::LastModified() const {
    ensureOpen();
    if (m_data->lastModified < 0)
        noCurrentRow();
    return m_data->lastModified;
}

Recordset Recordset::Clone() const {
    ensureOpen();
    auto cursor = std::make_shared<Cursor>();
    cursor->pos = firstLive(*m_data, 0);
    return Recordset(m_data, cursor);
}

bool Recordset::FindFirst(const QString& criteria, const QVariantList& params) {
    ensureOpen();
    const RecordsetData& d = *m_data;
    const Kriterium kriterium(criteria, params,
                              [this](const QString& name) { return FieldIndex(name); });
    for (int row = 0; row < d.rowCount(); ++row) {
        if (d.deleted[row])
            continue;
        if (kriterium.passt([&d, row](int column) { return d.at(row, column); })) {
            m_cursor->modus = Cursor::Modus::Keiner;
            m_cursor->pos = row;
            m_cursor->noMatch = false;
            return true;
        }
    }
    m_cursor->noMatch = true;
    return false;
}

bool Recordset::NoMatch() const {
    return m_cursor && m_cursor->noMatch;
}

void Recordset::Requery() {
    ensureOpen();
    m_data->load();
    m_cursor->modus = Cursor::Modus::Keiner;
    m_cursor->pos = firstLive(*m_data, 0);
}

void Recordset::Close() {
    if (!m_cursor)
        return;
    m_cursor->closed = true;
    m_cursor->modus = Cursor::Modus::Keiner;
    if (m_data.use_count() == 1) {
        m_data->closed = true;
        m_data->db.Close();
    }
}

} // namespace kalvento::data
