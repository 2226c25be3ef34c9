/*
 * A Recordset is a cursor over rows that RecordsetData loads all at once. It binds the parameters,
 * reads every row and, for writable dynasets, keeps hidden key columns per row that find the row
 * again in its base table. Handles made by Clone share the data but each has its own Cursor with
 * position, edit mode, edit buffer and a cache of converted values. Edit or AddNew fills the
 * buffer, SetField marks columns, and Update writes only the marked columns, then reloads the row
 * from the table. Delete marks a row rather than removing it, so row indexes used as bookmarks
 * stay fixed until Requery reloads everything.
 */
#include "recordset.h"

#include "backend.h"
#include "database_shared.h"
#include "dberror.h"
#include "feldwert.h"
#include "kriterium.h"
#include "recordset_data.h"

#include <QRegularExpression>
#include <algorithm>

namespace kalvento::data {

// ---------------------------------------------------------------- the rows

namespace {

// Parameters are walked in order 1..count. A nameless or "?"-prefixed one takes the next
// positional value. A named one is looked up without its first character and in lower case, so
// keys of named must be lower case. Example: "a = ? AND b = :Jahr AND c = ?" binds positional[0],
// named["jahr"], positional[1]. Unused positional values are ignored, and a missing value throws
// ZuWenigParameter.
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

// The engine names an unaliased column of a joined view after its expression ("p.Position");
// the program reads it by its own name.
QString unqualified(const QString& name) {
    // Only one dot between two plain identifiers is stripped: "p.Position" becomes "Position",
    // while "a.b.c" or "Summe(p.Betrag)" stay as they are.
    static const QRegularExpression qualified(
        "^[A-Za-z_][A-Za-z0-9_]*\\.([A-Za-z_][A-Za-z0-9_]*)$");
    const QRegularExpressionMatch match = qualified.match(name);
    return match.hasMatch() ? match.captured(1) : name;
}

} // namespace

// Only a writable dynaset asks the connection to identify rows. identifyRows may rewrite the SQL
// so that the base table's key columns come first as hidden columns. When it returns nothing,
// baseTable stays empty and Edit, AddNew and Delete refuse with NichtAktualisierbar.
std::shared_ptr<RecordsetData> RecordsetData::open(Database& db, const QString& sql,
                                                   RecordsetType type, int options,
                                                   const QVariantList& positional,
                                                   const QVariantMap& named, bool readOnly) {
    auto data = std::make_shared<RecordsetData>();
    data->db = db;
    data->type = type;
    data->options = options;
    data->positional = positional;
    data->named = named;
    data->sql = sql;
    if (type == dbOpenDynaset && !readOnly) {
        if (auto kennung = data->connection().identifyRows(sql)) {
            data->kennung = *kennung;
            data->sql = kennung->sql;
            data->baseTable = kennung->table;
        }
    }
    data->load();
    return data;
}

// Every statement goes through the database's ensureOpen before the shared connection is used.
Connection& RecordsetData::connection() {
    db.ensureOpen();
    return *db.m_shared->connection;
}

// A column counts as writable only when the engine names the base table as its origin. Computed
// columns and columns from other tables of a join get an empty baseColumn, and SetField refuses
// them.
void RecordsetData::load() {
    auto stmt = connection().prepare(sql);
    bindAll(*stmt, positional, named);
    const int first = kennung.hiddenColumns;
    const int total = stmt->columnCount();
    names.clear();
    index.clear();
    baseColumn.clear();
    kinds.clear();
    // Hidden key columns are skipped here. Example: with two hidden and five in total, source
    // columns 2..4 become fields 0..2.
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
    texte.leeren();
    fertig.clear();
    // Values are appended raw together with texte and are converted through wert only when read,
    // so a large result is not converted up front.
    umwandler = &connection();
    // Each cursor caches converted values under the stand it read them with; raising it makes
    // every clone's cache stale after a reload.
    ++stand;
    keys.clear();
    deleted.clear();
    const int columns = int(names.size());
    while (stmt->step()) {
        for (int k = 0; k < first; ++k)
            keys.push_back(stmt->value(k));
        stmt->readRawRow(first, columns, appendRow(), texte);
        deleted.push_back(0);
    }
    // Nothing is deleted yet, so all rows are live. lastModified of -1 makes LastModified throw
    // until an Update.
    liveCount = int(deleted.size());
    lastModified = -1;
}

// keys is one flat vector with hiddenColumns values per row, so row r's key is elements r*n to
// (r+1)*n-1. Example: with n=2, row 3 uses elements 6 and 7. With n=0 the key is empty.
QVariantList RecordsetData::keyOf(int row) const {
    const int n = kennung.hiddenColumns;
    return QVariantList(keys.begin() + qsizetype(row) * n, keys.begin() + qsizetype(row + 1) * n);
}

// The flat vector grows for a row appended by Update. Values beyond n are ignored, and slots the
// given key does not reach keep their previous or empty value.
void RecordsetData::setKey(int row, const QVariantList& key) {
    const int n = kennung.hiddenColumns;
    if (size_t(row + 1) * n > keys.size())
        keys.resize(size_t(row + 1) * n);
    for (int k = 0; k < n && k < key.size(); ++k)
        keys[size_t(row) * n + k] = key.at(k);
}

// Fetches the row as the base table now holds it. kennung.condition carries one placeholder per
// key column, bound in key order. nullptr means no row has that key any more.
std::unique_ptr<Statement> RecordsetData::storedRow(int row) {
    Connection& c = connection();
    auto stmt =
        c.prepare("SELECT * FROM " + c.quoteIdentifier(baseTable) + " WHERE " + kennung.condition);
    const QVariantList key = keyOf(row);
    for (int k = 0; k < key.size(); ++k)
        stmt->bind(k + 1, key.at(k));
    return stmt->step() ? std::move(stmt) : nullptr;
}

// Only columns with a base origin are copied back, matched by name without regard to letter case.
// This picks up values the database set or changed while writing. If the row is gone, the loaded
// values stay.
void RecordsetData::reloadRow(int row) {
    const auto stmt = storedRow(row);
    if (!stmt)
        return;
    for (int c = 0; c < columnCount(); ++c) {
        if (baseColumn[c].isEmpty())
            continue;
        for (int s = 0; s < stmt->columnCount(); ++s) {
            if (stmt->columnName(s).compare(baseColumn[c], Qt::CaseInsensitive) == 0) {
                setzen(row, c, stmt->value(s));
                break;
            }
        }
    }
}

// Compares every base column's loaded value with the stored one; a base column missing from the
// stored row is skipped. It throws DatensatzGeloescht when the row is gone and DatenGeaendert on
// the first difference.
void RecordsetData::checkUnchanged(int row) {
    const auto current = storedRow(row);
    if (!current)
        throw DbError(Fehlernummer::DatensatzGeloescht,
                      "Der Datensatz wurde von einem anderen Benutzer gelöscht.");
    for (int i = 0; i < columnCount(); ++i) {
        if (baseColumn[i].isEmpty())
            continue;
        for (int s = 0; s < current->columnCount(); ++s) {
            // compare returns nonzero for a different name, so the loop skips on until it reaches
            // the stored column of the same name.
            if (current->columnName(s).compare(baseColumn[i], Qt::CaseInsensitive))
                continue;
            // Exact comparison: a change of letter case counts as a change.
            if (current->value(s) != wert(row, i))
                throw DbError(Fehlernummer::DatenGeaendert,
                              "Die Daten wurden inzwischen von einem anderen Benutzer geändert.");
            break;
        }
    }
}

// ---------------------------------------------------------------- the cursor

struct Recordset::Cursor {
    // Keiner reads the loaded rows. Bearbeiten edits the row at pos. Neu builds a new row while
    // pos stays where it was. puffer holds the values under edit, and geaendert marks the ones
    // SetField touched; only those are written.
    enum class Modus { Keiner, Bearbeiten, Neu } modus = Modus::Keiner;
    int pos = 0; // -1 before the first row (BOF), rowCount() after the last (EOF)
    std::vector<QVariant> puffer;
    std::vector<char> geaendert;
    // FindFirst sets this, and nothing else resets it.
    bool noMatch = false;
    bool closed = false;

    // The current row's values converted so far. A value is converted when first read and
    // stays valid until the cursor moves to another row or the row changes.
    std::vector<QVariant> zeile;
    std::vector<char> umgewandelt;
    int zeileVon = -1;
    quint64 stand = 0;
    // The cache is cleared when the cursor stands on another row or the data was reloaded.
    // Example: reading column 3 twice on the same row converts it once.
    const QVariant& feld(const RecordsetData& d, int index) {
        if (zeileVon != pos || stand != d.stand) {
            // The values of the row before are overwritten as this row's are read.
            const size_t n = size_t(d.columnCount());
            if (zeile.size() != n)
                zeile.assign(n, QVariant());
            umgewandelt.assign(n, 0);
            zeileVon = pos;
            stand = d.stand;
        }
        if (!umgewandelt[size_t(index)]) {
            zeile[size_t(index)] = d.wert(pos, index);
            umgewandelt[size_t(index)] = 1;
        }
        return zeile[size_t(index)];
    }
};

namespace {
[[noreturn]] void noCurrentRow() {
    throw DbError(Fehlernummer::KeinAktuellerDatensatz, "Kein aktueller Datensatz.");
}
// Deleted rows are skipped. Finding none gives rowCount(), which is EOF.
int firstLive(const RecordsetData& d, int from) {
    for (int i = from; i < d.rowCount(); ++i)
        if (!d.deleted[i])
            return i;
    return d.rowCount();
}
// Deleted rows are skipped. Finding none gives -1, which is BOF.
int lastLive(const RecordsetData& d, int from) {
    for (int i = from; i >= 0; --i)
        if (!d.deleted[i])
            return i;
    return -1;
}
} // namespace

Recordset::Recordset(std::shared_ptr<RecordsetData> data)
    : m_data(std::move(data)), m_cursor(std::make_shared<Cursor>()) {
    // A new recordset starts on the first live row, or at EOF when there is none.
    m_cursor->pos = firstLive(*m_data, 0);
}
// Used by Clone: the same rows with a cursor of its own.
Recordset::Recordset(std::shared_ptr<RecordsetData> data, std::shared_ptr<Cursor> cursor)
    : m_data(std::move(data)), m_cursor(std::move(cursor)) {}

bool Recordset::isOpen() const {
    // This handle's cursor may be closed while the shared data is still open for clones.
    return m_data && !m_cursor->closed && !m_data->closed;
}

void Recordset::ensureOpen() const {
    if (!isOpen())
        throw DbError(Fehlernummer::DatenquelleGeschlossen,
                      "Der Vorgang ist bei geschlossenem Objekt nicht zulässig.");
}

// Any use of the current row requires pos inside the rows and not deleted. A deleted row here
// means this handle or a clone deleted it while the cursor stood on it.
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

// Brackets are stripped and case is ignored, so "[Datum]" and "datum" find the same column. -1
// means no such column.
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
    // QVector::value gives an empty name for an index out of range instead of throwing.
    return m_data->names.value(index);
}

const QVariant& Recordset::Fields(const QString& name) const {
    const int i = FieldIndex(name);
    if (i < 0)
        throw DbError(Fehlernummer::FeldNichtGefunden,
                      "Element in dieser Auflistung nicht gefunden: " + name);
    return Fields(i);
}

// Casting to unsigned turns a negative index or BOF position into a huge number, so one comparison
// checks both bounds.
const QVariant& Recordset::Fields(int index) const {
    // The common case first, with one check for all: an open result on a live row.
    if (m_data && !m_cursor->closed && !m_data->closed &&
        m_cursor->modus == Cursor::Modus::Keiner &&
        unsigned(index) < unsigned(m_data->columnCount()) &&
        unsigned(m_cursor->pos) < unsigned(m_data->rowCount()) && !m_data->deleted[m_cursor->pos])
        return m_cursor->feld(*m_data, index);
    ensureOpen();
    if (index < 0 || index >= m_data->columnCount())
        throw DbError(Fehlernummer::FeldNichtGefunden,
                      "Element in dieser Auflistung nicht gefunden.");
    // While editing, reads see the buffer: values set so far, the stored values after Edit, and
    // null after AddNew.
    if (m_cursor->modus != Cursor::Modus::Keiner)
        return m_cursor->puffer[index];
    // Called only for its exception when there is no current row.
    currentRowIndex();
    return m_cursor->feld(*m_data, index);
}

// The value is converted to the column's kind before buffering, so Update binds the column's own
// type. Writing outside Edit or AddNew, or to a column without a base origin, throws.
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

// The current row is copied into the buffer so unchanged fields read as stored. Nothing is checked
// or locked until Update.
void Recordset::Edit() {
    ensureCurrent();
    if (m_data->baseTable.isEmpty())
        throw DbError(Fehlernummer::NichtAktualisierbar,
                      "Die Datenbank oder das Objekt ist schreibgeschützt.");
    const int row = m_cursor->pos;
    const int n = m_data->columnCount();
    m_cursor->puffer.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        m_cursor->puffer[size_t(i)] = m_data->wert(row, i);
    m_cursor->geaendert.assign(n, 0);
    m_cursor->modus = Cursor::Modus::Bearbeiten;
}

// The buffer starts all null. Columns never set are left out of the INSERT, so the table's
// defaults apply to them.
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

// The buffer stays as it is, but reads in Keiner mode go to the loaded rows, so it is ignored.
void Recordset::CancelUpdate() {
    ensureOpen();
    if (m_cursor->modus == Cursor::Modus::Keiner)
        throw DbError(Fehlernummer::KeinAktualisierungsmodus,
                      "Aktualisieren ohne AddNew oder Edit.");
    m_cursor->modus = Cursor::Modus::Keiner;
}

namespace {
[[noreturn]] void rowGone() {
    throw DbError(Fehlernummer::DatensatzGeloescht,
                  "Der Datensatz wurde von einem anderen Benutzer gelöscht.");
}
} // namespace

// Columns and values are collected in field order and bound in that order. Example: changing Name
// and Ort gives "UPDATE t SET Name = ?, Ort = ? WHERE cond", binding Name, Ort, then the key
// values.
void Recordset::Update() {
    ensureOpen();
    RecordsetData& d = *m_data;
    Cursor& c = *m_cursor;
    if (c.modus == Cursor::Modus::Keiner)
        throw DbError(Fehlernummer::KeinAktualisierungsmodus,
                      "Aktualisieren ohne AddNew oder Edit.");
    Connection& connection = d.connection();
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < d.columnCount(); ++i) {
        if (c.geaendert[i]) {
            columns << connection.quoteIdentifier(d.baseColumn[i]);
            values << c.puffer[i];
        }
    }
    const QString table = connection.quoteIdentifier(d.baseTable);
    if (c.modus == Cursor::Modus::Bearbeiten) {
        const int row = c.pos;
        // An Edit that set no field writes nothing, yet the row still becomes lastModified.
        if (!columns.isEmpty()) {
            Transaktion transaktion(d.db);
            // Only with dbSeeChanges is the row compared before writing, inside the same
            // transaction as the UPDATE.
            if (d.options & dbSeeChanges)
                d.checkUnchanged(row); // another user may have changed the row since
            auto stmt = connection.prepare("UPDATE " + table + " SET " + columns.join(" = ?, ") +
                                           " = ? WHERE " + d.kennung.condition);
            for (int i = 0; i < values.size(); ++i)
                stmt->bind(i + 1, values.at(i));
            QVariantList key = d.keyOf(row);
            for (int k = 0; k < key.size(); ++k)
                stmt->bind(int(values.size()) + k + 1, key.at(k));
            stmt->step();
            // No changed row means the key no longer matches. The exception leaves the transaction
            // uncommitted.
            if (connection.changes() == 0)
                rowGone();
            transaktion.commit();
            // A changed key (a renumbering) is the row's key from now on.
            for (int k = 0; k < d.kennung.keys.size(); ++k)
                for (int i = 0; i < d.columnCount(); ++i)
                    if (c.geaendert[i] &&
                        d.baseColumn[i].compare(d.kennung.keys.at(k), Qt::CaseInsensitive) == 0)
                        key[k] = c.puffer[i];
            // The new key has to be stored before reloadRow, which finds the row by it.
            d.setKey(row, key);
            d.reloadRow(row);
        }
        d.lastModified = row;
    } else {
        // When no field was set, the row is inserted with defaults only.
        const QString sql =
            columns.isEmpty()
                ? "INSERT INTO " + table + " DEFAULT VALUES"
                : "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" +
                      QStringList(QList<QString>(columns.size(), "?")).join(", ") + ")";
        auto stmt = connection.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            stmt->bind(i + 1, values.at(i));
        stmt->step();
        // EOF is judged before appendRow makes rowCount larger.
        const bool wasEof = c.pos >= d.rowCount();
        // The generated key is asked for right after the INSERT, before anything else runs on the
        // connection.
        const QVariantList key = connection.insertedKey(d.kennung);
        // The new row goes after all loaded rows, whatever order the query had, and stays there
        // until Requery.
        d.appendRow();
        d.deleted.push_back(0);
        for (int i = 0; i < d.columnCount(); ++i)
            d.setzen(d.rowCount() - 1, i, c.puffer[size_t(i)]);
        ++d.liveCount;
        d.lastModified = d.rowCount() - 1;
        d.setKey(d.lastModified, key);
        d.reloadRow(d.lastModified);
        if (wasEof)
            c.pos = d.rowCount(); // the current row stays what it was before AddNew
    }
    c.modus = Cursor::Modus::Keiner;
}

// A pending Edit or AddNew is dropped. The row is always compared with the table first, whatever
// the options. Afterwards the cursor stays on the deleted row, so reading fields throws until it
// moves.
void Recordset::Delete() {
    ensureCurrent();
    RecordsetData& d = *m_data;
    if (d.baseTable.isEmpty())
        throw DbError(Fehlernummer::NichtAktualisierbar,
                      "Die Datenbank oder das Objekt ist schreibgeschützt.");
    m_cursor->modus = Cursor::Modus::Keiner;
    const int row = m_cursor->pos;
    {
        // Only the row shown is deleted: not one another user changed or put in its place.
        Transaktion transaktion(d.db);
        d.checkUnchanged(row);
        Connection& connection = d.connection();
        auto stmt = connection.prepare("DELETE FROM " + connection.quoteIdentifier(d.baseTable) +
                                       " WHERE " + d.kennung.condition);
        const QVariantList key = d.keyOf(row);
        for (int k = 0; k < key.size(); ++k)
            stmt->bind(k + 1, key.at(k));
        stmt->step();
        if (connection.changes() == 0)
            rowGone();
        transaktion.commit();
    }
    d.deleted[row] = 1;
    --d.liveCount;
}

// Moving ends any Edit or AddNew without writing it. The same holds for every move below.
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

// From the last live row the cursor goes to rowCount(), which is EOF. From BOF (-1) it goes to the
// first live row.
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

// With no live rows, Eof and Bof are both true wherever pos stands.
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

// Counts the live rows before pos, starting at 0. Example: rows 0..3 with row 1 deleted and pos 3
// give 2. Without a current row it gives -1.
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

// The inverse of AbsolutePosition. A position at or beyond the live count, or a negative one,
// throws 3001 and leaves the cursor where it was.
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

// The raw row index counting deleted rows, so a bookmark stays valid across deletions and is
// shared by clones until Requery.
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

// The row last written by Update through any handle sharing this data.
int Recordset::LastModified() const {
    ensureOpen();
    if (m_data->lastModified < 0)
        noCurrentRow();
    return m_data->lastModified;
}

// The clone shares rows, edits and deletions, but not the position, edit buffer or NoMatch.
Recordset Recordset::Clone() const {
    ensureOpen();
    auto cursor = std::make_shared<Cursor>();
    cursor->pos = firstLive(*m_data, 0);
    return Recordset(m_data, cursor);
}

// Always searches from the first row, not from the current one, and tests the loaded values rather
// than an edit buffer. On failure the cursor stays put and only NoMatch changes.
bool Recordset::FindFirst(const QString& criteria, const QVariantList& params) {
    ensureOpen();
    const RecordsetData& d = *m_data;
    const Kriterium kriterium(criteria, params,
                              [this](const QString& name) { return FieldIndex(name); });
    for (int row = 0; row < d.rowCount(); ++row) {
        if (d.deleted[row])
            continue;
        if (kriterium.passt([&d, row](int column) { return d.wert(row, column); })) {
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

// Runs the statement again with the same parameters and key rewriting. Deletion marks are cleared,
// and rows others added or removed show up.
void Recordset::Requery() {
    ensureOpen();
    m_data->load();
    m_cursor->modus = Cursor::Modus::Keiner;
    m_cursor->pos = firstLive(*m_data, 0);
}

// Copies of this Recordset share the cursor, so closing one closes them all. The shared data and
// its database are closed only when no other handle or clone still holds them.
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
