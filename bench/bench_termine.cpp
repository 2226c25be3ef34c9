// Speed of the appointment book over the full-capacity demo data set (32,767 appointments,
// about 13,000 of them the administrator's): opening the window in "Bearbeiten" as the menu
// opens it (the customer list filled, the user's list read and the first appointment
// shown), stepping to the next appointment, the overview of a month ("An&zeigen", about
// 360 lines) and one reminder check as the main window's timer runs it. Goal: at most
// 150 ms each.
//
// Baselines in the same run: the user's list, the month's stored query and the reminder's
// stored query read alone, without any window. Options that choose or make the data set:
// vollbestand.h.

#include "database.h"
#include "erinnerung.h"
#include "erinnerungspruefung.h"
#include "fensterbench.h"
#include "fensterverwaltung.h"
#include "sitzung.h"
#include "termine.h"
#include "terminfenster.h"
#include "vollbestand.h"

#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace kalvento;

namespace {

const QString Anwender = QStringLiteral("Administrator");
// An afternoon in the data set's years when one of the administrator's appointments is due.
const QDateTime Jetzt(QDate(2025, 3, 4), QTime(13, 40));

QMdiArea& Bereich() {
    return benchhilfe::Fensterbereich(
        [] {
            appointments::TerminFensterRegistrieren();
            appointments::SetzeErinnerungsuhr([] { return Jetzt; });
        },
        Anwender);
}

void Schliessen() {
    benchhilfe::FensterSchliessen(Bereich());
}

QPushButton* Navigation(QWidget* f, int knopf) {
    return f->findChild<QPushButton*>(QStringLiteral("cmdNav(%1)").arg(knopf));
}

void Oeffnen(benchmark::State& state, const QString& modus) {
    Bereich();
    for (auto _ : state) {
        QWidget* f = shell::FensterOeffnen(QStringLiteral("frmTermine"), modus);
        benchmark::DoNotOptimize(f);
        state.PauseTiming();
        Schliessen();
        state.ResumeTiming();
    }
}

void BM_TermineOeffnen(benchmark::State& state) {
    Oeffnen(state, QStringLiteral("Bearbeiten"));
}
BENCHMARK(BM_TermineOeffnen)->Unit(benchmark::kMillisecond);

// The toolbar's "Termine": the window without a list.
void BM_TermineOeffnenErstellen(benchmark::State& state) {
    Oeffnen(state, QStringLiteral("Erstellen"));
}
BENCHMARK(BM_TermineOeffnenErstellen)->Unit(benchmark::kMillisecond);

// Steps to the next appointment; at the last one back to the first, unmeasured.
void BM_TerminNaechster(benchmark::State& state) {
    Bereich();
    QWidget* f = shell::FensterOeffnen(QStringLiteral("frmTermine"), QStringLiteral("Bearbeiten"));
    for (auto _ : state) {
        if (!Navigation(f, 2)->isEnabled()) {
            state.PauseTiming();
            Navigation(f, 0)->click();
            state.ResumeTiming();
        }
        Navigation(f, 2)->click();
    }
    Schliessen();
}
BENCHMARK(BM_TerminNaechster)->Unit(benchmark::kMillisecond);

// "An&zeigen" on the overview: March 2025 of the administrator.
void BM_TermineMonatAnzeigen(benchmark::State& state) {
    Bereich();
    QWidget* f = shell::FensterOeffnen(QStringLiteral("frmTermine"), QStringLiteral("Erstellen"));
    f->findChild<QTabWidget*>(QStringLiteral("ssTab"))->setCurrentIndex(1);
    auto* jahr = f->findChild<QComboBox*>(QStringLiteral("cmbJahr"));
    jahr->setCurrentIndex(jahr->findText(QStringLiteral("2025")));
    auto* monat = f->findChild<QComboBox*>(QStringLiteral("cmbMonat"));
    monat->setCurrentIndex(monat->findText(QStringLiteral("März")));
    auto* anzeigen = f->findChild<QPushButton*>(QStringLiteral("cmdAnzeigen"));
    for (auto _ : state)
        anzeigen->click();
    state.counters["Zeilen"] =
        f->findChild<QTreeWidget*>(QStringLiteral("lvTable"))->topLevelItemCount();
    Schliessen();
}
BENCHMARK(BM_TermineMonatAnzeigen)->Unit(benchmark::kMillisecond);

// One tick of the main window's timer once the next check has come: the query and the
// (scripted) reminder.
void BM_Erinnerungspruefung(benchmark::State& state) {
    Bereich();
    int gezeigt = 0;
    for (auto _ : state) {
        shell::SetzeNaechsteErinnerungspruefung(Jetzt);
        gezeigt += appointments::ErinnerungJetztPruefen() ? 1 : 0;
    }
    state.counters["Erinnerungen"] = gezeigt;
}
BENCHMARK(BM_Erinnerungspruefung)->Unit(benchmark::kMillisecond);

// Baselines: the rows alone.
void BM_Grundlinie_Terminliste(benchmark::State& state) {
    Bereich();
    for (auto _ : state) {
        data::Database db = data::OpenDatabase();
        data::Recordset rs = appointments::TerminlisteOeffnen(db, Anwender);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_Grundlinie_Terminliste)->Unit(benchmark::kMillisecond);

void BM_Grundlinie_Monatsabfrage(benchmark::State& state) {
    Bereich();
    for (auto _ : state) {
        data::Database db = data::OpenDatabase();
        data::Recordset rs = appointments::TermineDesMonats(db, 2025, 3, Anwender);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_Grundlinie_Monatsabfrage)->Unit(benchmark::kMillisecond);

// The customer numbers the window lists.
void BM_Grundlinie_Kundennummern(benchmark::State& state) {
    Bereich();
    for (auto _ : state)
        benchmark::DoNotOptimize(appointments::KundennummernLesen().size());
}
BENCHMARK(BM_Grundlinie_Kundennummern)->Unit(benchmark::kMillisecond);

void BM_Grundlinie_Erinnerungsabfrage(benchmark::State& state) {
    Bereich();
    const QDateTime grenze = Jetzt.addSecs(15 * 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            appointments::Terminholen(2025, 3, Anwender, grenze.date(), grenze.time()));
}
BENCHMARK(BM_Grundlinie_Erinnerungsabfrage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchhilfe::FensterBenchmarks(argc, argv);
}
