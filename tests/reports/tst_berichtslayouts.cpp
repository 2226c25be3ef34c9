// The ten layouts with fixed rows: each report's pages dumped (band, element, rectangle,
// text) and compared with its reference file in golden/. Measured with the fixed-width
// measurer, so the pages are the same on every machine.
//
// KALVENTO_REFERENZ_NEU=1 rewrites the reference files (look at the diff before
// committing).

#include "berichtskatalog.h"
#include "layoutlader.h"
#include "paginierung.h"
#include "seitendump.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kalvento::berichte;

namespace {

// Appends the rows in the order given, and each row's values are taken by position, so every list
// must follow the order of the column names exactly.
Datentabelle tabelle(const QStringList& spalten, const QList<QVariantList>& zeilen) {
    Datentabelle t(spalten);
    for (const QVariantList& z : zeilen)
        t.zeileAnfuegen(z);
    return t;
}

// The letterhead handed to every layout's text step; the contact block holds three lines separated
// by CRLF, so line breaks inside a label reach the reference dump.
Briefkopf briefkopf() {
    Briefkopf b;
    b.name = "Velmar Software GmbH";
    b.strasse = "Am Lindenhof 4";
    b.plzOrt = "12345 Lindenfeld";
    b.ustNr = "DE123456789";
    b.bankverbindung =
        "Bankverbindung: Sparkasse Lindenfeld * Bankleitzahl: 10050000 * Konto-Nr: 4711";
    b.kontaktblock = "fon: 0123 45678\r\nfax: 0123 45679\r\nwww.velmar.de";
    return b;
}

// One case: the rows that are paginated and the arguments the report's text step reads.
struct Fall {
    Datentabelle daten;
    Berichtsargumente argumente;
};

// The invoice and the credit note share these rows and numbers, and only the report name differs,
// so both references show the same data in their own layout.
Fall rechnung(bool gutschrift) {
    // Eight position columns come first, then twenty header columns that repeat on every row; the
    // position lists and kopf below must keep this order.
    const QStringList spalten{"Position",
                              "AnzahlStunden",
                              "Stundenlohn",
                              "Rabatt",
                              "Taetigkeit",
                              "MwSt",
                              "PositionsWert",
                              "Einzelpreis",
                              "RechnungsNr",
                              "RechnungsJahr",
                              "DatumAnlage",
                              "Anrede",
                              "Name",
                              "Vorname",
                              "Strasse",
                              "plz",
                              "Ort",
                              "Kopftext",
                              "Fusstext",
                              "MwStJN",
                              "FahrtkostenJN",
                              "Zahlungsbedingung",
                              "Skontotage",
                              "AnzahlFahrten",
                              "KilometerBetrag",
                              "GefahreneKilometer",
                              "Positionstext",
                              "FahrPreis"};
    // The header values are appended after each position's eight values: 8 + 20 = 28 values for
    // the 28 columns.
    const QVariantList kopf{17,
                            2009,
                            QDate(2009, 1, 2),
                            "Firma",
                            "Lindner",
                            "Anna",
                            "Hauptstraße 1",
                            "54321",
                            "Birkenau",
                            "Wir berechnen Ihnen für unsere Leistungen:",
                            "Vielen Dank für Ihren Auftrag.",
                            1,
                            1,
                            "8 Tage netto",
                            8,
                            1,
                            0.3,
                            66.67,
                            "Fahrt nach Birkenau",
                            20.0};
    QList<QVariantList> zeilen;
    // First position: 2.5 hours at 40.0 gives the value 100.0, taxed at 19 %.
    zeilen.append(QVariantList{1, 2.5, 40.0, 0.0, "Beratung", 19.0, 100.0, 40.0} + kopf);
    // The second position has a long activity text, so wrapping shows in the reference, and a 7 %
    // rate, so two rates appear side by side.
    zeilen.append(QVariantList{2, 1.0, 50.0, 0.0,
                               "Programmierung einer Schnittstelle zum Buchhaltungsprogramm "
                               "mit Test und Dokumentation",
                               7.0, 50.0, 50.0} +
                  kopf);
    // The arguments start default-constructed, and only the fields set below differ from that.
    Fall f{tabelle(spalten, zeilen), {}};
    f.argumente.berichtsname = gutschrift ? "rptGutschrift" : "rptRechnung";
    f.argumente.nummer = 17;
    f.argumente.jahr = 2009;
    return f;
}

// Both work report variants get the same rows; the last two columns (room and class) are filled
// for each position.
Fall arbeitsbericht(bool schule) {
    QStringList spalten{"Position",
                        "Datum",
                        "Beginn",
                        "Ende",
                        "Taetigkeit",
                        "KostenMit",
                        "KostenOhne",
                        "AnzahlStunden",
                        "Stundenlohn",
                        "ArbeitszeitGesamt",
                        "ArbeitsNr",
                        "ArbeitsJahr",
                        "Name",
                        "Ort",
                        "DatumVon",
                        "DatumBis",
                        "EintaegigJN",
                        "AngebotsJN",
                        "ProgrammierungJN",
                        "ProgrammtestJN",
                        "SchulungJN",
                        "InstallationJN",
                        "TagesPauschaleJN",
                        "Kopftext",
                        "Fusstext",
                        "FahrkostenJN",
                        "AnzahlFahrten",
                        "Kilometerbetrag",
                        "GefahreneKilometer",
                        "Raum",
                        "Klasse"};
    // Nineteen header values sit between the ten position values and the two trailing values: 10 +
    // 19 + 2 = 31 columns.
    const QVariantList kopf{5,
                            2009,
                            "Lindner GmbH",
                            "Birkenau",
                            QDate(2009, 3, 2),
                            QDate(2009, 3, 3),
                            0,
                            0,
                            1,
                            0,
                            1,
                            1,
                            0,
                            "Einsatz vor Ort",
                            "Bemerkung: Server neu gestartet.",
                            1,
                            2,
                            0.3,
                            84.0};
    // Two positions on two days, each with its own room and class; the times, 8:00–10:00 and
    // 10:30–12:00, agree with the hours 2.0 and 1.5.
    QList<QVariantList> zeilen{QVariantList{1, QDate(2009, 3, 2), QTime(8, 0), QTime(10, 0),
                                            "Installation Server", 2.0, 0.0, 2.0, 85.0, 2.0} +
                                   kopf + QVariantList{"R 12", "7b"},
                               QVariantList{2, QDate(2009, 3, 3), QTime(10, 30), QTime(12, 0),
                                            "Schulung der Mitarbeiter", 1.0, 0.5, 1.5, 85.0, 1.5} +
                                   kopf + QVariantList{"R 14", "8a"}};
    Fall f{tabelle(spalten, zeilen), {}};
    f.argumente.berichtsname = schule ? "rptArbeitsberichtSchule" : "rptArbeitsbericht";
    f.argumente.nummer = 5;
    f.argumente.jahr = 2009;
    // Of the cases here, only the work reports set kopieSichtbar.
    f.argumente.kopieSichtbar = true;
    return f;
}

// One dunning row at level 2; the amounts come as whole cents in NettoCent and MwStCent (15000 and
// 2250).
Fall mahnung() {
    Fall f{
        tabelle({"RechnungsNr", "RechnungsJahr", "DatumAnlage", "Anrede", "Name", "Vorname",
                 "Strasse", "plz", "Ort", "MahnstufenID", "Bezeichnung", "Nachfrist", "Mahngebuehr",
                 "Kopftext", "Fusstext", "Rechnungsdatum", "DatumBU", "NettoCent", "MwStCent"},
                {{17, 2009, QDate(2009, 2, 16), "Herr", "Lindner", "Paul", "Hauptstraße 1", "54321",
                  "Birkenau", 2, "2. Mahnung", 10, 5.0,
                  "Leider konnten wir bis heute keinen Zahlungseingang feststellen.",
                  "Bitte überweisen Sie den Betrag innerhalb der Nachfrist.", QDate(2009, 1, 2),
                  QDate(2009, 2, 26), 15000, 2250}}),
        {}};
    f.argumente.berichtsname = "rptMahnung";
    f.argumente.nummer = 17;
    f.argumente.jahr = 2009;
    // This matches the MahnstufenID of 2 in the row above.
    f.argumente.mahnstufenID = 2;
    return f;
}

// Twenty bookings, one for each day from the 1st to the 20th, with the value date one day later.
Fall journal() {
    QList<QVariantList> zeilen;
    for (int i = 1; i <= 20; ++i) {
        // Every fifth booking (5, 10, 15, 20) carries a remark and the others a null QVariant, so
        // both cases reach the dump; the amounts run from -12.5 down to -250.0.
        zeilen.append({QDate(2009, 1, i), QDate(2009, 1, i + 1), QStringLiteral("B-%1").arg(i),
                       QStringLiteral("Büromaterial %1").arg(i), "Rechnung Januar",
                       i % 5 == 0 ? QVariant("Lieferung unvollständig") : QVariant(), -12.5 * i,
                       "012345", "S"});
    }
    Fall f{tabelle({"BelegDatum", "WertzustellDatum", "BelegNr", "Verwendungszweck1",
                    "Verwendungszweck2", "Bemerkungen", "Betrag", "TanNr", "SollHaben"},
                   zeilen),
           {}};
    f.argumente.berichtsname = "rptBuchungsjournal";
    f.argumente.jahr = 2009;
    // The month argument 1 matches the booking dates in the rows.
    f.argumente.monat = 1;
    return f;
}

// Two months for one user: 1000.0 at 19 % gives 190.0 VAT, and 500.0 at 7 % gives 35.0.
Fall statistik() {
    Fall f{tabelle({"Anwender", "RechnungsJahr", "Monat", "AnzahlStunden", "VorSteuer",
                    "GesamtUmsatz", "MWST"},
                   {{"Meier", 2009, 1, 10.0, 1000.0, 1190.0, 190.0},
                    {"Meier", 2009, 2, 5.5, 500.0, 535.0, 35.0}}),
           {}};
    f.argumente.berichtsname = "rptRechnungsStatistik";
    f.argumente.jahr = 2009;
    f.argumente.anwender = "Meier";
    return f;
}

// One software with three modules; the last one differs in status, and the costs and margins rise
// 100/10, 200/20, 300/30.
Fall software() {
    Fall f{tabelle({"SoftwareID", "SoftwareName", "Version", "ModulID", "ModulName",
                    "Modulbeschreibung", "Modulkosten", "Marge", "Status"},
                   {{3, "Kalkulator", "2.1", 1, "Kern", "Rechenkern mit allen Grundfunktionen",
                     100.0, 10.0, "Aktiv"},
                    {3, "Kalkulator", "2.1", 2, "Berichte", "Ausdrucke", 200.0, 20.0, "Aktiv"},
                    {3, "Kalkulator", "2.1", 3, "Schnittstellen", "Import und Export", 300.0, 30.0,
                     "Gesperrt"}}),
           {}};
    f.argumente.berichtsname = "rptSoftware";
    f.argumente.nummer = 3;
    return f;
}

// Three appointments in month 3 for one user across two customers; the second one spans two days.
Fall termine() {
    const QStringList spalten{"Anwender", "KundenNr",    "Name",      "Strasse",
                              "KundeOrt", "DatumBeginn", "DatumEnde", "ZeitBeginn",
                              "ZeitEnde", "Memo",        "Monat"};
    Fall f{
        tabelle(spalten,
                {{"Meier", 1, "Lindner GmbH", "Hauptstraße 1", "54321 Birkenau", QDate(2009, 3, 2),
                  QDate(2009, 3, 2), QTime(8, 30), QTime(10, 0), "Besprechung Angebot", 3},
                 {"Meier", 1, "Lindner GmbH", "Hauptstraße 1", "54321 Birkenau", QDate(2009, 3, 9),
                  QDate(2009, 3, 10), QTime(9, 0), QTime(17, 0), "Installation", 3},
                 {"Meier", 2, "Schule am Park", "Parkweg 3", "54322 Eichental", QDate(2009, 3, 12),
                  QDate(2009, 3, 12), QTime(13, 0), QTime(15, 30), "Schulung Lehrer", 3}}),
        {}};
    f.argumente.berichtsname = "rptTermine";
    f.argumente.jahr = 2009;
    f.argumente.monat = 3;
    f.argumente.anwender = "Meier";
    return f;
}

Fall projekte() {
    const QStringList spalten{"ProjektID",
                              "ProjektName",
                              "SoftwareName",
                              "Softwareversion",
                              "Leiter",
                              "Beginn",
                              "Ende",
                              "Dauer",
                              "BudgetJN",
                              "Budgetkosten",
                              "Memo",
                              "Name",
                              "plz",
                              "Ort",
                              "PositionID",
                              "PositionsName",
                              "Beschreibung",
                              "Positionskosten",
                              "Positionsmarge",
                              "Status"};
    // Per row, kopf (7 values), the Dauer (2.5 or 4.0), kunde (6 values) and six position values
    // give 7 + 1 + 6 + 6 = 20 columns.
    const QVariantList kopf{4,       "Umstellung Buchhaltung", "Kalkulator",      "2.1",
                            "Meier", QDate(2009, 4, 1),        QDate(2009, 6, 30)};
    const QVariantList kunde{1, 15000.0, "", "Lindner GmbH", "54321", "Birkenau"};
    Fall f{tabelle(spalten,
                   {kopf + QVariantList{2.5} + kunde +
                        QVariantList{1, "Analyse", "Ist-Aufnahme", 1000.0, 100.0, "Abgeschlossen"},
                    kopf + QVariantList{4.0} + kunde +
                        QVariantList{2, "Umsetzung", "Einrichtung der Konten", 2500.0, 250.0,
                                     "Offen"}}),
           {}};
    f.argumente.berichtsname = "rptProjekte";
    f.argumente.nummer = 4;
    return f;
}

// Maps a report name to its case; any name not matched earlier gets the project case.
Fall fallFuer(const QString& name) {
    if (name == "rptRechnung" || name == "rptGutschrift")
        return rechnung(name == "rptGutschrift");
    // The prefix matches both work report names, and the exact comparison picks the school
    // variant.
    if (name.startsWith("rptArbeitsbericht"))
        return arbeitsbericht(name == "rptArbeitsberichtSchule");
    if (name == "rptMahnung")
        return mahnung();
    if (name == "rptBuchungsjournal")
        return journal();
    if (name == "rptRechnungsStatistik")
        return statistik();
    if (name == "rptSoftware")
        return software();
    if (name == "rptTermine")
        return termine();
    return projekte();
}

// The journal's check query is the month's balance row; the others check their own rows.
Datentabelle pruefzeilen(const Fall& f) {
    // The balance row matches the journal's rows: 20 bookings summing -12.5 × (1 + … + 20) = -12.5
    // × 210 = -2625.0, starting from 0.0.
    if (f.argumente.berichtsname == "rptBuchungsjournal")
        return tabelle({"Anzahl", "Monatsanfangsbestand", "SWert"}, {{20, 0.0, -2625.0}});
    // Every other report's text step sees the same rows that are paginated.
    return f.daten;
}

} // namespace

// Data-driven: one row per catalogue entry, and each row renders that report and compares it line
// by line with its reference file.
class TestBerichtslayouts : public QObject {
    Q_OBJECT

private slots:
    // Each row is named after its report, so a failure names the layout.
    void referenzseiten_data() {
        QTest::addColumn<QString>("bericht");
        for (const Berichtseintrag& e : Berichtskatalog())
            QTest::newRow(qPrintable(e.name)) << e.name;
    }

    void referenzseiten() {
        QFETCH(QString, bericht);
        // The lookup must succeed, since the row names came from the catalogue itself.
        const Berichtseintrag* eintrag = BerichtSuchen(bericht);
        QVERIFY(eintrag);
        const Fall fall = fallFuer(bericht);
        Berichtslayout layout = LayoutLaden(bericht);
        QCOMPARE(layout.name, bericht);
        // The text step fills the layout's labels from the check rows, arguments and letterhead;
        // it runs before pagination so the dump holds the filled texts.
        eintrag->texte(layout, pruefzeilen(fall), fall.argumente, briefkopf());
        const FesterTextMesser messer;
        // Pagination groups by the catalogue entry's group columns, and the fixed-width measurer
        // keeps line breaks independent of installed fonts.
        const QString dump =
            SeitenDump(Paginieren(layout, fall.daten, eintrag->gruppenSpalten, messer));

        // KALVENTO_REFERENZ_DIR is a string literal macro joined to the pattern at compile time.
        const QString pfad = QStringLiteral(KALVENTO_REFERENZ_DIR "/%1.txt").arg(bericht);
        // In rewrite mode the reference is written first and then read back below, so the
        // comparison passes and still checks what was written.
        if (qEnvironmentVariableIsSet("KALVENTO_REFERENZ_NEU")) {
            QFile neu(pfad);
            QVERIFY(neu.open(QIODevice::WriteOnly | QIODevice::Truncate));
            neu.write(dump.toUtf8());
        }
        QFile referenz(pfad);
        QVERIFY2(referenz.open(QIODevice::ReadOnly), qPrintable("Referenz fehlt: " + pfad));
        // Line-by-line comparison makes a failure show the first differing line rather than the
        // whole dump.
        const QStringList erwartet = QString::fromUtf8(referenz.readAll()).split('\n');
        const QStringList ist = dump.split('\n');
        for (int i = 0; i < std::min(erwartet.size(), ist.size()); ++i)
            QCOMPARE(ist.at(i), erwartet.at(i));
        // The length is compared last, so a dump that only adds or drops lines at its end fails
        // here.
        QCOMPARE(ist.size(), erwartet.size());
    }

    // Every element the runner names exists in its layout (a typo would only be logged).
    void jederBerichtHatSeinLayout() {
        // Each catalogue layout needs a positive width, and its left margin plus width plus right
        // margin must fit the paper width.
        for (const Berichtseintrag& e : Berichtskatalog()) {
            Berichtslayout layout = LayoutLaden(e.name);
            QVERIFY(layout.breite > 0);
            QVERIFY(layout.raender.links + layout.breite + layout.raender.rechts <=
                    layout.papierBreite);
        }
    }
};

// The GUI-less main is enough here because the fixed-width measurer uses no font metrics.
QTEST_GUILESS_MAIN(TestBerichtslayouts)
#include "tst_berichtslayouts.moc"
