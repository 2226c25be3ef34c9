// Speed of the booking journal over the full-capacity demo data set (32,767 journal entries,
// 1,638 bank turnover rows): opening the window in "Bearbeiten" on its list of open entries
// (the list read and the first entry shown), stepping with ">" and ">>", and the bank
// takeover of the demo turnover rows. Goal: at most 150 ms for opening and stepping.
//
// Baselines in the same run: reading the list of open entries without a window, and writing
// the same number of journal rows with one prepared insert each (no numbers drawn, no
// opening balances). The takeover runs inside a transaction that is rolled back after each
// round, so the data set stays as it was; its number range is full (32,767), so each round
// first removes the entries above 30,000 and sets the range back, unmeasured.
//
// The options that choose or make the data set: vollbestand.h.

#include "backend.h"
#include "bankuebernahme.h"
#include "buchungsjournal.h"
#include "database.h"
#include "fensterbench.h"
#include "fensterverwaltung.h"
#include "journalfenster.h"
#include "monatsbestand.h"
#include "sitzung.h"
#include "vollbestand.h"

#include <QMdiArea>
#include <QPushButton>
#include <benchmark/benchmark.h>

using namespace kalvento;

namespace {

constexpr int FreieNummernAb = 30000;

QMdiArea& Bereich() {
    return benchhilfe::Fensterbereich([] { journal::JournalFensterRegistrieren(); });
}

void AllesSchliessen() {
    benchhilfe::FensterSchliessen(Bereich());
}

QPushButton* Navigation(QWidget* f, int knopf) {
    return f->findChild<QPushButton*>(QStringLiteral("cmdNav(%1)").arg(knopf));
}

QWidget* Journal() {
    return shell::FensterOeffnen(QStringLiteral("frmBuchungsjournal"),
                                 QStringLiteral("Bearbeiten"));
}

// Baseline of opening: the list of open entries and its first entry, without a window.
void BM_JournalListeLesen(benchmark::State& state) {
    Bereich();
    for (auto _ : state) {
        data::Database db = data::OpenDatabase();
        data::Recordset liste = journal::OffeneBuchungenOeffnen(db);
        benchmark::DoNotOptimize(journal::BuchungAus(liste));
        state.counters["Buchungen"] = liste.RecordCount();
    }
}
BENCHMARK(BM_JournalListeLesen)->Unit(benchmark::kMillisecond);

void BM_JournalOeffnen(benchmark::State& state) {
    Bereich();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Journal());
        state.PauseTiming();
        AllesSchliessen();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JournalOeffnen)->Unit(benchmark::kMillisecond);

// ">": at the last entry back to the first, unmeasured.
void BM_JournalNaechster(benchmark::State& state) {
    Bereich();
    QWidget* f = Journal();
    for (auto _ : state) {
        if (!Navigation(f, 2)->isEnabled()) {
            state.PauseTiming();
            Navigation(f, 0)->click();
            state.ResumeTiming();
        }
        Navigation(f, 2)->click();
    }
    AllesSchliessen();
}
BENCHMARK(BM_JournalNaechster)->Unit(benchmark::kMillisecond);

// ">>" from the first entry ("<<" unmeasured).
void BM_JournalLetzter(benchmark::State& state) {
    Bereich();
    QWidget* f = Journal();
    for (auto _ : state) {
        state.PauseTiming();
        Navigation(f, 0)->click();
        state.ResumeTiming();
        Navigation(f, 3)->click();
    }
    AllesSchliessen();
}
BENCHMARK(BM_JournalLetzter)->Unit(benchmark::kMillisecond);

int Umsatzzeilen(data::Database& db) {
    return db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Umsatz"), data::dbOpenSnapshot)
        .Fields(0)
        .toInt();
}

// Makes room in the number range inside the round's transaction.
void NummernFreimachen(data::Database& db) {
    db.Execute(QStringLiteral("DELETE FROM Buchungsjournal WHERE RechnungsNr > ?"),
               {FreieNummernAb});
    db.Execute(QStringLiteral("DELETE FROM UmsatzUebernahme"));
    db.Execute(QStringLiteral("UPDATE NummernKreise SET Wert = ? WHERE Schluessel = 'ReEin'"),
               {FreieNummernAb});
}

// Baseline of the takeover: the same number of rows written with one prepared insert each.
void BM_JournalzeilenSchreiben(benchmark::State& state) {
    Bereich();
    data::Database db = data::OpenDatabase();
    const int anzahl = Umsatzzeilen(db);
    for (auto _ : state) {
        state.PauseTiming();
        {
            data::Transaktion runde(db); // rolled back
            NummernFreimachen(db);
            state.ResumeTiming();
            auto einfuegen = db.Prepare(QStringLiteral(
                "INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, Monat, ErloeskontoID, "
                "Betrag, MwSt, SollHaben, JahresabschlussJN) VALUES (?, 2026, 1, 3, -1.5, 19, 'S', "
                "0)"));
            for (int i = 1; i <= anzahl; ++i) {
                einfuegen->bind(1, FreieNummernAb + i);
                einfuegen->step();
                einfuegen->reset();
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["Zeilen"] = anzahl;
}
BENCHMARK(BM_JournalzeilenSchreiben)->Unit(benchmark::kMillisecond);

void BM_Bankuebernahme(benchmark::State& state) {
    Bereich();
    data::Database db = data::OpenDatabase();
    int uebernommen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            data::Transaktion runde(db); // rolled back
            NummernFreimachen(db);
            state.ResumeTiming();
            uebernommen = journal::BankumsaetzeUebernehmen(db, AktuellerAnwender);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["Zeilen"] = uebernommen;
}
BENCHMARK(BM_Bankuebernahme)->Unit(benchmark::kMillisecond);

// One opening balance as the takeover asks it for each row (a month of about 110 entries).
void BM_MonatsbestandVormonat(benchmark::State& state) {
    Bereich();
    data::Database db = data::OpenDatabase();
    for (auto _ : state)
        benchmark::DoNotOptimize(journal::MonatsbestandVormonat(db, 2026, 2));
}
BENCHMARK(BM_MonatsbestandVormonat)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return benchhilfe::FensterBenchmarks(argc, argv);
}
