/*
 * Writes an invoice's positions and travel-cost row and reads the stored invoice back as the
 * editor's overview. Each write opens its own transaction and calls OffenPruefen before changing
 * rows, so the check and the change commit together. RechnungsuebersichtLesen values each stored
 * position through PositionswertLesen and PositionNetto and the whole invoice through
 * RechnungswerteLesen and RechnungsbetragBerechnen; the text functions at the end format those
 * amounts for the window.
 */
#include "rechnungspositionen.h"

#include "database.h"
#include "rechnung_intern.h"

using namespace kalvento::data;

namespace kalvento::invoicing {

void RechnungspositionSpeichern(int nummer, int jahr, const Rechnungsposition& position) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // OffenPruefen runs before the write, so a refused invoice throws and nothing is written.
    OffenPruefen(db, nummer, jahr);
    PositionSchreiben(db, nummer, jahr, position);
    transaktion.commit();
}

bool RechnungspositionLoeschen(int nummer, int jahr, int position) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    OffenPruefen(db, nummer, jahr);
    // Execute gives the number of affected rows; a position number that does not exist deletes
    // nothing and the call returns false.
    const int geloescht = db.Execute(QStringLiteral("DELETE FROM RechnungsPositionen WHERE "
                                                    "RechnungsNr = ? AND RechnungsJahr = ? AND "
                                                    "Position = ?"),
                                     {nummer, jahr, position});
    transaktion.commit();
    return geloescht > 0;
}

int HoechstePosition(int nummer, int jahr) {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT MAX(Position) FROM RechnungsPositionen "
                                                   "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                                    dbOpenSnapshot, 0, {nummer, jahr});
    // MAX over no rows gives one NULL row, which toInt turns into 0; the Eof test covers a result
    // without any row.
    return rs.Eof() ? 0 : rs.Fields(0).toInt();
}

void RechnungFahrkostenSpeichern(int nummer, int jahr, const Rechnungsfahrkosten& f) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    OffenPruefen(db, nummer, jahr);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Fahrkosten WHERE RechnungsNr = ? "
                                                   "AND RechnungsJahr = ?"),
                                    dbOpenDynaset, 0, {nummer, jahr});
    // The row found is edited; without one, a new row first gets the key columns, and the same
    // SetField calls below then fill either case.
    if (rs.Eof()) {
        rs.AddNew();
        rs.SetField("RechnungsNr", nummer);
        rs.SetField("RechnungsJahr", jahr);
    } else {
        rs.Edit();
    }
    // The decimal values are stored as doubles.
    rs.SetField("AnzahlFahrten", f.anzahlFahrten.alsDouble());
    rs.SetField("Kilometerbetrag", f.kilometerbetrag.alsDouble());
    rs.SetField("GefahreneKilometer", f.gefahreneKilometer.alsDouble());
    rs.SetField("Positionstext", f.positionstext);
    rs.SetField("Tag", f.tag);
    rs.SetField("Monat", f.monat);
    rs.Update();
    rs.Close();
    // Stored travel costs are charged: the header says the invoice has them.
    db.Execute(QStringLiteral("UPDATE RechnungsKopf SET FahrtkostenJN = 1 WHERE RechnungsNr = ? "
                              "AND RechnungsJahr = ?"),
               {nummer, jahr});
    transaktion.commit();
}

// Position lines are read first; a missing header then discards them and returns an empty
// overview.
Rechnungsuebersicht RechnungsuebersichtLesen(Database& db, int nummer, int jahr) {
    Rechnungsuebersicht u;
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Position, AnzahlStunden, Stundenlohn, Tagespauschale, "
                       "TagesPauschaleJN, Rabatt, MwSt, Taetigkeit FROM RechnungsPositionen "
                       "WHERE RechnungsNr = ? AND RechnungsJahr = ? ORDER BY Position"),
        dbOpenSnapshot, 0, {nummer, jahr});
    for (; !rs.Eof(); rs.MoveNext()) {
        const Positionswert wert = PositionswertLesen(
            [&rs](const char* spalte) { return rs.Fields(QString::fromLatin1(spalte)); });
        Uebersichtszeile z;
        z.position = rs.Fields(QStringLiteral("Position")).toInt();
        z.anzahl = wert.menge;
        // A position charged by day shows its day rate, any other its hourly wage.
        z.satz = wert.tagespauschaleJN ? wert.tagespauschale : wert.stundenlohn;
        z.rabatt = wert.rabatt;
        z.taetigkeit = rs.Fields(QStringLiteral("Taetigkeit")).toString();
        z.gesamt = PositionNetto(wert);
        u.zeilen.push_back(z);
    }
    rs.Close();
    Rechnungswerte werte;
    try {
        werte = RechnungswerteLesen(db, nummer, jahr);
    } catch (const DbError& fehler) {
        // Only KeinAktuellerDatensatz means the invoice is missing and yields the empty overview;
        // any other DbError is rethrown.
        if (fehler.nummer() != Fehlernummer::KeinAktuellerDatensatz)
            throw;
        return {};
    }
    u.betrag = RechnungsbetragBerechnen(werte);
    u.mwstJN = werte.mwstJN;
    // The text is looked up only when the header charges travel costs and the values carry
    // fahrkosten; a blank or missing text falls back to "Fahrtkosten".
    if (werte.fahrtkostenJN && werte.fahrkosten) {
        Recordset f = db.OpenRecordset(QStringLiteral("SELECT Positionstext FROM Fahrkosten WHERE "
                                                      "RechnungsNr = ? AND RechnungsJahr = ?"),
                                       dbOpenSnapshot, 0, {nummer, jahr});
        const QString text = f.Eof() ? QString() : f.Fields(0).toString().trimmed();
        u.fahrkostentext = text.isEmpty() ? QStringLiteral("Fahrtkosten") : text;
    }
    return u;
}

QString Zahlformat(const Dezimal& zahl) {
    // Up to two decimals go through Geld's formatting, which pads to two: 1234,5 gives "1.234,50".
    if (zahl.stellen() <= 2)
        return Geld::produkt({zahl}).zahl();
    // More than two decimals: the group of the whole part from the cents' text, the
    // decimals as they are.
    const QString text = zahl.text();
    // For 1234,125 the whole part 1234 is formatted as "1.234,00", chop(3) removes ",00" and
    // ",125" is appended, giving "1.234,125".
    const qsizetype komma = text.indexOf(',');
    const Dezimal ganz = Dezimal::ausText(text.left(komma)).value_or(Dezimal());
    QString gruppiert = Geld::produkt({ganz}).zahl();
    gruppiert.chop(3); // ",00"
    // For -0,125 the whole part 0 carries no sign, so the minus is restored here, giving "-0,125".
    if (zahl < Dezimal() && !gruppiert.startsWith('-'))
        gruppiert.prepend('-');
    return gruppiert + text.mid(komma);
}

QString GesamtanzahlText(const Rechnungsbetrag& betrag) {
    return QStringLiteral("Gesamtanzahl: ") + betrag.menge.text();
}

QString SummenText(const Rechnungsbetrag& betrag) {
    // Each amount comes from the Rechnungsbetrag's own net, VAT and gross, so the three lines keep
    // its rounding.
    return QStringLiteral("EUR: %1 €\nMwSt:   %2 €\nBetrag: %3 €")
        .arg(betrag.netto().zahl(), betrag.mwst().zahl(), betrag.brutto().zahl());
}

QString SaetzeText(const Rechnungsbetrag& betrag) {
    QStringList zeilen;
    // One line per entry of saetze(), joined without a trailing newline; no rates give an empty
    // text.
    for (const MwStSummen::Satzsumme& s : betrag.saetze.saetze())
        zeilen << QStringLiteral("%1 %: %2 € MwSt auf %3 €")
                      .arg(s.satz.text(), s.mwst.zahl(), s.netto.zahl());
    return zeilen.join('\n');
}

} // namespace kalvento::invoicing
