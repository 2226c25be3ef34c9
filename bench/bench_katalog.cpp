// Speed of the software catalogue and the project window over the full-capacity demo data
// set (32,767 customers) with a catalogue of 1,000 products of 30 modules and 5,000
// projects of 20 positions: opening each window in "Bearbeiten" as the menu opens it (the
// lists filled and the first entry shown), stepping to the next product or project, and
// opening its overview tab. Goal: at most 150 ms each.
//
// The catalogue is written into the data set once (a given program directory keeps it);
// the options that choose or make the data set: vollbestand.h.

#include "backend.h"
#include "database.h"
#include "fensterbench.h"
#include "fensterverwaltung.h"
#include "katalogfenster.h"
#include "sitzung.h"
#include "vollbestand.h"

#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace kalvento;

namespace {

constexpr int Produkte = 1000;
constexpr int Module = 30;
constexpr int Projekte = 5000;
constexpr int Positionen = 20;

int Anzahl(data::Database& db, const QString& tabelle) {
    data::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle, data::dbOpenSnapshot);
    return rs.Fields(0).toInt();
}

void Zeile(data::Statement& anweisung, const QVariantList& werte) {
    for (int i = 0; i < werte.size(); ++i)
        anweisung.bind(i + 1, werte.at(i));
    anweisung.step();
    anweisung.reset();
}

// Replaces the demo catalogue by the large one, in one transaction.
void KatalogAufbauen() {
    data::Database db = data::OpenDatabase();
    if (Anzahl(db, QStringLiteral("Softwarepositionen")) == Produkte * Module &&
        Anzahl(db, QStringLiteral("Projektpositionen")) == Projekte * Positionen)
        return;
    data::Transaktion transaktion(db);
    for (const char* tabelle :
         {"Projektpositionen", "ProjektKopf", "Softwarepositionen", "SoftwareKopf"})
        db.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabelle));
    auto kopf = db.Prepare(QStringLiteral(
        "INSERT INTO SoftwareKopf (SoftwareID, Name, Version, Beschreibung, Betriebsysteme, PC, "
        "Softwarevoraussetzung, SperreJN, DatumAnlage, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?)"));
    auto modul = db.Prepare(QStringLiteral(
        "INSERT INTO Softwarepositionen (SoftwareID, ModulID, Name, ModulBeschreibung, "
        "Modulkosten, Marge, SperreJN) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (int id = 1; id <= Produkte; ++id) {
        const QString name = QStringLiteral("Produkt %1").arg(id);
        Zeile(*kopf, {id, name, QStringLiteral("%1.%2").arg(id % 5 + 1).arg(id % 10),
                      name + QStringLiteral(" für kleine und mittlere Betriebe"),
                      QStringLiteral("Windows 11, Linux"), QStringLiteral("8 GB Arbeitsspeicher"),
                      QStringLiteral("Netzwerk mit Datenbankserver"), id % 10 == 0 ? 1 : 0,
                      QDate(2024, 1, 1).addDays(id % 700), QStringLiteral("Administrator")});
        for (int m = 1; m <= Module; ++m)
            Zeile(*modul,
                  {id, m, QStringLiteral("Modul %1").arg(m),
                   QStringLiteral("Modul %1 von %2 mit Einrichtung und Schulung").arg(m).arg(name),
                   100.0 * (m % 9 + 1) + 0.5, 12.25 * (m % 4), m % 15 == 0 ? 1 : 0});
    }
    auto projekt = db.Prepare(QStringLiteral(
        "INSERT INTO ProjektKopf (ProjektID, Name, KundenNr, SoftwareID, Beschreibung, Leiter, "
        "Beginn, Ende, BudgetJN, Budgetkosten, SperreJN, AbgeschlossenJN, DatumAnlage, "
        "Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    auto position = db.Prepare(QStringLiteral(
        "INSERT INTO Projektpositionen (ProjektID, PositionID, Name, Beschreibung, Dauer, "
        "Projektkosten, Marge, SperreJN, AbgeschlossenJN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int id = 1; id <= Projekte; ++id) {
        const QDate beginn = QDate(2024, 1, 1).addDays(id % 900);
        const bool budget = id % 3 != 0;
        Zeile(*projekt,
              {id, QStringLiteral("Einführung Produkt %1").arg(id % Produkte + 1),
               id * 7 % 32767 + 1, id % Produkte + 1,
               QStringLiteral("Einführung und Anpassung beim Kunden"),
               QStringLiteral("Administrator"), beginn, beginn.addDays(90), budget ? 1 : 0,
               budget ? 25000.0 : 0.0, 0, id % 4 == 0 ? 1 : 0,
               QDateTime(beginn.addDays(-10), QTime(9, 0)), QStringLiteral("Administrator")});
        for (int p = 1; p <= Positionen; ++p)
            Zeile(*position,
                  {id, p, QStringLiteral("Phase %1").arg(p),
                   QStringLiteral("Phase %1 beim Kunden vor Ort").arg(p), 0.5 * (p % 6 + 1),
                   250.0 * (p % 8 + 1), 37.5 * (p % 3), 0, p % 5 == 0 ? 1 : 0});
    }
    db.Execute(QStringLiteral("UPDATE NummernKreise SET Wert = ? WHERE Schluessel = 'Sof'"),
               {Produkte});
    db.Execute(QStringLiteral("UPDATE NummernKreise SET Wert = ? WHERE Schluessel = 'Prj'"),
               {Projekte});
    transaktion.commit();
}

// The main window's area the windows open in, and the logged-in administrator.
QMdiArea& Bereich() {
    return benchhilfe::Fensterbereich([] {
        KatalogAufbauen();
        catalogue::KatalogFensterRegistrieren();
    });
}

void Schliessen(benchmark::State& state) {
    state.PauseTiming();
    benchhilfe::FensterSchliessen(Bereich());
    state.ResumeTiming();
}

QPushButton* Navigation(QWidget* f, int knopf) {
    return f->findChild<QPushButton*>(QStringLiteral("cmdNav(%1)").arg(knopf));
}

void Oeffnen(benchmark::State& state, const char* fenster) {
    Bereich();
    for (auto _ : state) {
        QWidget* f =
            shell::FensterOeffnen(QString::fromLatin1(fenster), QStringLiteral("Bearbeiten"));
        benchmark::DoNotOptimize(f);
        Schliessen(state);
    }
}

// Steps to the next header on the first tab; at the last one back to the first, unmeasured.
void Naechster(benchmark::State& state, const char* fenster) {
    Bereich();
    QWidget* f = shell::FensterOeffnen(QString::fromLatin1(fenster), QStringLiteral("Bearbeiten"));
    for (auto _ : state) {
        if (!Navigation(f, 2)->isEnabled()) {
            state.PauseTiming();
            Navigation(f, 0)->click();
            state.ResumeTiming();
        }
        Navigation(f, 2)->click();
    }
    benchhilfe::FensterSchliessen(Bereich());
}

// Opens a tab of the shown header (positions or overview); each round shows the next
// header first, unmeasured, so every round reads another one.
void Register(benchmark::State& state, const char* fenster, int register_) {
    Bereich();
    QWidget* f = shell::FensterOeffnen(QString::fromLatin1(fenster), QStringLiteral("Bearbeiten"));
    auto* tabs = f->findChild<QTabWidget*>(QStringLiteral("ssTab"));
    for (auto _ : state) {
        state.PauseTiming();
        tabs->setCurrentIndex(0);
        Navigation(f, Navigation(f, 2)->isEnabled() ? 2 : 0)->click();
        state.ResumeTiming();
        tabs->setCurrentIndex(register_);
    }
    if (register_ == 2) // the overview's lines
        state.counters["Zeilen"] =
            f->findChild<QTreeWidget*>(QStringLiteral("lvTable"))->topLevelItemCount();
    benchhilfe::FensterSchliessen(Bereich());
}

void BM_SoftwareOeffnen(benchmark::State& state) {
    Oeffnen(state, "frmSoftware");
}
BENCHMARK(BM_SoftwareOeffnen)->Unit(benchmark::kMillisecond);

void BM_SoftwareNaechstesProdukt(benchmark::State& state) {
    Naechster(state, "frmSoftware");
}
BENCHMARK(BM_SoftwareNaechstesProdukt)->Unit(benchmark::kMillisecond);

void BM_SoftwareModuleOeffnen(benchmark::State& state) {
    Register(state, "frmSoftware", 1);
}
BENCHMARK(BM_SoftwareModuleOeffnen)->Unit(benchmark::kMillisecond);

void BM_SoftwareUebersicht(benchmark::State& state) {
    Register(state, "frmSoftware", 2);
}
BENCHMARK(BM_SoftwareUebersicht)->Unit(benchmark::kMillisecond);

void BM_ProjektOeffnen(benchmark::State& state) {
    Oeffnen(state, "frmProjekt");
}
BENCHMARK(BM_ProjektOeffnen)->Unit(benchmark::kMillisecond);

void BM_ProjektNaechstesProjekt(benchmark::State& state) {
    Naechster(state, "frmProjekt");
}
BENCHMARK(BM_ProjektNaechstesProjekt)->Unit(benchmark::kMillisecond);

void BM_ProjektPositionenOeffnen(benchmark::State& state) {
    Register(state, "frmProjekt", 1);
}
BENCHMARK(BM_ProjektPositionenOeffnen)->Unit(benchmark::kMillisecond);

void BM_ProjektUebersicht(benchmark::State& state) {
    Register(state, "frmProjekt", 2);
}
BENCHMARK(BM_ProjektUebersicht)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchhilfe::FensterBenchmarks(argc, argv);
}
