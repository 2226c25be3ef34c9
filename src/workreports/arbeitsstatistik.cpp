#include "arbeitsstatistik.h"

#include "arbeitspositionen.h"
#include "database.h"
#include "modfunktionen.h"

using namespace kalvento::data;

namespace kalvento::workreports {

Jahresstunden ArbeitsstatistikLesen(int jahr, const QString& anwender) {
    Database db = OpenDatabase();
    QueryDef abfrage = db.QueryDefs(QStringLiteral("qryrptMonatsStatistikArbeitsberichte"));
    abfrage.setParameter(QStringLiteral("prmJahr"), jahr);
    abfrage.setParameter(QStringLiteral("prmAnwender"), anwender);
    Recordset rs = abfrage.OpenRecordset(dbOpenSnapshot);
    Jahresstunden jahresstunden;
    for (; !rs.Eof(); rs.MoveNext()) {
        Monatsstunden m;
        m.monat = rs.Fields(QStringLiteral("Monat")).toInt();
        m.stunden = rs.Fields(QStringLiteral("AnzahlStunden")).toDouble();
        m.mit = rs.Fields(QStringLiteral("Kostenmit")).toDouble();
        m.ohne = rs.Fields(QStringLiteral("KostenOhne")).toDouble();
        jahresstunden.stunden += m.stunden;
        jahresstunden.mit += m.mit;
        jahresstunden.ohne += m.ohne;
        jahresstunden.monate.append(m);
    }
    return jahresstunden;
}

QString MonatsstundenText(double stunden) {
    return ZweiStellen(stunden) + QStringLiteral(" Std.");
}

QString JahresstundenText(double stunden) {
    return ZahlAlsText(stunden) + QStringLiteral(" Std.");
}

} // namespace kalvento::workreports
