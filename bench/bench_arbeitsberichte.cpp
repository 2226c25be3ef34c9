// Speed of the work report editor over the full-capacity demo data set: opening it in
// "Bearbeiten" on a user's reports of the year (the customer list, the header list of the
// year and the first report shown) and stepping to the next report. The windows run on the
// offscreen platform; messages go to the scripted service, so nothing waits for a user.
// Options as bench_daten (vollbestand.h).

#include "fensterbench.h"
#include "frmarbeitszeit.h"
#include "sitzung.h"
#include "vollbestand.h"

#include <QPushButton>
#include <benchmark/benchmark.h>

using namespace kalvento;

namespace {

// The user with the most reports in the demo data.
const char* const Anwender = "Administrator";

void vorbereiten() {
    benchhilfe::Umgebung();
    AktuellerAnwender = QString::fromLatin1(Anwender);
}

void BM_EditorBearbeitenOeffnen(benchmark::State& state) {
    vorbereiten();
    for (auto _ : state) {
        workreports::frmArbeitszeit fenster;
        fenster.Aufruf(QStringLiteral("Bearbeiten"));
        benchmark::DoNotOptimize(fenster.modus());
    }
}
BENCHMARK(BM_EditorBearbeitenOeffnen)->Unit(benchmark::kMillisecond);

void BM_EditorNaechsterBericht(benchmark::State& state) {
    vorbereiten();
    workreports::frmArbeitszeit fenster;
    fenster.Aufruf(QStringLiteral("Bearbeiten"));
    auto* weiter = fenster.findChild<QPushButton*>(QStringLiteral("cmdNav(2)"));
    auto* anfang = fenster.findChild<QPushButton*>(QStringLiteral("cmdNav(0)"));
    for (auto _ : state) {
        if (!weiter->isEnabled()) { // at the last report: back to the first, not measured
            state.PauseTiming();
            anfang->click();
            state.ResumeTiming();
        }
        weiter->click();
    }
}
BENCHMARK(BM_EditorNaechsterBericht)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchhilfe::FensterBenchmarks(argc, argv);
}
