// Writing the XRechnung of a printed invoice (ten positions and travel costs) from the
// database; goal: at most 20 ms. Baseline in the same run: gathering the invoice record
// alone (header, positions, company, customer and the amounts), without the XML.
//
// Run from the build directory: ./bench/bench_erechnung

#include "ciischreiber.h"
#include "database.h"
#include "erechnungsdaten.h"
#include "erechnungxml.h"
#include "installation.h"
#include "programmumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kalvento;

namespace {

// Fixture that builds the data the benchmarks read: a fresh database in a temporary program
// directory, one customer, and invoice 17 of 2026 with ten positions and travel costs.
class GedruckteRechnung : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        // Google Benchmark may call SetUp more than once on the same fixture object, so the data
        // is inserted only on the first call and duplicate keys are avoided.
        if (m_eingerichtet)
            return;
        // The program directory is pointed at the temporary directory, so the database below is
        // made in its DB folder.
        data::SetzeProgrammverzeichnis(m_verzeichnis.path());
        QDir(m_verzeichnis.path()).mkpath("DB");
        installation::InstallationsdatenbankErstellen(data::DatenbankPfad(),
                                                      data::DatenbankKennwort(), "admin");
        data::Database db = data::OpenDatabase();
        // No WHERE clause, so every row of Adressen gets this contact person.
        db.Execute("UPDATE Adressen SET Ansprechpartner = 'Petra Brennwald'");
        // Customer 1 is the one invoice 17/2026 below refers to, with the e-invoice flag,
        // electronic address and buyer reference filled in.
        db.Execute("INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, plz, Ort, "
                   "ERechnungJN, ElektronischeAdresse, Kaeuferreferenz) VALUES (1, 3, "
                   "'Lindner', 'Anna', 'Hauptstraße 1', '54321', 'Birkenau', 1, "
                   "'0204:04011000-12345-34', '04011000-12345-34')");
        db.Execute("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, KundenNr, "
                   "MwStJN, FahrtkostenJN, DatumAnlage, Anwender) VALUES (17, 2026, 1, 1, 1, 1, "
                   "'2026-01-02', 'Administrator')");
        // Positions 3, 6 and 9 get 7 % VAT and the other seven get 19 %, so the invoice carries
        // two tax rates.
        for (int p = 1; p <= 10; ++p) {
            db.Execute("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, "
                       "AnzahlStunden, Stundenlohn, Rabatt, Taetigkeit, MwSt) VALUES (17, 2026, "
                       "?, 2, 85, 5, 'Programmierung und Test einer Schnittstelle', ?)",
                       {p, p % 3 == 0 ? 7 : 19});
        }
        db.Execute("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, "
                   "Kilometerbetrag, GefahreneKilometer) VALUES (17, 2026, 1, 0.3, 84)");
        // The header is inserted first and only then marked printed with status 20.
        db.Execute("UPDATE RechnungsKopf SET GedrucktJN = 1, Verarbeitungsstatus = 20 WHERE "
                   "RechnungsNr = 17 AND RechnungsJahr = 2026");
        m_eingerichtet = true;
    }

private:
    // Owns the directory for the fixture's lifetime; the database lives inside it.
    QTemporaryDir m_verzeichnis;
    bool m_eingerichtet = false;
};

// Baseline: the invoice record alone.
BENCHMARK_DEFINE_F(GedruckteRechnung, rechnungLesen)(benchmark::State& state) {
    for (auto _ : state) {
        const einvoice::ERechnungsdaten r = einvoice::ERechnungsdatenLesen(17, 2026);
        // Reading the gross amount keeps the record from being optimised away.
        benchmark::DoNotOptimize(r.betrag.brutto().cent());
    }
}
BENCHMARK_REGISTER_F(GedruckteRechnung, rechnungLesen)->Unit(benchmark::kMillisecond);

// The whole XRechnung: the record read and the XML written.
BENCHMARK_DEFINE_F(GedruckteRechnung, xrechnungSchreiben)(benchmark::State& state) {
    std::size_t groesse = 0;
    for (auto _ : state) {
        const QByteArray xml = einvoice::XRechnungXml(17, 2026);
        groesse = static_cast<std::size_t>(xml.size());
        benchmark::DoNotOptimize(xml.data());
    }
    // Reports the size of the last round's XML.
    state.counters["Bytes"] = static_cast<double>(groesse);
}
BENCHMARK_REGISTER_F(GedruckteRechnung, xrechnungSchreiben)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The Qt application object exists for the whole run, before any benchmark starts.
    QCoreApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
