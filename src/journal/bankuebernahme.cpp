/*
 * Turns each Umsatz row that has no UmsatzUebernahme row into one Buchungsjournal entry and one
 * UmsatzUebernahme row, inside a single transaction that is committed only after the last row.
 * BankumsaetzeUebernehmen first reads the standard VAT rate. It then draws one block of "ReEin"
 * numbers for the whole run and walks the open rows with the highest ID first, filling two
 * prepared inserts per row. TanAusVerwendungszweck and SollHabenAusBetrag derive per-row columns,
 * and UebernahmeMeldung turns the returned count into the user's message.
 */
#include "bankuebernahme.h"

#include "backend.h"
#include "buchungsjournal.h"
#include "database.h"
#include "monatsbestand.h"
#include "nummernkreis.h"

#include <QDate>

namespace kalvento::journal {

using namespace data;

namespace {
// Characters past the 50th are not written anywhere, since the insert fills Verwendungszweck2 with
// an empty text.
constexpr qsizetype ZweckLaenge = 50; // Verwendungszweck1 holds the first 50 characters
constexpr qsizetype TanLaenge = 6;
} // namespace

// Only the first "TAN: " counts, and at most six characters after it are taken: "Miete TAN: 123456
// Mai" gives "123456", while a text ending in "TAN: 12" gives "12".
QString TanAusVerwendungszweck(const QString& verwendungszweck) {
    static const QString marke = QStringLiteral("TAN: ");
    const qsizetype stelle = verwendungszweck.indexOf(marke);
    if (stelle < 0)
        return QString();
    return verwendungszweck.mid(stelle + marke.size(), TanLaenge);
}

double StandardMwStSatz(Database& db) {
    Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT MAX(MwSt) AS Satz FROM MwSt"), dbOpenSnapshot);
    // An empty result and a row whose MAX is NULL (an empty table) both count as no rate, so the
    // call throws before any insert runs.
    const QVariant satz = rs.Eof() ? QVariant() : rs.Fields(0);
    if (!satz.isValid() || satz.isNull())
        throw DbError(Fehlernummer::KeinAktuellerDatensatz,
                      QStringLiteral("Es ist kein Mehrwertsteuersatz hinterlegt. Bitte legen Sie "
                                     "unter Stammdaten die Mehrwertsteuersätze an; es wurde "
                                     "kein Bankumsatz übernommen."));
    return satz.toDouble();
}

int BankumsaetzeUebernehmen(Database& db, const QString& anwender, const QDateTime& jetzt) {
    Transaktion transaktion(db);
    const double mwst = StandardMwStSatz(db);
    Recordset umsaetze = db.OpenRecordset(
        QStringLiteral("SELECT u.ID AS ID, u.ValutaDatum AS ValutaDatum, u.Buchungstext AS "
                       "Buchungstext, u.Verwendungszweck AS Verwendungszweck, u.Betrag AS Betrag "
                       "FROM Umsatz u WHERE NOT EXISTS (SELECT 1 FROM UmsatzUebernahme x WHERE "
                       "x.UmsatzID = u.ID) ORDER BY u.ID DESC"),
        dbOpenSnapshot);
    // With no open rows the function returns before a number is drawn, so the range is not
    // advanced and nothing is committed.
    if (umsaetze.Eof())
        return 0;
    const int anzahl = umsaetze.RecordCount();
    // One draw for all rows: the newest row gets the first of the numbers.
    const int letzte = NummerkreisHolen(QStringLiteral("ReEin"), anzahl);
    if (letzte == 0)
        throw DbError(Fehlernummer::FeldNichtGefunden,
                      QStringLiteral("Nummerkreis nicht gefunden!"));
    // The draw's result is treated as the last number of the block: with 3 rows and 42 returned,
    // nummer starts at 39 and the rows, highest ID first, get 40, 41 and 42.
    int nummer = letzte - anzahl;
    const QDate heute = jetzt.date();
    // One timestamp is used for every marker row of the run.
    const QString uebernahme = jetzt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Prepared once: a run may take thousands of rows.
    Monatsbestaende bestaende(db);
    const auto eintrag = db.Prepare(QStringLiteral(
        "INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, ErloeskontoID, Monat, "
        "Monatsanfangsbestand, BelegNr, BelegDatum, WertZustelldatum, Verwendungszweck1, "
        "Verwendungszweck2, Bemerkungen, Betrag, MwSt, SollHaben, TanNr, JahresabschlussJN, "
        "DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, 0, ?, ?)"));
    const auto vermerk = db.Prepare(
        QStringLiteral("INSERT INTO UmsatzUebernahme (UmsatzID, RechnungsNr, RechnungsJahr, "
                       "DatumUebernahme, Anwender) VALUES (?, ?, ?, ?, ?)"));
    // Binds the values to placeholders 1, 2, ... in list order, then resets so the same statement
    // serves the next row; the lists below must match the placeholder counts of 15 and 5.
    const auto ausfuehren = [](Statement& anweisung, const QVariantList& werte) {
        for (int i = 0; i < werte.size(); ++i)
            anweisung.bind(i + 1, werte.at(i));
        anweisung.step();
        anweisung.reset();
    };
    for (umsaetze.MoveFirst(); !umsaetze.Eof(); umsaetze.MoveNext()) {
        ++nummer;
        const QDate valuta = umsaetze.Fields(QStringLiteral("ValutaDatum")).toDate();
        // A row without value date is booked on the run's day for year, month and BelegDatum,
        // while WertZustelldatum stays NULL.
        const QDate bezug = valuta.isValid() ? valuta : heute; // a row without value date
        const QString zweck = umsaetze.Fields(QStringLiteral("Verwendungszweck")).toString();
        const double betrag = umsaetze.Fields(QStringLiteral("Betrag")).toDouble();
        const QString tan = TanAusVerwendungszweck(zweck);
        const Monat vormonat = VormonatVon(bezug);
        ausfuehren(*eintrag, {nummer, bezug.year(), BankErloeskontoID, bezug.month(),
                              bestaende.vormonat(vormonat.jahr, vormonat.monat),
                              umsaetze.Fields(QStringLiteral("Buchungstext")).toString(), bezug,
                              valuta.isValid() ? QVariant(valuta) : QVariant(),
                              zweck.left(ZweckLaenge), betrag, mwst, SollHabenAusBetrag(betrag),
                              tan.isEmpty() ? QVariant() : QVariant(tan), heute, anwender});
        // The NOT EXISTS of the query checks this marker row, so once committed the Umsatz row is
        // skipped by every later run.
        ausfuehren(*vermerk, {umsaetze.Fields(QStringLiteral("ID")), nummer, bezug.year(),
                              uebernahme, anwender});
    }
    transaktion.commit();
    return anzahl;
}

QString UebernahmeMeldung(int anzahl) {
    if (anzahl == 0)
        return QStringLiteral("Keine neuen Bankumsätze vorhanden.");
    if (anzahl == 1)
        return QStringLiteral("1 Bankumsatz übernommen.");
    return QStringLiteral("%1 Bankumsätze übernommen.").arg(anzahl);
}

} // namespace kalvento::journal
