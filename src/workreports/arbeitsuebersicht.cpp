#include "arbeitsuebersicht.h"

#include "database.h"

using namespace kalvento::data;

namespace kalvento::workreports {

Recordset ArbeitsuebersichtOeffnen(Database& db, const QString& anwender, int jahr, int monat) {
    QueryDef abfrage = db.QueryDefs(QStringLiteral("qryprmArbeitsuebersicht"));
    abfrage.setParameter(QStringLiteral("prmAnwender"), anwender);
    abfrage.setParameter(QStringLiteral("prmJahr"), jahr);
    // The query takes the month as text: its number, or "*" for every month.
    abfrage.setParameter(QStringLiteral("prmMonat"),
                         monat >= 1 && monat <= 12 ? QString::number(monat) : QStringLiteral("*"));
    return abfrage.OpenRecordset(dbOpenSnapshot);
}

} // namespace kalvento::workreports
