#pragma once
// Internal: the rows of a result, shared by a recordset and its clones.

#include "backend.h"
#include "database.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace kalvento::data {

struct RecordsetData {
    Database db;
    QString sql; // as run; a dynaset's carries its rows' keys as hidden leading columns
    RecordsetType type = dbOpenSnapshot;
    int options = 0;
    QVariantList positional; // values for "?" placeholders
    QVariantMap named;       // values for ":name" placeholders, names lower-case

    QStringList names;
    QHash<QString, int> index;       // lower-case name -> column
    std::vector<QString> baseColumn; // column of the base table, empty when computed/joined
    std::vector<Spaltenart> kinds;   // from the declared types, for converting assigned values
    QString baseTable;               // empty: not updatable
    Zeilenkennung kennung;           // how a row of the base table is found again

    // The rows, names.size() values each, as the engine gave them, in blocks of a fixed
    // number of rows: a large result grows without copying what it already holds. A value
    // is converted when it is read; values the program wrote are kept converted.
    static constexpr int ZeilenJeBlock = 64;
    std::vector<std::unique_ptr<Rohwert[]>> blocks;
    Textspeicher texte;
    std::vector<QVariant> fertig; // the values of Rohwert::Fertig cells
    const Connection* umwandler = nullptr;
    quint64 stand = 0;          // grows with every change of a row already read
    std::vector<QVariant> keys; // kennung.hiddenColumns values per row: the key as read
    std::vector<char> deleted;  // one entry per row; its size is the number of rows
    int liveCount = 0;
    int lastModified = -1;
    bool closed = false;

    int columnCount() const { return int(names.size()); }
    int rowCount() const { return int(deleted.size()); }
    const Rohwert& roh(int row, int column) const {
        return blocks[size_t(row / ZeilenJeBlock)][(row % ZeilenJeBlock) * names.size() + column];
    }
    QVariant wert(int row, int column) const {
        const Rohwert& r = roh(row, column);
        return r.art == Rohwert::Fertig ? fertig[size_t(r.fertigIndex)]
                                        : umwandler->convert(r, kinds[size_t(column)]);
    }
    void setzen(int row, int column, const QVariant& value) {
        Rohwert& r =
            blocks[size_t(row / ZeilenJeBlock)][(row % ZeilenJeBlock) * names.size() + column];
        r.art = Rohwert::Fertig;
        r.fertigIndex = qint64(fertig.size());
        fertig.push_back(value);
        ++stand;
    }
    // Room for one more row (all Null); the caller fills it and appends to deleted.
    Rohwert* appendRow() {
        const int row = rowCount();
        if (row % ZeilenJeBlock == 0)
            blocks.emplace_back(new Rohwert[size_t(ZeilenJeBlock) * names.size()]);
        return blocks.back().get() + (row % ZeilenJeBlock) * names.size();
    }

    // Runs the query: values for "?" placeholders in order, for ":name" ones by lower-case name.
    // A read-only result is never written back, whatever its query.
    static std::shared_ptr<RecordsetData> open(Database& db, const QString& sql, RecordsetType type,
                                               int options, const QVariantList& positional,
                                               const QVariantMap& named = {},
                                               bool readOnly = false);
    Connection& connection();
    void load();             // (re)runs the query and copies its rows
    void reloadRow(int row); // re-reads the base table's columns of one row
    QVariantList keyOf(int row) const;
    void setKey(int row, const QVariantList& key);
    // The stored row as read by its key; none when it is gone.
    std::unique_ptr<Statement> storedRow(int row);
    // 3167 when the stored row is gone, 3197 when it differs from what the result shows.
    void checkUnchanged(int row);
};

} // namespace kalvento::data
