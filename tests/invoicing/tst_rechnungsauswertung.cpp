// The invoice overview with reprint and the yearly invoice statistics on their real widgets,
// over a small set of invoices whose sums are known: the list of a year and of a month with
// its exact amounts (travel costs, mixed VAT rates, a credit note counting negative, a
// cancelled invoice listed but not counted), the totals and the marked lines, preview and
// print as copy or original with the status they leave, posting (today and on a calendar
// date), cancelling with a reason, the history, the refusals; the statistics per month by
// invoice date and by posting date, the rights rule and the printed statistic.
#include "../workreports/arbeitsberichtstest.h"
#include "berichtvorschau.h"
#include "frmmdi.h"
#include "frmrechnunggesamt.h"
#include "frmrechnungsberichtnachdruck.h"
#include "rechnungsfenster.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>

using namespace kalvento;
using kalvento::shell::SkriptMeldungsdienst;
using kalvento::shell::Symbol;
using namespace testhilfe;

namespace {

// What the report runner made: the report's name and whether it carries the copy mark.
struct Ausgabe {
    QString bericht;
    bool kopie = false;
    QString anwender; // the statistic's lblAnwender
};

// The anwender field is the text of the first lblAnwender element, or an empty string when the
// document has none, which is the case to expect for the invoice and credit-note reports; the copy
// mark counts as set as soon as one lblKopie element exists.
Ausgabe AusgabeVon(const berichte::Dokument& dokument) {
    const auto anwender = dokument.elemente(QStringLiteral("lblAnwender"));
    return {dokument.berichtsname, !dokument.elemente(QStringLiteral("lblKopie")).isEmpty(),
            anwender.isEmpty() ? QString() : anwender.first()->text()};
}

// A print target that keeps a record of each job instead of printing it; the fixture installs it,
// so any print the windows start ends up here as one Ausgabe.
class Ausgabeaufzeichnung : public berichte::Druckziel {
public:
    // Called once per print job, so the size of auftraege is the number of jobs, in the order they
    // were started.
    void auftragDrucken(const berichte::Dokument& dokument) override {
        auftraege.append(AusgabeVon(dokument));
    }
    QList<Ausgabe> auftraege;
};

// The fixture extends the work-report fixture: it registers the invoice windows and reroutes both
// printing and preview, so that a test can tell a print from a preview and count each.
class Auswertungstest : public Arbeitsberichtstest {
public:
    explicit Auswertungstest(bool server = false) : Arbeitsberichtstest(server) {
        invoicing::RechnungsFensterRegistrieren();
        drucke = std::make_shared<Ausgabeaufzeichnung>();
        berichte::SetzeDruckziel(drucke);
        // The preview hook records the preview's document only when the widget is a
        // BerichtVorschau, then deletes the widget either way, so vorschauen counts report
        // previews and no preview window stays open.
        berichte::VorschauAnzeigen() = [this](QWidget* vorschau) {
            auto* v = qobject_cast<berichte::BerichtVorschau*>(vorschau);
            if (v)
                vorschauen.append(AusgabeVon(v->dokument()));
            delete vorschau;
        };
    }
    // Opens the invoice overview with reprint under its form name; statistik does the same for the
    // yearly statistics.
    QWidget* nachdruck() {
        return oeffnen<invoicing::frmRechnungsberichtNachdruck>(
            QStringLiteral("frmRechnungsberichtNachdruck"));
    }
    QWidget* statistik() {
        return oeffnen<invoicing::frmRechnungGesamt>(QStringLiteral("frmRechnungGesamt"));
    }
    // Shared with the report module through SetzeDruckziel, so the jobs it records stay readable
    // here after the window is gone.
    std::shared_ptr<Ausgabeaufzeichnung> drucke;
    QList<Ausgabe> vorschauen;
};

// The fixture on the engine of the case's column "server": the local file, or the test
// server when there is one.
#define AUF_ENGINE(umgebung)                                                                       \
    QFETCH(bool, server);                                                                          \
    if (server && !testhilfe::Serverdatenbank::verfuegbar())                                       \
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");                                           \
    Auswertungstest umgebung(server)

// Every case of a table on the local file and on the test server.
template <typename Werte> void AufBeidenEngines(const char* name, Werte werte) {
    // Each case becomes two rows, the local file first and then the server, with server as the
    // first value; a _data function that uses this must therefore declare "server" as its first
    // column. For example, the case "März" gives the rows "März, Datei" and "März, Server".
    for (const bool server : {false, true})
        werte(QTest::addRow("%s, %s", name, server ? "Server" : "Datei") << server);
}

// One invoice line: hours, hourly rate and VAT rate in percent.
struct Position {
    double anzahl;
    double lohn;
    int satz;
};

// An invoice as the program writes it: first unprinted with its positions and travel costs
// (1 trip × km × 0,50), then its status (printed from 20 on, posted on buchung).
void Rechnung(int nr, int jahr, const QDate& datum, int kunde, int zahlungsbedingung,
              std::initializer_list<Position> positionen, int status, bool gutschrift = false,
              double km = 0, const QDate& buchung = {},
              const QString& anwender = QStringLiteral("Tester"), const QString& bezug = {}) {
    // The header always starts at status 10 with MwStJN 1 and MwSt '19'. ArbeitsNr takes the
    // reference, or "ohne Bericht" when there is none; FahrtkostenJN is 1 only for km > 0; Monat
    // is taken from the date, so a March invoice is stored with month 3.
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, "
                              "KundenNr, ArbeitsNr, ZahlungsbedingungID, FahrtkostenJN, MwStJN, "
                              "MwSt, GutschriftJN, Verarbeitungsstatus, Bemerkung, DatumAnlage, "
                              "Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, 1, '19', ?, 10, 'intern', "
                              "?, ?)"),
               {nr, jahr, datum.month(), kunde,
                bezug.isEmpty() ? QStringLiteral("ohne Bericht") : bezug, zahlungsbedingung,
                int(km > 0), int(gutschrift), datum, anwender});
    // Positions are numbered from 1 in list order through the pre-increment.
    int pos = 0;
    for (const Position& p : positionen)
        Ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                                  "Position, AnzahlStunden, Stundenlohn, Rabatt, Taetigkeit, MwSt) "
                                  "VALUES (?, ?, ?, ?, ?, 0, 'Beratung', ?)"),
                   {nr, jahr, ++pos, p.anzahl, p.lohn, p.satz});
    // The travel-cost row exists only when km > 0. Invoice 2 with 40 km gives 1 × 40 × 0,50 = 20,
    // which is why its net is 120,00 instead of 100,00.
    if (km > 0)
        Ausfuehren(QStringLiteral("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, "
                                  "AnzahlFahrten, Kilometerbetrag, GefahreneKilometer) VALUES (?, "
                                  "?, 1, 0.5, ?)"),
                   {nr, jahr, km});
    // The final status is written in a second step. GedrucktJN is 1 from status 20 on, so status
    // 10 stays unprinted; GebuchtJN and Buchungsdatum are set only for a valid posting date,
    // otherwise the date is NULL.
    Ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = ?, GedrucktJN = ?, "
                              "GebuchtJN = ?, Buchungsdatum = ? WHERE RechnungsNr = ? AND "
                              "RechnungsJahr = ?"),
               {status, int(status >= 20), int(buchung.isValid()),
                buchung.isValid() ? QVariant(buchung) : QVariant(), nr, jahr});
}

// Tester 2025: 1 printed 100 @19 %; 2 written with travel costs 20; 3 printed at 19 % and
// 7 % (a rate rounded to 15 % would make 172,56 of its 172,55); 4 a credit note of 30; 5
// cancelled; 6 posted in June, customer without a row. Berta 2025: 7 with thousands. Tester
// 2024: 1, posted in January 2025.
void Bestand() {
    // Both users exist, so the statistic's user list has Berta to offer when the rights allow it.
    for (const char* name : {"Tester", "Berta"})
        Ausfuehren(QStringLiteral("INSERT INTO Anwender (Anwender) VALUES (?)"),
                   {QString::fromLatin1(name)});
    // 1 × 100 at 19 % gives net 100,00 and gross 119,00.
    Rechnung(1, 2025, QDate(2025, 3, 5), 1, 2, {{1, 100, 19}}, 20);
    Rechnung(2, 2025, QDate(2025, 3, 6), 2, 1, {{1, 100, 19}}, 10, false, 40);
    // Gross: 100 × 1,19 = 119,00 plus 50,05 × 1,07 = 53,5535 makes 172,5535, shown as 172,55, with
    // net 150,05.
    Rechnung(3, 2025, QDate(2025, 3, 7), 1, 2, {{1, 100, 19}, {1, 50.05, 7}}, 20);
    // A credit note of 0,5 × 60 = 30 net, 35,70 gross, which the list shows as -30,00 and -35,70.
    Rechnung(4, 2025, QDate(2025, 4, 4), 1, 2, {{0.5, 60, 19}}, 20, true);
    Rechnung(5, 2025, QDate(2025, 4, 5), 1, 2, {{1, 200, 19}}, 200);
    // Customer 999 has no customer row, so the name column stays empty; status 50 with a posting
    // date of 2 June.
    Rechnung(6, 2025, QDate(2025, 4, 7), 999, 0, {{1, 50, 19}}, 50, false, 0, QDate(2025, 6, 2));
    // Berta's invoice: 12 × 95,5 = 1.146,00 net and 1.146 × 1,19 = 1.363,74 gross.
    Rechnung(7, 2025, QDate(2025, 3, 10), 2, 3, {{12, 95.5, 19}}, 20, false, 0, {},
             QStringLiteral("Berta"));
    // The same number 1 as the first 2025 invoice, but in 2024; since it was posted in January
    // 2025, it counts in the 2025 statistic by posting date.
    Rechnung(1, 2024, QDate(2024, 12, 20), 1, 2, {{1, 10, 19}}, 50, false, 0, QDate(2025, 1, 15));
}

// The default name is the main list; the statistic also has a totals tree, lvTableGesamt.
QTreeWidget* Baum(QWidget* f, const char* name = "lvTable") {
    return Steuerelement<QTreeWidget>(f, QString::fromLatin1(name));
}

// Each top-level row becomes its column texts joined by '|', the form the expected strings in the
// tables use; empty cells leave two bars next to each other, as in "X||||Gedruckt".
QStringList Zeilen(QTreeWidget* liste) {
    QStringList zeilen;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QStringList texte;
        for (int s = 0; s < liste->columnCount(); ++s)
            texte << liste->topLevelItem(i)->text(s);
        zeilen << texte.join(QLatin1Char('|'));
    }
    return zeilen;
}

QString Feld(QWidget* f, const char* name) {
    return Steuerelement<QLabel>(f, QString::fromLatin1(name))->text();
}

// The order is gross, net, VAT, matching the "summen" columns.
QStringList Summen(QWidget* f) {
    return {Feld(f, "lblBrutto"), Feld(f, "lblNetto"), Feld(f, "lblMwSt")};
}

// The list of a year and month ("" for the whole year).
void Zeigen(QWidget* f, const QString& jahr, const QString& monat = QString()) {
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbJahr")), jahr);
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbMonat")), monat);
}

// The lookup matches the invoice number exactly in column 0 and takes the first hit; it is unique
// within the 2025 list. When the number is missing, qFatal ends the whole test run rather than
// only this case.
QTreeWidgetItem* ZeileVon(QWidget* f, int nr) {
    const QList<QTreeWidgetItem*> treffer =
        Baum(f)->findItems(QString::number(nr), Qt::MatchExactly, 0);
    if (treffer.isEmpty())
        qFatal("Rechnung fehlt in der Liste: %d", nr);
    return treffer.first();
}

// Marks the lines as a user does with the mouse (the first click, the others with Ctrl).
void Markieren(QWidget* f, std::initializer_list<int> nummern) {
    // The first click has no modifier and so replaces the selection; each call therefore starts a
    // new selection. Markieren(f, {7}) after {1, 6, 4} leaves only 7 marked.
    QTreeWidget* liste = Baum(f);
    Qt::KeyboardModifiers taste = Qt::NoModifier;
    for (int nr : nummern) {
        const QRect zelle = liste->visualItemRect(ZeileVon(f, nr));
        // The click goes to the center of the row's rectangle on the viewport, where a user's
        // mouse event would arrive.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, taste, zelle.center());
        taste = Qt::ControlModifier;
    }
}

// A double click as the window system delivers it: press, release, press, double click,
// release.
void Doppelklick(QWidget* ziel, const QPoint& stelle) {
    // The leading click supplies the first press and release of the sequence before the second
    // press and the double-click event.
    QTest::mouseClick(ziel, Qt::LeftButton, {}, stelle);
    QTest::mousePress(ziel, Qt::LeftButton, {}, stelle);
    QTest::mouseDClick(ziel, Qt::LeftButton, {}, stelle);
    QTest::mouseRelease(ziel, Qt::LeftButton, {}, stelle);
}

// Reads the status straight from the database, not from the list, so the tests check what was
// stored.
int Status(int nr, int jahr = 2025) {
    return Wert(QStringLiteral("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE "
                               "RechnungsNr = ? AND RechnungsJahr = ?"),
                {nr, jahr})
        .toInt();
}

// Counts the history rows of one invoice in RechnungsProtokoll.
int Verlaufszeilen(int nr, int jahr = 2025) {
    return Anzahl(QStringLiteral("RechnungsProtokoll WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                  {nr, jahr});
}

// Today in the list's date format, for comparing the posting-date column.
QString Heute() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The warning expected when a command runs with no line chosen.
const QString Ohne = QStringLiteral("Bitte wählen Sie zuerst eine Rechnung in der Liste aus.");

} // namespace

class TestRechnungsauswertung : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and resets the user to Tester with admin rights, because
    // statistikNachRechten changes AnwenderAdminRechte.
    void init() {
        AktuellerAnwender = QStringLiteral("Tester");
        AnwenderAdminRechte = true;
    }

    void listeUndSummen_data();
    void listeUndSummen();
    void fensterOeffnetMitVorgaben();
    void markierteZeilen();
    void ausgabe_data();
    void ausgabe();
    void erstDruckRechnetBerichteAb();
    void buchenMitHeute();
    void buchenVerweigert_data();
    void buchenVerweigert();
    void buchenMitKalender_data();
    void buchenMitKalender();
    void stornieren_data();
    void stornieren();
    void verlauf();
    void ohneEineZeileKeinBefehl_data();
    void ohneEineZeileKeinBefehl();
    void datenbankfehlerBeimAktualisieren();
    void statistikZahlen_data();
    void statistikZahlen();
    void statistikNachRechten_data();
    void statistikNachRechten();
    void statistikAusgabe();
    void statistikJahrEintippen();
    void menueUndSymbolleisteOeffnenDieFenster();
};

void TestRechnungsauswertung::listeUndSummen_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("jahr");
    QTest::addColumn<QString>("monat");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QStringList>("summen"); // Brutto, Netto, MwSt
    // In these rows, payment term 2 puts the due date 14 days after the invoice date, e.g.
    // 05.03.2025 → 19.03.2025, and 20.12.2024 → 03.01.2025 across the year end.
    const QString z1 = "1|1|Muster GmbH|05.03.2025|19.03.2025|119,00|100,00|X||||Gedruckt";
    const QString z2 = "2|2|Schule am Park|06.03.2025|06.03.2025|142,80|120,00|||||Erfasst";
    const QString z3 = "3|1|Muster GmbH|07.03.2025|21.03.2025|172,55|150,05|X||||Gedruckt";
    // A credit note counts negative; a cancelled invoice is listed but not counted; a due
    // date on a Saturday moves to Monday.
    const QString z4 = "4|1|Muster GmbH|04.04.2025|18.04.2025|-35,70|-30,00|X|||X|Gedruckt";
    // 200 × 1,19 = 238,00 is shown but left out of every total.
    const QString z5 = "5|1|Muster GmbH|05.04.2025|21.04.2025|238,00|200,00|X||||Storniert";
    // The name is empty because customer 999 has no row; status 50 shows Gedruckt and Gebucht with
    // the posting date.
    const QString z6 = "6|999||07.04.2025|07.04.2025|59,50|50,00|X|X|02.06.2025||Gebucht";
    const QString z7 = "7|2|Schule am Park|10.03.2025|18.03.2025|1.363,74|1.146,00|X||||Gedruckt";
    const QString z2024 =
        "1|1|Muster GmbH|20.12.2024|03.01.2025|11,90|10,00|X|X|15.01.2025||Gebucht";
    struct Fall {
        const char* name;
        const char* jahr;
        const char* monat;
        QStringList zeilen, summen;
    };
    // Year totals without the cancelled invoice 5: gross 119,00 + 142,80 + 172,55 − 35,70 + 59,50
    // + 1.363,74 = 1.821,89, net 1.536,05. March: 119,00 + 142,80 + 172,55 + 1.363,74 = 1.798,09.
    // April: −35,70 + 59,50 = 23,80.
    const Fall faelle[] = {
        {"ganzes Jahr",
         "2025",
         "",
         {z1, z2, z3, z4, z5, z6, z7},
         {"1.821,89", "1.536,05", "285,84"}},
        {"März", "2025", "März", {z1, z2, z3, z7}, {"1.798,09", "1.516,05", "282,04"}},
        {"April", "2025", "April", {z4, z5, z6}, {"23,80", "20,00", "3,80"}},
        {"anderes Jahr", "2024", "", {z2024}, {"11,90", "10,00", "1,90"}},
        {"Monat ohne Rechnungen", "2025", "Mai", {}, {"0,00", "0,00", "0,00"}},
    };
    // Each case runs once on the file and once on the server.
    for (const Fall& f : faelle)
        AufBeidenEngines(f.name, [&](QTestData& zeile) {
            zeile << QString::fromUtf8(f.jahr) << QString::fromUtf8(f.monat) << f.zeilen
                  << f.summen;
        });
}

// Checks the rows and the totals of one choice, and that the marked total is 0,00 while nothing is
// marked and that no message was shown.
void TestRechnungsauswertung::listeUndSummen() {
    QFETCH(QString, jahr);
    QFETCH(QString, monat);
    QFETCH(QStringList, zeilen);
    QFETCH(QStringList, summen);
    // The macro fetches "server" itself and skips the server row when no test server is reachable;
    // on the file engine the case always runs.
    AUF_ENGINE(u);
    Bestand();
    QWidget* f = u.nachdruck();
    Zeigen(f, jahr, monat);
    QCOMPARE(Zeilen(Baum(f)), zeilen);
    QCOMPARE(Summen(f), summen);
    QCOMPARE(Feld(f, "lblMarkiert"), QStringLiteral("0,00"));
    QCOMPARE(u.skript->anzahl(), 0);
    // The cancelled invoice is struck through; the others are not.
    for (int i = 0; i < Baum(f)->topLevelItemCount(); ++i) {
        // Only the gross column's font is checked for strike-out, and only a row whose status text
        // is "Storniert" may have it.
        const QTreeWidgetItem* zeile = Baum(f)->topLevelItem(i);
        QCOMPARE(zeile->font(5).strikeOut(), zeile->text(11) == QStringLiteral("Storniert"));
    }
}

// Runs on an empty database, so every default is checked without data: the current year,
// "Original" (optKopie(1)) chosen, the function list, the column headers, a hidden calendar and
// zero totals.
void TestRechnungsauswertung::fensterOeffnetMitVorgaben() {
    Auswertungstest u;
    QWidget* f = u.nachdruck();
    QCOMPARE(f->windowTitle(), QStringLiteral("Rechnung - Nachdruck"));
    QCOMPARE(testhilfe::Liste(f, QStringLiteral("cmbJahr"))->currentText(),
             QString::number(QDate::currentDate().year()));
    QVERIFY(Steuerelement<QRadioButton>(f, QStringLiteral("optKopie(1)"))->isChecked());
    QCOMPARE(Steuerelement<QRadioButton>(f, QStringLiteral("optKopie(0)"))->text(),
             QStringLiteral("Kopie"));
    QComboBox* funktion = testhilfe::Liste(f, QStringLiteral("cmbFunktion"));
    QStringList eintraege;
    for (int i = 0; i < funktion->count(); ++i)
        eintraege << funktion->itemText(i);
    QCOMPARE(eintraege, QStringList({"Bitte wählen ...", "Vorschau", "Drucken", "Buchen",
                                     "Stornieren", "Verlauf anzeigen"}));
    QStringList kopf;
    for (int i = 0; i < Baum(f)->columnCount(); ++i)
        kopf << Baum(f)->headerItem()->text(i);
    QCOMPARE(kopf, QStringList({"Rechnungsnr", "KundenNr", "Nachname", "Rechungsdatum",
                                "Fälligkeit", "Brutto", "Netto", "Gedruckt", "Gebucht",
                                "Buchungsdatum", "Gutschrift", "Status"}));
    QVERIFY(!Steuerelement<QCalendarWidget>(f, QStringLiteral("sevM"))->isVisibleTo(f));
    QCOMPARE(Summen(f), QStringList({"0,00", "0,00", "0,00"}));
}

// The windows are shown first, because marking goes through real mouse clicks on the list's
// viewport.
void TestRechnungsauswertung::markierteZeilen() {
    Auswertungstest u;
    Bestand();
    QVERIFY(u.anzeigen());
    QWidget* f = u.nachdruck();
    Zeigen(f, QStringLiteral("2025"));
    Markieren(f, {1, 6});
    // The marked total uses the net amount: invoice 1 (100,00) plus invoice 6 (50,00) = 150,00;
    // adding the credit note 4 gives 150 − 30 = 120,00.
    QCOMPARE(Feld(f, "lblMarkiert"), QStringLiteral("150,00"));
    Markieren(f, {1, 6, 5}); // the cancelled invoice counts nothing
    QCOMPARE(Feld(f, "lblMarkiert"), QStringLiteral("150,00"));
    Markieren(f, {1, 6, 4}); // the credit note counts negative
    QCOMPARE(Feld(f, "lblMarkiert"), QStringLiteral("120,00"));
    Markieren(f, {7});
    QCOMPARE(Feld(f, "lblMarkiert"), QStringLiteral("1.146,00"));
    // The totals do not depend on what is marked.
    QCOMPARE(Summen(f), QStringList({"1.821,89", "1.536,05", "285,84"}));
}

// "nachher" is the status afterwards; the copy option decides only the lblKopie mark in the
// report, and a credit note uses rptGutschrift.
void TestRechnungsauswertung::ausgabe_data() {
    QTest::addColumn<int>("nr");
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<int>("option"); // optKopie(0) "Kopie", optKopie(1) "Original"
    QTest::addColumn<QString>("bericht");
    QTest::addColumn<int>("nachher");
    QTest::addColumn<int>("verlauf"); // history rows afterwards
    struct Fall {
        const char* name;
        int nr;
        const char* funktion;
        int option;
        const char* bericht;
        int nachher, verlauf;
    };
    const Fall faelle[] = {
        {"Vorschau einer Gutschrift als Kopie", 4, "Vorschau", 0, "rptGutschrift", 20, 0},
        {"Vorschau einer Rechnung als Original", 1, "Vorschau", 1, "rptRechnung", 20, 0},
        {"Vorschau einer erfassten", 2, "Vorschau", 1, "rptRechnung", 10, 0},
        // Printing an invoice for the first time marks it printed, with its history step.
        {"Original einer erfassten", 2, "Drucken", 1, "rptRechnung", 20, 1},
        {"Kopie einer erfassten", 2, "Drucken", 0, "rptRechnung", 20, 1},
        {"Kopie einer gedruckten", 1, "Drucken", 0, "rptRechnung", 20, 0},
        {"Gutschrift als Original", 4, "Drucken", 1, "rptGutschrift", 20, 0},
        // A posted or cancelled invoice keeps its status.
        {"Original einer gebuchten", 6, "Drucken", 1, "rptRechnung", 50, 0},
        {"Kopie einer stornierten", 5, "Drucken", 0, "rptRechnung", 200, 0},
    };
    for (const Fall& f : faelle)
        QTest::newRow(f.name) << f.nr << QString::fromLatin1(f.funktion) << f.option
                              << QString::fromLatin1(f.bericht) << f.nachher << f.verlauf;
}

// The invoice is chosen by setting the current item rather than by a click; the test then expects
// exactly one output in the channel the function selects and none in the other.
void TestRechnungsauswertung::ausgabe() {
    QFETCH(int, nr);
    QFETCH(QString, funktion);
    QFETCH(int, option);
    QFETCH(QString, bericht);
    QFETCH(int, nachher);
    QFETCH(int, verlauf);
    Auswertungstest u;
    Bestand();
    QWidget* f = u.nachdruck();
    Zeigen(f, QStringLiteral("2025"));
    Baum(f)->setCurrentItem(ZeileVon(f, nr));
    Steuerelement<QRadioButton>(f, QStringLiteral("optKopie(%1)").arg(option))->click();
    FunktionAusfuehren(f, funktion);
    QCOMPARE(u.skript->anzahl(), 0);
    const bool drucken = funktion == QStringLiteral("Drucken");
    // Printing goes to the recorded print target, a preview to the preview hook; the other list
    // must stay empty.
    const QList<Ausgabe>& ausgaben = drucken ? u.drucke->auftraege : u.vorschauen;
    QCOMPARE(ausgaben.size(), 1);
    QCOMPARE((drucken ? u.vorschauen : u.drucke->auftraege).size(), 0);
    QCOMPARE(ausgaben.first().bericht, bericht);
    QCOMPARE(ausgaben.first().kopie, option == 0);
    QCOMPARE(Status(nr), nachher);
    QCOMPARE(Verlaufszeilen(nr), verlauf);
    // The list shows the status and keeps the invoice chosen.
    QTreeWidgetItem* zeile = ZeileVon(f, nr);
    QVERIFY(zeile->isSelected());
    // Column 7 shows X after a print or when the status was at least 20 before; a preview of the
    // entered invoice 2 leaves it empty.
    QCOMPARE(zeile->text(7), drucken || nachher >= 20 ? QStringLiteral("X") : QString());
}

// Reports 12 and 13 both start at status 20, and invoice 8 refers to both as "12/13"; after its
// first print only report 12 moves to 50, while report 13, of another customer, stays at 20.
void TestRechnungsauswertung::erstDruckRechnetBerichteAb() {
    // As from the editor: the printed work reports the invoice names become invoiced.
    Auswertungstest u;
    Bestand();
    KopfAnlegen(12, 20, QStringLiteral("Tester"), 2025, 2);
    KopfAnlegen(13, 20, QStringLiteral("Tester"), 2025, 1); // another customer's report 13
    Rechnung(8, 2025, QDate(2025, 5, 6), 2, 2, {{2, 80, 19}}, 10, false, 0, {},
             QStringLiteral("Tester"), QStringLiteral("12/13"));
    QWidget* f = u.nachdruck();
    Zeigen(f, QStringLiteral("2025"), QStringLiteral("Mai"));
    Baum(f)->setCurrentItem(ZeileVon(f, 8));
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    QCOMPARE(Status(8), 20);
    // Reads a work report's status for the year 2025.
    auto bericht = [](int nr) {
        return Wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Arbeitskopf WHERE ArbeitsNr "
                                   "= ? AND ArbeitsJahr = 2025"),
                    {nr})
            .toInt();
    };
    QCOMPARE(bericht(12), 50);
    QCOMPARE(bericht(13), 20);
}

// Posting through the list's function needs no date input and asks nothing: the unprinted invoice
// 2 goes from 10 to 50 with today as posting date and one history row.
void TestRechnungsauswertung::buchenMitHeute() {
    Auswertungstest u;
    Bestand();
    QWidget* f = u.nachdruck();
    Zeigen(f, QStringLiteral("2025"));
    Baum(f)->setCurrentItem(ZeileVon(f, 2));
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    QCOMPARE(u.skript->anzahl(), 0); // no question, no message
    QCOMPARE(Status(2), 50);
    QCOMPARE(Wert(QStringLiteral("SELECT Buchungsdatum FROM RechnungsKopf WHERE RechnungsNr = 2 "
                                 "AND RechnungsJahr = 2025"))
                 .toDate(),
             QDate::currentDate());
    QCOMPARE(Verlaufszeilen(2), 1);
    QTreeWidgetItem* zeile = ZeileVon(f, 2);
    QVERIFY(zeile->isSelected());
    QCOMPARE(zeile->text(8), QStringLiteral("X"));
    QCOMPARE(zeile->text(9), Heute());
    QCOMPARE(zeile->text(11), QStringLiteral("Gebucht"));
}

// Each refusal names the invoice as year-number, e.g. 2025-5, in a warning.
void TestRechnungsauswertung::buchenVerweigert_data() {
    QTest::addColumn<int>("nr");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("storniert") << 5 << 200
                               << "Die Rechnung 2025-5 ist storniert und kann nicht gebucht "
                                  "werden.";
    QTest::newRow("gebucht") << 6 << 50
                             << "Die Rechnung 2025-6 ist bereits gebucht und kann nicht gebucht "
                                "werden.";
}

// A refused posting changes neither the status nor the history.
void TestRechnungsauswertung::buchenVerweigert() {
    QFETCH(int, nr);
    QFETCH(int, status);
    QFETCH(QString, meldung);
    Auswertungstest u;
    Bestand();
    QWidget* f = u.nachdruck();
    Zeigen(f, QStringLiteral("2025"));
    Baum(f)->setCurrentItem(ZeileVon(f, nr));
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    QCOMPARE(u.skript->texte(), QStringList{meldung});
    QCOMPARE(u.skript->letzte().symbol, Symbol::Warnung);
    QCOMPARE(Status(nr), status);
    QCOMPARE(Verlaufszeilen(nr), 0);
    // Invoice 6's posting date of 02.06.2025 must survive the refused attempt.
    QCOMPARE(ZeileVon(f, 6)->text(9), QStringLiteral("02.06.2025")); // the date stays
}

void TestRechnungsauswertung::buchenMitKalender_data() {
    QTest::addColumn<bool>("ja");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nein") << false;
}

// Posting by calendar: a double click on a line shows the calendar, and Return on a date asks
// whether to post.
void TestRechnungsauswertung::buchenMitKalender() {
    QFETCH(bool, ja);
    Auswertungstest u;
    Bestand();
    // Shown so that the visibility checks and the focus check refer to a real window.
    QVERIFY(u.anzeigen());
    QWidget* f = u.nachdruck();
    Zeigen(f, QStringLiteral("2025"));
    auto* kalender = Steuerelement<QCalendarWidget>(f, QStringLiteral("sevM"));
    QTreeWidget* liste = Baum(f);
    const QRect zelle = liste->visualItemRect(ZeileVon(f, 3));
    // A double click shows the calendar; a single click into the list hides it again.
    Doppelklick(liste->viewport(), zelle.center());
    QVERIFY(kalender->isVisible());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zelle.center());
    QVERIFY(!kalender->isVisible());
    Doppelklick(liste->viewport(), zelle.center());
    QVERIFY(kalender->isVisible());
    // After the double click the focus lies on the calendar or on one of its children.
    QCOMPARE(QApplication::focusWidget() && (QApplication::focusWidget() == kalender ||
                                             kalender->isAncestorOf(QApplication::focusWidget())),
             true);
    // Another line is chosen meanwhile: the calendar still posts the line it was shown for.
    liste->setCurrentItem(ZeileVon(f, 2));
    // The answer is queued before the key press that asks the question.
    ja ? u.skript->antworteJa() : u.skript->antworteNein();
    kalender->setSelectedDate(QDate(2025, 3, 31));
    // Return on the calendar's inner table view confirms the chosen date.
    QTest::keyClick(kalender->findChild<QTableView*>(), Qt::Key_Return);
    QCOMPARE(u.skript->texte(), QStringList{"Rechnung Buchen?"});
    QCOMPARE(u.skript->letzte().art, SkriptMeldungsdienst::Art::Frage);
    QVERIFY(!kalender->isVisible());
    // On "Ja" invoice 3 goes from 20 to 50 with 31.03.2025; on "Nein" both status and date column
    // stay as they were.
    QCOMPARE(Status(3), ja ? 50 : 20);
    QCOMPARE(Status(2), 10);
    QCOMPARE(ZeileVon(f, 3)->text(9), ja ? QStringLiteral("31.03.2025") : QString());
}

// "-" means the input box is cancelled; a reason of only blanks, "  ", counts as no reason and is
// refused.
void TestRechnungsauswertung::stornieren_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<int>("nr");
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QString>("grund"); // "-": the input box is cancelled
    QTest::addColumn<int>("nachher");
    QTest::addColumn<QStringList>("meldungen"); // after question and input box
    struct Fall {
        const char* name;
        int nr;
        bool ja;
        const char* grund;
        int nachher;
        QStringList meldungen;
    };
    const Fall faelle[] = {
        {"Nein", 1, false, "", 20, {}},
        {"Eingabe abgebrochen", 1, true, "-", 20, {}},
        {"ohne Grund", 1, true, "  ", 20, {"Ohne Grund wird die Rechnung 2025-1 nicht storniert."}},
        {"mit Grund", 1, true, "Doppelt erfasst", 200, {}},
        {"erfasste mit Grund", 2, true, "Kunde hat abgesagt", 200, {}},
        {"gebuchte",
         6,
         true,
         "Zu spät",
         50,
         {"Die Rechnung 2025-6 ist bereits gebucht und kann nicht storniert werden."}},
    };
    for (const Fall& f : faelle)
        AufBeidenEngines(f.name, [&](QTestData& zeile) {
            zeile << f.nr << f.ja << QString::fromUtf8(f.grund) << f.nachher << f.meldungen;
        });
}

// The answers are queued in the order the window asks: first the question, then the input box.
void TestRechnungsauswertung::stornieren() {
    QFETCH(int, nr);
    QFETCH(bool, ja);
    QFETCH(QString, grund);
    QFETCH(int, nachher);
    QFETCH(QStringList, meldungen);
    AUF_ENGINE(u);
    Bestand();
    QWidget* f = u.nachdruck();
    Zeigen(f, QStringLiteral("2025"));
    const QStringList summenVorher = Summen(f);
    const int statusVorher = Status(nr);
    Baum(f)->setCurrentItem(ZeileVon(f, nr));
    ja ? u.skript->antworteJa() : u.skript->antworteNein();
    if (grund == QStringLiteral("-"))
        u.skript->antworteEingabeAbbrechen();
    else
        u.skript->antworteEingabe(grund);
    FunktionAusfuehren(f, QStringLiteral("Stornieren"));

    const QString text =
        QStringLiteral("Soll die Rechnung 2025-%1 wirklich storniert werden?").arg(nr);
    // The question comes first and has "Nein" preselected.
    QCOMPARE(u.skript->gezeigt().first().text, text);
    QCOMPARE(u.skript->gezeigt().first().art, SkriptMeldungsdienst::Art::Frage);
    QVERIFY(u.skript->gezeigt().first().neinVorbelegt);
    QStringList erwartet{text};
    if (ja)
        erwartet << QStringLiteral("Bitte geben Sie den Grund der Stornierung ein:");
    // Expected texts: the question, then the input prompt if the answer was yes, then any refusal.
    QCOMPARE(u.skript->texte(), erwartet + meldungen);
    QCOMPARE(Status(nr), nachher);
    const bool storniert = nachher == 200;
    // Only an actual cancellation writes a history row; a refusal or an abort writes none.
    QCOMPARE(Verlaufszeilen(nr), storniert ? 1 : 0);
    QTreeWidgetItem* zeile = ZeileVon(f, nr); // still listed
    QVERIFY(zeile->isSelected());
    QCOMPARE(zeile->font(0).strikeOut(), storniert);
    // Without a cancellation the totals stay exactly as they were before.
    if (!storniert) {
        QCOMPARE(Summen(f), summenVorher);
        return;
    }
    QCOMPARE(zeile->text(11), QStringLiteral("Storniert"));
    // The reason replaces the header's remark, which was 'intern' before.
    QCOMPARE(Wert(QStringLiteral("SELECT Bemerkung FROM RechnungsKopf WHERE RechnungsNr = ? AND "
                                 "RechnungsJahr = 2025"),
                  {nr})
                 .toString(),
             grund);
    // The history row keeps the reason, the old status (20 for invoice 1, 10 for invoice 2) and
    // the new status 200.
    QCOMPARE(Wert(QStringLiteral("SELECT Grund || '|' || StatusAlt || '|' || StatusNeu FROM "
                                 "RechnungsProtokoll WHERE RechnungsNr = ? AND RechnungsJahr = "
                                 "2025"),
                  {nr})
                 .toString(),
             QStringLiteral("%1|%2|200").arg(grund).arg(statusVorher));
    // The cancelled invoice leaves the totals.
    QCOMPARE(Summen(f), nr == 1 ? QStringList({"1.702,89", "1.436,05", "266,84"})
                                : QStringList({"1.679,09", "1.416,05", "263,04"}));
}

// Invoice 1 was created directly at status 20 and so has no history; invoice 2 is printed and then
// posted, and both steps must show up in order.
void TestRechnungsauswertung::verlauf() {
    Auswertungstest u;
    Bestand();
    QWidget* f = u.nachdruck();
    Zeigen(f, QStringLiteral("2025"));
    Baum(f)->setCurrentItem(ZeileVon(f, 1));
    FunktionAusfuehren(f, QStringLiteral("Verlauf anzeigen"));
    QCOMPARE(u.skript->letzte().text,
             QStringLiteral("Für die Rechnung 2025-1 ist noch kein Schritt aufgezeichnet."));
    u.skript->leeren();

    Baum(f)->setCurrentItem(ZeileVon(f, 2));
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    FunktionAusfuehren(f, QStringLiteral("Verlauf anzeigen"));
    // Printing and posting show no message, so the only message is the history.
    QCOMPARE(u.skript->anzahl(), 1);
    const SkriptMeldungsdienst::Eintrag& meldung = u.skript->letzte();
    QCOMPARE(meldung.titel, QStringLiteral("Verlauf der Rechnung 2025-2"));
    QCOMPARE(meldung.symbol, Symbol::Information);
    // Date and time, event, old → new status, user, reason; oldest first.
    const QStringList zeilen = meldung.text.split(QLatin1Char('\n'));
    // Four lines: the heading, a second line that is not compared, and the print and posting
    // steps.
    QCOMPARE(zeilen.size(), 4);
    QCOMPARE(zeilen[0], QStringLiteral("Verlauf der Rechnung 2025-2:"));
    // Date and time in the form dd.MM.yyyy hh:mm:ss followed by two blanks.
    const QString zeit = QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d  ");
    QVERIFY2(
        QRegularExpression("^" + zeit +
                           QStringLiteral("Gedruckt  \\(Erfasst → Gedruckt\\)  Anwender: Tester$"))
            .match(zeilen[2])
            .hasMatch(),
        qPrintable(zeilen[2]));
    // Posting through the list records today's date as its reason.
    QVERIFY2(QRegularExpression("^" + zeit +
                                QStringLiteral("Gebucht  \\(Gedruckt → Gebucht\\)  Anwender: "
                                               "Tester  Grund: Buchungsdatum ") +
                                QRegularExpression::escape(Heute()) + "$")
                 .match(zeilen[3])
                 .hasMatch(),
             qPrintable(zeilen[3]));
}

// Each of the five functions with no line and with two lines: ten rows.
void TestRechnungsauswertung::ohneEineZeileKeinBefehl_data() {
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<int>("markiert"); // lines marked: none or two
    for (const char* funktion : {"Vorschau", "Drucken", "Buchen", "Stornieren", "Verlauf anzeigen"})
        for (const int markiert : {0, 2})
            QTest::addRow("%s, %d Zeilen", funktion, markiert)
                << QString::fromUtf8(funktion) << markiert;
}

// A yes and a reason are queued, so a command that wrongly went ahead would find its answers; the
// checks then prove that nothing was shown, printed, changed or recorded.
void TestRechnungsauswertung::ohneEineZeileKeinBefehl() {
    QFETCH(QString, funktion);
    QFETCH(int, markiert);
    Auswertungstest u;
    Bestand();
    QVERIFY(u.anzeigen());
    QWidget* f = u.nachdruck();
    Zeigen(f, QStringLiteral("2025"));
    if (markiert == 2)
        Markieren(f, {1, 2});
    // Both answers stay unused when the command is refused.
    u.skript->antworteJa();
    u.skript->antworteEingabe(QStringLiteral("Grund"));
    FunktionAusfuehren(f, funktion);
    QCOMPARE(u.skript->texte(),
             QStringList{markiert == 0
                             ? Ohne
                             : QStringLiteral("Bitte wählen Sie für diese Funktion genau eine "
                                              "Rechnung aus.")});
    QCOMPARE(u.skript->letzte().symbol, Symbol::Warnung);
    QCOMPARE(u.vorschauen.size(), 0);
    QCOMPARE(u.drucke->auftraege.size(), 0);
    QCOMPARE(Status(1), 20);
    QCOMPARE(Status(2), 10);
    QCOMPARE(Anzahl(QStringLiteral("RechnungsProtokoll")), 0);
    // "Bitte wählen ..." does nothing at all.
    u.skript->leeren();
    FunktionAusfuehren(f, QStringLiteral("Bitte wählen ..."));
    QCOMPARE(u.skript->anzahl(), 0);
}

// Dropping the view makes the next refresh fail; changing the month triggers that refresh.
void TestRechnungsauswertung::datenbankfehlerBeimAktualisieren() {
    Auswertungstest u;
    Bestand();
    QWidget* f = u.nachdruck();
    Zeigen(f, QStringLiteral("2025"));
    Ausfuehren(QStringLiteral("DROP VIEW qryRechnungsBetraege"));
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbMonat")), QStringLiteral("März"));
    QCOMPARE(u.skript->anzahl(), 1);
    QCOMPARE(u.skript->letzte().titel, QStringLiteral("FEHLER"));
    QVERIFY(u.skript->letzte().text.startsWith(QStringLiteral("Fehler ist aufgetreten: ")));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Fehler);
    // No line of the other month stays behind, and no total of it.
    QCOMPARE(Baum(f)->topLevelItemCount(), 0);
    QCOMPARE(Summen(f), QStringList({"0,00", "0,00", "0,00"}));
    // The failure is also written to the Logbuch table.
    QVERIFY(Anzahl(QStringLiteral("Logbuch")) > 0);
}

// Tester 2025 by invoice date: March holds invoices 1, 2 and 3 with 1 + 1 + 2 = 4 hours and a net
// of 350,05 plus 20 travel costs = 370,05. April holds the credit note (−0,5 hours, −30) and
// invoice 6 (1 hour, 50), giving 0,50 hours and 20,00; invoice 5 is cancelled and left out.
void TestRechnungsauswertung::statistikZahlen_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("anwender");
    QTest::addColumn<QString>("jahr");
    QTest::addColumn<int>("sortiert"); // optSortiert(0) Erstellungsdatum, (1) Buchungsdatum
    QTest::addColumn<QStringList>("monate");
    QTest::addColumn<QString>("gesamt");
    struct Fall {
        const char* name;
        const char* anwender;
        const char* jahr;
        int sortiert;
        QStringList monate;
        const char* gesamt;
    };
    const Fall faelle[] = {
        {"nach Erstellungsdatum",
         "Tester",
         "2025",
         0,
         {"März|4,00 Std.|370,05 €|434,35 €|64,30 €", "April|0,50 Std.|20,00 €|23,80 €|3,80 €"},
         "Jahres-Billanz:|4,50 Std.|390,05 €|458,15 €|68,10 €"},
        // Not yet posted: "Noch Offen"; an invoice of 2024 posted in January counts in 2025.
        {"nach Buchungsdatum",
         "Tester",
         "2025",
         1,
         {"Noch Offen|3,50 Std.|340,05 €|398,65 €|58,60 €",
          "Januar|1,00 Std.|10,00 €|11,90 €|1,90 €", "Juni|1,00 Std.|50,00 €|59,50 €|9,50 €"},
         "Jahres-Billanz:|5,50 Std.|400,05 €|470,05 €|70,00 €"},
        {"anderer Anwender",
         "Berta",
         "2025",
         0,
         {"März|12,00 Std.|1.146,00 €|1.363,74 €|217,74 €"},
         "Jahres-Billanz:|12,00 Std.|1.146,00 €|1.363,74 €|217,74 €"},
        {"Jahr ohne Rechnungen",
         "Tester",
         "2023",
         0,
         {},
         "Jahres-Billanz:|0,00 Std.|0,00 €|0,00 €|0,00 €"},
    };
    for (const Fall& f : faelle)
        AufBeidenEngines(f.name, [&](QTestData& zeile) {
            zeile << QString::fromUtf8(f.anwender) << QString::fromUtf8(f.jahr) << f.sortiert
                  << f.monate << QString::fromUtf8(f.gesamt);
        });
}

// The statistic starts sorted by invoice date; choosing the user, the year and the sort order are
// enough to fill both trees.
void TestRechnungsauswertung::statistikZahlen() {
    QFETCH(QString, anwender);
    QFETCH(QString, jahr);
    QFETCH(int, sortiert);
    QFETCH(QStringList, monate);
    QFETCH(QString, gesamt);
    AUF_ENGINE(u);
    Bestand();
    QWidget* f = u.statistik();
    QCOMPARE(f->windowTitle(), QStringLiteral("Rechnungsauswertung (pro Jahr)"));
    QVERIFY(Steuerelement<QRadioButton>(f, QStringLiteral("optSortiert(0)"))->isChecked());
    // Each choice computes again, without any further command.
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbMirarbeiter")), anwender);
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbJahr")), jahr);
    Steuerelement<QRadioButton>(f, QStringLiteral("optSortiert(%1)").arg(sortiert))->click();
    QCOMPARE(Zeilen(Baum(f)), monate);
    QCOMPARE(Zeilen(Baum(f, "lvTableGesamt")), QStringList{gesamt});
    QCOMPARE(u.skript->anzahl(), 0);
}

void TestRechnungsauswertung::statistikNachRechten_data() {
    QTest::addColumn<bool>("admin");
    QTest::newRow("Administrator") << true;
    QTest::newRow("ohne Adminrechte") << false;
}

// Without admin rights the user list is locked on the logged-in user and does not offer Berta.
void TestRechnungsauswertung::statistikNachRechten() {
    QFETCH(bool, admin);
    AnwenderAdminRechte = admin;
    Auswertungstest u;
    Bestand();
    QWidget* f = u.statistik();
    QComboBox* liste = testhilfe::Liste(f, QStringLiteral("cmbMirarbeiter"));
    QCOMPARE(liste->currentText(), QStringLiteral("Tester"));
    QCOMPARE(liste->isEnabled(), admin);
    QCOMPARE(liste->findText(QStringLiteral("Berta")) >= 0, admin);
    // Even a list made to show someone else reads only the logged-in user's invoices then.
    liste->addItem(QStringLiteral("Berta"));
    liste->setCurrentText(QStringLiteral("Berta"));
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbJahr")), QStringLiteral("2025"));
    QCOMPARE(Baum(f, "lvTableGesamt")->topLevelItem(0)->text(2),
             admin ? QStringLiteral("1.146,00 €") : QStringLiteral("390,05 €"));
}

// The run button stays off until a function other than "Bitte wählen ..." is chosen; preview and
// print each give one statistic report that names Berta in lblAnwender.
void TestRechnungsauswertung::statistikAusgabe() {
    Auswertungstest u;
    Bestand();
    QWidget* f = u.statistik();
    QPushButton* ausfuehren = Knopf(f, QStringLiteral("cmdAusfuehren"));
    QComboBox* funktionen = testhilfe::Liste(f, QStringLiteral("cmbFunktionen"));
    QVERIFY(!ausfuehren->isEnabled());
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbMirarbeiter")), QStringLiteral("Berta"));
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbJahr")), QStringLiteral("2025"));
    Steuerelement<QRadioButton>(f, QStringLiteral("optSortiert(1)"))->click();
    Waehlen(funktionen, QStringLiteral("Vorschau"));
    QVERIFY(ausfuehren->isEnabled());
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    Waehlen(funktionen, QStringLiteral("Drucken"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(u.skript->anzahl(), 0);
    QCOMPARE(u.vorschauen.size(), 1);
    QCOMPARE(u.drucke->auftraege.size(), 1);
    for (const Ausgabe& a : {u.vorschauen.first(), u.drucke->auftraege.first()}) {
        QCOMPARE(a.bericht, QStringLiteral("rptRechnungsStatistik"));
        QCOMPARE(a.anwender, QStringLiteral("Berta"));
    }
    Waehlen(funktionen, QStringLiteral("Bitte wählen ..."));
    QVERIFY(!ausfuehren->isEnabled());
    // A year without invoices has nothing to print; the user is told.
    Waehlen(testhilfe::Liste(f, QStringLiteral("cmbJahr")), QStringLiteral("2023"));
    Waehlen(funktionen, QStringLiteral("Drucken"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(u.skript->texte(),
             QStringList{"Für Berta im Jahr 2023 sind keine Rechnungen vorhanden; es gibt nichts "
                         "zu drucken."});
    QCOMPARE(u.drucke->auftraege.size(), 1);
}

// Typing a year takes effect when editing finishes. A two-digit year is refused with a message
// that names the current year as the example, the text goes back to 2025 and the totals stay.
void TestRechnungsauswertung::statistikJahrEintippen() {
    Auswertungstest u;
    Bestand();
    QWidget* f = u.statistik();
    QLineEdit* jahr = testhilfe::Liste(f, QStringLiteral("cmbJahr"))->lineEdit();
    jahr->setText(QStringLiteral("2025"));
    emit jahr->editingFinished();
    QCOMPARE(Zeilen(Baum(f, "lvTableGesamt")),
             QStringList{"Jahres-Billanz:|4,50 Std.|390,05 €|458,15 €|68,10 €"});
    jahr->setText(QStringLiteral("25"));
    emit jahr->editingFinished();
    QCOMPARE(u.skript->texte(), QStringList{QStringLiteral("Bitte geben Sie das Jahr vierstellig "
                                                           "ein (z. B. %1).")
                                                .arg(QDate::currentDate().year())});
    QCOMPARE(jahr->text(), QStringLiteral("2025"));
    QCOMPARE(Zeilen(Baum(f, "lvTableGesamt")),
             QStringList{"Jahres-Billanz:|4,50 Std.|390,05 €|458,15 €|68,10 €"});
}

// Two menu entries and one toolbar action; the second and third both open frmRechnungGesamt, and
// each window is closed again before the next action is triggered.
void TestRechnungsauswertung::menueUndSymbolleisteOeffnenDieFenster() {
    Auswertungstest u;
    Bestand();
    shell::frmMDI mdi;
    const QList<QPair<QAction*, QString>> wege = {
        {mdi.aktion(QStringLiteral("mnuRechnungGesamtuebersicht")),
         QStringLiteral("frmRechnungsberichtNachdruck")},
        {mdi.aktion(QStringLiteral("mnuGesamtumsatz")), QStringLiteral("frmRechnungGesamt")},
        {mdi.findChild<QAction*>(QStringLiteral("RStatistik")),
         QStringLiteral("frmRechnungGesamt")}};
    for (const auto& [aktion, fenster] : wege) {
        // A missing action fails here instead of crashing on trigger.
        QVERIFY(aktion && aktion->isEnabled());
        aktion->trigger();
        QWidget* offen = shell::OffenesFenster(fenster);
        QVERIFY(offen);
        offen->close();
    }
    QCOMPARE(u.skript->anzahl(), 0);
}

QTEST_MAIN(TestRechnungsauswertung)
#include "tst_rechnungsauswertung.moc"
