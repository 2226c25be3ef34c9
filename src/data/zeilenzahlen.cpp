/*
 * Counts the rows of each table the connection lists by running one count(*) query per table and
 * stepping it once. The results are keyed by table name.
 */
#include "zeilenzahlen.h"

#include "backend.h"

namespace kalvento::data {

Zeilenzahlen ZeilenJeTabelle(Connection& verbindung) {
    Zeilenzahlen zahlen;
    for (const QString& tabelle : verbindung.tableNames()) {
        auto zaehlen =
            verbindung.prepare("SELECT count(*) FROM " + verbindung.quoteIdentifier(tabelle));
        zaehlen->step();
        zahlen.insert(tabelle, zaehlen->value(0).toLongLong());
    }
    return zahlen;
}

} // namespace kalvento::data
