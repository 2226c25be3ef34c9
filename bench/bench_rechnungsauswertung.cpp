// Opening the invoice overview with reprint and the yearly invoice statistics over the
// full-capacity demo data set (32,767 invoices over three years, about 330,000 positions),
// as the menu entries open them: the window is made, its lists filled and its first list or
// computation shown. Goals: the overview at most 150 ms, the statistics at most 300 ms.
// The overview opens on the current month; its whole year (no month, about 11,000
// invoices) is measured as well, as the heaviest refresh a user can ask for. The
// statistics are the administrator's (about 40 % of the invoices), by invoice date as they
// open and by posting date.
//
// Baselines in the same run: the stored queries alone, without any window. Options that
// choose or make the data set: vollbestand.h.

#include "fensterbench.h"
#include "fensterverwaltung.h"
#include "rechnungsfenster.h"
#include "rechnungsstatistik.h"
#include "rechnungsuebersicht.h"
#include "sitzung.h"

#include <QComboBox>
#include <QDate>
#include <QMdiArea>
#include <QRadioButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace kalvento;

namespace {

const int Jahr = 2026; // the demo data's last year, a whole one

// The main window's area the windows open in, and the logged-in administrator.
QMdiArea& Bereich() {
    return benchhilfe::Fensterbereich([] { invoicing::RechnungsFensterRegistrieren(); });
}

void AllesSchliessen() {
    benchhilfe::FensterSchliessen(Bereich());
}

// Closes the window and lets Qt delete it, outside the measured time.
void Schliessen(benchmark::State& state) {
    state.PauseTiming();
    AllesSchliessen();
    state.ResumeTiming();
}

int Zeilen(QWidget* fenster) {
    auto* liste = fenster->findChild<QTreeWidget*>(QStringLiteral("lvTable"));
    return liste ? liste->topLevelItemCount() : -1;
}

void BM_NachdruckOeffnen(benchmark::State& state) {
    Bereich();
    int zeilen = 0;
    for (auto _ : state) {
        QWidget* f = shell::FensterOeffnen(QStringLiteral("frmRechnungsberichtNachdruck"));
        zeilen = Zeilen(f);
        Schliessen(state);
    }
    state.counters["Rechnungen"] = zeilen;
}
BENCHMARK(BM_NachdruckOeffnen)->Unit(benchmark::kMillisecond);

void BM_NachdruckGanzesJahr(benchmark::State& state) {
    Bereich();
    QWidget* f = shell::FensterOeffnen(QStringLiteral("frmRechnungsberichtNachdruck"));
    auto* jahr = f->findChild<QComboBox*>(QStringLiteral("cmbJahr"));
    auto* monat = f->findChild<QComboBox*>(QStringLiteral("cmbMonat"));
    jahr->setCurrentIndex(jahr->findText(QString::number(Jahr)));
    // Each refresh is one choice of the month: the whole year, then back to January.
    for (auto _ : state) {
        monat->setCurrentIndex(0); // no month
        state.PauseTiming();
        monat->setCurrentIndex(1);
        state.ResumeTiming();
    }
    monat->setCurrentIndex(0);
    state.counters["Rechnungen"] = Zeilen(f);
    AllesSchliessen();
}
BENCHMARK(BM_NachdruckGanzesJahr)->Unit(benchmark::kMillisecond);

void BM_StatistikOeffnen(benchmark::State& state) {
    Bereich();
    int zeilen = 0;
    for (auto _ : state) {
        QWidget* f = shell::FensterOeffnen(QStringLiteral("frmRechnungGesamt"));
        zeilen = Zeilen(f);
        Schliessen(state);
    }
    state.counters["Monate"] = zeilen;
}
BENCHMARK(BM_StatistikOeffnen)->Unit(benchmark::kMillisecond);

void BM_StatistikNachBuchungsdatum(benchmark::State& state) {
    Bereich();
    QWidget* f = shell::FensterOeffnen(QStringLiteral("frmRechnungGesamt"));
    auto* buchung = f->findChild<QRadioButton*>(QStringLiteral("optSortiert(1)"));
    auto* erstellung = f->findChild<QRadioButton*>(QStringLiteral("optSortiert(0)"));
    for (auto _ : state) {
        buchung->setChecked(true);
        state.PauseTiming();
        erstellung->setChecked(true);
        state.ResumeTiming();
    }
    buchung->setChecked(true);
    state.counters["Monate"] = Zeilen(f);
    AllesSchliessen();
}
BENCHMARK(BM_StatistikNachBuchungsdatum)->Unit(benchmark::kMillisecond);

// Baselines: the stored queries alone.
void BM_UebersichtAbfrageMonat(benchmark::State& state) {
    Bereich();
    qsizetype zeilen = 0;
    for (auto _ : state)
        zeilen = invoicing::RechnungsuebersichtLesen(Jahr, QDate::currentDate().month()).size();
    state.counters["Rechnungen"] = double(zeilen);
}
BENCHMARK(BM_UebersichtAbfrageMonat)->Unit(benchmark::kMillisecond);

void BM_UebersichtAbfrageGanzesJahr(benchmark::State& state) {
    Bereich();
    qsizetype zeilen = 0;
    for (auto _ : state)
        zeilen = invoicing::RechnungsuebersichtLesen(Jahr, 0).size();
    state.counters["Rechnungen"] = double(zeilen);
}
BENCHMARK(BM_UebersichtAbfrageGanzesJahr)->Unit(benchmark::kMillisecond);

void BM_StatistikAbfrage(benchmark::State& state) {
    Bereich();
    for (auto _ : state)
        benchmark::DoNotOptimize(invoicing::RechnungsstatistikLesen(
            Jahr, QStringLiteral("Administrator"), invoicing::Statistikmonat::Rechnungsdatum));
}
BENCHMARK(BM_StatistikAbfrage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchhilfe::FensterBenchmarks(argc, argv);
}
