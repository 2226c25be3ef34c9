/*
 * Decides whether a query's rows can be written back, and how. Grouped, compound, distinct or
 * non-SELECT query texts are rejected. The base table is taken from the first result column that
 * reports one, and its primary key, or else the engine's row identity, becomes the row condition.
 * The SELECT is then rewritten to put those columns first as hidden columns. Preparing the
 * rewritten query is the test: a DbError means that qualifier does not resolve, and the next one
 * is tried.
 */
#include "zeilenkennung.h"

#include "dberror.h"

#include <QRegularExpression>

namespace kalvento::data {

std::optional<Zeilenkennung> ZeilenkennungErmitteln(Connection& verbindung, const QString& sql,
                                                    const QString& zeilenId) {
    // The test runs on the raw SQL text, so a matching word anywhere in the text rejects the
    // query.
    static const QRegularExpression notUpdatable(
        "\\b(GROUP\\s+BY|UNION|INTERSECT|EXCEPT|DISTINCT)\\b",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression selectStart("^\\s*SELECT\\s+",
                                                QRegularExpression::CaseInsensitiveOption);
    if (notUpdatable.match(sql).hasMatch() || !selectStart.match(sql).hasMatch())
        return std::nullopt;
    QString table;
    {
        // The probe is only prepared, never stepped, and it goes out of scope before any rewritten
        // query is prepared.
        auto probe = verbindung.prepare(sql);
        for (int i = 0; i < probe->columnCount() && table.isEmpty(); ++i)
            table = probe->columnTable(i);
    }
    if (table.isEmpty())
        return std::nullopt;
    Zeilenkennung kennung;
    kennung.table = table;
    kennung.keys = verbindung.primaryKey(table);
    if (kennung.keys.isEmpty() && zeilenId.isEmpty())
        return std::nullopt;
    QStringList conditions;
    for (const QString& key : kennung.keys)
        conditions << verbindung.quoteIdentifier(key) + " = ?";
    // With keys id and nr, the condition is the quoted names joined as "id = ? AND nr = ?".
    // Without keys, it is the row identity compared with a single placeholder.
    kennung.condition = kennung.keys.isEmpty() ? zeilenId + " = ?" : conditions.join(" AND ");
    // The table must be read directly (not through a view or ambiguously in a join): then
    // its key (and its own row identity) is reachable by the table's name or without one.
    for (const QString& qualifier : {verbindung.quoteIdentifier(table) + ".", QString()}) {
        QStringList hidden;
        if (kennung.keys.isEmpty())
            hidden << qualifier + zeilenId;
        for (const QString& key : kennung.keys)
            hidden << qualifier + verbindung.quoteIdentifier(key);
        // Each hidden column gets an alias numbered by its position, and the trailing ", " joins
        // it to the query's own select list. With two keys this gives "...id AS __kv_schluessel0,
        // ...nr AS __kv_schluessel1, ".
        for (int i = 0; i < hidden.size(); ++i)
            hidden[i] += QString(" AS __kv_schluessel%1, ").arg(i);
        QString candidate = sql;
        candidate.replace(selectStart, "SELECT " + hidden.join(QString()));
        try {
            // When the engine has a row identity, it must also resolve under this qualifier, even
            // when a declared key is used.
            if (!zeilenId.isEmpty()) {
                QString guard = sql;
                guard.replace(selectStart, "SELECT " + qualifier + zeilenId + ", ");
                verbindung.prepare(guard);
            }
            verbindung.prepare(candidate);
        } catch (const DbError&) {
            continue;
        }
        // hiddenColumns records how many leading columns the rewrite added.
        kennung.sql = candidate;
        kennung.hiddenColumns = int(hidden.size());
        return kennung;
    }
    return std::nullopt;
}

} // namespace kalvento::data
