// The e-invoice of a table of printed invoices (one rate, two rates, travel costs, discount,
// day rates, no VAT, credit note, long text with umlauts and an ampersand): its amounts are
// the printed invoice's, and every file passes the official checks — the CII schema, the
// EN 16931 rules and, for XRechnung, the German rules — in one run per rule set.
#include "database.h"
#include "dberror.h"
#include "erechnungkommandozeile.h"
#include "erechnunglesen.h"
#include "erechnungxml.h"
#include "grundumgebung.h"
#include "testserver.h"
#include "zugferdpdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace kalvento;

namespace {

// Root directory of the checking files, fixed at build time; the CII schema is read from its
// cii-xsd subdirectory and both rule stylesheets from its schematron subdirectory.
const QString Pruefung = QStringLiteral(KALVENTO_PRUEFUNG);
// Fixed location of the Saxon jar that runs the rule stylesheets; initTestCase fails the whole run
// when it is absent.
const QString Saxon = QStringLiteral("/usr/share/java/Saxon-HE.jar");

// Opens its own database connection for each statement, so every call stands alone and parameters
// bind in the order of the question marks.
void ausfuehren(const QString& sql, const QVariantList& parameter = {}) {
    data::Database db = data::OpenDatabase();
    db.Execute(sql, parameter);
}

// One position: "Anzahl;Lohn;Tagespauschale;TagesPauschaleJN;Rabatt;MwSt;Tätigkeit".
struct Fall {
    // Case label, appended to the compared values so that a failing comparison names the case.
    const char* name;
    // Invoice number within the year Jahr; XRechnungXml, ZugferdXml and ERechnungLesen are all
    // called with this number.
    int nummer;
    int kunde;
    // False writes the invoice without VAT, for which the test expects a zero tax total and the
    // exemption reason.
    bool mwstJN;
    // A credit note is written with the reference "2026-3" and is expected with type code 381
    // instead of 380.
    bool gutschrift;
    QStringList positionen;
    QString fahrt; // "Fahrten;Km;Betrag", empty without travel costs
    // An invalid date is written as NULL, so the cases without a service period leave LeistungVon
    // and LeistungBis empty.
    QDate von, bis;
    // Either 0 or 90; 90 is the payment term that Umgebung inserts.
    int zahlungsbedingung;
    // Expected totals exactly as the XML writes them, with a dot and two decimals;
    // eigeneAusgabeWirdGelesen turns them into cents.
    const char* netto;
    const char* mwst;
    const char* brutto;
};

// Year of every test invoice; the expected texts "2026-99", "2026-50" and "2026-3" follow from it.
constexpr int Jahr = 2026;

QString langerText() {
    // Holds <, >, &, umlauts and a newline, so the XML writer has to escape markup and keep line
    // breaks.
    QString text = QStringLiteral("Einrichtung der Arbeitsplätze <Größe XL> & Schulung:\n");
    // Thirty repeated steps make the activity text far longer than a usual line.
    for (int i = 1; i <= 30; ++i)
        text += QStringLiteral("Schritt %1 – Prüfung der Geräte, Übergabe & Einweisung. ").arg(i);
    return text;
}

const QList<Fall>& faelle() {
    // Built once on the first call; each test writes from the same list. Worked case one:
    // 1.5×45.55 = 68.325 plus 2×80 = 160 gives 228.325, rounded 228.33; 19 % is 43.3827, so 43.38,
    // and gross 271.71.
    static const QList<Fall> liste = {
        {"ein Satz, Leistungszeitraum, Zahlungsziel",
         1,
         1,
         true,
         false,
         {"1,5;45,55;0;0;0;19;Beratung", "2;80;0;0;0;19;Programmierung"},
         {},
         QDate(Jahr, 5, 4),
         QDate(Jahr, 5, 8),
         90,
         "228.33",
         "43.38",
         "271.71"},
        {"zwei Sätze, ein Leistungstag",
         2,
         1,
         true,
         false,
         {"1;100;0;0;0;19;Wartung", "1;50;0;0;0;7;Fachbuch"},
         {},
         QDate(Jahr, 5, 6),
         {},
         0,
         "150.00",
         "22.50",
         "172.50"},
        {"Fahrtkosten zum Satz der Rechnung",
         3,
         1,
         true,
         false,
         {"1;100;0;0;0;19;Wartung", "1;50;0;0;0;7;Fachbuch"},
         "1;100;0,2",
         {},
         {},
         0,
         "170.00",
         "26.30",
         "196.30"},
        {"Rabatt",
         4,
         2,
         true,
         false,
         {"3;90;0;0;10;19;Schulung", "1;33,33;0;0;15;19;Kleinteile"},
         {},
         {},
         {},
         0,
         "271.33",
         "51.55",
         "322.88"},
        {"Tagespauschalen",
         5,
         1,
         true,
         false,
         {"2;0;650;1;0;19;Vor-Ort-Einsatz"},
         "2;45,5;0,3",
         {},
         {},
         0,
         "1327.30",
         "252.19",
         "1579.49"},
        {"ohne MwSt",
         6,
         2,
         false,
         false,
         {"2;80;0;0;0;19;Beratung"},
         "1;10;0,3",
         {},
         {},
         0,
         "163.00",
         "0.00",
         "163.00"},
        {"Gutschrift",
         7,
         1,
         true,
         true,
         {"1;100;0;0;0;19;Erstattung Wartung"},
         {},
         {},
         {},
         0,
         "100.00",
         "19.00",
         "119.00"},
        {"langer Text, Umlaute und &",
         8,
         2,
         true,
         false,
         {"1;10;0;0;0;19;" + langerText()},
         {},
         {},
         {},
         0,
         "10.00",
         "1.90",
         "11.90"},
    };
    return liste;
}

// Writes one case as header, positions and travel costs, then marks it printed. Without the
// closing update XRechnungXml refuses the invoice, as the unprinted invoice 50 in the other tests
// shows.
void rechnungSchreiben(const Fall& f) {
    // Header fields: month 5, header VAT rate '19', creation date 11 May, a head text, and a
    // single space as foot text. FahrtkostenJN is derived from whether the case has a travel
    // string.
    ausfuehren(
        QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, KundenNr, "
                       "ArbeitsNr, ZahlungsbedingungID, FahrtkostenJN, MwStJN, MwSt, GutschriftJN, "
                       "TagesPauschaleJN, Verarbeitungsstatus, GedrucktJN, DatumAnlage, Anwender, "
                       "LeistungVon, LeistungBis, BezugRechnung, Kopftext, Fusstext) VALUES (?, ?, "
                       "5, ?, 'ohne Bericht', ?, ?, ?, '19', ?, 0, 10, 0, ?, 'Tester', ?, ?, ?, ?, "
                       "?)"),
        {f.nummer, Jahr, f.kunde, f.zahlungsbedingung, int(!f.fahrt.isEmpty()), int(f.mwstJN),
         int(f.gutschrift), QDate(Jahr, 5, 11), f.von.isValid() ? QVariant(f.von) : QVariant(),
         f.bis.isValid() ? QVariant(f.bis) : QVariant(),
         f.gutschrift ? QVariant(QStringLiteral("2026-3")) : QVariant(),
         QStringLiteral("Vielen Dank für Ihren Auftrag."), QStringLiteral(" ")});
    // Positions are numbered from 1 in list order.
    int position = 0;
    for (const QString& p : f.positionen) {
        // Fields are read by index: 0 count, 1 wage, 2 day rate, 3 day-rate flag, 4 discount, 5
        // VAT rate, and from 6 on the activity text.
        const QStringList w = p.split(';');
        const auto zahl = [](const QString& t) { return QString(t).replace(',', '.').toDouble(); };
        // The activity text is joined again from field 6 on, so any semicolons inside it survive
        // the split.
        ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                                  "Position, AnzahlStunden, Stundenlohn, Tagespauschale, "
                                  "TagesPauschaleJN, Rabatt, Taetigkeit, MwSt) VALUES (?, ?, ?, "
                                  "?, ?, ?, ?, ?, ?, ?)"),
                   {f.nummer, Jahr, ++position, zahl(w[0]), zahl(w[1]), zahl(w[2]), w[3].toInt(),
                    zahl(w[4]), w.mid(6).join(';'), zahl(w[5])});
    }
    // Travel costs are stored only when the case has them, matching the FahrtkostenJN flag of the
    // header.
    if (!f.fahrt.isEmpty()) {
        // Commas become dots before the split, so "2;45,5;0,3" gives 2 trips, 45.5 km and 0.3 per
        // km.
        const QStringList w = QString(f.fahrt).replace(',', '.').split(';');
        ausfuehren(QStringLiteral("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, "
                                  "AnzahlFahrten, GefahreneKilometer, Kilometerbetrag, "
                                  "Positionstext) VALUES (?, ?, ?, ?, ?, 'Anfahrt')"),
                   {f.nummer, Jahr, w[0].toDouble(), w[1].toDouble(), w[2].toDouble()});
    }
    // Printed flag and status 20 are set only after all rows are written; status 10 alone counts
    // as not printed.
    ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET GedrucktJN = 1, Verarbeitungsstatus = 20 "
                              "WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
               {f.nummer, Jahr});
}

// The company and two customers: one public customer with a Leitweg-ID, one reached by
// e-mail whose name holds umlauts and an ampersand.
class Umgebung : public testhilfe::Grundumgebung {
public:
    // Builds the base installation first, then overwrites the company name with one holding an
    // ampersand and an umlaut, and clears its electronic address.
    Umgebung() {
        installationAnlegen();
        ausfuehren(
            QStringLiteral("UPDATE Adressen SET Name = 'Brennwald & Söhne Software GmbH', "
                           "Ansprechpartner = 'Petra Brennwald', ElektronischeAdresse = NULL"));
        // Payment term 90 as used by case one.
        ausfuehren(QStringLiteral(
            "INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, Zahlungsbedingung, "
            "Skontotage) VALUES (90, '14 Tage netto', 14)"));
        // Customer 1 has an electronic address and a buyer reference; the tests expect that
        // reference as BuyerReference.
        ausfuehren(QStringLiteral(
            "INSERT INTO Kunden (KundenNr, Name, Vorname, Strasse, plz, Ort, ERechnungJN, "
            "ElektronischeAdresse, Kaeuferreferenz) VALUES (1, 'Stadtverwaltung Birkenau', NULL, "
            "'Rathausplatz 1', '54321', 'Birkenau', 1, '0204:04011000-12345-34', "
            "'04011000-12345-34')"));
        // Customer 2 has only an e-mail address and a VAT ID; for it the tests expect its customer
        // number "2" as BuyerReference.
        ausfuehren(QStringLiteral(
            "INSERT INTO Kunden (KundenNr, Name, Vorname, Strasse, plz, Ort, ERechnungJN, EMail, "
            "UStIdNr) VALUES (2, 'Müller & Söhne GmbH', NULL, 'Größweg 5', '54322', "
            "'Eichental', 1, 'rechnung@mueller-soehne.example', 'DE123456789')"));
        // Customer 3 has neither an electronic nor an e-mail address, so an invoice to it must be
        // refused.
        ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, Name, plz, Ort) VALUES (3, "
                                  "'Ohne Adresse', '54323', 'Buchenhain')"));
    }
};

// The text of the first element of this local name.
QString elementText(const QByteArray& xml, const QString& name) {
    // Matches on the local name only, so "ram:Name" and "Name" compare alike; the first match in
    // document order wins, and its text includes the text of its children.
    QXmlStreamReader r(xml);
    while (r.readNextStartElement() || !r.atEnd()) {
        if (r.isStartElement() && r.name() == name)
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!r.isStartElement())
            r.readNext();
    }
    // An empty string means no such element; comparisons then fail showing the empty value.
    return {};
}

// Every failed assertion of flag fatal or error in the SVRL reports of a directory, as
// "file: [rule] text".
QStringList svrlFehler(const QString& verzeichnis) {
    // Collects the failures of every report in the directory, one line each, so a single run shows
    // them all.
    QStringList fehler;
    // Only .xml files are read.
    const QStringList dateien = QDir(verzeichnis).entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString& name : dateien) {
        QFile datei(QDir(verzeichnis).filePath(name));
        // An unreadable report counts as a failure rather than being skipped.
        if (!datei.open(QIODevice::ReadOnly)) {
            fehler.append(name + QStringLiteral(": nicht lesbar"));
            continue;
        }
        QXmlStreamReader r(&datei);
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement() || r.name() != QLatin1String("failed-assert"))
                continue;
            // An assertion without a flag counts as an error; warnings and other flags are read
            // but not reported.
            const QString flag = r.attributes().hasAttribute(QStringLiteral("flag"))
                                     ? r.attributes().value(QStringLiteral("flag")).toString()
                                     : QStringLiteral("error");
            const QString id = r.attributes().value(QStringLiteral("id")).toString();
            // Whitespace is collapsed, so a rule text spread over lines fits on one line of the
            // failure message.
            const QString text =
                r.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            if (flag == QLatin1String("fatal") || flag == QLatin1String("error"))
                fehler.append(QStringLiteral("%1: [%2] %3").arg(name, id, text));
        }
        // A report that is not well-formed XML is listed as a failure, so a broken run cannot pass
        // as zero findings.
        if (r.hasError())
            fehler.append(name + QStringLiteral(": kein SVRL: ") + r.errorString());
    }
    return fehler;
}

// Runs a program; its output when it failed, empty when it succeeded.
QString programm(const QString& name, const QStringList& argumente) {
    // Standard error is merged into standard output, so the returned text holds both.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(name, argumente);
    // Waits up to 300000 ms (five minutes), enough for one Saxon pass over all files; a timeout or
    // a failed start returns the process error.
    if (!p.waitForFinished(300000))
        return name + QStringLiteral(" lief nicht: ") + p.errorString();
    // A crash or a non-zero exit returns the output plus the exit code; the callers treat any
    // non-empty result as a failure.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAll()).trimmed() +
               QStringLiteral("\n(Exit-Code %1)").arg(p.exitCode());
    return {};
}

} // namespace

class ERechnungXmlTest : public QObject {
    Q_OBJECT

private slots:
    // Finds the missing tools before any test runs and names the first one, with its Debian
    // package, in the failure.
    void initTestCase() {
        TESTHILFE_ENGINE_BEREIT();
        // Checked in order: xmllint, then java, then the Saxon jar; only the first missing one is
        // reported.
        const QString fehlend = QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()
                                    ? QStringLiteral("xmllint (libxml2-utils)")
                                : QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty()
                                    ? QStringLiteral("java (default-jre-headless)")
                                : !QFile::exists(Saxon)
                                    ? QStringLiteral("Saxon-HE (libsaxonhe-java)")
                                    : QString();
        if (!fehlend.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Für die Prüfung der E-Rechnungen fehlt %1; "
                                            "scripts/abhaengigkeiten.sh installiert es.")
                                 .arg(fehlend)));
    }

    // Every case written in both forms, its figures read back, then all files checked.
    void alleFaelleBestehenDiePruefung() {
        // Fresh environment, then all eight cases written before any XML is made.
        Umgebung umgebung;
        for (const Fall& f : faelle())
            rechnungSchreiben(f);

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QDir wurzel(tmp.path());
        // "alle" holds both forms for the EN 16931 rules, "xrechnung" only the XRechnung files for
        // the German rules; the svrl directories receive one report per input file.
        for (const char* d : {"alle", "xrechnung", "svrl-en", "svrl-xr"})
            QVERIFY(wurzel.mkpath(QLatin1String(d)));
        // Writes bytes to a path under the temporary root.
        const auto schreiben = [&](const QString& pfad, const QByteArray& xml) {
            QFile datei(wurzel.filePath(pfad));
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(xml);
        };
        QStringList alle;
        for (const Fall& f : faelle()) {
            // Both forms are built from the same stored invoice, so their totals must agree.
            const QByteArray xr = einvoice::XRechnungXml(f.nummer, Jahr);
            const QByteArray zf = einvoice::ZugferdXml(f.nummer, Jahr);
            const QString n = QString::number(f.nummer);
            schreiben(QStringLiteral("alle/xr-%1.xml").arg(n), xr);
            schreiben(QStringLiteral("xrechnung/xr-%1.xml").arg(n), xr);
            schreiben(QStringLiteral("alle/zf-%1.xml").arg(n), zf);
            // Absolute paths of all 16 files, passed together to a single xmllint call.
            alle << wurzel.filePath(QStringLiteral("alle/xr-%1.xml").arg(n))
                 << wurzel.filePath(QStringLiteral("alle/zf-%1.xml").arg(n));

            // The figures of the printed invoice, by the money rule.
            const QString fall = QString::fromUtf8(f.name);
            for (const QByteArray& xml : {xr, zf}) {
                // The case name is added on both sides, so a mismatch prints which case failed
                // without changing the comparison.
                QCOMPARE(elementText(xml, QStringLiteral("TaxBasisTotalAmount")) + ' ' + fall,
                         QString::fromLatin1(f.netto) + ' ' + fall);
                QCOMPARE(elementText(xml, QStringLiteral("TaxTotalAmount")) + ' ' + fall,
                         QString::fromLatin1(f.mwst) + ' ' + fall);
                QCOMPARE(elementText(xml, QStringLiteral("GrandTotalAmount")) + ' ' + fall,
                         QString::fromLatin1(f.brutto) + ' ' + fall);
                // Compares the first TypeCode element in the document.
                QCOMPARE(elementText(xml, QStringLiteral("TypeCode")),
                         f.gutschrift ? QStringLiteral("381") : QStringLiteral("380"));
            }
            // A credit note carries the reference written by rechnungSchreiben.
            if (f.gutschrift)
                QCOMPARE(elementText(xr, QStringLiteral("IssuerAssignedID")),
                         QStringLiteral("2026-3"));
            if (!f.mwstJN)
                QCOMPARE(elementText(xr, QStringLiteral("ExemptionReason")),
                         QStringLiteral("Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."));
            // Checks the raw bytes for the escaped ampersand, then the buyer reference that comes
            // from the customer number.
            if (f.kunde == 2) {
                QVERIFY(xr.contains("<ram:Name>Müller &amp; Söhne GmbH</ram:Name>"));
                QCOMPARE(elementText(xr, QStringLiteral("BuyerReference")), QStringLiteral("2"));
            } else {
                QCOMPARE(elementText(xr, QStringLiteral("BuyerReference")),
                         QStringLiteral("04011000-12345-34"));
            }
        }
        // Built again for case 8 to check escaping in both directions: the bytes contain &lt;,
        // &gt; and &amp;, while the parsed text gives back the original characters and the
        // newline.
        const QByteArray lang = einvoice::XRechnungXml(8, Jahr);
        QVERIFY(lang.contains("&lt;Größe XL&gt; &amp; Schulung"));
        QVERIFY(elementText(lang, QStringLiteral("Name"))
                    .startsWith(QStringLiteral(
                        "Einrichtung der Arbeitsplätze <Größe XL> & Schulung:\nSchritt 1")));

        // Times only the schema and rule checks, not the writing.
        QElapsedTimer uhr;
        uhr.start();
        // One xmllint call checks every file against the CII schema; with --noout it prints only
        // problems.
        const QString schema = programm(
            QStringLiteral("xmllint"),
            QStringList{QStringLiteral("--noout"), QStringLiteral("--schema"),
                        Pruefung + QStringLiteral("/cii-xsd/CrossIndustryInvoice_100pD16B.xsd")} +
                alle);
        QVERIFY2(schema.isEmpty(), qPrintable(schema));
        // Saxon is given a source directory and a target directory, so it transforms every file in
        // one JVM start and writes one report per file.
        const auto regeln = [&](const QString& quelle, const QString& xslt, const QString& ziel) {
            return programm(
                QStringLiteral("java"),
                {QStringLiteral("-jar"), Saxon, QStringLiteral("-s:") + quelle,
                 QStringLiteral("-xsl:") + Pruefung + QStringLiteral("/schematron/") + xslt,
                 QStringLiteral("-o:") + ziel});
        };
        const QString en = regeln(wurzel.filePath(QStringLiteral("alle")),
                                  QStringLiteral("EN16931-CII-validation.xslt"),
                                  wurzel.filePath(QStringLiteral("svrl-en")));
        QVERIFY2(en.isEmpty(), qPrintable(en));
        const QString xr = regeln(wurzel.filePath(QStringLiteral("xrechnung")),
                                  QStringLiteral("XRechnung-CII-validation.xsl"),
                                  wurzel.filePath(QStringLiteral("svrl-xr")));
        QVERIFY2(xr.isEmpty(), qPrintable(xr));
        QStringList fehler = svrlFehler(wurzel.filePath(QStringLiteral("svrl-en")));
        fehler += svrlFehler(wurzel.filePath(QStringLiteral("svrl-xr")));
        // One EN report per written file (16) and one German report per case (8); a missing report
        // would otherwise leave fewer failures to find.
        QCOMPARE(QDir(wurzel.filePath(QStringLiteral("svrl-en"))).entryList(QDir::Files).size(),
                 alle.size());
        QCOMPARE(QDir(wurzel.filePath(QStringLiteral("svrl-xr"))).entryList(QDir::Files).size(),
                 faelle().size());
        // Logs the file count and elapsed milliseconds as a hint on how long the checks take.
        qInfo("Prüfung von %d Dateien: %lld ms", int(alle.size()), uhr.elapsed());
        // All rule findings are joined into the failure message.
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join('\n')));
    }

    // The program's own e-invoices read back as incoming ones: number, kind, totals, lines and
    // VAT rates are what was written, from the XML and from the ZUGFeRD PDF alike.
    void eigeneAusgabeWirdGelesen() {
        // Reads back the XRechnung and ZUGFeRD output of each case as if it were an incoming
        // invoice.
        Umgebung umgebung;
        for (const Fall& f : faelle())
            rechnungSchreiben(f);
        // Rounds to whole cents, so for example 196.3×100, which a double may hold as slightly
        // less than 19630, still gives 19630.
        const auto cent = [](const char* betrag) { // "196.30" as written in the XML
            return qRound64(QString::fromLatin1(betrag).toDouble() * 100);
        };
        for (const Fall& f : faelle()) {
            const QString fall = QString::fromUtf8(f.name);
            const QByteArray xml = einvoice::XRechnungXml(f.nummer, Jahr);
            const einvoice::EingangsRechnung gelesen =
                einvoice::ERechnungLesen(xml, QStringLiteral("eigene.xml"));
            // The number is read back as "year-number", for example "2026-3".
            QCOMPARE(gelesen.rechnungsNr + ' ' + fall,
                     QStringLiteral("%1-%2 ").arg(Jahr).arg(f.nummer) + fall);
            QCOMPARE(gelesen.gutschrift, f.gutschrift);
            QCOMPARE(gelesen.summeNetto.cent(), cent(f.netto));
            QCOMPARE(gelesen.summeSteuer.cent(), cent(f.mwst));
            QCOMPARE(gelesen.summeBrutto.cent(), cent(f.brutto));
            // The number of read lines must equal the count of line-item start tags in the raw
            // XML.
            QCOMPARE(gelesen.positionen.size(),
                     int(xml.count("<ram:IncludedSupplyChainTradeLineItem>")));
            // The VAT bases must add up to the net total; in case three, 120 at 19 % (100 plus 20
            // travel) and 50 at 7 % give 170.
            qint64 basis = 0;
            for (const einvoice::SteuerSatzZeile& satz : gelesen.steuersaetze)
                basis += satz.basis.cent();
            QCOMPARE(basis, cent(f.netto));
            QCOMPARE(gelesen.verkaeufer.name, QStringLiteral("Brennwald & Söhne Software GmbH"));

            // The PDF must carry the ZUGFeRD XML byte for byte and be recognised as
            // ZUGFeRD/Factur-X.
            const QByteArray pdf = einvoice::ZugferdPdf(f.nummer, Jahr);
            const einvoice::EingangsRechnung ausPdf =
                einvoice::ERechnungLesen(pdf, QStringLiteral("eigene.pdf"));
            QCOMPARE(ausPdf.format, QStringLiteral("ZUGFeRD/Factur-X"));
            QCOMPARE(ausPdf.xml, einvoice::ZugferdXml(f.nummer, Jahr));
            QCOMPARE(ausPdf.summeBrutto.cent(), cent(f.brutto));
        }
    }

    // What an e-invoice cannot do without is refused with a German text naming it.
    void fehlendeAngabenWerdenBenannt_data() {
        // An SQL statement run after the invoices are written; empty means no change.
        QTest::addColumn<QString>("firma"); // a change of the company record
        QTest::addColumn<int>("kunde");     // the customer of invoice 2
        QTest::addColumn<int>("nummer");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Invoice 99 does not exist and invoice 50 is written unprinted, so each row checks a
        // different code and text.
        QTest::newRow("keine Rechnung")
            << QString() << 1 << 99 << 3021
            << QStringLiteral("Die Rechnung 2026-99 ist nicht vorhanden.");
        QTest::newRow("nicht gedruckt")
            << QString() << 1 << 50 << 3001
            << QStringLiteral("Die Rechnung 2026-50 ist noch nicht gedruckt.");
        QTest::newRow("Ansprechpartner")
            << QStringLiteral("UPDATE Adressen SET Ansprechpartner = NULL") << 1 << 2 << 3001
            << QStringLiteral("Für die E-Rechnung fehlt in den Firmendaten: Ansprechpartner.");
        QTest::newRow("E-Mail der Firma")
            << QStringLiteral("UPDATE Adressen SET EMail = ''") << 1 << 2 << 3001
            << QStringLiteral("Für die E-Rechnung fehlt in den Firmendaten: E-Mail-Adresse des "
                              "Ansprechpartners.");
        QTest::newRow("Steuernummer")
            << QStringLiteral("UPDATE Adressen SET UStNr = NULL, Steuernummer = ' '") << 1 << 2
            << 3001
            << QStringLiteral("Für die E-Rechnung fehlt in den Firmendaten: USt-IdNr. oder "
                              "Steuernummer.");
        QTest::newRow("IBAN") << QStringLiteral("UPDATE Adressen SET IBAN = NULL") << 1 << 2 << 3001
                              << QStringLiteral(
                                     "Für die E-Rechnung fehlt in den Firmendaten: IBAN.");
        // Invoice 2 is written for customer 3, who has no address to send to.
        QTest::newRow("Adresse des Kunden")
            << QString() << 3 << 2 << 3001
            << QStringLiteral("Für die E-Rechnung fehlt beim Kunden 3: elektronische Adresse "
                              "oder E-Mail-Adresse.");
    }
    // Each row writes invoice 2 for its customer plus an unprinted invoice 50, applies the company
    // change and expects the named DbError.
    void fehlendeAngabenWerdenBenannt() {
        QFETCH(QString, firma);
        QFETCH(int, kunde);
        QFETCH(int, nummer);
        QFETCH(int, code);
        QFETCH(QString, text);
        Umgebung umgebung;
        // A copy of case two, so changing its customer leaves the shared list untouched.
        Fall f = faelle().at(1);
        f.kunde = kunde;
        rechnungSchreiben(f);
        // An invoice written but never printed.
        ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, "
                                  "KundenNr, MwStJN, Verarbeitungsstatus, DatumAnlage) VALUES "
                                  "(50, 2026, 1, 1, 10, '2026-05-11')"));
        // Runs after the invoices are written, so only the company record differs.
        if (!firma.isEmpty())
            ausfuehren(firma);
        try {
            einvoice::XRechnungXml(nummer, Jahr);
            // Reached only when no exception was thrown.
            QFAIL("Die E-Rechnung wurde trotz fehlender Angaben geschrieben.");
        } catch (const data::DbError& fehler) {
            QCOMPARE(fehler.nummer(), code);
            // startsWith allows more text after the expected sentence.
            QVERIFY2(fehler.text().startsWith(text), qPrintable(fehler.text()));
        }
    }

    // The command line: the file of a printed invoice, and the exit codes of the report mode
    // for everything else (nothing written then).
    void kommandozeile_data() {
        // Split on spaces, so one test argument cannot contain a space.
        QTest::addColumn<QString>("argumente"); // DATEI stands for the output file
        QTest::addColumn<int>("ausgang");
        // A format given in another case or after "=" must also be accepted.
        QTest::newRow("geschrieben")
            << QStringLiteral("--erechnung xrechnung --nummer 2 --jahr 2026 --datei DATEI") << 0;
        QTest::newRow("Format mit =")
            << QStringLiteral("--erechnung=XRechnung --nummer 2 --jahr 2026 --datei DATEI") << 0;
        QTest::newRow("unbekanntes Format")
            << QStringLiteral("--erechnung ubl --nummer 2 --jahr 2026 --datei DATEI") << 2;
        QTest::newRow("ZUGFeRD") << QStringLiteral(
                                        "--erechnung zugferd --nummer 2 --jahr 2026 --datei DATEI")
                                 << 0;
        QTest::newRow("ohne Jahr")
            << QStringLiteral("--erechnung xrechnung --nummer 2 --datei DATEI") << 2;
        QTest::newRow("Nummer keine Zahl")
            << QStringLiteral("--erechnung xrechnung --nummer zwei --jahr 2026 --datei DATEI") << 2;
        QTest::newRow("ohne Datei")
            << QStringLiteral("--erechnung xrechnung --nummer 2 --jahr 2026") << 2;
        // Expected exit codes: 2 for bad arguments, 4 for an unknown invoice, 5 for an unprinted
        // one, 6 for a missing directory.
        QTest::newRow("keine Rechnung")
            << QStringLiteral("--erechnung xrechnung --nummer 99 --jahr 2026 --datei DATEI") << 4;
        QTest::newRow("nicht gedruckt")
            << QStringLiteral("--erechnung xrechnung --nummer 50 --jahr 2026 --datei DATEI") << 5;
        QTest::newRow("Verzeichnis fehlt")
            << QStringLiteral("--erechnung xrechnung --nummer 2 --jahr 2026 --datei "
                              "VERZEICHNIS/fehlt/x.xml")
            << 6;
    }
    // Writes invoice 2 printed and invoice 50 unprinted, then runs the command line as the program
    // would with argument zero included.
    void kommandozeile() {
        QFETCH(QString, argumente);
        QFETCH(int, ausgang);
        Umgebung umgebung;
        rechnungSchreiben(faelle().at(1));
        ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, "
                                  "KundenNr, MwStJN, Verarbeitungsstatus, DatumAnlage) VALUES "
                                  "(50, 2026, 1, 1, 10, '2026-05-11')"));
        QTemporaryDir tmp;
        const QString datei = tmp.filePath(QStringLiteral("rechnung.xml"));
        QStringList liste = argumente.split(' ');
        // Placeholders are replaced after the split, so the temporary path stays one argument.
        for (QString& a : liste)
            a.replace(QLatin1String("VERZEICHNIS"), tmp.path())
                .replace(QLatin1String("DATEI"), datei);
        QCOMPARE(einvoice::ERechnungKommandozeile(QStringList{QStringLiteral("kalvento")} + liste),
                 std::optional<int>(ausgang));
        QFile geschrieben(datei);
        // A file exists exactly when the exit code is 0.
        QCOMPARE(geschrieben.exists(), ausgang == 0);
        if (ausgang == 0) {
            QVERIFY(geschrieben.open(QIODevice::ReadOnly));
            if (argumente.contains(QLatin1String("zugferd")))
                QVERIFY(geschrieben.readAll().startsWith("%PDF-1.7")); // checked in its own test
            else
                QCOMPARE(geschrieben.readAll(), einvoice::XRechnungXml(2, Jahr));
        }
        // A command line without --erechnung gives nullopt, leaving the other modes to the rest of
        // the program.
        QCOMPARE(einvoice::ERechnungKommandozeile({QStringLiteral("kalvento"),
                                                   QStringLiteral("--bericht"),
                                                   QStringLiteral("rptRechnung")}),
                 std::nullopt);
    }

    // The program itself writes both forms without a window (the ZUGFeRD PDF needs the
    // fonts of a graphical application, which the windowless mode must provide).
    void programmSchreibtBeideFormen() {
        // Runs the real program, so it is skipped when only file-based runs are possible.
        TESTHILFE_NUR_DATEI("das Programm holt das Kennwort des Servers aus dem Schlüsselbund");
        Umgebung umgebung;
        rechnungSchreiben(faelle().at(1));
        QTemporaryDir tmp;
        for (const char* format : {"xrechnung", "zugferd"}) {
            const QString datei = tmp.filePath(QString::fromLatin1(format));
            QProcess programm;
            // Starts the program on this environment's directory and writes invoice 2 in the given
            // format.
            programm.start(QStringLiteral(KALVENTO_PROGRAMM),
                           {QStringLiteral("--verzeichnis"), umgebung.verzeichnis(),
                            QStringLiteral("--erechnung"), QString::fromLatin1(format),
                            QStringLiteral("--nummer"), QStringLiteral("2"),
                            QStringLiteral("--jahr"), QString::number(Jahr),
                            QStringLiteral("--datei"), datei});
            // Waits up to 60 s; standard error becomes the failure message.
            QVERIFY(programm.waitForFinished(60000));
            QVERIFY2(programm.exitStatus() == QProcess::NormalExit && programm.exitCode() == 0,
                     programm.readAllStandardError().constData());
            QFile geschrieben(datei);
            QVERIFY(geschrieben.open(QIODevice::ReadOnly));
            // The first five bytes tell the forms apart: "%PDF-" for ZUGFeRD, "<?xml" for
            // XRechnung.
            QCOMPARE(
                geschrieben.read(5),
                QByteArray(QLatin1String(format) == QLatin1String("zugferd") ? "%PDF-" : "<?xml"));
        }
    }
};

// Creates the application and runs all slots of the test class.
QTEST_MAIN(ERechnungXmlTest)
#include "tst_erechnungxml.moc"
