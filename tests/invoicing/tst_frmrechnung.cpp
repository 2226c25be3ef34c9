// The invoice editor on its real widgets: an invoice with positions at two rates and travel
// costs created, changed and printed (status, lock, rows), a credit note, discarding before
// and after printing, the overview's totals over a table of money cases held to the money
// rule, the refusals of bad input, and a failing creation that leaves nothing behind.
#include "../workreports/arbeitsberichtstest.h"
#include "frmmdi.h"
#include "frmrechnung.h"
#include "rechnungsbetrag.h"
#include "rechnungsfenster.h"
#include "rechnungspositionen.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>

using namespace kalvento;
using namespace kalvento::invoicing;
using kalvento::shell::Symbol;
using namespace testhilfe;

namespace {

// Records the report of every print job.
class Berichtsaufzeichnung : public berichte::Druckziel {
public:
    // Only the report name of each document is recorded, in print order, so tests compare which
    // reports were printed and how often.
    void auftragDrucken(const berichte::Dokument& dokument) override {
        berichte.append(dokument.berichtsname);
    }
    QStringList berichte;
};

// The environment comes from Arbeitsberichtstest, and the server flag is passed on to it. It
// registers the invoice window so editor() can open it by name, and sends every print job to the
// recorder, which the test keeps a shared pointer to for reading.
class Rechnungstest : public Arbeitsberichtstest {
public:
    explicit Rechnungstest(bool server = false) : Arbeitsberichtstest(server) {
        RechnungsFensterRegistrieren();
        drucke = std::make_shared<Berichtsaufzeichnung>();
        berichte::SetzeDruckziel(drucke);
    }
    // Opens the window registered as frmRechnung in the given mode, "Erstellen" or "Bearbeiten",
    // and returns it typed.
    frmRechnung* editor(const QString& modus) {
        return oeffnen<frmRechnung>(QStringLiteral("frmRechnung"), modus);
    }
    std::shared_ptr<Berichtsaufzeichnung> drucke;
};

// The macro reads the "server" column of the current data row, so it only works in tests whose
// _data function supplies that column. It skips the row when no test server is available and only
// then declares the environment under the given name, before any database access.
#define ENGINE(umgebung)                                                                           \
    QFETCH(bool, server);                                                                          \
    if (server && !testhilfe::Serverdatenbank::verfuegbar())                                       \
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");                                           \
    Rechnungstest umgebung(server)

// The position fields are indexed as the tests use them: 0 position number, 1 count, 2 wage, 3 day
// rate, 4 discount, 5 currency sign. Index 6 is the activity, which is a plain text edit and is
// reached with Text instead.
QLineEdit* Eingabe(QWidget* f, int i) {
    return Zeile(f, QStringLiteral("txtRechnungsposition(%1)").arg(i));
}

QPlainTextEdit* Text(QWidget* f, const QString& name) {
    return Steuerelement<QPlainTextEdit>(f, name);
}

QString Feldtext(QWidget* f, const QString& name) {
    return Zeile(f, name)->text();
}

// Current value of the 'ReAus' number range: 0 while no invoice number has been drawn, 1 after the
// first invoice.
int Nummernstand() {
    return Wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'"))
        .toInt();
}

// Reads the processing status. The rows below use 10 (recorded), 20 (printed), 50 (booked) and 200
// (cancelled); the year defaults to the current one.
int Status(int nr, int jahr = Jahr()) {
    return Wert(QStringLiteral("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE "
                               "RechnungsNr = ? AND RechnungsJahr = ?"),
                {nr, jahr})
        .toInt();
}

// The sum label holds three lines: net, VAT and gross.
QString Summe(QWidget* f) {
    return Steuerelement<QLabel>(f, QStringLiteral("lblSumme"))->text();
}

// Builds the expected sum label exactly, spacing included, because the tests compare whole
// strings; amounts are given in German format such as "1.618,40".
QString SummenZeilen(const QString& netto, const QString& mwst, const QString& brutto) {
    return QStringLiteral("EUR: %1 €\nMwSt:   %2 €\nBetrag: %3 €").arg(netto, mwst, brutto);
}

// Fills the position fields and stores them with "&Neu / Bearbeiten".
void PositionEintragen(QWidget* f, const QString& anzahl, const QString& lohn,
                       const QString& taetigkeit, const QString& satz = QStringLiteral("19"),
                       const QString& rabatt = QString()) {
    // The discount is only written when one is given; otherwise the field keeps whatever it shows.
    Eingabe(f, 1)->setText(anzahl);
    Eingabe(f, 2)->setText(lohn);
    if (!rabatt.isEmpty())
        Eingabe(f, 4)->setText(rabatt);
    Text(f, QStringLiteral("txtRechnungsposition(6)"))->setPlainText(taetigkeit);
    // The VAT rate is chosen by its text in cmbMwSt, so "7" selects the 7 % entry.
    Waehlen(Liste(f, QStringLiteral("cmbMwSt")), satz);
    // On an invoice without a number, this click draws the number and writes the header together
    // with the position.
    Klicken(f, QStringLiteral("cmdNew"));
}

// A header of the current year written directly, with one position of 100,00 at 19 % and
// travel costs; a printed one (status 20 or more) is marked printed after they are in, as the
// database refuses them afterwards.
void RechnungAnlegenDirekt(int nr, int status, const QString& anwender = QStringLiteral("Tester"),
                           const QString& bemerkung = QStringLiteral("intern")) {
    // Every header uses customer 1, work number 'ohne Bericht', payment term 2, month 5 and travel
    // costs on. The remark defaults to 'intern', which tests read back to see whether the header
    // was rewritten. Example: status 50 is inserted as 10 and raised to 50 with GedrucktJN 1
    // afterwards.
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, "
                              "KundenNr, ArbeitsNr, ZahlungsbedingungID, FahrtkostenJN, MwStJN, "
                              "MwSt, Verarbeitungsstatus, GedrucktJN, Bemerkung, DatumAnlage, "
                              "Anwender) VALUES (?, ?, 5, 1, 'ohne Bericht', 2, 1, 1, '19', ?, 0, "
                              "?, '2026-05-04', ?)"),
               {nr, Jahr(), qMin(status, 10), bemerkung, anwender});
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                              "Position, AnzahlStunden, Stundenlohn, Rabatt, Taetigkeit, MwSt) "
                              "VALUES (?, ?, 1, 1, 100, 0, 'Beratung', 19)"),
               {nr, Jahr()});
    // One trip of 40 km at 0,30 per km is 12,00 of travel costs; the kilometres show as "40,00" in
    // the window.
    Ausfuehren(QStringLiteral("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, "
                              "Kilometerbetrag, GefahreneKilometer) VALUES (?, ?, 1, 0.3, 40)"),
               {nr, Jahr()});
    if (status >= 20)
        Ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = ?, GedrucktJN "
                                  "= 1 WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                   {status, nr, Jahr()});
}

} // namespace

// The _data functions that call Engines() supply the server column the ENGINE macro reads. Tests
// without it construct Rechnungstest directly and run on the default database only.
class TestFrmRechnung : public QObject {
    Q_OBJECT

private slots:
    void erstellenAendernDrucken_data() { Engines(); }
    void erstellenAendernDrucken();
    void gutschrift();
    void aendernVerlegtDasJahr_data() { Engines(); }
    void aendernVerlegtDasJahr();
    void verwerfen_data();
    void verwerfen();
    void druckBehaeltHoeherenStatus_data();
    void druckBehaeltHoeherenStatus();
    void eRechnungskundeWarntVorDemDruck();
    void uebersichtNachGeldregel_data();
    void uebersichtNachGeldregel();
    void ungueltigeEingabeSpeichertNichts_data();
    void ungueltigeEingabeSpeichertNichts();
    void fehlerBeimAnlegenHinterlaesstNichts();
    void positionenWandernUeberschreibenLoeschen();
    void navigationUndLeererJahrgang();
    void zahlungsbedingungUndFaelligkeit();
    void tastenImPositionsfeld();
    void textwahlLiefertInDenEditor();
    void kundensucheLiefertInDenEditor();
    void menueUndSymbolleisteOeffnenDenEditor();
    void ungespeicherteAenderungen_data();
    void ungespeicherteAenderungen();
};

void TestFrmRechnung::erstellenAendernDrucken() {
    // The whole create, change and print path runs once per engine row from
    // erstellenAendernDrucken_data.
    ENGINE(u);
    KopfAnlegen(12, 20); // printed work reports of the customer, ready to be invoiced
    KopfAnlegen(15, 20);
    KopfAnlegen(16, 50); // already invoiced: not offered
    // A new invoice has nothing to navigate, so the navigation buttons are hidden.
    auto* f = u.editor(QStringLiteral("Erstellen"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Rechnung  [Erstellen]"));
    QVERIFY(!Knopf(f, QStringLiteral("cmdNav(0)"))->isVisibleTo(f));
    // Six tabs. The positions tab stays disabled until a customer is chosen, and the travel-costs
    // tab stays hidden until chkEingenschaften(0) is checked; tab 3 is the overview.
    QTabWidget* tabs = Register(f);
    QCOMPARE(tabs->count(), 6);
    QVERIFY(!tabs->isTabEnabled(1) && !tabs->isTabVisible(2));
    QCOMPARE(Liste(f, QStringLiteral("cmbFunktion"))->currentText(), QStringLiteral("Vorschau"));
    // chkEingenschaften(3) starts checked, meaning VAT is charged; gutschrift shows that
    // unchecking it sets the rate to 0.
    QVERIFY(Haken(f, QStringLiteral("chkEingenschaften(3)"))->isChecked());
    QCOMPARE(Liste(f, QStringLiteral("cmbMwSt"))->currentText(), QStringLiteral("19"));

    // Choosing the customer fills the address fields and enables the positions tab. The report
    // list offers only reports at status 20: 12 and 15, not 16, which is already at 50.
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("Muster GmbH"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtKunde(5)")), QStringLiteral("Birkenau"));
    QVERIFY(tabs->isTabEnabled(1));
    auto* berichte = Steuerelement<QListWidget>(f, QStringLiteral("lstArbeitsbericht"));
    QCOMPARE(berichte->count(), 2);
    // Without selected reports the work number reads "ohne Bericht". optArbeitsbericht(1) switches
    // to the list, and checking both items joins their numbers with "/".
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtsNr")), QStringLiteral("ohne Bericht"));
    Steuerelement<QRadioButton>(f, QStringLiteral("optArbeitsbericht(1)"))->click();
    berichte->item(0)->setCheckState(Qt::Checked);
    berichte->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtsNr")), QStringLiteral("12/15"));
    // Travel costs and deleting need the number.
    QVERIFY(!Knopf(f, QStringLiteral("cmdHinzufuegen"))->isEnabled());
    QVERIFY(!Knopf(f, QStringLiteral("cmdDelete"))->isEnabled());

    // The first position is stored without any message. Number 1 is drawn, and the fields are
    // reset to offer position 2 with the discount shown as 0,00 and the sign €.
    PositionEintragen(f, "1", "100", "Beratung", "19");
    QCOMPARE(u.skript->anzahl(), 0);
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QStringLiteral("1"));
    QCOMPARE(Nummernstand(), 1);
    QCOMPARE(Eingabe(f, 0)->text(), QStringLiteral("2"));
    QCOMPARE(Eingabe(f, 4)->text(), QStringLiteral("0,00"));
    QCOMPARE(Eingabe(f, 5)->text(), QStringLiteral("€"));
    // A second position at 7 % is stored under the same invoice number.
    PositionEintragen(f, "2", "25", "Schulung", "7");
    QCOMPARE(Nummernstand(), 1); // one number per invoice

    // Checking chkEingenschaften(0) turns travel costs on and shows their tab.
    Haken(f, QStringLiteral("chkEingenschaften(0)"))->click();
    QVERIFY(tabs->isTabVisible(2));
    Zeile(f, QStringLiteral("txtFahrkosten(0)"))->setText(QStringLiteral("1,5"));
    Klicken(f, QStringLiteral("cmdHinzufuegen")); // trips are whole numbers: refused
    QCOMPARE(u.skript->letzte().text,
             QStringLiteral("Die Eingabe \"1,5\" im Feld \"Anzahl der Fahrten\" ist ungültig.\n"
                            "Bitte geben Sie eine ganze Zahl von 1 bis 999 ein. Es wurde nichts "
                            "gespeichert."));
    // The refused input wrote no travel row. leeren() clears the recorded messages, so the later
    // anzahl() check counts from zero.
    QCOMPARE(Anzahl(QStringLiteral("Fahrkosten")), 0);
    u.skript->leeren();
    // Fields 1 to 3 hold the rate per km, the kilometres and the text, stored as Kilometerbetrag,
    // GefahreneKilometer and Positionstext. The trips field stays empty for the first save.
    Zeile(f, QStringLiteral("txtFahrkosten(0)"))->clear();
    Zeile(f, QStringLiteral("txtFahrkosten(1)"))->setText(QStringLiteral("0,50"));
    Zeile(f, QStringLiteral("txtFahrkosten(2)"))->setText(QStringLiteral("40"));
    Zeile(f, QStringLiteral("txtFahrkosten(3)"))->setText(QStringLiteral("Anfahrt"));
    Klicken(f, QStringLiteral("cmdHinzufuegen"));
    Zeile(f, QStringLiteral("txtFahrkosten(0)"))->setText(QStringLiteral("1"));
    Klicken(f, QStringLiteral("cmdHinzufuegen")); // the second save changes the one row
    QCOMPARE(u.skript->anzahl(), 0);

    // The invoice's key: number 1 in the current year.
    const QVariantList schluessel{1, Jahr()};
    // The header is unprinted at status 10. It carries the work number built from both reports,
    // the header rate 19 and the environment's user 'Tester'.
    QCOMPARE(Anzahl(QStringLiteral("RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ? AND "
                                   "KundenNr = 1 AND Verarbeitungsstatus = 10 AND GedrucktJN = 0 "
                                   "AND ArbeitsNr = '12/15' AND MwStJN = 1 AND MwSt = '19' AND "
                                   "FahrtkostenJN = 1 AND Anwender = 'Tester'"),
                    schluessel),
             1);
    QCOMPARE(Anzahl(QStringLiteral("RechnungsPositionen WHERE RechnungsNr = ? AND "
                                   "RechnungsJahr = ?"),
                    schluessel),
             2);
    // Each position keeps its own rate, so position 2 stores 7 while the header keeps 19.
    QCOMPARE(
        Wert(QStringLiteral("SELECT MwSt FROM RechnungsPositionen WHERE Position = 2")).toDouble(),
        7.0);
    QCOMPARE(Anzahl(QStringLiteral("Fahrkosten WHERE AnzahlFahrten = 1 AND GefahreneKilometer = "
                                   "40 AND Kilometerbetrag = 0.5 AND Positionstext = 'Anfahrt'")),
             1);

    // The overview: 100,00 + 50,00 + travel costs 20,00 at the invoice's 19 %.
    tabs->setCurrentIndex(3);
    // Three rows: the two positions and the travel row. Column 5 holds the net value: 2 × 25 =
    // 50,00 and 1 trip × 40 km × 0,50 = 20,00.
    auto* liste = Steuerelement<QTreeWidget>(f, QStringLiteral("lvTable"));
    QCOMPARE(liste->topLevelItemCount(), 3);
    QCOMPARE(liste->topLevelItem(1)->text(5), QStringLiteral("50,00"));
    QCOMPARE(liste->topLevelItem(2)->text(5), QStringLiteral("20,00"));
    // The count adds only the positions' counts, 1 + 2 = 3; the travel row does not add to it.
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblStunden"))->text(),
             QStringLiteral("Gesamtanzahl: 3"));
    // Net 100 + 50 + 20 = 170,00. VAT is 19 % of 100 = 19,00, plus 7 % of 50 = 3,50, plus the
    // travel costs at the invoice's 19 %, 3,80; together 26,30, and gross 196,30.
    QCOMPARE(Summe(f), SummenZeilen("170,00", "26,30", "196,30"));

    // "Ändern": remark, payment term and the invoice's rate.
    tabs->setCurrentIndex(0);
    Text(f, QStringLiteral("txtBemerkungen"))->setPlainText(QStringLiteral("Nachgetragen"));
    Waehlen(Liste(f, QStringLiteral("cmbZahlungsbedingung")), QStringLiteral("30 Tage netto"));
    // "Ändern" rewrites the header with the new remark and payment term. This success message is
    // expected with the Warnung symbol.
    FunktionAusfuehren(f, QStringLiteral("Ändern"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Rechnung erfolgreich geändert!"));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Warnung);
    QCOMPARE(Anzahl(QStringLiteral("RechnungsKopf WHERE Bemerkung = 'Nachgetragen' AND "
                                   "ZahlungsbedingungID = 4 AND KundenNr = 1")),
             1);

    // Printing sends rptRechnung to the recorder, sets status 20 and GedrucktJN, and empties the
    // remark. It raises the invoiced reports 12 and 15 to 50, which with report 16 makes three.
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    QCOMPARE(u.drucke->berichte, QStringList{QStringLiteral("rptRechnung")});
    QCOMPARE(Status(1), 20);
    QCOMPARE(Anzahl(QStringLiteral("RechnungsKopf WHERE GedrucktJN = 1 AND Bemerkung = ''")), 1);
    QCOMPARE(Anzahl(QStringLiteral("Arbeitskopf WHERE Verarbeitungsstatus = 50")), 3);

    // Locked: every editing control read-only, at once and when the invoice is shown again.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        // The second pass reopens the invoice, so the lock must come from the stored status; the
        // chosen reports and their radio button must also be restored.
        if (durchgang == 1) {
            f = u.editor(QStringLiteral("Bearbeiten"));
            QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtsNr")), QStringLiteral("12/15"));
            QVERIFY(Steuerelement<QRadioButton>(f, QStringLiteral("optArbeitsbericht(1)"))
                        ->isChecked());
        }
        QVERIFY(f->gesperrt());
        // Line edits and plain text edits are locked by read-only, while buttons, check boxes,
        // lists and the radio button are locked by disabling.
        for (const char* name : {"txtRechnungsDatum", "txtRechnungsposition(1)",
                                 "txtRechnungsposition(4)", "txtFahrkosten(0)", "txtFahrkosten(3)"})
            QVERIFY2(Zeile(f, QString::fromUtf8(name))->isReadOnly(), name);
        for (const char* name :
             {"txtBemerkungen", "txtKopftext", "txtFußtext", "txtRechnungsposition(6)"})
            QVERIFY2(Text(f, QString::fromUtf8(name))->isReadOnly(), name);
        for (const char* name : {"cmdNew", "cmdDelete", "cmdHinzufuegen", "cmdKopfTextAendern",
                                 "cmdFusstextAendern", "cmdSuchen"})
            QVERIFY2(!Knopf(f, QString::fromUtf8(name))->isEnabled(), name);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!Haken(f, QStringLiteral("chkEingenschaften(%1)").arg(i))->isEnabled());
        for (const char* name : {"cmbKunde", "cmbZahlungsbedingung", "cmbMwSt", "cmbTag"})
            QVERIFY2(!Liste(f, QString::fromUtf8(name))->isEnabled(), name);
        QVERIFY(
            !Steuerelement<QRadioButton>(f, QStringLiteral("optArbeitsbericht(0)"))->isEnabled());
    }
    // On a locked invoice "Ändern" only informs and stores nothing.
    FunktionAusfuehren(f, QStringLiteral("Ändern"));
    QCOMPARE(u.skript->letzte().text,
             QStringLiteral("Sie dürfen die Rechnung nicht verändern, da sie bereits gedruckt "
                            "wurde!"));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Information);
    // The rules refuse a printed invoice also without the window.
    Rechnungsposition dritte;
    dritte.position = 3;
    // Storing a position through the rules directly throws data::DbError for the printed invoice,
    // and the count stays at the two positions.
    QVERIFY_THROWS_EXCEPTION(data::DbError, RechnungspositionSpeichern(1, Jahr(), dritte));
    QCOMPARE(Anzahl(QStringLiteral("RechnungsPositionen")), 2);
}

void TestFrmRechnung::gutschrift() {
    // Runs only on the default database, since it has no engine column.
    Rechnungstest u;
    auto* f = u.editor(QStringLiteral("Erstellen"));
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("Schule am Park"));
    Haken(f, QStringLiteral("chkEingenschaften(1)"))->click(); // by day
    // By day, the wage field is disabled and the day-rate field enabled.
    QVERIFY(!Eingabe(f, 2)->isEnabled() && Eingabe(f, 3)->isEnabled());
    Haken(f, QStringLiteral("chkEingenschaften(2)"))->click(); // a credit note is not by day
    QVERIFY(!Haken(f, QStringLiteral("chkEingenschaften(1)"))->isChecked());
    // Checking the credit note clears "by day" and swaps the two fields back.
    QVERIFY(Eingabe(f, 2)->isEnabled() && !Eingabe(f, 3)->isEnabled());
    Haken(f, QStringLiteral("chkEingenschaften(3)"))->click(); // without VAT
    QCOMPARE(Liste(f, QStringLiteral("cmbMwSt"))->currentText(), QStringLiteral("0"));
    QVERIFY(!Liste(f, QStringLiteral("cmbMwSt"))->isEnabled());
    QVERIFY(Zeile(f, QStringLiteral("txtBezugRechnung"))->isEnabled()); // only for credit notes
    // The referenced invoice is given as Jahr-Nr; ungueltigeEingabeSpeichertNichts shows that
    // other forms are refused.
    Zeile(f, QStringLiteral("txtBezugRechnung"))->setText(QStringLiteral("2026-17"));
    // Service dates are typed as dd.MM.yyyy and stored as ISO dates, as the check below shows.
    Zeile(f, QStringLiteral("txtLeistungVon"))->setText(QStringLiteral("05.01.2026"));
    Zeile(f, QStringLiteral("txtLeistungBis"))->setText(QStringLiteral("07.01.2026"));
    // 2 × 40 = 80,00 net; with VAT off, the VAT is 0,00 and the gross 80,00.
    Eingabe(f, 1)->setText(QStringLiteral("2"));
    Eingabe(f, 2)->setText(QStringLiteral("40"));
    Text(f, QStringLiteral("txtRechnungsposition(6)"))
        ->setPlainText(QStringLiteral("Rückerstattung"));
    // Storing the first position draws number 1 and writes the header for customer 2, the one
    // chosen by name above.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(Anzahl(QStringLiteral("RechnungsKopf WHERE GutschriftJN = 1 AND MwStJN = 0 AND "
                                   "KundenNr = 2 AND BezugRechnung = '2026-17' AND LeistungVon "
                                   "= '2026-01-05' AND LeistungBis = '2026-01-07'")),
             1);
    Register(f)->setCurrentIndex(3);
    QCOMPARE(Summe(f), SummenZeilen("80,00", "0,00", "80,00"));
    // A preview only counts in vorschauen and leaves the status at 10.
    FunktionAusfuehren(f, QStringLiteral("Vorschau"));
    QCOMPARE(u.vorschauen, 1);
    QCOMPARE(Status(1), 10);
    // A credit note prints under rptGutschrift, not rptRechnung, and reaches status 20 like an
    // invoice.
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    QCOMPARE(u.drucke->berichte, QStringList{QStringLiteral("rptGutschrift")});
    QCOMPARE(Status(1), 20);
    // Printed, it is not discarded.
    u.skript->antworteJa();
    // The confirmation is answered "Ja" in advance, yet a printed invoice is refused, and its one
    // position remains.
    testhilfe::FunktionAusfuehren(f, QStringLiteral("Verwerfen"));
    QCOMPARE(u.skript->letzte().text,
             QStringLiteral("Die Rechnung wurde bereits gedruckt und wird nicht verworfen!"));
    QCOMPARE(Anzahl(QStringLiteral("RechnungsPositionen")), 1);
}

void TestFrmRechnung::aendernVerlegtDasJahr() {
    // Invoices 6 and 8 exist in the current year, and a header-only invoice 8 exists in the
    // previous year.
    ENGINE(u);
    const int vorjahr = Jahr() - 1;
    RechnungAnlegenDirekt(6, 10);
    RechnungAnlegenDirekt(8, 10);
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, KundenNr, "
                              "Verarbeitungsstatus, Anwender) VALUES (8, ?, 1, 10, 'Tester')"),
               {vorjahr});
    // The editor starts with the lowest number of the user's invoices, here 6.
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QStringLiteral("6"));
    // The invoice follows its date into last year, its positions and travel costs with it.
    Zeile(f, QStringLiteral("txtRechnungsDatum"))->setText(QStringLiteral("15.12.%1").arg(vorjahr));
    Zeile(f, QStringLiteral("txtLeistungVon"))->setText(QStringLiteral("01.12.%1").arg(vorjahr));
    // After "Ändern" the year field follows the date. The header then holds month 12 and the
    // invoice date as DatumAnlage, as the queries below check.
    testhilfe::FunktionAusfuehren(f, QStringLiteral("Ändern"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Rechnung erfolgreich geändert!"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsJahr")), QString::number(vorjahr));
    // The service date is stored and shown again from the reread list.
    QCOMPARE(Feldtext(f, QStringLiteral("txtLeistungVon")),
             QStringLiteral("01.12.%1").arg(vorjahr));
    QCOMPARE(Wert(QStringLiteral("SELECT LeistungVon FROM RechnungsKopf WHERE RechnungsNr = 6 AND "
                                 "RechnungsJahr = ?"),
                  {vorjahr})
                 .toDate(),
             QDate(vorjahr, 12, 1));
    QCOMPARE(Wert(QStringLiteral("SELECT DatumAnlage FROM RechnungsKopf WHERE RechnungsNr = 6 AND "
                                 "RechnungsJahr = ? AND Monat = 12"),
                  {vorjahr})
                 .toDate(),
             QDate(vorjahr, 12, 15));
    // Header, position and travel row of invoice 6 each exist exactly once under last year's key.
    for (const char* tabelle : {"RechnungsKopf", "RechnungsPositionen", "Fahrkosten"})
        QCOMPARE(Anzahl(QString::fromUtf8(tabelle) +
                            QStringLiteral(" WHERE RechnungsNr = 6 AND RechnungsJahr = ?"),
                        {vorjahr}),
                 1);
    // Last year has an invoice 8 already: refused, nothing changes.
    f = u.editor(QStringLiteral("Bearbeiten"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QStringLiteral("8"));
    Zeile(f, QStringLiteral("txtRechnungsDatum"))->setText(QStringLiteral("15.12.%1").arg(vorjahr));
    Text(f, QStringLiteral("txtBemerkungen"))->setPlainText(QStringLiteral("geändert"));
    testhilfe::FunktionAusfuehren(f, QStringLiteral("Ändern"));
    // Moving 8 into last year would collide with that year's invoice 8, so an error is shown.
    QCOMPARE(u.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY2(u.skript->letzte().text.contains(
                 QStringLiteral("Im Jahr %1 gibt es bereits eine Rechnung mit der Nummer 8")
                     .arg(vorjahr)),
             qPrintable(u.skript->letzte().text));
    // The current year's invoice 8 keeps its remark 'intern', its one position and its year in the
    // window.
    QCOMPARE(Anzahl(QStringLiteral("RechnungsKopf WHERE RechnungsNr = 8 AND RechnungsJahr = ? AND "
                                   "Bemerkung = 'intern'"),
                    {Jahr()}),
             1);
    QCOMPARE(
        Anzahl(QStringLiteral("RechnungsPositionen WHERE RechnungsNr = 8 AND RechnungsJahr = ?"),
               {Jahr()}),
        1);
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsJahr")), QString::number(Jahr()));
}

void TestFrmRechnung::verwerfen_data() {
    // Only an invoice at status 10 is removed; at 20 and 50 it stays.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("entfernt");
    QTest::newRow("erfasst") << 10 << true;
    QTest::newRow("gedruckt") << 20 << false;
    QTest::newRow("gebucht") << 50 << false;
}

void TestFrmRechnung::verwerfen() {
    QFETCH(int, status);
    QFETCH(bool, entfernt);
    // Runs only on the default database.
    Rechnungstest u;
    RechnungAnlegenDirekt(3, status);
    // The "Verwerfen" confirmation is answered "Ja" in advance, so only the status decides the
    // outcome.
    RechnungAnlegenDirekt(4, 10); // another invoice stays untouched
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QStringLiteral("3"));
    u.skript->antworteJa();
    FunktionAusfuehren(f, QStringLiteral("Verwerfen"));
    // Header, position and travel row of invoice 3 go or stay together; invoice 4 keeps all three.
    for (const char* tabelle : {"RechnungsKopf", "RechnungsPositionen", "Fahrkosten"}) {
        QCOMPARE(Anzahl(QString::fromUtf8(tabelle) + QStringLiteral(" WHERE RechnungsNr = 3")),
                 entfernt ? 0 : 1);
        QCOMPARE(Anzahl(QString::fromUtf8(tabelle) + QStringLiteral(" WHERE RechnungsNr = 4")), 1);
    }
    QCOMPARE(u.skript->letzte().text,
             entfernt ? QStringLiteral("Rechnung wurde aus dem System enfernt!")
                      : QStringLiteral("Die Rechnung wurde bereits gedruckt und wird nicht "
                                       "verworfen!"));
    if (entfernt) // the window shows the remaining invoice
        QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QStringLiteral("4"));
    // Without the window a printed invoice is not removed either.
    QCOMPARE(RechnungVerwerfen(3, Jahr()), false);
}

void TestFrmRechnung::druckBehaeltHoeherenStatus_data() {
    // Printing raises the status only from 10 to 20 and never lowers a higher one. Only that first
    // print empties the remark; a preview changes neither.
    QTest::addColumn<int>("vorher");
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<int>("nachher");
    QTest::addColumn<QString>("bemerkung");
    QTest::newRow("erfasst") << 10 << "Drucken" << 20 << "";
    QTest::newRow("gedruckt") << 20 << "Drucken" << 20 << "intern";
    QTest::newRow("gebucht") << 50 << "Drucken" << 50 << "intern";
    QTest::newRow("storniert") << 200 << "Drucken" << 200 << "intern";
    QTest::newRow("Vorschau") << 10 << "Vorschau" << 10 << "intern";
}

void TestFrmRechnung::druckBehaeltHoeherenStatus() {
    QFETCH(int, vorher);
    QFETCH(QString, funktion);
    QFETCH(int, nachher);
    QFETCH(QString, bemerkung);
    // Runs only on the default database.
    Rechnungstest u;
    RechnungAnlegenDirekt(7, vorher);
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    // No row shows a message. A print records one report, a preview counts one preview, and the
    // lock follows the status, so it applies from 20 on.
    FunktionAusfuehren(f, funktion);
    QCOMPARE(u.skript->anzahl(), 0);
    QCOMPARE(Status(7), nachher);
    QCOMPARE(Wert(QStringLiteral("SELECT Bemerkung FROM RechnungsKopf")).toString(), bemerkung);
    const bool drucken = funktion == QStringLiteral("Drucken");
    QCOMPARE(u.drucke->berichte.size(), drucken ? 1 : 0);
    QCOMPARE(u.vorschauen, drucken ? 0 : 1);
    QCOMPARE(f->gesperrt(), nachher >= 20);
}

// A customer who receives e-invoices: printing names what the records still lack and prints
// only on "Ja"; with everything filled in it prints without asking.
void TestFrmRechnung::eRechnungskundeWarntVorDemDruck() {
    Rechnungstest u;
    RechnungAnlegenDirekt(7, 10);
    // Customer 1 now receives e-invoices, and the company's contact person and e-mail are cleared,
    // so three items are missing.
    Ausfuehren(QStringLiteral("UPDATE Kunden SET ERechnungJN = 1 WHERE KundenNr = 1"));
    Ausfuehren(QStringLiteral("UPDATE Adressen SET Ansprechpartner = NULL, EMail = NULL"));
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    // On "Nein" the question lists the missing items, nothing is printed and the status stays 10.
    u.skript->antworteNein();
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    const QString frage = u.skript->letzte().text;
    for (const char* fehlt :
         {"Firmendaten: Ansprechpartner", "Firmendaten: E-Mail", "Kunde: E-Rechnungs-Adresse"})
        QVERIFY2(frage.contains(QString::fromUtf8(fehlt)), qPrintable(frage));
    QVERIFY(u.drucke->berichte.isEmpty());
    QCOMPARE(Status(7), 10);

    // On "Ja" the invoice prints despite the gaps and reaches status 20.
    u.skript->antworteJa();
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    QCOMPARE(u.drucke->berichte.size(), 1);
    QCOMPARE(Status(7), 20);

    // With the company data and the customer's e-mail filled in, printing again asks nothing. The
    // already printed invoice is printed a second time.
    Ausfuehren(QStringLiteral("UPDATE Adressen SET Name = 'Firma', Strasse = 'Weg 1', plz = "
                              "'12345', Ort = 'Ort', Ansprechpartner = 'Anna Muster', Telefon = "
                              "'0228 1', EMail = 'rechnung@firma.example', IBAN = "
                              "'DE89370400440532013000', UStNr = 'DE123456789'"));
    Ausfuehren(QStringLiteral("UPDATE Kunden SET EMail = 'einkauf@kunde.example' WHERE "
                              "KundenNr = 1"));
    u.skript->leeren();
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    QCOMPARE(u.skript->anzahl(), 0);
    QCOMPARE(u.drucke->berichte.size(), 2);
}

void TestFrmRechnung::uebersichtNachGeldregel_data() {
    // The server column is declared here instead of through Engines(), because every case is added
    // once per engine.
    QTest::addColumn<bool>("server");
    // "Anzahl;Lohn;Tagespauschale;TagesPauschaleJN;Rabatt;MwSt" per position
    QTest::addColumn<QStringList>("positionen");
    QTest::addColumn<QString>("fahrt"); // "Fahrten;Km;Betrag", "" without a row
    QTest::addColumn<bool>("mwstJN");
    QTest::addColumn<QString>("kopfSatz");
    QTest::addColumn<QString>("summe");
    QTest::addColumn<QString>("anzahl");
    for (bool server : {false, true}) {
        const char* e = server ? "Server" : "Datei";
        // Position rates 19 and 7 give 19,00 + 3,50; travel costs of 1 × 100 km × 0,20 = 20,00 at
        // the header's 19 % add 3,80. The count, 2, adds the positions only.
        QTest::addRow("%s zwei Sätze und Fahrtkosten", e)
            << server << QStringList{"1;100;0;0;0;19", "1;50;0;0;0;7"} << "1;100;0,2" << true
            << "19" << SummenZeilen("170,00", "26,30", "196,30") << "Gesamtanzahl: 2";
        // Each position is 0,25 × 85,50 = 21,375, rounded to 21,38. Three of them give 64,14,
        // whereas rounding the total 64,125 would give 64,13. VAT is 7 % of 64,14 = 4,4898,
        // rounded to 4,49.
        QTest::addRow("%s jede Position auf den Cent", e)
            << server << QStringList{"0,25;85,5;0;0;0;7", "0,25;85,5;0;0;0;7", "0,25;85,5;0;0;0;7"}
            << "" << true << "19" << SummenZeilen("64,14", "4,49", "68,63") << "Gesamtanzahl: 0,75";
        // 1,5 × 45,55 = 68,325, and 10 % off leaves 61,4925, rounded to 61,49. VAT is 19 % of
        // that, 11,6831, rounded to 11,68.
        QTest::addRow("%s Rabatt", e)
            << server << QStringList{"1,5;45,55;0;0;10;19"} << "" << true << "19"
            << SummenZeilen("61,49", "11,68", "73,17") << "Gesamtanzahl: 1,5";
        // With TagesPauschaleJN set, the day rate counts and the wage of 999 does not: 2 × 680 =
        // 1.360,00, and 19 % of it is 258,40.
        QTest::addRow("%s Tagespauschale", e)
            << server << QStringList{"2;999;680;1;0;19"} << "" << true << "19"
            << SummenZeilen("1.360,00", "258,40", "1.618,40") << "Gesamtanzahl: 2";
        // 2 × 40 = 80,00 plus travel costs of 2 × 10 km × 0,30 = 6,00 gives 86,00. With VAT off,
        // the VAT stays 0,00.
        QTest::addRow("%s ohne MwSt mit Fahrtkosten", e)
            << server << QStringList{"2;40;0;0;0;0"} << "2;10;0,3" << false << "0"
            << SummenZeilen("86,00", "0,00", "86,00") << "Gesamtanzahl: 2";
        // Travel costs take the header's rate, not the position's: 19 % of 100 = 19,00, plus 7 %
        // of 30,00 travel = 2,10, gives 21,10.
        QTest::addRow("%s Fahrtkosten zum Satz der Rechnung", e)
            << server << QStringList{"1;100;0;0;0;19"} << "1;100;0,3" << true << "7"
            << SummenZeilen("130,00", "21,10", "151,10") << "Gesamtanzahl: 1";
        // Without positions or travel costs, all three sums and the count are zero.
        QTest::addRow("%s ohne Positionen", e)
            << server << QStringList{} << "" << true << "19" << SummenZeilen("0,00", "0,00", "0,00")
            << "Gesamtanzahl: 0";
    }
}

void TestFrmRechnung::uebersichtNachGeldregel() {
    QFETCH(QStringList, positionen);
    QFETCH(QString, fahrt);
    QFETCH(bool, mwstJN);
    QFETCH(QString, kopfSatz);
    QFETCH(QString, summe);
    QFETCH(QString, anzahl);
    // ENGINE comes after the QFETCHes for the other columns and skips the row when the server is
    // missing.
    ENGINE(u);
    // Turns the table's German decimal text, such as "0,25", into a double through data::Dezimal.
    auto zahl = [](const QString& text) { return data::Dezimal::ausText(text)->alsDouble(); };
    // FahrtkostenJN is set whenever a travel row is given, and the header's rate comes from
    // kopfSatz.
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, KundenNr, "
                              "FahrtkostenJN, MwStJN, MwSt, Verarbeitungsstatus, DatumAnlage, "
                              "Anwender) VALUES (5, ?, 1, ?, ?, ?, 10, '2026-05-04', 'Tester')"),
               {Jahr(), int(!fahrt.isEmpty()), int(mwstJN), kopfSatz});
    int nr = 0;
    // Each entry is split at ';' into count, wage, day rate, day-rate flag, discount and rate;
    // positions are numbered 1, 2, 3 in table order.
    for (const QString& p : positionen) {
        const QStringList w = p.split(';');
        Ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                                  "Position, AnzahlStunden, Stundenlohn, Tagespauschale, "
                                  "TagesPauschaleJN, Rabatt, MwSt, Taetigkeit) VALUES (5, ?, ?, "
                                  "?, ?, ?, ?, ?, ?, 'Arbeit')"),
                   {Jahr(), ++nr, zahl(w[0]), zahl(w[1]), zahl(w[2]), w[3].toInt(), zahl(w[4]),
                    zahl(w[5])});
    }
    if (!fahrt.isEmpty()) {
        const QStringList w = fahrt.split(';');
        Ausfuehren(QStringLiteral("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, "
                                  "AnzahlFahrten, GefahreneKilometer, Kilometerbetrag) VALUES (5, "
                                  "?, ?, ?, ?)"),
                   {Jahr(), zahl(w[0]), zahl(w[1]), zahl(w[2])});
    }
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    Register(f)->setCurrentIndex(3);
    QCOMPARE(Summe(f), summe);
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblStunden"))->text(), anzahl);
    // The same cents as the money rule over the stored invoice.
    data::Database db = data::OpenDatabase();
    const Rechnungsbetrag betrag = RechnungsbetragBerechnen(RechnungswerteLesen(db, 5, Jahr()));
    QCOMPARE(Summe(f),
             SummenZeilen(betrag.netto().zahl(), betrag.mwst().zahl(), betrag.brutto().zahl()));
    // Every position line shows its net value by the rule.
    auto* liste = Steuerelement<QTreeWidget>(f, QStringLiteral("lvTable"));
    // Column 5 of every row, positions and travel alike, must add up to the net. Each line
    // therefore already shows its cent-rounded value, such as 3 × 21,38 = 64,14; with no rows the
    // sum is zero.
    data::Geld zeilen;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        zeilen += *data::Geld::ausText(liste->topLevelItem(i)->text(5));
    QCOMPARE(zeilen, betrag.netto());
}

void TestFrmRechnung::ungueltigeEingabeSpeichertNichts_data() {
    // Each row names one field, the text put into it, and the start of the expected error message.
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung"); // the start of the message
    QTest::newRow("Anzahl keine Zahl") << "txtRechnungsposition(1)"
                                       << "acht"
                                       << "Die Eingabe \"acht\" im Feld \"Anzahl\" ist ungültig.";
    // "100.000" is read with the German thousands separator and is too large for a count.
    QTest::newRow("Anzahl zu groß") << "txtRechnungsposition(1)"
                                    << "100.000"
                                    << "Die Eingabe \"100.000\" im Feld \"Anzahl\"";
    QTest::newRow("Lohn mit Buchstaben") << "txtRechnungsposition(2)"
                                         << "85 Euro"
                                         << "Die Eingabe \"85 Euro\" im Feld \"Lohn\"";
    QTest::newRow("Rabatt über 100") << "txtRechnungsposition(4)"
                                     << "150"
                                     << "Die Eingabe \"150\" im Feld \"Rabatt\"";
    QTest::newRow("Datum 31.02.") << "txtRechnungsDatum"
                                  << "31.02.2026"
                                  << "Rechnungs-Datum: Das Datum \"31.02.2026\" gibt es nicht.";
    QTest::newRow("Tätigkeit fehlt") << "txtRechnungsposition(6)"
                                     << ""
                                     << "Sie haben 1 Feld(er) nicht mit Daten gefüllt.";
    QTest::newRow("Tagespauschale fehlt") << "txtRechnungsposition(3)"
                                          << ""
                                          << "Sie haben 1 Feld(er) nicht mit Daten gefüllt.";
    // The text is unused here: the test clicks the report option without checking any report,
    // which leaves one required field empty.
    QTest::newRow("Mit ohne Bericht") << "optArbeitsbericht(1)"
                                      << ""
                                      << "Sie haben 1 Feld(er) nicht mit Daten gefüllt.";
    QTest::newRow("Leistung vom 30.02.") << "txtLeistungVon"
                                         << "30.02.2026"
                                         << "Leistung vom: Das Datum \"30.02.2026\" gibt es nicht.";
    // The start date 05.01.2026 is set by the test, so the end 01.01.2026 lies before it.
    QTest::newRow("Leistung endet vor Beginn") << "txtLeistungBis"
                                               << "01.01.2026"
                                               << "Die Leistung endet vor ihrem Beginn.";
    QTest::newRow("Gutschrift zu keiner Rechnungsangabe")
        << "txtBezugRechnung"
        << "Rechnung 17"
        << "Gutschrift zu Rechnung: Geben Sie die Rechnung in der Form Jahr-Nr ein";
}

void TestFrmRechnung::ungueltigeEingabeSpeichertNichts() {
    QFETCH(QString, feld);
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    // Runs only on the default database.
    Rechnungstest u;
    auto* f = u.editor(QStringLiteral("Erstellen"));
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("Muster GmbH"));
    if (feld == QStringLiteral("txtRechnungsposition(3)")) // by day: the day rate is required
        Haken(f, QStringLiteral("chkEingenschaften(1)"))->click();
    if (feld == QStringLiteral("txtBezugRechnung")) // a credit note
        Haken(f, QStringLiteral("chkEingenschaften(2)"))->click();
    if (feld == QStringLiteral("txtLeistungBis")) // the period starts after its end
        Zeile(f, QStringLiteral("txtLeistungVon"))->setText(QStringLiteral("05.01.2026"));
    // A complete entry, 8 × 85 with the activity "Arbeit", is built first, and then exactly one
    // field is broken.
    Eingabe(f, 1)->setText(QStringLiteral("8"));
    Eingabe(f, 2)->setText(QStringLiteral("85"));
    auto* taetigkeit = Text(f, QStringLiteral("txtRechnungsposition(6)"));
    taetigkeit->setPlainText(QStringLiteral("Arbeit"));
    if (feld == QStringLiteral("txtRechnungsposition(6)"))
        taetigkeit->clear();
    else if (feld == QStringLiteral("optArbeitsbericht(1)"))
        Steuerelement<QRadioButton>(f, feld)->click();
    else
        Zeile(f, feld)->setText(text);
    // One error message and nothing written: no header, no position, and no number in the window.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(u.skript->anzahl(), 1);
    QCOMPARE(u.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY2(u.skript->letzte().text.startsWith(meldung), qPrintable(u.skript->letzte().text));
    QCOMPARE(Anzahl(QStringLiteral("RechnungsKopf")), 0);
    QCOMPARE(Anzahl(QStringLiteral("RechnungsPositionen")), 0);
    QCOMPARE(Nummernstand(), 0); // checked before the number is drawn
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QString());
}

void TestFrmRechnung::fehlerBeimAnlegenHinterlaesstNichts() {
    // Runs only on the default database.
    Rechnungstest u;
    // The position's write fails after the number and the header were written.
    Ausfuehren(QStringLiteral("CREATE TRIGGER PositionScheitert BEFORE INSERT ON "
                              "RechnungsPositionen BEGIN SELECT RAISE(ABORT, 'Testfehler'); END"));
    auto* f = u.editor(QStringLiteral("Erstellen"));
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("Muster GmbH"));
    // The trigger aborts every insert into RechnungsPositionen, so creating the invoice fails at
    // the position.
    PositionEintragen(f, "1", "100", "Beratung");
    // A single message is shown. The header is gone again and the number range is back at 0, so
    // the drawn number was handed back along with the header.
    QCOMPARE(u.skript->anzahl(), 1);
    QVERIFY(u.skript->letzte().text.startsWith(
        QStringLiteral("Die Rechnung konnte nicht angelegt werden. Es wurde nichts gespeichert")));
    QCOMPARE(Anzahl(QStringLiteral("RechnungsKopf")), 0);
    QCOMPARE(Nummernstand(), 0);
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QString());
    QCOMPARE(Text(f, QStringLiteral("txtRechnungsposition(6)"))->toPlainText(),
             QStringLiteral("Beratung")); // the entry is kept
    // Once the cause is gone the same entry is stored with the first number.
    Ausfuehren(QStringLiteral("DROP TRIGGER PositionScheitert"));
    // The same fields, unchanged, now store the invoice with number 1, the number the failed
    // attempt did not use up.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QStringLiteral("1"));
    QCOMPARE(Anzahl(QStringLiteral("RechnungsPositionen")), 1);
}

void TestFrmRechnung::positionenWandernUeberschreibenLoeschen() {
    // Runs only on the default database.
    Rechnungstest u;
    // Invoice 2 then has position 1, 'Beratung' 1 × 100 at 19 %, and position 2, 'Zweite' 3 × 80
    // at 7 %.
    RechnungAnlegenDirekt(2, 10);
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                              "Position, AnzahlStunden, Stundenlohn, Taetigkeit, MwSt) VALUES (2, "
                              "?, 2, 3, 80, 'Zweite', 7)"),
               {Jahr()});
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    // On the positions tab the navigation walks the shown invoice's positions.
    Register(f)->setCurrentIndex(1);
    // The positions tab opens on position 1, with its wage formatted as 100,00.
    QCOMPARE(Text(f, QStringLiteral("txtRechnungsposition(6)"))->toPlainText(),
             QStringLiteral("Beratung"));
    QCOMPARE(Eingabe(f, 2)->text(), QStringLiteral("100,00"));
    // cmdNav(3) jumps to the last position, 2, and shows its rate of 7.
    Klicken(f, QStringLiteral("cmdNav(3)"));
    QCOMPARE(Eingabe(f, 0)->text(), QStringLiteral("2"));
    QCOMPARE(Liste(f, QStringLiteral("cmbMwSt"))->currentText(), QStringLiteral("7"));
    // Changing the shown position overwrites it; the fields then offer the next free number.
    Eingabe(f, 1)->setText(QStringLiteral("4"));
    // Storing under a shown position number overwrites that position instead of adding one.
    // Afterwards the number field offers 3.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(Wert(QStringLiteral("SELECT AnzahlStunden FROM RechnungsPositionen WHERE Position = "
                                 "2"))
                 .toDouble(),
             4.0);
    QCOMPARE(Eingabe(f, 0)->text(), QStringLiteral("3"));
    // Deleting the shown position.
    Klicken(f, QStringLiteral("cmdNav(0)"));
    Klicken(f, QStringLiteral("cmdDelete"));
    QCOMPARE(Anzahl(QStringLiteral("RechnungsPositionen WHERE RechnungsNr = 2")), 1);
    Eingabe(f, 0)->setText(QStringLiteral("9")); // a position that does not exist
    Klicken(f, QStringLiteral("cmdDelete"));
    // Deleting a missing position shows this error and writes one log entry under
    // RechnungspositionenLoeschen.
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Fehler beim löschen der Rechnungsposition!"));
    QCOMPARE(Anzahl(QStringLiteral("Logbuch WHERE Funktionsname = 'RechnungspositionenLoeschen'")),
             1);
}

void TestFrmRechnung::navigationUndLeererJahrgang() {
    // Runs only on the default database.
    Rechnungstest u;
    {
        // Without any invoice of the user this year, "Bearbeiten" falls back to the create title,
        // and the navigation is hidden.
        auto* f = u.editor(QStringLiteral("Bearbeiten")); // no invoice of the user this year
        QCOMPARE(f->windowTitle(), QStringLiteral("Rechnung  [Erstellen]"));
        QVERIFY(!Knopf(f, QStringLiteral("cmdNav(2)"))->isVisibleTo(f));
        // A preview without an invoice number fails with a message, and the reason is logged under
        // the window's function name.
        FunktionAusfuehren(f, QStringLiteral("Vorschau"));
        QCOMPARE(u.skript->letzte().text, QStringLiteral("Fehler beim Anzeigen der Rechnung"));
        QCOMPARE(Anzahl(QStringLiteral("Logbuch WHERE Beschreibung = 'Keine Rechnungsnummer "
                                       "vorhanden' AND Funktionsname = "
                                       "'cmdAusfuehren_Click;Formular=Rechnung'")),
                 1);
    }
    // Invoices 5, 2 and 9 belong to 'Tester' and invoice 3 to another user. The editor offers only
    // the user's own, in ascending order: 2, 5, 9.
    RechnungAnlegenDirekt(5, 10);
    RechnungAnlegenDirekt(2, 10);
    RechnungAnlegenDirekt(9, 20);
    RechnungAnlegenDirekt(3, 10, QStringLiteral("Andere")); // another user's
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Rechnung  [Bearbeiten]"));
    // nav gives one flag per button, in the order first, previous, next, last: "0011" on the first
    // invoice, "1100" on the last.
    auto nav = [f] {
        QString z;
        for (int i = 0; i < 4; ++i)
            z += Knopf(f, QStringLiteral("cmdNav(%1)").arg(i))->isEnabled() ? '1' : '0';
        return z;
    };
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QStringLiteral("2"));
    QCOMPARE(nav(), QStringLiteral("0011"));
    // The stored header charges travel costs, so the travel tab is shown with the 40 km formatted
    // as 40,00.
    QVERIFY(Register(f)->isTabVisible(2)); // the stored invoice charges travel costs
    QCOMPARE(Feldtext(f, QStringLiteral("txtFahrkosten(2)")), QStringLiteral("40,00"));
    // A stored payment term shows its Skonto days and due date.
    QCOMPARE(Liste(f, QStringLiteral("cmbZahlungsbedingung"))->currentText(),
             QStringLiteral("14 Tage netto"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtZahlungsbedingungen(0)")), QStringLiteral("14"));
    // Next leads to invoice 5, and last to invoice 9. Invoice 9 is at status 20, so the window
    // locks.
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QStringLiteral("5"));
    QCOMPARE(nav(), QStringLiteral("1111"));
    Klicken(f, QStringLiteral("cmdNav(3)"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtRechnungsNr")), QStringLiteral("9"));
    QCOMPARE(nav(), QStringLiteral("1100"));
    QVERIFY(f->gesperrt());
    // Going back to the unprinted invoice 2 lifts the lock, and its fields become editable again.
    Klicken(f, QStringLiteral("cmdNav(0)"));
    QVERIFY(!f->gesperrt());
    QVERIFY(!Eingabe(f, 1)->isReadOnly());
}

void TestFrmRechnung::zahlungsbedingungUndFaelligkeit() {
    // Runs only on the default database.
    Rechnungstest u;
    auto* f = u.editor(QStringLiteral("Erstellen"));
    // 1 April 2010 plus 30 days is 1 May 2010; the due date is shown as a weekday with the full
    // date.
    Zeile(f, QStringLiteral("txtRechnungsDatum"))->setText(QStringLiteral("01.04.2010"));
    Waehlen(Liste(f, QStringLiteral("cmbZahlungsbedingung")), QStringLiteral("30 Tage netto"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtZahlungsbedingungen(0)")), QStringLiteral("30"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtZahlungsbedingungen(3)")),
             QStringLiteral("Montag, 3. Mai 2010")); // Saturday 1 May moves to Monday
    // The Skonto term shows its percentage in field 1.
    Waehlen(Liste(f, QStringLiteral("cmbZahlungsbedingung")),
            QStringLiteral("8 Tage 2 % Skonto, 30 Tage netto"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtZahlungsbedingungen(1)")), QStringLiteral("2"));
    // A new invoice date computes the due date again.
    QLineEdit* datum = Zeile(f, QStringLiteral("txtRechnungsDatum"));
    datum->setText(QStringLiteral("05.04.2010"));
    // setText alone does not emit editingFinished, so the signal is raised by hand, and the due
    // date is computed again.
    emit datum->editingFinished();
    // 5 April 2010 plus 8 days is Tuesday 13 April, a weekday, so it is not moved.
    QCOMPARE(Feldtext(f, QStringLiteral("txtZahlungsbedingungen(3)")),
             QStringLiteral("Dienstag, 13. April 2010"));
    // The customer brings his payment term along.
    Ausfuehren(QStringLiteral("UPDATE Kunden SET ZahlungsbedingungID = 2 WHERE KundenNr = 1"));
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("Muster GmbH"));
    QCOMPARE(Liste(f, QStringLiteral("cmbZahlungsbedingung"))->currentText(),
             QStringLiteral("14 Tage netto"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtZahlungsbedingungen(0)")), QStringLiteral("14"));
}

void TestFrmRechnung::tastenImPositionsfeld() {
    // Runs only on the default database.
    Rechnungstest u;
    // The window must be shown so that focus and key events reach the fields.
    QVERIFY(u.anzeigen());
    auto* f = u.editor(QStringLiteral("Erstellen"));
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("Muster GmbH"));
    Register(f)->setCurrentIndex(1);
    QLineEdit* anzahl = Eingabe(f, 1);
    anzahl->setFocus();
    QTRY_VERIFY(anzahl->hasFocus());
    // Typing "12a" leaves "12", because the letter is removed again.
    QTest::keyClicks(anzahl, QStringLiteral("12a"));
    QCOMPARE(anzahl->text(), QStringLiteral("12")); // the letter is taken back
    QTest::keyClicks(anzahl, QStringLiteral(",5"));
    QTest::keyClick(anzahl, Qt::Key_Return); // Enter moves on and the number is formatted
    QTRY_VERIFY(Eingabe(f, 2)->hasFocus());
    // Return formats the count as 12,50, and focus moves to the wage field.
    QCOMPARE(anzahl->text(), QStringLiteral("12,50"));
    QTest::keyClicks(Eingabe(f, 2), QStringLiteral("1234,5"));
    QTest::keyClick(Eingabe(f, 2), Qt::Key_Return); // from "Lohn" over the day rate to "Rabatt"
    QTRY_VERIFY(Eingabe(f, 4)->hasFocus());
    // The wage is formatted with the thousands separator, as 1.234,50.
    QCOMPARE(Eingabe(f, 2)->text(), QStringLiteral("1.234,50"));
    // Escape empties the discount field.
    QTest::keyClick(Eingabe(f, 4), Qt::Key_Escape);
    QCOMPARE(Eingabe(f, 4)->text(), QString());
    QTest::keyClick(Eingabe(f, 4), Qt::Key_Return); // empty: a beep, the focus stays
    QVERIFY(Eingabe(f, 4)->hasFocus());
    // The formatted amount is read back exactly.
    Text(f, QStringLiteral("txtRechnungsposition(6)"))->setPlainText(QStringLiteral("Arbeit"));
    // Storing reads the formatted texts back as 1234.5 and 12.5, so the thousands separator and
    // the comma are parsed exactly.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(u.skript->anzahl(), 0);
    QCOMPARE(Wert(QStringLiteral("SELECT Stundenlohn FROM RechnungsPositionen")).toDouble(),
             1234.5);
    QCOMPARE(Wert(QStringLiteral("SELECT AnzahlStunden FROM RechnungsPositionen")).toDouble(),
             12.5);
}

void TestFrmRechnung::textwahlLiefertInDenEditor() {
    // Runs only on the default database.
    Rechnungstest u;
    // One header text is inserted for the chooser to offer.
    Ausfuehren(QStringLiteral("INSERT INTO Kopftexte (Kopftext) VALUES ('Wie vereinbart:')"));
    auto* f = u.editor(QStringLiteral("Erstellen"));
    QVERIFY(!Knopf(f, QStringLiteral("cmdKopfTextAendern"))->isEnabled()); // needs the number
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("Muster GmbH"));
    // Storing a position gives the invoice its number, which enables the header-text button.
    PositionEintragen(f, "1", "100", "Beratung");
    // The click opens frmKopfFusstexte and records "Rechnung" as the calling form, which decides
    // where the chosen text is delivered.
    Klicken(f, QStringLiteral("cmdKopfTextAendern"));
    QCOMPARE(AufrufendesFormular, QStringLiteral("Rechnung"));
    QWidget* wahl = shell::OffenesFenster(QStringLiteral("frmKopfFusstexte"));
    QVERIFY(wahl);
    // "cmdVerwenden" delivers the text into the editor and stores it in the header straight away.
    Klicken(wahl, QStringLiteral("cmdVerwenden"));
    QCOMPARE(Text(f, QStringLiteral("txtKopftext"))->toPlainText(),
             QStringLiteral("Wie vereinbart:"));
    QCOMPARE(Wert(QStringLiteral("SELECT Kopftext FROM RechnungsKopf")).toString(),
             QStringLiteral("Wie vereinbart:"));
    QCOMPARE(Wert(QStringLiteral("SELECT Fusstext FROM RechnungsKopf")).toString(),
             QStringLiteral(" ")); // an empty text is stored as one blank
    // A text with quotes is stored as written.
    f->FusstextUebernehmen(QStringLiteral("Dank für's Vertrauen"));
    QCOMPARE(Wert(QStringLiteral("SELECT Fusstext FROM RechnungsKopf")).toString(),
             QStringLiteral("Dank für's Vertrauen"));
}

void TestFrmRechnung::kundensucheLiefertInDenEditor() {
    // Runs only on the default database.
    Rechnungstest u;
    auto* f = u.editor(QStringLiteral("Erstellen"));
    // The search window opens, and searching for the name delivers that customer into the editor.
    // The postcode field and the positions tab follow.
    Klicken(f, QStringLiteral("cmdSuchen"));
    QWidget* suche = shell::OffenesFenster(QStringLiteral("frmSuchen"));
    QVERIFY(suche);
    Zeile(suche, QStringLiteral("txtSearch"))->setText(QStringLiteral("Schule am Park"));
    Klicken(suche, QStringLiteral("cmdSearch"));
    QCOMPARE(Liste(f, QStringLiteral("cmbKunde"))->currentText(), QStringLiteral("Schule am Park"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtKunde(4)")), QStringLiteral("54322"));
    QVERIFY(Register(f)->isTabEnabled(1));
    // Once the invoice has its number, its customer stays.
    PositionEintragen(f, "1", "100", "Beratung");
    // After the first position the customer list is disabled. KundeUebernehmen then changes
    // neither the window nor the stored customer 2.
    QVERIFY(!Liste(f, QStringLiteral("cmbKunde"))->isEnabled());
    f->KundeUebernehmen(1, QStringLiteral("Muster GmbH"));
    QCOMPARE(Liste(f, QStringLiteral("cmbKunde"))->currentText(), QStringLiteral("Schule am Park"));
    QCOMPARE(Anzahl(QStringLiteral("RechnungsKopf WHERE KundenNr = 2")), 1);
}

void TestFrmRechnung::menueUndSymbolleisteOeffnenDenEditor() {
    // Runs only on the default database.
    Rechnungstest u;
    // Invoice 1 exists, so the "Bearbeiten" routes have an invoice to show and keep their own
    // title.
    RechnungAnlegenDirekt(1, 10);
    shell::frmMDI mdi;
    // The two menu entries are found through aktion(), and the two toolbar actions by object name;
    // each route must open the editor in its mode.
    const QList<QPair<QAction*, QString>> wege = {
        {mdi.aktion(QStringLiteral("mnuRechnungErstellen")), QStringLiteral("Erstellen")},
        {mdi.aktion(QStringLiteral("mnuRechnungBearbeiten")), QStringLiteral("Bearbeiten")},
        {mdi.findChild<QAction*>(QStringLiteral("RechnungErstellen")), QStringLiteral("Erstellen")},
        {mdi.findChild<QAction*>(QStringLiteral("RechnungBearbeiten")),
         QStringLiteral("Bearbeiten")}};
    for (const auto& [aktion, modus] : wege) {
        QVERIFY(aktion && aktion->isEnabled());
        aktion->trigger();
        auto* f = qobject_cast<frmRechnung*>(shell::OffenesFenster("frmRechnung"));
        QVERIFY(f);
        QCOMPARE(f->modus(), modus);
        // The title is "Rechnung", two spaces, and the mode in brackets.
        QCOMPARE(f->windowTitle(), QStringLiteral("Rechnung  [") + modus + "]");
    }
}

// A typed remark or position not yet stored: leaving the invoice or the position and closing
// ask "Änderungen speichern?"; "Abbrechen" keeps the text in the window, "Nein" drops it,
// "Ja" stores it as "Ändern" and "&Neu / Bearbeiten" do.
void TestFrmRechnung::ungespeicherteAenderungen_data() {
    QTest::addColumn<int>("seite"); // 0: header (the remark), 1: a position (the activity)
    QTest::addColumn<bool>("schliessen");
    QTest::addColumn<QString>("antwort");
    // Two pages × two ways of leaving × three answers give twelve rows, each named like "Kopf
    // weiter Ja".
    for (int reg : {0, 1})
        for (bool schliessen : {false, true})
            for (const char* antwort : {"Abbrechen", "Nein", "Ja"})
                QTest::addRow("%s %s %s", reg == 0 ? "Kopf" : "Position",
                              schliessen ? "schließen" : "weiter", antwort)
                    << reg << schliessen << QString::fromUtf8(antwort);
}

void TestFrmRechnung::ungespeicherteAenderungen() {
    QFETCH(int, seite);
    QFETCH(bool, schliessen);
    QFETCH(QString, antwort);
    // Runs only on the default database.
    Rechnungstest u;
    // Invoice 2 gets a second position, 'Zweite', and invoice 5 is what the window moves to next.
    // Invoice 5's remark is also 'intern'.
    RechnungAnlegenDirekt(2, 10);
    RechnungAnlegenDirekt(5, 10);
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                              "Position, AnzahlStunden, Stundenlohn, Taetigkeit, MwSt) VALUES (2, "
                              "?, 2, 3, 80, 'Zweite', 19)"),
               {Jahr()});
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    // The QPointer becomes null once the window is deleted, which shows whether closing went
    // through.
    QPointer<QWidget> fenster = f;
    Register(f)->setCurrentIndex(seite);
    QPlainTextEdit* feld = Text(f, seite == 0 ? QStringLiteral("txtBemerkungen")
                                              : QStringLiteral("txtRechnungsposition(6)"));
    const QString vorher = seite == 0 ? QStringLiteral("intern") : QStringLiteral("Beratung");
    QCOMPARE(feld->toPlainText(), vorher);
    // Walking without a change asks nothing.
    Klicken(f, QStringLiteral("cmdNav(3)"));
    Klicken(f, QStringLiteral("cmdNav(0)"));
    QCOMPARE(u.skript->anzahl(), 0);

    // The text is typed with key clicks at the end of the field, the way a user enters it.
    feld->moveCursor(QTextCursor::End);
    QTest::keyClicks(feld, QStringLiteral(" neu"));
    QCOMPARE(feld->toPlainText(), vorher + QStringLiteral(" neu"));
    // The answer to the coming question is set in advance.
    u.skript->antworte(antwort);
    if (schliessen) {
        // Closing all subwindows queues the window's deletion, and the deferred deletes are
        // processed so that a closed window is really gone before the pointer is checked.
        u.bereich.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        // cmdNav(3) leaves the current entry for the last invoice or the last position.
        Klicken(f, QStringLiteral("cmdNav(3)"));
    }
    // The first message shown is the save question, asked with a cancel option.
    QCOMPARE(u.skript->gezeigt().value(0).text, QStringLiteral("Änderungen speichern?"));
    QCOMPARE(u.skript->gezeigt().value(0).art,
             kalvento::shell::SkriptMeldungsdienst::Art::FrageMitAbbrechen);
    const bool bleibt = antwort == QLatin1String("Abbrechen");
    // The window disappears only when it is being closed and the answer is not "Abbrechen".
    QCOMPARE(fenster.isNull(), schliessen && !bleibt);
    if (bleibt)
        QCOMPARE(feld->toPlainText(), vorher + QStringLiteral(" neu"));
    else if (!schliessen && antwort == QLatin1String("Nein")) // the next invoice or position
        QCOMPARE(feld->toPlainText(), seite == 0 ? vorher : QStringLiteral("Zweite"));
    const QString gespeichert =
        seite == 0
            ? Wert(QStringLiteral("SELECT Bemerkung FROM RechnungsKopf WHERE RechnungsNr = 2"))
                  .toString()
            : Wert(QStringLiteral("SELECT Taetigkeit FROM RechnungsPositionen WHERE RechnungsNr "
                                  "= 2 AND Position = 1"))
                  .toString();
    // " neu" is stored only on "Ja", both when closing and when walking on.
    QCOMPARE(gespeichert.endsWith(QStringLiteral(" neu")), antwort == QLatin1String("Ja"));
}

QTEST_MAIN(TestFrmRechnung)
#include "tst_frmrechnung.moc"
