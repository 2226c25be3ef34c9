// Report rendering speed: a one-page invoice to PDF (goal: at most 50 ms) and a journal
// month of about 100 pages (goal: at most 2 s, growing linearly with the pages).
//
// Run from the build directory: ./bench/bench_reports

#include "berichtsausgabe.h"
#include "berichtskatalog.h"
#include "berichtvorschaudrucken.h"
#include "database.h"
#include "installation.h"
#include "layoutlader.h"
#include "paginierung.h"
#include "programmumgebung.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kalvento;
using namespace kalvento::berichte;

namespace {

// A fresh letterhead is built on each call, so its construction lies inside each measured
// iteration of journalMonat.
Briefkopf briefkopf() {
    Briefkopf b;
    b.name = "Velmar Software GmbH";
    b.strasse = "Am Lindenhof 4";
    b.plzOrt = "12345 Lindenfeld";
    b.bankverbindung = "Bankverbindung: Sparkasse * Bankleitzahl: 10050000 * Konto-Nr: 4711";
    b.kontaktblock = "fon: 0123 45678\r\nfax: 0123 45679\r\nwww.velmar.de";
    return b;
}

// Journal entries of one month; about 15 fit on a page.
Datentabelle journalzeilen(int anzahl) {
    // These are the journal's column names. Each row passed to zeileAnfuegen lists its nine values
    // in this order.
    Datentabelle t({"BelegDatum", "WertzustellDatum", "BelegNr", "Verwendungszweck1",
                    "Verwendungszweck2", "Bemerkungen", "Betrag", "TanNr", "SollHaben"});
    for (int i = 0; i < anzahl; ++i) {
        // The dates cycle through days 1 to 28 of January 2009, so every date is valid. The amount
        // is -12.5 × (i mod 40): row 41 gives -12.5 and row 79 gives -487.5. The value after the
        // amount runs from 100000 upwards.
        t.zeileAnfuegen({QDate(2009, 1, 1 + i % 28), QDate(2009, 1, 1 + i % 28),
                         QStringLiteral("B-%1").arg(i), QStringLiteral("Lieferant %1").arg(i % 37),
                         QStringLiteral("Rechnung %1").arg(i), QVariant(), -12.5 * (i % 40),
                         QStringLiteral("%1").arg(100000 + i), "S"});
    }
    return t;
}

// The rows and the balance table are built once, before the loop. Each iteration then loads the
// layout, fills the texts, paginates and writes the PDF, so only those steps are timed.
void journalMonat(benchmark::State& state) {
    const int seiten = static_cast<int>(state.range(0));
    // At 15 rows per page, Arg(100) gives 1500 rows. The actual page count comes from Paginieren.
    const Datentabelle zeilen = journalzeilen(seiten * 15);
    // This table has columns but no rows.
    const Datentabelle bestand({"Anzahl", "Monatsanfangsbestand", "SWert"});
    // The report entry is looked up once, outside the timed loop.
    const Berichtseintrag* eintrag = BerichtSuchen("rptBuchungsjournal");
    Berichtsargumente a;
    a.berichtsname = "rptBuchungsjournal";
    a.jahr = 2009;
    a.monat = 1;
    // One text measurer, backed by Qt fonts, serves every iteration.
    const QtTextMesser messer;
    int seitenanzahl = 0;
    for (auto _ : state) {
        // The layout is loaded anew in each iteration, so texte always starts from the stored
        // layout, and loading counts towards the time.
        Berichtslayout layout = LayoutLaden(a.berichtsname);
        eintrag->texte(layout, bestand, a, briefkopf());
        const Dokument dok = Paginieren(layout, zeilen, eintrag->gruppenSpalten, messer);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        PdfSchreiben(dok, pdf);
        // This keeps the page count of the last iteration for the counters written after the loop.
        seitenanzahl = dok.seitenanzahl();
        // Using the size keeps the PDF writing from being optimised away.
        benchmark::DoNotOptimize(pdf.size());
    }
    // This reports the real page count, since 15 rows per page is only aimed at.
    state.counters["Seiten"] = seitenanzahl;
    // Time per page (shown with SI prefix: "4m" is 4 ms); constant when rendering is linear.
    state.counters["Zeit/Seite"] = benchmark::Counter(
        seitenanzahl, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The runs at 10, 50 and 100 pages let Zeit/Seite show whether the time grows linearly with the
// pages.
BENCHMARK(journalMonat)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The whole run for a one-page invoice: letterhead and rows from the database, run-time
// texts, pagination with real fonts and the PDF.
class RechnungAusDatenbank : public benchmark::Fixture {
public:
    // SetUp runs before each run of the fixture. The flag makes it build the temporary database
    // only once per fixture object.
    void SetUp(const benchmark::State&) override {
        if (m_eingerichtet)
            return;
        // The program directory is set before DatenbankPfad is asked, so the database is created
        // inside the temporary directory.
        data::SetzeProgrammverzeichnis(m_verzeichnis.path());
        // This creates the DB subdirectory that the installation database is placed in.
        QDir(m_verzeichnis.path()).mkpath("DB");
        installation::InstallationsdatenbankErstellen(data::DatenbankPfad(),
                                                      data::DatenbankKennwort(), "admin");
        data::Database db = data::OpenDatabase();
        // Customer number 1, which the invoice header refers to.
        db.Execute("INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, plz, Ort) "
                   "VALUES (1, 3, 'Lindner', 'Anna', 'Hauptstraße 1', '54321', 'Birkenau')");
        // This is invoice 17/2009 for customer 1, with the MwStJN and FahrtkostenJN flags set to
        // 1.
        db.Execute("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, KundenNr, "
                   "MwStJN, FahrtkostenJN, DatumAnlage, Anwender) VALUES (17, 2009, 1, 1, 1, 1, "
                   "'2009-01-02', 'Administrator')");
        // Positions 1 to 10 are bound through the placeholder. Each position has 2 hours at a rate
        // of 85 and a MwSt value of 19.
        for (int p = 1; p <= 10; ++p) {
            db.Execute("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, "
                       "AnzahlStunden, Stundenlohn, Taetigkeit, MwSt) VALUES (17, 2009, ?, 2, "
                       "85, 'Programmierung und Test einer Schnittstelle', 19)",
                       {p});
        }
        // One trip of 84 kilometres with a kilometre rate of 0.3, so the invoice has a travel-cost
        // row.
        db.Execute("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, "
                   "Kilometerbetrag, GefahreneKilometer) VALUES (17, 2009, 1, 0.3, 84)");
        m_eingerichtet = true;
    }

private:
    // The temporary directory, and the database in it, live as long as the fixture object.
    QTemporaryDir m_verzeichnis;
    bool m_eingerichtet = false;
};

// Each iteration runs the full report for invoice 17/2009 and then writes its document as a PDF
// into memory.
BENCHMARK_DEFINE_F(RechnungAusDatenbank, rechnungAlsPdf)(benchmark::State& state) {
    Berichtsargumente a;
    a.berichtsname = "rptRechnung";
    a.nummer = 17;
    a.jahr = 2009;
    for (auto _ : state) {
        const Berichtslauf lauf = BerichtErstellen(a);
        // The loop is left at once, so the document of a failed run is never dereferenced.
        if (lauf.ergebnis != Berichtsergebnis::Erstellt) {
            state.SkipWithError("Rechnung nicht erstellt");
            break;
        }
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        PdfSchreiben(*lauf.dokument, pdf);
        benchmark::DoNotOptimize(pdf.size());
    }
}
// The result is reported in milliseconds, the unit of the 50 ms goal.
BENCHMARK_REGISTER_F(RechnungAusDatenbank, rechnungAlsPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A platform chosen in the environment is kept; otherwise the offscreen platform is used, so
    // no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication is created first and takes its own options out of argc and argv. The
    // benchmark library then parses what is left.
    QGuiApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
