// Speed of the record layer and of the heavy stored queries over the full-capacity demo
// data set (32,767 customers, invoices, work reports, journal entries and appointments).
// The raw engine walk of the same 10,000 rows is the baseline for the snapshot; a backup of
// the whole data set is measured as the backup window runs it.
//
// Without options the data set is made once in a temporary directory (which takes
// minutes). An existing program directory with such a data set is used instead when given
// as --programmverzeichnis=DIR before the benchmark's own options (or in the environment
// variable KALVENTO_PROGRAMMVERZEICHNIS); its key comes from its kalvento.ini. With
// --anlegen the data set is made in that directory first, for later runs.

#include "backend.h"
#include "database.h"
#include "datenquelle.h"
#include "datensicherung.h"
#include "demodaten.h"
#include "installation.h"
#include "nummernkreis.h"
#include "programmumgebung.h"
#include "serverinstallation.h"
#include "serververbindung.h"
#include "vollbestand.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

using namespace kalvento::data;

namespace {

const char* const ZehntausendZeilen = "SELECT * FROM Kunden WHERE KundenNr <= 10000";

// The data set on the local file, chosen as the program directory.
benchhilfe::Vollbestand& umgebung() {
    benchhilfe::Vollbestand& bestand = benchhilfe::Umgebung();
    SetzeProgrammverzeichnis(bestand.pfad);
    return bestand;
}

// The same data set on the server of the test cluster, in a program directory of its own
// whose kalvento.ini names it; made once, when a server benchmark first runs.
struct Serverumgebung {
    QTemporaryDir verzeichnis;
    kalvento::data::Serverzugang zugang;
    QString fehler;
    Serverumgebung() {
        const QString verbindung = qEnvironmentVariable("KALVENTO_TEST_SERVER");
        if (verbindung.isEmpty()) {
            fehler = "KALVENTO_TEST_SERVER ist nicht gesetzt: kein Server zum Messen.";
            return;
        }
        const QString dateiverzeichnis = umgebung().pfad;
        zugang = kalvento::installation::ServerzugangAus(verbindung);
        const QString datenbank = QString("kvbench_%1").arg(QCoreApplication::applicationPid());
        openPostgres(zugang.verbindungstext())
            ->executeScript("CREATE DATABASE " + datenbank +
                            " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' "
                            "LC_CTYPE 'C.UTF-8'");
        zugang.datenbank = datenbank;
        std::fprintf(stderr, "Der Datenbestand wird auf den Server kopiert ...\n");
        kalvento::installation::DatenbankAufServerUebernehmen(dateiverzeichnis, zugang);
        SetzeProgrammverzeichnis(verzeichnis.path());
        Datenquelle quelle;
        quelle.art = Datenbankart::Server;
        quelle.server = zugang;
        DatenquelleSpeichern(quelle);
        const QString kennwort = zugang.kennwort;
        SetzeServerKennwortQuelle([kennwort](const Serverzugang&) { return kennwort; });
    }
    ~Serverumgebung() {
        if (zugang.datenbank.isEmpty())
            return;
        VerbindungFreigeben("server:" + zugang.bezeichnung());
        Serverzugang verwaltung = zugang;
        verwaltung.datenbank = "postgres";
        openPostgres(verwaltung.verbindungstext())
            ->executeScript("DROP DATABASE IF EXISTS " + zugang.datenbank + " WITH (FORCE)");
    }
};

// Dropped at the end of main, while the engine is still there.
std::unique_ptr<Serverumgebung> serverdaten;

Serverumgebung& serverumgebung() {
    if (!serverdaten)
        serverdaten = std::make_unique<Serverumgebung>();
    return *serverdaten;
}

// Chooses the engine for the benchmark: the program directory whose data source is the
// file or the server. False (the benchmark skipped) when there is no server.
bool engineWaehlen(benchmark::State& state, bool server) {
    if (!server) {
        umgebung();
        return true;
    }
    Serverumgebung& u = serverumgebung();
    if (!u.fehler.isEmpty()) {
        state.SkipWithError(u.fehler.toUtf8().constData());
        return false;
    }
    SetzeProgrammverzeichnis(u.verzeichnis.path());
    return true;
}

void BM_OeffnenMitSchluessel(benchmark::State& state) {
    umgebung();
    for (auto _ : state) {
        VerbindungFreigeben(DatenbankPfad());
        Database db = OpenDatabase();
        benchmark::DoNotOptimize(db.isOpen());
    }
}
BENCHMARK(BM_OeffnenMitSchluessel)->Unit(benchmark::kMillisecond);

void BM_OeffnenLogischesHandle(benchmark::State& state) {
    umgebung();
    Database gehalten = OpenDatabase();
    for (auto _ : state) {
        Database db = OpenDatabase();
        benchmark::DoNotOptimize(db.isOpen());
    }
}
BENCHMARK(BM_OeffnenLogischesHandle)->Unit(benchmark::kMicrosecond);

void BM_Snapshot10000Zeilen(benchmark::State& state) {
    umgebung();
    Database db = OpenDatabase();
    for (auto _ : state) {
        Recordset rs = db.OpenRecordset(ZehntausendZeilen, dbOpenSnapshot);
        qint64 summe = 0;
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i)
                summe += rs.Fields(i).isValid() ? 1 : 0;
        benchmark::DoNotOptimize(summe);
    }
}
BENCHMARK(BM_Snapshot10000Zeilen)->Unit(benchmark::kMillisecond);

// Baseline: the same rows stepped with the engine's own API, every column read as its
// stored type (texts copied into a QString, as any caller would).
void BM_Snapshot10000ZeilenRoh(benchmark::State& state) {
    umgebung();
    sqlite3* db = nullptr;
    sqlite3_open_v2(DatenbankPfad().toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const QByteArray schluessel = DatenbankKennwort().toUtf8();
    sqlite3_key(db, schluessel.constData(), int(schluessel.size()));
    // The same cipher and page cache settings as the record layer's connection.
    sqlite3_exec(db, "PRAGMA cipher_page_size = 4096; PRAGMA cache_size = -32768;", nullptr,
                 nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, ZehntausendZeilen, -1, &stmt, nullptr);
        qint64 summe = 0;
        const int spalten = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < spalten; ++i) {
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    summe += sqlite3_column_int64(stmt, i);
                    break;
                case SQLITE_FLOAT:
                    summe += qint64(sqlite3_column_double(stmt, i));
                    break;
                case SQLITE_TEXT: {
                    const QString text = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                        sqlite3_column_bytes(stmt, i));
                    summe += text.size();
                    break;
                }
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_Snapshot10000ZeilenRoh)->Unit(benchmark::kMillisecond);

void BM_DynasetEditUpdate(benchmark::State& state) {
    umgebung();
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Kunden WHERE KundenNr = 1", dbOpenDynaset);
    int zaehler = 0;
    for (auto _ : state) {
        rs.Edit();
        rs.SetField("Telefon", QString::number(++zaehler));
        rs.Update();
    }
}
BENCHMARK(BM_DynasetEditUpdate)->Unit(benchmark::kMicrosecond);

void BM_NummerkreisHolen(benchmark::State& state, bool server) {
    if (!engineWaehlen(state, server))
        return;
    Database db = OpenDatabase();
    for (auto _ : state) {
        state.PauseTiming();
        db.Execute("UPDATE NummernKreise SET Wert = 0 WHERE Schluessel = 'Prj'");
        state.ResumeTiming();
        benchmark::DoNotOptimize(NummerkreisHolen("Prj", 1));
    }
}
BENCHMARK_CAPTURE(BM_NummerkreisHolen, Datei, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NummerkreisHolen, Server, true)->Unit(benchmark::kMicrosecond);

// Reads the whole result; an engine error ends the benchmark with its text instead of the
// whole run.
bool abfrageLesen(benchmark::State& state, QueryDef& abfrage) {
    try {
        Recordset rs = abfrage.OpenRecordset();
        int zeilen = 0;
        for (; !rs.Eof(); rs.MoveNext())
            ++zeilen;
        benchmark::DoNotOptimize(zeilen);
        return true;
    } catch (const DbError& fehler) {
        state.SkipWithError(fehler.text().toUtf8().constData());
        return false;
    }
}

void BM_Jahresstatistik(benchmark::State& state, bool server) {
    if (!engineWaehlen(state, server))
        return;
    Database db = OpenDatabase();
    for (auto _ : state) {
        QueryDef abfrage = db.QueryDefs("qryrptMonatsStatistikRechnungen");
        abfrage.setParameter("prmJahr", 2025);
        abfrage.setParameter("prmAnwender", "Administrator");
        if (!abfrageLesen(state, abfrage))
            break;
    }
}
BENCHMARK_CAPTURE(BM_Jahresstatistik, Datei, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Jahresstatistik, Server, true)->Unit(benchmark::kMillisecond);

void BM_Rechnungsuebersicht(benchmark::State& state, bool server) {
    if (!engineWaehlen(state, server))
        return;
    Database db = OpenDatabase();
    for (auto _ : state) {
        QueryDef abfrage = db.QueryDefs("qryprmRechnungsUebersicht");
        abfrage.setParameter("prmJahr", 2025);
        abfrage.setParameter("prmMonat", "*");
        if (!abfrageLesen(state, abfrage))
            break;
    }
}
BENCHMARK_CAPTURE(BM_Rechnungsuebersicht, Datei, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rechnungsuebersicht, Server, true)->Unit(benchmark::kMillisecond);

// The whole backup as the backup window runs it: the compacted, encrypted copy, its check
// (integrity and row counts), the rename into place and the dated generation. It writes
// into the program directory's Backup folder.
void BM_DatensicherungVollerBestand(benchmark::State& state) {
    umgebung();
    VerbindungFreigeben(DatenbankPfad());
    for (auto _ : state)
        DatensicherungDurchfuehren(QString(), "Benchmark", {});
}
BENCHMARK(BM_DatensicherungVollerBestand)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!benchhilfe::OptionenLesen(argc, argv))
        return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    serverdaten.reset();
    return 0;
}
