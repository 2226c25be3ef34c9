// Speed of making an invoice from a work report over the full-capacity demo data set: the
// rule alone (one transaction: number, header, positions, travel costs, the report's
// status), the window's "&Ausführen" (the rule, the message and the window starting over
// with the printed reports read anew), and opening the window. The report is the printed
// one with the most positions and travel costs; after each creation, outside the measured
// time, the invoice is removed and the report and the number range are set back, so every
// round does the same work and a given data set is left as it was. Options as bench_daten
// (vollbestand.h).

#include "database.h"
#include "fensterbench.h"
#include "frmrechnungausarbeitsb.h"
#include "rechnungausarbeitsbericht.h"
#include "sitzung.h"
#include "skriptmeldungen.h"
#include "vollbestand.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <benchmark/benchmark.h>

using namespace kalvento;

namespace {

struct Bericht {
    int jahr = 0;
    int nummer = 0;
    QString text() const { return QStringLiteral("%1-%2").arg(jahr).arg(nummer); }
};

QVariant Wert(const QString& sql, const QVariantList& werte = {}) {
    data::Database db = data::OpenDatabase();
    data::Recordset rs = db.OpenRecordset(sql, data::dbOpenSnapshot, 0, werte);
    return rs.Eof() ? QVariant() : rs.Fields(0);
}

// The data set, its printed report with the most positions among those with travel costs,
// and the number range set so that its next number is free in this year.
struct Vorbereitung {
    Bericht bericht;
    int zaehlerVorher = 0;
    int zaehler = 0;
    Vorbereitung() {
        benchhilfe::Umgebung();
        AktuellerAnwender = QStringLiteral("Administrator");
        data::Database db = data::OpenDatabase();
        data::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT k.ArbeitsJahr, k.ArbeitsNr FROM Arbeitskopf k JOIN "
                           "ArbeitsFahrkosten f ON f.ArbeitsNr = k.ArbeitsNr AND f.ArbeitsJahr = "
                           "k.ArbeitsJahr WHERE k.Verarbeitungsstatus = 20 AND k.FahrkostenJN = 1 "
                           "ORDER BY (SELECT COUNT(*) FROM ArbeitsPositionen p WHERE p.ArbeitsNr "
                           "= k.ArbeitsNr AND p.ArbeitsJahr = k.ArbeitsJahr) DESC, k.ArbeitsJahr "
                           "DESC, k.ArbeitsNr DESC"),
            data::dbOpenSnapshot);
        if (rs.Eof())
            qFatal("Kein gedruckter Arbeitsbericht mit Fahrtkosten im Datenbestand");
        bericht = {rs.Fields(0).toInt(), rs.Fields(1).toInt()};
        zaehlerVorher = Wert("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'").toInt();
        const int jahr = QDate::currentDate().year();
        // The smallest number whose successor is free in this year (0 when 1 is free).
        const bool einsFrei =
            Wert("SELECT COUNT(*) FROM RechnungsKopf WHERE RechnungsNr = 1 AND RechnungsJahr = ?",
                 {jahr})
                .toInt() == 0;
        zaehler = einsFrei ? 0
                           : Wert("SELECT MIN(r.RechnungsNr) FROM RechnungsKopf r WHERE "
                                  "r.RechnungsJahr = ? AND NOT EXISTS (SELECT 1 FROM "
                                  "RechnungsKopf s WHERE s.RechnungsJahr = r.RechnungsJahr AND "
                                  "s.RechnungsNr = r.RechnungsNr + 1)",
                                  {jahr})
                                 .toInt();
        ZaehlerSetzen(zaehler);
    }
    ~Vorbereitung() { ZaehlerSetzen(zaehlerVorher); }

    static void ZaehlerSetzen(int wert) {
        data::Database db = data::OpenDatabase();
        db.Execute(QStringLiteral("UPDATE NummernKreise SET Wert = ? WHERE Schluessel = 'ReAus'"),
                   {wert});
    }

    // Removes the invoice made and sets the report and the number range back.
    void zuruecksetzen(int rechnungsNr, int rechnungsJahr) const {
        data::Database db = data::OpenDatabase();
        data::Transaktion transaktion(db);
        const QVariantList rechnung{rechnungsNr, rechnungsJahr};
        for (const char* tabelle : {"RechnungsPositionen", "Fahrkosten", "RechnungsKopf"})
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE RechnungsNr = ? AND RechnungsJahr = ?")
                           .arg(QString::fromLatin1(tabelle)),
                       rechnung);
        db.Execute(QStringLiteral("UPDATE Arbeitskopf SET Verarbeitungsstatus = 20 WHERE "
                                  "ArbeitsNr = ? AND ArbeitsJahr = ?"),
                   {bericht.nummer, bericht.jahr});
        db.Execute(QStringLiteral("UPDATE NummernKreise SET Wert = ? WHERE Schluessel = 'ReAus'"),
                   {zaehler});
        transaktion.commit();
    }
};

shell::SkriptMeldungsdienst* Meldungen = nullptr;

Vorbereitung& Daten() {
    static Vorbereitung daten;
    return daten;
}

void BM_RegelRechnungAusArbeitsbericht(benchmark::State& state) {
    const Vorbereitung& daten = Daten();
    invoicing::Rechnungsvorgaben vorgaben;
    vorgaben.arbeitsJahr = daten.bericht.jahr;
    vorgaben.arbeitsNr = daten.bericht.nummer;
    vorgaben.kopftextUebernehmen = vorgaben.fusstextUebernehmen = true;
    int positionen = 0;
    for (auto _ : state) {
        const invoicing::ErstellteRechnung neu =
            invoicing::RechnungAusArbeitsbericht(vorgaben, AktuellerAnwender);
        state.PauseTiming();
        positionen = neu.positionen;
        daten.zuruecksetzen(neu.rechnungsNr, neu.rechnungsJahr);
        state.ResumeTiming();
    }
    state.counters["Positionen"] = positionen;
}
BENCHMARK(BM_RegelRechnungAusArbeitsbericht)->Unit(benchmark::kMillisecond);

void BM_FensterAusfuehren(benchmark::State& state) {
    const Vorbereitung& daten = Daten();
    invoicing::frmRechnungAusArbeitsb fenster;
    auto* liste = fenster.findChild<QComboBox*>(QStringLiteral("cmdArbeitsberichtNr"));
    auto* ausfuehren = fenster.findChild<QPushButton*>(QStringLiteral("cmdAusfuehren"));
    const int jahr = QDate::currentDate().year();
    for (auto _ : state) {
        state.PauseTiming();
        fenster.Aufruf(QString()); // the report is offered again
        liste->setCurrentIndex(liste->findText(daten.bericht.text()));
        if (!ausfuehren->isEnabled())
            qFatal("Der Arbeitsbericht %s wird nicht angeboten", qPrintable(daten.bericht.text()));
        state.ResumeTiming();
        ausfuehren->click();
        state.PauseTiming();
        if (!Meldungen->letzte().text.contains(QStringLiteral("erfolgreich erstellt")))
            qFatal("Keine Rechnung erstellt: %s", qPrintable(Meldungen->letzte().text));
        daten.zuruecksetzen(daten.zaehler + 1, jahr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FensterAusfuehren)->Unit(benchmark::kMillisecond);

void BM_FensterOeffnen(benchmark::State& state) {
    Daten();
    for (auto _ : state) {
        invoicing::frmRechnungAusArbeitsb fenster;
        fenster.Aufruf(QString());
        benchmark::DoNotOptimize(fenster.isEnabled());
    }
}
BENCHMARK(BM_FensterOeffnen)->Unit(benchmark::kMillisecond);

// Baseline of opening: reading the printed reports alone.
void BM_AbrechenbareBerichteLesen(benchmark::State& state) {
    Daten();
    qsizetype anzahl = 0;
    for (auto _ : state)
        anzahl = invoicing::AbrechenbareArbeitsberichte().size();
    state.counters["Berichte"] = double(anzahl);
}
BENCHMARK(BM_AbrechenbareBerichteLesen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchhilfe::FensterBenchmarks(argc, argv, &Meldungen);
}
