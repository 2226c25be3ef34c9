// The customer record on its real widgets: walking the customers, adding, editing and
// deleting them with every message, the consistency rules for customers that documents
// refer to, the postcode lookups, the salutation list and the customer search.
#include "befehlsgrenze.h"
#include "empfaenger.h"
#include "frmanreden.h"
#include "frmkunden.h"
#include "frmsuchen.h"
#include "stammdatentest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>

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

// Writes a customer row straight into the Kunden table, bypassing the window, with salutation 1,
// payment condition 1, a fixed first name and street, and empty postcode and town. The phone
// defaults to "0" rather than empty because the phone is one of the fields the window refuses to
// save empty (see hinzufuegenPflichtfelder), so a test that edits such a customer and saves again
// is not stopped by that check.
void KundeAnlegen(int nr, const QString& name, const QString& telefon = QStringLiteral("0")) {
    Ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, "
                              "plz, Ort, Telefon, ZahlungsbedingungID) "
                              "VALUES (?, 1, ?, 'Vor', 'Weg 1', '', '', ?, 1)"),
               {nr, name, telefon});
}

// Reads the line edit txtKunden(index). The assertions in this file fix the meaning of the index:
// 0 customer number, 1 name, 2 first name, 3 street, 4 phone, 5 fax;
// zeigtAlleFelderUndLeereSpalten checks each of them against one stored row.
QString Feld(QWidget* fenster, int index) {
    return Zeile(fenster, QStringLiteral("txtKunden(%1)").arg(index))->text();
}

// Sets the text programmatically with setText, so it needs neither focus nor a shown window,
// unlike the keyClicks typing used in escBrichtHinzufuegenAb.
void Setzen(QWidget* fenster, int index, const QString& text) {
    Zeile(fenster, QStringLiteral("txtKunden(%1)").arg(index))->setText(text);
}

// The multi-line remark field; its text is stored in the Bemerkung column and keeps line breaks,
// as zeigtAlleFelderUndLeereSpalten and hinzufuegenSpeichertTexteUnveraendert check.
QPlainTextEdit* Memo(QWidget* fenster) {
    return testhilfe::Steuerelement<QPlainTextEdit>(fenster, QStringLiteral("txtKundenMemo"));
}

// "<<", "<", ">", ">>" enabled as 0/1 characters.
QString Navigation(QWidget* fenster) {
    QString zustand;
    for (int i = 0; i < 4; ++i)
        zustand += Knopf(fenster, QStringLiteral("cmdNav(%1)").arg(i))->isEnabled() ? '1' : '0';
    return zustand;
}

// True only when new/save, edit, delete and search are all enabled, which is the browsing state
// after a step has ended; it stops at the first disabled button.
bool BefehleFrei(QWidget* fenster) {
    for (const char* name : {"cmdNew(1)", "cmdbearbeiten", "cmdDelete", "cmdSuchen"})
        if (!Knopf(fenster, QString::fromUtf8(name))->isEnabled())
            return false;
    return true;
}

// Enters adding mode and fills exactly the four fields the window requires: number, name, street
// and phone (indices 0, 1, 3 and 4, the rows of hinzufuegenPflichtfelder_data). It does not save;
// callers click cmdNew(1) again, since that button reads "&Speichern" while adding.
void NeuenKundenEintragen(QWidget* f, const QString& nr) {
    Klicken(f, QStringLiteral("cmdNew(1)"));
    Setzen(f, 0, nr);
    Setzen(f, 1, QStringLiteral("Neu"));
    Setzen(f, 3, QStringLiteral("Gasse 2"));
    Setzen(f, 4, QStringLiteral("0228/1"));
}

// Records every customer handed over through KundeUebernehmen, in arrival order, so a test can
// check which registered receiver got a customer and how many times.
class Empfaenger : public KundenEmpfaenger {
public:
    QList<QPair<int, QString>> erhalten;
    void KundeUebernehmen(int nr, const QString& name) override { erhalten.append({nr, name}); }
};

} // namespace

// Each private slot is one QTest test function; a slot ending in _data supplies the rows that the
// slot of the same name without the suffix is run once for. Every test builds its own
// Stammdatentest environment as a local object.
class TestFrmKunden : public QObject {
    Q_OBJECT

private slots:
    void leereTabelle();
    void navigationUndTitelAnBeidenEnden();
    void zeigtAlleFelderUndLeereSpalten();
    void fokusZeigtHinweisUndMarkiertText();
    void hinzufuegenSpeichertTexteUnveraendert();
    void hinzufuegenVergebeneNummer();
    void eRechnungsangabenWerdenGespeichert_data();
    void eRechnungsangabenWerdenGespeichert();
    void hinzufuegenPflichtfelder_data();
    void hinzufuegenPflichtfelder();
    void ungueltigeNummerWirdAbgewiesen_data();
    void ungueltigeNummerWirdAbgewiesen();
    void unbekannteAnredeWirdAbgewiesen();
    void leereNummerBeimBearbeitenWirdAbgewiesen_data();
    void leereNummerBeimBearbeitenWirdAbgewiesen();
    void felderNurBeimHinzufuegenUndBearbeitenBeschreibbar();
    void ungespeicherteAenderungBeimSchliessen_data();
    void ungespeicherteAenderungBeimSchliessen();
    void escBrichtHinzufuegenAb();
    void bearbeitenSchreibtDenGezeigtenKunden();
    void bearbeitenAufVergebeneNummer();
    void nummerVerwendeterKundenBleibt();
    void bearbeitenNachAenderungAnAndererStelle();
    void loeschenMitRueckfrage();
    void verwendeterKundeWirdNichtGeloescht_data();
    void verwendeterKundeWirdNichtGeloescht();
    void postleitzahlFuelltOrtUndVorwahl();
    void ortAusListeFuelltPostleitzahl();
    void anredenFensterUebernimmtUndLegtAn();
    void anredenLeereTabelleBeginntBeiEins();
    void anredeLoeschen();
    void suchenBewegtKundenfenster();
    void suchenSchaltetBefehle();
    void suchenLiefertAnDenAufrufer_data();
    void suchenLiefertAnDenAufrufer();
    void oeffnenBeiBelegterDatenbank();
};

// With no customers the title carries no record counter and every navigation button is disabled.
// Edit still toggles its label to "&Fertigstellen" and back without storing a row, leaves all
// commands enabled, and delete reports that there is nothing to delete instead of asking.
void TestFrmKunden::leereTabelle() {
    Stammdatentest umgebung;
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Kunden - Akte"));
    QCOMPARE(Feld(f, 0), QString());
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Fertigstellen"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Bearbeiten"));
    QVERIFY(BefehleFrei(f));
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 0);
    Klicken(f, QStringLiteral("cmdDelete"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Kein Datensatz zum löschen vorhanden!"));
}

// The rows are inserted as 30, 10, 20 but shown in number order, so the first shown is 10 and
// cmdNav(2) (next) reaches 20. In the middle all four buttons are enabled ("1111"), on the last
// only first and previous ("1100"). Title example: the second of three reads "Datensatz 2 von 3".
// The final count shows browsing alone raised no message.
void TestFrmKunden::navigationUndTitelAnBeidenEnden() {
    Stammdatentest umgebung;
    KundeAnlegen(30, QStringLiteral("Dritter"));
    KundeAnlegen(10, QStringLiteral("Erster"));
    KundeAnlegen(20, QStringLiteral("Zweiter"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 1 von 3 ]"));
    QCOMPARE(Feld(f, 1), QStringLiteral("Erster"));
    QCOMPARE(Navigation(f), QStringLiteral("0011"));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(Feld(f, 0), QStringLiteral("20"));
    QCOMPARE(Navigation(f), QStringLiteral("1111"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 2 von 3 ]"));
    Klicken(f, QStringLiteral("cmdNav(3)"));
    QCOMPARE(Feld(f, 1), QStringLiteral("Dritter"));
    QCOMPARE(Navigation(f), QStringLiteral("1100"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 3 von 3 ]"));
    Klicken(f, QStringLiteral("cmdNav(1)"));
    QCOMPARE(Feld(f, 1), QStringLiteral("Zweiter"));
    Klicken(f, QStringLiteral("cmdNav(0)"));
    QCOMPARE(Feld(f, 1), QStringLiteral("Erster"));
    QCOMPARE(Navigation(f), QStringLiteral("0011"));
    QCOMPARE(umgebung.skript->anzahl(), 0);
}

// The inserted row has NULL first name and phone; they come back as empty text, not as an error.
// AnredeID 2 shows as "Frau" and payment condition 2 as "14 Tage netto", and the remark keeps its
// embedded line break.
void TestFrmKunden::zeigtAlleFelderUndLeereSpalten() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, "
                              "plz, Ort, Telefon, Telefax, Bemerkung, ZahlungsbedingungID) VALUES "
                              "(4, 2, 'Beck', NULL, 'Allee 3', '53111', 'Bonn', NULL, '0228/9', "
                              "'Zeile 1\nZeile 2', 2)"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    QCOMPARE(Liste(f, QStringLiteral("cmbAnrede"))->currentText(), QStringLiteral("Frau"));
    QCOMPARE(Feld(f, 1), QStringLiteral("Beck"));
    QCOMPARE(Feld(f, 2), QString());
    QCOMPARE(Feld(f, 3), QStringLiteral("Allee 3"));
    QCOMPARE(Feld(f, 4), QString());
    QCOMPARE(Feld(f, 5), QStringLiteral("0228/9"));
    QCOMPARE(Liste(f, QStringLiteral("cmbPLZ"))->currentText(), QStringLiteral("53111"));
    QCOMPARE(Liste(f, QStringLiteral("cmbOrt"))->currentText(), QStringLiteral("Bonn"));
    QCOMPARE(Memo(f)->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    QCOMPARE(Liste(f, QStringLiteral("cmbZahlungsbedingung"))->currentText(),
             QStringLiteral("14 Tage netto"));
}

// The window is shown first because focus and mouse clicks only take effect on visible widgets. A
// payment condition of 0 shows an empty list entry. The status text and the selection follow from
// focus events, so QTRY_COMPARE waits for them; after focus leaves, the status line holds a single
// blank rather than an empty string.
void TestFrmKunden::fokusZeigtHinweisUndMarkiertText() {
    Stammdatentest umgebung;
    QVERIFY(umgebung.anzeigen());
    Ausfuehren(QStringLiteral("INSERT INTO Kunden (KundenNr, Name, ZahlungsbedingungID) "
                              "VALUES (1, 'Ohne Zahlung', 0)"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    QCOMPARE(Liste(f, QStringLiteral("cmbZahlungsbedingung"))->currentText(), QString());
    QCOMPARE(Anzahl(QStringLiteral("Logbuch")), 0); // browsing writes no log rows
    Klicken(f, QStringLiteral("cmdbearbeiten"));    // the lists take the focus while editing
    QComboBox* ort = Liste(f, QStringLiteral("cmbOrt"));
    ort->setFocus();
    QTRY_COMPARE(shell::StatuszeileText(),
                 QStringLiteral("Geben Sie den Wohnort an (automatische Suche)"));
    QLineEdit* name = Zeile(f, QStringLiteral("txtKunden(1)"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTRY_COMPARE(name->selectedText(), QStringLiteral("Ohne Zahlung"));
    name->clearFocus();
    QTRY_COMPARE(shell::StatuszeileText(), QStringLiteral(" "));
}

// Adding empties the name but keeps the salutation, disables navigation, edit, delete and search,
// and turns the button into "&Speichern". The name carries quotes, an ampersand, a semicolon and
// SQL text, and the remark is 10000 'ß' characters followed by a quote, a line break and a dash;
// both must come back from the database exactly as typed, which catches any quoting or truncation
// on the way.
void TestFrmKunden::hinzufuegenSpeichertTexteUnveraendert() {
    Stammdatentest umgebung;
    KundeAnlegen(1, QStringLiteral("Vorhanden"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdNew(1)"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdNew(1)"))->text(), QStringLiteral("&Speichern"));
    QCOMPARE(Feld(f, 1), QString()); // emptied
    QCOMPARE(Liste(f, QStringLiteral("cmbAnrede"))->currentText(), QStringLiteral("Herr")); // kept
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
    for (const char* name : {"cmdbearbeiten", "cmdDelete", "cmdSuchen"})
        QVERIFY(!Knopf(f, QString::fromUtf8(name))->isEnabled());

    const QString name = QStringLiteral("O'Brien \"Söhne\" & Töchter; DROP TABLE Kunden");
    const QString memo = QString(10000, QChar(u'ß')) + QStringLiteral("'\n–Ende");
    Setzen(f, 0, QStringLiteral("42"));
    Liste(f, QStringLiteral("cmbAnrede"))->setEditText(QStringLiteral("Firma"));
    Setzen(f, 1, name);
    Setzen(f, 2, QStringLiteral("Ünal"));
    Setzen(f, 3, QStringLiteral("Königsallee 1"));
    Setzen(f, 4, QStringLiteral("0211/12345"));
    Liste(f, QStringLiteral("cmbPLZ"))->setEditText(QStringLiteral("40212"));
    Liste(f, QStringLiteral("cmbOrt"))->setEditText(QStringLiteral("Düsseldorf"));
    Memo(f)->setPlainText(memo);
    Liste(f, QStringLiteral("cmbZahlungsbedingung"))
        ->setCurrentText(QStringLiteral("14 Tage netto"));
    Klicken(f, QStringLiteral("cmdNew(1)"));

    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Daten erfolgreich gespeichert."));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
    QCOMPARE(Knopf(f, QStringLiteral("cmdNew(1)"))->text(), QStringLiteral("&Hinzufügen"));
    QVERIFY(BefehleFrei(f));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Kunden WHERE KundenNr = 42")).toString(), name);
    QCOMPARE(Wert(QStringLiteral("SELECT Bemerkung FROM Kunden WHERE KundenNr = 42")).toString(),
             memo);
    // The concatenation yields NULL if any column is NULL, so the expected "...0211/12345||3..."
    // shows the untouched fax is stored as an empty string. "Firma" is stored as AnredeID 3, "14
    // Tage netto" as payment condition 2, and Anwender gets the user name the test environment
    // supplies.
    QCOMPARE(Wert(QStringLiteral("SELECT Vorname || '|' || Strasse || '|' || plz || '|' || Ort || "
                                 "'|' || Telefon || '|' || Telefax || '|' || AnredeID || '|' || "
                                 "ZahlungsbedingungID || '|' || Anwender FROM Kunden "
                                 "WHERE KundenNr = 42"))
                 .toString(),
             QStringLiteral("Ünal|Königsallee 1|40212|Düsseldorf|0211/12345||3|2|Tester"));
    QCOMPARE(Wert(QStringLiteral("SELECT DatumAnlage FROM Kunden WHERE KundenNr = 42")).toDate(),
             QDate::currentDate());
    // The new customer stays shown, as the second of two.
    QCOMPARE(f->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 2 von 2 ]"));
    QCOMPARE(Feld(f, 1), name);
    QCOMPARE(Memo(f)->toPlainText(), memo);
}

// What e-invoices to the customer need is stored as typed (the country code in capitals,
// "DE" when left empty) and shown again; a country code that is none is refused.
void TestFrmKunden::eRechnungsangabenWerdenGespeichert_data() {
    // Each row pairs the country code typed with the value expected in the Land column.
    QTest::addColumn<QString>("land");
    QTest::addColumn<QString>("gespeichert"); // empty: refused
    // Lower case is stored as capitals: "at" becomes "AT".
    QTest::newRow("Ländercode") << "at"
                                << "AT";
    // An empty code is stored as "DE".
    QTest::newRow("leer") << ""
                          << "DE";
    // A digit makes it no country code, so saving is refused and the expected value is left empty.
    QTest::newRow("kein Ländercode") << "D1"
                                     << "";
}

// Fills the required fields plus the e-invoice fields and saves. For the refused row the test
// stops after checking the error mentions "Ländercode" and no customer was stored. Otherwise each
// column is read back, then the window is closed and opened again to see that the checkbox,
// country and buyer reference are loaded from the database.
void TestFrmKunden::eRechnungsangabenWerdenGespeichert() {
    QFETCH(QString, land);
    QFETCH(QString, gespeichert);
    Stammdatentest umgebung;
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    NeuenKundenEintragen(f, QStringLiteral("7"));
    Zeile(f, QStringLiteral("txtEMail"))->setText(QStringLiteral("rechnung@kunde.example"));
    Zeile(f, QStringLiteral("txtUStIdNr"))->setText(QStringLiteral("DE123456789"));
    testhilfe::Steuerelement<QCheckBox>(f, QStringLiteral("chkERechnung"))->setChecked(true);
    Zeile(f, QStringLiteral("txtLand"))->setText(land);
    Zeile(f, QStringLiteral("txtElektronischeAdresse"))
        ->setText(QStringLiteral("0204:991-12345-67"));
    Zeile(f, QStringLiteral("txtKaeuferreferenz"))->setText(QStringLiteral("991-12345-67"));
    Klicken(f, QStringLiteral("cmdNew(1)"));
    if (gespeichert.isEmpty()) {
        QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
        QVERIFY(umgebung.skript->letzte().text.contains(QStringLiteral("Ländercode")));
        QCOMPARE(Anzahl(QStringLiteral("Kunden")), 0);
        return;
    }
    const QString kunde7 = QStringLiteral(" FROM Kunden WHERE KundenNr = 7");
    QCOMPARE(Wert("SELECT EMail" + kunde7).toString(), QStringLiteral("rechnung@kunde.example"));
    QCOMPARE(Wert("SELECT UStIdNr" + kunde7).toString(), QStringLiteral("DE123456789"));
    QCOMPARE(Wert("SELECT ERechnungJN" + kunde7).toInt(), 1);
    QCOMPARE(Wert("SELECT Land" + kunde7).toString(), gespeichert);
    QCOMPARE(Wert("SELECT ElektronischeAdresse" + kunde7).toString(),
             QStringLiteral("0204:991-12345-67"));
    QCOMPARE(Wert("SELECT Kaeuferreferenz" + kunde7).toString(), QStringLiteral("991-12345-67"));
    f->close(); // opened again, the window reads the customer back
    // Runs the pending deferred deletion so the closed window is really gone before oeffnen is
    // called; the next window then has no state left over from the first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    QVERIFY(testhilfe::Steuerelement<QCheckBox>(f, QStringLiteral("chkERechnung"))->isChecked());
    QCOMPARE(Zeile(f, QStringLiteral("txtLand"))->text(), gespeichert);
    QCOMPARE(Zeile(f, QStringLiteral("txtKaeuferreferenz"))->text(),
             QStringLiteral("991-12345-67"));
}

// The window is shown so hasFocus can become true. Saving a number already taken shows an error
// with the title "Fehler bei Eingabe", empties the number field and puts the focus there, stays in
// save mode, and leaves the existing customer untouched. Entering a free number and saving again
// then adds the second row.
void TestFrmKunden::hinzufuegenVergebeneNummer() {
    Stammdatentest umgebung;
    QVERIFY(umgebung.anzeigen());
    KundeAnlegen(5, QStringLiteral("Erster"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    NeuenKundenEintragen(f, QStringLiteral("5"));
    Klicken(f, QStringLiteral("cmdNew(1)"));
    const auto& meldung = umgebung.skript->letzte();
    QCOMPARE(meldung.text, QStringLiteral("Diese Kundennummer wurde bereits vergeben!\n"
                                          "Wiederholen Sie Ihre Eingabe."));
    QCOMPARE(meldung.titel, QStringLiteral("Fehler bei Eingabe"));
    QCOMPARE(meldung.symbol, Symbol::Fehler);
    QCOMPARE(Feld(f, 0), QString());
    QVERIFY(Zeile(f, QStringLiteral("txtKunden(0)"))->hasFocus());
    QCOMPARE(Knopf(f, QStringLiteral("cmdNew(1)"))->text(), QStringLiteral("&Speichern"));
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 1);
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Kunden")).toString(), QStringLiteral("Erster"));
    // a free number then saves
    Setzen(f, 0, QStringLiteral("6"));
    Klicken(f, QStringLiteral("cmdNew(1)"));
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 2);
}

// Each row names the index of one required field; the test empties only that field, so the message
// always counts exactly one missing field.
void TestFrmKunden::hinzufuegenPflichtfelder_data() {
    QTest::addColumn<int>("leer");
    QTest::newRow("Kunden Nr") << 0;
    QTest::newRow("Name") << 1;
    QTest::newRow("Straße") << 3;
    QTest::newRow("Telefon") << 4;
}

// A missing required field stops the save with a message that starts with the count of empty
// fields; the window stays in save mode and no row is written.
void TestFrmKunden::hinzufuegenPflichtfelder() {
    QFETCH(int, leer);
    Stammdatentest umgebung;
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    NeuenKundenEintragen(f, QStringLiteral("9"));
    Setzen(f, leer, QString());
    Klicken(f, QStringLiteral("cmdNew(1)"));
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")));
    QCOMPARE(Knopf(f, QStringLiteral("cmdNew(1)"))->text(), QStringLiteral("&Speichern"));
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 0);
}

// Letters, a number above the 32767 upper bound the message names, zero, a negative number and a
// decimal comma are all refused with the same range message.
void TestFrmKunden::ungueltigeNummerWirdAbgewiesen_data() {
    QTest::addColumn<QString>("nummer");
    QTest::newRow("Buchstaben") << "12a";
    QTest::newRow("zu groß") << "40000";
    QTest::newRow("null") << "0";
    QTest::newRow("negativ") << "-3";
    QTest::newRow("Komma") << "1,5";
}

// Customer 1 exists beforehand so the count of 1 afterwards shows the refused number added
// nothing; the window stays in save mode for a correction.
void TestFrmKunden::ungueltigeNummerWirdAbgewiesen() {
    QFETCH(QString, nummer);
    Stammdatentest umgebung;
    KundeAnlegen(1, QStringLiteral("Alt"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    NeuenKundenEintragen(f, nummer);
    Klicken(f, QStringLiteral("cmdNew(1)"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY(umgebung.skript->letzte().text.contains(QStringLiteral("von 1 bis 32767")));
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 1);
    QCOMPARE(Knopf(f, QStringLiteral("cmdNew(1)"))->text(), QStringLiteral("&Speichern"));
}

// The salutation list is editable, so any text can be typed; saving refuses a salutation that has
// no row, quoting the typed text in the message, and stores nothing.
void TestFrmKunden::unbekannteAnredeWirdAbgewiesen() {
    Stammdatentest umgebung;
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    NeuenKundenEintragen(f, QStringLiteral("3"));
    Liste(f, QStringLiteral("cmbAnrede"))->setEditText(QStringLiteral("Exzellenz"));
    Klicken(f, QStringLiteral("cmdNew(1)"));
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        QStringLiteral("Die Anredeform \"Exzellenz\" ist nicht vorhanden.")));
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 0);
}

// An emptied number (or blanks) is refused like "0": it is never stored as customer 0.
void TestFrmKunden::leereNummerBeimBearbeitenWirdAbgewiesen_data() {
    QTest::addColumn<QString>("nummer");
    QTest::newRow("leer") << "";
    QTest::newRow("Leerzeichen") << "   ";
}

// Editing customer 7 and clearing its number, or leaving only blanks, gives the required-field
// message, so blanks count as empty. The window stays in edit mode, customer 7 keeps its row and
// no row numbered 0 appears.
void TestFrmKunden::leereNummerBeimBearbeitenWirdAbgewiesen() {
    QFETCH(QString, nummer);
    Stammdatentest umgebung;
    KundeAnlegen(7, QStringLiteral("Sieben"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    Setzen(f, 0, nummer);
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")));
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Fertigstellen"));
    QCOMPARE(Anzahl(QStringLiteral("Kunden WHERE KundenNr = 0")), 0);
    QCOMPARE(Anzahl(QStringLiteral("Kunden WHERE KundenNr = 7")), 1);
}

// Browsing shows the customer read-only; adding and editing make the fields writable and
// "Abbrechen" appears; ending the step makes them read-only again.
void TestFrmKunden::felderNurBeimHinzufuegenUndBearbeitenBeschreibbar() {
    // Browsing state: the name and remark fields are read-only, the salutation list and the
    // cmdEinlesen button are disabled, and the name field's background differs from the
    // application palette as a visual cue. The loop checks that both edit and add lift all of this
    // and show "Abbrechen", and that cancelling brings back the browsing state and the shown
    // customer "Eins" without storing anything.
    Stammdatentest umgebung;
    KundeAnlegen(1, QStringLiteral("Eins"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    auto* name = Zeile(f, QStringLiteral("txtKunden(1)"));
    auto* abbrechen = Knopf(f, QStringLiteral("cmdAbbrechen"));
    const auto lesbar = [&] {
        return name->isReadOnly() && Memo(f)->isReadOnly() &&
               !Liste(f, QStringLiteral("cmbAnrede"))->isEnabled() &&
               !Knopf(f, QStringLiteral("cmdEinlesen"))->isEnabled() &&
               name->palette().color(QPalette::Base) !=
                   QApplication::palette().color(QPalette::Base);
    };
    QVERIFY(lesbar());
    QVERIFY(abbrechen->isHidden());
    for (const char* schritt : {"cmdbearbeiten", "cmdNew(1)"}) {
        Klicken(f, QString::fromUtf8(schritt));
        QVERIFY(!name->isReadOnly());
        QVERIFY(Liste(f, QStringLiteral("cmbAnrede"))->isEnabled());
        QCOMPARE(name->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
        QVERIFY(!abbrechen->isHidden());
        Klicken(f, QStringLiteral("cmdAbbrechen"));
        QVERIFY(lesbar());
        QVERIFY(abbrechen->isHidden());
        QCOMPARE(Feld(f, 1), QStringLiteral("Eins"));
    }
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 1);
}

// Closing with a changed name asks "Änderungen speichern?": "Abbrechen" keeps the window and
// the text, "Nein" closes without storing, "Ja" stores and closes.
void TestFrmKunden::ungespeicherteAenderungBeimSchliessen_data() {
    // Each row gives the preset answer to the close question, whether the window must still exist
    // afterwards, and the name expected in the database.
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<bool>("offen");
    QTest::addColumn<QString>("gespeichert");
    QTest::newRow("Abbrechen") << "Abbrechen" << true << "Eins";
    QTest::newRow("Nein") << "Nein" << false << "Eins";
    QTest::newRow("Ja") << "Ja" << false << "Neuer Name";
}

// QPointer turns null when the window is destroyed, which tells whether closing went through.
// Earlier messages are cleared and the answer preset before the MDI area closes its windows, so
// gezeigt().value(0) is the close question; value(0) returns an empty entry rather than failing if
// no message came.
void TestFrmKunden::ungespeicherteAenderungBeimSchliessen() {
    QFETCH(QString, antwort);
    QFETCH(bool, offen);
    QFETCH(QString, gespeichert);
    Stammdatentest umgebung;
    KundeAnlegen(1, QStringLiteral("Eins"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    QPointer<QWidget> fenster = f;
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    Setzen(f, 1, QStringLiteral("Neuer Name"));
    umgebung.skript->leeren();
    umgebung.skript->antworte(antwort);
    umgebung.bereich.closeAllSubWindows();
    // The closed window is deleted through a deferred delete; running it here makes the QPointer
    // check see the real outcome.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(umgebung.skript->gezeigt().value(0).text, QStringLiteral("Änderungen speichern?"));
    QCOMPARE(umgebung.skript->gezeigt().value(0).art,
             kalvento::shell::SkriptMeldungsdienst::Art::FrageMitAbbrechen);
    QCOMPARE(!fenster.isNull(), offen);
    if (offen)
        QCOMPARE(Feld(f, 1), QStringLiteral("Neuer Name"));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Kunden WHERE KundenNr = 1")).toString(),
             gespeichert);
}

// Esc leaves "Hinzufügen": without typing at once, after typing through the question.
void TestFrmKunden::escBrichtHinzufuegenAb() {
    // First pass: Esc straight after entering adding mode returns to browsing without any message
    // and shows customer "Eins" again. Second pass: typing a digit counts as a change, so Esc asks
    // "Änderungen speichern?"; the preset "Nein" discards the new entry, customer 1 is shown again
    // and the table still holds one row.
    Stammdatentest umgebung;
    KundeAnlegen(1, QStringLiteral("Eins"));
    QVERIFY(umgebung.anzeigen());
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdNew(1)"));
    QTest::keyClick(Zeile(f, QStringLiteral("txtKunden(0)")), Qt::Key_Escape);
    QCOMPARE(Knopf(f, QStringLiteral("cmdNew(1)"))->text(), QStringLiteral("&Hinzufügen"));
    QCOMPARE(Feld(f, 1), QStringLiteral("Eins"));
    QCOMPARE(umgebung.skript->anzahl(), 0);

    Klicken(f, QStringLiteral("cmdNew(1)"));
    QTest::keyClicks(Zeile(f, QStringLiteral("txtKunden(0)")), QStringLiteral("5"));
    umgebung.skript->antworteNein();
    QTest::keyClick(Zeile(f, QStringLiteral("txtKunden(0)")), Qt::Key_Escape);
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Änderungen speichern?"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdNew(1)"))->text(), QStringLiteral("&Hinzufügen"));
    QCOMPARE(Feld(f, 0), QStringLiteral("1"));
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 1);
}

// Editing the second customer and changing its number from 2 to 22 rewrites that row: no row 2
// remains, customer 1 is untouched, DatumAenderung becomes today and the window shows the stored
// name. While editing, navigation and the other commands are disabled. Unlike adding, a successful
// edit shows no message.
void TestFrmKunden::bearbeitenSchreibtDenGezeigtenKunden() {
    Stammdatentest umgebung;
    KundeAnlegen(1, QStringLiteral("Eins"));
    KundeAnlegen(2, QStringLiteral("Zwei"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Fertigstellen"));
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
    for (const char* name : {"cmdNew(1)", "cmdDelete", "cmdSuchen"})
        QVERIFY(!Knopf(f, QString::fromUtf8(name))->isEnabled());
    Setzen(f, 0, QStringLiteral("22"));
    Setzen(f, 1, QStringLiteral("D'Angelo"));
    Memo(f)->setPlainText(QStringLiteral("geändert"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Bearbeiten"));
    QVERIFY(BefehleFrei(f));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Kunden WHERE KundenNr = 22")).toString(),
             QStringLiteral("D'Angelo"));
    QCOMPARE(Wert(QStringLiteral("SELECT DatumAenderung FROM Kunden WHERE KundenNr = 22")).toDate(),
             QDate::currentDate());
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Kunden WHERE KundenNr = 1")).toString(),
             QStringLiteral("Eins"));
    QCOMPARE(Anzahl(QStringLiteral("Kunden WHERE KundenNr = 2")), 0);
    QCOMPARE(Feld(f, 1), QStringLiteral("D'Angelo"));
    QCOMPARE(umgebung.skript->anzahl(), 0);
}

// Renumbering customer 1 onto the taken number 2 gives the same message as adding a duplicate; the
// window stays in edit mode and both rows keep their names.
void TestFrmKunden::bearbeitenAufVergebeneNummer() {
    Stammdatentest umgebung;
    KundeAnlegen(1, QStringLiteral("Eins"));
    KundeAnlegen(2, QStringLiteral("Zwei"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    Setzen(f, 0, QStringLiteral("2"));
    Setzen(f, 1, QStringLiteral("Doppelt"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Diese Kundennummer wurde bereits "
                            "vergeben!\nWiederholen Sie Ihre Eingabe."));
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Fertigstellen"));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Kunden WHERE KundenNr = 1")).toString(),
             QStringLiteral("Eins"));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Kunden WHERE KundenNr = 2")).toString(),
             QStringLiteral("Zwei"));
}

// Customer 7 is referenced by a work report row, so changing its number is refused with a message
// that names the number and counts the references. The number field is reset to 7 and nothing is
// stored, not even the new name; a second finish with the number kept stores the name and ends
// editing.
void TestFrmKunden::nummerVerwendeterKundenBleibt() {
    Stammdatentest umgebung;
    KundeAnlegen(7, QStringLiteral("Kunde"));
    Ausfuehren(QStringLiteral(
        "INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, KundenNr) VALUES (1, 2025, 7)"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    Setzen(f, 0, QStringLiteral("8"));
    Setzen(f, 1, QStringLiteral("Neuer Name"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Die Kundennummer 7 kann nicht geändert werden, da noch 1 "
                            "Arbeitsbericht auf diesen Kunden verweisen."));
    QCOMPARE(Feld(f, 0), QStringLiteral("7"));
    QCOMPARE(Anzahl(QStringLiteral("Kunden WHERE KundenNr = 7 AND Name = 'Kunde'")), 1);
    // with its number kept the other changes are stored
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(Anzahl(QStringLiteral("Kunden WHERE KundenNr = 7 AND Name = 'Neuer Name'")), 1);
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Bearbeiten"));
}

// The row is changed behind the window's back between starting the edit and saving. Saving is
// refused, the database keeps the other change, and the window loads and shows it and leaves edit
// mode. A new edit starting from the reloaded values then stores normally.
void TestFrmKunden::bearbeitenNachAenderungAnAndererStelle() {
    Stammdatentest umgebung;
    KundeAnlegen(3, QStringLiteral("Original"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    Setzen(f, 1, QStringLiteral("Meine Änderung"));
    // meanwhile another workstation changes the same customer
    Ausfuehren(QStringLiteral("UPDATE Kunden SET Name = 'Fremde Änderung' WHERE KundenNr = 3"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        QStringLiteral("Die Daten konnten nicht gespeichert werden.")));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Kunden WHERE KundenNr = 3")).toString(),
             QStringLiteral("Fremde Änderung"));
    QCOMPARE(Feld(f, 1), QStringLiteral("Fremde Änderung"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Bearbeiten"));
    // now the change goes through
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    Setzen(f, 1, QStringLiteral("Meine Änderung"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Kunden WHERE KundenNr = 3")).toString(),
             QStringLiteral("Meine Änderung"));
}

// With "Nein" preset the question is titled "ACHTUNG" with No as the default button, and nothing
// is deleted. Deleting the last of three shows the previous one as "2 von 2" with only first and
// previous enabled. Deleting the first shows the new first; with one customer left nothing is
// navigable. Deleting the last remaining empties the fields and drops the counter from the title.
void TestFrmKunden::loeschenMitRueckfrage() {
    Stammdatentest umgebung;
    for (int i = 1; i <= 3; ++i)
        KundeAnlegen(i, QStringLiteral("K%1").arg(i));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdNav(3)"));
    umgebung.skript->antworteNein();
    Klicken(f, QStringLiteral("cmdDelete"));
    const auto& frage = umgebung.skript->letzte();
    QCOMPARE(frage.text, QStringLiteral("Datensatz wirklich löschen?"));
    QCOMPARE(frage.titel, QStringLiteral("ACHTUNG"));
    QVERIFY(frage.neinVorbelegt);
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 3);
    umgebung.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdDelete"));
    QCOMPARE(Anzahl(QStringLiteral("Kunden WHERE KundenNr = 3")), 0);
    QCOMPARE(Feld(f, 1), QStringLiteral("K2")); // the previous customer
    QCOMPARE(f->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 2 von 2 ]"));
    QCOMPARE(Navigation(f), QStringLiteral("1100"));
    Klicken(f, QStringLiteral("cmdNav(0)"));
    umgebung.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdDelete"));
    QCOMPARE(Feld(f, 1), QStringLiteral("K2")); // the first deleted: the new first
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
    umgebung.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdDelete"));
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 0);
    QCOMPARE(Feld(f, 0), QString());
    QCOMPARE(f->windowTitle(), QStringLiteral("Kunden - Akte"));
}

// Each row inserts references to customer 7 in one table and names the reason the message must
// give; the count is part of the wording, so two invoices read "2 Rechnungen" and one work report
// "1 Arbeitsbericht".
void TestFrmKunden::verwendeterKundeWirdNichtGeloescht_data() {
    QTest::addColumn<QString>("verweis");
    QTest::addColumn<QString>("grund");
    QTest::newRow("Arbeitsbericht")
        << "INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, KundenNr) VALUES (1, 2025, 7)"
        << "1 Arbeitsbericht";
    QTest::newRow("Rechnung")
        << "INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, KundenNr) VALUES (1, 2025, 7), "
           "(2, 2025, 7)"
        << "2 Rechnungen";
    QTest::newRow("Termin") << "INSERT INTO Termine (TerminID, KundenNr) VALUES (1, 7)"
                            << "1 Termin";
    QTest::newRow("Projekt") << "INSERT INTO ProjektKopf (ProjektID, KundenNr) VALUES (1, 7)"
                             << "1 Projekt";
}

// "Ja" is preset, yet only one message appears: the reference check comes before the delete
// question, so the referenced customer is refused without asking and the preset answer stays
// unused.
void TestFrmKunden::verwendeterKundeWirdNichtGeloescht() {
    QFETCH(QString, verweis);
    QFETCH(QString, grund);
    Stammdatentest umgebung;
    KundeAnlegen(7, QStringLiteral("Kunde"));
    Ausfuehren(verweis);
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    umgebung.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdDelete"));
    QCOMPARE(umgebung.skript->anzahl(), 1); // no question, only the reason
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Der Kunde 7 kann nicht gelöscht werden, da noch %1 auf ihn verweisen.")
                 .arg(grund));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 1);
}

// The lookup runs when Return is pressed in the postcode field. A known postcode fills the town
// and replaces the phone with the area code followed by "/": "50667" gives "Köln" and "0221/". A
// postcode whose area code is NULL leaves the phone empty. No step raises a message.
void TestFrmKunden::postleitzahlFuelltOrtUndVorwahl() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO PLZ (plz, Ort, Vorwahl) VALUES ('50667', 'Köln', "
                              "'0221'), ('99998', 'Ohnevorwahl', NULL)"));
    KundeAnlegen(1, QStringLiteral("Kunde"), QStringLiteral("0171/555"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdbearbeiten")); // the lookups fill fields while editing
    QComboBox* plz = Liste(f, QStringLiteral("cmbPLZ"));
    QComboBox* ort = Liste(f, QStringLiteral("cmbOrt"));
    QCOMPARE(plz->count(), 0); // the lists stay empty until "&Einlesen"

    // passing through the unchanged field keeps the phone number
    QTest::keyClick(plz->lineEdit(), Qt::Key_Return);
    QCOMPARE(Feld(f, 4), QStringLiteral("0171/555"));

    plz->setEditText(QStringLiteral("50667"));
    QTest::keyClick(plz->lineEdit(), Qt::Key_Return);
    QCOMPARE(ort->currentText(), QStringLiteral("Köln"));
    QCOMPARE(Feld(f, 4), QStringLiteral("0221/"));

    plz->setEditText(QStringLiteral("99998"));
    QTest::keyClick(plz->lineEdit(), Qt::Key_Return);
    QCOMPARE(ort->currentText(), QStringLiteral("Ohnevorwahl"));
    QCOMPARE(Feld(f, 4), QString());

    // an unknown postcode leaves town and phone as typed
    Setzen(f, 4, QStringLiteral("0171/1"));
    plz->setEditText(QStringLiteral("12345"));
    QTest::keyClick(plz->lineEdit(), Qt::Key_Return);
    QCOMPARE(ort->currentText(), QStringLiteral("Ohnevorwahl"));
    QCOMPARE(Feld(f, 4), QStringLiteral("0171/1"));
    QCOMPARE(umgebung.skript->anzahl(), 0);
}

// After cmdEinlesen both lists hold one entry per PLZ row, two here. Choosing a town fills the
// postcode and the phone prefix, and choosing a postcode fills the town, so "Bonn" gives "53111"
// and "0228/".
void TestFrmKunden::ortAusListeFuelltPostleitzahl() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO PLZ (plz, Ort, Vorwahl) VALUES ('53111', 'Bonn', "
                              "'0228'), ('50667', 'Köln', '0221')"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdNew(1)"));
    Klicken(f, QStringLiteral("cmdEinlesen"));
    QComboBox* plz = Liste(f, QStringLiteral("cmbPLZ"));
    QComboBox* ort = Liste(f, QStringLiteral("cmbOrt"));
    QCOMPARE(plz->count(), 2);
    QCOMPARE(ort->count(), 2);
    Waehlen(ort, QStringLiteral("Bonn"));
    QCOMPARE(plz->currentText(), QStringLiteral("53111"));
    QCOMPARE(Feld(f, 4), QStringLiteral("0228/"));
    Waehlen(plz, QStringLiteral("50667"));
    QCOMPARE(ort->currentText(), QStringLiteral("Köln"));
    QCOMPARE(Feld(f, 4), QStringLiteral("0221/"));
}

// The salutation window is opened from the customer window while adding. It lists the three
// salutations, with OK and delete disabled until a row is selected. A name entered at the prompt
// is stored under the next ID, 4 here, and appears in both the window's list and the customer
// window's salutation list.
void TestFrmKunden::anredenFensterUebernimmtUndLegtAn() {
    Stammdatentest umgebung;
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdNew(1)"));
    Klicken(f, QStringLiteral("cmdAnrede"));
    auto* anreden = qobject_cast<frmAnreden*>(shell::OffenesFenster(QStringLiteral("frmAnreden")));
    QVERIFY(anreden);
    QCOMPARE(anreden->windowTitle(), QStringLiteral("Anreden..."));
    auto* liste = testhilfe::Steuerelement<QListWidget>(anreden, QStringLiteral("lstAnreden"));
    QCOMPARE(liste->count(), 3);
    QVERIFY(!Knopf(anreden, QStringLiteral("cmbOK"))->isEnabled());
    QVERIFY(!Knopf(anreden, QStringLiteral("cmdDelete"))->isEnabled());

    umgebung.skript->antworteEingabe(QStringLiteral("Dr. med."));
    Klicken(anreden, QStringLiteral("cmbAdd"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Bitte Anredeform eingeben"));
    QCOMPARE(umgebung.skript->letzte().titel, QStringLiteral("Velmar Kalvento 2010 Professional"));
    QCOMPARE(Wert(QStringLiteral("SELECT AnredeID FROM Anreden WHERE Anrede = 'Dr. med.'")).toInt(),
             4);
    QCOMPARE(liste->count(), 4);
    QVERIFY(Liste(f, QStringLiteral("cmbAnrede"))->findText(QStringLiteral("Dr. med.")) >= 0);

    // An existing name is refused with a message, and an empty answer adds nothing, so the table
    // still has four rows.
    umgebung.skript->antworteEingabe(QStringLiteral("Herr"));
    Klicken(anreden, QStringLiteral("cmbAdd"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Die Anredeform \"Herr\" ist bereits vorhanden."));
    umgebung.skript->antworteEingabe(QString());
    Klicken(anreden, QStringLiteral("cmbAdd"));
    QCOMPARE(Anzahl(QStringLiteral("Anreden")), 4);

    // Selecting the new fourth row enables OK and delete; OK hands "Dr. med." to the customer
    // window and closes the salutation window, which QTRY_VERIFY waits for.
    liste->setCurrentRow(3);
    QVERIFY(Knopf(anreden, QStringLiteral("cmbOK"))->isEnabled());
    QVERIFY(Knopf(anreden, QStringLiteral("cmdDelete"))->isEnabled());
    Klicken(anreden, QStringLiteral("cmbOK"));
    QCOMPARE(Liste(f, QStringLiteral("cmbAnrede"))->currentText(), QStringLiteral("Dr. med."));
    QTRY_VERIFY(!shell::OffenesFenster(QStringLiteral("frmAnreden")));
}

// With the table emptied, the first salutation added gets ID 1.
void TestFrmKunden::anredenLeereTabelleBeginntBeiEins() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("DELETE FROM Anreden"));
    auto* anreden = umgebung.oeffnen<frmAnreden>(QStringLiteral("frmAnreden"));
    umgebung.skript->antworteEingabe(QStringLiteral("Frau"));
    Klicken(anreden, QStringLiteral("cmbAdd"));
    QCOMPARE(Wert(QStringLiteral("SELECT AnredeID FROM Anreden WHERE Anrede = 'Frau'")).toInt(), 1);
}

// Salutation 1 is used by the customer inserted here, so deleting it is refused with the usage
// count, without asking despite the preset "Ja". The unused "Frau" is asked about: "Nein" keeps
// it, and after selecting it again "Ja" removes it, leaving two rows with no selection, so delete
// is disabled.
void TestFrmKunden::anredeLoeschen() {
    Stammdatentest umgebung;
    KundeAnlegen(1, QStringLiteral("Kunde")); // salutation 1 "Herr"
    auto* anreden = umgebung.oeffnen<frmAnreden>(QStringLiteral("frmAnreden"));
    auto* liste = testhilfe::Steuerelement<QListWidget>(anreden, QStringLiteral("lstAnreden"));
    liste->setCurrentRow(0);
    umgebung.skript->antworteJa();
    Klicken(anreden, QStringLiteral("cmdDelete"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Die Anredeform \"Herr\" kann nicht entfernt werden, da sie noch von "
                            "1 Kunde verwendet wird."));
    QCOMPARE(Anzahl(QStringLiteral("Anreden")), 3);

    umgebung.skript->leeren();
    liste->setCurrentRow(1); // "Frau", unused
    umgebung.skript->antworteNein();
    Klicken(anreden, QStringLiteral("cmdDelete"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Soll die ausgewählte Anredeform entfernt werden?"));
    QCOMPARE(Anzahl(QStringLiteral("Anreden")), 3);
    liste->setCurrentRow(1);
    umgebung.skript->antworteJa();
    Klicken(anreden, QStringLiteral("cmdDelete"));
    QCOMPARE(Anzahl(QStringLiteral("Anreden WHERE Anrede = 'Frau'")), 0);
    QCOMPARE(liste->count(), 2);
    QVERIFY(!Knopf(anreden, QStringLiteral("cmdDelete"))->isEnabled());
}

// With chkSeach checked, "MÜLLER" matches part of the name regardless of case, finding Müller (2)
// and Obermüller (4). After a hit the button becomes "Weitersuchen" and each further click moves
// to the next match, wrapping back to the first after the last. Changing the text resets the
// button to "&Suchen"; a search without hit reports it and leaves the shown customer where it was.
void TestFrmKunden::suchenBewegtKundenfenster() {
    Stammdatentest umgebung;
    KundeAnlegen(1, QStringLiteral("Adler"));
    KundeAnlegen(2, QStringLiteral("Müller"));
    KundeAnlegen(3, QStringLiteral("Schmidt"));
    KundeAnlegen(4, QStringLiteral("Obermüller"));
    auto* f = umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden"));
    Klicken(f, QStringLiteral("cmdSuchen"));
    auto* suchen = qobject_cast<frmSuchen*>(shell::OffenesFenster(QStringLiteral("frmSuchen")));
    QVERIFY(suchen);
    QCOMPARE(suchen->aufrufer(), QStringLiteral("Kunden"));
    testhilfe::Steuerelement<QCheckBox>(suchen, QStringLiteral("chkSeach"))->setChecked(true);
    Zeile(suchen, QStringLiteral("txtSearch"))->setText(QStringLiteral("MÜLLER"));
    Klicken(suchen, QStringLiteral("cmdSearch"));
    QCOMPARE(Feld(f, 0), QStringLiteral("2"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Kunden - Akte  [ Datensatz 2 von 4 ]"));
    QCOMPARE(Knopf(suchen, QStringLiteral("cmdSearch"))->text(), QStringLiteral("Weitersuchen"));
    Klicken(suchen, QStringLiteral("cmdSearch"));
    QCOMPARE(Feld(f, 0), QStringLiteral("4"));
    QCOMPARE(Navigation(f), QStringLiteral("1100"));
    Klicken(suchen, QStringLiteral("cmdSearch"));
    QCOMPARE(Feld(f, 0), QStringLiteral("2")); // after the last the first again

    Zeile(suchen, QStringLiteral("txtSearch"))->setText(QStringLiteral("Meier"));
    QCOMPARE(Knopf(suchen, QStringLiteral("cmdSearch"))->text(), QStringLiteral("&Suchen"));
    Klicken(suchen, QStringLiteral("cmdSearch"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Kein Datensatz gefunden. Bitte versuchen Sie es erneut!"));
    QCOMPARE(Feld(f, 0), QStringLiteral("2"));

    // not while the customer window is adding
    Klicken(f, QStringLiteral("cmdNew(1)"));
    Zeile(suchen, QStringLiteral("txtSearch"))->setText(QStringLiteral("Schmidt"));
    testhilfe::Steuerelement<QCheckBox>(suchen, QStringLiteral("chkSeach"))->setChecked(false);
    Klicken(suchen, QStringLiteral("cmdSearch"));
    QCOMPARE(Feld(f, 0), QString());
    QCOMPARE(Knopf(f, QStringLiteral("cmdNew(1)"))->text(), QStringLiteral("&Speichern"));
}

// Opened for the caller "Kunden", the search starts on the criterion "Kundenname" with the
// similarity box enabled. The search button is enabled only while the text is not empty, and the
// criterion "Kunden Nr." disables the similarity box.
void TestFrmKunden::suchenSchaltetBefehle() {
    Stammdatentest umgebung;
    auto* suchen =
        umgebung.oeffnen<frmSuchen>(QStringLiteral("frmSuchen"), QStringLiteral("Kunden"));
    QCOMPARE(suchen->windowTitle(), QStringLiteral("Suchen...."));
    QComboBox* kriterium = Liste(suchen, QStringLiteral("cmbSearch"));
    auto* aehnlich = testhilfe::Steuerelement<QCheckBox>(suchen, QStringLiteral("chkSeach"));
    QCOMPARE(kriterium->currentText(), QStringLiteral("Kundenname"));
    QVERIFY(aehnlich->isEnabled());
    QVERIFY(!Knopf(suchen, QStringLiteral("cmdSearch"))->isEnabled());
    Zeile(suchen, QStringLiteral("txtSearch"))->setText(QStringLiteral("x"));
    QVERIFY(Knopf(suchen, QStringLiteral("cmdSearch"))->isEnabled());
    Waehlen(kriterium, QStringLiteral("Kunden Nr."));
    QVERIFY(!aehnlich->isEnabled());
    Zeile(suchen, QStringLiteral("txtSearch"))->clear();
    QVERIFY(!Knopf(suchen, QStringLiteral("cmdSearch"))->isEnabled());
}

// The caller names under which a receiver is registered in the test.
void TestFrmKunden::suchenLiefertAnDenAufrufer_data() {
    QTest::addColumn<QString>("aufrufer");
    QTest::newRow("Arbeitsbericht") << "Arbeitsbericht";
    QTest::newRow("Rechnung") << "Rechnung";
}

// A receiver is registered under each of the two caller names. A search opened for one caller
// hands the found customer number 9 with its name to that caller's receiver only. Searching the
// number criterion for "neun" finds nothing and hands over nothing more, so the receiver still
// holds one entry.
void TestFrmKunden::suchenLiefertAnDenAufrufer() {
    QFETCH(QString, aufrufer);
    Stammdatentest umgebung;
    KundeAnlegen(9, QStringLiteral("O'Neill"));
    Empfaenger editor;
    Empfaenger anderer;
    KundenEmpfaengerAnmelden(aufrufer, &editor);
    KundenEmpfaengerAnmelden(aufrufer == QLatin1String("Rechnung")
                                 ? QStringLiteral("Arbeitsbericht")
                                 : QStringLiteral("Rechnung"),
                             &anderer);
    auto* suchen = umgebung.oeffnen<frmSuchen>(QStringLiteral("frmSuchen"), aufrufer);
    Waehlen(Liste(suchen, QStringLiteral("cmbSearch")), QStringLiteral("Kunden Nr."));
    Zeile(suchen, QStringLiteral("txtSearch"))->setText(QStringLiteral("9"));
    Klicken(suchen, QStringLiteral("cmdSearch"));
    QCOMPARE(editor.erhalten, (QList<QPair<int, QString>>{{9, QStringLiteral("O'Neill")}}));
    QVERIFY(anderer.erhalten.isEmpty());
    Zeile(suchen, QStringLiteral("txtSearch"))->setText(QStringLiteral("neun"));
    Klicken(suchen, QStringLiteral("cmdSearch"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Kein Datensatz gefunden. Bitte versuchen Sie es erneut!"));
    QCOMPARE(editor.erhalten.size(), 1);
}

// Another workstation holds the file while the customer window is opened from the menu:
// the program keeps running, offers "Wiederholen", leaves no half-built window behind and
// takes the wait cursor back.
void TestFrmKunden::oeffnenBeiBelegterDatenbank() {
    // The test's own connection is released so the helper process can take the lock, and the test
    // waits until the helper reports "gesperrt" before opening. BefehlAusfuehren runs the menu
    // command and reports failure; closing the helper's input lets it finish and free the file.
    // Afterwards exactly one message of kind Wiederholen was shown, no subwindow remains and no
    // override cursor is left.
    Stammdatentest umgebung;
    kalvento::data::VerbindungFreigeben(umgebung.datenbank());
    QProcess sperre;
    sperre.start(QStringLiteral(HILFSPROZESS), {"sperren", umgebung.verzeichnis()});
    QVERIFY(sperre.waitForReadyRead(10000));
    QCOMPARE(sperre.readLine().trimmed(), QByteArray("gesperrt"));

    const bool geoeffnet = shell::BefehlAusfuehren(QStringLiteral("frmMDI.mnuKunden"), [] {
        shell::FensterOeffnen(QStringLiteral("frmKunden"));
    });
    sperre.closeWriteChannel();
    QVERIFY(sperre.waitForFinished(10000));

    QVERIFY(!geoeffnet);
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QCOMPARE(umgebung.skript->letzte().art, shell::SkriptMeldungsdienst::Art::Wiederholen);
    QVERIFY(umgebung.bereich.subWindowList().isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // with the file free again the window opens
    QVERIFY(umgebung.oeffnen<frmKunden>(QStringLiteral("frmKunden")));
}

// QTEST_MAIN supplies main, creating the application object and running the test slots; the moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFrmKunden)
#include "tst_frmkunden.moc"
