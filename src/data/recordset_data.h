#pragma once
// Internal: the rows of a result, shared by a recordset and its clones.

#include "backend.h"
#include "database.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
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

    QList<QVariant> values; // row-major, names.size() per row (QList relocates cheaply)
    std::vector<qint64> rowids;
    std::vector<char> deleted;
    int liveCount = 0;
    int lastModified = -1;
    bool closed = false;

    int columnCount() const { return int(names.size()); }
    int rowCount() const { return int(deleted.size()); }
    const QVariant& at(int row, int column) const {
        return values[size_t(row) * names.size() + column];
    }
    QVariant& at(int row, int column) { return values[qsizetype(row) * names.size() + column]; }

    static std::shared_ptr<RecordsetData> open(Database& db, const QString& sql, RecordsetType type,
                                               int options, const QVariantList& positional);
    static std::shared_ptr<RecordsetData> openNamed(Database& db, const QString& sql,
                                                    RecordsetType type, const QVariantMap& named);
    void load();             // (re)runs the query and copies its rows
    void reloadRow(int row); // re-reads the base table's columns of one row
};

} // namespace kalvento::data
