/*
 * Runs the stored monthly statistics query for one year and user and keeps each returned month
 * with its hours and its charged and uncharged values. It also sums these into the year's totals.
 * Two formatters render the values: a month with fixed two decimals, a total through ZahlAlsText.
 */
#include "arbeitsstatistik.h"

#include "database.h"
#include "modfunktionen.h"

#include <QLocale>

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
        // An empty result leaves every total at zero.
        jahresstunden.stunden += m.stunden;
        jahresstunden.mit += m.mit;
        jahresstunden.ohne += m.ohne;
        jahresstunden.monate.append(m);
    }
    return jahresstunden;
}

QString MonatsstundenText(double stunden) {
    // Two decimals without thousands separators, as the pattern "0.00" shows them.
    QLocale deutsch(QLocale::German, QLocale::Germany);
    // Without this option, 1234.5 would read "1.234,50"; with it, it reads "1234,50 Std.".
    deutsch.setNumberOptions(QLocale::OmitGroupSeparator);
    return deutsch.toString(stunden, 'f', 2) + QStringLiteral(" Std.");
}

QString JahresstundenText(double stunden) {
    return ZahlAlsText(stunden) + QStringLiteral(" Std.");
}

} // namespace kalvento::workreports
