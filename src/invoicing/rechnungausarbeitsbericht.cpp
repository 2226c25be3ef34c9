/*
 * Builds an invoice from a printed work report inside one transaction. RechnungAusArbeitsbericht
 * runs three Schritt steps in order: it claims the report and writes the header, then copies the
 * positions, then copies the travel-cost row, and then commits. The first step fills
 * neu.rechnungsNr and the optional fahrt, and the later steps read both through their captures, so
 * the steps cannot be reordered. AbrechenbareArbeitsberichte opens its own connection and reads
 * without a transaction.
 */
#include "rechnungausarbeitsbericht.h"

#include "database.h"
#include "geld.h"
#include "logbuch.h"
#include "modfunktionen.h"
#include "nummernkreis.h"
#include "rechnungsbetrag.h"

#include <optional>
#include <utility>

using namespace kalvento::data;

namespace kalvento::invoicing {

namespace {

// Processing status of a work report: printed and ready to be invoiced, and invoiced.
constexpr int ArbeitsberichtGedruckt = 20;
constexpr int ArbeitsberichtAbgerechnet = 50;

// These are the messages and function names Schritt logs under. The positions step reuses
// KopfFunktion, so only the travel-cost step logs under a name of its own.
const QString KopfFehler = QStringLiteral("Fehler beim Erstellen: Rechnung aus Arbeitsbericht");
const QString PositionFehler =
    QStringLiteral("Fehler beim Erstellen der Rechnungsposition aus Arbeitsbericht");
const QString FahrtkostenFehler =
    QStringLiteral("Fehler beim Erstellen der Fahrtkosten aus Arbeitsbericht");
const QString KopfFunktion = QStringLiteral("RechnungAusArbeitskopf");
const QString FahrtkostenFunktion = QStringLiteral("FahrtkostenAusArbeitsbericht");

// Joins the year and the number with a hyphen, year first. The refusal texts and the list of
// reportable reports both use this form.
QString Berichtstext(int jahr, int nummer) {
    return QStringLiteral("%1-%2").arg(jahr).arg(nummer);
}

// Runs one step of the creation. A failure is logged under the step's description and
// name (the row is written after the rollback, so it stays) and passed on. A busy database
// is not logged: the caller offers to try again.
template <class Arbeit>
auto Schritt(const QString& beschreibung, const QString& funktion, Arbeit&& arbeit) {
    // Returns whatever the step returns, so a step could yield a value; every step here returns
    // void.
    try {
        return std::forward<Arbeit>(arbeit)();
    } catch (const ArbeitsberichtNichtOffen&) {
        throw; // a refusal, no error
    } catch (const DbError& fehler) {
        // ArbeitsberichtNichtOffen derives from DbError, so its handler must come before this one
        // or refusals would be logged too. Exceptions that are not DbError pass through without
        // logging.
        if (fehler.nummer() != Fehlernummer::DateiGesperrt)
            FehlerProtokollieren(fehler, beschreibung, funktion);
        throw;
    }
}

// Sets the report from 20 to 50 as the first write of the transaction: it takes the lock a
// second workstation converting the same report waits for, and that one then finds it at
// 50 and is refused.
void ArbeitsberichtUebernehmen(Database& db, int jahr, int nummer) {
    // The status condition in the WHERE clause makes the update conditional. It changes the row
    // only while the report is still at 20, so a count of exactly 1 means this transaction now
    // holds the report.
    const int geaendert =
        db.Execute(QStringLiteral("UPDATE Arbeitskopf SET Verarbeitungsstatus = ? WHERE "
                                  "ArbeitsNr = ? AND ArbeitsJahr = ? AND Verarbeitungsstatus = ?"),
                   {ArbeitsberichtAbgerechnet, nummer, jahr, ArbeitsberichtGedruckt});
    if (geaendert == 1)
        return;
    // Any other count ends in a refusal. The status is read back only to choose the text that
    // explains it.
    Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT Verarbeitungsstatus FROM Arbeitskopf WHERE "
                                        "ArbeitsNr = ? AND ArbeitsJahr = ?"),
                         dbOpenSnapshot, 0, {nummer, jahr});
    const QString bericht = Berichtstext(jahr, nummer);
    QString grund;
    // No row means the report is gone, and a status of 50 or more means it was already invoiced.
    // Every other status below 50 gets the not-printed text.
    if (rs.Eof())
        grund = QStringLiteral("Der Arbeitsbericht %1 ist nicht mehr vorhanden.").arg(bericht);
    else if (rs.Fields(0).toInt() >= ArbeitsberichtAbgerechnet)
        grund = QStringLiteral("Der Arbeitsbericht %1 wurde inzwischen bereits abgerechnet.")
                    .arg(bericht);
    else
        grund = QStringLiteral("Der Arbeitsbericht %1 ist nicht zur Abrechnung freigegeben, da er "
                               "nicht gedruckt ist.")
                    .arg(bericht);
    // The refusal carries DatenGeaendert as its number, and Schritt rethrows it without logging.
    throw ArbeitsberichtNichtOffen(Fehlernummer::DatenGeaendert,
                                   grund + QStringLiteral("\nEs wurde keine Rechnung erstellt."));
}

// The work report's header values that the invoice header takes over. They are read once, in the
// first step.
struct Berichtskopf {
    QVariant kundenNr;
    bool fahrkostenJN = false;
    QVariant kopftext;
    QVariant fusstext;
    QVariant leistungVon, leistungBis; // the days worked, else the report's own dates
};

// Reads the header in one query and takes the work dates from the positions. Von is the earliest
// ArbeitsPositionen.Datum, falling back to DatumVon. Bis is the latest date, falling back to
// DatumBis and then DatumVon. For example, positions dated the 3rd and the 7th give Von the 3rd
// and Bis the 7th. With no positions and a Null DatumBis, both dates are DatumVon.
Berichtskopf BerichtskopfLesen(Database& db, int jahr, int nummer) {
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT k.KundenNr, k.FahrkostenJN, k.Kopftext, k.Fusstext, "
                       "IFNULL((SELECT MIN(p.Datum) FROM ArbeitsPositionen p WHERE p.ArbeitsNr = "
                       "k.ArbeitsNr AND p.ArbeitsJahr = k.ArbeitsJahr), k.DatumVon) AS Von, "
                       "IFNULL((SELECT MAX(p.Datum) FROM ArbeitsPositionen p WHERE p.ArbeitsNr = "
                       "k.ArbeitsNr AND p.ArbeitsJahr = k.ArbeitsJahr), IFNULL(k.DatumBis, "
                       "k.DatumVon)) AS Bis FROM Arbeitskopf k WHERE k.ArbeitsNr = ? AND "
                       "k.ArbeitsJahr = ?"),
        dbOpenSnapshot, 0, {nummer, jahr});
    // There is no Eof check because the update in the same transaction has just changed this row.
    // FahrkostenJN is read through toInt, so a Null value counts as false.
    return {rs.Fields(0), rs.Fields(1).toInt() != 0, rs.Fields(2), rs.Fields(3), rs.Fields(4),
            rs.Fields(5)};
}

// Writes the invoice header. A number already taken in the year (the range was set back)
// is named as such.
void KopfSchreiben(Database& db, const ErstellteRechnung& neu, const Berichtskopf& k,
                   const Rechnungsvorgaben& v, int zahlungsbedingung, const QString& anwender,
                   const QDate& heute) {
    // The month comes from heute, Bemerkung is written as Null, and GedrucktJN and GutschriftJN
    // are fixed at 0. The VAT rate is stored as the text of the standard rate. Header and footer
    // texts are copied only when the choices ask for them; otherwise they are Null.
    try {
        db.Execute(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, "
                                  "Bemerkung, KundenNr, MwStJN, MwSt, ZahlungsbedingungID, "
                                  "FahrtkostenJN, Kopftext, Fusstext, Verarbeitungsstatus, "
                                  "GedrucktJN, GutschriftJN, DatumAnlage, Anwender, LeistungVon, "
                                  "LeistungBis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, "
                                  "?, ?, ?, ?)"),
                   {neu.rechnungsNr, neu.rechnungsJahr, heute.month(), QVariant(), k.kundenNr,
                    int(v.mwstJN), StandardMwStSatz.text(), zahlungsbedingung, int(neu.fahrtkosten),
                    v.kopftextUebernehmen ? k.kopftext : QVariant(),
                    v.fusstextUebernehmen ? k.fusstext : QVariant(),
                    RechnungsstatusAusArbeitsbericht, heute, anwender, k.leistungVon,
                    k.leistungBis});
    } catch (const DbError& fehler) {
        // Only a duplicate-key error is rewritten. The new error keeps the error number and the
        // engine codes, so the log still shows the database's cause, and its text names the number
        // and the year.
        if (fehler.nummer() != Fehlernummer::DoppelterSchluessel)
            throw;
        throw DbError(fehler.nummer(),
                      QStringLiteral("Die Rechnungs-Nr. %1 ist im Jahr %2 bereits vergeben. Bitte "
                                     "prüfen Sie den Stand des Nummernkreises \"ReAus\".")
                          .arg(neu.rechnungsNr)
                          .arg(neu.rechnungsJahr),
                      fehler.engineCode(), fehler.engineExtended());
    }
}

// Every value of a work position an invoice position takes over.
struct Arbeitswerte {
    // The raw column values are kept as QVariant, so a Null passes unchanged into the invoice
    // position.
    QVariant position, kostenMit, kostenOhne, stundenlohn, taetigkeit;
};

// Ordered by Position so the invoice keeps the report's order. Returns an empty list when the
// report has no positions.
QList<Arbeitswerte> ArbeitspositionenLesen(Database& db, int jahr, int nummer) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Position, Kostenmit, KostenOhne, "
                                                   "Stundenlohn, Taetigkeit FROM ArbeitsPositionen "
                                                   "WHERE ArbeitsNr = ? AND ArbeitsJahr = ? "
                                                   "ORDER BY Position"),
                                    dbOpenSnapshot, 0, {nummer, jahr});
    QList<Arbeitswerte> werte;
    for (; !rs.Eof(); rs.MoveNext())
        werte.append({rs.Fields(0), rs.Fields(1), rs.Fields(2), rs.Fields(3), rs.Fields(4)});
    return werte;
}

// The one summary position: the hours summed exactly (the stored values are binary
// doubles), the rate of the last position, the alternative text or Null.
Arbeitswerte Zusammenfassung(const QList<Arbeitswerte>& positionen, const QString& text) {
    // The sums go through Dezimal via ZahlAusWert, so Null hours count as 0. For example, 0.1 and
    // 0.2 add to exactly 0.3 before the single conversion back to double.
    Dezimal mit, ohne;
    // The rate starts at 0.0 and stays there when there are no positions. Otherwise the loop
    // leaves the last position's rate, even when that rate is Null.
    QVariant lohn = 0.0;
    for (const Arbeitswerte& p : positionen) {
        mit += ZahlAusWert(p.kostenMit);
        ohne += ZahlAusWert(p.kostenOhne);
        lohn = p.stundenlohn;
    }
    return {1, mit.alsDouble(), ohne.alsDouble(), lohn,
            text.trimmed().isEmpty() ? QVariant() : QVariant(text)};
}

// Kostenmit is stored in AnzahlStunden and KostenOhne in OhneBerechnung. Every position gets the
// standard rate as a number, while the header stores that rate as text.
void PositionSchreiben(Database& db, int nr, int jahr, const Arbeitswerte& p) {
    db.Execute(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                              "Position, AnzahlStunden, OhneBerechnung, Stundenlohn, Taetigkeit, "
                              "MwSt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {nr, jahr, p.position, p.kostenMit, p.kostenOhne, p.stundenlohn, p.taetigkeit,
                StandardMwStSatz.alsDouble()});
}

// The report's travel-cost row as the values Fahrkosten takes over (Positionstext,
// AnzahlFahrten, Kilometerbetrag, GefahreneKilometer, Tag, Monat); none without a row.
std::optional<QVariantList> FahrtkostenLesen(Database& db, int jahr, int nummer) {
    // Only the row the record set starts on is taken, even if the report has more than one.
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Positionstext, AnzahlFahrten, Kilometerbetrag, GefahreneKilometer, "
                       "Tag, Monat FROM ArbeitsFahrkosten WHERE ArbeitsNr = ? AND ArbeitsJahr = ?"),
        dbOpenSnapshot, 0, {nummer, jahr});
    if (rs.Eof())
        return std::nullopt;
    QVariantList werte;
    // Copies every selected column in order, so the list matches the six columns
    // FahrtkostenSchreiben names after the two keys.
    for (int i = 0; i < rs.FieldCount(); ++i)
        werte.append(rs.Fields(i));
    return werte;
}

// The invoice key goes in front of the six read values, which fills the eight placeholders in
// column order.
void FahrtkostenSchreiben(Database& db, int nr, int jahr, const QVariantList& werte) {
    db.Execute(QStringLiteral("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, Positionstext, "
                              "AnzahlFahrten, Kilometerbetrag, GefahreneKilometer, Tag, Monat) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               QVariantList{nr, jahr} + werte);
}

} // namespace

// The invoice year comes from heute, not from the report's year. neu is filled step by step and
// returned only after the commit.
ErstellteRechnung RechnungAusArbeitsbericht(const Rechnungsvorgaben& v, const QString& anwender,
                                            const QDate& heute) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    ErstellteRechnung neu;
    neu.rechnungsJahr = heute.year();
    std::optional<QVariantList> fahrt;
    // The order is: claim the report, read it, draw a number, write the header. The number is
    // drawn only after the claim succeeded, so a refused report uses up no number.
    Schritt(KopfFehler, KopfFunktion, [&] {
        ArbeitsberichtUebernehmen(db, v.arbeitsJahr, v.arbeitsNr);
        const Berichtskopf k = BerichtskopfLesen(db, v.arbeitsJahr, v.arbeitsNr);
        // Travel costs are charged with their row only: a report that claims some without
        // one gives an invoice without travel costs.
        if (k.fahrkostenJN)
            fahrt = FahrtkostenLesen(db, v.arbeitsJahr, v.arbeitsNr);
        // fahrt stays empty when FahrkostenJN is false. The header's FahrtkostenJN therefore
        // matches whether a travel row will actually be written.
        neu.fahrtkosten = fahrt.has_value();
        neu.rechnungsNr = NummerkreisHolen(QStringLiteral("ReAus"), 1);
        // When the customer is Null, the payment condition is 0 and no lookup is made.
        const int zahlungsbedingung =
            k.kundenNr.isNull() ? 0 : FindeKundenZahlungsbedingungID(k.kundenNr.toInt());
        KopfSchreiben(db, neu, k, v, zahlungsbedingung, anwender, heute);
    });

    Schritt(PositionFehler, KopfFunktion, [&] {
        QList<Arbeitswerte> positionen = ArbeitspositionenLesen(db, v.arbeitsJahr, v.arbeitsNr);
        // With the alternative text chosen, all positions become one. A report without positions
        // still gets one position with zero hours, so neu.positionen is 1; without this choice it
        // would be 0.
        if (v.alternativtextVerwenden)
            positionen = {Zusammenfassung(positionen, v.alternativtext)};
        for (const Arbeitswerte& p : positionen)
            PositionSchreiben(db, neu.rechnungsNr, neu.rechnungsJahr, p);
        neu.positionen = int(positionen.size());
    });

    // The travel-cost step runs only when the first step found a row, which matches the
    // FahrtkostenJN written in the header.
    if (fahrt)
        Schritt(FahrtkostenFehler, FahrtkostenFunktion,
                [&] { FahrtkostenSchreiben(db, neu.rechnungsNr, neu.rechnungsJahr, *fahrt); });
    // Reached only when every step has returned. An exception from any step leaves this scope
    // before the commit.
    transaktion.commit();
    return neu;
}

// RecordCount only sizes the reservation; the loop itself runs until Eof.
QList<AbrechenbarerBericht> AbrechenbareArbeitsberichte() {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ArbeitsJahr, ArbeitsNr, Anwender FROM "
                                                   "Arbeitskopf WHERE Verarbeitungsstatus = ? "
                                                   "ORDER BY ArbeitsJahr, ArbeitsNr"),
                                    dbOpenSnapshot, 0, {ArbeitsberichtGedruckt});
    QList<AbrechenbarerBericht> berichte;
    berichte.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext())
        berichte.append(
            {Berichtstext(rs.Fields(0).toInt(), rs.Fields(1).toInt()), rs.Fields(2).toString()});
    return berichte;
}

} // namespace kalvento::invoicing
