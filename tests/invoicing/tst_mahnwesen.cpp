// Dunning on the real windows and without them: the levels window (saving before a level
// is chosen, the fee shown as an amount, empty numbers stored as 0, the refusals of bad
// input), the dunning window (the invoices offered, creating at one level and another, the
// duplicate, a level never saved, deleting what is missing or printed, a typed number that
// is not offered, preview and print with the entry marked only after a print that worked),
// the history every step leaves, and the letter's amounts as the report draws them.
#include "../workreports/arbeitsberichtstest.h"
#include "berichtsfehler.h"
#include "frmmahnstufen.h"
#include "frmmahnungerstellen.h"
#include "mahnwesen.h"
#include "rechnungsfenster.h"
#include "rechnungsleben.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

using namespace kalvento;
using namespace kalvento::invoicing;
using kalvento::shell::Symbol;
using namespace testhilfe;

namespace {

// Keeps every printed letter; fails every job while kaputt is set.
class Briefaufzeichnung : public berichte::Druckziel {
public:
    // Throws before appending, so a failed job leaves briefe as it was; the window sees the
    // exception and fehlgeschlagenerDruckMarkiertNicht checks that it then neither marks the entry
    // printed nor writes a history step.
    void auftragDrucken(const berichte::Dokument& dokument) override {
        if (kaputt)
            throw berichte::Berichtsfehler(berichte::Berichtsfehlercode::DruckenNichtMoeglich,
                                           QStringLiteral("Kein Drucker"));
        briefe.append(dokument);
    }
    // Every document that printed without error, in print order; erzeugenLoeschenDrucken expects
    // two after a print and a reprint, briefNenntDenBetrag reads the first.
    QList<berichte::Dokument> briefe;
    bool kaputt = false;
};

// Test fixture on top of Arbeitsberichtstest, whose skript (recorded messages) and vorschauen
// (preview count) the tests read; it adds the dunning windows and a print recorder.
class Mahntest : public Arbeitsberichtstest {
public:
    // The invoice windows are registered and the recorder set as print target here, before any
    // test opens a window, so every print a window starts lands in post.
    explicit Mahntest(bool server = false) : Arbeitsberichtstest(server) {
        RechnungsFensterRegistrieren();
        // post keeps the test's own handle to the recorder, so a test can read briefe or set
        // kaputt after the window has printed.
        post = std::make_shared<Briefaufzeichnung>();
        berichte::SetzeDruckziel(post);
    }
    // Opens the window by its form name through the base fixture and hands it back typed; stufen()
    // does the same for the levels window.
    frmMahnungErstellen* mahnwesen() {
        return oeffnen<frmMahnungErstellen>(QStringLiteral("frmMahnungErstellen"));
    }
    frmMahnstufen* stufen() { return oeffnen<frmMahnstufen>(QStringLiteral("frmMahnstufen")); }
    std::shared_ptr<Briefaufzeichnung> post;
};

// Used first in tests whose rows come from Engines(): it fetches the server column, skips a server
// row before the fixture is built when no test server is there, and then declares the fixture
// under the given name.
#define MAHN_ENGINE(umgebung)                                                                      \
    QFETCH(bool, server);                                                                          \
    if (server && !testhilfe::Serverdatenbank::verfuegbar())                                       \
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");                                           \
    Mahntest umgebung(server)

// An invoice of 4 May with one position of 100,00 at 19 %, written unprinted and then given
// its status, as the program does (a printed invoice takes no more positions).
void RechnungAnlegen(int nr, int jahr, int status, bool gutschrift = false) {
    // Written with status 10 and GedrucktJN 0 so the position below can still be added; month 5,
    // customer 1 and the fixed payment term are the same for every invoice.
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, "
                              "KundenNr, ArbeitsNr, ZahlungsbedingungID, FahrtkostenJN, MwStJN, "
                              "MwSt, GutschriftJN, Verarbeitungsstatus, GedrucktJN, DatumAnlage, "
                              "Anwender) VALUES (?, ?, 5, 1, 'ohne Bericht', 2, 0, 1, '19', ?, "
                              "10, 0, ?, 'Tester')"),
               {nr, jahr, int(gutschrift), QDate(jahr, 5, 4)});
    // One hour at 100 with no discount gives 100,00 net, which the letter test expects as 119,00
    // with 19 %.
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                              "Position, AnzahlStunden, Stundenlohn, Rabatt, Taetigkeit, MwSt) "
                              "VALUES (?, ?, 1, 1, 100, 0, 'Beratung', 19)"),
               {nr, jahr});
    // GedrucktJN follows from the status (20 and above) and GebuchtJN only from 50; e.g. status
    // 200 gives printed 1, posted 0, and status 10 gives 0 and 0.
    Ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = ?, GedrucktJN = ?, "
                              "GebuchtJN = ? WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
               {status, int(status >= 20), int(status == 50), nr, jahr});
}

// 2010-12 and 2009-4 are open; the others are unprinted, posted, cancelled or a credit note.
void RechnungenAnlegen() {
    // Tests refer to these by number: 2010-12 and 2009-4 are offered, 2010-13 to 2010-16 are the
    // refused cases in nichtAngeboteneNummer and regelnOhneFenster.
    RechnungAnlegen(12, 2010, 20);
    RechnungAnlegen(13, 2010, 10);
    RechnungAnlegen(14, 2010, 50);
    RechnungAnlegen(15, 2010, 200);
    RechnungAnlegen(16, 2010, 20, true);
    RechnungAnlegen(4, 2009, 20);
}

// Counts Mahnvorschlag rows meeting the condition; the default "1 = 1" counts every row.
int Eintraege(const QString& bedingung = QStringLiteral("1 = 1")) {
    return Anzahl(QStringLiteral("Mahnvorschlag WHERE ") + bedingung);
}

// The column name is put into the SQL text with arg because a column cannot be a bound parameter;
// the other values are bound, and the defaults point at invoice 2010-12.
QVariant Eintragswert(const QString& spalte, int stufe, int nr = 12, int jahr = 2010) {
    return Wert(QStringLiteral("SELECT %1 FROM Mahnvorschlag WHERE RechnungsNr = ? AND "
                               "RechnungsJahr = ? AND MahnstufenID = ?")
                    .arg(spalte),
                {nr, jahr, stufe});
}

// The dunning steps of the invoice's history as "Ereignis/Stufe".
QStringList Verlauf(int nr = 12, int jahr = 2010) {
    QStringList schritte;
    // One string per history entry in the order RechnungsVerlauf gives them, e.g. "Mahnung
    // gelöscht/2".
    for (const Protokolleintrag& e : RechnungsVerlauf(nr, jahr))
        schritte.append(QStringLiteral("%1/%2").arg(e.ereignis).arg(e.mahnstufe));
    return schritte;
}

// Everything a level row holds, to show that a refused save changed nothing.
QString Stufenzeile(int stufe) {
    // A snapshot read of the one row of the level, bound by its id.
    data::Database db = data::OpenDatabase();
    data::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Mahnstufen WHERE "
                                                         "MahnstufenID = ?"),
                                          data::dbOpenSnapshot, 0, {stufe});
    QString zeile;
    // Joins every field with '|'; with no row the loop does not run and the result is empty, so a
    // row that vanished also shows up as a difference.
    for (int i = 0; !rs.Eof() && i < rs.FieldCount(); ++i)
        zeile += rs.Fields(i).toString() + '|';
    return zeile;
}

// Fields 0 to 3 of the levels window are line edits: name, dunning days, fee and grace days, as
// the tests use them.
QLineEdit* Stufenfeld(QWidget* f, int i) {
    return Zeile(f, QStringLiteral("txtMahnstufe(%1)").arg(i));
}

// Fields 4 and 5 share the txtMahnstufe name pattern but are plain text edits, the head and foot
// texts.
QPlainTextEdit* Stufentext(QWidget* f, int i) {
    return Steuerelement<QPlainTextEdit>(f, QStringLiteral("txtMahnstufe(%1)").arg(i));
}

QRadioButton* Option(QWidget* f, int stufe) {
    return Steuerelement<QRadioButton>(f, QStringLiteral("optMahnstufe(%1)").arg(stufe));
}

// The user leaves a field (what a click elsewhere or Tab does to it).
void Verlassen(QWidget* feld) {
    // Sent synchronously, so whatever the field does on losing focus, such as showing a fee of 5
    // as 5,00, is done when this returns.
    QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(feld, &aus);
}

// Chooses the invoice, the level and the function and runs it with "&Ausführen".
void Mahnen(QWidget* f, const QString& rechnung, int stufe, const QString& funktion) {
    // The order matters: the run button is only enabled once a function other than "Bitte
    // wählen..." is chosen, and the click runs what is selected at that moment.
    Waehlen(Liste(f, QStringLiteral("cmbRechnungsNr")), rechnung);
    Option(f, stufe)->click();
    Waehlen(Liste(f, QStringLiteral("cmbFunktionen")), funktion);
    Klicken(f, QStringLiteral("cmdMahnungErzeugen"));
}

QString Brieftext(const berichte::Dokument& d, const QString& name) {
    const auto elemente = d.elemente(name);
    // "<fehlt>" stands for a missing element, so a data row can expect a label to be absent, as
    // the rows without a fee do.
    return elemente.isEmpty() ? QStringLiteral("<fehlt>") : elemente.first()->text();
}

QString Datum(const QDate& d) {
    // E.g. 24 May 2010 becomes "24.05.2010", the form the letters and history texts use.
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Slots ending in _data that call Engines() supply the server column that MAHN_ENGINE fetches.
class TestMahnwesen : public QObject {
    Q_OBJECT

private slots:
    void stufenSpeichernUndLesen();
    void stufeUngueltigeEingaben_data();
    void stufeUngueltigeEingaben();
    void stufenfelderNehmenNurZweiZiffern();
    void fensterUndAngeboteneRechnungen();
    void erzeugenLoeschenDrucken_data() { Engines(); }
    void erzeugenLoeschenDrucken();
    void stufeNichtGepflegt();
    void nichtAngeboteneNummer_data();
    void nichtAngeboteneNummer();
    void fehlgeschlagenerDruckMarkiertNicht();
    void regelnOhneFenster_data() { Engines(); }
    void regelnOhneFenster();
    void briefNenntDenBetrag_data();
    void briefNenntDenBetrag();
};

void TestMahnwesen::stufenSpeichernUndLesen() {
    Mahntest u;
    // Level 3 is removed so only levels 1 and 2 exist, which the count of 2 below depends on.
    Ausfuehren(QStringLiteral("DELETE FROM Mahnstufen WHERE MahnstufenID = 3"));
    auto* f = u.stufen();
    QCOMPARE(f->windowTitle(), QStringLiteral("Mahnstufen"));
    // On opening no level is checked, so the first save has no level to write to.
    for (int i = 1; i <= 3; ++i)
        QVERIFY(!Option(f, i)->isChecked());

    // Nothing chosen yet: refused, nothing written (there is no level 0).
    Stufenfeld(f, 0)->setText(QStringLiteral("Ohne Stufe"));
    Klicken(f, QStringLiteral("cmdSpeichern"));
    QCOMPARE(u.skript->letzte().text,
             QStringLiteral("Bitte wählen Sie zuerst eine Mahnstufe aus (Stufe 1, 2 oder 3). Es "
                            "wurde nichts gespeichert."));
    // Still 2 rows: the refused save wrote no row for a level 0.
    QCOMPARE(Anzahl(QStringLiteral("Mahnstufen")), 2);

    // A saved level fills the fields, its fee as an amount.
    Option(f, 2)->click();
    // These are the values stored for level 2 before the test, with the fee shown in the amount
    // format.
    QCOMPARE(Stufenfeld(f, 0)->text(), QStringLiteral("1. Mahnung"));
    QCOMPARE(Stufenfeld(f, 1)->text(), QStringLiteral("14"));
    QCOMPARE(Stufenfeld(f, 2)->text(), QStringLiteral("5,00"));
    QCOMPARE(Stufenfeld(f, 3)->text(), QStringLiteral("7"));
    QVERIFY(Stufentext(f, 4)->toPlainText().startsWith(QStringLiteral("Sehr geehrte")));

    // Level 3 was never saved: empty fields; saved with empty numbers they are 0.
    Option(f, 3)->click();
    QCOMPARE(Stufenfeld(f, 0)->text(), QString());
    QCOMPARE(Stufentext(f, 4)->toPlainText(), QString());
    Stufenfeld(f, 0)->setText(QStringLiteral("Letzte Mahnung"));
    Stufenfeld(f, 2)->setText(QStringLiteral("5"));
    Verlassen(Stufenfeld(f, 2));
    QCOMPARE(Stufenfeld(f, 2)->text(), QStringLiteral("5,00"));
    // 400 characters is exactly the limit; 401 is refused in stufeUngueltigeEingaben.
    Stufentext(f, 4)->setPlainText(QString(400, QChar('x'))); // the longest text allowed
    // Cleared so texte() below holds only the messages of this save.
    u.skript->leeren();
    Klicken(f, QStringLiteral("cmdSpeichern"));
    QCOMPARE(u.skript->texte(),
             QStringList{QStringLiteral("Mahnstufe wurde gespeichert/geändert!")});
    QCOMPARE(u.skript->letzte().symbol, Symbol::Information);
    const std::optional<Mahnstufe> neu = MahnstufeLesen(3);
    QVERIFY(neu);
    QCOMPARE(neu->bezeichnung, QStringLiteral("Letzte Mahnung"));
    // Dunning and grace days were left empty and are stored as 0; the raw column is checked too,
    // not only what MahnstufeLesen makes of it.
    QCOMPARE(neu->mahntage, 0);
    QCOMPARE(neu->nachfrist, 0);
    QCOMPARE(neu->gebuehr.cent(), 500);
    QCOMPARE(neu->kopftext.size(), 400);
    QCOMPARE(neu->fusstext, QString());
    QCOMPARE(neu->datumAnlage, QDate::currentDate());
    // A first save sets only the creation date; the second save below sets the change date and
    // keeps the creation date.
    QVERIFY(!neu->datumAenderung.isValid());
    QCOMPARE(neu->anwender, QStringLiteral("Tester"));
    QCOMPARE(Wert("SELECT Mahntage FROM Mahnstufen WHERE MahnstufenID = 3").toInt(), 0);
    // After saving, the field shows the stored 0 instead of staying empty.
    QCOMPARE(Stufenfeld(f, 1)->text(), QStringLiteral("0"));

    // Chosen again after another level: what was stored; a second save changes the row.
    Option(f, 1)->click();
    Option(f, 3)->click();
    QCOMPARE(Stufenfeld(f, 0)->text(), QStringLiteral("Letzte Mahnung"));
    QCOMPARE(Stufenfeld(f, 2)->text(), QStringLiteral("5,00"));
    Stufenfeld(f, 3)->setText(QStringLiteral("10"));
    Klicken(f, QStringLiteral("cmdSpeichern"));
    QCOMPARE(MahnstufeLesen(3)->nachfrist, 10);
    QCOMPARE(MahnstufeLesen(3)->datumAenderung, QDate::currentDate());
    QCOMPARE(MahnstufeLesen(3)->datumAnlage, QDate::currentDate());
    // The second save changed the row: still 3 levels, not 4.
    QCOMPARE(Anzahl(QStringLiteral("Mahnstufen")), 3);

    // The QPointer becomes null once the window is destroyed; QTRY_VERIFY waits because the
    // destruction need not happen inside the click.
    const QPointer<frmMahnstufen> fenster(f);
    Klicken(f, QStringLiteral("cmdAbbrechen"));
    QTRY_VERIFY(!fenster);
}

void TestMahnwesen::stufeUngueltigeEingaben_data() {
    // feld is the field index in the txtMahnstufe pattern, eingabe the text put in, meldung the
    // one message expected.
    QTest::addColumn<int>("feld");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Bezeichnung leer")
        << 0 << ""
        << "Sie haben 1 Feld(er) nicht mit Daten gefüllt.\nBitte tragen Sie dort Wert(e) ein, "
           "damit die Verarbeitung fortgeführt werden kann.";
    QTest::newRow("Bezeichnung nur Leerzeichen")
        << 0 << "   "
        << "Bitte geben Sie eine Bezeichnung der Mahnstufe ein.\nEs wurde nichts gespeichert.";
    QTest::newRow("Gebühr mit drei Nachkommastellen")
        << 2 << "5,125"
        << "Die Eingabe \"5,125\" im Feld \"Gebühren\" ist ungültig.\nBitte geben Sie eine Zahl "
           "mit höchstens 2 Nachkommastellen von 0 bis 99.999,99 ein. Es wurde nichts "
           "gespeichert.";
    QTest::newRow("Gebühr negativ")
        << 2 << "-5"
        << "Die Eingabe \"-5,00\" im Feld \"Gebühren\" ist ungültig.\nBitte geben Sie eine Zahl "
           "mit höchstens 2 Nachkommastellen von 0 bis 99.999,99 ein. Es wurde nichts "
           "gespeichert.";
    QTest::newRow("Gebühr kein Betrag")
        << 2 << "fünf"
        << "Die Eingabe \"fünf\" im Feld \"Gebühren\" ist ungültig.\nBitte geben Sie eine Zahl "
           "mit höchstens 2 Nachkommastellen von 0 bis 99.999,99 ein. Es wurde nichts "
           "gespeichert.";
    QTest::newRow("Kopftext 401 Zeichen")
        << 4 << QString(401, QChar('x'))
        << "Der Kopftext ist 401 Zeichen lang; erlaubt sind höchstens 400 Zeichen.\nEs wurde "
           "nichts gespeichert.";
    QTest::newRow("Fußtext 401 Zeichen")
        << 5 << QString(401, QChar('x'))
        << "Der Fußtext ist 401 Zeichen lang; erlaubt sind höchstens 400 Zeichen.\nEs wurde "
           "nichts gespeichert.";
}

void TestMahnwesen::stufeUngueltigeEingaben() {
    QFETCH(int, feld);
    QFETCH(QString, eingabe);
    Mahntest u;
    auto* f = u.stufen();
    Option(f, 2)->click();
    // The whole row is taken before any input, to prove after the refused save that no column
    // changed.
    const QString vorher = Stufenzeile(2);
    // Indices 4 and 5 are the plain text edits, the lower ones line edits.
    if (feld >= 4)
        Stufentext(f, feld)->setPlainText(eingabe);
    else
        Stufenfeld(f, feld)->setText(eingabe);
    // The fee field is left in every row, so a fee row is checked in the form the user would see
    // after leaving it.
    Verlassen(Stufenfeld(f, 2)); // a fee that is no amount stays as typed
    Klicken(f, QStringLiteral("cmdSpeichern"));
    // Exactly one message, and none with the information symbol that a successful save shows.
    QCOMPARE(u.skript->anzahl(), 1);
    QTEST(u.skript->letzte().text, "meldung");
    QVERIFY(u.skript->letzte().symbol != Symbol::Information);
    QCOMPARE(Stufenzeile(2), vorher);
}

// Days take two digits and nothing else, as the user types them.
void TestMahnwesen::stufenfelderNehmenNurZweiZiffern() {
    Mahntest u;
    auto* f = u.stufen();
    Option(f, 1)->click();
    // Fields 1 and 3 are the day fields; typing "1a23" drops the letter and the third digit,
    // leaving "12".
    for (int i : {1, 3}) {
        Stufenfeld(f, i)->clear();
        QTest::keyClicks(Stufenfeld(f, i), QStringLiteral("1a23"));
        QCOMPARE(Stufenfeld(f, i)->text(), QStringLiteral("12"));
    }
    // The fee field keeps its text as "0,00" when a letter is typed.
    QTest::keyClicks(Stufenfeld(f, 2), QStringLiteral("x"));
    QCOMPARE(Stufenfeld(f, 2)->text(), QStringLiteral("0,00")); // a letter is taken back
    // The typed days are what gets stored: 12 for both.
    Klicken(f, QStringLiteral("cmdSpeichern"));
    QCOMPARE(MahnstufeLesen(1)->mahntage, 12);
    QCOMPARE(MahnstufeLesen(1)->nachfrist, 12);
}

void TestMahnwesen::fensterUndAngeboteneRechnungen() {
    Mahntest u;
    RechnungenAnlegen();
    auto* f = u.mahnwesen();
    QCOMPARE(f->windowTitle(), QStringLiteral("Mahnwesen"));
    // The window sets AufrufendesFormular to "Mahnung" while open and clears it on close, checked
    // at the end.
    QCOMPARE(AufrufendesFormular, QStringLiteral("Mahnung"));
    QComboBox* funktionen = Liste(f, QStringLiteral("cmbFunktionen"));
    QStringList eintraege;
    for (int i = 0; i < funktionen->count(); ++i)
        eintraege.append(funktionen->itemText(i));
    QCOMPARE(eintraege,
             (QStringList{"Bitte wählen...", "Erzeugen", "Löschen", "Drucken", "Vorschau"}));
    QCOMPARE(funktionen->toolTip(), QStringLiteral("Wählen Sie eine Funktion aus"));
    QPushButton* ausfuehren = Knopf(f, QStringLiteral("cmdMahnungErzeugen"));
    QCOMPARE(ausfuehren->text(), QStringLiteral("&Ausführen"));
    // Disabled while the placeholder function is selected; choosing a function enables it and the
    // placeholder disables it again.
    QVERIFY(!ausfuehren->isEnabled());
    Waehlen(funktionen, QStringLiteral("Löschen"));
    QVERIFY(ausfuehren->isEnabled());
    Waehlen(funktionen, QStringLiteral("Bitte wählen..."));
    QVERIFY(!ausfuehren->isEnabled());
    // Level 1 is preselected, unlike in the levels window.
    QVERIFY(Option(f, 1)->isChecked());
    QCOMPARE(Option(f, 3)->toolTip(), QStringLiteral("Mahnstufe 3"));

    // Only printed, open invoices; neither posted, cancelled, unprinted nor a credit note.
    QComboBox* rechnungen = Liste(f, QStringLiteral("cmbRechnungsNr"));
    QStringList angeboten;
    for (int i = 0; i < rechnungen->count(); ++i)
        angeboten.append(rechnungen->itemText(i));
    // Only the two open invoices, 2009-4 before 2010-12, and none is selected at first.
    QCOMPARE(angeboten, (QStringList{"2009-4", "2010-12"}));
    QCOMPARE(rechnungen->currentText(), QString());

    Waehlen(rechnungen, QStringLiteral("2010-12"));
    // Choosing an offered invoice fills the customer labels from its customer 1.
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblKunde(0)"))->text(), QStringLiteral("1"));
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblKunde(2)"))->text(),
             QStringLiteral("Muster GmbH"));
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblKunde(7)"))->text(),
             QStringLiteral("Birkenau"));
    // A typed number that is not in the list clears the customer labels.
    rechnungen->setEditText(QStringLiteral("2010-14")); // typed, not offered: no customer
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblKunde(2)"))->text(), QString());

    // A posted invoice leaves the list when the window is opened again.
    Ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = 50, GebuchtJN = 1 "
                              "WHERE RechnungsNr = 4"));
    // Aufruf reloads the list; 2009-4 is now posted, so only 2010-12 remains.
    f->Aufruf(QString());
    QCOMPARE(rechnungen->count(), 1);

    f->close();
    QCOMPARE(AufrufendesFormular, QString());
}

void TestMahnwesen::erzeugenLoeschenDrucken() {
    MAHN_ENGINE(u);
    RechnungenAnlegen();
    // Level 1 is given 14 days of grace so the due date below is today plus 14.
    Ausfuehren(QStringLiteral("UPDATE Mahnstufen SET Nachfrist = 14 WHERE MahnstufenID = 1"));
    auto* f = u.mahnwesen();
    const QDate heute = QDate::currentDate();

    Mahnen(f, QStringLiteral("2010-12"), 1, QStringLiteral("Erzeugen"));
    QCOMPARE(u.skript->texte(), QStringList{QStringLiteral("Mahnung wurde erzeugt.")});
    QCOMPARE(u.skript->letzte().symbol, Symbol::Information);
    QCOMPARE(Eintragswert("KundenNr", 1).toInt(), 1);
    QCOMPARE(Eintragswert("DatumFK", 1).toDate(), heute);
    // DatumFK is the day of creation and DatumBU that day plus the level's grace days.
    QCOMPARE(Eintragswert("DatumBU", 1).toDate(), heute.addDays(14));
    QCOMPARE(Eintragswert("DatumAnlage", 1).toDate(), heute);
    QCOMPARE(Eintragswert("Anwender", 1).toString(), QStringLiteral("Tester"));
    QCOMPARE(Eintragswert("GedrucktJN", 1).toInt(), 0);

    // The same level again is refused; another level of the same invoice is made.
    u.skript->leeren();
    Mahnen(f, QStringLiteral("2010-12"), 1, QStringLiteral("Erzeugen"));
    QCOMPARE(u.skript->texte(),
             QStringList{QStringLiteral("Diese Rechnung wurde bereits mit der ausgewählten "
                                        "Mahnstufe angemahnt.\nWählen Sie bitte eine andere "
                                        "Mahnstufe.")});
    QCOMPARE(u.skript->letzte().symbol, Symbol::Information);
    // Another level of the same invoice is accepted, giving a second entry.
    Mahnen(f, QStringLiteral("2010-12"), 2, QStringLiteral("Erzeugen"));
    QCOMPARE(Eintraege(), 2);

    // Deleting: the entry, then nothing left to delete.
    u.skript->leeren();
    Mahnen(f, QStringLiteral("2010-12"), 2, QStringLiteral("Löschen"));
    // The second delete finds nothing, because the first removed the entry.
    Mahnen(f, QStringLiteral("2010-12"), 2, QStringLiteral("Löschen"));
    QCOMPARE(u.skript->texte(),
             (QStringList{QStringLiteral("Mahnung wurde gelöscht."),
                          QStringLiteral("Keine Mahnung zu dieser Rechnung mit der ausgewählten "
                                         "Mahnstufe gefunden.")}));
    QCOMPARE(Eintraege(), 1);

    // No entry at level 3: preview and print say so and show nothing.
    u.skript->leeren();
    // Level 3 was never created for this invoice, so both preview and print refuse with the same
    // text.
    Mahnen(f, QStringLiteral("2010-12"), 3, QStringLiteral("Vorschau"));
    Mahnen(f, QStringLiteral("2010-12"), 3, QStringLiteral("Drucken"));
    const QString keine = QStringLiteral("Zur Rechnung 2010-12 gibt es keine Mahnung der "
                                         "Mahnstufe 3.\nBitte erzeugen Sie die Mahnung zuerst mit "
                                         "\"Erzeugen\".");
    QCOMPARE(u.skript->texte(), (QStringList{keine, keine}));
    // vorschauen stays 0 and no letter was recorded: nothing was shown or printed.
    QCOMPARE(u.vorschauen, 0);
    QVERIFY(u.post->briefe.isEmpty());

    // The preview marks nothing; the print does, and a printed letter is kept.
    u.skript->leeren();
    Mahnen(f, QStringLiteral("2010-12"), 1, QStringLiteral("Vorschau"));
    QCOMPARE(u.vorschauen, 1);
    QCOMPARE(Eintragswert("GedrucktJN", 1).toInt(), 0);
    Mahnen(f, QStringLiteral("2010-12"), 1, QStringLiteral("Drucken"));
    // A printed entry can be printed again; both letters are kept and no message appears.
    Mahnen(f, QStringLiteral("2010-12"), 1, QStringLiteral("Drucken")); // a reprint
    QCOMPARE(u.post->briefe.size(), 2);
    QCOMPARE(u.skript->anzahl(), 0);
    QCOMPARE(Eintragswert("GedrucktJN", 1).toInt(), 1);
    // Once printed, the entry can no longer be deleted and stays in the table.
    Mahnen(f, QStringLiteral("2010-12"), 1, QStringLiteral("Löschen"));
    QCOMPARE(u.skript->texte(),
             QStringList{QStringLiteral("Diese Mahnung wurde bereits gedruckt und kann daher "
                                        "nicht aus dem System entfernt werden!")});
    QCOMPARE(Eintraege(), 1);

    // Preview leaves no step and the two prints leave one "gedruckt" step; the deleted level 2
    // keeps both its steps.
    QCOMPARE(Verlauf(), (QStringList{"Mahnung erzeugt/1", "Mahnung erzeugt/2", "Mahnung gelöscht/2",
                                     "Mahnung gedruckt/1"}));
    // The first step, the creation, carries the due date in its reason text.
    QCOMPARE(RechnungsVerlauf(12, 2010).first().grund,
             QStringLiteral("Zahlbar bis %1").arg(Datum(heute.addDays(14))));
    // Dunning leaves the invoice's own status alone.
    QCOMPARE(Wert("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE RechnungsNr = 12 AND "
                  "RechnungsJahr = 2010")
                 .toInt(),
             20);
}

void TestMahnwesen::stufeNichtGepflegt() {
    Mahntest u;
    RechnungenAnlegen();
    // Level 3 is removed before the window opens, so creating at it meets a level without data.
    Ausfuehren(QStringLiteral("DELETE FROM Mahnstufen WHERE MahnstufenID = 3"));
    auto* f = u.mahnwesen();
    Mahnen(f, QStringLiteral("2010-12"), 3, QStringLiteral("Erzeugen"));
    QCOMPARE(u.skript->texte(),
             QStringList{QStringLiteral("Zu dieser Mahnstufe wurde keine Daten erfasst!\nBitte "
                                        "pflegen Sie Ihre Stammdaten!")});
    // An error, not a warning: nothing is written and no history step is left.
    QCOMPARE(u.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(Eintraege(), 0);
    QCOMPARE(Verlauf(), QStringList());
}

void TestMahnwesen::nichtAngeboteneNummer_data() {
    // The posted invoice is tried with all four functions, the other refused numbers only with
    // "Erzeugen"; "12" has no year part.
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("funktion");
    for (const char* funktion : {"Erzeugen", "Löschen", "Drucken", "Vorschau"})
        QTest::addRow("gebucht, %s", funktion) << "2010-14" << funktion;
    QTest::newRow("nicht gedruckt") << "2010-13"
                                    << "Erzeugen";
    QTest::newRow("storniert") << "2010-15"
                               << "Erzeugen";
    QTest::newRow("Gutschrift") << "2010-16"
                                << "Erzeugen";
    QTest::newRow("nicht vorhanden") << "2010-99"
                                     << "Erzeugen";
    QTest::newRow("keine Rechnungsnummer") << "12"
                                           << "Erzeugen";
}

void TestMahnwesen::nichtAngeboteneNummer() {
    QFETCH(QString, eingabe);
    QFETCH(QString, funktion);
    Mahntest u;
    RechnungenAnlegen();
    // The posted invoice was dunned before it was posted: its entry stays as it is.
    Ausfuehren(QStringLiteral("INSERT INTO Mahnvorschlag (KundenNr, RechnungsNr, RechnungsJahr, "
                              "MahnstufenID, DatumFK, DatumAnlage, Anwender) VALUES (1, 14, 2010, "
                              "1, '2010-06-01', '2010-06-01', 'Tester')"));
    auto* f = u.mahnwesen();
    // Typed, not chosen from the list, as a user could do in the editable field.
    Liste(f, QStringLiteral("cmbRechnungsNr"))->setEditText(eingabe);
    Waehlen(Liste(f, QStringLiteral("cmbFunktionen")), funktion);
    Klicken(f, QStringLiteral("cmdMahnungErzeugen"));
    QCOMPARE(u.skript->texte(),
             QStringList{QStringLiteral("Die Rechnung \"%1\" steht nicht zur Auswahl. Gemahnt "
                                        "werden nur gedruckte Rechnungen, die weder gebucht noch "
                                        "storniert sind.\nBitte wählen Sie eine Rechnung aus der "
                                        "Liste.")
                             .arg(eingabe)});
    // A warning symbol, unlike the error for a level without data.
    QCOMPARE(u.skript->letzte().symbol, Symbol::Warnung);
    QCOMPARE(Eintraege(), 1);
    QVERIFY(u.post->briefe.isEmpty());
    QCOMPARE(u.vorschauen, 0);

    // Nothing typed: the field is marked as missing.
    u.skript->leeren();
    // With an empty field the "missing field" message comes instead; the function chosen before is
    // still set.
    Liste(f, QStringLiteral("cmbRechnungsNr"))->setEditText(QString());
    Klicken(f, QStringLiteral("cmdMahnungErzeugen"));
    QVERIFY(u.skript->letzte().text.startsWith(QStringLiteral("Sie haben 1 Feld(er) nicht")));
    QCOMPARE(Eintraege(), 1);
}

// The printer fails: the letter did not go out, so the entry stays unprinted and deletable.
void TestMahnwesen::fehlgeschlagenerDruckMarkiertNicht() {
    Mahntest u;
    RechnungenAnlegen();
    auto* f = u.mahnwesen();
    Mahnen(f, QStringLiteral("2010-12"), 1, QStringLiteral("Erzeugen"));
    // Set only after the entry exists, so only the print fails.
    u.post->kaputt = true;
    u.skript->leeren();
    Mahnen(f, QStringLiteral("2010-12"), 1, QStringLiteral("Drucken"));
    // The message contains "\r\n", not only "\n" as the other messages do.
    QCOMPARE(u.skript->texte(),
             QStringList{QStringLiteral("Drucken fehlgeschlagen!\r\nBitte kontrollieren Sie die "
                                        "Verbindung zu Ihrem Drucker!")});
    QCOMPARE(Eintragswert("GedrucktJN", 1).toInt(), 0);
    // A failed print leaves no "gedruckt" step and GedrucktJN stays 0.
    QCOMPARE(Verlauf(), QStringList{"Mahnung erzeugt/1"});
    u.skript->leeren();
    // Because the entry is still unprinted, it can be deleted.
    Mahnen(f, QStringLiteral("2010-12"), 1, QStringLiteral("Löschen"));
    QCOMPARE(u.skript->texte(), QStringList{QStringLiteral("Mahnung wurde gelöscht.")});
}

void TestMahnwesen::regelnOhneFenster() {
    MAHN_ENGINE(u);
    RechnungenAnlegen();
    Ausfuehren(QStringLiteral("UPDATE Mahnstufen SET Nachfrist = 14 WHERE MahnstufenID = 1"));
    QStringList angeboten;
    // MahnbareRechnungen yields the same invoices the window offers, in the same order.
    for (const Rechnungskennung& r : MahnbareRechnungen())
        angeboten.append(r.text());
    QCOMPARE(angeboten, (QStringList{"2009-4", "2010-12"}));

    // Made on 10.05.2010 with 14 days of grace: due on 24.05.2010.
    const Mahnung m = MahnungErzeugen(12, 2010, 1, QDate(2010, 5, 10));
    QCOMPARE(m.datumBU, QDate(2010, 5, 24));
    const std::optional<Mahnung> gelesen = MahnungLesen(12, 2010, 1);
    QVERIFY(gelesen);
    QCOMPARE(gelesen->datumFK, QDate(2010, 5, 10));
    QCOMPARE(gelesen->datumBU, QDate(2010, 5, 24));
    QCOMPARE(gelesen->kundenNr, 1);

    // Every invoice that is not open is refused with its reason, and nothing is written.
    const QList<std::pair<int, QString>> abgelehnt = {
        {13, QStringLiteral("Die Rechnung 2010-13 ist noch nicht gedruckt und kann daher nicht "
                            "gemahnt werden.")},
        {14, QStringLiteral("Die Rechnung 2010-14 ist bereits gebucht und kann daher nicht "
                            "gemahnt werden.")},
        {15, QStringLiteral("Die Rechnung 2010-15 ist storniert und kann daher nicht gemahnt "
                            "werden.")},
        {16, QStringLiteral("Die Rechnung 2010-16 ist eine Gutschrift und kann daher nicht "
                            "gemahnt werden.")},
        {99, QStringLiteral("Die Rechnung 2010-99 ist nicht vorhanden und kann daher nicht "
                            "gemahnt werden.")}};
    // Each number must throw a DbError with NichtMahnbar and its own reason; a call that returns
    // reaches QFAIL.
    for (const auto& [nr, text] : abgelehnt) {
        try {
            MahnungErzeugen(nr, 2010, 1);
            QFAIL(qPrintable(QStringLiteral("2010-%1 wurde gemahnt").arg(nr)));
        } catch (const data::DbError& fehler) {
            QCOMPARE(fehler.nummer(), Mahnfehler::NichtMahnbar);
            QCOMPARE(fehler.text(), text);
        }
    }
    // Only the entry created above exists; none of the refused calls wrote a row.
    QCOMPARE(Eintraege(), 1);
    // Marking a level that has no entry throws, and deleting it reports NichtGefunden.
    QVERIFY_THROWS_EXCEPTION(data::DbError, MahnungGedrucktSetzen(12, 2010, 2));
    QCOMPARE(MahnungLoeschen(12, 2010, 2), Loeschergebnis::NichtGefunden);
    // Once marked printed, deleting reports Gedruckt and the entry stays.
    MahnungGedrucktSetzen(12, 2010, 1);
    QCOMPARE(MahnungLoeschen(12, 2010, 1), Loeschergebnis::Gedruckt);
    QCOMPARE(Verlauf(), (QStringList{"Mahnung erzeugt/1", "Mahnung gedruckt/1"}));
    // Refused invoices leave no history.
    QVERIFY(Verlauf(13, 2010).isEmpty());
}

// What the printed letter says is owed: 100,00 net at 19 % is 119,00; a fee of 1 € or more
// is added, a smaller one is not charged. The bank line and the due date stand on every
// letter.
void TestMahnwesen::briefNenntDenBetrag_data() {
    QTest::addColumn<double>("gebuehr");
    // mahnbetrag and gesamt are the expected label texts, "<fehlt>" where the label is absent.
    QTest::addColumn<QString>("mahnbetrag");
    QTest::addColumn<QString>("gesamt");
    QTest::addColumn<QString>("darueber"); // the amount the due date follows
    // 119,00 plus a fee of 5,00 is 124,00; with 12,50 it is 131,50.
    QTest::newRow("Gebühr 5") << 5.0 << "5,00"
                              << "124,00"
                              << "lblGesamtbetrag";
    QTest::newRow("Gebühr 12,50") << 12.5 << "12,50"
                                  << "131,50"
                                  << "lblGesamtbetrag";
    QTest::newRow("ohne Gebühr") << 0.0 << "<fehlt>"
                                 << "<fehlt>"
                                 << "lblRechnungsbetrag";
    // 0,50 is below 1 €: no fee and no total appear, as without a fee.
    QTest::newRow("Gebühr 0,50 wird nicht erhoben") << 0.5 << "<fehlt>"
                                                    << "<fehlt>"
                                                    << "lblRechnungsbetrag";
}

void TestMahnwesen::briefNenntDenBetrag() {
    QFETCH(double, gebuehr);
    Mahntest u;
    RechnungenAnlegen();
    // The fee is bound as a double from the row; 10 days of grace set the due date on the letter.
    Ausfuehren(QStringLiteral("UPDATE Mahnstufen SET Mahngebuehr = ?, Nachfrist = 10 WHERE "
                              "MahnstufenID = 2"),
               {gebuehr});
    auto* f = u.mahnwesen();
    Mahnen(f, QStringLiteral("2010-12"), 2, QStringLiteral("Erzeugen"));
    Mahnen(f, QStringLiteral("2010-12"), 2, QStringLiteral("Drucken"));
    QCOMPARE(u.post->briefe.size(), 1);
    const berichte::Dokument& brief = u.post->briefe.first();
    QCOMPARE(Brieftext(brief, "lblRechnungsNr"), QStringLiteral("2010-12"));
    QCOMPARE(Brieftext(brief, "lblRechnungsbetragText"),
             QStringLiteral("Rechnungsbetrag der Rechnung 2010-12 vom 04.05.2010"));
    QCOMPARE(Brieftext(brief, "lblRechnungsbetrag"), QStringLiteral("119,00"));
    QTEST(Brieftext(brief, "lblMahnBetrag"), "mahnbetrag");
    QTEST(Brieftext(brief, "lblGesamtbetrag"), "gesamt");
    QCOMPARE(Brieftext(brief, "lblZahlbarBis"),
             QStringLiteral("Bitte überweisen Sie den Betrag bis zum %1 auf unser unten "
                            "genanntes Konto.")
                 .arg(Datum(QDate::currentDate().addDays(10))));
    QVERIFY(Brieftext(brief, "lblBankverbindung").startsWith(QStringLiteral("Bankverbindung:")));
    // Without a fee no gap is left where fee and total would stand.
    QFETCH(QString, darueber);
    // The gap between the bottom of the amount named in darueber and the top of the due-date line;
    // it must be 300 in every row, so without a fee the due date follows the invoice amount at the
    // same distance.
    const double abstand = brief.elemente("lblZahlbarBis").first()->rechteck.top() -
                           brief.elemente(darueber).first()->rechteck.bottom();
    QCOMPARE(qRound(abstand), 300);
}

// QTEST_MAIN creates the application object and runs every slot of TestMahnwesen.
QTEST_MAIN(TestMahnwesen)
#include "tst_mahnwesen.moc"
