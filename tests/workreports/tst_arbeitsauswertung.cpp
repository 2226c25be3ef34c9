// The yearly hours statistics and the reprint list on their real widgets: the figures per
// user and month, the list's filter by year, month and user, the rights rule of both
// windows, preview and reprint with the status they leave, and the refusal without a line.
// Figures, filter and reprint run on the local file and, when there is a test server
// (KALVENTO_TEST_SERVER), on the server too.
#include "arbeitsberichtstest.h"
#include "berichtvorschau.h"
#include "frmarbeitsberichtnachdruck.h"
#include "frmarbeitszeitgesamt.h"
#include "frmmdi.h"
#include "modzeiten.h"

#include <QRadioButton>
#include <QTreeWidget>

using namespace kalvento;
using namespace kalvento::workreports;
using kalvento::shell::Symbol;
using namespace testhilfe;

namespace {

// A header written directly: its year, month of creation, user, status and customer 1.
void Kopf(int nr, int jahr, int monat, const QString& anwender, int status = 10) {
    // Inserts a header for customer 1 with programming marked, training unmarked, the remark
    // "Rückruf" and a creation date on the 3rd of the month. GedrucktJN is 1 exactly when the
    // status is 20 or more, so Kopf(5, 2024, 3, "Tester", 20) gives a printed header created on
    // 03.03.2024.
    Ausfuehren(QStringLiteral("INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, Monat, KundenNr, "
                              "Bemerkung, EintaegigJN, ProgrammierungJN, SchulungJN, "
                              "Verarbeitungsstatus, GedrucktJN, DatumAnlage, Anwender) VALUES "
                              "(?, ?, ?, 1, 'Rückruf', 1, 1, 0, ?, ?, ?, ?)"),
               {nr, jahr, monat, status, int(status >= 20), QDate(jahr, monat, 3), anwender});
}

// A position; an invalid date stores a position without a day.
void Position(int nr, int jahr, int pos, const QDate& datum, double stunden, double mit,
              double ohne) {
    // Every position runs from 08:00 to 12:00 at rate 80 with the activity Beratung; only the
    // hours, the charged (mit) and the uncharged (ohne) hours vary. An invalid QDate binds a null
    // QVariant, so the date column gets NULL, and the statistics list such rows under "Noch
    // Offen".
    Ausfuehren(QStringLiteral("INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, "
                              "Datum, Beginn, Ende, AnzahlStunden, Kostenmit, KostenOhne, "
                              "Taetigkeit, Stundenlohn, KlassenID) VALUES (?, ?, ?, ?, '08:00', "
                              "'12:00', ?, ?, ?, 'Beratung', 80, 0)"),
               {nr, jahr, pos, datum.isValid() ? QVariant(datum) : QVariant(), stunden, mit, ohne});
}

void AnwenderAnlegen(const QString& name) {
    Ausfuehren(QStringLiteral("INSERT INTO Anwender (Anwender) VALUES (?)"), {name});
}

// Tester: 2024 three reports (January, two in March) with positions in January, March and
// one without a day; 2025 one report without positions. Berta: 2024 one report in March,
// 2022 more than a thousand hours in June and July. Nobody has anything in 2023.
void Bestand() {
    // Both users get an Anwender row. Report numbers repeat across years, which
    // nachdruckNimmtDasJahrDerListe uses later with a second number 1 in 2025.
    AnwenderAnlegen(QStringLiteral("Tester"));
    AnwenderAnlegen(QStringLiteral("Berta"));
    // Tester's 2024 hours by position date: January 4 + 2,5 = 6,5 (5,5 charged, 1 not), March
    // 1,25, and 2 hours without a day, for 9,75 in all.
    Kopf(1, 2024, 1, QStringLiteral("Tester"));
    Position(1, 2024, 1, QDate(2024, 1, 10), 4, 3, 1);
    Position(1, 2024, 2, QDate(2024, 1, 20), 2.5, 2.5, 0);
    Position(1, 2024, 3, QDate(), 2, 0, 2);
    Kopf(4, 2024, 3, QStringLiteral("Tester"));
    Position(4, 2024, 1, QDate(2024, 3, 5), 1.25, 1, 0.25);
    // Report 5 is printed (status 20) and has no positions, so it appears in the reprint list but
    // adds no hours.
    Kopf(5, 2024, 3, QStringLiteral("Tester"), 20);
    Kopf(2, 2024, 3, QStringLiteral("Berta"));
    Position(2, 2024, 1, QDate(2024, 3, 7), 8, 8, 0);
    Kopf(3, 2025, 3, QStringLiteral("Tester"));
    // Berta's 2022 hours: June 1000 + 234,5 = 1234,5, July 0,2. The month passes a thousand so
    // that number formatting gets tested.
    Kopf(6, 2022, 6, QStringLiteral("Berta"));
    Position(6, 2022, 1, QDate(2022, 6, 1), 1000, 1000, 0);
    Position(6, 2022, 2, QDate(2022, 6, 2), 234.5, 234.4, 0.1);
    Position(6, 2022, 3, QDate(2022, 7, 1), 0.2, 0, 0.2);
}

// Flattens the first spalten columns of each top-level row into one "a|b|c" string. A whole table
// then compares against a QStringList, and a wrong cell shows up in the failure text.
QStringList Zeilen(QTreeWidget* liste, int spalten) {
    QStringList zeilen;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QStringList texte;
        for (int s = 0; s < spalten; ++s)
            texte << liste->topLevelItem(i)->text(s);
        zeilen << texte.join(QLatin1Char('|'));
    }
    return zeilen;
}

// Returns tree views only; the combo boxes are fetched through testhilfe::Liste, which is written
// out in full to keep the two lookups apart.
QTreeWidget* Liste(QWidget* f, const char* name) {
    return Steuerelement<QTreeWidget>(f, QString::fromLatin1(name));
}

// Column 0 of lvTable holds the report number; the result keeps the order in which the list shows
// the rows.
QStringList Nummern(QWidget* f) {
    QStringList nummern;
    QTreeWidget* liste = Liste(f, "lvTable");
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        nummern << liste->topLevelItem(i)->text(0);
    return nummern;
}

// Reads the status straight from the database, independent of what the window shows.
int Status(int nr, int jahr) {
    return Wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Arbeitskopf WHERE ArbeitsNr = ? "
                               "AND ArbeitsJahr = ?"),
                {nr, jahr})
        .toInt();
}

// Selects the row whose column 0 equals the number exactly. If no row matches, qFatal ends the
// whole test run instead of testing the wrong row.
void ZeileWaehlen(QWidget* f, const QString& nummer) {
    QTreeWidget* liste = Liste(f, "lvTable");
    const QList<QTreeWidgetItem*> treffer = liste->findItems(nummer, Qt::MatchExactly, 0);
    if (treffer.isEmpty())
        qFatal("Arbeitsbericht fehlt in der Liste: %s", qPrintable(nummer));
    liste->setCurrentItem(treffer.first());
}

// The reprint list of a year (month "" for the whole year) and user after "&Aktualisieren".
void Filtern(QWidget* f, const QString& jahr, const QString& monat,
             const QString& anwender = QStringLiteral("Tester")) {
    // The steps follow the form: year, month, user, then the refresh. Changing the choices alone
    // does not reload the list, and nachdruckNimmtDasJahrDerListe relies on that.
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbJahr")), jahr);
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbMonat")), monat);
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbMitarbeiter")), anwender);
    Klicken(f, QStringLiteral("cmdAktualisieren"));
}

// The engines as a column of a table of cases: every case on the local file and, when there
// is a test server, on the server.
const bool EngineWerte[] = {false, true};
// Forms the suffix of each data row's name, so the Datei and Server rows of the same case get
// distinct names.
const char* EngineName(bool server) {
    return server ? "Server" : "Datei";
}

} // namespace

// The file and server rows of one case differ only in the server column. ENGINE_WAEHLEN skips the
// server rows when no test server is set up.
class TestArbeitsauswertung : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, so the logged-in user and the admin right are
    // reset after anwenderauswahlNachRechten changes them.
    void init() {
        AktuellerAnwender = QStringLiteral("Tester");
        AnwenderAdminRechte = true;
    }

    void statistikZahlen_data();
    void statistikZahlen();
    void statistikOeffnetMitEigenemJahr();
    void nachdruckFilter_data();
    void nachdruckFilter();
    void nachdruckZeilenInhalt();
    void anwenderauswahlNachRechten_data();
    void anwenderauswahlNachRechten();
    void nachdruckSetztStatus_data();
    void nachdruckSetztStatus();
    void vorschauAlsKopieOderOriginal_data();
    void vorschauAlsKopieOderOriginal();
    void ohneZeileKeineAusgabe_data();
    void ohneZeileKeineAusgabe();
    void nachdruckNimmtDasJahrDerListe();
    void menueUndSymbolleisteOeffnenDieFenster();
};

// Ten rows: five cases, each run once per engine.
void TestArbeitsauswertung::statistikZahlen_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("anwender");
    QTest::addColumn<QString>("jahr");
    QTest::addColumn<QStringList>("monate");
    QTest::addColumn<QString>("gesamt");
    struct Fall {
        const char* name;
        const char* anwender;
        const char* jahr;
        QStringList monate;
        const char* gesamt;
    };
    const Fall faelle[] = {
        // Month 0 ("Noch Offen", positions without a day) sorts first; the totals carry no
        // fixed number of decimals.
        {"Tester 2024",
         "Tester",
         "2024",
         {"Noch Offen|2,00 Std.|0,00 Std.|2,00 Std.", "Januar|6,50 Std.|5,50 Std.|1,00 Std.",
          "März|1,25 Std.|1,00 Std.|0,25 Std."},
         "Jahres-Billanz:|9,75 Std.|6,5 Std.|3,25 Std."},
        {"Berta 2024",
         "Berta",
         "2024",
         {"März|8,00 Std.|8,00 Std.|0,00 Std."},
         "Jahres-Billanz:|8 Std.|8 Std.|0 Std."},
        // No thousands separator; the totals are the sums as numbers (0,1 + 0,2 is 0,3).
        {"Berta 2022",
         "Berta",
         "2022",
         {"Juni|1234,50 Std.|1234,40 Std.|0,10 Std.", "Juli|0,20 Std.|0,00 Std.|0,20 Std."},
         "Jahres-Billanz:|1234,7 Std.|1234,4 Std.|0,3 Std."},
        {"Bericht ohne Positionen", "Tester", "2025", {}, "Jahres-Billanz:|0 Std.|0 Std.|0 Std."},
        {"Jahr ohne Berichte", "Berta", "2023", {}, "Jahres-Billanz:|0 Std.|0 Std.|0 Std."},
    };
    // The engine is the outer loop, so all file rows come before the server rows.
    for (const bool server : EngineWerte)
        for (const Fall& f : faelle)
            QTest::addRow("%s, %s", f.name, EngineName(server))
                << server << QString::fromUtf8(f.anwender) << QString::fromUtf8(f.jahr) << f.monate
                << QString::fromUtf8(f.gesamt);
}

// Compares the month rows and the "Jahres-Billanz:" total, whose columns are hours, charged and
// uncharged. Month rows show two decimals, while the totals show the plain sum, e.g. 5,5 + 1,00
// gives "6,5 Std.".
void TestArbeitsauswertung::statistikZahlen() {
    QFETCH(QString, anwender);
    QFETCH(QString, jahr);
    QFETCH(QStringList, monate);
    QFETCH(QString, gesamt);
    // Declares u, the fixture on this row's engine. It must come before Bestand, which writes into
    // the database the fixture set up.
    ENGINE_WAEHLEN(u);
    Bestand();
    auto* f = u.oeffnen<frmArbeitszeitGesamt>(QStringLiteral("frmArbeitszeitGesamt"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Arbeitsauswertung (pro Jahr)"));
    // Each choice computes again, without any further command.
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbMirarbeiter")), anwender);
    // In this window the user list is named cmbMirarbeiter, whereas the reprint list uses
    // cmbMitarbeiter.
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbJahr")), jahr);
    // Four columns per month. Months without positions get no row, so Tester in 2025, who has one
    // report without positions, yields an empty list.
    QCOMPARE(Zeilen(Liste(f, "lvTable"), 4), monate);
    QCOMPARE(Zeilen(Liste(f, "lvTableGesamt"), 4), QStringList{gesamt});
    // No message is shown, not even for a year without reports.
    QCOMPARE(u.skript->anzahl(), 0);
}

// The window opens on the current year and the logged-in user. Report 9 was created in January,
// but its only position is dated in February, so the single row is "Februar": the months come from
// position dates.
void TestArbeitsauswertung::statistikOeffnetMitEigenemJahr() {
    Arbeitsberichtstest u;
    Bestand();
    const int jahr = QDate::currentDate().year();
    Kopf(9, jahr, 1, QStringLiteral("Tester"));
    Position(9, jahr, 1, QDate(jahr, 2, 2), 3, 3, 0);
    auto* f = u.oeffnen<frmArbeitszeitGesamt>(QStringLiteral("frmArbeitszeitGesamt"));
    QCOMPARE(testhilfe::Liste(f, QStringLiteral("cmbJahr"))->currentText(), QString::number(jahr));
    QCOMPARE(testhilfe::Liste(f, QStringLiteral("cmbMirarbeiter"))->currentText(),
             QStringLiteral("Tester"));
    QCOMPARE(Zeilen(Liste(f, "lvTable"), 4), QStringList{"Februar|3,00 Std.|3,00 Std.|0,00 Std."});
    // The fourth column, with the uncharged hours, is titled "Ohne Berechnung".
    QCOMPARE(Liste(f, "lvTable")->headerItem()->text(3), QStringLiteral("Ohne Berechnung"));
}

// The reprint list filters by the header's month and user, not by position dates. March for Tester
// lists 4 and 5 (5 has no positions), the whole year adds 1, and February lists nothing.
void TestArbeitsauswertung::nachdruckFilter_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("jahr");
    QTest::addColumn<QString>("monat");
    QTest::addColumn<QString>("anwender");
    QTest::addColumn<QStringList>("nummern");
    struct Fall {
        const char* name;
        const char* jahr;
        const char* monat;
        const char* anwender;
        QStringList nummern;
    };
    const Fall faelle[] = {
        {"Monat", "2024", "März", "Tester", {"4", "5"}},
        {"ohne Monat: ganzes Jahr", "2024", "", "Tester", {"1", "4", "5"}},
        {"anderer Anwender", "2024", "März", "Berta", {"2"}},
        {"anderes Jahr", "2025", "", "Tester", {"3"}},
        {"Monat ohne Berichte", "2024", "Februar", "Tester", {}},
    };
    for (const bool server : EngineWerte)
        for (const Fall& f : faelle)
            QTest::addRow("%s, %s", f.name, EngineName(server))
                << server << QString::fromUtf8(f.jahr) << QString::fromUtf8(f.monat)
                << QString::fromUtf8(f.anwender) << f.nummern;
}

void TestArbeitsauswertung::nachdruckFilter() {
    QFETCH(QString, jahr);
    QFETCH(QString, monat);
    QFETCH(QString, anwender);
    QFETCH(QStringList, nummern);
    ENGINE_WAEHLEN(u);
    Bestand();
    auto* f = u.oeffnen<frmArbeitsberichtNachdruck>(QStringLiteral("frmArbeitsberichtNachdruck"));
    Filtern(f, jahr, monat, anwender);
    // The compare also checks the order, which follows the report number in these cases.
    QCOMPARE(Nummern(f), nummern);
}

void TestArbeitsauswertung::nachdruckZeilenInhalt() {
    Arbeitsberichtstest u;
    Bestand();
    // Report 1 now points at customer 999, which has no Kunden row; its line must still appear,
    // with an empty name.
    Ausfuehren(QStringLiteral("UPDATE Arbeitskopf SET KundenNr = 999 WHERE ArbeitsNr = 1"));
    auto* f = u.oeffnen<frmArbeitsberichtNachdruck>(QStringLiteral("frmArbeitsberichtNachdruck"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Arbeitsbericht - Nachdruck"));
    // An empty month lists the whole year.
    Filtern(f, QStringLiteral("2024"), QString());
    // Number, customer, name (empty without a customer row), date of creation, "X" for each
    // kind of work, status.
    QCOMPARE(Zeilen(Liste(f, "lvTable"), 11),
             QStringList({"1|999||03.01.2024||X|||||Erfasst",
                          "4|1|Muster GmbH|03.03.2024||X|||||Erfasst",
                          "5|1|Muster GmbH|03.03.2024||X|||||Gedruckt"}));
}

// Four rows: each window with and without admin rights. The two windows name their user list
// differently.
void TestArbeitsauswertung::anwenderauswahlNachRechten_data() {
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("auswahl");
    QTest::addColumn<bool>("admin");
    for (const bool admin : {false, true}) {
        const char* recht = admin ? "Administrator" : "ohne Adminrechte";
        QTest::addRow("Statistik, %s", recht) << "frmArbeitszeitGesamt"
                                              << "cmbMirarbeiter" << admin;
        QTest::addRow("Nachdruck, %s", recht) << "frmArbeitsberichtNachdruck"
                                              << "cmbMitarbeiter" << admin;
    }
}

void TestArbeitsauswertung::anwenderauswahlNachRechten() {
    QFETCH(QString, fenster);
    QFETCH(QString, auswahl);
    QFETCH(bool, admin);
    // The rights are set before the fixture and the window exist, so the window opens under them;
    // init restores them for the next test.
    AnwenderAdminRechte = admin;
    Arbeitsberichtstest u;
    Bestand();
    QWidget* f = u.oeffnen<QWidget>(fenster);
    QComboBox* liste = testhilfe::Liste(f, auswahl);
    // Both lists start on the logged-in user. Only an administrator may change the choice and sees
    // other users.
    QCOMPARE(liste->currentText(), QStringLiteral("Tester"));
    QCOMPARE(liste->isEnabled(), admin);
    QCOMPARE(liste->findText(QStringLiteral("Berta")) >= 0, admin);
    // For an administrator the list also holds "Administrator"; without admin rights this check
    // always passes.
    QVERIFY(liste->findText(QStringLiteral("Administrator")) >= 0 || !admin);
    // Even a list made to show someone else reads only the logged-in user's rows then.
    liste->addItem(QStringLiteral("Berta"));
    // For an administrator Berta is now listed twice, and setCurrentText selects the first match.
    liste->setCurrentText(QStringLiteral("Berta"));
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbJahr")), QStringLiteral("2024"));
    // Without admin rights both windows ignore the chosen Berta and show Tester's data: reports 4
    // and 5, or the 9,75 total. With admin rights they show Berta's report 2 and her 8 hours.
    if (fenster == QLatin1String("frmArbeitsberichtNachdruck")) {
        Waehlen(testhilfe::Liste(f, QStringLiteral("cmbMonat")), QStringLiteral("März"));
        Klicken(f, QStringLiteral("cmdAktualisieren"));
        QCOMPARE(Nummern(f), admin ? QStringList{"2"} : QStringList({"4", "5"}));
    } else {
        QCOMPARE(Zeilen(Liste(f, "lvTableGesamt"), 2),
                 QStringList{admin ? "Jahres-Billanz:|8 Std." : "Jahres-Billanz:|9,75 Std."});
    }
}

void TestArbeitsauswertung::nachdruckSetztStatus_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("nachher");
    struct Fall {
        const char* name;
        int vorher, option, nachher;
    };
    // Option 0 is Kopie and 1 is Original. Printing a captured report (status 10) moves it to 20
    // either way, while 20 and 50 stay as they were.
    const Fall faelle[] = {
        {"Kopie eines erfassten", 10, 0, 20},        {"Original eines erfassten", 10, 1, 20},
        {"Kopie eines gedruckten", 20, 0, 20},       {"Kopie eines abgerechneten", 50, 0, 50},
        {"Original eines abgerechneten", 50, 1, 50},
    };
    for (const bool server : EngineWerte)
        for (const Fall& f : faelle)
            QTest::addRow("%s, %s", f.name, EngineName(server))
                << server << f.vorher << f.option << f.nachher;
}

// Report 4 gets the status of the row and is printed from the March list. In all ten rows there is
// one print job, GedrucktJN ends at 1, the remark stays and no message appears.
void TestArbeitsauswertung::nachdruckSetztStatus() {
    QFETCH(int, vorher);
    QFETCH(int, option);
    QFETCH(int, nachher);
    ENGINE_WAEHLEN(u);
    Bestand();
    // The status is set before the window opens, so the list already shows the case's status.
    Ausfuehren(QStringLiteral("UPDATE Arbeitskopf SET Verarbeitungsstatus = ? WHERE ArbeitsNr = 4 "
                              "AND ArbeitsJahr = 2024"),
               {vorher});
    auto* f = u.oeffnen<frmArbeitsberichtNachdruck>(QStringLiteral("frmArbeitsberichtNachdruck"));
    Filtern(f, QStringLiteral("2024"), QStringLiteral("März"));
    ZeileWaehlen(f, QStringLiteral("4"));
    Steuerelement<QRadioButton>(f, QStringLiteral("optKopie(%1)").arg(option))->click();
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    // Exactly one job reaches the recording print target that the fixture set up.
    QCOMPARE(u.drucker->auftraege.size(), 1);
    QCOMPARE(Status(4, 2024), nachher);
    QCOMPARE(Wert(QStringLiteral("SELECT GedrucktJN FROM Arbeitskopf WHERE ArbeitsNr = 4 AND "
                                 "ArbeitsJahr = 2024"))
                 .toInt(),
             1);
    // The user's remark is no status remark; it stays.
    QCOMPARE(Wert(QStringLiteral("SELECT Bemerkung FROM Arbeitskopf WHERE ArbeitsNr = 4 AND "
                                 "ArbeitsJahr = 2024"))
                 .toString(),
             QStringLiteral("Rückruf"));
    QCOMPARE(Status(1, 2024), 10); // no other report touched
    QCOMPARE(Status(2, 2024), 10);
    // The list shows the new status and keeps the printed report chosen.
    QTreeWidget* liste = Liste(f, "lvTable");
    QCOMPARE(liste->selectedItems().size(), 1);
    QCOMPARE(liste->selectedItems().first()->text(0), QStringLiteral("4"));
    // Column 10 holds the status text: 50 shows as Abgerechnet, 20 as Gedruckt.
    QCOMPARE(liste->selectedItems().first()->text(10),
             nachher == 50 ? QStringLiteral("Abgerechnet") : QStringLiteral("Gedruckt"));
    QCOMPARE(u.skript->anzahl(), 0);
}

// optKopie(0) is the copy and optKopie(1) the original.
void TestArbeitsauswertung::vorschauAlsKopieOderOriginal_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("kopie");
    QTest::newRow("Kopie") << 0 << true;
    QTest::newRow("Original") << 1 << false;
}

void TestArbeitsauswertung::vorschauAlsKopieOderOriginal() {
    QFETCH(int, option);
    QFETCH(bool, kopie);
    Arbeitsberichtstest u;
    Bestand();
    // -1 means the hook never ran or received something other than a BerichtVorschau; the later
    // check rejects both cases.
    int kopievermerke = -1;
    // Replaces the fixture's preview hook with one that counts the lblKopie elements of the
    // previewed document. The fixture's vorschauen counter is therefore left untouched here.
    berichte::VorschauAnzeigen() = [&kopievermerke](QWidget* vorschau) {
        auto* v = qobject_cast<berichte::BerichtVorschau*>(vorschau);
        kopievermerke = v ? int(v->dokument().elemente(QStringLiteral("lblKopie")).size()) : -1;
        delete vorschau;
    };
    auto* f = u.oeffnen<frmArbeitsberichtNachdruck>(QStringLiteral("frmArbeitsberichtNachdruck"));
    Filtern(f, QStringLiteral("2024"), QString());
    ZeileWaehlen(f, QStringLiteral("1"));
    // Kopie is preselected before any click.
    QVERIFY(Steuerelement<QRadioButton>(f, QStringLiteral("optKopie(0)"))->isChecked());
    Steuerelement<QRadioButton>(f, QStringLiteral("optKopie(%1)").arg(option))->click();
    FunktionAusfuehren(f, QStringLiteral("Vorschau"));
    // A copy carries at least one copy mark; the original carries none.
    QCOMPARE(kopievermerke > 0, kopie);
    QCOMPARE(kopievermerke >= 0, true);
    QCOMPARE(Status(1, 2024), 10); // a preview prints nothing
    QCOMPARE(u.drucker->auftraege.size(), 0);
}

// Both output functions need a chosen row.
void TestArbeitsauswertung::ohneZeileKeineAusgabe_data() {
    QTest::addColumn<QString>("funktion");
    QTest::newRow("Vorschau") << "Vorschau";
    QTest::newRow("Drucken") << "Drucken";
}

// The list is filled but no row is chosen, so both functions stop at one warning. There is no
// preview, no print job and no status change.
void TestArbeitsauswertung::ohneZeileKeineAusgabe() {
    QFETCH(QString, funktion);
    Arbeitsberichtstest u;
    Bestand();
    auto* f = u.oeffnen<frmArbeitsberichtNachdruck>(QStringLiteral("frmArbeitsberichtNachdruck"));
    Filtern(f, QStringLiteral("2024"), QString());
    QCOMPARE(Nummern(f).size(), 3);
    FunktionAusfuehren(f, funktion);
    QCOMPARE(u.skript->anzahl(), 1);
    QCOMPARE(u.skript->letzte().text,
             QStringLiteral("Bitte wählen Sie zuerst einen Arbeitsbericht in der Liste aus."));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Warnung);
    QCOMPARE(u.vorschauen, 0);
    QCOMPARE(u.drucker->auftraege.size(), 0);
    // Report 5 from Bestand is the only header at status 20, so nothing else was marked as
    // printed.
    QCOMPARE(Wert(QStringLiteral("SELECT COUNT(*) FROM Arbeitskopf WHERE Verarbeitungsstatus = 20"))
                 .toInt(),
             1);
    // "Bitte wählen ..." does nothing at all.
    FunktionAusfuehren(f, QStringLiteral("Bitte wählen ..."));
    // The count stays at the one warning from before.
    QCOMPARE(u.skript->anzahl(), 1);
}

void TestArbeitsauswertung::nachdruckNimmtDasJahrDerListe() {
    // The year field changed without "&Aktualisieren": the chosen line still means the report
    // of the year the list shows, never the report with its number in the other year.
    Arbeitsberichtstest u;
    Bestand();
    // A second report number 1, this time in 2025, so the year decides which report a printed line
    // means.
    Kopf(1, 2025, 4, QStringLiteral("Tester"));
    Position(1, 2025, 1, QDate(2025, 4, 1), 1, 1, 0);
    auto* f = u.oeffnen<frmArbeitsberichtNachdruck>(QStringLiteral("frmArbeitsberichtNachdruck"));
    Filtern(f, QStringLiteral("2024"), QString());
    ZeileWaehlen(f, QStringLiteral("1"));
    // Only the year combo changes; without Aktualisieren the list still shows 2024.
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbJahr")), QStringLiteral("2025"));
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    // The 2024 report is printed, and the 2025 report with the same number stays at 10.
    QCOMPARE(Status(1, 2024), 20);
    QCOMPARE(Status(1, 2025), 10);
    QCOMPARE(Nummern(f), QStringList({"1", "4", "5"})); // still the list of 2024
}

void TestArbeitsauswertung::menueUndSymbolleisteOeffnenDieFenster() {
    Arbeitsberichtstest u;
    Bestand();
    shell::frmMDI mdi;
    // Two menu entries, fetched through aktion, and one toolbar action, found by object name. Each
    // must exist, be enabled and open its window, and each window is closed before the next one is
    // tried.
    const QList<QPair<QAction*, QString>> wege = {
        {mdi.aktion(QStringLiteral("mnuArbeitsStatistik")), QStringLiteral("frmArbeitszeitGesamt")},
        {mdi.findChild<QAction*>(QStringLiteral("AStatistik")),
         QStringLiteral("frmArbeitszeitGesamt")},
        {mdi.aktion(QStringLiteral("mnuArbeitsGesamtuebersicht")),
         QStringLiteral("frmArbeitsberichtNachdruck")}};
    for (const auto& [aktion, fenster] : wege) {
        // The pointer check comes first, so a missing action fails here instead of crashing on
        // isEnabled.
        QVERIFY(aktion && aktion->isEnabled());
        aktion->trigger();
        QWidget* offen = shell::OffenesFenster(fenster);
        QVERIFY(offen);
        offen->close();
    }
    // Opening and closing the windows shows no message.
    QCOMPARE(u.skript->anzahl(), 0);
}

QTEST_MAIN(TestArbeitsauswertung)
#include "tst_arbeitsauswertung.moc"
