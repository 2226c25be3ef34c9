// Speed of the invoice editor over the full-capacity demo data set (32,767 invoices, about
// 330,000 positions): opening it in "Bearbeiten" on a user's invoices of the year (the
// customer and payment-term lists, the header list of the year and the first invoice
// shown), stepping to the next invoice, and opening the overview tab with the totals of the
// money rule. The windows run on the offscreen platform; messages go to the scripted
// service, so nothing waits for a user. Options as bench_daten (vollbestand.h).

#include "fensterbench.h"
#include "frmrechnung.h"
#include "sitzung.h"
#include "vollbestand.h"

#include <QPushButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>

using namespace kalvento;

namespace {

// The user with the most invoices in the demo data.
const char* const Anwender = "Administrator";

void vorbereiten() {
    benchhilfe::Umgebung();
    AktuellerAnwender = QString::fromLatin1(Anwender);
}

// The user's year must have invoices, or nothing would be measured.
bool Bearbeitet(benchmark::State& state, const invoicing::frmRechnung& fenster) {
    if (fenster.modus() == QStringLiteral("Bearbeiten") && fenster.Nummer() != 0)
        return true;
    state.SkipWithError("Der Anwender hat im laufenden Jahr keine Rechnungen.");
    return false;
}

// Steps to the next invoice; at the last one back to the first, not measured.
void weiter(benchmark::State& state, QPushButton* naechster, QPushButton* erster) {
    if (!naechster->isEnabled()) {
        state.PauseTiming();
        erster->click();
        state.ResumeTiming();
    }
    naechster->click();
}

void BM_RechnungBearbeitenOeffnen(benchmark::State& state) {
    vorbereiten();
    for (auto _ : state) {
        invoicing::frmRechnung fenster;
        fenster.Aufruf(QStringLiteral("Bearbeiten"));
        if (!Bearbeitet(state, fenster))
            break;
    }
}
BENCHMARK(BM_RechnungBearbeitenOeffnen)->Unit(benchmark::kMillisecond);

void BM_RechnungNaechste(benchmark::State& state) {
    vorbereiten();
    invoicing::frmRechnung fenster;
    fenster.Aufruf(QStringLiteral("Bearbeiten"));
    if (!Bearbeitet(state, fenster))
        return;
    auto* naechster = fenster.findChild<QPushButton*>(QStringLiteral("cmdNav(2)"));
    auto* erster = fenster.findChild<QPushButton*>(QStringLiteral("cmdNav(0)"));
    for (auto _ : state)
        weiter(state, naechster, erster);
}
BENCHMARK(BM_RechnungNaechste)->Unit(benchmark::kMillisecond);

void BM_RechnungUebersicht(benchmark::State& state) {
    vorbereiten();
    invoicing::frmRechnung fenster;
    fenster.Aufruf(QStringLiteral("Bearbeiten"));
    if (!Bearbeitet(state, fenster))
        return;
    auto* tabs = fenster.findChild<QTabWidget*>(QStringLiteral("ssTab"));
    auto* naechster = fenster.findChild<QPushButton*>(QStringLiteral("cmdNav(2)"));
    auto* erster = fenster.findChild<QPushButton*>(QStringLiteral("cmdNav(0)"));
    for (auto _ : state) {
        // Another invoice each time (tab 0 walks the headers), not measured.
        state.PauseTiming();
        tabs->setCurrentIndex(0);
        (naechster->isEnabled() ? naechster : erster)->click();
        state.ResumeTiming();
        tabs->setCurrentIndex(3);
    }
}
BENCHMARK(BM_RechnungUebersicht)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchhilfe::FensterBenchmarks(argc, argv);
}
