/*
 * Reads the reprint list from qryprmRechnungsUebersicht into Rechnungslistenzeile rows and
 * provides the rule by which each row counts toward Uebersichtssumme. Column positions are looked
 * up once by name, then each row is read by index. A row is marked cancelled by comparing the
 * query's status text with the text StatusText returns for StatusStorniert, so both depend on the
 * same constant.
 */
#include "rechnungsuebersicht.h"

#include "database.h"
#include "modfunktionen.h"
#include "rechnung.h"

#include <iterator>

using namespace kalvento::data;

namespace kalvento::invoicing {

namespace {

// The text qryprmRechnungsUebersicht gives a cancelled invoice (status 200) in Status.
const QString StorniertText = QStringLiteral("Storniert");

} // namespace

Geld Rechnungslistenzeile::gezaehltBrutto() const {
    // Cancelled wins over credit note: a cancelled credit note of 50,00 counts 0,00, an active one
    // -50,00.
    return storniert ? Geld() : gutschrift ? -brutto : brutto;
}

Geld Rechnungslistenzeile::gezaehltNetto() const {
    return storniert ? Geld() : gutschrift ? -netto : netto;
}

void Uebersichtssumme::hinzufuegen(const Rechnungslistenzeile& zeile) {
    brutto += zeile.gezaehltBrutto();
    netto += zeile.gezaehltNetto();
}

QList<Rechnungslistenzeile> RechnungsuebersichtLesen(int jahr, int monat) {
    Database db = OpenDatabase();
    QueryDef abfrage = db.QueryDefs(QStringLiteral("qryprmRechnungsUebersicht"));
    abfrage.setParameter(QStringLiteral("prmJahr"), jahr);
    // The query takes the month as text: its number, or "*" for every month.
    abfrage.setParameter(QStringLiteral("prmMonat"),
                         monat >= 1 && monat <= 12 ? QString::number(monat) : QStringLiteral("*"));
    Recordset rs = abfrage.OpenRecordset(dbOpenSnapshot);
    enum Spalte {
        Nummer,
        Jahr,
        KundenNr,
        Name,
        Datum,
        Skontotage,
        Gesamtbetrag,
        Netto,
        Gedruckt,
        Gebucht,
        Buchungsdatum,
        Gutschrift,
        Status
    };
    const char* const namen[] = {"RechnungsNr", "RechnungsJahr", "KundenNr",      "Name",
                                 "DatumAnlage", "Skontotage",    "Gesamtbetrag",  "Netto",
                                 "GedrucktJN",  "GebuchtJN",     "Buchungsdatum", "GutschriftJN",
                                 "Status"};
    // index[i] is the column of namen[i], so namen must keep the order of the Spalte enumerators.
    int index[std::size(namen)];
    for (size_t i = 0; i < std::size(namen); ++i)
        index[i] = rs.FieldIndex(QString::fromLatin1(namen[i]));
    auto feld = [&rs, &index](Spalte s) -> const QVariant& { return rs.Fields(index[s]); };

    QList<Rechnungslistenzeile> zeilen;
    for (; !rs.Eof(); rs.MoveNext()) {
        Rechnungslistenzeile z;
        z.nummer = feld(Nummer).toInt();
        z.jahr = feld(Jahr).toInt();
        z.kundenNr = feld(KundenNr);
        z.name = feld(Name).toString();
        z.datum = feld(Datum).toDate();
        // Without a valid invoice date faellig stays an invalid QDate.
        if (z.datum.isValid())
            z.faellig = FaelligkeitsdatumBerechnen(z.datum, feld(Skontotage).toInt());
        // The amounts are whole cents divided by 100; reading them back to the cent is exact.
        z.brutto = Geld::ausDouble(feld(Gesamtbetrag).toDouble());
        z.netto = Geld::ausDouble(feld(Netto).toDouble());
        z.gedruckt = feld(Gedruckt).toBool();
        z.gebucht = feld(Gebucht).toBool();
        z.buchungsdatum = feld(Buchungsdatum).toDate();
        z.gutschrift = feld(Gutschrift).toBool();
        z.status = feld(Status).toString();
        z.storniert = z.status == StorniertText;
        zeilen.append(z);
    }
    return zeilen;
}

// Status 0 is named "Aus Arbeitsbericht"; a number without a case shows as "Status 300" and the
// like.
QString StatusText(int status) {
    switch (status) {
    case 0:
        return QStringLiteral("Aus Arbeitsbericht");
    case StatusErfasst:
        return QStringLiteral("Erfasst");
    case StatusGedruckt:
        return QStringLiteral("Gedruckt");
    case StatusGebucht:
        return QStringLiteral("Gebucht");
    case StatusStorniert:
        return StorniertText;
    default:
        return QStringLiteral("Status %1").arg(status);
    }
}

} // namespace kalvento::invoicing
