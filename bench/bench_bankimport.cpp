// Speed of reading an account statement of 10,000 entries (one in ten without the bank's
// reference) into the bank turnover: into a fresh installation, into the full-capacity demo
// data set whose Umsatz already holds rows, and the same file read a second time (every
// entry skipped). Goal: at most 2 s each. The baseline is reading and checking the file
// alone, without the database.
//
// Each import is taken out again after its run, unmeasured, so every run starts from the same
// rows. The options that choose or make the full data set: vollbestand.h.

#include "auszugsdatei.h"
#include "bankimport.h"
#include "camt053text.h"
#include "database.h"
#include "installation.h"
#include "programmumgebung.h"
#include "vollbestand.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kalvento;

namespace {

constexpr int Buchungen = 10000;

// The statement file, written once.
const QString& Auszug() {
    static QTemporaryDir verzeichnis;
    static const QString pfad = [] {
        QList<testhilfe::Testbuchung> buchungen;
        for (int i = 0; i < Buchungen; ++i) {
            const bool haben = i % 3 == 0;
            buchungen.append(
                {QStringLiteral("%1.%2").arg(10 + i % 4000).arg(i % 100, 2, 10, QChar('0')),
                 haben ? "CRDT" : "DBIT",
                 QDate(2026, 1, 1).addDays(i * 365 / Buchungen).toString(Qt::ISODate),
                 i % 10 == 9 ? QString() : QStringLiteral("2026%1").arg(i, 8, 10, QChar('0')),
                 haben ? "GUTSCHR. UEBERWEISUNG" : "LASTSCHRIFT",
                 {QStringLiteral("Rechnung 2026-%1 Kundennr. %2").arg(i).arg(1000 + i % 9000),
                  QStringLiteral("Wartung und Betreuung")}});
        }
        const QString datei = verzeichnis.filePath(QStringLiteral("auszug.xml"));
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(testhilfe::Camt053Text(QStringLiteral("DE89370400440532013000"), buchungen,
                                           QStringLiteral("08"))) < 0)
            qFatal("Der Kontoauszug kann nicht geschrieben werden.");
        return datei;
    }();
    return pfad;
}

// A fresh installation without demo data.
const QString& LeereInstallation() {
    static QTemporaryDir verzeichnis;
    static const QString pfad = [] {
        QDir(verzeichnis.path()).mkpath(QStringLiteral("DB"));
        data::SetzeProgrammverzeichnis(verzeichnis.path());
        installation::InstallationsdatenbankErstellen(
            data::DatenbankPfad(), QString::fromLatin1(data::StandardDatenbankKennwort),
            QStringLiteral("admin"));
        return verzeichnis.path();
    }();
    return pfad;
}

qint64 HoechsteID(data::Database& db) {
    data::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT MAX(ID) FROM Umsatz"), data::dbOpenSnapshot);
    return rs.Fields(0).toLongLong();
}

// Takes out what the imports after bisher added.
void Zuruecknehmen(data::Database& db, qint64 bisher) {
    data::Transaktion t(db);
    db.Execute(QStringLiteral("DELETE FROM UmsatzHerkunft WHERE UmsatzID > ?"), {bisher});
    db.Execute(QStringLiteral("DELETE FROM Umsatz WHERE ID > ?"), {bisher});
    t.commit();
}

void Pruefen(benchmark::State& state, const journal::BankimportErgebnis& e, int neu) {
    if (e.gelesen != Buchungen || e.neu != neu)
        state.SkipWithError("unerwartete Zahl eingelesener Buchungen");
}

void BM_AuszugLesen(benchmark::State& state) {
    Auszug();
    for (auto _ : state)
        benchmark::DoNotOptimize(journal::AuszugsdateiLesen(Auszug()).size());
}
BENCHMARK(BM_AuszugLesen)->Unit(benchmark::kMillisecond)->Iterations(5);

void Einlesen(benchmark::State& state, const QString& verzeichnis) {
    Auszug();
    data::SetzeProgrammverzeichnis(verzeichnis);
    data::Database db = data::OpenDatabase();
    const qint64 bisher = HoechsteID(db);
    state.counters["Umsatz vorher"] = double(bisher);
    for (auto _ : state) {
        Pruefen(state, journal::BankauszugEinlesen(db, Auszug(), QStringLiteral("Bench")),
                Buchungen);
        state.PauseTiming();
        Zuruecknehmen(db, bisher);
        state.ResumeTiming();
    }
}

void BM_EinlesenLeer(benchmark::State& state) {
    Einlesen(state, LeereInstallation());
}
BENCHMARK(BM_EinlesenLeer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EinlesenVollbestand(benchmark::State& state) {
    Einlesen(state, benchhilfe::Umgebung().pfad);
}
BENCHMARK(BM_EinlesenVollbestand)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same file once more: every entry is found among the 10,000 already read.
void BM_ErneutEinlesen(benchmark::State& state) {
    Auszug();
    data::SetzeProgrammverzeichnis(LeereInstallation());
    data::Database db = data::OpenDatabase();
    const qint64 bisher = HoechsteID(db);
    journal::BankauszugEinlesen(db, Auszug(), QStringLiteral("Bench"));
    for (auto _ : state)
        Pruefen(state, journal::BankauszugEinlesen(db, Auszug(), QStringLiteral("Bench")), 0);
    Zuruecknehmen(db, bisher);
}
BENCHMARK(BM_ErneutEinlesen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!benchhilfe::OptionenLesen(argc, argv))
        return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
