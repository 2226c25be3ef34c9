// The ZUGFeRD PDF of a one-page invoice (goal: the whole PDF in at most 80 ms): rendering the
// invoice as the preview exports it (the baseline), as PDF/A-1b, merging that PDF with the
// CII XML, and rendering and merging together. The XML comes from the EN 16931 example, so the
// time of writing the XML is not in these figures.
//
// Run from the build directory: ./bench/bench_zugferd

#include "berichtsausgabe.h"
#include "berichtvorschaudrucken.h"
#include "database.h"
#include "installation.h"
#include "programmumgebung.h"
#include "zugferdpdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kalvento;
using namespace kalvento::berichte;

namespace {

// Invoice 17/2009 with ten positions and travel costs, as bench_reports uses it.
class ZugferdRechnung : public benchmark::Fixture {
public:
    // The database is set up as in bench_reports. In addition, the XML is read and the PDF/A-1b is
    // rendered once, for the merge-only benchmark.
    void SetUp(const benchmark::State&) override {
        if (m_eingerichtet)
            return;
        data::SetzeProgrammverzeichnis(m_verzeichnis.path());
        QDir(m_verzeichnis.path()).mkpath("DB");
        installation::InstallationsdatenbankErstellen(data::DatenbankPfad(),
                                                      data::DatenbankKennwort(), "admin");
        data::Database db = data::OpenDatabase();
        db.Execute("INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, plz, Ort) "
                   "VALUES (1, 3, 'Lindner', 'Anna', 'Hauptstraße 1', '54321', 'Birkenau')");
        db.Execute("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, KundenNr, "
                   "MwStJN, FahrtkostenJN, DatumAnlage, Anwender) VALUES (17, 2009, 1, 1, 1, 1, "
                   "'2009-01-02', 'Administrator')");
        for (int p = 1; p <= 10; ++p)
            db.Execute("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, "
                       "AnzahlStunden, Stundenlohn, Taetigkeit, MwSt) VALUES (17, 2009, ?, 2, "
                       "85, 'Programmierung und Test einer Schnittstelle', 19)",
                       {p});
        db.Execute("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, "
                   "Kilometerbetrag, GefahreneKilometer) VALUES (17, 2009, 1, 0.3, 84)");
        // The setup connection is closed before the report run below opens the data.
        db.Close();
        // If the example file cannot be opened, m_xml stays empty, and the benchmarks that need it
        // skip themselves.
        QFile xml(QStringLiteral(KALVENTO_CII_BEISPIEL));
        if (xml.open(QIODevice::ReadOnly))
            m_xml = xml.readAll();
        // If the report fails, m_pdf stays empty.
        m_pdf = rendern(PdfArt::PdfA1b);
        m_eingerichtet = true;
    }

    // This runs the invoice report and writes its document as a PDF of the given kind into a byte
    // array. It returns an empty array when the report is not Erstellt.
    static QByteArray rendern(PdfArt art) {
        Berichtsargumente a;
        a.berichtsname = "rptRechnung";
        a.nummer = 17;
        a.jahr = 2009;
        const Berichtslauf lauf = BerichtErstellen(a);
        if (lauf.ergebnis != Berichtsergebnis::Erstellt)
            return QByteArray();
        QByteArray pdf;
        // The buffer writes straight into pdf, which the function returns once writing is done.
        QBuffer puffer(&pdf);
        puffer.open(QIODevice::WriteOnly);
        PdfSchreiben(*lauf.dokument, puffer, art);
        return pdf;
    }

    QByteArray m_xml;
    QByteArray m_pdf; // the invoice as PDF/A-1b

private:
    QTemporaryDir m_verzeichnis;
    bool m_eingerichtet = false;
};

// This is the baseline: the standard PDF, as the preview exports it.
BENCHMARK_DEFINE_F(ZugferdRechnung, rechnungAlsPdf)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rendern(PdfArt::Standard).size());
}
BENCHMARK_REGISTER_F(ZugferdRechnung, rechnungAlsPdf)->Unit(benchmark::kMillisecond);

// The same run as the baseline, but written as PDF/A-1b. The difference between the two is the
// cost of that kind.
BENCHMARK_DEFINE_F(ZugferdRechnung, rechnungAlsPdfA1b)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rendern(PdfArt::PdfA1b).size());
}
BENCHMARK_REGISTER_F(ZugferdRechnung, rechnungAlsPdfA1b)->Unit(benchmark::kMillisecond);

// A skip before the loop keeps the loop from running. Only the merge of the stored PDF with the
// XML is timed.
BENCHMARK_DEFINE_F(ZugferdRechnung, zusammenfuegen)(benchmark::State& state) {
    if (m_pdf.isEmpty() || m_xml.isEmpty())
        state.SkipWithError("Rechnung oder XML fehlt");
    // One timestamp is taken for all iterations, so reading the clock is not measured.
    const QDateTime zeit = QDateTime::currentDateTime();
    for (auto _ : state)
        benchmark::DoNotOptimize(einvoice::ZugferdPdfZusammenfuegen(m_pdf, m_xml, zeit).size());
}
BENCHMARK_REGISTER_F(ZugferdRechnung, zusammenfuegen)->Unit(benchmark::kMillisecond);

// This times rendering and merging together, against the 80 ms goal for the whole PDF. Reading the
// current time is included in each iteration.
BENCHMARK_DEFINE_F(ZugferdRechnung, zugferdPdfGanz)(benchmark::State& state) {
    if (m_xml.isEmpty())
        state.SkipWithError("XML fehlt");
    for (auto _ : state) {
        const QByteArray pdf = rendern(PdfArt::PdfA1b);
        benchmark::DoNotOptimize(
            einvoice::ZugferdPdfZusammenfuegen(pdf, m_xml, QDateTime::currentDateTime()).size());
    }
}
BENCHMARK_REGISTER_F(ZugferdRechnung, zugferdPdfGanz)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless the environment names another one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
