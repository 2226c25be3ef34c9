// Opening the work report statistics and the reprint list over the full-capacity demo data
// set (32,767 work reports, about 160,000 positions), as the menu entries open them: the
// window is made, its lists filled and its first computation or list shown. Goal: at most
// 150 ms each. The reprint list opens on the current month; its whole year (no month) is
// measured as well, as the heaviest refresh a user can ask for.
//
// The administrator's data are read (about 40 % of the reports); the options that choose or
// make the data set: vollbestand.h.

#include "arbeitsberichtfenster.h"
#include "arbeitsstatistik.h"
#include "arbeitsuebersicht.h"
#include "database.h"
#include "fensterbench.h"
#include "fensterverwaltung.h"
#include "sitzung.h"
#include "vollbestand.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace kalvento;

namespace {

// The main window's area the windows open in, and the logged-in administrator.
QMdiArea& Bereich() {
    return benchhilfe::Fensterbereich([] { workreports::ArbeitsberichtFensterRegistrieren(); });
}

// Closes the window and lets Qt delete it, outside the measured time.
void Schliessen(benchmark::State& state, QWidget* fenster) {
    state.PauseTiming();
    benchhilfe::FensterSchliessen(Bereich());
    benchmark::DoNotOptimize(fenster);
    state.ResumeTiming();
}

int Zeilen(QWidget* fenster) {
    auto* liste = fenster->findChild<QTreeWidget*>(QStringLiteral("lvTable"));
    return liste ? liste->topLevelItemCount() : -1;
}

void BM_StatistikOeffnen(benchmark::State& state) {
    Bereich();
    int zeilen = 0;
    for (auto _ : state) {
        QWidget* f = shell::FensterOeffnen(QStringLiteral("frmArbeitszeitGesamt"));
        zeilen = Zeilen(f);
        Schliessen(state, f);
    }
    state.counters["Monate"] = zeilen;
}
BENCHMARK(BM_StatistikOeffnen)->Unit(benchmark::kMillisecond);

void BM_NachdruckOeffnen(benchmark::State& state) {
    Bereich();
    int zeilen = 0;
    for (auto _ : state) {
        QWidget* f = shell::FensterOeffnen(QStringLiteral("frmArbeitsberichtNachdruck"));
        zeilen = Zeilen(f);
        Schliessen(state, f);
    }
    state.counters["Berichte"] = zeilen;
}
BENCHMARK(BM_NachdruckOeffnen)->Unit(benchmark::kMillisecond);

void BM_NachdruckGanzesJahr(benchmark::State& state) {
    Bereich();
    QWidget* f = shell::FensterOeffnen(QStringLiteral("frmArbeitsberichtNachdruck"));
    f->findChild<QComboBox*>(QStringLiteral("cmbMonat"))->setCurrentIndex(0); // no month
    auto* aktualisieren = f->findChild<QPushButton*>(QStringLiteral("cmdAktualisieren"));
    for (auto _ : state)
        aktualisieren->click();
    state.counters["Berichte"] = Zeilen(f);
    benchhilfe::FensterSchliessen(Bereich());
}
BENCHMARK(BM_NachdruckGanzesJahr)->Unit(benchmark::kMillisecond);

// Baselines: the stored queries alone, without any window.
void BM_StatistikAbfrage(benchmark::State& state) {
    Bereich();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            workreports::ArbeitsstatistikLesen(2026, QStringLiteral("Administrator")));
}
BENCHMARK(BM_StatistikAbfrage)->Unit(benchmark::kMillisecond);

void BM_UebersichtAbfrageGanzesJahr(benchmark::State& state) {
    Bereich();
    data::Database db = data::OpenDatabase();
    int zeilen = 0;
    for (auto _ : state) {
        data::Recordset rs =
            workreports::ArbeitsuebersichtOeffnen(db, QStringLiteral("Administrator"), 2026, 0);
        for (zeilen = 0; !rs.Eof(); rs.MoveNext())
            ++zeilen;
    }
    state.counters["Berichte"] = zeilen;
}
BENCHMARK(BM_UebersichtAbfrageGanzesJahr)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchhilfe::FensterBenchmarks(argc, argv);
}
