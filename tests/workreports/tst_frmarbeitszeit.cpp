// The work report editor on its real widgets: creating a report with positions and travel
// costs, changing it, printing and the lock, discarding, walking the user's reports, the
// refusals of bad input, and that the printed report reads what the editor shows.
#include "arbeitsbericht.h"
#include "arbeitsberichtstest.h"
#include "arbeitskopfanzeigen.h"
#include "arbeitspositionen.h"
#include "berichtvorschaudrucken.h"
#include "frmmdi.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeWidget>

using namespace kalvento;
using namespace kalvento::workreports;
using kalvento::shell::Symbol;
using namespace testhilfe;

namespace {

// Returns the enabled state of the four navigation buttons as a string of 0 and 1 in button order;
// for example, "0011" means the first two are disabled and the last two enabled.
QString Navigation(QWidget* f) {
    QString zustand;
    for (int i = 0; i < 4; ++i)
        zustand += Knopf(f, QStringLiteral("cmdNav(%1)").arg(i))->isEnabled() ? '1' : '0';
    return zustand;
}

// Looks up a plain-text field of the editor by its object name.
QPlainTextEdit* Text(QWidget* f, const QString& name) {
    return Steuerelement<QPlainTextEdit>(f, name);
}

// Reads the 'Arb' counter; without a counter row Wert gives an invalid value, so this returns 0,
// as in the tests that expect no number taken.
int Nummernstand() {
    return Wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Arb'")).toInt();
}

// Status of the report with this number in the year Jahr() gives; 0 when no such header exists,
// because the invalid QVariant converts to 0.
int Status(int nr) {
    return Wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Arbeitskopf WHERE ArbeitsNr = ? "
                               "AND ArbeitsJahr = ?"),
                {nr, Jahr()})
        .toInt();
}

// Text of the named line edit, used to compare what the editor shows with the stored or printed
// values.
QString Feldtext(QWidget* f, const QString& name) {
    return Zeile(f, name)->text();
}

// Collects the texts of every element with this name in the report document, in the order elemente
// returns them, so repeated rows such as positions compare as one list.
QStringList Elementtexte(const berichte::Dokument& d, const QString& name) {
    QStringList t;
    for (const berichte::Zeichenelement* e : d.elemente(name))
        t.append(e->text());
    return t;
}

} // namespace

// Each slot builds its own Arbeitsberichtstest, so no data carries over between scenarios; the
// _data slots that call Engines() repeat their test once per engine row.
class TestFrmArbeitszeit : public QObject {
    Q_OBJECT

private slots:
    void erstellenMitZweiPositionenUndFahrtkosten_data() { Engines(); }
    void erstellenMitZweiPositionenUndFahrtkosten();
    void datumsfeldNimmtBeideZiffernreihen_data();
    void datumsfeldNimmtBeideZiffernreihen();
    void positionUeberschreibenUndLoeschen();
    void aendernUndSperreNachDruck();
    void druckSetztStatus_data();
    void druckSetztStatus();
    void verwerfen_data();
    void verwerfen();
    void navigationAnBeidenEnden_data() { Engines(); }
    void navigationAnBeidenEnden();
    void bearbeitenOhneBerichtWirdErstellen();
    void ungueltigeEingabeSpeichertNichts_data();
    void ungueltigeEingabeSpeichertNichts();
    void fehlerBeimAnlegenHinterlaesstNichts();
    void ohneBerichtKeineAusgabe();
    void gedruckterBerichtZeigtWasDerEditorZeigt();
    void positionenListeFuerRechnung();
    void kopfFuerRechnung();
    void verlassenDerPositionsfelder();
    void texteBeimVerlassenGespeichert();
    void menueUndSymbolleisteOeffnenDenEditor();
    void kundensucheLiefertInDenEditor();
    void ungespeicherteAenderungen_data();
    void ungespeicherteAenderungen();
};

// In Erstellen mode the navigation buttons are hidden, and tabs 1 to 5 stay disabled until a
// customer is chosen. Tab 2 stays hidden until chkTageseingeschaften(2) is ticked, and the
// function box starts on Vorschau.
void TestFrmArbeitszeit::erstellenMitZweiPositionenUndFahrtkosten() {
    ENGINE_WAEHLEN(u);
    QVERIFY(u.anzeigen());
    auto* f = u.editor(QStringLiteral("Erstellen"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Arbeitsbericht  [Erstellen]"));
    QVERIFY(!Knopf(f, QStringLiteral("cmdNav(0)"))->isVisibleTo(f));
    QTabWidget* tabs = Register(f);
    QCOMPARE(tabs->count(), 6);
    for (int i = 1; i <= 5; ++i)
        QVERIFY(!tabs->isTabEnabled(i));
    QVERIFY(!tabs->isTabVisible(2));
    QCOMPARE(Liste(f, QStringLiteral("cmbFunktion"))->currentText(), QStringLiteral("Vorschau"));

    // Choosing the customer fills the customer fields and enables tabs 1 and 5.
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("Muster GmbH"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtKunde(1)")), QStringLiteral("Muster GmbH"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtKunde(5)")), QStringLiteral("Birkenau"));
    QVERIFY(tabs->isTabEnabled(1) && tabs->isTabEnabled(5));
    // Travel costs and texts wait for the report's number.
    QVERIFY(!Knopf(f, QStringLiteral("cmdHinzufuegen"))->isEnabled());
    QVERIFY(!Knopf(f, QStringLiteral("cmdKopfTextAendern"))->isEnabled());
    QVERIFY(Text(f, QStringLiteral("txtFußtext"))->isReadOnly());

    // Starting the report raises no message and takes number 1 from the counter.
    BerichtBeginnen(f);
    QCOMPARE(u.skript->anzahl(), 0);
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QStringLiteral("1"));
    QCOMPARE(Nummernstand(), 1);
    // The next position is prepared: number + 1, next day, rate kept, the rest empty.
    QCOMPARE(Pos(f, 0)->text(), QStringLiteral("2"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsDatum")),
             QStringLiteral("25.05.%1").arg(Jahr()));
    QCOMPARE(Pos(f, 7)->text(), QStringLiteral("85"));
    QCOMPARE(Pos(f, 1)->text(), QString());
    // Position 2 on the following day uses no new number. The header check below shows the effect:
    // DatumBis moves to that day and MehrtaegigJN is set.
    PositionEintragen(f, Feldtext(f, QStringLiteral("txtArbeitsDatum")), "4", "4", "0", "85",
                      "Schulung");
    QCOMPARE(Nummernstand(), 1); // one number per report

    QVERIFY(Knopf(f, QStringLiteral("cmdHinzufuegen"))->isEnabled());
    // Ticking chkTageseingeschaften(2) shows tab 2; the rate typed with a decimal comma, "0,30",
    // is stored as 0.3.
    Haken(f, QStringLiteral("chkTageseingeschaften(2)"))->setChecked(true);
    QVERIFY(tabs->isTabVisible(2));
    Zeile(f, QStringLiteral("txtFahrkosten(0)"))->setText(QStringLiteral("2"));
    Zeile(f, QStringLiteral("txtFahrkosten(1)"))->setText(QStringLiteral("0,30"));
    Zeile(f, QStringLiteral("txtFahrkosten(2)"))->setText(QStringLiteral("42"));
    Zeile(f, QStringLiteral("txtFahrkosten(3)"))->setText(QStringLiteral("Fahrt nach Birkenau"));
    Waehlen(Liste(f, QStringLiteral("cmbTag")), QStringLiteral("Montag"));
    Waehlen(Liste(f, QStringLiteral("cmbMonat")), QStringLiteral("Mai"));
    // cmdHinzufuegen is enabled only now that the report has a number, and it confirms the save
    // with one message.
    Klicken(f, QStringLiteral("cmdHinzufuegen"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Die Fahrtkosten wurden gespeichert."));

    // The header row carries the test user, status 10, not printed, and the programming,
    // several-days and travel cost flags set by the entries above.
    const QVariantList schluessel{1, Jahr()};
    QCOMPARE(Anzahl(QStringLiteral("Arbeitskopf WHERE ArbeitsNr = ? AND ArbeitsJahr = ? AND "
                                   "KundenNr = 1 AND Verarbeitungsstatus = 10 AND GedrucktJN = 0 "
                                   "AND ProgrammierungJN = 1 AND MehrtaegigJN = 1 AND "
                                   "FahrkostenJN = 1 AND Anwender = 'Tester'"),
                    schluessel),
             1);
    QCOMPARE(Wert(QStringLiteral("SELECT DatumBis FROM Arbeitskopf")).toDate(),
             QDate(Jahr(), 5, 25));
    QCOMPARE(Anzahl(QStringLiteral("ArbeitsPositionen WHERE ArbeitsNr = ? AND ArbeitsJahr = ?"),
                    schluessel),
             2);
    // Position 1 from BerichtBeginnen keeps half an hour unbilled, which the overview later shows
    // as 7,50 billed.
    QCOMPARE(Wert(QStringLiteral("SELECT KostenOhne FROM ArbeitsPositionen WHERE Position = 1"))
                 .toDouble(),
             0.5);
    QCOMPARE(Wert(QStringLiteral("SELECT Taetigkeit FROM ArbeitsPositionen WHERE Position = 2"))
                 .toString(),
             QStringLiteral("Schulung"));
    QCOMPARE(Anzahl(QStringLiteral("ArbeitsFahrkosten WHERE ArbeitsNr = ? AND ArbeitsJahr = ? AND "
                                   "AnzahlFahrten = 2 AND Kilometerbetrag = 0.3 AND "
                                   "GefahreneKilometer = 42 AND Tag = 'Montag' AND Monat = 'Mai' "
                                   "AND Positionstext = 'Fahrt nach Birkenau'"),
                    schluessel),
             1);

    // The overview tab lists one row per position, with the activity in column 3 and the billed
    // hours in column 4. The totals are 8 + 4 = 12 hours, 7.5 + 4 = 11.5 billed and 0.5 unbilled.
    tabs->setCurrentIndex(3);
    auto* liste = Element<QTreeWidget>(f, QStringLiteral("lvTable"));
    QCOMPARE(liste->topLevelItemCount(), 2);
    QCOMPARE(liste->topLevelItem(0)->text(3), QStringLiteral("Programmierung"));
    QCOMPARE(liste->topLevelItem(0)->text(4), QStringLiteral("7,50"));
    QCOMPARE(Element<QLabel>(f, QStringLiteral("lblStunden"))->text(),
             QStringLiteral("Gesamtstunden: 12,00 Std."));
    QCOMPARE(Element<QLabel>(f, QStringLiteral("lblSumme"))->text(),
             QStringLiteral("Mit Berechnung: 11,50 Std.\r\nOhne Berechnung: 0,50 Std."));
    // Clicking the second row puts that position's activity into the help text.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->topLevelItem(1)).center());
    QCOMPARE(Text(f, QStringLiteral("txtHilfstext"))->toPlainText(), QStringLiteral("Schulung"));
}

void TestFrmArbeitszeit::datumsfeldNimmtBeideZiffernreihen_data() {
    QTest::addColumn<bool>("ziffernblock");
    QTest::newRow("Ziffernblock") << true;
    QTest::newRow("Hauptreihe") << false;
}

// Four digits, from the keypad or from the main row, become day and month with the year from
// Jahr() appended; a valid start date ticks chkTageseingeschaften(0).
void TestFrmArbeitszeit::datumsfeldNimmtBeideZiffernreihen() {
    QFETCH(bool, ziffernblock);
    Arbeitsberichtstest u;
    QVERIFY(u.anzeigen());
    auto* f = u.editor(QStringLiteral("Erstellen"));
    QLineEdit* von = Zeile(f, QStringLiteral("txtDatumVon"));
    von->setFocus();
    const Qt::KeyboardModifiers art = ziffernblock ? Qt::KeypadModifier : Qt::NoModifier;
    for (Qt::Key taste : {Qt::Key_2, Qt::Key_4, Qt::Key_0, Qt::Key_5})
        QTest::keyClick(von, taste, art);
    QCOMPARE(von->text(), QStringLiteral("24.05.%1").arg(Jahr()));
    QVERIFY(Haken(f, QStringLiteral("chkTageseingeschaften(0)"))->isChecked());
    // A letter leaves no date: it is taken back. Escape empties the field.
    QTest::keyClick(von, Qt::Key_X);
    QCOMPARE(von->text(), QStringLiteral("24.05.%1").arg(Jahr()));
    QTest::keyClick(von, Qt::Key_Escape);
    QCOMPARE(von->text(), QString());
    // An end date makes the report one of several days.
    QLineEdit* bis = Zeile(f, QStringLiteral("txtDatumBis"));
    bis->setFocus();
    for (Qt::Key taste : {Qt::Key_2, Qt::Key_6, Qt::Key_0, Qt::Key_5})
        QTest::keyClick(bis, taste, art);
    // Entering an end date ticks chkTageseingeschaften(1) and clears chkTageseingeschaften(0).
    QVERIFY(Haken(f, QStringLiteral("chkTageseingeschaften(1)"))->isChecked());
    QVERIFY(!Haken(f, QStringLiteral("chkTageseingeschaften(0)"))->isChecked());
}

void TestFrmArbeitszeit::positionUeberschreibenUndLoeschen() {
    Arbeitsberichtstest u;
    auto* f = u.editor(QStringLiteral("Erstellen"));
    BerichtBeginnen(f);
    PositionEintragen(f, QString(), "2", "2", "0", "85", "Test");
    // Typing an existing position number and entering again replaces that position: there are
    // still two rows, and position 1 now holds the new activity.
    Pos(f, 0)->setText(QStringLiteral("1"));
    PositionEintragen(f, QString(), "3", "3", "0", "90", "Neu geschrieben");
    QCOMPARE(Anzahl(QStringLiteral("ArbeitsPositionen")), 2);
    QCOMPARE(Wert(QStringLiteral("SELECT Taetigkeit FROM ArbeitsPositionen WHERE Position = 1"))
                 .toString(),
             QStringLiteral("Neu geschrieben"));

    Pos(f, 0)->setText(QStringLiteral("2"));
    // Deleting asks for confirmation with No preselected, and answering No keeps both rows. Yes
    // removes position 2, after which the number field shows 2 again.
    u.skript->antworteNein();
    Klicken(f, QStringLiteral("cmdDelete"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Löschen der Arbeitsposition: 2 bestätigen!"));
    QVERIFY(u.skript->letzte().neinVorbelegt);
    QCOMPARE(Anzahl(QStringLiteral("ArbeitsPositionen")), 2);
    u.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdDelete"));
    QCOMPARE(Anzahl(QStringLiteral("ArbeitsPositionen")), 1);
    QCOMPARE(Pos(f, 0)->text(), QStringLiteral("2"));
}

void TestFrmArbeitszeit::aendernUndSperreNachDruck() {
    Arbeitsberichtstest u;
    auto* f = u.editor(QStringLiteral("Erstellen"));
    BerichtBeginnen(f);
    // Ändern stores both the new remark and the ticked chkEingenschaften(4), which lands in
    // InstallationJN.
    Text(f, QStringLiteral("txtBemerkungen"))->setPlainText(QStringLiteral("Nachgetragen"));
    Haken(f, QStringLiteral("chkEingenschaften(4)"))->setChecked(true);
    FunktionAusfuehren(f, QStringLiteral("Ändern"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Arbeitsbericht erfolgreich geändert!"));
    QCOMPARE(Wert(QStringLiteral("SELECT Bemerkung FROM Arbeitskopf")).toString(),
             QStringLiteral("Nachgetragen"));
    QCOMPARE(Anzahl(QStringLiteral("Arbeitskopf WHERE InstallationJN = 1")), 1);

    // Printing records one job in u.drucker, moves the status from 10 to 20 and sets GedrucktJN.
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    QCOMPARE(u.drucker->auftraege.size(), 1);
    QCOMPARE(Status(1), 20);
    QCOMPARE(Anzahl(QStringLiteral("Arbeitskopf WHERE GedrucktJN = 1")), 1);
    QCOMPARE(Wert(QStringLiteral("SELECT Bemerkung FROM Arbeitskopf")).toString(),
             QStringLiteral("Nachgetragen")); // printing keeps the remark

    // Locked: every editing control is read-only, at once and when the report is shown again.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        // Pass 0 checks the window that printed. Pass 1 checks a window opened afresh in
        // Bearbeiten mode, so the lock must also follow from the stored report.
        if (durchgang == 1)
            f = u.editor(QStringLiteral("Bearbeiten"));
        QVERIFY(f->gesperrt());
        for (const char* name :
             {"txtDatumVon", "txtDatumBis", "txtArbeitsDatum", "txtArbeitsposition(1)",
              "txtArbeitsposition(6)", "txtFahrkosten(0)"})
            QVERIFY2(Zeile(f, QString::fromUtf8(name))->isReadOnly(), name);
        for (const char* name : {"txtBemerkungen", "txtKopftext", "txtFußtext"})
            QVERIFY2(Text(f, QString::fromUtf8(name))->isReadOnly(), name);
        for (const char* name : {"cmdNew", "cmdDelete", "cmdHinzufuegen", "cmdKopfTextAendern",
                                 "cmdFusstextAendern", "cmdSuchen"})
            QVERIFY2(!Knopf(f, QString::fromUtf8(name))->isEnabled(), name);
        for (int i = 0; i < 5; ++i)
            QVERIFY(!Haken(f, QStringLiteral("chkEingenschaften(%1)").arg(i))->isEnabled());
        QVERIFY(!Haken(f, QStringLiteral("chkTageseingeschaften(2)"))->isEnabled());
        QVERIFY(!Liste(f, QStringLiteral("cmbKunde"))->isEnabled());
    }
    // Ändern on the printed report shows the refusal and leaves the status at 20.
    FunktionAusfuehren(f, QStringLiteral("Ändern"));
    QCOMPARE(u.skript->letzte().text,
             QStringLiteral("Sie dürfen den Arbeitsbericht nicht verändert, weil er bereits "
                            "gedruckt wurde!"));
    QCOMPARE(Status(1), 20);
    // The rules refuse a locked report also without the window.
    Arbeitsposition dritte;
    // A position numbered 3 is refused with DbError by the rules alone, and the one stored
    // position stays.
    dritte.position = 3;
    QVERIFY_THROWS_EXCEPTION(data::DbError, ArbeitsPositionSpeichern(1, Jahr(), dritte));
    QCOMPARE(Anzahl(QStringLiteral("ArbeitsPositionen")), 1);
}

// The rows cover each starting status, both print variants and the preview, on both engines.
void TestFrmArbeitszeit::druckSetztStatus_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<int>("vorher");
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<int>("nachher");
    for (bool server : {false, true}) {
        const char* engine = server ? "Server" : "Datei";
        QTest::addRow("%s erfasst", engine) << server << 10 << "Drucken" << 20;
        QTest::addRow("%s erfasst Schule", engine) << server << 10 << "Drucken Schule" << 20;
        QTest::addRow("%s gedruckt", engine) << server << 20 << "Drucken" << 20;
        QTest::addRow("%s abgerechnet", engine) << server << 50 << "Drucken" << 50;
        QTest::addRow("%s Vorschau", engine) << server << 10 << "Vorschau" << 10;
    }
}

// KopfAnlegen writes report 7 with the given status. Printing moves 10 to 20 and keeps 20 and 50,
// while the preview keeps 10 and is counted in u.vorschauen instead of as a print job. No row
// raises a message, and the window is locked exactly when the resulting status is 20 or more.
void TestFrmArbeitszeit::druckSetztStatus() {
    QFETCH(int, vorher);
    QFETCH(QString, funktion);
    QFETCH(int, nachher);
    ENGINE_WAEHLEN(u);
    KopfAnlegen(7, vorher);
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    FunktionAusfuehren(f, funktion);
    QCOMPARE(u.skript->anzahl(), 0);
    QCOMPARE(Status(7), nachher);
    const bool drucken = funktion.startsWith(QStringLiteral("Drucken"));
    QCOMPARE(u.drucker->auftraege.size(), drucken ? 1 : 0);
    QCOMPARE(u.vorschauen, drucken ? 0 : 1);
    QCOMPARE(f->gesperrt(), nachher >= 20);
}

void TestFrmArbeitszeit::verwerfen_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("entfernt");
    QTest::newRow("erfasst") << 10 << true;
    QTest::newRow("gedruckt") << 20 << false;
    QTest::newRow("abgerechnet") << 50 << false;
}

// KopfAnlegen writes a header and one position, and the insert adds a travel cost row, so each of
// the three tables holds one row for report 3. After Ja, a report with status 10 loses all three
// rows, while statuses 20 and 50 keep them and show the refusal.
void TestFrmArbeitszeit::verwerfen() {
    QFETCH(int, status);
    QFETCH(bool, entfernt);
    Arbeitsberichtstest u;
    KopfAnlegen(3, status);
    Ausfuehren(QStringLiteral("INSERT INTO ArbeitsFahrkosten (ArbeitsNr, ArbeitsJahr, "
                              "AnzahlFahrten) VALUES (3, ?, 1)"),
               {Jahr()});
    // Report 4 shows that discarding touches only the chosen number: its position stays in every
    // row.
    KopfAnlegen(4, 10); // another report stays untouched
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QStringLiteral("3"));
    u.skript->antworteJa();
    FunktionAusfuehren(f, QStringLiteral("Verwerfen"));
    const int bleibt = entfernt ? 0 : 1;
    for (const char* tabelle : {"Arbeitskopf", "ArbeitsPositionen", "ArbeitsFahrkosten"})
        QCOMPARE(Anzahl(QString::fromUtf8(tabelle) + QStringLiteral(" WHERE ArbeitsNr = 3")),
                 bleibt);
    QCOMPARE(Anzahl(QStringLiteral("ArbeitsPositionen WHERE ArbeitsNr = 4")), 1);
    QCOMPARE(u.skript->letzte().text,
             entfernt ? QStringLiteral("Daten zum Arbeitsbericht wurden gelöscht!")
                      : QStringLiteral("Der Arbeitsbericht wurde bereits gedruckt und wird "
                                       "nicht verworfen!"));
    if (entfernt) // the window shows the remaining report
        QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QStringLiteral("4"));
}

// The editor walks only this year's reports of the test user: 2, 5 and 9. Report 3 belongs to
// another user and report 4 to last year, and the editor opens at the lowest number, 2, although 5
// was inserted first.
void TestFrmArbeitszeit::navigationAnBeidenEnden() {
    ENGINE_WAEHLEN(u);
    KopfAnlegen(5, 10);
    KopfAnlegen(2, 10);
    KopfAnlegen(9, 20);
    KopfAnlegen(3, 10, QStringLiteral("Andere"));             // another user's
    KopfAnlegen(4, 10, QStringLiteral("Tester"), Jahr() - 1); // last year's
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Arbeitsbericht  [Bearbeiten]"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdNav(3)"))->toolTip(), QStringLiteral("Letzter Datensatz"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QStringLiteral("2"));
    QCOMPARE(Text(f, QStringLiteral("txtBemerkungen"))->toPlainText(), QStringLiteral("Bericht 2"));
    // At the first report the first and previous buttons are disabled, in the middle all four are
    // enabled, and at the last report next and last are disabled.
    QCOMPARE(Navigation(f), QStringLiteral("0011"));
    Klicken(f, QStringLiteral("cmdNav(1)")); // "<" at the start stays
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QStringLiteral("2"));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QStringLiteral("5"));
    QCOMPARE(Navigation(f), QStringLiteral("1111"));
    QVERIFY(!f->gesperrt());
    // Report 9 has status 20 and locks the window; going back to report 2 lifts the lock, so its
    // start date is editable again.
    Klicken(f, QStringLiteral("cmdNav(3)"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QStringLiteral("9"));
    QCOMPARE(Navigation(f), QStringLiteral("1100"));
    QVERIFY(f->gesperrt());
    Klicken(f, QStringLiteral("cmdNav(0)"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QStringLiteral("2"));
    QVERIFY(!Zeile(f, QStringLiteral("txtDatumVon"))->isReadOnly());

    // On the positions tab the buttons walk the positions of the shown report.
    Ausfuehren(QStringLiteral("INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, "
                              "AnzahlStunden, Taetigkeit) VALUES (2, ?, 2, 1, 'Zweite')"),
               {Jahr()});
    // The position written by KopfAnlegen shows activity Beratung and a rate of 80 with two
    // decimals. The last button then moves to the inserted position 2, and none of the walks
    // raises a message.
    Register(f)->setCurrentIndex(1);
    QCOMPARE(Pos(f, 6)->text(), QStringLiteral("Beratung"));
    QCOMPARE(Pos(f, 7)->text(), QStringLiteral("80,00"));
    QCOMPARE(Navigation(f), QStringLiteral("0011"));
    Klicken(f, QStringLiteral("cmdNav(3)"));
    QCOMPARE(Pos(f, 6)->text(), QStringLiteral("Zweite"));
    QCOMPARE(Navigation(f), QStringLiteral("1100"));
    QCOMPARE(u.skript->anzahl(), 0);
}

// With only another user's report there is nothing to edit, so Bearbeiten opens as Erstellen, with
// the navigation hidden and no number shown.
void TestFrmArbeitszeit::bearbeitenOhneBerichtWirdErstellen() {
    Arbeitsberichtstest u;
    KopfAnlegen(1, 10, QStringLiteral("Andere"));
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Arbeitsbericht  [Erstellen]"));
    QCOMPARE(f->modus(), QStringLiteral("Erstellen"));
    QVERIFY(!Knopf(f, QStringLiteral("cmdNav(2)"))->isVisibleTo(f));
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QString());
}

// Each row breaks one field of an otherwise complete entry: an empty or non-numeric value, a
// position number of 40000, an impossible date or an impossible time.
void TestFrmArbeitszeit::ungueltigeEingabeSpeichertNichts_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("text");
    QTest::newRow("Position leer") << "txtArbeitsposition(0)"
                                   << "";
    QTest::newRow("Position keine Zahl") << "txtArbeitsposition(0)"
                                         << "eins";
    QTest::newRow("Position zu groß") << "txtArbeitsposition(0)"
                                      << "40000";
    QTest::newRow("Stunden keine Zahl") << "txtArbeitsposition(1)"
                                        << "acht";
    QTest::newRow("Lohn keine Zahl") << "txtArbeitsposition(7)"
                                     << "85 Euro";
    QTest::newRow("Positionsdatum 31.02.") << "txtArbeitsDatum"
                                           << "31.02.2026";
    QTest::newRow("Beginn 31.02.") << "txtDatumVon"
                                   << "31.02.2026";
    QTest::newRow("Uhrzeit") << "txtArbeitsposition(2)"
                             << "25:00";
}

// The base entry is complete, so only the broken field can cause the refusal. cmdNew then shows
// exactly one error and writes neither header nor position; the counter stays at 0 and the number
// field empty, so no number is used up.
void TestFrmArbeitszeit::ungueltigeEingabeSpeichertNichts() {
    QFETCH(QString, feld);
    QFETCH(QString, text);
    Arbeitsberichtstest u;
    auto* f = u.editor(QStringLiteral("Erstellen"));
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("Muster GmbH"));
    Zeile(f, QStringLiteral("txtDatumVon"))->setText(QStringLiteral("24.05.2026"));
    Haken(f, QStringLiteral("chkTageseingeschaften(0)"))->setChecked(true);
    Zeile(f, QStringLiteral("txtArbeitsDatum"))->setText(QStringLiteral("24.05.2026"));
    // Sets hours 8, billed 8, unbilled 0, rate 85 and the activity at the position field indexes
    // used throughout these tests.
    for (auto [i, wert] : {std::pair{1, "8"}, {4, "8"}, {5, "0"}, {7, "85"}, {6, "Arbeit"}})
        Pos(f, i)->setText(QString::fromUtf8(wert));
    Zeile(f, feld)->setText(text);
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(u.skript->anzahl(), 1);
    QCOMPARE(u.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(Anzahl(QStringLiteral("Arbeitskopf")), 0);
    QCOMPARE(Anzahl(QStringLiteral("ArbeitsPositionen")), 0);
    QCOMPARE(Nummernstand(), 0);
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QString());
}

// The trigger uses SQLite syntax and aborts every insert into ArbeitsPositionen, so the first
// position fails after the counter and the header were written. The error shows, the header and
// the counter step are gone, and cmdHinzufuegen stays disabled.
void TestFrmArbeitszeit::fehlerBeimAnlegenHinterlaesstNichts() {
    Arbeitsberichtstest u;
    // The position's write fails after the number and the header were written.
    Ausfuehren(QStringLiteral("CREATE TRIGGER PositionScheitert BEFORE INSERT ON "
                              "ArbeitsPositionen BEGIN SELECT RAISE(ABORT, 'Testfehler'); END"));
    auto* f = u.editor(QStringLiteral("Erstellen"));
    BerichtBeginnen(f);
    QCOMPARE(u.skript->anzahl(), 1);
    QVERIFY(u.skript->letzte().text.startsWith(QStringLiteral("Fehler ist aufgetreten")));
    QCOMPARE(Anzahl(QStringLiteral("Arbeitskopf")), 0);
    QCOMPARE(Nummernstand(), 0);
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QString());
    QVERIFY(!Knopf(f, QStringLiteral("cmdHinzufuegen"))->isEnabled());
    // Once the cause is gone the same entry is stored with the first number.
    Ausfuehren(QStringLiteral("DROP TRIGGER PositionScheitert"));
    // The retry uses the entry still in the window and gets number 1, so the failed attempt took
    // no number.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtArbeitsberichtNr")), QStringLiteral("1"));
    QCOMPARE(Anzahl(QStringLiteral("ArbeitsPositionen")), 1);
}

// Without a report, each output, change and discard function shows its own refusal, and nothing is
// printed or previewed.
void TestFrmArbeitszeit::ohneBerichtKeineAusgabe() {
    Arbeitsberichtstest u;
    auto* f = u.editor(QStringLiteral("Erstellen"));
    const QList<QPair<QString, QString>> faelle = {
        {"Vorschau", "Kein Arbeitsbericht für die Vorschau ausgewählt!"},
        {"Vorschau Schule", "Kein Arbeitsbericht für die Vorschau ausgewählt!"},
        {"Drucken", "Kein Arbeitsbericht zum drucken ausgewählt!"},
        {"Drucken Schule", "Kein Arbeitsbericht zum drucken ausgewählt!"},
        {"Ändern", "Kein Arbeitsbericht zum ändern ausgewählt!"},
        {"Verwerfen", "Kein Arbeitsbericht zum verwerfen ausgewählt!"}};
    for (const auto& [funktion, text] : faelle) {
        FunktionAusfuehren(f, funktion);
        QCOMPARE(u.skript->letzte().text, text);
    }
    QCOMPARE(u.drucker->auftraege.size(), 0);
    QCOMPARE(u.vorschauen, 0);
    // "Abschließen" and "Bitte wählen" do nothing.
    u.skript->leeren();
    // The recorded messages are cleared just before, so the count of 0 checks only this call.
    FunktionAusfuehren(f, QStringLiteral("Abschließen"));
    QCOMPARE(u.skript->anzahl(), 0);
}

// Builds a report through the window, then renders rptArbeitsbericht from the stored number and
// year and compares its elements with what the editor shows.
void TestFrmArbeitszeit::gedruckterBerichtZeigtWasDerEditorZeigt() {
    Arbeitsberichtstest u;
    Ausfuehren(QStringLiteral("INSERT INTO Kopftexte (Kopftext) VALUES ('Wie besprochen:')"));
    auto* f = u.editor(QStringLiteral("Erstellen"));
    BerichtBeginnen(f);
    PositionEintragen(f, Feldtext(f, QStringLiteral("txtArbeitsDatum")), "2", "1,5", "0,5", "85",
                      "Einweisung");
    Haken(f, QStringLiteral("chkTageseingeschaften(2)"))->setChecked(true);
    Zeile(f, QStringLiteral("txtFahrkosten(0)"))->setText(QStringLiteral("3"));
    Zeile(f, QStringLiteral("txtFahrkosten(1)"))->setText(QStringLiteral("0,25"));
    Zeile(f, QStringLiteral("txtFahrkosten(2)"))->setText(QStringLiteral("18"));
    Klicken(f, QStringLiteral("cmdHinzufuegen"));
    // The header text comes from the text picker.
    Klicken(f, QStringLiteral("cmdKopfTextAendern"));
    // The picker opens with AufrufendesFormular set to the editor, and cmdVerwenden copies the
    // inserted header text back into txtKopftext.
    QCOMPARE(AufrufendesFormular, QStringLiteral("Arbeitszeit"));
    QWidget* wahl = shell::OffenesFenster(QStringLiteral("frmKopfFusstexte"));
    QVERIFY(wahl);
    Klicken(wahl, QStringLiteral("cmdVerwenden"));
    QCOMPARE(Text(f, QStringLiteral("txtKopftext"))->toPlainText(),
             QStringLiteral("Wie besprochen:"));
    Text(f, QStringLiteral("txtFußtext"))->setPlainText(QStringLiteral("Vielen Dank."));
    // TexteSpeichern is called directly so the typed footer is stored before the report reads it.
    f->TexteSpeichern();

    berichte::Berichtsargumente a;
    a.berichtsname = QStringLiteral("rptArbeitsbericht");
    a.nummer = Feldtext(f, QStringLiteral("txtArbeitsberichtNr")).toInt();
    a.jahr = Feldtext(f, QStringLiteral("txtArbeitsberichtJahr")).toInt();
    const berichte::Berichtslauf lauf = berichte::BerichtErstellen(a);
    QCOMPARE(int(lauf.ergebnis), int(berichte::Berichtsergebnis::Erstellt));
    const berichte::Dokument& d = *lauf.dokument;
    // Returns the first text of the named element, or "<fehlt>" when it is absent, so a missing
    // element fails the comparison with a readable value instead of reading an empty list.
    auto eins = [&d](const char* name) {
        const QStringList t = Elementtexte(d, QString::fromUtf8(name));
        return t.isEmpty() ? QStringLiteral("<fehlt>") : t.first();
    };
    // The number label reads year, " - ", number, and the date label joins the start and end
    // fields with " bis ".
    QCOMPARE(eins("lblArbeitsbericht"),
             QStringLiteral("Arbeitsbericht-Nr: %1 - %2").arg(a.jahr).arg(a.nummer));
    QCOMPARE(eins("lblKunde"), Liste(f, QStringLiteral("cmbKunde"))->currentText());
    QCOMPARE(eins("lblOrt"), Feldtext(f, QStringLiteral("txtKunde(5)")));
    QCOMPARE(eins("lblDatumArbeitsbericht"), Feldtext(f, QStringLiteral("txtDatumVon")) +
                                                 QStringLiteral(" bis ") +
                                                 Feldtext(f, QStringLiteral("txtDatumBis")));
    // A set flag prints "X" and an unset one a blank; schooling was never ticked.
    QCOMPARE(eins("lblMehrtaegigJN"), QStringLiteral("X"));
    QCOMPARE(eins("lblKennzeichenProgrammierung"), QStringLiteral("X"));
    QCOMPARE(eins("lblKennzeichenSchulung"), QStringLiteral(" "));
    QCOMPARE(eins("lblKopftext"), Text(f, QStringLiteral("txtKopftext"))->toPlainText());
    QCOMPARE(eins("lblFusstext"), Text(f, QStringLiteral("txtFußtext"))->toPlainText());
    QCOMPARE(eins("lblAnzahlFahrten"), Feldtext(f, QStringLiteral("txtFahrkosten(0)")));
    // The kilometre rate prints with the euro sign and two decimals, and the kilometres with two
    // decimals, here 0,25 and 18,00 from the typed values.
    QCOMPARE(eins("lblKilometerBetrag"), QStringLiteral(" à: € 0,25"));
    QCOMPARE(eins("lblGefahreneKilometer"), QStringLiteral("18,00"));

    // The positions read as the overview lists them.
    Register(f)->setCurrentIndex(3);
    auto* liste = Element<QTreeWidget>(f, QStringLiteral("lvTable"));
    QStringList taetigkeiten, mit;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        taetigkeiten << liste->topLevelItem(i)->text(3);
        mit << liste->topLevelItem(i)->text(4);
    }
    // The report lists the positions in the overview's order. The unbilled hours total 0.5 + 0.5 =
    // 1 and the billed ones 7.5 + 1.5 = 9, as the window's sum shows.
    QCOMPARE(Elementtexte(d, QStringLiteral("Taetigkeit")), taetigkeiten);
    QCOMPARE(Elementtexte(d, QStringLiteral("KostenMit")), mit);
    QCOMPARE(eins("sumKostenOhne"), QStringLiteral("1,00"));
    QCOMPARE(Element<QLabel>(f, QStringLiteral("lblSumme"))->text(),
             QStringLiteral("Mit Berechnung: 9,00 Std.\r\nOhne Berechnung: 1,00 Std."));
}

// Report 12 gets a second position, and the list's old entry is replaced by one line per position.
void TestFrmArbeitszeit::positionenListeFuerRechnung() {
    Arbeitsberichtstest u;
    KopfAnlegen(12, 20);
    Ausfuehren(QStringLiteral("INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, "
                              "Taetigkeit) VALUES (12, ?, 2, 'Nacharbeit')"),
               {Jahr()});
    QListWidget liste;
    liste.addItem(QStringLiteral("alt"));
    ArbeitsPositionenAnzeigen(QStringLiteral("%1-12").arg(Jahr()), &liste);
    QCOMPARE(liste.count(), 2);
    QCOMPARE(liste.item(0)->text(), QStringLiteral("1: Beratung"));
    QCOMPARE(liste.item(1)->text(), QStringLiteral("2: Nacharbeit"));
    // A key that is not year, dash and number empties the list and writes one Logbuch entry
    // instead of throwing.
    ArbeitsPositionenAnzeigen(QStringLiteral("kein Bericht"), &liste);
    QCOMPARE(liste.count(), 0);
    QCOMPARE(Anzahl(QStringLiteral("Logbuch WHERE Beschreibung = 'Fehler bei Anzeigen der "
                                   "Arbeitspositionen'")),
             1);
}

// Report 12 fills the eight labels in a fixed order, and label 6 keeps its old text.
void TestFrmArbeitszeit::kopfFuerRechnung() {
    Arbeitsberichtstest u;
    KopfAnlegen(12, 20);
    KopfAnlegen(13, 20, QStringLiteral("Andere"));
    QList<QLabel*> labels;
    for (int i = 0; i < 8; ++i)
        labels.append(new QLabel(QStringLiteral("vorher")));
    ArbeitsKopfAnzeigen(QStringLiteral("%1-12").arg(Jahr()), labels);
    QStringList texte;
    for (QLabel* l : labels)
        texte << l->text();
    QCOMPARE(texte, (QStringList{"1", "Herr", "Muster GmbH", "Max", "Hauptstraße 1", "54321",
                                 "vorher", "Birkenau"}));
    labels[2]->setText(QStringLiteral("unverändert"));
    // Report 13 belongs to another user, so no label changes.
    ArbeitsKopfAnzeigen(QStringLiteral("%1-13").arg(Jahr()), labels); // another user's
    QCOMPARE(labels[2]->text(), QStringLiteral("unverändert"));
    qDeleteAll(labels);
}

// QTRY_VERIFY waits while events are processed, because focus changes and the checks on leaving a
// field happen only through the event loop.
void TestFrmArbeitszeit::verlassenDerPositionsfelder() {
    Arbeitsberichtstest u;
    QVERIFY(u.anzeigen());
    auto* f = u.editor(QStringLiteral("Erstellen"));
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("Muster GmbH"));
    Register(f)->setCurrentIndex(1);
    // A new position starts with 00:00 as its start time.
    QCOMPARE(Pos(f, 2)->text(), QStringLiteral("00:00"));
    // An empty start time is refused and the field keeps the focus.
    Pos(f, 2)->setFocus();
    QTRY_VERIFY(Pos(f, 2)->hasFocus());
    Pos(f, 2)->clear();
    QTest::keyClick(Pos(f, 2), Qt::Key_Tab);
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Bitte eine gültige Uhrzeit verwenden!"));
    QTRY_VERIFY(Pos(f, 2)->hasFocus());
    // Four digits typed into the time field are formatted as 08:30.
    QTest::keyClicks(Pos(f, 2), QStringLiteral("0830"));
    QCOMPARE(Pos(f, 2)->text(), QStringLiteral("08:30"));
    // Billed hours give the unbilled ones; the rate gets two decimals.
    Pos(f, 1)->setText(QStringLiteral("8"));
    Pos(f, 4)->setFocus();
    QTest::keyClicks(Pos(f, 4), QStringLiteral("7,5"));
    // Leaving the billed hours computes the unbilled ones as 8 - 7.5 = 0.5, and leaving the rate
    // formats 85 as 85,00.
    QTest::keyClick(Pos(f, 4), Qt::Key_Tab);
    QCOMPARE(Pos(f, 5)->text(), QStringLiteral("0,5"));
    Pos(f, 7)->setFocus();
    QTest::keyClicks(Pos(f, 7), QStringLiteral("85"));
    QTest::keyClick(Pos(f, 7), Qt::Key_Tab);
    QCOMPARE(Pos(f, 7)->text(), QStringLiteral("85,00"));
    // A letter in an hours field empties it.
    Pos(f, 1)->setFocus();
    QTest::keyClick(Pos(f, 1), Qt::Key_A);
    QCOMPARE(Pos(f, 1)->text(), QString());
}

// Leaving the header text with Tab stores it at once, together with the footer.
void TestFrmArbeitszeit::texteBeimVerlassenGespeichert() {
    Arbeitsberichtstest u;
    QVERIFY(u.anzeigen());
    auto* f = u.editor(QStringLiteral("Erstellen"));
    BerichtBeginnen(f);
    Register(f)->setCurrentIndex(4);
    QPlainTextEdit* kopf = Text(f, QStringLiteral("txtKopftext"));
    kopf->setFocus();
    QTRY_VERIFY(kopf->hasFocus());
    QTest::keyClicks(kopf, QStringLiteral("Sehr geehrte Damen"));
    QTest::keyClick(kopf, Qt::Key_Tab);
    QCOMPARE(Wert(QStringLiteral("SELECT Kopftext FROM Arbeitskopf")).toString(),
             QStringLiteral("Sehr geehrte Damen"));
    QCOMPARE(Wert(QStringLiteral("SELECT Fusstext FROM Arbeitskopf")).toString(),
             QStringLiteral(" ")); // an empty text is stored as one blank
}

// Report 1 exists so that Bearbeiten stays in its mode instead of falling back to Erstellen. Two
// actions come from the menu lookup and two are found by object name; each must be enabled and
// open frmArbeitszeit in its mode with the matching title.
void TestFrmArbeitszeit::menueUndSymbolleisteOeffnenDenEditor() {
    Arbeitsberichtstest u;
    KopfAnlegen(1, 10);
    shell::frmMDI mdi;
    const QList<QPair<QAction*, QString>> wege = {
        {mdi.aktion(QStringLiteral("mnuArbeitsberichtErstellen")), QStringLiteral("Erstellen")},
        {mdi.aktion(QStringLiteral("mnuArbeitsberichtBearbeiten")), QStringLiteral("Bearbeiten")},
        {mdi.findChild<QAction*>(QStringLiteral("ArbeitsberichtErstellen")),
         QStringLiteral("Erstellen")},
        {mdi.findChild<QAction*>(QStringLiteral("ArbeitsberichtBearbeiten")),
         QStringLiteral("Bearbeiten")}};
    for (const auto& [aktion, modus] : wege) {
        QVERIFY(aktion && aktion->isEnabled());
        aktion->trigger();
        auto* f = qobject_cast<frmArbeitszeit*>(shell::OffenesFenster("frmArbeitszeit"));
        QVERIFY(f);
        QCOMPARE(f->modus(), modus);
        QCOMPARE(f->windowTitle(), QStringLiteral("Arbeitsbericht  [") + modus + "]");
    }
}

// The search window takes a name and hands the found customer to the editor, which fills the
// customer fields and enables tab 1.
void TestFrmArbeitszeit::kundensucheLiefertInDenEditor() {
    Arbeitsberichtstest u;
    auto* f = u.editor(QStringLiteral("Erstellen"));
    Klicken(f, QStringLiteral("cmdSuchen"));
    QWidget* suche = shell::OffenesFenster(QStringLiteral("frmSuchen"));
    QVERIFY(suche);
    Zeile(suche, QStringLiteral("txtSearch"))->setText(QStringLiteral("Schule am Park"));
    Klicken(suche, QStringLiteral("cmdSearch"));
    QCOMPARE(Liste(f, QStringLiteral("cmbKunde"))->currentText(), QStringLiteral("Schule am Park"));
    QCOMPARE(Feldtext(f, QStringLiteral("txtKunde(4)")), QStringLiteral("54322"));
    QVERIFY(Register(f)->isTabEnabled(1));
    // Once the report has its number, its customer stays.
    BerichtBeginnen(f, QStringLiteral("Schule am Park"));
    // Once the report has its number, the customer box is disabled and KundeUebernehmen is
    // ignored, and the stored header keeps customer 2.
    QVERIFY(!Liste(f, QStringLiteral("cmbKunde"))->isEnabled());
    f->KundeUebernehmen(1, QStringLiteral("Muster GmbH"));
    QCOMPARE(Liste(f, QStringLiteral("cmbKunde"))->currentText(), QStringLiteral("Schule am Park"));
    QCOMPARE(Anzahl(QStringLiteral("Arbeitskopf WHERE KundenNr = 2")), 1);
}

// A typed remark or position not yet stored: leaving the report or the position and closing
// ask "Änderungen speichern?"; "Abbrechen" keeps the text in the window, "Nein" drops it,
// "Ja" stores it as "Ändern" and "&Neu / Bearbeiten" do.
void TestFrmArbeitszeit::ungespeicherteAenderungen_data() {
    QTest::addColumn<int>("seite"); // 0: header (the remark), 1: a position (the activity)
    QTest::addColumn<bool>("schliessen");
    QTest::addColumn<QString>("antwort");
    // Two pages, two ways of leaving and three answers give twelve rows.
    for (int seite : {0, 1})
        for (bool schliessen : {false, true})
            for (const char* antwort : {"Abbrechen", "Nein", "Ja"})
                QTest::addRow("%s %s %s", seite == 0 ? "Kopf" : "Position",
                              schliessen ? "schließen" : "weiter", antwort)
                    << seite << schliessen << QString::fromUtf8(antwort);
}

// Report 2 opens first, with its remark and with position 1 from KopfAnlegen. Position 2 is added
// so the last button has somewhere to go on the positions tab. The QPointer becomes null once the
// window is deleted.
void TestFrmArbeitszeit::ungespeicherteAenderungen() {
    QFETCH(int, seite);
    QFETCH(bool, schliessen);
    QFETCH(QString, antwort);
    Arbeitsberichtstest u;
    KopfAnlegen(2, 10);
    KopfAnlegen(5, 10);
    Ausfuehren(QStringLiteral("INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, "
                              "AnzahlStunden, Taetigkeit) VALUES (2, ?, 2, 1, 'Zweite')"),
               {Jahr()});
    auto* f = u.editor(QStringLiteral("Bearbeiten"));
    QPointer<QWidget> fenster = f;
    Register(f)->setCurrentIndex(seite);
    const QString vorher = seite == 0 ? QStringLiteral("Bericht 2") : QStringLiteral("Beratung");
    const auto text = [&] {
        return seite == 0 ? Text(f, QStringLiteral("txtBemerkungen"))->toPlainText()
                          : Pos(f, 6)->text();
    };
    QCOMPARE(text(), vorher);
    // Walking without a change asks nothing.
    Klicken(f, QStringLiteral("cmdNav(3)"));
    Klicken(f, QStringLiteral("cmdNav(0)"));
    QCOMPARE(u.skript->anzahl(), 0);

    if (seite == 0) {
        Text(f, QStringLiteral("txtBemerkungen"))->moveCursor(QTextCursor::End);
        QTest::keyClicks(Text(f, QStringLiteral("txtBemerkungen")), QStringLiteral(" neu"));
    } else {
        Pos(f, 6)->end(false);
        QTest::keyClicks(Pos(f, 6), QStringLiteral(" neu"));
    }
    QCOMPARE(text(), vorher + QStringLiteral(" neu"));
    // The answer is set before leaving, so the question is answered as soon as it appears. Closing
    // posts the window's deletion, and sending the DeferredDelete events carries it out, so the
    // QPointer shows whether the window is gone.
    u.skript->antworte(antwort);
    if (schliessen) {
        u.bereich.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        Klicken(f, QStringLiteral("cmdNav(3)"));
    }
    // The first recorded message must be the question that offers a cancel choice.
    QCOMPARE(u.skript->gezeigt().value(0).text, QStringLiteral("Änderungen speichern?"));
    QCOMPARE(u.skript->gezeigt().value(0).art,
             kalvento::shell::SkriptMeldungsdienst::Art::FrageMitAbbrechen);
    // Only Abbrechen keeps the window open and the typed text; Nein while walking drops the text
    // and shows the last report or position.
    const bool bleibt = antwort == QLatin1String("Abbrechen");
    QCOMPARE(fenster.isNull(), schliessen && !bleibt);
    if (bleibt)
        QCOMPARE(text(), vorher + QStringLiteral(" neu"));
    else if (!schliessen && antwort == QLatin1String("Nein"))
        QCOMPARE(text(), seite == 0 ? QStringLiteral("Bericht 5") : QStringLiteral("Zweite"));
    // The database holds the typed text only after Ja; Nein and Abbrechen leave the stored value
    // as it was.
    const QString gespeichert =
        seite == 0
            ? Wert(QStringLiteral("SELECT Bemerkung FROM Arbeitskopf WHERE ArbeitsNr = 2"))
                  .toString()
            : Wert(QStringLiteral("SELECT Taetigkeit FROM ArbeitsPositionen WHERE ArbeitsNr = 2 "
                                  "AND Position = 1"))
                  .toString();
    QCOMPARE(gespeichert,
             antwort == QLatin1String("Ja") ? vorher + QStringLiteral(" neu") : vorher);
}

QTEST_MAIN(TestFrmArbeitszeit)
#include "tst_frmarbeitszeit.moc"
