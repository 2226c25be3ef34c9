/*
 * Computes invoice amounts from stored values. PositionNetto and Fahrpreis price single rows
 * through Geld::produkt, and RechnungsbetragBerechnen adds them into per-rate sums.
 * RechnungswerteLesen fetches the header, the positions and the travel row, and passes each row to
 * the shared readers through a Spaltenleser. Because reading and computing are separate, a
 * Rechnungswerte can also be built by hand and computed without a database.
 */
#include "rechnungsbetrag.h"

#include "database.h"
#include "dberror.h"
#include "recordset.h"

#include <QString>

namespace kalvento::invoicing {

namespace {

// Hundert minus the discount gives the remaining percent. Hundertstel is 0.01, in the same form as
// Dezimal(20, 2) is 0.20 in the header's example, and turns that percent into a factor.
const Dezimal Hundert{100};
const Dezimal Hundertstel{1, 2};

// The lambda holds a reference to rs. It is valid only while that record set lives, and it reads
// whatever row the record set currently stands on.
Spaltenleser leser(const data::Recordset& rs) {
    return [&rs](const char* spalte) { return rs.Fields(QString::fromLatin1(spalte)); };
}

} // namespace

// For example, 2 hours at 50 with a 10 % discount gives 2 × 50 × 90 × 0.01 = 90.00.
Geld PositionNetto(const Positionswert& p) {
    const Dezimal& satz = p.tagespauschaleJN ? p.tagespauschale : p.stundenlohn;
    return Geld::produkt({p.menge, satz, Hundert - p.rabatt, Hundertstel});
}

Geld Fahrpreis(const Fahrkostenwert& f) {
    return Geld::produkt({f.anzahlFahrten, f.gefahreneKilometer, f.kilometerbetrag});
}

Rechnungsbetrag RechnungsbetragBerechnen(const Rechnungswerte& werte) {
    Rechnungsbetrag betrag;
    // When VAT is off, satz maps every rate to a default Dezimal, so positions and travel costs
    // fall into the same group.
    const auto satz = [&](const Dezimal& eigener) { return werte.mwstJN ? eigener : Dezimal(); };
    for (const Positionswert& p : werte.positionen) {
        const Geld netto = PositionNetto(p);
        betrag.positionenNetto += netto;
        // menge adds up the quantities across all rates.
        betrag.menge += p.menge;
        betrag.saetze.hinzufuegen(satz(p.mwstSatz), netto);
    }
    // A travel row without FahrtkostenJN, or FahrtkostenJN without a row, leaves fahrpreis at its
    // default and adds nothing.
    if (werte.fahrtkostenJN && werte.fahrkosten) {
        betrag.fahrpreis = Fahrpreis(*werte.fahrkosten);
        betrag.saetze.hinzufuegen(satz(werte.kopfSatz), betrag.fahrpreis);
    }
    return betrag;
}

// Integers and bools convert exactly. Text that has no comma has its dots turned into commas, so
// "16.0" becomes "16,0", and text that does not parse yields 0. Any other type, such as a double,
// goes through ausDouble.
Dezimal ZahlAusWert(const QVariant& wert) {
    if (!wert.isValid() || wert.isNull())
        return Dezimal();
    switch (wert.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return Dezimal(wert.toLongLong());
    case QMetaType::QString: {
        QString text = wert.toString().trimmed();
        if (!text.contains(','))
            text.replace('.', ',');
        return Dezimal::ausText(text).value_or(Dezimal());
    }
    default:
        return Dezimal::ausDouble(wert.toDouble());
    }
}

// Unlike ZahlAusWert, empty or unparsable text falls back to the standard rate instead of 0. A
// value that is not text is read by ZahlAusWert.
Dezimal KopfSatzAusWert(const QVariant& wert) {
    if (!wert.isValid() || wert.isNull() || wert.toString().trimmed().isEmpty())
        return StandardMwStSatz;
    if (wert.typeId() == QMetaType::QString) {
        QString text = wert.toString().trimmed();
        if (!text.contains(','))
            text.replace('.', ',');
        return Dezimal::ausText(text).value_or(StandardMwStSatz);
    }
    return ZahlAusWert(wert);
}

Positionswert PositionswertLesen(const Spaltenleser& spalte) {
    Positionswert p;
    p.menge = ZahlAusWert(spalte("AnzahlStunden"));
    p.stundenlohn = ZahlAusWert(spalte("Stundenlohn"));
    p.tagespauschale = ZahlAusWert(spalte("Tagespauschale"));
    p.tagespauschaleJN = spalte("TagesPauschaleJN").toInt() != 0;
    p.rabatt = ZahlAusWert(spalte("Rabatt"));
    p.mwstSatz = ZahlAusWert(spalte("MwSt"));
    return p;
}

Fahrkostenwert FahrkostenwertLesen(const Spaltenleser& spalte) {
    Fahrkostenwert f;
    const QVariant fahrten = spalte("AnzahlFahrten");
    // Only a Null count defaults to 1. A stored 0 stays 0 and makes the travel price 0.
    f.anzahlFahrten = fahrten.isNull() ? Dezimal(1) : ZahlAusWert(fahrten);
    f.gefahreneKilometer = ZahlAusWert(spalte("GefahreneKilometer"));
    f.kilometerbetrag = ZahlAusWert(spalte("Kilometerbetrag"));
    return f;
}

Rechnungswerte RechnungswerteLesen(data::Database& db, int nr, int jahr) {
    using namespace data;
    Rechnungswerte werte;
    Recordset kopf =
        db.OpenRecordset(QStringLiteral("SELECT FahrtkostenJN, MwStJN, MwSt FROM RechnungsKopf "
                                        "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                         dbOpenSnapshot, 0, {nr, jahr});
    // A missing header throws before the positions and travel costs are queried.
    if (kopf.Eof())
        throw DbError(Fehlernummer::KeinAktuellerDatensatz,
                      QStringLiteral("Die Rechnung %1-%2 ist nicht vorhanden.").arg(jahr).arg(nr));
    werte.fahrtkostenJN = kopf.Fields(QStringLiteral("FahrtkostenJN")).toInt() != 0;
    werte.mwstJN = kopf.Fields(QStringLiteral("MwStJN")).toInt() != 0;
    werte.kopfSatz = KopfSatzAusWert(kopf.Fields(QStringLiteral("MwSt")));

    Recordset positionen = db.OpenRecordset(
        QStringLiteral("SELECT AnzahlStunden, Stundenlohn, Tagespauschale, TagesPauschaleJN, "
                       "Rabatt, MwSt FROM RechnungsPositionen "
                       "WHERE RechnungsNr = ? AND RechnungsJahr = ? ORDER BY Position"),
        dbOpenSnapshot, 0, {nr, jahr});
    for (; !positionen.Eof(); positionen.MoveNext())
        werte.positionen.push_back(PositionswertLesen(leser(positionen)));

    Recordset fahrkosten = db.OpenRecordset(
        QStringLiteral("SELECT AnzahlFahrten, GefahreneKilometer, Kilometerbetrag FROM Fahrkosten "
                       "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        dbOpenSnapshot, 0, {nr, jahr});
    // Only the first travel row is read. fahrkosten stays empty when there is none, whatever
    // FahrtkostenJN says.
    if (!fahrkosten.Eof())
        werte.fahrkosten = FahrkostenwertLesen(leser(fahrkosten));
    return werte;
}

} // namespace kalvento::invoicing
