/*
 * Reference lists for customers, salutations, payment terms and revenue accounts. Each list is a
 * function-local static built on its first call. Verwendungstext runs one COUNT query per
 * reference on a single connection and joins the non-zero counts into a German phrase with the
 * singular or plural noun.
 */
#include "verwendung.h"

#include "database.h"

using namespace kalvento::data;

namespace kalvento::masterdata {

const QList<Verweis>& KundenVerweise() {
    // Adding an entry here extends every check that uses KundenVerweise.
    static const QList<Verweis> verweise = {
        {"Arbeitskopf", "KundenNr", "Arbeitsbericht", "Arbeitsberichte"},
        {"RechnungsKopf", "KundenNr", "Rechnung", "Rechnungen"},
        {"Mahnvorschlag", "KundenNr", "Mahnung", "Mahnungen"},
        {"Termine", "KundenNr", "Termin", "Termine"},
        {"ProjektKopf", "KundenNr", "Projekt", "Projekte"},
        {"Schulklassen", "KundenNr", "Schulklasse", "Schulklassen"},
    };
    return verweise;
}

const QList<Verweis>& AnredeVerweise() {
    static const QList<Verweis> verweise = {{"Kunden", "AnredeID", "Kunde", "Kunden"}};
    return verweise;
}

const QList<Verweis>& ZahlungsbedingungVerweise() {
    static const QList<Verweis> verweise = {
        {"Kunden", "ZahlungsbedingungID", "Kunde", "Kunden"},
        {"RechnungsKopf", "ZahlungsbedingungID", "Rechnung", "Rechnungen"},
    };
    return verweise;
}

const QList<Verweis>& ErloeskontoVerweise() {
    static const QList<Verweis> verweise = {
        {"Buchungsjournal", "ErloeskontoID", "Buchung", "Buchungen"}};
    return verweise;
}

QString Verwendungstext(const QList<Verweis>& verweise, const QVariant& wert) {
    Database db = OpenDatabase();
    QStringList teile;
    for (const Verweis& v : verweise) {
        Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS Anzahl FROM %1 WHERE %2 = ?")
                                 .arg(QLatin1String(v.tabelle), QLatin1String(v.spalte)),
                             dbOpenSnapshot, 0, {wert});
        const int anzahl = rs.Fields(0).toInt();
        // References with a count of zero are left out of the text.
        if (anzahl > 0)
            teile << QStringLiteral("%1 %2").arg(anzahl).arg(
                QString::fromUtf8(anzahl == 1 ? v.einzahl : v.mehrzahl));
    }
    // No parts give an empty string and one part gives that part alone. Example: counts 2, 1, 3
    // give "2 Arbeitsberichte, 1 Rechnung und 3 Termine".
    if (teile.size() <= 1)
        return teile.join(QString());
    const QString letzter = teile.takeLast();
    return teile.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
}

} // namespace kalvento::masterdata
