// The PostgreSQL engine behind the record layer (being built).
#include "backend.h"
#include "dberror.h"

namespace kalvento::data {

std::unique_ptr<Connection> openPostgres(const QString&, int) {
    throw DbError(Fehlernummer::DateiNichtGefunden, "Der Datenbankserver ist nicht verfügbar.");
}

} // namespace kalvento::data
