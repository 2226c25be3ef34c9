// The project window on its real widgets: a project with positions made, changed, locked
// and printed; the position numbering when a project is reopened; the overview totals;
// the refusals of bad input; locked products are not offered.
#include "frmmdi.h"
#include "katalogtest.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

using namespace kalvento;
using namespace kalvento::catalogue;
using kalvento::shell::Symbol;
using namespace testhilfe;

namespace {

// A new project's header and its first position in the window, not yet stored.
void ProjektBeginnen(QWidget* f) {
    // The choices are made by their shown text, so product 1 must be stored before this runs; the
    // callers insert it with ProduktEintragen, and customer 1 comes from the fixture.
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("1"));
    Waehlen(Liste(f, QStringLiteral("cmbSoftware")), QStringLiteral("1"));
    Waehlen(Liste(f, QStringLiteral("cmbMitarbeiter")), QStringLiteral("Administrator"));
    Setzen(f, QStringLiteral("txtProjekt(0)"), QStringLiteral("Einführung Lager"));
    Setzen(f, QStringLiteral("txtProjekt(1)"), QStringLiteral("Lager beim Kunden einrichten"));
    Setzen(f, QStringLiteral("txtDatumVon"), QStringLiteral("01.03.2026"));
    Setzen(f, QStringLiteral("txtDatumBis"), QStringLiteral("30.04.2026"));
    Haken(f, QStringLiteral("chkBudgetJN"))->setChecked(true);
    // The budget is typed with a German thousands dot; the first test expects it stored as 5000
    // and shown back as "5.000,00".
    Setzen(f, QStringLiteral("txtProjektkosten"), QStringLiteral("5.000"));
    // The position fields are on the second tab, index 1.
    Register(f)->setCurrentIndex(1);
    Setzen(f, QStringLiteral("txtPosition(0)"), QStringLiteral("Analyse"));
    Setzen(f, QStringLiteral("txtPosition(1)"), QStringLiteral("Abläufe aufnehmen"));
    // Position 1 gets cost 1.000, margin 100 and duration 3; the first test expects the duration
    // to stay in the fields after this position is stored.
    Setzen(f, QStringLiteral("txtPosition(2)"), QStringLiteral("1.000"));
    Setzen(f, QStringLiteral("txtPosition(3)"), QStringLiteral("100"));
    Setzen(f, QStringLiteral("txtPosition(4)"), QStringLiteral("3"));
}

} // namespace

// Each private slot is one Qt test; a slot ending in _data supplies the rows for the slot of the
// same name, which reads them with QFETCH.
class TestFrmProjekt : public QObject {
    Q_OBJECT

private slots:
    // KATALOG_ENGINE fetches a bool column "server", so Engines() must provide it; the test then
    // runs once per database, and the server row is skipped when no test server is available.
    void projektMitPositionenAnlegenAendernSperrenDrucken_data() { Engines(); }
    void projektMitPositionenAnlegenAendernSperrenDrucken();
    void positionsnummerBeimWiederoeffnen();
    void uebersichtSummen();
    void ungueltigeEingabeSpeichertNichts_data();
    void ungueltigeEingabeSpeichertNichts();
    void aendernPrueftDaten();
    void gesperrteSoftwareWirdNichtAngeboten();
    void ohneProjektKeineAusgabe();
    void menueUndSymbolleisteOeffnenDasFenster();
    void ungespeicherteAenderungen_data();
    void ungespeicherteAenderungen();
};

void TestFrmProjekt::projektMitPositionenAnlegenAendernSperrenDrucken() {
    KATALOG_ENGINE(u);
    ProduktEintragen(1, QStringLiteral("Lager"));
    // No project is stored, so the window starts empty in mode "Erstellen".
    auto* f = u.projekt(QStringLiteral("Erstellen"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Projektverwaltung  [Erstellen]"));
    ProjektBeginnen(f);
    QCOMPARE(Text(f, QStringLiteral("txtKunde(1)")), QStringLiteral("Muster GmbH"));
    QCOMPARE(Text(f, QStringLiteral("txtSoftware(0)")), QStringLiteral("Lager"));
    // Before anything is stored, the first position number is already shown as 1.
    QCOMPARE(Text(f, QStringLiteral("txtPositionID")), QStringLiteral("1"));
    // The first cmdNew stores the header and position 1 together: the project gets number 1, the
    // fields move on to position 2 and the duration 3 stays filled in.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(Text(f, QStringLiteral("txtProjektID")), QStringLiteral("1"));
    QCOMPARE(Text(f, QStringLiteral("txtPositionID")), QStringLiteral("2"));
    QCOMPARE(Text(f, QStringLiteral("txtPosition(4)")), QStringLiteral("3")); // kept
    Setzen(f, QStringLiteral("txtPosition(0)"), QStringLiteral("Einrichtung"));
    Setzen(f, QStringLiteral("txtPosition(1)"), QStringLiteral("Programme einrichten"));
    Setzen(f, QStringLiteral("txtPosition(2)"), QStringLiteral("500"));
    Setzen(f, QStringLiteral("txtPosition(3)"), QStringLiteral("50"));
    // A comma is the decimal sign here; the value is expected back as 2.5 in the table.
    Setzen(f, QStringLiteral("txtPosition(4)"), QStringLiteral("2,5"));
    Haken(f, QStringLiteral("chkAbgeschlossenJN"))->setChecked(true);
    // The second cmdNew stores position 2 under the existing project; the header count below stays
    // at 1.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(Anzahl(QStringLiteral("ProjektKopf WHERE KundenNr = 1 AND SoftwareID = 1 AND "
                                   "Leiter = 'Administrator' AND BudgetJN = 1 AND Budgetkosten "
                                   "= 5000 AND Anwender = 'Tester'")),
             1);
    // Dates typed as dd.MM.yyyy are expected as real dates in the table, not as text.
    QCOMPARE(Wert(QStringLiteral("SELECT Beginn FROM ProjektKopf")).toDate(), QDate(2026, 3, 1));
    QCOMPARE(Wert(QStringLiteral("SELECT Ende FROM ProjektKopf")).toDate(), QDate(2026, 4, 30));
    QCOMPARE(Anzahl(QStringLiteral("Projektpositionen WHERE PositionID = 2 AND Dauer = 2.5 AND "
                                   "Projektkosten = 500 AND AbgeschlossenJN = 1")),
             1);
    // The "Prj" number series advanced only once, although cmdNew was clicked twice.
    QCOMPARE(Nummernstand(QStringLiteral("Prj")), 1);

    // Changed: no start date, not budgeted, locked; nothing can be deleted.
    f = u.projekt(QStringLiteral("Bearbeiten"));
    QCOMPARE(Text(f, QStringLiteral("txtProjekt(0)")), QStringLiteral("Einführung Lager"));
    QCOMPARE(Text(f, QStringLiteral("txtProjektkosten")), QStringLiteral("5.000,00"));
    // An empty start date is expected to be stored as Null.
    Setzen(f, QStringLiteral("txtDatumVon"), QString());
    Haken(f, QStringLiteral("chkBudgetJN"))->setChecked(false);
    Haken(f, QStringLiteral("chkSperreKopf"))->setChecked(true);
    FunktionAusfuehren(f, QStringLiteral("Ändern"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Projektdaten erfolgreich geändert!"));
    QVERIFY(Wert(QStringLiteral("SELECT Beginn FROM ProjektKopf")).isNull());
    // Unticking the budget stores 0 as the budget cost, although the field still shows 5.000,00,
    // and the change is recorded under the user "Tester".
    QCOMPARE(Anzahl(QStringLiteral("ProjektKopf WHERE BudgetJN = 0 AND Budgetkosten = 0 AND "
                                   "SperreJN = 1 AND Aenderungsanwender = 'Tester'")),
             1);
    // Deleting is refused with a message and leaves the header row in place.
    FunktionAusfuehren(f, QStringLiteral("Löschen"));
    QCOMPARE(u.skript->letzte().text,
             QStringLiteral("Sie dürfen kein Projekt aus der Datenbank löschen.\n"
                            "Sperren Sie stattdessen das Projekt."));
    QCOMPARE(Anzahl(QStringLiteral("ProjektKopf")), 1);

    // The finished mark is shown back with its position.
    Register(f)->setCurrentIndex(1);
    // cmdNav(3) moves to position 2, the one stored with duration 2,5 and the finished mark.
    Klicken(f, QStringLiteral("cmdNav(3)"));
    QCOMPARE(Text(f, QStringLiteral("txtPosition(4)")), QStringLiteral("2,5"));
    QVERIFY(Haken(f, QStringLiteral("chkAbgeschlossenJN"))->isChecked());

    // The preview is counted by the fixture, and the print target records one job, compared below
    // as the list {1}.
    FunktionAusfuehren(f, QStringLiteral("Vorschau"));
    QCOMPARE(u.vorschauen, 1);
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    QCOMPARE(u.drucker->auftraege, QList<int>{1});
}

void TestFrmProjekt::positionsnummerBeimWiederoeffnen() {
    // There is no _data slot here, so the default constructor runs the test on the file database
    // only.
    Katalogtest u;
    ProduktEintragen(1, QStringLiteral("Lager"));
    ProjektEintragen(1, QStringLiteral("Lager bei Muster"));
    for (int p = 1; p <= 3; ++p)
        ProjektpositionEintragen(1, p, QStringLiteral("Phase %1").arg(p), 100, 10, 1);
    auto* f = u.projekt(QStringLiteral("Bearbeiten"));
    Register(f)->setCurrentIndex(1);
    // On opening, the first stored position is shown.
    QCOMPARE(Text(f, QStringLiteral("txtPositionID")), QStringLiteral("1"));
    Setzen(f, QStringLiteral("txtPosition(0)"), QStringLiteral("Phase eins"));
    // cmdNew stores the shown position 1 under its own number with the new name. The next new
    // position then gets 4, one past the highest stored number 3, and not a number that already
    // exists.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(Text(f, QStringLiteral("txtPositionID")), QStringLiteral("4"));
    Setzen(f, QStringLiteral("txtPosition(0)"), QStringLiteral("Abnahme"));
    Setzen(f, QStringLiteral("txtPosition(1)"), QStringLiteral("Abnahme beim Kunden"));
    Klicken(f, QStringLiteral("cmdNew"));
    // Positions 2 and 3 must keep their inserted names, so only positions 1 and 4 were written.
    const QStringList namen{"Phase eins", "Phase 2", "Phase 3", "Abnahme"};
    for (int p = 1; p <= 4; ++p)
        QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Projektpositionen WHERE ProjektID = 1 AND "
                                     "PositionID = ?"),
                      {p})
                     .toString(),
                 namen.at(p - 1));
}

void TestFrmProjekt::uebersichtSummen() {
    Katalogtest u;
    ProduktEintragen(1, QStringLiteral("Lager"));
    ProjektEintragen(1, QStringLiteral("Lager bei Muster"));
    ProjektpositionEintragen(1, 1, QStringLiteral("Analyse"), 1000, 100, 3);
    ProjektpositionEintragen(1, 2, QStringLiteral("Einrichtung"), 500, 50, 2.5);
    // Position 1 is marked finished directly in the table, so the overview has to show one
    // finished row and one open row.
    Ausfuehren(QStringLiteral("UPDATE Projektpositionen SET AbgeschlossenJN = 1 WHERE "
                              "PositionID = 1"));
    auto* f = u.projekt(QStringLiteral("Bearbeiten"));
    // The overview is on the third tab, index 2.
    Register(f)->setCurrentIndex(2);
    // Worked sums: costs 1000 + 500 = 1.500,00 €, margins 100 + 50 = 150,00 €, durations 3 + 2,5 =
    // 5,5 days. The finished mark does not keep position 1 out of the totals.
    QCOMPARE(Summe(f), QStringLiteral("Gesamtkosten: 1.500,00 €\nMarge: 150,00 €\nDauer: 5,5 Tg."));
    auto* liste = Steuerelement<QTreeWidget>(f, QStringLiteral("lvTable"));
    QCOMPARE(liste->topLevelItemCount(), 2);
    // Column 3 holds the cost, column 5 the duration in days and column 6 the state of the
    // position.
    QCOMPARE(liste->topLevelItem(0)->text(3), QStringLiteral("1.000,00 €"));
    QCOMPARE(liste->topLevelItem(1)->text(5), QStringLiteral("2,5 Tg."));
    QCOMPARE(liste->topLevelItem(0)->text(6), QStringLiteral("Abgeschlossen"));
    QCOMPARE(liste->topLevelItem(1)->text(6), QStringLiteral("Offen"));
    // The project is stored with KundenNr 1, so the heading is expected to name that fixture
    // customer.
    QVERIFY(Steuerelement<QLabel>(f, QStringLiteral("lblProjektUberschrift(1)"))
                ->text()
                .contains(QStringLiteral("Muster GmbH")));
    // The signal is emitted directly instead of clicking with the mouse. The help text then shows
    // the position's description, which ProjektpositionEintragen builds as the name plus " beim
    // Kunden".
    emit liste->itemClicked(liste->topLevelItem(1), 0);
    QCOMPARE(Text(f, QStringLiteral("txtHilfstext")), QStringLiteral("Einrichtung beim Kunden"));
}

// Each row changes one field after ProjektBeginnen has filled in a valid project, and names the
// message expected at the start of the refusal.
void TestFrmProjekt::ungueltigeEingabeSpeichertNichts_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Kosten keine Zahl") << "txtPosition(2)"
                                       << "viel"
                                       << "Positionskosten: \"viel\" ist kein gültiger Betrag.";
    // An amount with three decimal places is refused like text.
    QTest::newRow("Marge drei Stellen") << "txtPosition(3)"
                                        << "1,234"
                                        << "Marge: \"1,234\" ist kein gültiger Betrag.";
    QTest::newRow("Dauer keine Zahl") << "txtPosition(4)"
                                      << "zwei"
                                      << "Dauer: \"zwei\" ist keine gültige Anzahl Tage.";
    // A negative duration gets the same message as a non-number.
    QTest::newRow("Dauer negativ") << "txtPosition(4)"
                                   << "-1"
                                   << "Dauer: \"-1\" ist keine gültige Anzahl Tage.";
    // An empty duration has its own message, while an empty margin (last row) counts as a missing
    // field.
    QTest::newRow("Dauer leer") << "txtPosition(4)"
                                << ""
                                << "Dauer: Bitte geben Sie die Anzahl Tage ein";
    QTest::newRow("Budget keine Zahl") << "txtProjektkosten"
                                       << "5.000 EUR"
                                       << "Kosten: \"5.000 EUR\" ist kein gültiger Betrag.";
    QTest::newRow("Datum gibt es nicht") << "txtDatumVon"
                                         << "31.02.2026"
                                         << "Beginn: Das Datum \"31.02.2026\" gibt es nicht.";
    // ProjektBeginnen sets the start to 01.03.2026, so the end 28.02.2026 lies before it.
    QTest::newRow("Ende vor Beginn")
        << "txtDatumBis"
        << "28.02.2026"
        << "Das geplante Ende (28.02.2026) liegt vor dem Beginn (01.03.2026) des Projekts.";
    QTest::newRow("Projektname fehlt") << "txtProjekt(0)"
                                       << ""
                                       << "Sie haben 1 Feld(er) nicht mit Daten gefüllt.";
    QTest::newRow("Marge fehlt") << "txtPosition(3)"
                                 << ""
                                 << "Sie haben 1 Feld(er) nicht mit Daten gefüllt.";
}

void TestFrmProjekt::ungueltigeEingabeSpeichertNichts() {
    QFETCH(QString, feld);
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    Katalogtest u;
    ProduktEintragen(1, QStringLiteral("Lager"));
    auto* f = u.projekt(QStringLiteral("Erstellen"));
    ProjektBeginnen(f);
    Setzen(f, feld, text);
    Klicken(f, QStringLiteral("cmdNew"));
    // startsWith leaves room for text after the message; on failure the real message is printed.
    QVERIFY2(u.skript->letzte().text.startsWith(meldung), qPrintable(u.skript->letzte().text));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Fehler);
    // A refused save stores neither the header nor a position, does not advance the "Prj" number
    // series, and leaves the project number field empty.
    QCOMPARE(Anzahl(QStringLiteral("ProjektKopf")), 0);
    QCOMPARE(Anzahl(QStringLiteral("Projektpositionen")), 0);
    QCOMPARE(Nummernstand(QStringLiteral("Prj")), 0);
    QCOMPARE(Text(f, QStringLiteral("txtProjektID")), QString());
}

void TestFrmProjekt::aendernPrueftDaten() {
    Katalogtest u;
    ProduktEintragen(1, QStringLiteral("Lager"));
    ProjektEintragen(1, QStringLiteral("Lager bei Muster"));
    auto* f = u.projekt(QStringLiteral("Bearbeiten"));
    // ProjektEintragen stores the start as 01.03.2026, so this end lies before it.
    Setzen(f, QStringLiteral("txtDatumBis"), QStringLiteral("01.01.2026"));
    FunktionAusfuehren(f, QStringLiteral("Ändern"));
    QVERIFY(u.skript->letzte().text.startsWith(QStringLiteral("Das geplante Ende (01.01.2026)")));
    // The refused change leaves the stored end date as it was.
    QCOMPARE(Wert(QStringLiteral("SELECT Ende FROM ProjektKopf")).toDate(), QDate(2026, 4, 30));
    Setzen(f, QStringLiteral("txtDatumBis"), QStringLiteral("30.06.2026"));
    // ProjektEintragen stores BudgetJN as 0, so the budget cost of 12,5 must not reach the table,
    // while the new end date is stored.
    Setzen(f, QStringLiteral("txtProjektkosten"), QStringLiteral("12,5"));
    FunktionAusfuehren(f, QStringLiteral("Ändern"));
    QCOMPARE(Wert(QStringLiteral("SELECT Ende FROM ProjektKopf")).toDate(), QDate(2026, 6, 30));
    // Not budgeted: the cost field's amount is not stored.
    QCOMPARE(Wert(QStringLiteral("SELECT Budgetkosten FROM ProjektKopf")).toDouble(), 0.0);
}

void TestFrmProjekt::gesperrteSoftwareWirdNichtAngeboten() {
    Katalogtest u;
    ProduktEintragen(1, QStringLiteral("Lager"));
    // Product 2 is locked, but project 1 uses it.
    ProduktEintragen(2, QStringLiteral("Kasse"), true);
    ProduktEintragen(3, QStringLiteral("Lohn"));
    ProjektEintragen(1, QStringLiteral("Kasse bei Muster"), 2);
    auto* f = u.projekt(QStringLiteral("Erstellen"));
    QComboBox* liste = Liste(f, QStringLiteral("cmbSoftware"));
    QStringList angeboten;
    for (int i = 0; i < liste->count(); ++i)
        angeboten << liste->itemText(i);
    // The list shows the product numbers; the locked product 2 is left out in mode "Erstellen".
    QCOMPARE(angeboten, QStringList({"1", "3"}));
    // Locked in the catalogue while the project window is open: no longer offered.
    Waehlen(liste, QStringLiteral("3"));
    auto* katalog = u.software(QStringLiteral("Bearbeiten"));
    // cmdNav(3) reaches "Lohn", product 3.
    Klicken(katalog, QStringLiteral("cmdNav(3)"));
    QCOMPARE(Text(katalog, QStringLiteral("txtSoftware(0)")), QStringLiteral("Lohn"));
    Haken(katalog, QStringLiteral("chkSperreKopf"))->setChecked(true);
    FunktionAusfuehren(katalog, QStringLiteral("Ändern"));
    // Storing the lock in the catalogue window updates the open project window: only product 1 is
    // left, nothing is chosen and the product name field is empty.
    QCOMPARE(liste->count(), 1);
    QCOMPARE(liste->currentIndex(), -1);
    QCOMPARE(Text(f, QStringLiteral("txtSoftware(0)")), QString());
    // A project keeps the locked product it uses and can still be changed.
    f = u.projekt(QStringLiteral("Bearbeiten"));
    // liste is still the combo box taken from the window opened in "Erstellen"; it is expected to
    // show product 2, which project 1 uses.
    QCOMPARE(liste->currentText(), QStringLiteral("2"));
    QCOMPARE(Text(f, QStringLiteral("txtSoftware(0)")), QStringLiteral("Kasse"));
    // Changing a project whose product is locked still succeeds.
    FunktionAusfuehren(f, QStringLiteral("Ändern"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Projektdaten erfolgreich geändert!"));
}

void TestFrmProjekt::ohneProjektKeineAusgabe() {
    Katalogtest u;
    // With no project stored, both modes refuse preview and print with a message each.
    for (const QString& modus : {QStringLiteral("Erstellen"), QStringLiteral("Bearbeiten")}) {
        auto* f = u.projekt(modus);
        FunktionAusfuehren(f, QStringLiteral("Vorschau"));
        QCOMPARE(u.skript->letzte().text, QStringLiteral("Kein Projekt zum Anzeigen ausgewählt!"));
        FunktionAusfuehren(f, QStringLiteral("Drucken"));
        QCOMPARE(u.skript->letzte().text, QStringLiteral("Kein Projekt zum Drucken ausgewählt!"));
    }
    // Neither the preview counter nor the print target was used.
    QCOMPARE(u.vorschauen, 0);
    QVERIFY(u.drucker->auftraege.isEmpty());
}

void TestFrmProjekt::menueUndSymbolleisteOeffnenDasFenster() {
    Katalogtest u;
    shell::frmMDI mdi;
    // Two menu entries and the toolbar action named "Projekt" are tried; the toolbar action opens
    // the window in mode "Erstellen".
    const QList<QPair<QAction*, QString>> wege = {
        {mdi.aktion(QStringLiteral("mnuProjekteErstellen")), QStringLiteral("Erstellen")},
        {mdi.aktion(QStringLiteral("mnuProjekteBearbeiten")), QStringLiteral("Bearbeiten")},
        {mdi.findChild<QAction*>(QStringLiteral("Projekt")), QStringLiteral("Erstellen")}};
    for (const auto& [aktion, modus] : wege) {
        QVERIFY(aktion && aktion->isEnabled());
        aktion->trigger();
        // Each action must leave an open frmProjekt in the expected mode; the title has two spaces
        // before the bracket.
        auto* f = qobject_cast<frmProjekt*>(shell::OffenesFenster("frmProjekt"));
        QVERIFY(f);
        QCOMPARE(f->modus(), modus);
        QCOMPARE(f->windowTitle(), QStringLiteral("Projektverwaltung  [") + modus + "]");
    }
}

// A typed project description or position name not yet stored: leaving the project or the
// position asks "Änderungen speichern?"; "Abbrechen" stays with the text, "Nein" walks on
// without storing, "Ja" stores first.
void TestFrmProjekt::ungespeicherteAenderungen_data() {
    // The tab index is also the page whose field gets changed.
    QTest::addColumn<int>("seite"); // 0: the project, 1: a position
    QTest::addColumn<QString>("antwort");
    // Two pages times three answers make six rows.
    for (int seite : {0, 1})
        for (const char* antwort : {"Abbrechen", "Nein", "Ja"})
            QTest::addRow("%s %s", seite == 0 ? "Projekt" : "Position", antwort)
                << seite << QString::fromUtf8(antwort);
}

void TestFrmProjekt::ungespeicherteAenderungen() {
    QFETCH(int, seite);
    QFETCH(QString, antwort);
    Katalogtest u;
    ProduktEintragen(1, QStringLiteral("Lager"));
    // A second project and a second position are stored, so that cmdNav(2) has somewhere to go on
    // both pages.
    ProjektEintragen(1, QStringLiteral("Erstes"));
    ProjektEintragen(2, QStringLiteral("Zweites"));
    ProjektpositionEintragen(1, 1, QStringLiteral("Phase 1"), 100, 10, 1);
    ProjektpositionEintragen(1, 2, QStringLiteral("Phase 2"), 100, 10, 1);
    auto* f = u.projekt(QStringLiteral("Bearbeiten"));
    Register(f)->setCurrentIndex(seite);
    const QString feld =
        seite == 0 ? QStringLiteral("txtProjekt(1)") : QStringLiteral("txtPosition(0)");
    // "Memo" is the description ProjektEintragen stores, shown in txtProjekt(1).
    const QString vorher = seite == 0 ? QStringLiteral("Memo") : QStringLiteral("Phase 1");
    QCOMPARE(Text(f, feld), vorher);
    // The text is typed by keystrokes rather than set, the same way a user's typing arrives in the
    // window.
    Anhaengen(f, feld, QStringLiteral(" neu"));
    // The answer is scripted before the question comes up, because the question is asked during
    // the click below.
    u.skript->antworte(antwort);
    Klicken(f, QStringLiteral("cmdNav(2)"));
    // The first message shown must be the question, not a later one.
    QCOMPARE(u.skript->gezeigt().value(0).text, QStringLiteral("Änderungen speichern?"));
    // "Abbrechen" keeps the typed text in the field; the other answers move on to the next
    // position or project.
    if (antwort == QLatin1String("Abbrechen"))
        QCOMPARE(Text(f, feld), vorher + QStringLiteral(" neu"));
    else if (seite == 1) // the next position
        QCOMPARE(Text(f, feld), QStringLiteral("Phase 2"));
    else // the next project
        QCOMPARE(Text(f, QStringLiteral("txtProjekt(0)")), QStringLiteral("Zweites"));
    // The stored value is read back from the table for the page that was changed.
    const QString gespeichert =
        seite == 0 ? Wert(QStringLiteral("SELECT Beschreibung FROM ProjektKopf WHERE ProjektID "
                                         "= 1"))
                         .toString()
                   : Wert(QStringLiteral("SELECT Name FROM Projektpositionen WHERE ProjektID = 1 "
                                         "AND PositionID = 1"))
                         .toString();
    // Only "Ja" stores the typed text; "Nein" and "Abbrechen" leave the old value in the table.
    QCOMPARE(gespeichert,
             antwort == QLatin1String("Ja") ? vorher + QStringLiteral(" neu") : vorher);
}

QTEST_MAIN(TestFrmProjekt)
#include "tst_frmprojekt.moc"
