// The report runner against a real installation database: the run-time texts of every
// report, the check query, error handling, printing jobs, the preview and the PDF export.

#include "../gemeinsam/grundumgebung.h"
#include "anzeigeformat.h"
#include "berichtkommandozeile.h"
#include "berichtsausgabe.h"
#include "berichtvorschau.h"
#include "berichtvorschaudrucken.h"
#include "database.h"
#include "druckereinstellung.h"
#include "installation.h"
#include "meldungen.h"
#include "programmumgebung.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvento;
using namespace kalvento::berichte;

namespace {

// Print target that stands in for the printer: initTestCase installs it with SetzeDruckziel, so
// every job a run sends lands here instead of on paper. Each job appends its document's page
// count, so three jobs of a one-page invoice read {1, 1, 1} and a run that printed nothing leaves
// the list empty.
class Druckaufzeichnung : public Druckziel {
public:
    // Called once per job, so the list length is the number of jobs; only the page count is kept,
    // not the content.
    void auftragDrucken(const Dokument& dokument) override {
        auftraege.append(dokument.seitenanzahl());
    }
    // Cleared by init before every test function and data row, so each test sees only its own
    // jobs.
    QList<int> auftraege; // page count of every job
};

// Records the messages and answers the preview's save dialog and questions from queues
// (no answer: the dialog is cancelled, a question takes its default button).
class Meldungsaufzeichnung : public data::MeldungsZiel {
public:
    // Text and symbol go into two parallel lists at the same index, so symbole.first() belongs to
    // texte.first().
    void melden(const QString& text, const QString&, data::MeldungsSymbol symbol) override {
        texte.append(text);
        symbole.append(symbol);
    }
    // The next queued answer is consumed front first; with an empty queue the default button is
    // taken: true unless "No" is the default. The overwrite question with "No" as default
    // therefore answers false when nothing is queued.
    bool fragen(const QString& text, const QString&, bool neinVorbelegt) override {
        gefragt.append(text);
        return antworten.isEmpty() ? !neinVorbelegt : antworten.takeFirst();
    }
    // The caption is always recorded. An empty QString stands for a cancelled dialog, which is
    // what a test gets when it queued no file name.
    QString dateiSpeichern(const QString& titel, const QString&, const QString&) override {
        dialoge.append(titel);
        return dateien.isEmpty() ? QString() : dateien.takeFirst();
    }
    // Assigning a fresh object resets all five lists at once; the global hook keeps pointing at
    // this same object, so it stays installed.
    void leeren() { *this = Meldungsaufzeichnung(); }
    QStringList texte;
    QList<data::MeldungsSymbol> symbole;
    QStringList gefragt, dialoge; // texts of the questions, captions of the dialogs
    // One entry is consumed per question, in the order the questions are asked.
    QList<bool> antworten;
    // One file name is consumed per save dialog; a second dialog with the queue empty is
    // cancelled.
    QStringList dateien;
};

// Texts of all elements of that name, on every page.
QStringList texte(const Dokument& d, const QString& name) {
    QStringList t;
    // Tests compare whole lists, so the order elemente() returns, such as group sums before the
    // total, is part of what they check.
    for (const Zeichenelement* e : d.elemente(name))
        t.append(e->text());
    return t;
}

// A missing element gives the marker "<fehlt>" rather than an empty string. Without it, an absent
// element would wrongly match an expected empty text such as the empty tax note of an invoice with
// VAT.
QString text(const Dokument& d, const QString& name) {
    const QStringList t = texte(d, name);
    return t.isEmpty() ? QStringLiteral("<fehlt>") : t.first();
}

// Builds the run arguments the way the tests need them: month 0 and an empty user for reports that
// take neither, and dunning level 1 unless a test asks for another.
Berichtsargumente argumente(const QString& bericht, int nummer, int jahr, int monat = 0,
                            const QString& anwender = {}, int mahnstufe = 1) {
    Berichtsargumente a;
    a.berichtsname = bericht;
    a.nummer = nummer;
    a.jahr = jahr;
    a.monat = monat;
    a.anwender = anwender;
    a.mahnstufenID = mahnstufe;
    return a;
}

// The values are bound to the "?" placeholders in the order given.
void ausfuehren(data::Database& db, const QString& sql, const QVariantList& werte = {}) {
    db.Execute(sql, werte);
}

// Inserts an invoice header for customer 1 with payment term 50 and status 10. The flags go in as
// 0 or 1. The creation date is the 2nd of the given month, with the month padded to two digits, so
// month 2 gives "-02-02".
void rechnung(data::Database& db, int nr, bool mwst, bool fahrt, bool gutschrift,
              const QString& anwender = "Administrator", int monat = 1) {
    ausfuehren(db,
               "INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, KundenNr, "
               "ZahlungsbedingungID, FahrtkostenJN, MwStJN, GutschriftJN, Verarbeitungsstatus, "
               "Kopftext, Fusstext, DatumAnlage, Anwender) VALUES (?, 2009, ?, 1, 50, ?, ?, ?, 10, "
               "?, ?, ?, ?)",
               {nr, monat, int(fahrt), int(mwst), int(gutschrift), "Kopf der Rechnung",
                "Fuß der Rechnung", QString("2009-%1-02").arg(monat, 2, 10, QChar('0')), anwender});
}

// Inserts one position with no discount; its value is hours times rate, so 1.5 × 45.55 = 68.325.
void position(data::Database& db, int nr, int pos, double stunden, double lohn, double mwst,
              const QString& taetigkeit = "Beratung") {
    ausfuehren(db,
               "INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, "
               "AnzahlStunden, Stundenlohn, Rabatt, Taetigkeit, MwSt) "
               "VALUES (?, 2009, ?, ?, ?, 0, ?, ?)",
               {nr, pos, stunden, lohn, taetigkeit, mwst});
}

} // namespace

// Runs the report runner against an installation built once in initTestCase and shared by every
// test. The print target, the message target and the preview hook are global, so they are set up
// once and reset before each test by init.
class TestBerichtlauf : public QObject {
    Q_OBJECT

    testhilfe::Grundumgebung m_umgebung; // the program directory with the database
    QTemporaryDir m_verzeichnis;         // files the tests write
    // Shared so that SetzeDruckziel can hold it; the same object serves every test and is emptied
    // in init.
    std::shared_ptr<Druckaufzeichnung> m_drucker;
    // Its address is handed to SetzeMeldungsZiel, so cleanupTestCase removes it from the hook
    // before the object is destroyed.
    Meldungsaufzeichnung m_meldungen;

    // Opens its own connection on each call. Tests take the count before and after a run to show
    // whether that run wrote a log entry.
    int logbuchZeilen() {
        data::Database db = data::OpenDatabase();
        return db.OpenRecordset("SELECT COUNT(*) FROM Logbuch", data::dbOpenSnapshot)
            .Fields(0)
            .toInt();
    }

    // Every row of the document tables, to show that the runner changes nothing.
    QString belegstand() {
        // Joins every field of every row of the five tables into one string, with '|' after each
        // field and a newline after each row. Two equal snapshots mean no row was added, removed
        // or changed between them.
        data::Database db = data::OpenDatabase();
        QString stand;
        for (const char* tabelle :
             {"RechnungsKopf", "Arbeitskopf", "Mahnvorschlag", "Buchungsjournal", "Logbuch"}) {
            data::Recordset rs =
                db.OpenRecordset(QString("SELECT * FROM %1").arg(tabelle), data::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                for (int i = 0; i < rs.FieldCount(); ++i)
                    stand += rs.Fields(i).toString() + '|';
                stand += '\n';
            }
        }
        return stand;
    }

    // A run that did not produce a document only warns and returns the null document, so callers
    // check it with QVERIFY(dok) before reading texts.
    std::shared_ptr<const Dokument> erstellen(const Berichtsargumente& a) {
        const Berichtslauf lauf = BerichtErstellen(a);
        if (lauf.ergebnis != Berichtsergebnis::Erstellt)
            qWarning("Bericht %s nicht erstellt", qPrintable(a.berichtsname));
        return lauf.dokument;
    }

private slots:
    // Runs once before all tests: the installation is created first so that OpenDatabase finds a
    // database, then the fixture rows go in, then the hooks are installed.
    void initTestCase() {
        QVERIFY(m_verzeichnis.isValid());
        // The program directory and its database must exist before the first OpenDatabase below.
        m_umgebung.installationAnlegen();

        data::Database db = data::OpenDatabase();
        // Emptied so that the single company row inserted next is the one the letterhead and bank
        // line print.
        ausfuehren(db, "DELETE FROM Adressen");
        // The logo path points into the temporary directory at a file that is never created;
        // rechnungskopfUndZahlungsziel relies on this to check that a missing logo gives no
        // picture and no error.
        ausfuehren(db,
                   "INSERT INTO Adressen (Name, Strasse, plz, Ort, Telefon, Telefax, Internet, "
                   "Bank, Blz, Konto, UStNr, logo) VALUES ('Velmar Software GmbH', "
                   "'Am Lindenhof 4', '12345', 'Lindenfeld', '0123 45678', '0123 45679', "
                   "'www.velmar.de', 'Sparkasse Lindenfeld', '10050000', '4711', "
                   "'DE123456789', ?)",
                   {m_verzeichnis.filePath("fehlt.png")});
        // Payment term 50 with 8 days. Every invoice uses it, and the due-date test adds these 8
        // days to the invoice date.
        ausfuehren(db, "INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, Zahlungsbedingung, "
                       "Skontotage) VALUES (50, '8 Tage netto', 8)");
        // The doubled quote is SQL escaping, so the stored name contains a single apostrophe. The
        // report texts must print it unchanged. AnredeID 3 prints as "Firma".
        ausfuehren(db, "INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, plz, "
                       "Ort, ZahlungsbedingungID) VALUES (1, 3, 'O''Brien', 'Anna', "
                       "'Hauptstraße 1', '54321', 'Birkenau', 50)");
        // Customer 2 has no first name and no payment term; the work reports and the third
        // appointment use it.
        ausfuehren(db, "INSERT INTO Kunden (KundenNr, AnredeID, Name, Strasse, plz, Ort) "
                       "VALUES (2, 3, 'Schule am Park', 'Parkweg 3', '54322', 'Eichental')");

        // Invoice 1: 100 at 19 %, 50 at 7 %, travel 1 × 100 km × 0,20 = 20; dated Friday.
        rechnung(db, 1, true, true, false);
        // Invoice 1 nets 100 + 50 = 150; with the 20 of travel below, the net total is 170.
        position(db, 1, 1, 1, 100, 19);
        position(db, 1, 2, 1, 50, 7);
        ausfuehren(db, "INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, "
                       "Kilometerbetrag, GefahreneKilometer, Positionstext) "
                       "VALUES (1, 2009, 1, 0.2, 100, 'Fahrt nach Birkenau')");
        // Invoice 2: the same positions without VAT and with a travel row that is not used.
        rechnung(db, 2, false, false, false);
        // Same positions as invoice 1, but the header has both the VAT and the travel flag off.
        position(db, 2, 1, 1, 100, 19);
        position(db, 2, 2, 1, 50, 7);
        // The travel row exists, but the header's flag is off, so rechnungssummen expects no fare
        // and no travel heading for this invoice.
        ausfuehren(db, "INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, "
                       "Kilometerbetrag, GefahreneKilometer) VALUES (2, 2009, 1, 0.2, 100)");
        // Credit note 3 with one position of 2,5 hours at 1234,5.
        rechnung(db, 3, true, false, true);
        // 2.5 × 1234.5 = 3086.25 net; 19 % of it is 586.3875, printed as 586,39, and the gross is
        // 3086.25 + 586.39 = 3672.64.
        position(db, 3, 1, 2.5, 1234.5, 19);
        // Invoice 4: 1,5 hours at 45,55 (68,325 exactly, 68,32499… in binary) and ten
        // positions of 0,10, all at 19 %.
        rechnung(db, 4, true, false, false);
        // 68,325 sits exactly on a half cent, so only decimal rounding gives 68,33. The ten
        // positions of 0,10 below add 1,00, for 69,33 net.
        position(db, 4, 1, 1.5, 45.55, 19);
        for (int p = 2; p <= 11; ++p)
            position(db, 4, p, 1, 0.1, 19);

        // Statistics of the user Meier: January 1000 net at 19 %, February 500 at 7 %.
        rechnung(db, 10, true, false, false, "Meier", 1);
        // 10 × 100 = 1000 net at 19 %: VAT 190, gross 1190.
        position(db, 10, 1, 10, 100, 19);
        rechnung(db, 11, true, false, false, "Meier", 2);
        // 5 × 100 = 500 net at 7 %: VAT 35, gross 535. Both invoices share one user, whom
        // rechnungsstatistik selects.
        position(db, 11, 1, 5, 100, 7);
        // Printed once their positions and travel costs are in: the database refuses them
        // afterwards.
        ausfuehren(db, "UPDATE RechnungsKopf SET Verarbeitungsstatus = 20");

        // Work report 1 (one day, travel costs, no day rate) and 2 (several days, day rate).
        ausfuehren(db, "INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, Monat, KundenNr, "
                       "EintaegigJN, MehrtaegigJN, DatumVon, DatumBis, ProgrammierungJN, "
                       "SchulungJN, FahrkostenJN, TagesPauschaleJN, Kopftext, Fusstext, "
                       "Verarbeitungsstatus, Anwender) VALUES (1, 2009, 3, 2, 1, 0, "
                       "'2009-03-02', '2009-03-03', 1, 1, 1, 0, 'Einsatz', 'Danke', 20, "
                       "'Administrator')");
        // First day: 2 hours, all counted under Kostenmit.
        ausfuehren(db, "INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, Datum, "
                       "Beginn, Ende, AnzahlStunden, Kostenmit, KostenOhne, Taetigkeit, "
                       "Stundenlohn, KlassenID) VALUES (1, 2009, 1, '2009-03-02', '08:00', "
                       "'10:00', 2, 2, 0, 'Installation', 85, 1)");
        // Second day: 1.5 hours, split 1 and 0.5; the report sums 3,50 hours and 0,50 under
        // KostenOhne.
        ausfuehren(db, "INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, Datum, "
                       "Beginn, Ende, AnzahlStunden, Kostenmit, KostenOhne, Taetigkeit, "
                       "Stundenlohn, KlassenID) VALUES (1, 2009, 2, '2009-03-03', '10:30', "
                       "'12:00', 1.5, 1, 0.5, 'Schulung', 85, 1)");
        // 2 trips at 0,30 per km over 84 km; the report prints these three values separately.
        ausfuehren(db, "INSERT INTO ArbeitsFahrkosten (ArbeitsNr, ArbeitsJahr, AnzahlFahrten, "
                       "Kilometerbetrag, GefahreneKilometer) VALUES (1, 2009, 2, 0.3, 84)");
        // Work report 2 is multi-day with a day rate and no travel. It has no end date, so the
        // report prints only the start date.
        ausfuehren(db, "INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, Monat, KundenNr, "
                       "EintaegigJN, MehrtaegigJN, DatumVon, FahrkostenJN, TagesPauschaleJN, "
                       "Verarbeitungsstatus, Anwender) VALUES (2, 2009, 3, 2, 0, 1, "
                       "'2009-03-05', 0, 1, 20, 'Administrator')");
        // A position with neither date nor times, only hours and an activity.
        ausfuehren(db, "INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, "
                       "AnzahlStunden, Kostenmit, KostenOhne, Taetigkeit) VALUES (2, 2009, 1, 8, "
                       "8, 0, 'Schulung')");

        // Dunning: invoice 1 at level 1 (fee set to 0,50) and level 2 (fee 5).
        ausfuehren(db, "UPDATE Mahnstufen SET Mahngebuehr = 0.5 WHERE MahnstufenID = 1");
        // Level 2 gets a fee of 5, which the letter prints and adds to the invoice amount.
        ausfuehren(db, "UPDATE Mahnstufen SET Mahngebuehr = 5 WHERE MahnstufenID = 2");
        // Two dunning proposals for the same invoice, one per level; the mahnstufe argument of a
        // run picks the row.
        for (int stufe : {1, 2}) {
            ausfuehren(db,
                       "INSERT INTO Mahnvorschlag (KundenNr, RechnungsNr, RechnungsJahr, "
                       "MahnstufenID, DatumFK, DatumAnlage, Anwender) VALUES (1, 1, 2009, ?, "
                       "'2009-02-16', '2009-02-16', 'Administrator')",
                       {stufe});
        }

        // Journal: January 2009 with two entries, opening balance 0.
        for (int nr : {1, 2}) {
            // Entry 1 is -12.5 and entry 2 is -25, with an opening balance of 0, so the closing
            // balance is -37,50.
            ausfuehren(db,
                       "INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, Monat, "
                       "Monatsanfangsbestand, BelegNr, BelegDatum, WertZustelldatum, "
                       "Verwendungszweck1, Betrag, SollHaben, TanNr) VALUES (?, 2009, 1, 0, ?, "
                       "'2009-01-05', '2009-01-06', 'Büromaterial', ?, 'S', '012345')",
                       {nr, QString("B-%1").arg(nr), -12.5 * nr});
        }

        // Software 3 with modules costing 100, 200, 300.
        ausfuehren(db, "INSERT INTO SoftwareKopf (SoftwareID, Name, Version) "
                       "VALUES (3, 'Kalkulator', '2.1')");
        // Modules cost 100, 200 and 300, for a sum of 600, with margins of 10, 20 and 30, for a
        // sum of 60.
        for (int m : {1, 2, 3}) {
            ausfuehren(db,
                       "INSERT INTO Softwarepositionen (SoftwareID, ModulID, Name, "
                       "ModulBeschreibung, Modulkosten, Marge) VALUES (3, ?, ?, 'Modul', ?, ?)",
                       {m, QString("Modul %1").arg(m), 100.0 * m, 10.0 * m});
        }

        // Project 4: durations 2,5 and 4 days, budget 15000, no description.
        ausfuehren(db, "INSERT INTO ProjektKopf (ProjektID, Name, KundenNr, SoftwareID, Leiter, "
                       "Beginn, Ende, BudgetJN, Budgetkosten, Beschreibung) VALUES (4, "
                       "'Umstellung', 1, 3, 'Meier', '2009-04-01', '2009-06-30', 1, 15000, '')");
        // Durations 2.5 and 4 give a total of 6.5 days.
        for (int p : {1, 2}) {
            ausfuehren(db,
                       "INSERT INTO Projektpositionen (ProjektID, PositionID, Name, "
                       "Beschreibung, Dauer, Projektkosten, Marge) VALUES (4, ?, 'Schritt', "
                       "'Arbeit', ?, 1000, 100)",
                       {p, p == 1 ? 2.5 : 4.0});
        }

        // Appointments of Meier in March 2009 at two customers.
        int termin = 1;
        // The customer list 1, 1, 2 gives appointment IDs 1 to 3 on day numbers 2 to 4 (termin +
        // 1, padded to two digits): two visits at customer 1, then one at customer 2.
        for (int kunde : {1, 1, 2}) {
            ausfuehren(db,
                       "INSERT INTO Termine (TerminID, Terminjahr, Monat, KundenNr, DatumBeginn, "
                       "DatumEnde, ZeitBeginn, ZeitEnde, Memo, Anwender) VALUES (?, 2009, 3, ?, "
                       "?, ?, '08:30', '10:00', 'Besuch', 'Meier')",
                       {termin, kunde, QString("2009-03-%1").arg(termin + 1, 2, 10, QChar('0')),
                        QString("2009-03-%1").arg(termin + 1, 2, 10, QChar('0'))});
            // The ID and the day number both advance with each appointment.
            ++termin;
        }
        // The runner opens its own connections, so this one is closed once the fixture is written.
        db.Close();

        // Installed after the data, so nothing printed or reported while building the fixture is
        // recorded.
        m_drucker = std::make_shared<Druckaufzeichnung>();
        SetzeDruckziel(m_drucker);
        data::SetzeMeldungsZiel(&m_meldungen);
    }

    // Removes both hooks so that no global points at members of this object after the tests end.
    void cleanupTestCase() {
        SetzeDruckziel(nullptr);
        data::SetzeMeldungsZiel(nullptr);
    }

    // Runs before every test function and every data row, so recorded jobs, messages and queued
    // answers never leak from one test into the next.
    void init() {
        // Hooks a test replaced must not outlive the locals they captured.
        VorschauAnzeigen() = [](QWidget* w) { delete w; };
        // Only the job list is cleared; the printer object itself stays installed.
        m_drucker->auftraege.clear();
        // Also drops answers and file names a test queued but never used.
        m_meldungen.leeren();
    }

    // One row per invoice. Multi-line labels are compared as a whole, with the lines separated by
    // "\n".
    void rechnungssummen_data() {
        QTest::addColumn<QString>("bericht");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("mwstZeilen"); // one line per rate, then the total
        QTest::addColumn<QString>("mwstBetraege");
        QTest::addColumn<QString>("brutto");
        QTest::addColumn<QString>("hinweis"); // the reason printed without VAT
        // The first row traces as follows: 7 % of 50 = 3,50 and 19 % of 120 = 22,80, so VAT totals
        // 26,30 and the gross is 170 + 26,30 = 196,30.
        QTest::addColumn<bool>("fahrtkosten");
        // The fare bears VAT at the invoice's rate: 19 % on 100 + 20, 7 % on 50.
        QTest::newRow("mit MwSt und Fahrt")
            << "rptRechnung" << 1 << "170,00 €"
            << "7 % MwSt auf 50,00 €\n19 % MwSt auf 120,00 €\nMwSt gesamt"
            << "3,50 €\n22,80 €\n26,30 €"
            << "196,30 €"
            << "" << true;
        // Invoice 2 has no VAT lines, so net and gross are the same 150,00 and the tax note is
        // printed instead.
        QTest::newRow("ohne MwSt und Fahrt")
            << "rptRechnung" << 2 << "150,00 €"
            << ""
            << ""
            << "150,00 €"
            << "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet." << false;
        // The credit note runs under its own report name; its amounts are traced at invoice 3 in
        // initTestCase.
        QTest::newRow("Gutschrift") << "rptGutschrift" << 3 << "3.086,25 €"
                                    << "19 % MwSt auf 3.086,25 €\nMwSt gesamt"
                                    << "586,39 €\n586,39 €"
                                    << "3.672,64 €"
                                    << "" << false;
        // Each position to the cent as printed (68,33 and ten times 0,10), the VAT once on
        // the rate's net sum: 69,33 × 19 % = 13,1727 (per position it would be 13,18).
        QTest::newRow("kaufmännisch gerundet") << "rptRechnung" << 4 << "69,33 €"
                                               << "19 % MwSt auf 69,33 €\nMwSt gesamt"
                                               << "13,17 €\n13,17 €"
                                               << "82,50 €"
                                               << "" << false;
    }
    // Reads the expected values by column name through QTEST; the two QFETCH calls below only need
    // values for branching.
    void rechnungssummen() {
        QFETCH(QString, bericht);
        QFETCH(int, nummer);
        const auto dok = erstellen(argumente(bericht, nummer, 2009));
        QVERIFY(dok);
        QTEST(text(*dok, "lblGesamt"), "netto");
        QTEST(text(*dok, "lblMwSt"), "mwstZeilen");
        QTEST(text(*dok, "lblMwStBetrag"), "mwstBetraege");
        QTEST(text(*dok, "lblBetrag"), "brutto");
        QTEST(text(*dok, "lblSteuerhinweis"), "hinweis");
        // Without VAT no position shows a rate.
        QFETCH(QString, hinweis);
        // The per-position rate column appears exactly when there is no tax note, that is, only on
        // invoices with VAT.
        QCOMPARE(texte(*dok, "MwSt").isEmpty(), !hinweis.isEmpty());
        // Only invoice 4 has a position on a half cent; checking it keeps the printed line and the
        // net total on the same rounding.
        if (nummer == 4) // the printed position agrees with the total it enters
            QCOMPARE(texte(*dok, "PositionsWert").first(), "68,33 €");
        QFETCH(bool, fahrtkosten);
        // Only invoice 1 prints a fare: 1 trip × 100 km × 0,20 = 20,00.
        QCOMPARE(texte(*dok, "FahrPreis"), fahrtkosten ? QStringList{"20,00 €"} : QStringList{});
        // The travel heading appears at most once per document.
        QCOMPARE(texte(*dok, "lblFahrkostenUeberschrift").size(), fahrtkosten ? 1 : 0);
    }

    // Checks the header, address block, company lines and payment terms of invoice 1 as printed.
    void rechnungskopfUndZahlungsziel() {
        const auto dok = erstellen(argumente("rptRechnung", 1, 2009));
        QVERIFY(dok);
        QCOMPARE(text(*dok, "lblRechnung"), "Rechnungs-Nr: 2009 - 1");
        QCOMPARE(text(*dok, "lblDatumRechnung"), "Rechnungsdatum: Freitag, 2. Januar 2009");
        QCOMPARE(text(*dok, "lblZahlungsbedingung"), "Zahlungsziel: 8 Tage netto");
        // 2 January + 8 days is Saturday the 10th: moved to Monday the 12th.
        QCOMPARE(text(*dok, "lblZahlbarBis"), "Zahlbar bis: Montag, 12. Januar 2009");
        QCOMPARE(text(*dok, "lblBriefkopf"),
                 "Velmar Software GmbH * Am Lindenhof 4 * 12345 Lindenfeld");
        QCOMPARE(text(*dok, "lblName"), "O'Brien Anna");
        // The salutation comes from AnredeID 3 of the customer row.
        QCOMPARE(text(*dok, "lblAnrede"), "Firma");
        QCOMPARE(text(*dok, "lblPlzOrt"), "54321 Birkenau");
        QCOMPARE(text(*dok, "lblUStNr"), "USt-IdNr.: DE123456789");
        QCOMPARE(text(*dok, "lblTelefonFax"), "fon: 0123 45678\nfax: 0123 45679\nwww.velmar.de");
        QCOMPARE(text(*dok, "lblBankverbindung"),
                 "Bankverbindung: Sparkasse Lindenfeld * Bankleitzahl: 10050000 * Konto-Nr: 4711");
        QCOMPARE(text(*dok, "lblKopftext"), "Kopf der Rechnung");
        QCOMPARE(text(*dok, "lblFusstext"), "Fuß der Rechnung");
        QCOMPARE(texte(*dok, "lblKopie"), QStringList{});
        QVERIFY(dok->logo.isNull()); // the logo file is missing: no picture, no error
        // The travel-cost footer follows the last position once.
        const auto& elemente = dok->seiten.last().elemente;
        // Indices into the last page's element list; the travel footer must come after the last
        // position.
        int letztePosition = -1, fahrpreis = -1;
        for (int i = 0; i < elemente.size(); ++i) {
            if (elemente[i].name == "PositionsWert")
                letztePosition = i;
            if (elemente[i].name == "FahrPreis")
                fahrpreis = i;
        }
        QVERIFY(letztePosition >= 0 && fahrpreis > letztePosition);

        // With kopieSichtbar set, the same invoice gains the "Kopie" label that the default run
        // above leaves out.
        Berichtsargumente kopie = argumente("rptRechnung", 1, 2009);
        kopie.kopieSichtbar = true;
        QCOMPARE(texte(*erstellen(kopie), "lblKopie"), QStringList{"Kopie"});
    }

    // The credit note uses the same data as an invoice but a different layout and number formats.
    void gutschriftOhneZahlungsziel() {
        const auto dok = erstellen(argumente("rptGutschrift", 3, 2009));
        QVERIFY(dok);
        QCOMPARE(text(*dok, "lblRechnung"), "Gutschrift-Nr: 2009 - 3");
        QCOMPARE(text(*dok, "lblDatumRechnung"), "Freitag, 2. Januar 2009");
        // A credit note has no payment term and no due date, although its header row carries
        // payment term 50.
        QVERIFY(texte(*dok, "lblZahlungsbedingung").isEmpty());
        QVERIFY(texte(*dok, "lblZahlbarBis").isEmpty());
        // The credit note prints the rate without grouping, the invoice with it.
        QCOMPARE(texte(*dok, "Stundenlohn"), QStringList{"1234,50"});
        QCOMPARE(texte(*dok, "AnzahlStunden"), QStringList{"2,50"});
        // The same row run through the invoice report shows the grouping comes from the report,
        // not from the data.
        const auto alsRechnung = erstellen(argumente("rptRechnung", 3, 2009));
        QCOMPARE(texte(*alsRechnung, "Stundenlohn"), QStringList{"1.234,50"});
        QCOMPARE(texte(*alsRechnung, "PositionsWert"), QStringList{"3.086,25 €"});
    }

    // Flags print as "X" or a single space. Totals, travel figures and the start times of both
    // days are checked.
    void arbeitsbericht() {
        const auto dok = erstellen(argumente("rptArbeitsbericht", 1, 2009));
        QVERIFY(dok);
        QCOMPARE(text(*dok, "lblEintaegigJN"), "X");
        QCOMPARE(text(*dok, "lblMehrtaegigJN"), " ");
        QCOMPARE(text(*dok, "lblKennzeichenProgrammierung"), "X");
        QCOMPARE(text(*dok, "lblKennzeichenSchulung"), "X");
        QCOMPARE(text(*dok, "lblKennzeichenAngebot"), " ");
        QCOMPARE(text(*dok, "lblKunde"), "Schule am Park");
        QCOMPARE(text(*dok, "lblOrt"), "Eichental");
        QCOMPARE(text(*dok, "lblDatumArbeitsbericht"), "02.03.2009 bis 03.03.2009");
        QCOMPARE(text(*dok, "lblArbeitsbericht"), "Arbeitsbericht-Nr: 2009 - 1");
        // 2 + 1.5 = 3,50 hours.
        QCOMPARE(text(*dok, "sumArbeitszeitGesamt"), "3,50");
        QCOMPARE(text(*dok, "sumKostenOhne"), "0,50");
        QCOMPARE(text(*dok, "lblAnzahlFahrten"), "2");
        // The leading space and the "à: €" prefix are part of the label's text.
        QCOMPARE(text(*dok, "lblKilometerBetrag"), " à: € 0,30");
        QCOMPARE(text(*dok, "lblGefahreneKilometer"), "84,00");
        QCOMPARE(texte(*dok, "Beginn"), (QStringList{"08:00", "10:30"}));
        // Without day rate no day-rate line; the hourly rate stays hidden.
        QVERIFY(texte(*dok, "lblTagespauschale").isEmpty());
        QVERIFY(texte(*dok, "lblStundenSatz").isEmpty());

        // The multi-day report has no end date, so only the start date is printed.
        const auto mehrtaegig = erstellen(argumente("rptArbeitsbericht", 2, 2009));
        QVERIFY(mehrtaegig);
        QCOMPARE(text(*mehrtaegig, "lblEintaegigJN"), " ");
        QCOMPARE(text(*mehrtaegig, "lblMehrtaegigJN"), "X");
        QCOMPARE(text(*mehrtaegig, "lblDatumArbeitsbericht"), "05.03.2009");
        QCOMPARE(text(*mehrtaegig, "lblTagespauschale"), "Tagespauschale:");
        QCOMPARE(text(*mehrtaegig, "lblTagespauschaleBetrag"), "à:");
        // No travel costs: the captions of the layout stay.
        QCOMPARE(text(*mehrtaegig, "lblAnzahlFahrten"), "0");
        QCOMPARE(text(*mehrtaegig, "lblKilometerBetrag"), "à: €");
    }

    // This layout variant shows the hourly rate of 85 that the plain work report hides.
    void arbeitsberichtSchuleZeigtStundensatz() {
        const auto dok = erstellen(argumente("rptArbeitsberichtSchule", 1, 2009));
        QVERIFY(dok);
        QCOMPARE(text(*dok, "lblStundenSatz"), " à: € 85,00");
        QCOMPARE(text(*dok, "lblStundensatzText"), "der Stundensatz beträgt:");
        QCOMPARE(text(*dok, "sumArbeitszeitGesamt"), "3,50");
        QCOMPARE(texte(*dok, "Datum"), (QStringList{"02.03.2009", "03.03.2009"}));
    }

    // Invoice 1 is 196,30 gross by the money rule (170,00 net, travel costs included). The
    // bank line stands on every letter, so a reminder without a fee says where to pay too.
    void mahnung_data() {
        // Each row gives a dunning level with its title, fee lines, bank-line count and total
        // lines.
        QTest::addColumn<int>("stufe");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QStringList>("gebuehr");
        QTest::addColumn<int>("bankzeilen");
        QTest::addColumn<QStringList>("gesamt");
        // Level 1 with its 0,50 fee prints neither the fee nor a total, yet the bank line still
        // appears once.
        QTest::newRow("Gebühr 0,50 versteckt")
            << 1 << "Zahlungserinnerung" << QStringList{} << 1 << QStringList{};
        // Level 2 prints the fee of 5 and the total 196,30 + 5 = 201,30.
        QTest::newRow("Gebühr 5") << 2 << "1. Mahnung" << QStringList{"5,00"} << 1
                                  << QStringList{"201,30"};
    }
    // Runs the dunning letter for invoice 1 at the row's level and checks its titles, amounts and
    // payment text.
    void mahnung() {
        QFETCH(int, stufe);
        // The last argument selects which of the two proposals for invoice 1 is printed.
        const auto dok = erstellen(argumente("rptMahnung", 1, 2009, 0, {}, stufe));
        QVERIFY(dok);
        QTEST(text(*dok, "lblUeberschrift"), "titel");
        QTEST(text(*dok, "lblUeberschrift1"), "titel");
        QCOMPARE(text(*dok, "lblRechnungsNr"), "2009-1");
        QCOMPARE(text(*dok, "lblMahnstufenID"), QString::number(stufe));
        // The grace period of 7 days comes from the installation's level table; initTestCase
        // changes only the fees.
        QCOMPARE(text(*dok, "lblNachfrist"), "7");
        QCOMPARE(text(*dok, "lblDatumAnlage"), "Montag, 16. Februar 2009");
        QTEST(texte(*dok, "lblMahnBetrag"), "gebuehr");
        QFETCH(QStringList, gebuehr);
        // The currency sign and the fee caption appear exactly as often as the fee itself: once at
        // level 2, never at level 1.
        QCOMPARE(texte(*dok, "lblWaehrung").size(), gebuehr.size());
        QCOMPARE(texte(*dok, "lblMahngebuehren").size(), gebuehr.size());
        QTEST(int(texte(*dok, "lblBankverbindung").size()), "bankzeilen");
        QCOMPARE(text(*dok, "lblRechnungsbetragText"),
                 "Rechnungsbetrag der Rechnung 2009-1 vom 02.01.2009");
        QCOMPARE(text(*dok, "lblRechnungsbetrag"), "196,30");
        QTEST(texte(*dok, "lblGesamtbetrag"), "gesamt");
        // No payment date kept with the entry: the letter's date plus the grace period.
        QCOMPARE(text(*dok, "lblZahlbarBis"), "Bitte überweisen Sie den Betrag bis zum "
                                              "23.02.2009 auf unser unten genanntes Konto.");
    }

    // Number 0 and month 1 select the journal of the first month of the year.
    void buchungsjournal() {
        const auto dok = erstellen(argumente("rptBuchungsjournal", 0, 2009, 1));
        QVERIFY(dok);
        QCOMPARE(text(*dok, "lblJahr"), "2009");
        QCOMPARE(text(*dok, "lblMonat"), "Januar");
        QCOMPARE(text(*dok, "lblPositionen"), "2");
        QCOMPARE(text(*dok, "lblSaldo"), ",00 EUR"); // "#,###.00" has no leading zero
        // 0 - 12,50 - 25,00 = -37,50.
        QCOMPARE(text(*dok, "lblEndbestand"), "-37,50 EUR");
        QCOMPARE(texte(*dok, "Betrag"), (QStringList{"-12,50", "-25,00"}));
        QCOMPARE(texte(*dok, "lblEUR"), (QStringList{"EUR", "EUR"}));
        QCOMPARE(texte(*dok, "TanNr"), (QStringList{"012345", "012345"}));
        // The count covers both separator names together over the two entries.
        QCOMPARE(dok->elemente("linTrenner1").size() + dok->elemente("linTrenner2").size(), 4);
    }

    // Month 0 and a user name select the whole year of that user's invoices, grouped by month.
    void rechnungsstatistik() {
        const auto dok = erstellen(argumente("rptRechnungsStatistik", 0, 2009, 0, "Meier"));
        QVERIFY(dok);
        QCOMPARE(text(*dok, "lblAnwender"), "Meier");
        QCOMPARE(text(*dok, "lblJahr"), "2009");
        QCOMPARE(texte(*dok, "Monat"), (QStringList{"1", "2"}));
        // Two groups, each closed by its own sums, and one total line over all rows.
        QCOMPARE(texte(*dok, "lblSummen"), (QStringList{"Summen:", "Summen:"}));
        // The group sums come first, then the total: 1000 + 500 = 1500.
        QCOMPARE(texte(*dok, "sumVorSteuer"), (QStringList{"1.000,00", "500,00", "1.500,00"}));
        // 1190 + 535 = 1725.
        QCOMPARE(texte(*dok, "sumGesamtUmsatz"), (QStringList{"1.190,00", "535,00", "1.725,00"}));
        // 190 + 35 = 225.
        QCOMPARE(texte(*dok, "sumMWST"), (QStringList{"190,00", "35,00", "225,00"}));
        QCOMPARE(texte(*dok, "sumAnzahlStunden"), (QStringList{"10,00", "5,00", "15,00"}));
        QCOMPARE(texte(*dok, "lblGesamt"), QStringList{"Gesamt:"});
    }

    // The software report takes no year, so 0 is passed.
    void software() {
        const auto dok = erstellen(argumente("rptSoftware", 3, 0));
        QVERIFY(dok);
        QCOMPARE(text(*dok, "lblSoftwareBeschreibung"), "Kalkulator 2.1");
        QCOMPARE(text(*dok, "sumModulkosten"), "600,00");
        QCOMPARE(text(*dok, "sumMarge"), "60,00");
        QCOMPARE(texte(*dok, "ModulName"), (QStringList{"Modul 1", "Modul 2", "Modul 3"}));
    }

    // Month 3 and the user select the three appointments from initTestCase.
    void termine() {
        const auto dok = erstellen(argumente("rptTermine", 0, 2009, 3, "Meier"));
        QVERIFY(dok);
        QCOMPARE(text(*dok, "lblTerminUeberschrift"), "Mitarbeiter: Meier / Monat: März");
        // Each customer's name once, above that customer's appointments.
        QCOMPARE(texte(*dok, "Name"), (QStringList{"O'Brien", "Schule am Park"}));
        QStringList folge;
        // Walks the first page in element order to check that each group heading is followed by
        // that customer's own dates.
        for (const Zeichenelement& e : dok->seiten.first().elemente) {
            if (e.name == "Name" || e.name == "DatumBeginn")
                folge.append(e.text());
        }
        QCOMPARE(folge,
                 (QStringList{"O'Brien", "02.03.09", "03.03.09", "Schule am Park", "04.03.09"}));
    }

    void projekte() {
        const auto dok = erstellen(argumente("rptProjekte", 4, 0));
        QVERIFY(dok);
        // 2.5 + 4 = 6,5, printed with a single decimal.
        QCOMPARE(text(*dok, "lblDauer"), "6,5");
        // An empty description prints this placeholder text.
        QCOMPARE(text(*dok, "lblMemo"), "keine Informationen vorhanden ...");
        QCOMPARE(text(*dok, "lblBudgetiertJN"), "X");
        QCOMPARE(text(*dok, "lblBudgetKosten"), "15.000,00 €");
        QCOMPARE(text(*dok, "lblProjektbeschreibung"), "4: Umstellung");
        QCOMPARE(text(*dok, "lblSoftware"), "Kalkulator 2.1");
        QCOMPARE(text(*dok, "lblKunde"), "O'Brien");
        QCOMPARE(text(*dok, "lblDatumVon"), "01.04.2009");
        QCOMPARE(text(*dok, "lblDatumBis"), "30.06.2009");
    }

    // Invoice 99 does not exist. This yields the KeineDaten result: no document, no print job, no
    // message and no log entry.
    void keineDatenKeinBerichtKeineMeldung() {
        const int log = logbuchZeilen();
        const Berichtslauf lauf = BerichtErstellen(argumente("rptRechnung", 99, 2009));
        QCOMPARE(lauf.ergebnis, Berichtsergebnis::KeineDaten);
        QVERIFY(!lauf.dokument);
        // With true the runner sends jobs to the print target; with false it hands a preview to
        // VorschauAnzeigen, as the later tests show.
        BerichtVorschauDrucken("rptRechnung", true, 1, 99, 2009, 0, {}, false, 1);
        QVERIFY(m_drucker->auftraege.isEmpty());
        QVERIFY(m_meldungen.texte.isEmpty());
        QCOMPARE(logbuchZeilen(), log);
    }

    // Names that do not match a report exactly, including the same name in lower case and the
    // empty name.
    void unbekannterBerichtTutNichts_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("unbekannt") << "rptUnbekannt";
        QTest::newRow("andere Schreibweise") << "rptrechnung";
        QTest::newRow("leer") << "";
    }
    // Neither printing nor preview may react to an unknown name, and BerichtErstellen must report
    // UnbekannterBericht.
    void unbekannterBerichtTutNichts() {
        QFETCH(QString, name);
        const int log = logbuchZeilen();
        bool vorschau = false;
        // The hook captures a local by reference; init replaces it before the next test, so the
        // reference cannot outlive this function.
        VorschauAnzeigen() = [&](QWidget* w) {
            vorschau = true;
            delete w;
        };
        // Both modes are tried: the print mode and the preview mode.
        BerichtVorschauDrucken(name, true, 1, 1, 2009, 0, {}, false, 1);
        BerichtVorschauDrucken(name, false, 1, 1, 2009, 0, {}, false, 1);
        QVERIFY(m_drucker->auftraege.isEmpty());
        QVERIFY(!vorschau);
        QVERIFY(m_meldungen.texte.isEmpty());
        QCOMPARE(logbuchZeilen(), log);
        QCOMPARE(BerichtErstellen(argumente(name, 1, 2009)).ergebnis,
                 Berichtsergebnis::UnbekannterBericht);
    }

    // A count of 0 must give no job at all rather than a default single copy.
    void anzahlDruckauftraege_data() {
        QTest::addColumn<int>("anzahl");
        QTest::newRow("drei") << 3;
        QTest::newRow("keiner") << 0;
    }
    void anzahlDruckauftraege() {
        QFETCH(int, anzahl);
        const QString vorher = belegstand();
        BerichtVorschauDrucken("rptRechnung", true, anzahl, 1, 2009, 0, {}, false, 1);
        // Each copy is its own job of the one-page invoice, so a count of 3 gives {1, 1, 1}.
        QCOMPARE(m_drucker->auftraege, QList<int>(anzahl, 1));
        QVERIFY(m_meldungen.texte.isEmpty());
        // Printing must not touch the document tables or the log.
        QCOMPARE(belegstand(), vorher); // the runner changes no data
    }

    // Sends the run to the system printer under a name that does not exist and checks the one
    // error message.
    void fehlenderDruckerMeldetDruckfehler() {
        SetzeDruckziel(nullptr); // the system printer
        // A printer name that does not exist makes the job fail.
        data::SetzeStandarddrucker("Kein Drucker dieses Namens");
        // The setter round-trips the name, so the failure below comes from the printer and not
        // from a lost setting.
        QCOMPARE(data::Standarddrucker(), "Kein Drucker dieses Namens");
        BerichtVorschauDrucken("rptRechnung", true, 2, 1, 2009, 0, {}, false, 1);
        // Restored before the assertions, because a failing QCOMPARE returns from the function and
        // would leave the next tests on the system printer.
        data::SetzeStandarddrucker(QString());
        SetzeDruckziel(m_drucker);
        // One message for the failed job; the engine's own text is not shown.
        QCOMPARE(m_meldungen.texte,
                 QStringList{"Drucken fehlgeschlagen!\r\nBitte kontrollieren Sie die Verbindung "
                             "zu Ihrem Drucker!"});
        QCOMPARE(m_meldungen.symbole.first(), data::MeldungsSymbol::Fehler);
    }

    // Removes the stored query of the dunning report so that the run fails, then checks that the
    // failure is logged and no message is shown.
    void fehlerImLaufWirdProtokolliertOhneMeldung() {
        data::Database db = data::OpenDatabase();
        data::Recordset alt = db.OpenRecordset(
            "SELECT * FROM MSysAbfragen WHERE Name = 'qryrptMahnungen'", data::dbOpenSnapshot);
        // The row must exist, or the deletion below would not make the run fail.
        QVERIFY(!alt.Eof());
        QVariantList zeile;
        QStringList spalten;
        // The column names and values are kept so that the row can be put back unchanged.
        for (int i = 0; i < alt.FieldCount(); ++i) {
            spalten.append(alt.FieldName(i));
            zeile.append(alt.Fields(i));
        }
        ausfuehren(db, "DELETE FROM MSysAbfragen WHERE Name = 'qryrptMahnungen'");
        const int log = logbuchZeilen();
        // Print mode at level 2; this run needs the deleted query.
        BerichtVorschauDrucken("rptMahnung", true, 1, 1, 2009, 0, {}, false, 2);
        // Put back before any assertion for the same reason as the printer reset: a failure must
        // not leave later dunning tests broken.
        ausfuehren(db,
                   QString("INSERT INTO MSysAbfragen (%1) VALUES (%2)")
                       .arg(spalten.join(','), QStringList(spalten.size(), "?").join(',')),
                   zeile);
        QVERIFY(m_drucker->auftraege.isEmpty());
        QVERIFY(m_meldungen.texte.isEmpty());
        // Exactly one new log row for the failed run.
        QCOMPARE(logbuchZeilen(), log + 1);
        // The newest row by rowid is the one this run wrote.
        data::Recordset eintrag = db.OpenRecordset(
            "SELECT Beschreibung, Funktionsname FROM Logbuch ORDER BY rowid DESC LIMIT 1",
            data::dbOpenSnapshot);
        QCOMPARE(eintrag.Fields("Beschreibung").toString(), "Fehler Bericht Drucken");
        QCOMPARE(eintrag.Fields("Funktionsname").toString(), "BerichtVorschauDrucken;rptMahnung");
        // The report builds again, which shows the restored row works.
        QVERIFY(erstellen(argumente("rptMahnung", 1, 2009, 0, {}, 2)));
    }

    // Opens the preview, prints from it and exports PDF through the recorded save dialog in
    // several cases.
    void vorschauMitSeitenDruckUndExport() {
        BerichtVorschau* vorschau = nullptr;
        // Unlike init's hook, this one keeps the widget, and the unique_ptr below takes ownership.
        VorschauAnzeigen() = [&](QWidget* w) { vorschau = qobject_cast<BerichtVorschau*>(w); };
        BerichtVorschauDrucken("rptRechnung", false, 1, 1, 2009, 0, {}, false, 1);
        QVERIFY(vorschau);
        std::unique_ptr<BerichtVorschau> besitz(vorschau);
        QCOMPARE(vorschau->windowTitle(), "Vorschau - Rechnung");
        // Pages are counted from 0.
        QCOMPARE(vorschau->aktuelleSeite(), 0);
        // Opening the preview prints nothing until its print button is pressed.
        QVERIFY(m_drucker->auftraege.isEmpty());

        vorschau->findChild<QPushButton*>("cmdDrucken")->click();
        QCOMPARE(m_drucker->auftraege, QList<int>{1});

        const QString ziel = m_verzeichnis.filePath("vorschau.pdf");
        // Queued name for the next save dialog.
        m_meldungen.dateien = {ziel};
        vorschau->findChild<QPushButton*>("cmdPdfExportieren")->click();
        QCOMPARE(m_meldungen.dialoge, QStringList{"PDF exportieren"});
        // More than 1000 bytes shows that real PDF content was written, not an empty file.
        QVERIFY(QFileInfo(ziel).size() > 1000);
        QVERIFY(m_meldungen.texte.isEmpty());

        // A cancelled dialog writes nothing and says nothing.
        vorschau->findChild<QPushButton*>("cmdPdfExportieren")->click();
        QCOMPARE(m_meldungen.dialoge.size(), 2);
        QVERIFY(m_meldungen.texte.isEmpty());

        // Anything but a PDF file is an invalid export format.
        m_meldungen.dateien = {m_verzeichnis.filePath("vorschau.xls")};
        vorschau->findChild<QPushButton*>("cmdPdfExportieren")->click();
        // The format message comes first; the second message is not checked here.
        QCOMPARE(m_meldungen.texte.size(), 2);
        QCOMPARE(m_meldungen.texte.first(),
                 "Sie haben eine ungültige Format-Vorlage beim exportieren angegeben!");
        QVERIFY(!QFileInfo::exists(m_verzeichnis.filePath("vorschau.xls")));

        // A name typed without extension is written as a PDF file ...
        m_meldungen.leeren();
        const QString ohneEndung = m_verzeichnis.filePath("ohneEndung");
        m_meldungen.dateien = {ohneEndung};
        vorschau->findChild<QPushButton*>("cmdPdfExportieren")->click();
        QVERIFY(m_meldungen.texte.isEmpty());
        QVERIFY(m_meldungen.gefragt.isEmpty());
        // ".pdf" is appended to a name given without extension.
        const QString mitEndung = ohneEndung + ".pdf";
        QVERIFY(QFileInfo(mitEndung).size() > 1000);
        // ... but an existing PDF the file dialog did not ask about is replaced only when the
        // user says so; "Nein" is the default.
        QFile(mitEndung).resize(10);
        m_meldungen.dateien = {ohneEndung};
        vorschau->findChild<QPushButton*>("cmdPdfExportieren")->click();
        // The question shows the full path with native separators.
        QCOMPARE(m_meldungen.gefragt, QStringList{QString("Die Datei %1 ist bereits vorhanden.\n"
                                                          "Soll sie ersetzt werden?")
                                                      .arg(QDir::toNativeSeparators(mitEndung))});
        // No answer was queued, so the default "Nein" kept the 10-byte file.
        QCOMPARE(QFileInfo(mitEndung).size(), 10);
        m_meldungen.dateien = {ohneEndung};
        // The queued "yes" makes the next overwrite question replace the file.
        m_meldungen.antworten = {true};
        vorschau->findChild<QPushButton*>("cmdPdfExportieren")->click();
        QCOMPARE(m_meldungen.gefragt.size(), 2);
        QVERIFY(QFileInfo(mitEndung).size() > 1000);
        QVERIFY(m_meldungen.texte.isEmpty());
    }

    // Zoom needs real widget sizes, so the preview is shown as a window.
    void vorschauZoom() {
        BerichtVorschau* vorschau = nullptr;
        VorschauAnzeigen() = [&](QWidget* w) { vorschau = qobject_cast<BerichtVorschau*>(w); };
        BerichtVorschauDrucken("rptRechnung", false, 1, 1, 2009, 0, {}, false, 1);
        QVERIFY(vorschau);
        std::unique_ptr<BerichtVorschau> besitz(vorschau);
        // The window must be exposed before the viewport has a size worth comparing.
        vorschau->resize(900, 700);
        vorschau->show();
        QVERIFY(QTest::qWaitForWindowExposed(vorschau));
        auto* bereich = vorschau->findChild<QScrollArea*>("scrSeite");
        auto* zoom = vorschau->findChild<QComboBox*>("cmbZoom");
        QVERIFY(bereich && zoom);
        // Fills means at most the available space and less than 20 pixels short of it: with a
        // 600-pixel viewport, 581 to 600 passes.
        const auto fuellt = [&](int ist, int platz) { return ist > platz - 20 && ist <= platz; };

        // Opened as a whole page: the page fills the visible area's height.
        QCOMPARE(zoom->currentText(), "Ganze Seite");
        QVERIFY2(fuellt(bereich->widget()->height(), bereich->viewport()->height()),
                 qPrintable(QString("%1 von %2")
                                .arg(bereich->widget()->height())
                                .arg(bereich->viewport()->height())));
        // ... and follows the window.
        vorschau->resize(900, 1000);
        // QTRY_VERIFY, because the layout follows the resize only after events are processed.
        QTRY_VERIFY(fuellt(bereich->widget()->height(), bereich->viewport()->height()));

        zoom->setCurrentText("100 %");
        // "100 %" gives a zoom factor of 1.
        QVERIFY(qAbs(vorschau->zoomfaktor() - 1.0) < 0.01);
        zoom->setCurrentText("Seitenbreite");
        // Page width fills the viewport's width instead of its height.
        QVERIFY(fuellt(bereich->widget()->width(), bereich->viewport()->width()));
    }

    // Builds a journal long enough to span more than two pages and steps through it with the
    // navigation buttons.
    void vorschauBlaettert() {
        // A journal of 60 entries spans several pages.
        data::Database db = data::OpenDatabase();
        // Sixty entries of 1 for month 2, so the first month's journal stays as buchungsjournal
        // expects it.
        for (int nr = 100; nr < 160; ++nr) {
            ausfuehren(db,
                       "INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, Monat, "
                       "Monatsanfangsbestand, BelegDatum, Betrag, SollHaben) "
                       "VALUES (?, 2009, 2, 0, '2009-02-01', 1, 'H')",
                       {nr});
        }
        auto dok = erstellen(argumente("rptBuchungsjournal", 0, 2009, 2));
        QVERIFY(dok && dok->seitenanzahl() > 2);
        // Built directly from the document on the stack, without the runner or the hook.
        BerichtVorschau vorschau(dok);
        auto* naechste = vorschau.findChild<QPushButton*>("cmdNaechsteSeite");
        auto* letzte = vorschau.findChild<QPushButton*>("cmdLetzteSeite");
        auto* erste = vorschau.findChild<QPushButton*>("cmdErsteSeite");
        // On the first page, the button to the first page is disabled.
        QVERIFY(!erste->isEnabled());
        naechste->click();
        QCOMPARE(vorschau.aktuelleSeite(), 1);
        letzte->click();
        QCOMPARE(vorschau.aktuelleSeite(), dok->seitenanzahl() - 1);
        // On the last page, both forward buttons are disabled.
        QVERIFY(!naechste->isEnabled() && !letzte->isEnabled());
        erste->click();
        QCOMPARE(vorschau.aktuelleSeite(), 0);
        const QString seiteEins = QString("Seite: 1 / %1").arg(dok->seitenanzahl());
        // Each page carries its number and the page count.
        QCOMPARE(texte(*dok, "lblSeite").first(), seiteEins);
    }

    // Writes invoice 1 to PDF from the command line and reads the text back with pdftotext.
    void pdfEndeZuEnde() {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        // The external tool is optional; without it the test is skipped rather than failed.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext ist nicht installiert");
        const QString pdf = m_verzeichnis.filePath("rechnung.pdf");
        const auto ausgang =
            BerichtKommandozeile({"kalvento", "--bericht", "rptRechnung", "--nummer", "1", "--jahr",
                                  "2009", "--pdf", pdf});
        // In-process call: a successful run returns exit code 0.
        QCOMPARE(ausgang, std::optional<int>(0));
        QProcess p;
        // "-layout" keeps each printed line together so whole phrases can be matched; "-" writes
        // the text to standard output.
        p.start(pdftotext, {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished());
        const QString inhalt = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* erwartet :
             {"Rechnung", "Rechnungs-Nr: 2009 - 1", "Seite: 1 / 1", "O'Brien Anna", "Beratung",
              "100,00 €", "170,00 €", "26,30 €", "196,30 €", "Zahlbar bis: Montag, 12. Januar 2009",
              "Bankverbindung: Sparkasse Lindenfeld"})
            QVERIFY2(inhalt.contains(QString::fromUtf8(erwartet)), erwartet);
    }

    // Expected exit codes: 2 for bad arguments, 3 for an unknown report, 4 for no data, 5 for no
    // database, 6 for failed output and 0 for success, each with part of the error text.
    void kommandozeile_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("ausgang");
        QTest::addColumn<QString>("meldung");
        const QString pdf = m_verzeichnis.filePath("k.pdf");
        QTest::newRow("unbekannter Bericht") << QStringList{"--bericht", "rptNichts", "--pdf", pdf}
                                             << 3 << "Unbekannter Bericht \"rptNichts\"";
        QTest::newRow("keine Daten") << QStringList{"--bericht", "rptRechnung", "--nummer", "99",
                                                    "--jahr",    "2009",        "--pdf",    pdf}
                                     << 4 << "keine Daten gefunden";
        // The number is too large for the option, and no year is given.
        QTest::newRow("Nummer zu groß")
            << QStringList{"--bericht", "rptRechnung", "--nummer", "40000", "--pdf", pdf} << 2
            << "Ungültiger Wert für --nummer";
        // A report without any output option counts as a bad argument.
        QTest::newRow("ohne Ausgabe")
            << QStringList{"--bericht", "rptRechnung"} << 2 << "genau eine Ausgabe";
        QTest::newRow("kein PDF-Name")
            << QStringList{"--bericht", "rptRechnung", "--nummer", "1",
                           "--jahr",    "2009",        "--pdf",    m_verzeichnis.filePath("k.txt")}
            << 6 << "ungültige Format-Vorlage";
        // The subdirectory "fehlt" is never created, so writing into it fails.
        QTest::newRow("Verzeichnis nicht beschreibbar")
            << QStringList{"--bericht", "rptRechnung",
                           "--nummer",  "1",
                           "--jahr",    "2009",
                           "--pdf",     m_verzeichnis.filePath("fehlt/k.pdf")}
            << 6 << "Der Zugriff wurde verweigert!";
        // This path is never created, so no database is found there.
        QTest::newRow("Programmverzeichnis ohne Datenbank")
            << QStringList{"--bericht",     "rptRechnung",
                           "--nummer",      "1",
                           "--jahr",        "2009",
                           "--verzeichnis", m_verzeichnis.filePath("fehlt"),
                           "--pdf",         pdf}
            << 5 << "Bitte das Programmverzeichnis mit --verzeichnis angeben.";
        // The long name is the same option: given last, it wins over "--verzeichnis".
        QTest::newRow("--programmverzeichnis ist dieselbe Angabe")
            << QStringList{"--bericht",
                           "rptRechnung",
                           "--nummer",
                           "1",
                           "--jahr",
                           "2009",
                           "--programmverzeichnis",
                           m_verzeichnis.filePath("fehlt"),
                           "--pdf",
                           pdf}
            << 5 << m_verzeichnis.filePath("fehlt");
        // A dunning letter at level 2 succeeds and writes nothing to standard error.
        QTest::newRow("Mahnung als PDF")
            << QStringList{"--bericht", "rptMahnung",  "--nummer", "1",     "--jahr",
                           "2009",      "--mahnstufe", "2",        "--pdf", pdf}
            << 0 << "";
    }
    // Runs the separate report executable as a child process and checks its exit code and error
    // output.
    void kommandozeile() {
        QFETCH(QStringList, argumente);
        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program render without a display.
        umgebung.insert("QT_QPA_PLATFORM", "offscreen");
        umgebung.insert("XDG_CONFIG_HOME", m_verzeichnis.filePath("config")); // no user settings
        p.setProcessEnvironment(umgebung);
        // The real program directory comes first; rows giving their own directory override it
        // because their option appears later.
        p.start(KALVENTO_BERICHT_PROGRAMM,
                QStringList{"--verzeichnis", m_umgebung.verzeichnis()} + argumente);
        // Waits up to 30 seconds; a timeout fails the test.
        QVERIFY(p.waitForFinished(30000));
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        QTEST(p.exitCode(), "ausgang");
        QFETCH(QString, meldung);
        // contains("") is always true, so the success row needs the additional check below.
        QVERIFY2(fehler.contains(meldung), qPrintable(fehler));
        if (meldung.isEmpty())
            QVERIFY2(fehler.trimmed().isEmpty(), qPrintable(fehler));
    }

    // An argument list without --bericht yields no exit code at all, unlike the bad-value rows
    // above.
    void ohneBerichtKeineKommandozeile() {
        QCOMPARE(BerichtKommandozeile({"kalvento", "--irgendwas"}), std::nullopt);
    }
};

// Creates the application object the widget tests need and runs the private slots in declaration
// order.
QTEST_MAIN(TestBerichtlauf)
#include "tst_berichtlauf.moc"
