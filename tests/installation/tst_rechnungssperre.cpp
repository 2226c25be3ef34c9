// The database keeps an issued invoice as it was printed, whoever writes to it: plain SQL is
// refused with error 3200 and a German sentence, on the file and on the server alike. An
// invoice still being written stays free; the marks of what happens to an issued one next
// (printed, posted, cancelled) may still be set, the status only forward. The history of
// invoices is only ever added to, and a printed dunning letter stays.

#include "tst_rechnungssperre.h"

#include "dberror.h"
#include "testinstallation.h"

#include <QTest>
#include <iterator>

using namespace kalvento;
using data::dbOpenDynaset;
using data::dbOpenSnapshot;

namespace {

// These texts are compared exactly, so any change of wording in the database rules has to be made
// here as well.
const QString KopfGesperrt =
    QStringLiteral("Die Rechnung ist bereits gedruckt und kann nicht mehr geändert werden.");
const QString PositionenGesperrt = QStringLiteral(
    "Die Rechnung ist bereits gedruckt; ihre Positionen können nicht mehr geändert werden.");
const QString FahrkostenGesperrt = QStringLiteral(
    "Die Rechnung ist bereits gedruckt; ihre Fahrkosten können nicht mehr geändert werden.");
const QString StatusZurueck =
    QStringLiteral("Der Status einer Rechnung kann nicht zurückgesetzt werden.");
const QString StatusAbgeschlossen = QStringLiteral(
    "Der Status einer gebuchten oder stornierten Rechnung kann nicht mehr geändert werden.");
const QString BuchungsdatumFest =
    QStringLiteral("Das Buchungsdatum einer gebuchten Rechnung kann nicht geändert werden.");

// The states of an invoice the rules tell apart; fest: the rules keep it as it is.
struct Zustand {
    const char* name;
    int status;
    bool gedruckt;
    bool fest;
};
// Only the first two states are free. "als gedruckt markiert" is still at status 10 but counts as
// fixed because of its print mark, and "ungedruckt gebucht" is fixed at 50 without one.
const Zustand Zustaende[] = {
    {"aus Arbeitsbericht", 0, false, false},
    {"erfasst", 10, false, false},
    {"als gedruckt markiert", 10, true, true},
    {"gedruckt", 20, true, true},
    {"ungedruckt gebucht", 50, false, true},
    {"gedruckt und gebucht", 50, true, true},
    {"storniert", 200, true, true},
};
// Derived from the table, so every loop over the states picks up a new entry.
constexpr int AnzahlZustaende = int(std::size(Zustaende));

// An unknown name, such as a typo in a data row, aborts the whole run with qFatal instead of
// failing one row.
int zustandNr(const QString& name) {
    for (int i = 0; i < AnzahlZustaende; ++i)
        if (name == QLatin1String(Zustaende[i].name))
            return i;
    qFatal("Unbekannter Zustand %s", qPrintable(name));
}

// A changed column of the header, by an SQL expression over the row.
struct Kopfaenderung {
    const char* fall;
    const char* spalte;
    const char* ausdruck;
};
// Each case sets a value that differs from what anlegen writes: KundenNr 1 becomes 2, ArbeitsNr
// '12' becomes '13' and MwSt '19' becomes '7'. LeistungVon starts unset and so moves from NULL,
// LeistungBis moves to NULL, and upper(Kopftext) shows that a change of case alone counts. The
// columns named here, together with FreieSpalten, are what jedeKopfspalteIstGeregelt accepts.
const Kopfaenderung Kopfaenderungen[] = {
    {"RechnungsNr", "RechnungsNr", "RechnungsNr + 1000"},
    {"RechnungsJahr", "RechnungsJahr", "2026"},
    {"Monat", "Monat", "4"},
    {"KundenNr", "KundenNr", "2"},
    {"ArbeitsNr", "ArbeitsNr", "'13'"},
    {"ZahlungsbedingungID", "ZahlungsbedingungID", "1"},
    {"FahrtkostenJN", "FahrtkostenJN", "0"},
    {"MwStJN", "MwStJN", "0"},
    {"MwSt", "MwSt", "'7'"},
    {"GutschriftJN", "GutschriftJN", "1"},
    {"TagesPauschaleJN", "TagesPauschaleJN", "1"},
    {"Kopftext", "Kopftext", "'Guten Tag'"},
    {"Kopftext nur Großschreibung", "Kopftext", "upper(Kopftext)"},
    {"Fusstext", "Fusstext", "'Viele Grüße'"},
    {"DatumAnlage", "DatumAnlage", "'2025-03-15'"},
    {"Anwender", "Anwender", "'Jäger'"},
    {"LeistungVon aus Null", "LeistungVon", "'2025-03-01'"},
    {"LeistungBis zu Null", "LeistungBis", "NULL"},
    {"BezugRechnung aus Null", "BezugRechnung", "'2024-3'"},
};
// What a fixed invoice may still change: the marks of what happens to it next.
const QStringList FreieSpalten{"GedrucktJN",          "GebuchtJN", "Buchungsdatum",
                               "Verarbeitungsstatus", "Bemerkung", "DatumAenderung"};

// The refusal of a statement: the text of its error 3200, empty when it ran.
QString verweigerung(TestInstallation& inst, const QString& sql) {
    // An empty result means the statement ran. Error LoeschenVerweigert gives its bare text, and
    // any other error comes back as "Fehler <number>: <text>", so it never equals an expected
    // refusal and the failure shows what went wrong.
    try {
        inst.db().Execute(sql);
        return {};
    } catch (const data::DbError& fehler) {
        if (fehler.nummer() != data::Fehlernummer::LoeschenVerweigert)
            return QString("Fehler %1: %2").arg(fehler.nummer()).arg(fehler.text());
        return fehler.text();
    }
}

// Per state of Zustaende (index i) an invoice of 2025 numbered nummer(i) with two positions
// and travel costs, one without travel costs (ohneFahrkosten(i)) and an unprinted neighbour
// (nachbar(i)) with positions to move to and from. Each is written as the program writes an
// invoice, unprinted, and only then brought to its state.
class Rechnungsbestand {
public:
    Rechnungsbestand() {
        // All invoices are written in one transaction, which is committed only after the last one.
        data::Transaktion transaktion(m_inst.db());
        for (int i = 0; i < AnzahlZustaende; ++i) {
            // State i gets invoices i + 1, i + 51 and i + 101, so "gedruckt" (index 3) gives 4, 54
            // and 104. The ranges stay apart while there are fewer than 50 states. Every neighbour
            // is in state "erfasst", so it is never the one that refuses a move.
            anlegen(nummer(i), Zustaende[i], true);
            anlegen(ohneFahrkosten(i), Zustaende[i], false);
            anlegen(nachbar(i), Zustaende[1], false);
        }
        transaktion.commit();
    }
    static int nummer(int i) { return i + 1; }
    static int ohneFahrkosten(int i) { return i + 51; }
    static int nachbar(int i) { return i + 101; }

    TestInstallation& inst() { return m_inst; }

    // Every row of the invoice tables as text, to show that nothing changed.
    QStringList stand() {
        QStringList zeilen;
        // Each table is ordered by its key, so two snapshots compare line by line and show that a
        // refused statement left all three tables alone, not only the row it aimed at.
        for (const char* sql : {"SELECT * FROM RechnungsKopf ORDER BY RechnungsJahr, RechnungsNr",
                                "SELECT * FROM RechnungsPositionen ORDER BY RechnungsJahr, "
                                "RechnungsNr, Position",
                                "SELECT * FROM Fahrkosten ORDER BY RechnungsJahr, RechnungsNr"}) {
            for (data::Recordset rs = m_inst.db().OpenRecordset(sql, dbOpenSnapshot); !rs.Eof();
                 rs.MoveNext()) {
                QStringList werte;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    werte << (rs.Fields(i).isNull() ? "Null" : rs.Fields(i).toString());
                zeilen << werte.join('|');
            }
        }
        return zeilen;
    }

private:
    void anlegen(int nr, const Zustand& zustand, bool mitFahrkosten) {
        data::Database& db = m_inst.db();
        // The header starts at status qMin(status, 10), so 0 stays 0 and every other state begins
        // unprinted at 10, which no rule refuses. Each invoice then gets two positions of 3 hours
        // at 85.
        db.Execute("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, KundenNr, "
                   "ArbeitsNr, ZahlungsbedingungID, FahrtkostenJN, MwStJN, MwSt, GutschriftJN, "
                   "TagesPauschaleJN, Verarbeitungsstatus, Kopftext, Fusstext, DatumAnlage, "
                   "Anwender, LeistungBis) VALUES (?, 2025, 3, 1, '12', 3, 1, 1, '19', 0, 0, ?, "
                   "'Sehr geehrte Damen und Herren', 'Mit freundlichen Grüßen', '2025-03-14', "
                   "'Administrator', '2025-03-10')",
                   {nr, qMin(zustand.status, 10)});
        for (int position : {1, 2})
            db.Execute("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, "
                       "AnzahlStunden, Stundenlohn, Taetigkeit) VALUES (?, 2025, ?, 3, 85, "
                       "'Programmierung')",
                       {nr, position});
        if (mitFahrkosten)
            db.Execute("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, "
                       "Kilometerbetrag, GefahreneKilometer) VALUES (?, 2025, 2, 0.3, 40)",
                       {nr});
        // Only the two free states, 0 and 10 without a print mark, stop here. "als gedruckt
        // markiert" is also at 10 but printed, so it goes on to the UPDATE.
        if (zustand.status == qMin(zustand.status, 10) && !zustand.gedruckt)
            return;
        const bool gebucht = zustand.status == 50;
        // One statement brings the row from 10 to its state using only columns of FreieSpalten:
        // the booking date only when posted, and a remark only when cancelled. These are the
        // forward moves that erlaubteAenderungen and statusuebergaenge show to be allowed.
        db.Execute("UPDATE RechnungsKopf SET GedrucktJN = ?, GebuchtJN = ?, Buchungsdatum = ?, "
                   "Verarbeitungsstatus = ?, Bemerkung = ? WHERE RechnungsNr = ? AND "
                   "RechnungsJahr = 2025",
                   {zustand.gedruckt ? 1 : 0, gebucht ? 1 : 0,
                    gebucht ? QVariant("2025-04-02") : QVariant(), zustand.status,
                    zustand.status == 200 ? "Storniert: doppelt erfasst" : "", nr});
    }

    TestInstallation m_inst;
};

} // namespace

void RechnungssperreTest::initTestCase() {
    TESTHILFE_ENGINE_BEREIT();
}

void RechnungssperreTest::kopfspalten_data() {
    QTest::addColumn<QString>("spalte");
    QTest::addColumn<QString>("ausdruck");
    for (const Kopfaenderung& aenderung : Kopfaenderungen)
        QTest::newRow(aenderung.fall) << aenderung.spalte << aenderung.ausdruck;
}

// Any column but the marks of what comes next is kept once the invoice is fixed; before, it
// changes freely.
void RechnungssperreTest::kopfspalten() {
    QFETCH(QString, spalte);
    QFETCH(QString, ausdruck);
    // A fresh set of invoices per data row keeps earlier rows' changes from carrying over. Within
    // the loop each state changes only its own invoice nummer(i), and the snapshot is taken anew
    // each time.
    Rechnungsbestand bestand;
    for (int i = 0; i < AnzahlZustaende; ++i) {
        const Zustand& zustand = Zustaende[i];
        const QStringList vorher = bestand.stand();
        const QString sql = QString("UPDATE RechnungsKopf SET %1 = %2 WHERE RechnungsNr = %3 AND "
                                    "RechnungsJahr = 2025")
                                .arg(spalte, ausdruck)
                                .arg(Rechnungsbestand::nummer(i));
        const QString text = verweigerung(bestand.inst(), sql);
        // A fixed state must give KopfGesperrt and an unchanged snapshot. A free state must give
        // no refusal and a changed one, so an expression that happened to write the existing value
        // would fail here.
        QVERIFY2(text == (zustand.fest ? KopfGesperrt : QString()),
                 qPrintable(QString(zustand.name) + ": " + text));
        QVERIFY2((bestand.stand() == vorher) == zustand.fest, zustand.name);
    }
}

// A new column of the header needs a decision: kept once issued (then it belongs in the
// table above and in sperren.sql) or free.
void RechnungssperreTest::jedeKopfspalteIstGeregelt() {
    TestInstallation inst;
    QStringList geregelt = FreieSpalten;
    for (const Kopfaenderung& aenderung : Kopfaenderungen)
        geregelt << aenderung.spalte;
    // The columns come as the connection reports them and are matched without case; a column in
    // neither list fails with its name as the message.
    for (const QString& spalte : inst.verbindung()->columnNames("RechnungsKopf"))
        QVERIFY2(geregelt.contains(spalte, Qt::CaseInsensitive), qPrintable(spalte));
}

void RechnungssperreTest::erlaubteAenderungen_data() {
    QTest::addColumn<QString>("zustand");
    QTest::addColumn<QString>("setzen");
    QTest::addColumn<QString>("meldung"); // empty: allowed
    // Posting and cancelling a printed invoice touch only free columns; each also sets
    // DatumAenderung.
    QTest::newRow("buchen mit Datum")
        << "gedruckt"
        << "GebuchtJN = 1, Buchungsdatum = '2025-04-30', Verarbeitungsstatus = 50, "
           "DatumAenderung = '2025-04-30'"
        << "";
    QTest::newRow("stornieren mit Grund")
        << "gedruckt"
        << "Verarbeitungsstatus = 200, Bemerkung = 'Storniert: falscher Kunde', "
           "DatumAenderung = '2025-04-30'"
        << "";
    // The program's printing keeps the status and the remark of a posted or cancelled
    // invoice.
    const QString drucken = "GedrucktJN = 1, Bemerkung = CASE WHEN Verarbeitungsstatus < 20 "
                            "THEN '' ELSE Bemerkung END, Verarbeitungsstatus = CASE WHEN "
                            "Verarbeitungsstatus < 20 THEN 20 ELSE Verarbeitungsstatus END";
    // For "als gedruckt markiert" the CASE lifts the status from 10 to 20 and empties the remark;
    // at 20, 50 or 200 both stay, so a posted or cancelled invoice is printed again without its
    // status being lowered.
    for (const char* zustand :
         {"als gedruckt markiert", "gedruckt", "ungedruckt gebucht", "storniert"})
        QTest::addRow("drucken: %s", zustand) << zustand << drucken << "";
    QTest::newRow("Buchungsdatum vor dem Buchen") << "gedruckt"
                                                  << "Buchungsdatum = '2025-05-02'"
                                                  << "";
    QTest::newRow("Bemerkung der stornierten Rechnung") << "storniert"
                                                        << "Bemerkung = 'Storniert: Kunde verzogen'"
                                                        << "";
    // Once posted, the booking date is fixed, and clearing it to NULL counts as a change too.
    QTest::newRow("Buchungsdatum nach dem Buchen")
        << "gedruckt und gebucht"
        << "Buchungsdatum = '2025-05-02'" << BuchungsdatumFest;
    QTest::newRow("Buchungsdatum leeren nach dem Buchen")
        << "ungedruckt gebucht"
        << "Buchungsdatum = NULL" << BuchungsdatumFest;
    // Taking back a print or posting mark gives the status message even where the status itself is
    // still 10.
    QTest::newRow("Druckvermerk zurücknehmen") << "gedruckt"
                                               << "GedrucktJN = 0" << StatusZurueck;
    QTest::newRow("Druckvermerk zurücknehmen vor dem Status") << "als gedruckt markiert"
                                                              << "GedrucktJN = 0" << StatusZurueck;
    QTest::newRow("Buchung zurücknehmen") << "gedruckt und gebucht"
                                          << "GebuchtJN = 0" << StatusZurueck;
}

// The marks of what happens next may be set on an issued invoice, never taken back.
void RechnungssperreTest::erlaubteAenderungen() {
    QFETCH(QString, zustand);
    QFETCH(QString, setzen);
    QFETCH(QString, meldung);
    Rechnungsbestand bestand;
    const QStringList vorher = bestand.stand();
    const QString text =
        verweigerung(bestand.inst(), QString("UPDATE RechnungsKopf SET %1 WHERE RechnungsNr = %2 "
                                             "AND RechnungsJahr = 2025")
                                         .arg(setzen)
                                         .arg(Rechnungsbestand::nummer(zustandNr(zustand))));
    QCOMPARE(text, meldung);
    // Only a refusal is checked against the snapshot; for an allowed change the test checks just
    // that it ran.
    if (!meldung.isEmpty())
        QCOMPARE(bestand.stand(), vorher);
}

// Moves go forward only and may skip a step (0 → 20, 10 → 50). From 50 or 200 every move is
// refused, 50 → 200 included.
void RechnungssperreTest::statusuebergaenge_data() {
    QTest::addColumn<QString>("von");
    QTest::addColumn<int>("nach");
    QTest::addColumn<QString>("meldung"); // empty: allowed
    QTest::newRow("0 → 10") << "aus Arbeitsbericht" << 10 << "";
    QTest::newRow("0 → 20") << "aus Arbeitsbericht" << 20 << "";
    QTest::newRow("10 → 20") << "erfasst" << 20 << "";
    QTest::newRow("10 → 50") << "erfasst" << 50 << "";
    QTest::newRow("10 → 200") << "erfasst" << 200 << "";
    QTest::newRow("20 → 50") << "gedruckt" << 50 << "";
    QTest::newRow("20 → 200") << "gedruckt" << 200 << "";
    QTest::newRow("10 → 0") << "erfasst" << 0 << StatusZurueck;
    QTest::newRow("20 → 10") << "gedruckt" << 10 << StatusZurueck;
    QTest::newRow("50 → 20") << "gedruckt und gebucht" << 20 << StatusAbgeschlossen;
    QTest::newRow("50 → 200") << "gedruckt und gebucht" << 200 << StatusAbgeschlossen;
    QTest::newRow("ungedruckt 50 → 200") << "ungedruckt gebucht" << 200 << StatusAbgeschlossen;
    QTest::newRow("200 → 50") << "storniert" << 50 << StatusAbgeschlossen;
    QTest::newRow("200 → 20") << "storniert" << 20 << StatusAbgeschlossen;
}

void RechnungssperreTest::statusuebergaenge() {
    QFETCH(QString, von);
    QFETCH(int, nach);
    QFETCH(QString, meldung);
    Rechnungsbestand bestand;
    const int nr = Rechnungsbestand::nummer(zustandNr(von));
    const QString text = verweigerung(bestand.inst(), QString("UPDATE RechnungsKopf SET "
                                                              "Verarbeitungsstatus = %1 WHERE "
                                                              "RechnungsNr = %2 AND "
                                                              "RechnungsJahr = 2025")
                                                          .arg(nach)
                                                          .arg(nr));
    QCOMPARE(text, meldung);
    // An allowed move leaves the target status, a refused one the state's own, so "20 → 10" must
    // leave 20.
    const int status = bestand.inst()
                           .wert("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE "
                                 "RechnungsNr = ? AND RechnungsJahr = 2025",
                                 {nr})
                           .toInt();
    QCOMPARE(status, meldung.isEmpty() ? nach : Zustaende[zustandNr(von)].status);
}

void RechnungssperreTest::positionenUndFahrkosten_data() {
    // %1: the invoice of the state, %2: its unprinted neighbour, %3: the one without travel
    // costs
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Position einfügen")
        << "INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, "
           "Stundenlohn) VALUES (%1, 2025, 3, 2, 80)"
        << PositionenGesperrt;
    QTest::newRow("Position ändern") << "UPDATE RechnungsPositionen SET Stundenlohn = 1 WHERE "
                                        "RechnungsNr = %1 AND RechnungsJahr = 2025 AND Position = 1"
                                     << PositionenGesperrt;
    QTest::newRow("Position löschen") << "DELETE FROM RechnungsPositionen WHERE RechnungsNr = %1 "
                                         "AND RechnungsJahr = 2025 AND Position = 2"
                                      << PositionenGesperrt;
    // Moving a position out to the unprinted neighbour or in from it is refused either way;
    // position 7 avoids the positions 1 and 2 the invoices already hold.
    QTest::newRow("Position herausnehmen")
        << "UPDATE RechnungsPositionen SET RechnungsNr = %2, Position = 7 WHERE RechnungsNr = %1 "
           "AND RechnungsJahr = 2025 AND Position = 1"
        << PositionenGesperrt;
    QTest::newRow("Position hineinnehmen")
        << "UPDATE RechnungsPositionen SET RechnungsNr = %1, Position = 7 WHERE RechnungsNr = %2 "
           "AND RechnungsJahr = 2025 AND Position = 1"
        << PositionenGesperrt;
    // The insert goes to the invoice of the state that has no travel costs yet.
    QTest::newRow("Fahrkosten einfügen")
        << "INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, Kilometerbetrag, "
           "GefahreneKilometer) VALUES (%3, 2025, 1, 0.3, 25)"
        << FahrkostenGesperrt;
    QTest::newRow("Fahrkosten ändern") << "UPDATE Fahrkosten SET GefahreneKilometer = 400 WHERE "
                                          "RechnungsNr = %1 AND RechnungsJahr = 2025"
                                       << FahrkostenGesperrt;
    QTest::newRow("Fahrkosten löschen")
        << "DELETE FROM Fahrkosten WHERE RechnungsNr = %1 AND RechnungsJahr = 2025"
        << FahrkostenGesperrt;
    QTest::newRow("Fahrkosten herausnehmen") << "UPDATE Fahrkosten SET RechnungsNr = %2 WHERE "
                                                "RechnungsNr = %1 AND RechnungsJahr = 2025"
                                             << FahrkostenGesperrt;
}

// The positions and travel costs of a fixed invoice stay; those of an invoice still being
// written change freely.
void RechnungssperreTest::positionenUndFahrkosten() {
    QFETCH(QString, sql);
    QFETCH(QString, meldung);
    Rechnungsbestand bestand;
    for (int i = 0; i < AnzahlZustaende; ++i) {
        const Zustand& zustand = Zustaende[i];
        const QStringList vorher = bestand.stand();
        // replace fills whichever of the three placeholders a row uses and leaves the rest
        // untouched.
        const QString text =
            verweigerung(bestand.inst(),
                         QString(sql)
                             .replace("%1", QString::number(Rechnungsbestand::nummer(i)))
                             .replace("%2", QString::number(Rechnungsbestand::nachbar(i)))
                             .replace("%3", QString::number(Rechnungsbestand::ohneFahrkosten(i))));
        QVERIFY2(text == (zustand.fest ? meldung : QString()),
                 qPrintable(QString(zustand.name) + ": " + text));
        // As in kopfspalten, a free state must show a changed snapshot, so a statement that
        // silently did nothing would fail.
        QVERIFY2((bestand.stand() == vorher) == zustand.fest, zustand.name);
    }
}

// A fixed invoice stays in the database; one still being written goes with its positions
// and travel costs.
void RechnungssperreTest::loeschen() {
    // One set of invoices serves all states, because each deletion aims at a different invoice
    // number.
    Rechnungsbestand bestand;
    TestInstallation& inst = bestand.inst();
    for (int i = 0; i < AnzahlZustaende; ++i) {
        const Zustand& zustand = Zustaende[i];
        const int nr = Rechnungsbestand::nummer(i);
        const QString text = verweigerung(
            inst, QString("DELETE FROM RechnungsKopf WHERE RechnungsNr = %1 AND RechnungsJahr = "
                          "2025")
                      .arg(nr));
        QVERIFY2(text == (zustand.fest ? QStringLiteral(
                                             "Eine gedruckte Rechnung kann nicht gelöscht werden.")
                                       : QString()),
                 qPrintable(QString(zustand.name) + ": " + text));
        // A fixed invoice keeps its header, its travel costs and both positions. A free one is
        // gone with all of them, so every count is 0.
        const int bleibt = zustand.fest ? 1 : 0;
        for (const char* tabelle : {"RechnungsKopf", "Fahrkosten"})
            QCOMPARE(
                inst.wert(QString("SELECT COUNT(*) FROM %1 WHERE RechnungsNr = ?").arg(tabelle),
                          {nr})
                    .toInt(),
                bleibt);
        QCOMPARE(inst.wert("SELECT COUNT(*) FROM RechnungsPositionen WHERE RechnungsNr = ?", {nr})
                     .toInt(),
                 2 * bleibt);
    }
}

// The windows write through records: the refusal reaches them as the same error, and the
// row stays as it was.
void RechnungssperreTest::verweigerungUeberDatensatz() {
    // The dynaset edit of the printed invoice must throw on Update with the same number and text
    // as plain SQL.
    Rechnungsbestand bestand;
    const int nr = Rechnungsbestand::nummer(zustandNr("gedruckt"));
    data::Recordset rs = bestand.inst().db().OpenRecordset(
        "SELECT * FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = 2025", dbOpenDynaset,
        0, {nr});
    rs.Edit();
    rs.SetField("KundenNr", 7);
    try {
        rs.Update();
        QFAIL("Die gedruckte Rechnung wurde geändert.");
    } catch (const data::DbError& fehler) {
        QCOMPARE(fehler.nummer(), data::Fehlernummer::LoeschenVerweigert);
        QCOMPARE(fehler.text(), KopfGesperrt);
    }
    // KundenNr still holds the 1 that anlegen wrote.
    QCOMPARE(bestand.inst()
                 .wert("SELECT KundenNr FROM RechnungsKopf WHERE RechnungsNr = ? AND "
                       "RechnungsJahr = 2025",
                       {nr})
                 .toInt(),
             1);
}

void RechnungssperreTest::protokollNurAnfuegen() {
    TestInstallation inst;
    // Both log rows are inserted, which is allowed. Afterwards any UPDATE or DELETE, with or
    // without WHERE, must be refused with one and the same text.
    for (const char* ereignis : {"Gedruckt", "Gebucht"})
        inst.db().Execute("INSERT INTO RechnungsProtokoll (RechnungsNr, RechnungsJahr, Ereignis, "
                          "StatusAlt, StatusNeu, Anwender, Zeitpunkt) VALUES (4, 2025, ?, 10, 20, "
                          "'Administrator', '2025-03-14 10:00:00')",
                          {ereignis});
    const QString gesperrt =
        QStringLiteral("Das Rechnungsprotokoll kann nicht geändert oder gelöscht werden.");
    for (const char* sql :
         {"UPDATE RechnungsProtokoll SET Grund = 'nachgetragen'",
          "UPDATE RechnungsProtokoll SET StatusNeu = 50 WHERE Ereignis = 'Gebucht'",
          "DELETE FROM RechnungsProtokoll WHERE Ereignis = 'Gedruckt'",
          "DELETE FROM RechnungsProtokoll"})
        QCOMPARE(verweigerung(inst, sql), gesperrt);
    // Both rows still carry a NULL Grund and StatusNeu 20, so no refused statement got through.
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM RechnungsProtokoll WHERE Grund IS NULL AND "
                       "StatusNeu = 20")
                 .toInt(),
             2);
}

// A printed dunning letter stays with its mark; an unprinted entry may go.
void RechnungssperreTest::gedruckteMahnung() {
    TestInstallation inst;
    // Invoice 4 gets a printed entry for stage 1 and an unprinted one for stage 2.
    inst.db().Execute("INSERT INTO Mahnvorschlag (KundenNr, RechnungsNr, RechnungsJahr, "
                      "MahnstufenID, DatumFK, DatumBU, GedrucktJN) VALUES (1, 4, 2025, 1, "
                      "'2025-04-14', '2025-04-21', 1), (1, 4, 2025, 2, '2025-05-05', "
                      "'2025-05-12', 0)");
    QCOMPARE(verweigerung(inst, "DELETE FROM Mahnvorschlag WHERE MahnstufenID = 1"),
             QStringLiteral("Eine gedruckte Mahnung kann nicht gelöscht werden."));
    QCOMPARE(verweigerung(inst, "UPDATE Mahnvorschlag SET GedrucktJN = 0 WHERE MahnstufenID = 1"),
             QStringLiteral(
                 "Der Druckvermerk einer gedruckten Mahnung kann nicht zurückgenommen werden."));
    // Other columns of a printed entry, such as DatumBU, stay free.
    QCOMPARE(verweigerung(inst, "UPDATE Mahnvorschlag SET DatumBU = '2025-04-28' WHERE "
                                "MahnstufenID = 1"),
             QString());
    QCOMPARE(verweigerung(inst, "DELETE FROM Mahnvorschlag WHERE MahnstufenID = 2"), QString());
    // Only the printed stage-1 entry is left.
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM Mahnvorschlag WHERE GedrucktJN = 1").toInt(), 1);
}

// The server empties a table without its row rules: the rules hold for that too.
void RechnungssperreTest::leerenAufDemServer() {
    if (!testhilfe::AufDemServer())
        QSKIP("Nur auf dem Server: die Datei kennt kein TRUNCATE.");
    Rechnungsbestand bestand;
    TestInstallation& inst = bestand.inst();
    inst.db().Execute("INSERT INTO Mahnvorschlag (RechnungsNr, RechnungsJahr, MahnstufenID, "
                      "GedrucktJN) VALUES (4, 2025, 1, 0)");
    // With only an unprinted entry in it, emptying Mahnvorschlag is allowed.
    QCOMPARE(verweigerung(inst, "TRUNCATE Mahnvorschlag"), QString());
    inst.db().Execute("INSERT INTO Mahnvorschlag (RechnungsNr, RechnungsJahr, MahnstufenID, "
                      "GedrucktJN) VALUES (4, 2025, 1, 1)");
    inst.db().Execute("INSERT INTO RechnungsProtokoll (RechnungsNr, RechnungsJahr, Ereignis) "
                      "VALUES (4, 2025, 'Gedruckt')");
    const QStringList vorher = bestand.stand();
    // Any error counts as a refusal here, not only LoeschenVerweigert. RechnungsKopf is emptied
    // with CASCADE, which in PostgreSQL also takes the tables that reference it.
    for (const char* tabelle : {"RechnungsProtokoll", "Mahnvorschlag", "RechnungsPositionen",
                                "Fahrkosten", "RechnungsKopf CASCADE"})
        QVERIFY2(!verweigerung(inst, QString("TRUNCATE ") + tabelle).isEmpty(), tabelle);
    // The snapshot and the two counts show that none of the refused TRUNCATE statements removed
    // anything.
    QCOMPARE(bestand.stand(), vorher);
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM RechnungsProtokoll").toInt(), 1);
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM Mahnvorschlag").toInt(), 1);
}
