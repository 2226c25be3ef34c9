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
    QString sql; // as run; a dynaset's carries the hidden row identity as first column
    RecordsetType type = dbOpenSnapshot;
    int options = 0;
    QVariantList positional; // values for "?" placeholders
    QVariantMap named;       // values for ":name" placeholders, names lower-case

    QStringList names;
    QHash<QString, int> index;       // lower-case name -> column
    std::vector<QString> baseColumn; // column of the base table, empty when computed/joined
    std::vector<Spaltenart> kinds;   // from the declared types, for converting assigned values
    QString baseTable;               // empty: not updatable
    bool hasRowId = false;

    // The rows, names.size() values each, in blocks of a fixed number of rows: a large
    // result grows without copying what it already holds.
    static constexpr int ZeilenJeBlock = 64;
    std::vector<std::unique_ptr<QVariant[]>> blocks;
    std::vector<qint64> rowids;
    std::vector<char> deleted; // one entry per row; its size is the number of rows
    int liveCount = 0;
    int lastModified = -1;
    bool closed = false;

    int columnCount() const { return int(names.size()); }
    int rowCount() const { return int(deleted.size()); }
    const QVariant& at(int row, int column) const {
        return blocks[size_t(row / ZeilenJeBlock)][(row % ZeilenJeBlock) * names.size() + column];
    }
    QVariant& at(int row, int column) {
        return blocks[size_t(row / ZeilenJeBlock)][(row % ZeilenJeBlock) * names.size() + column];
    }
    // Room for one more row (all Null); the caller fills it and appends to deleted.
    QVariant* appendRow() {
        const int row = rowCount();
        if (row % ZeilenJeBlock == 0)
            blocks.emplace_back(new QVariant[size_t(ZeilenJeBlock) * names.size()]);
        return blocks.back().get() + (row % ZeilenJeBlock) * names.size();
    }

    // Runs the query: values for "?" placeholders in order, for ":name" ones by lower-case name.
    static std::shared_ptr<RecordsetData> open(Database& db, const QString& sql, RecordsetType type,
                                               int options, const QVariantList& positional,
                                               const QVariantMap& named = {});
    void load();             // (re)runs the query and copies its rows
    void reloadRow(int row); // re-reads the base table's columns of one row
};

} // namespace kalvento::data
