// The code-table editors on their real widgets: payment terms, VAT rates, revenue
// accounts and sectors (numbered by the program), postcodes and bank codes (keyed by the
// code typed) with their modes, messages, duplicate checks and refusals.
#include "frmblz.h"
#include "frmbranchen.h"
#include "frmerloeskonten.h"
#include "frmfirmeninfo.h"
#include "frmplz.h"
#include "frmust.h"
#include "frmzahlungsbedingungen.h"
#include "stammdatentest.h"

#include <QDate>
#include <QPlainTextEdit>

using namespace kalvento;
using namespace kalvento::masterdata;
using kalvento::shell::Symbol;
using testhilfe::Anzahl;
using testhilfe::Ausfuehren;
using testhilfe::Klicken;
using testhilfe::Knopf;
using testhilfe::Liste;
using testhilfe::Stammdatentest;
using testhilfe::Waehlen;
using testhilfe::Wert;
using testhilfe::Zeile;

namespace {

// Returns every item text in list order, so comparing the result against a QStringList checks both
// which entries a list offers and their order; a list with no items gives an empty list.
QStringList Eintraege(QComboBox* liste) {
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->itemText(i);
    return texte;
}

// Chooses a function and runs it with "&Ausführen".
void Ausfuehren(QWidget* f, const QString& funktion) {
    // Chooses the function through Waehlen, which also emits activated as a user's choice would,
    // then clicks "&Ausführen"; a function the list does not offer stops the run with qFatal.
    // Calls with only SQL text still resolve to testhilfe::Ausfuehren, because the argument types
    // differ.
    Waehlen(Liste(f, QStringLiteral("cmbFunktion")), funktion);
    Klicken(f, QStringLiteral("cmdAusfuehren"));
}

// Reads the current text of a line edit found by object name; a missing control stops the run with
// qFatal in Zeile.
QString Feld(QWidget* f, const QString& name) {
    return Zeile(f, name)->text();
}

// Writes the text through setText, without any key events, so the window sees the value as it is
// when a function runs.
void Setzen(QWidget* f, const QString& name, const QString& text) {
    Zeile(f, name)->setText(text);
}

// Uses isVisibleTo(f) rather than isVisible, because these tests never call anzeigen(): the button
// then counts as visible whenever it would be shown together with f.
bool NavigationSichtbar(QWidget* f) {
    return Knopf(f, QStringLiteral("cmdNav(0)"))->isVisibleTo(f);
}

} // namespace

// Each slot builds its own Stammdatentest, so every test and every data row of a _data slot starts
// on a fresh installation and its own scripted message record.
class TestCodetabellen : public QObject {
    Q_OBJECT

private slots:
    void zahlungsbedingungenModi();
    void zahlungsbedingungNeueNummerNachDerLetzten();
    void zahlungsbedingungInLeererTabelle();
    void zahlungsbedingungEingabenWerdenGeprueft_data();
    void zahlungsbedingungEingabenWerdenGeprueft();
    void zahlungsbedingungBearbeitenUndDoppelterText();
    void zahlungsbedingungLoeschen();
    void kundenfensterFolgtDenZahlungsbedingungen();
    void mehrwertsteuerHinzufuegen();
    void mehrwertsteuerBearbeiten();
    void mehrwertsteuerLeereTabelle();
    void erloeskonten();
    void erloeskontoLoeschen();
    void branchen();
    void ungespeicherteAenderungBeimBlaettern_data();
    void ungespeicherteAenderungBeimBlaettern();
    void firmenstammFolgtDenBranchen();
    void nummernkreisHinterDerTabelle_data();
    void nummernkreisHinterDerTabelle();
    void postleitzahlErstellen();
    void postleitzahlBearbeiten();
    void bankleitzahlen();
};

// In "Bearbeiten" the window opens on the first row: the navigation is shown, the first-row button
// is off, and only "Bearbeiten" and "Löschen" are offered.
void TestCodetabellen::zahlungsbedingungenModi() {
    Stammdatentest umgebung;
    auto* f = umgebung.oeffnen<frmZahlungsbedingungen>(QStringLiteral("frmZahlungsbedingungen"),
                                                       QStringLiteral("Bearbeiten"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Zahlungsbedingungen"));
    QVERIFY(NavigationSichtbar(f));
    QCOMPARE(Eintraege(Liste(f, QStringLiteral("cmbFunktion"))),
             QStringList({"Bitte wählen ...", "Bearbeiten", "Löschen"}));
    QCOMPARE(Feld(f, QStringLiteral("txtZahlungsb(1)")), QStringLiteral("Sofort ohne Abzug"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdNav(0)"))->isEnabled(), false);
    // cmdNav(3) jumps to the row with the highest number, where the next-row button cmdNav(2) is
    // off and the number field stays read-only.
    Klicken(f, QStringLiteral("cmdNav(3)"));
    QCOMPARE(Feld(f, QStringLiteral("txtZahlungsb(0)")),
             Wert(QStringLiteral("SELECT MAX(ZahlungsbedingungID) FROM Zahlungsbedingungen"))
                 .toString());
    QCOMPARE(Knopf(f, QStringLiteral("cmdNav(2)"))->isEnabled(), false);
    QVERIFY(!Zeile(f, QStringLiteral("txtZahlungsb(0)"))->isEnabled());

    // Opening the same window name again with another mode reuses the window already open, since f
    // is still checked afterwards: "Erstellen" hides the navigation, empties the text and offers
    // only "Hinzufügen".
    shell::FensterOeffnen(QStringLiteral("frmZahlungsbedingungen"), QStringLiteral("Erstellen"));
    QVERIFY(!NavigationSichtbar(f));
    QCOMPARE(Feld(f, QStringLiteral("txtZahlungsb(1)")), QString());
    QCOMPARE(Eintraege(Liste(f, QStringLiteral("cmbFunktion"))),
             QStringList({"Bitte wählen ...", "Hinzufügen"}));
    // With the placeholder entry still chosen, the click runs nothing and shows no message at all.
    Klicken(f, QStringLiteral("cmdAusfuehren")); // "Bitte wählen ...": nothing
    QCOMPARE(umgebung.skript->anzahl(), 0);
}

// The new number follows the highest number in the table, not the number typed: with a row 7
// present, the row is stored as 8, and the typed 99 is never used.
void TestCodetabellen::zahlungsbedingungNeueNummerNachDerLetzten() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, "
                              "Zahlungsbedingung) VALUES (7, 'Sieben')"));
    auto* f = umgebung.oeffnen<frmZahlungsbedingungen>(QStringLiteral("frmZahlungsbedingungen"),
                                                       QStringLiteral("Erstellen"));
    Setzen(f, QStringLiteral("txtZahlungsb(0)"), QStringLiteral("99"));
    // Quotes, an apostrophe and a dash check that the text reaches the row unchanged.
    Setzen(f, QStringLiteral("txtZahlungsb(1)"), QStringLiteral("30 Tage 2,5 % – \"Kunde's\""));
    Setzen(f, QStringLiteral("txtZahlungsb(2)"), QStringLiteral("30"));
    // The comma decimal "2,5" is stored as 2.5, and Skonto2, left untouched, ends up as 0.
    Setzen(f, QStringLiteral("txtZahlungsb(3)"), QStringLiteral("2,5"));
    testhilfe::Steuerelement<QPlainTextEdit>(f, QStringLiteral("txtZahlungsb(5)"))
        ->setPlainText(QStringLiteral("Nur für Stammkunden"));
    Ausfuehren(f, QStringLiteral("Hinzufügen"));
    QCOMPARE(umgebung.skript->anzahl(), 0); // no message
    QCOMPARE(Feld(f, QStringLiteral("txtZahlungsb(1)")), QString());
    // Joining the columns with '|' lets one comparison check them all; Anwender comes from the
    // user name set by the fixture.
    QCOMPARE(Wert(QStringLiteral("SELECT Zahlungsbedingung || '|' || Skontotage || '|' || Skonto1 "
                                 "|| '|' || Skonto2 || '|' || Bemerkung || '|' || Anwender FROM "
                                 "Zahlungsbedingungen WHERE ZahlungsbedingungID = 8"))
                 .toString(),
             QStringLiteral("30 Tage 2,5 % – \"Kunde's\"|30|2.5|0|Nur für Stammkunden|Tester"));
    QCOMPARE(Wert(QStringLiteral("SELECT DatumAnlage FROM Zahlungsbedingungen WHERE "
                                 "ZahlungsbedingungID = 8"))
                 .toDate(),
             QDate::currentDate());
    QCOMPARE(Anzahl(QStringLiteral("Zahlungsbedingungen WHERE ZahlungsbedingungID = 99")), 0);
}

// With the table emptied, "Bearbeiten" only shows the hint. The first "Löschen" has no answer
// queued, so its question is the last message; only after antworteJa does the second attempt
// report that nothing is left to delete.
void TestCodetabellen::zahlungsbedingungInLeererTabelle() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("DELETE FROM Zahlungsbedingungen"));
    auto* f = umgebung.oeffnen<frmZahlungsbedingungen>(QStringLiteral("frmZahlungsbedingungen"),
                                                       QStringLiteral("Bearbeiten"));
    QCOMPARE(Feld(f, QStringLiteral("txtZahlungsb(1)")), QString());
    Setzen(f, QStringLiteral("txtZahlungsb(1)"), QStringLiteral("Bar"));
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!"));
    Ausfuehren(f, QStringLiteral("Löschen"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Zahlungsbedingung wirklich löschen?"));
    umgebung.skript->antworteJa();
    Ausfuehren(f, QStringLiteral("Löschen"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Keine weiteren Daten zum löschen vorhanden!"));

    // After switching to "Erstellen" on the empty table, numbering starts at 1.
    shell::FensterOeffnen(QStringLiteral("frmZahlungsbedingungen"), QStringLiteral("Erstellen"));
    Setzen(f, QStringLiteral("txtZahlungsb(1)"), QStringLiteral("Bar"));
    Setzen(f, QStringLiteral("txtZahlungsb(2)"), QStringLiteral("0"));
    Ausfuehren(f, QStringLiteral("Hinzufügen"));
    QCOMPARE(Wert(QStringLiteral("SELECT ZahlungsbedingungID FROM Zahlungsbedingungen")).toInt(),
             1);
}

// Each row breaks exactly one input: a missing text, missing days, days with letters or too large,
// a cash discount above 100 or with a sign. Only the start of the message is compared, because the
// full message continues after it.
void TestCodetabellen::zahlungsbedingungEingabenWerdenGeprueft_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tage");
    QTest::addColumn<QString>("skonto1");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("ohne Text") << ""
                               << "10"
                               << ""
                               << "Sie haben 1 Feld(er)";
    QTest::newRow("ohne Tage") << "Neu"
                               << ""
                               << ""
                               << "Sie haben 1 Feld(er)";
    QTest::newRow("Tage mit Buchstaben")
        << "Neu"
        << "zehn"
        << ""
        << "Die Eingabe \"zehn\" im Feld \"Skonto Tage\" ist ungültig.";
    QTest::newRow("Tage zu groß") << "Neu"
                                  << "40000"
                                  << ""
                                  << "Die Eingabe \"40000\" im Feld \"Skonto Tage\"";
    QTest::newRow("Skonto über 100") << "Neu"
                                     << "10"
                                     << "150"
                                     << "Die Eingabe \"150\" im Feld \"Skonto 1\"";
    QTest::newRow("Skonto mit Buchstaben") << "Neu"
                                           << "10"
                                           << "2%"
                                           << "Die Eingabe \"2%\" im Feld \"Skonto 1\"";
}

// Every bad row must give exactly one message, with the error symbol, and must leave the row count
// as it was.
void TestCodetabellen::zahlungsbedingungEingabenWerdenGeprueft() {
    QFETCH(QString, text);
    QFETCH(QString, tage);
    QFETCH(QString, skonto1);
    QFETCH(QString, meldung);
    Stammdatentest umgebung;
    const int vorher = Anzahl(QStringLiteral("Zahlungsbedingungen"));
    auto* f = umgebung.oeffnen<frmZahlungsbedingungen>(QStringLiteral("frmZahlungsbedingungen"),
                                                       QStringLiteral("Erstellen"));
    Setzen(f, QStringLiteral("txtZahlungsb(1)"), text);
    Setzen(f, QStringLiteral("txtZahlungsb(2)"), tage);
    Setzen(f, QStringLiteral("txtZahlungsb(3)"), skonto1);
    Ausfuehren(f, QStringLiteral("Hinzufügen"));
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QVERIFY2(umgebung.skript->letzte().text.startsWith(meldung),
             qPrintable(umgebung.skript->letzte().text));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(Anzahl(QStringLiteral("Zahlungsbedingungen")), vorher);
}

// Moving to row 2 and typing the first row's text is refused as a duplicate, and the table still
// holds that text once.
void TestCodetabellen::zahlungsbedingungBearbeitenUndDoppelterText() {
    Stammdatentest umgebung;
    auto* f = umgebung.oeffnen<frmZahlungsbedingungen>(QStringLiteral("frmZahlungsbedingungen"),
                                                       QStringLiteral("Bearbeiten"));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    Setzen(f, QStringLiteral("txtZahlungsb(1)"), QStringLiteral("Sofort ohne Abzug"));
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Diese Zahlungsbedingung wurde schon angelegt!"));
    QCOMPARE(Anzahl(QStringLiteral("Zahlungsbedingungen WHERE Zahlungsbedingung = "
                                   "'Sofort ohne Abzug'")),
             1);
    // A valid change to row 2 stores text and days and sets DatumAenderung to today.
    Setzen(f, QStringLiteral("txtZahlungsb(1)"), QStringLiteral("21 Tage netto"));
    Setzen(f, QStringLiteral("txtZahlungsb(2)"), QStringLiteral("21"));
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Daten erfolgreich geändert!"));
    QCOMPARE(Wert(QStringLiteral("SELECT Zahlungsbedingung || '|' || Skontotage FROM "
                                 "Zahlungsbedingungen WHERE ZahlungsbedingungID = 2"))
                 .toString(),
             QStringLiteral("21 Tage netto|21"));
    QCOMPARE(Wert(QStringLiteral("SELECT DatumAenderung FROM Zahlungsbedingungen WHERE "
                                 "ZahlungsbedingungID = 2"))
                 .toDate(),
             QDate::currentDate());
    // the same text on its own row is no duplicate
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Daten erfolgreich geändert!"));
}

// Payment term 1 is used by one customer and one invoice, and term 2 by another invoice. Deleting
// the first row is refused with both counts in the message.
void TestCodetabellen::zahlungsbedingungLoeschen() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, Name, ZahlungsbedingungID) "
                              "VALUES (1, 'Kunde', 1)"));
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, "
                              "ZahlungsbedingungID) VALUES (1, 2025, 1), (1, 2024, 2)"));
    const int vorher = Anzahl(QStringLiteral("Zahlungsbedingungen"));
    const int letzte =
        Wert(QStringLiteral("SELECT MAX(ZahlungsbedingungID) FROM Zahlungsbedingungen")).toInt();
    auto* f = umgebung.oeffnen<frmZahlungsbedingungen>(QStringLiteral("frmZahlungsbedingungen"),
                                                       QStringLiteral("Bearbeiten"));
    // The queued Ja answers the confirmation, which is shown first with "Nein" preselected; the
    // usage check and refusal come only after it.
    umgebung.skript->antworteJa();
    Ausfuehren(f, QStringLiteral("Löschen"));
    QVERIFY(umgebung.skript->gezeigt().first().neinVorbelegt);
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Die Zahlungsbedingung \"Sofort ohne Abzug\" kann nicht gelöscht "
                            "werden, da sie noch von 1 Kunde und 1 Rechnung verwendet wird."));
    QCOMPARE(Anzahl(QStringLiteral("Zahlungsbedingungen")), vorher);
    // On the last row the first attempt has no Ja queued and deletes nothing; the second, with Ja,
    // removes only the row with the highest number, so the count drops by exactly one.
    Klicken(f, QStringLiteral("cmdNav(3)"));
    Ausfuehren(f, QStringLiteral("Löschen")); // "Nein" preselected
    QCOMPARE(Anzahl(QStringLiteral("Zahlungsbedingungen")), vorher);
    umgebung.skript->antworteJa();
    Ausfuehren(f, QStringLiteral("Löschen"));
    QCOMPARE(Anzahl(QStringLiteral("Zahlungsbedingungen WHERE ZahlungsbedingungID = ?"), {letzte}),
             0);
    QCOMPARE(Anzahl(QStringLiteral("Zahlungsbedingungen")), vorher - 1);
    QCOMPARE(Feld(f, QStringLiteral("txtZahlungsb(0)")), QStringLiteral("1")); // read again
}

// An open customer window offers a payment term as soon as it is added or renamed.
void TestCodetabellen::kundenfensterFolgtDenZahlungsbedingungen() {
    // The customer uses term 2, shown as "14 Tage netto". A new term is added to the open
    // customer's list while the choice stays on term 2.
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral(
        "INSERT INTO Kunden (KundenNr, Name, ZahlungsbedingungID) VALUES (1, 'Özkan', 2)"));
    auto* kunden = umgebung.oeffnen<QWidget>(QStringLiteral("frmKunden"));
    QComboBox* zahlung = Liste(kunden, QStringLiteral("cmbZahlungsbedingung"));
    QCOMPARE(zahlung->currentText(), QStringLiteral("14 Tage netto"));

    auto* f = umgebung.oeffnen<frmZahlungsbedingungen>(QStringLiteral("frmZahlungsbedingungen"),
                                                       QStringLiteral("Erstellen"));
    Setzen(f, QStringLiteral("txtZahlungsb(1)"), QStringLiteral("60 Tage netto"));
    Setzen(f, QStringLiteral("txtZahlungsb(2)"), QStringLiteral("60"));
    Ausfuehren(f, QStringLiteral("Hinzufügen"));
    QVERIFY(Eintraege(zahlung).contains(QStringLiteral("60 Tage netto")));
    QCOMPARE(zahlung->currentText(), QStringLiteral("14 Tage netto"));

    // Renaming term 2 in the same window changes the text the customer has chosen, and the old
    // name is no longer offered.
    shell::FensterOeffnen(QStringLiteral("frmZahlungsbedingungen"), QStringLiteral("Bearbeiten"));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(Feld(f, QStringLiteral("txtZahlungsb(0)")), QStringLiteral("2"));
    Setzen(f, QStringLiteral("txtZahlungsb(1)"), QStringLiteral("14 Tage rein netto"));
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(zahlung->currentText(), QStringLiteral("14 Tage rein netto"));
    QVERIFY(!Eintraege(zahlung).contains(QStringLiteral("14 Tage netto")));
}

// Until a function is chosen, "&Ausführen" stays off. The new installation holds four rates, so
// "7,5" becomes row 5, and the 'MwSt' number range moves to 5 with it.
void TestCodetabellen::mehrwertsteuerHinzufuegen() {
    Stammdatentest umgebung;
    auto* f = umgebung.oeffnen<frmUst>(QStringLiteral("frmUst"), QStringLiteral("Erstellen"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Mehrwertsteuer"));
    QCOMPARE(Eintraege(Liste(f, QStringLiteral("cmbFunktion"))),
             QStringList({"Bitte wählen ...", "Hinzufügen"}));
    QVERIFY(!Knopf(f, QStringLiteral("cmdAusfuehren"))->isEnabled());
    Setzen(f, QStringLiteral("txtUst(1)"), QStringLiteral("7,5"));
    Ausfuehren(f, QStringLiteral("Hinzufügen"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Mehrwertsteuer erfolgreich angelegt!"));
    QCOMPARE(Feld(f, QStringLiteral("txtUst(1)")), QString());
    QCOMPARE(Wert(QStringLiteral("SELECT MwStID FROM MwSt WHERE MwSt = 7.5")).toInt(), 5);
    QCOMPARE(
        Wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'MwSt'")).toInt(),
        5);

    // The function stays chosen after adding, so a plain click adds again. "7,5" and "7.5" are the
    // same rate, and 19 already exists; all three are refused as duplicates.
    for (const char* satz : {"7,5", "7.5", "19"}) {
        Setzen(f, QStringLiteral("txtUst(1)"), QString::fromUtf8(satz));
        Klicken(f, QStringLiteral("cmdAusfuehren"));
        QCOMPARE(umgebung.skript->letzte().text,
                 QStringLiteral("Diese Mehrwertsteuer wurde schon angelegt!"));
    }
    // Letters are refused with their own message, and a rate of 120 is refused with the error
    // symbol. In the end the table still holds five rates.
    Setzen(f, QStringLiteral("txtUst(1)"), QStringLiteral("abc"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Nur numerische Werte sind zugelassen!"));
    Setzen(f, QStringLiteral("txtUst(1)"), QStringLiteral("120"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(Anzahl(QStringLiteral("MwSt")), 5);
}

// "Bearbeiten" opens on 19 with no message. Row 2 holds 7, which stays unchanged when "abc" is
// refused.
void TestCodetabellen::mehrwertsteuerBearbeiten() {
    Stammdatentest umgebung;
    auto* f = umgebung.oeffnen<frmUst>(QStringLiteral("frmUst"), QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->anzahl(), 0);
    QCOMPARE(Feld(f, QStringLiteral("txtUst(1)")), QStringLiteral("19"));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(Feld(f, QStringLiteral("txtUst(0)")), QStringLiteral("2"));
    Setzen(f, QStringLiteral("txtUst(1)"), QStringLiteral("abc"));
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Nur numerische Werte sind zugelassen!"));
    QCOMPARE(Wert(QStringLiteral("SELECT MwSt FROM MwSt WHERE MwStID = 2")).toDouble(), 7.0);
    // Changing row 2 to 19, the rate of another row, is refused. "5,5" is then stored as 5.5.
    Setzen(f, QStringLiteral("txtUst(1)"), QStringLiteral("19"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Diese Mehrwertsteuer wurde schon angelegt!"));
    Setzen(f, QStringLiteral("txtUst(1)"), QStringLiteral("5,5"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Daten erfolgreich geändert!"));
    QCOMPARE(Wert(QStringLiteral("SELECT MwSt FROM MwSt WHERE MwStID = 2")).toDouble(), 5.5);
}

// With no rates, opening in "Bearbeiten" already shows the hint with the error symbol, and a later
// "Bearbeiten" stores nothing.
void TestCodetabellen::mehrwertsteuerLeereTabelle() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("DELETE FROM MwSt"));
    auto* f = umgebung.oeffnen<frmUst>(QStringLiteral("frmUst"), QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    Setzen(f, QStringLiteral("txtUst(1)"), QStringLiteral("19"));
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!"));
    QCOMPARE(Anzahl(QStringLiteral("MwSt")), 0);
}

// The table is emptied first so the numbers start at 1: the account 8400 becomes row 1, with its
// remark stored as typed.
void TestCodetabellen::erloeskonten() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("DELETE FROM Erloeskonten"));
    auto* f = umgebung.oeffnen<frmErloeskonten>(QStringLiteral("frmErloeskonten"),
                                                QStringLiteral("Erstellen"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Erlöskonten"));
    Setzen(f, QStringLiteral("txtErloeskonto(1)"), QStringLiteral("8400"));
    testhilfe::Steuerelement<QPlainTextEdit>(f, QStringLiteral("txtErloeskonto(2)"))
        ->setPlainText(QStringLiteral("Erlöse 19 % – 'Inland'"));
    Ausfuehren(f, QStringLiteral("Hinzufügen"));
    QCOMPARE(umgebung.skript->anzahl(), 0);
    QCOMPARE(Feld(f, QStringLiteral("txtErloeskonto(1)")), QString());
    QCOMPARE(Wert(QStringLiteral("SELECT ErloeskontoID || '|' || Erloeskonto || '|' || Bemerkung "
                                 "FROM Erloeskonten"))
                 .toString(),
             QStringLiteral("1|8400|Erlöse 19 % – 'Inland'"));
    // Typing 8400 again is refused as a duplicate, and "84OO" with letter O is refused by name.
    // 3000000000 is refused with the error symbol, while 8300 is accepted as row 2.
    Setzen(f, QStringLiteral("txtErloeskonto(1)"), QStringLiteral("8400"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Dieses Erlöskonto wurde schon angelegt!"));
    Setzen(f, QStringLiteral("txtErloeskonto(1)"), QStringLiteral("84OO"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        QStringLiteral("Die Eingabe \"84OO\" im Feld \"Erlöskonto\" ist ungültig.")));
    Setzen(f, QStringLiteral("txtErloeskonto(1)"), QStringLiteral("3000000000"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    Setzen(f, QStringLiteral("txtErloeskonto(1)"), QStringLiteral("8300"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(Wert(QStringLiteral("SELECT ErloeskontoID FROM Erloeskonten WHERE Erloeskonto = 8300"))
                 .toInt(),
             2);

    // Switching to "Bearbeiten" shows row 1 again, and the change to 8401 is stored on that row.
    shell::FensterOeffnen(QStringLiteral("frmErloeskonten"), QStringLiteral("Bearbeiten"));
    QCOMPARE(Feld(f, QStringLiteral("txtErloeskonto(1)")), QStringLiteral("8400"));
    Setzen(f, QStringLiteral("txtErloeskonto(1)"), QStringLiteral("8401"));
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Daten erfolgreich geändert!"));
    QCOMPARE(Wert(QStringLiteral("SELECT Erloeskonto FROM Erloeskonten WHERE ErloeskontoID = 1"))
                 .toInt(),
             8401);
}

// One journal entry uses account row 1, so deleting 8400 is refused with the number of entries,
// and all three installed accounts remain.
void TestCodetabellen::erloeskontoLoeschen() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, "
                              "ErloeskontoID) VALUES (1, 2025, 1)"));
    auto* f = umgebung.oeffnen<frmErloeskonten>(QStringLiteral("frmErloeskonten"),
                                                QStringLiteral("Bearbeiten"));
    umgebung.skript->antworteJa();
    Ausfuehren(f, QStringLiteral("Löschen"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Das Erlöskonto 8400 kann nicht gelöscht werden, da es noch von 1 "
                            "Buchung verwendet wird."));
    QCOMPARE(Anzahl(QStringLiteral("Erloeskonten")), 3);
    // leeren clears the record of shown messages, so gezeigt().first() is the question for 8300,
    // the next row. "Löschen" is still chosen, so a click deletes that row once Ja is queued.
    umgebung.skript->leeren();
    Klicken(f, QStringLiteral("cmdNav(2)"));
    umgebung.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->gezeigt().first().text,
             QStringLiteral("Erlöskonto: 8300 wirklich löschen?"));
    QVERIFY(umgebung.skript->gezeigt().first().neinVorbelegt);
    QCOMPARE(Anzahl(QStringLiteral("Erloeskonten WHERE Erloeskonto = 8300")), 0);
}

// In "Erstellen" the number field is off, and the single installed sector makes the new one row 2.
void TestCodetabellen::branchen() {
    Stammdatentest umgebung;
    auto* f =
        umgebung.oeffnen<frmBranchen>(QStringLiteral("frmBranchen"), QStringLiteral("Erstellen"));
    QCOMPARE(umgebung.skript->anzahl(), 0);
    QVERIFY(!Zeile(f, QStringLiteral("txtBranchen(0)"))->isEnabled());
    Setzen(f, QStringLiteral("txtBranchen(1)"), QStringLiteral("Handel & Gewerbe"));
    Ausfuehren(f, QStringLiteral("Hinzufügen"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Branche erfolgreich angelegt!"));
    QCOMPARE(Feld(f, QStringLiteral("txtBranchen(1)")), QString());
    QCOMPARE(Wert(QStringLiteral("SELECT BranchenID FROM Branchen WHERE Bezeichnung = "
                                 "'Handel & Gewerbe'"))
                 .toInt(),
             2);
    // The duplicate check ignores case: "handel & gewerbe" is refused. An empty text is refused as
    // a missing field, so two sectors remain.
    Setzen(f, QStringLiteral("txtBranchen(1)"), QStringLiteral("handel & gewerbe"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Diese Branche wurde schon angelegt!"));
    Setzen(f, QStringLiteral("txtBranchen(1)"), QString());
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QVERIFY(umgebung.skript->letzte().text.startsWith(QStringLiteral("Sie haben 1 Feld(er)")));
    QCOMPARE(Anzahl(QStringLiteral("Branchen")), 2);

    // In "Bearbeiten", cmdNav(3) goes to row 2, and the rename is stored there.
    shell::FensterOeffnen(QStringLiteral("frmBranchen"), QStringLiteral("Bearbeiten"));
    Klicken(f, QStringLiteral("cmdNav(3)"));
    Setzen(f, QStringLiteral("txtBranchen(1)"), QStringLiteral("Handel"));
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Daten erfolgreich geändert!"));
    QCOMPARE(
        Wert(QStringLiteral("SELECT Bezeichnung FROM Branchen WHERE BranchenID = 2")).toString(),
        QStringLiteral("Handel"));
}

// A changed field asks "Änderungen speichern?" before ">" leaves the row: "Abbrechen" stays
// with the text, "Nein" moves on and stores nothing, "Ja" stores and moves on.
void TestCodetabellen::ungespeicherteAenderungBeimBlaettern_data() {
    // "gezeigt" is the text field after the answer, and "gespeichert" is what row 1 holds
    // afterwards.
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("gezeigt");
    QTest::addColumn<QString>("gespeichert");
    QTest::newRow("Abbrechen") << "Abbrechen"
                               << "Geändert"
                               << "Softwareentwicklung und IT-Dienstleistungen";
    QTest::newRow("Nein") << "Nein"
                          << "Handel"
                          << "Softwareentwicklung und IT-Dienstleistungen";
    QTest::newRow("Ja") << "Ja"
                        << "Handel"
                        << "Geändert";
}

// Row 2 is inserted directly, so ">" from row 1 has somewhere to go. Moving there and back with
// nothing changed asks no question.
void TestCodetabellen::ungespeicherteAenderungBeimBlaettern() {
    QFETCH(QString, antwort);
    QFETCH(QString, gezeigt);
    QFETCH(QString, gespeichert);
    Stammdatentest umgebung;
    testhilfe::Ausfuehren(QStringLiteral(
        "INSERT INTO Branchen (BranchenID, Bezeichnung, Anwender) VALUES (2, 'Handel', 'T')"));
    auto* f =
        umgebung.oeffnen<frmBranchen>(QStringLiteral("frmBranchen"), QStringLiteral("Bearbeiten"));
    Klicken(f, QStringLiteral("cmdNav(2)")); // unchanged: no question
    Klicken(f, QStringLiteral("cmdNav(0)"));
    QCOMPARE(umgebung.skript->anzahl(), 0);
    Setzen(f, QStringLiteral("txtBranchen(1)"), QStringLiteral("Geändert"));
    // The answer is queued before the click, so the question, the first message shown, gets it at
    // once.
    umgebung.skript->antworte(antwort);
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(umgebung.skript->gezeigt().value(0).text, QStringLiteral("Änderungen speichern?"));
    QCOMPARE(Feld(f, QStringLiteral("txtBranchen(1)")), gezeigt);
    QCOMPARE(
        Wert(QStringLiteral("SELECT Bezeichnung FROM Branchen WHERE BranchenID = 1")).toString(),
        gespeichert);
}

// An open company record offers a sector as soon as it is added; a renamed sector stays
// chosen under its new name and is saved as the same sector.
void TestCodetabellen::firmenstammFolgtDenBranchen() {
    // The installation's company record starts on sector 1. A sector added in another window shows
    // up in the record's list, and the choice does not move.
    Stammdatentest umgebung;
    auto* firma = umgebung.oeffnen<frmFirmenInfo>(QStringLiteral("frmFirmenInfo"));
    QComboBox* branche = Liste(firma, QStringLiteral("cmbBranche"));
    QCOMPARE(branche->currentText(), QStringLiteral("Softwareentwicklung und IT-Dienstleistungen"));

    auto* f =
        umgebung.oeffnen<frmBranchen>(QStringLiteral("frmBranchen"), QStringLiteral("Erstellen"));
    Setzen(f, QStringLiteral("txtBranchen(1)"), QStringLiteral("Gärtnerei"));
    Ausfuehren(f, QStringLiteral("Hinzufügen"));
    QVERIFY(Eintraege(branche).contains(QStringLiteral("Gärtnerei")));
    QCOMPARE(branche->currentText(), QStringLiteral("Softwareentwicklung und IT-Dienstleistungen"));

    // Renaming sector 1 changes the text chosen in the company record. Saving the record returns
    // true and stores sector 1, because the choice follows the number, not the name.
    shell::FensterOeffnen(QStringLiteral("frmBranchen"), QStringLiteral("Bearbeiten"));
    Klicken(f, QStringLiteral("cmdNav(0)"));
    QCOMPARE(Feld(f, QStringLiteral("txtBranchen(0)")), QStringLiteral("1"));
    Setzen(f, QStringLiteral("txtBranchen(1)"), QStringLiteral("IT-Dienstleistungen"));
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(branche->currentText(), QStringLiteral("IT-Dienstleistungen"));
    QVERIFY(firma->Speichern());
    QCOMPARE(Wert(QStringLiteral("SELECT BranchenID FROM Adressen")).toInt(), 1);
}

// Rows entered while the number range lagged behind: the program's own numbers skip them
// instead of running into a duplicate key the user cannot mend.
void TestCodetabellen::nummernkreisHinterDerTabelle_data() {
    // Each row names the window, the field to fill, the input, the NummernKreise key, a query for
    // the new row's number and the expected message.
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("nummernkreis");
    QTest::addColumn<QString>("neueZeile"); // the number of the new row
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Mehrwertsteuer") << "frmUst"
                                    << "txtUst(1)"
                                    << "10,7"
                                    << "MwSt"
                                    << "SELECT MwStID FROM MwSt WHERE MwSt = 10.7"
                                    << "Mehrwertsteuer erfolgreich angelegt!";
    QTest::newRow("Branche") << "frmBranchen"
                             << "txtBranchen(1)"
                             << "Gärtnerei"
                             << "Branche"
                             << "SELECT BranchenID FROM Branchen WHERE Bezeichnung = 'Gärtnerei'"
                             << "Branche erfolgreich angelegt!";
}

// Both inserts run for every row; they take the next two numbers past the installation's rows
// without moving either counter.
void TestCodetabellen::nummernkreisHinterDerTabelle() {
    QFETCH(QString, fenster);
    QFETCH(QString, feld);
    QFETCH(QString, eingabe);
    QFETCH(QString, nummernkreis);
    QFETCH(QString, neueZeile);
    QFETCH(QString, meldung);
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO MwSt (MwStID, MwSt) VALUES (5, 5.5), (6, 6.5)"));
    Ausfuehren(
        QStringLiteral("INSERT INTO Branchen (BranchenID, Bezeichnung) VALUES (2, 'Handel'), "
                       "(3, 'Handwerk')"));
    // "bisher" is the counter before adding. With a counter of 4, rows 5 and 6 are already taken,
    // so the new row must become 7.
    const int bisher =
        Wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = ?"), {nummernkreis})
            .toInt();
    auto* f = umgebung.oeffnen<QWidget>(fenster, QStringLiteral("Erstellen"));
    Setzen(f, feld, eingabe);
    Ausfuehren(f, QStringLiteral("Hinzufügen"));
    QCOMPARE(umgebung.skript->letzte().text, meldung);
    QCOMPARE(Wert(neueZeile).toInt(), bisher + 3); // the two numbers taken are passed over
}

// The postcode list is filled from the table, so it holds only 53111. In this window the
// placeholder has no dots, and "Bearbeiten" is offered even in "Erstellen".
void TestCodetabellen::postleitzahlErstellen() {
    Stammdatentest umgebung;
    Ausfuehren(
        QStringLiteral("INSERT INTO PLZ (plz, Ort, Vorwahl) VALUES ('53111', 'Bonn', '0228')"));
    auto* f = umgebung.oeffnen<frmPLZ>(QStringLiteral("frmPLZ"), QStringLiteral("Erstellen"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Postleitzahlen & Vorwahlen"));
    QComboBox* plz = Liste(f, QStringLiteral("cmdPLZ"));
    QCOMPARE(Eintraege(plz), QStringList{QStringLiteral("53111")});
    QCOMPARE(Eintraege(Liste(f, QStringLiteral("cmbFunktion"))),
             QStringList({"Bitte wählen", "Hinzufügen", "Bearbeiten"}));
    QVERIFY(!NavigationSichtbar(f));
    // the command follows the mode, even with "Bearbeiten" chosen in the list
    plz->setEditText(QStringLiteral("50667"));
    Setzen(f, QStringLiteral("txtPLZ(1)"), QStringLiteral("Köln"));
    Setzen(f, QStringLiteral("txtPLZ(2)"), QStringLiteral("0221"));
    // Köln is added as a new row with the user recorded; Bonn stays unchanged, and the list gains
    // the new code.
    Ausfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Postleitzahl erfolgreich hinzugefügt"));
    QCOMPARE(Wert(QStringLiteral("SELECT Ort || '|' || Vorwahl || '|' || Anwender FROM PLZ "
                                 "WHERE plz = '50667'"))
                 .toString(),
             QStringLiteral("Köln|0221|Tester"));
    QCOMPARE(Wert(QStringLiteral("SELECT Ort FROM PLZ WHERE plz = '53111'")).toString(),
             QStringLiteral("Bonn"));
    QCOMPARE(plz->count(), 2);

    // Adding 53111 again shows two messages in this order, the last with the error symbol, and the
    // table keeps two rows.
    umgebung.skript->leeren();
    plz->setEditText(QStringLiteral("53111"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->texte(),
             QStringList({"Diese Daten befinden sich bereits in der Datenbank!",
                          "Fehler beim anlegen der Postleitzahl!"}));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(Anzahl(QStringLiteral("PLZ")), 2);

    // A new code with an empty place is refused as one missing field.
    umgebung.skript->leeren();
    plz->setEditText(QStringLiteral("10115"));
    Setzen(f, QStringLiteral("txtPLZ(1)"), QString());
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QVERIFY(umgebung.skript->letzte().text.startsWith(QStringLiteral("Sie haben 1 Feld(er)")));
    QCOMPARE(Anzahl(QStringLiteral("PLZ")), 2);
}

// The list is ordered by postcode, so 50667 comes first. Choosing 53111 through Waehlen loads Bonn
// with its area code.
void TestCodetabellen::postleitzahlBearbeiten() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO PLZ (plz, Ort, Vorwahl) VALUES ('53111', 'Bonn', "
                              "'0228'), ('50667', 'Köln', NULL)"));
    auto* f = umgebung.oeffnen<frmPLZ>(QStringLiteral("frmPLZ"), QStringLiteral("Bearbeiten"));
    QVERIFY(NavigationSichtbar(f));
    QComboBox* plz = Liste(f, QStringLiteral("cmdPLZ"));
    QCOMPARE(plz->currentText(), QStringLiteral("50667")); // first by postcode
    Waehlen(plz, QStringLiteral("53111"));
    QCOMPARE(Feld(f, QStringLiteral("txtPLZ(1)")), QStringLiteral("Bonn"));
    QCOMPARE(Feld(f, QStringLiteral("txtPLZ(2)")), QStringLiteral("0228"));
    // The area code is stored as typed, spaces included, and Aenderungsanwender records the user.
    Setzen(f, QStringLiteral("txtPLZ(2)"), QStringLiteral("02 28"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Postleitzahl erfolgreich geändert"));
    QCOMPARE(Wert(QStringLiteral("SELECT Vorwahl || '|' || Aenderungsanwender FROM PLZ WHERE "
                                 "plz = '53111'"))
                 .toString(),
             QStringLiteral("02 28|Tester"));
    // The first row, Köln, has a NULL area code, which shows as an empty field.
    Klicken(f, QStringLiteral("cmdNav(0)"));
    QCOMPARE(Feld(f, QStringLiteral("txtPLZ(1)")), QStringLiteral("Köln"));
    QCOMPARE(Feld(f, QStringLiteral("txtPLZ(2)")), QString());
    // renaming a postcode onto an existing one is refused
    umgebung.skript->leeren();
    plz->setEditText(QStringLiteral("53111"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->texte(),
             QStringList({"Diese Daten befinden sich bereits in der Datenbank!",
                          "Fehler beim bearbeiten der Postleitzahl!"}));
    QCOMPARE(Wert(QStringLiteral("SELECT Ort FROM PLZ WHERE plz = '50667'")).toString(),
             QStringLiteral("Köln"));
}

// Two banks are inserted directly, and the list shows them in code order.
void TestCodetabellen::bankleitzahlen() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO BLZ (Blz, Name, Kuerzel, Kuerzel1) VALUES "
                              "(37050198, 'Sparkasse KölnBonn', 'Spk KölnBonn', 'SSK'), "
                              "(38010111, 'Bank Bonn', 'BB', 'B')"));
    auto* f = umgebung.oeffnen<frmBLZ>(QStringLiteral("frmBLZ"), QStringLiteral("Bearbeiten"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Bankleitzahlen"));
    QComboBox* blz = Liste(f, QStringLiteral("cmdBLZ"));
    QCOMPARE(Eintraege(blz), QStringList({"37050198", "38010111"}));
    // Return in the code list's line edit loads the bank typed, a path separate from choosing an
    // entry.
    blz->setEditText(QStringLiteral("38010111"));
    QTest::keyClick(blz->lineEdit(), Qt::Key_Return);
    QCOMPARE(Feld(f, QStringLiteral("txtBLZ(0)")), QStringLiteral("Bank Bonn"));
    // Only the loaded bank is renamed, and the other row keeps its name.
    Setzen(f, QStringLiteral("txtBLZ(0)"), QStringLiteral("Bank Bonn eG"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Bankleitzahl wurde erfolgreich geändert!"));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM BLZ WHERE Blz = 38010111")).toString(),
             QStringLiteral("Bank Bonn eG"));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM BLZ WHERE Blz = 37050198")).toString(),
             QStringLiteral("Sparkasse KölnBonn"));

    // A code with the letter O is refused by name. Emptying txtBLZ(2) is then reported as one
    // missing field.
    blz->setEditText(QStringLiteral("3705O198"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        QStringLiteral("Die Eingabe \"3705O198\" im Feld \"Bankleitzahl\" ist ungültig.")));
    Setzen(f, QStringLiteral("txtBLZ(2)"), QString());
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QVERIFY(umgebung.skript->letzte().text.startsWith(QStringLiteral("Sie haben 1 Feld(er)")));

    // Switching to "Erstellen" empties the fields. A new code with name, short name and second
    // short name is stored with the user.
    shell::FensterOeffnen(QStringLiteral("frmBLZ"), QStringLiteral("Erstellen"));
    QCOMPARE(Feld(f, QStringLiteral("txtBLZ(0)")), QString());
    blz->setEditText(QStringLiteral("10020030"));
    Setzen(f, QStringLiteral("txtBLZ(0)"), QStringLiteral("Neue Bank"));
    Setzen(f, QStringLiteral("txtBLZ(1)"), QStringLiteral("NB"));
    Setzen(f, QStringLiteral("txtBLZ(2)"), QStringLiteral("N"));
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Bankleitzahl wurde erfolgreich hinzugefügt!"));
    QCOMPARE(Anzahl(QStringLiteral("BLZ WHERE Blz = 10020030 AND Anwender = 'Tester'")), 1);
    // Clicking again with the same data shows the duplicate message, then the failure message, and
    // the table keeps its three banks.
    umgebung.skript->leeren();
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->texte(),
             QStringList({"Diese Daten befinden sich bereits in der Datenbank!",
                          "Fehler beim anlegen der Bankleitzahl!"}));
    QCOMPARE(Anzahl(QStringLiteral("BLZ")), 3);
}

// QTEST_MAIN creates the application and runs every private slot in order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCodetabellen)
#include "tst_codetabellen.moc"
