/*
 * Reads a user's yearly revenue per month from one of two stored queries, chosen by whether months
 * follow the invoice date or the posting date, with jahr and anwender as parameters. Each row
 * becomes a Monatsumsatz and is added to the year's totals in the same pass, so the totals cover
 * exactly the months returned.
 */
#include "rechnungsstatistik.h"

#include "database.h"

using namespace kalvento::data;

namespace kalvento::invoicing {

Jahresumsatz RechnungsstatistikLesen(int jahr, const QString& anwender, Statistikmonat nach) {
    Database db = OpenDatabase();
    QueryDef abfrage = db.QueryDefs(nach == Statistikmonat::Rechnungsdatum
                                        ? QStringLiteral("qryrptMonatsStatistikRechnungen")
                                        : QStringLiteral("qryrptMonatsStatistikRechnungenBuchung"));
    abfrage.setParameter(QStringLiteral("prmJahr"), jahr);
    abfrage.setParameter(QStringLiteral("prmAnwender"), anwender);
    Recordset rs = abfrage.OpenRecordset(dbOpenSnapshot);
    Jahresumsatz umsatz;
    for (; !rs.Eof(); rs.MoveNext()) {
        Monatsumsatz m;
        m.monat = rs.Fields(QStringLiteral("Monat")).toInt();
        // Hours go from double to Dezimal; the money fields are read as Geld and summed as Geld,
        // not as doubles.
        m.stunden = Dezimal::ausDouble(rs.Fields(QStringLiteral("AnzahlStunden")).toDouble());
        // Sums of whole cents divided by 100: read back to the cent exactly.
        m.netto = Geld::ausDouble(rs.Fields(QStringLiteral("VorSteuer")).toDouble());
        m.brutto = Geld::ausDouble(rs.Fields(QStringLiteral("GesamtUmsatz")).toDouble());
        m.mwst = Geld::ausDouble(rs.Fields(QStringLiteral("MwSt")).toDouble());
        umsatz.stunden += m.stunden;
        umsatz.netto += m.netto;
        umsatz.brutto += m.brutto;
        umsatz.mwst += m.mwst;
        umsatz.monate.append(m);
    }
    return umsatz;
}

} // namespace kalvento::invoicing
