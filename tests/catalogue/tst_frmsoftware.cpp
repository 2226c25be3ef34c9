// The software catalogue on its real widgets: a product with modules made, changed, locked
// and printed; the module numbering when a product is reopened; the overview totals; the
// refusals of bad input; the product and its first module in one transaction.
#include "frmmdi.h"
#include "katalogtest.h"
#include "software.h"

#include <QAction>
#include <QLabel>
#include <QPointer>

using namespace kalvento;
using namespace kalvento::catalogue;
using kalvento::shell::Symbol;
using namespace testhilfe;

// Each private slot is one Qt test; the two slots with Engines() as their data run once on the
// file database and once on the test server.
class TestFrmSoftware : public QObject {
    Q_OBJECT

private slots:
    void produktMitModulenAnlegenAendernSperrenDrucken_data() { Engines(); }
    void produktMitModulenAnlegenAendernSperrenDrucken();
    void modulnummerBeimWiederoeffnen_data() { Engines(); }
    void modulnummerBeimWiederoeffnen();
    void uebersichtSummen();
    void ungueltigeEingabeSpeichertNichts_data();
    void ungueltigeEingabeSpeichertNichts();
    void verlassenDesBetragsfelds();
    void ohneProduktKeineAusgabe();
    void produktUndErstesModulGemeinsam();
    void menueUndSymbolleisteOeffnenDasFenster();
    void ungespeicherteAenderungen_data();
    void ungespeicherteAenderungen();
};

void TestFrmSoftware::produktMitModulenAnlegenAendernSperrenDrucken() {
    // The server row is skipped when no test server is available.
    KATALOG_ENGINE(u);
    auto* f = u.software(QStringLiteral("Erstellen"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Softwareverwaltung  [Erstellen]"));
    // In mode "Erstellen" the first navigation button is hidden, not just disabled.
    QVERIFY(!Knopf(f, QStringLiteral("cmdNav(0)"))->isVisibleTo(f));
    Setzen(f, QStringLiteral("txtSoftware(0)"), QStringLiteral("Lohnbuchhaltung"));
    Setzen(f, QStringLiteral("txtSoftware(1)"), QStringLiteral("2.1"));
    Setzen(f, QStringLiteral("txtSoftware(2)"), QStringLiteral("Löhne und Gehälter"));
    // "Hinzufügen" stores the product header alone and shows its new number 1.
    FunktionAusfuehren(f, QStringLiteral("Hinzufügen"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Softwarekopf angelegt..."));
    QCOMPARE(Text(f, QStringLiteral("txtSoftwareID")), QStringLiteral("1"));
    // A second "Hinzufügen" must neither store a second header nor advance the "Sof" number
    // series.
    FunktionAusfuehren(f, QStringLiteral("Hinzufügen")); // the header exists already
    QCOMPARE(Anzahl(QStringLiteral("SoftwareKopf")), 1);
    QCOMPARE(Nummernstand(QStringLiteral("Sof")), 1);

    // The module tab starts at module 1, with a label made of the product name and its version.
    Register(f)->setCurrentIndex(1);
    QCOMPARE(Text(f, QStringLiteral("txtModulID")), QStringLiteral("1"));
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblSoftwareBeschreibung(0)"))->text(),
             QStringLiteral("Lohnbuchhaltung Version: 2.1"));
    // The loop stores two modules with the same amounts; "1.250,5" uses the German thousands dot
    // and decimal comma, so it is expected as 1250.5.
    const QStringList module{QStringLiteral("Basis"), QStringLiteral("Export")};
    for (const QString& name : module) {
        Setzen(f, QStringLiteral("txtModul(0)"), name);
        Setzen(f, QStringLiteral("txtModul(1)"), name + QStringLiteral(" der Löhne"));
        Setzen(f, QStringLiteral("txtModul(2)"), QStringLiteral("1.250,5"));
        Setzen(f, QStringLiteral("txtModul(3)"), QStringLiteral("99,99"));
        Klicken(f, QStringLiteral("cmdNew"));
    }
    // After each cmdNew the fields show the next number, here 3, and the cost is reset to 0,00.
    QCOMPARE(Text(f, QStringLiteral("txtModulID")), QStringLiteral("3"));
    QCOMPARE(Text(f, QStringLiteral("txtModul(2)")), QStringLiteral("0,00"));
    QCOMPARE(Anzahl(QStringLiteral("Softwarepositionen WHERE SoftwareID = 1 AND Modulkosten = "
                                   "1250.5 AND Marge = 99.99")),
             2);
    // The loop order decides the numbers: "Basis" is module 1 and "Export" module 2.
    QCOMPARE(
        Wert(QStringLiteral("SELECT Name FROM Softwarepositionen WHERE ModulID = 2")).toString(),
        QStringLiteral("Export"));

    // Changed and locked in mode "Bearbeiten"; nothing can be deleted.
    f = u.software(QStringLiteral("Bearbeiten"));
    QCOMPARE(Text(f, QStringLiteral("txtSoftware(0)")), QStringLiteral("Lohnbuchhaltung"));
    QCOMPARE(Text(f, QStringLiteral("txtSoftware(2)")), QStringLiteral("Löhne und Gehälter"));
    Setzen(f, QStringLiteral("txtSoftware(1)"), QStringLiteral("2.2"));
    Haken(f, QStringLiteral("chkSperreKopf"))->setChecked(true);
    FunktionAusfuehren(f, QStringLiteral("Ändern"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Softwaredaten erfolgreich geändert!"));
    QCOMPARE(Wert(QStringLiteral("SELECT Version FROM SoftwareKopf")).toString(),
             QStringLiteral("2.2"));
    QCOMPARE(Wert(QStringLiteral("SELECT SperreJN FROM SoftwareKopf")).toInt(), 1);
    // With the only product locked, SoftwareAuslesen() is expected to return nothing.
    QVERIFY(SoftwareAuslesen().isEmpty());
    // Deleting is refused; the header and both modules stay in the tables.
    FunktionAusfuehren(f, QStringLiteral("Löschen"));
    QCOMPARE(u.skript->letzte().text,
             QStringLiteral("Sie dürfen kein Softwareprodukt aus der Datenbank löschen.\n"
                            "Sperren Sie stattdessen die Software."));
    QCOMPARE(Anzahl(QStringLiteral("SoftwareKopf")), 1);
    QCOMPARE(Anzahl(QStringLiteral("Softwarepositionen")), 2);

    FunktionAusfuehren(f, QStringLiteral("Vorschau"));
    QCOMPARE(u.vorschauen, 1);
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    QCOMPARE(u.drucker->auftraege, QList<int>{1});
}

void TestFrmSoftware::modulnummerBeimWiederoeffnen() {
    KATALOG_ENGINE(u);
    ProduktEintragen(1, QStringLiteral("Lager"));
    // Product 2 has no modules; it is used at the end to show that numbering starts again at 1.
    ProduktEintragen(2, QStringLiteral("Kasse"));
    for (int m = 1; m <= 3; ++m)
        ModulEintragen(1, m, QStringLiteral("Modul %1").arg(m), 100, 10);
    auto* f = u.software(QStringLiteral("Bearbeiten"));
    Register(f)->setCurrentIndex(1);
    QCOMPARE(Text(f, QStringLiteral("txtModulID")), QStringLiteral("1"));
    // On the first module the first two navigation buttons are disabled and the last two enabled.
    QCOMPARE(Navigation(f), QStringLiteral("0011"));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(Text(f, QStringLiteral("txtModul(0)")), QStringLiteral("Modul 2"));

    // The shown module is changed under its own number ...
    Setzen(f, QStringLiteral("txtModul(0)"), QStringLiteral("Modul zwei"));
    // cmdNew stores the shown module 2 under its own number. The fields then show 4, one past the
    // highest stored number 3, not the next existing number.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Softwarepositionen WHERE SoftwareID = 1 AND "
                                 "ModulID = 2"))
                 .toString(),
             QStringLiteral("Modul zwei"));
    // ... and the next one is new with the next free number, never an existing one.
    QCOMPARE(Text(f, QStringLiteral("txtModulID")), QStringLiteral("4"));
    Setzen(f, QStringLiteral("txtModul(0)"), QStringLiteral("Neu"));
    Setzen(f, QStringLiteral("txtModul(1)"), QStringLiteral("Ein neues Modul"));
    // The new module gets number 4, and module 3 keeps its name.
    Klicken(f, QStringLiteral("cmdNew"));
    QCOMPARE(Anzahl(QStringLiteral("Softwarepositionen WHERE SoftwareID = 1")), 4);
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Softwarepositionen WHERE SoftwareID = 1 AND "
                                 "ModulID = 4"))
                 .toString(),
             QStringLiteral("Neu"));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM Softwarepositionen WHERE SoftwareID = 1 AND "
                                 "ModulID = 3"))
                 .toString(),
             QStringLiteral("Modul 3"));

    // The shown module deleted: the fields begin a new one.
    Klicken(f, QStringLiteral("cmdNav(0)"));
    u.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdDelete"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Softwareposition wurde gelöscht!"));
    QCOMPARE(Anzahl(QStringLiteral("Softwarepositionen WHERE SoftwareID = 1 AND ModulID = 1")), 0);
    // After the delete the fields begin a new module with number 5; the freed number 1 is not
    // reused.
    QCOMPARE(Text(f, QStringLiteral("txtModulID")), QStringLiteral("5"));

    // The next product without modules begins with module 1.
    Register(f)->setCurrentIndex(0);
    // On the product tab, cmdNav(2) moves on to "Kasse", which has no modules.
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(Text(f, QStringLiteral("txtSoftware(0)")), QStringLiteral("Kasse"));
    Register(f)->setCurrentIndex(1);
    QCOMPARE(Text(f, QStringLiteral("txtModulID")), QStringLiteral("1"));
    QCOMPARE(Text(f, QStringLiteral("txtModul(0)")), QString());
}

void TestFrmSoftware::uebersichtSummen() {
    Katalogtest u;
    ProduktEintragen(1, QStringLiteral("Lager"));
    ModulEintragen(1, 1, QStringLiteral("Eins"), 100, 10);
    ModulEintragen(1, 2, QStringLiteral("Zwei"), 200, 20);
    // A margin of -1 makes ModulEintragen store Null; the overview is expected to show it as 0,00
    // € and count it as 0.
    ModulEintragen(1, 3, QStringLiteral("Drei"), 300, -1); // no margin
    // Worked totals: costs 100 + 200 + 300 + 0,10 = 600,10 €, margins 10 + 20 + 0 + 0,20 = 30,20
    // €; the cent amounts check that the totals are rounded to two places without losing anything.
    ModulEintragen(1, 4, QStringLiteral("Cent"), 0.1, 0.2);
    auto* f = u.software(QStringLiteral("Bearbeiten"));
    Register(f)->setCurrentIndex(2);
    auto* liste = Steuerelement<QTreeWidget>(f, QStringLiteral("lvTable"));
    QCOMPARE(liste->topLevelItemCount(), 4);
    QCOMPARE(liste->topLevelItem(2)->text(4), QStringLiteral("0,00 €"));
    QCOMPARE(liste->topLevelItem(0)->text(3), QStringLiteral("100,00 €"));
    // Unlike the project overview, the sum has no line for duration.
    QCOMPARE(Summe(f), QStringLiteral("Gesamtkosten: 600,10 €\nMarge: 30,20 €"));
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblStunden"))->text(),
             QStringLiteral("Kostenübersicht"));
    // The help text shows the module description, which ModulEintragen builds as the name plus "
    // im Detail".
    emit liste->itemClicked(liste->topLevelItem(1), 0);
    QCOMPARE(Text(f, QStringLiteral("txtHilfstext")), QStringLiteral("Zwei im Detail"));
}

// Each row changes one field after a valid product and first module have been filled in.
void TestFrmSoftware::ungueltigeEingabeSpeichertNichts_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Kosten keine Zahl") << "txtModul(2)"
                                       << "abc"
                                       << "Modulkosten: \"abc\" ist kein gültiger Betrag.";
    // An amount with three decimal places is refused like text.
    QTest::newRow("Kosten drei Stellen") << "txtModul(2)"
                                         << "1,005"
                                         << "Modulkosten: \"1,005\" ist kein gültiger Betrag.";
    // A negative cost gets its own message.
    QTest::newRow("Kosten negativ") << "txtModul(2)"
                                    << "-5"
                                    << "Modulkosten: Der Betrag darf nicht negativ sein.";
    QTest::newRow("Marge keine Zahl") << "txtModul(3)"
                                      << "10 Euro"
                                      << "Marge: \"10 Euro\" ist kein gültiger Betrag.";
    // An empty module name or version counts as a missing field.
    QTest::newRow("Name fehlt") << "txtModul(0)"
                                << ""
                                << "Sie haben 1 Feld(er) nicht mit Daten gefüllt.";
    QTest::newRow("Version fehlt") << "txtSoftware(1)"
                                   << ""
                                   << "Sie haben 1 Feld(er) nicht mit Daten gefüllt.";
}

void TestFrmSoftware::ungueltigeEingabeSpeichertNichts() {
    QFETCH(QString, feld);
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    Katalogtest u;
    auto* f = u.software(QStringLiteral("Erstellen"));
    Setzen(f, QStringLiteral("txtSoftware(0)"), QStringLiteral("Lager"));
    Setzen(f, QStringLiteral("txtSoftware(1)"), QStringLiteral("1.0"));
    Register(f)->setCurrentIndex(1);
    Setzen(f, QStringLiteral("txtModul(0)"), QStringLiteral("Basis"));
    Setzen(f, QStringLiteral("txtModul(1)"), QStringLiteral("Grundfunktionen"));
    Setzen(f, QStringLiteral("txtModul(2)"), QStringLiteral("100"));
    Setzen(f, feld, text);
    // No header is stored yet, so cmdNew tries to store the product and its first module together.
    Klicken(f, QStringLiteral("cmdNew"));
    QVERIFY2(u.skript->letzte().text.startsWith(meldung), qPrintable(u.skript->letzte().text));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Fehler);
    // A refused save stores neither table, does not advance the "Sof" number series, and leaves
    // the product number field empty.
    QCOMPARE(Anzahl(QStringLiteral("SoftwareKopf")), 0);
    QCOMPARE(Anzahl(QStringLiteral("Softwarepositionen")), 0);
    QCOMPARE(Nummernstand(QStringLiteral("Sof")), 0);
    QCOMPARE(Text(f, QStringLiteral("txtSoftwareID")), QString());
}

void TestFrmSoftware::verlassenDesBetragsfelds() {
    Katalogtest u;
    // The window must really be shown, because this test checks keyboard focus.
    QVERIFY(u.anzeigen());
    auto* f = u.software(QStringLiteral("Erstellen"));
    Register(f)->setCurrentIndex(1);
    QLineEdit* kosten = Zeile(f, QStringLiteral("txtModul(2)"));
    // "1234,5" is expected to be reformatted to "1.234,50" when the field is left; "abc" is
    // cleared.
    for (const auto& [eingabe, danach] :
         {std::pair{QStringLiteral("1234,5"), QStringLiteral("1.234,50")},
          std::pair{QStringLiteral("abc"), QString()}}) {
        kosten->setFocus();
        // The focus arrives through the event loop, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(kosten->hasFocus());
        kosten->setText(eingabe);
        QTest::keyClick(kosten, Qt::Key_Tab);
        QCOMPARE(kosten->text(), danach);
    }
    // Only the invalid input shows a message, an error, and afterwards the focus is back in the
    // cost field.
    QCOMPARE(u.skript->anzahl(), 1);
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Es sind nur nummerische Werte zugelassen!"));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY(kosten->hasFocus());
}

void TestFrmSoftware::ohneProduktKeineAusgabe() {
    Katalogtest u;
    // With no product stored, both modes refuse preview and print with a message each.
    for (const QString& modus : {QStringLiteral("Erstellen"), QStringLiteral("Bearbeiten")}) {
        auto* f = u.software(modus);
        FunktionAusfuehren(f, QStringLiteral("Vorschau"));
        QCOMPARE(u.skript->letzte().text,
                 QStringLiteral("Keine Software zum Anzeigen ausgewählt!"));
        FunktionAusfuehren(f, QStringLiteral("Drucken"));
        QCOMPARE(u.skript->letzte().text, QStringLiteral("Keine Software zum Drucken ausgewählt!"));
    }
    QCOMPARE(u.vorschauen, 0);
    QVERIFY(u.drucker->auftraege.isEmpty());
}

void TestFrmSoftware::produktUndErstesModulGemeinsam() {
    Katalogtest u;
    // The module's row cannot be written: the product must not stay behind alone.
    Ausfuehren(QStringLiteral("CREATE TRIGGER ModulVerweigern BEFORE INSERT ON "
                              "Softwarepositionen BEGIN SELECT RAISE(ABORT, 'Testfehler'); END"));
    auto* f = u.software(QStringLiteral("Erstellen"));
    Setzen(f, QStringLiteral("txtSoftware(0)"), QStringLiteral("Lager"));
    Setzen(f, QStringLiteral("txtSoftware(1)"), QStringLiteral("1.0"));
    Register(f)->setCurrentIndex(1);
    Setzen(f, QStringLiteral("txtModul(0)"), QStringLiteral("Basis"));
    Setzen(f, QStringLiteral("txtModul(1)"), QStringLiteral("Grundfunktionen"));
    Setzen(f, QStringLiteral("txtModul(2)"), QStringLiteral("100"));
    // The header would be written, but the module insert fails.
    Klicken(f, QStringLiteral("cmdNew"));
    QVERIFY(u.skript->letzte().text.startsWith(QStringLiteral("Fehler ist aufgetreten")));
    // The header must not remain without its module: no header row, no number taken from "Sof", no
    // product number shown, and the typed module is still in the fields.
    QCOMPARE(Anzahl(QStringLiteral("SoftwareKopf")), 0);
    QCOMPARE(Nummernstand(QStringLiteral("Sof")), 0);
    QCOMPARE(Text(f, QStringLiteral("txtSoftwareID")), QString());
    QCOMPARE(Text(f, QStringLiteral("txtModul(0)")), QStringLiteral("Basis"));
}

void TestFrmSoftware::menueUndSymbolleisteOeffnenDasFenster() {
    Katalogtest u;
    shell::frmMDI mdi;
    // Two menu entries and the toolbar action named "Software" are tried; the toolbar action opens
    // the window in mode "Erstellen".
    const QList<QPair<QAction*, QString>> wege = {
        {mdi.aktion(QStringLiteral("mnuSoftwareErstellen")), QStringLiteral("Erstellen")},
        {mdi.aktion(QStringLiteral("mnuSoftwareBearbeiten")), QStringLiteral("Bearbeiten")},
        {mdi.findChild<QAction*>(QStringLiteral("Software")), QStringLiteral("Erstellen")}};
    for (const auto& [aktion, modus] : wege) {
        QVERIFY(aktion && aktion->isEnabled());
        aktion->trigger();
        auto* f = qobject_cast<frmSoftware*>(shell::OffenesFenster("frmSoftware"));
        QVERIFY(f);
        QCOMPARE(f->modus(), modus);
        QCOMPARE(f->windowTitle(), QStringLiteral("Softwareverwaltung  [") + modus + "]");
    }
}

// A typed product name or module name not yet stored: leaving the product or the module
// and closing ask "Änderungen speichern?"; "Abbrechen" keeps the text in the window, "Nein"
// drops it, "Ja" stores it as "Ändern" and "&Neu / Bearbeiten" do.
void TestFrmSoftware::ungespeicherteAenderungen_data() {
    // seite is both the tab index and the page whose field gets changed.
    QTest::addColumn<int>("seite"); // 0: the product, 1: a module
    QTest::addColumn<bool>("schliessen");
    QTest::addColumn<QString>("antwort");
    // Two pages, two ways of leaving and three answers make twelve rows.
    for (int seite : {0, 1})
        for (bool schliessen : {false, true})
            for (const char* antwort : {"Abbrechen", "Nein", "Ja"})
                QTest::addRow("%s %s %s", seite == 0 ? "Produkt" : "Modul",
                              schliessen ? "schließen" : "weiter", antwort)
                    << seite << schliessen << QString::fromUtf8(antwort);
}

void TestFrmSoftware::ungespeicherteAenderungen() {
    QFETCH(int, seite);
    QFETCH(bool, schliessen);
    QFETCH(QString, antwort);
    Katalogtest u;
    ProduktEintragen(1, QStringLiteral("Lager"));
    // A second product and a second module are stored, so that cmdNav(2) has somewhere to go on
    // both pages.
    ProduktEintragen(2, QStringLiteral("Kasse"));
    ModulEintragen(1, 1, QStringLiteral("Modul 1"), 100, 10);
    ModulEintragen(1, 2, QStringLiteral("Modul 2"), 100, 10);
    auto* f = u.software(QStringLiteral("Bearbeiten"));
    // The QPointer becomes null once the window is destroyed, which shows whether closing went
    // through.
    QPointer<QWidget> fenster = f;
    Register(f)->setCurrentIndex(seite);
    const QString feld =
        seite == 0 ? QStringLiteral("txtSoftware(0)") : QStringLiteral("txtModul(0)");
    const QString vorher = seite == 0 ? QStringLiteral("Lager") : QStringLiteral("Modul 1");
    QCOMPARE(Text(f, feld), vorher);
    // Walking without a change asks nothing.
    Klicken(f, QStringLiteral("cmdNav(3)"));
    Klicken(f, QStringLiteral("cmdNav(0)"));
    QCOMPARE(u.skript->anzahl(), 0);

    Anhaengen(f, feld, QStringLiteral(" neu"));
    // The answer is scripted before the question, which comes during the close or the click.
    u.skript->antworte(antwort);
    if (schliessen) {
        // Closing goes through the fixture's main-window area; deleteLater only destroys the
        // window when deferred deletes are delivered, so they are sent before the QPointer is
        // checked.
        u.bereich.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        Klicken(f, QStringLiteral("cmdNav(2)"));
    }
    QCOMPARE(u.skript->gezeigt().value(0).text, QStringLiteral("Änderungen speichern?"));
    // The question offers a cancel button as well as yes and no.
    QCOMPARE(u.skript->gezeigt().value(0).art,
             kalvento::shell::SkriptMeldungsdienst::Art::FrageMitAbbrechen);
    const bool bleibt = antwort == QLatin1String("Abbrechen");
    // The window is gone only when it was closed and the answer was not "Abbrechen".
    QCOMPARE(fenster.isNull(), schliessen && !bleibt);
    if (bleibt)
        QCOMPARE(Text(f, feld), vorher + QStringLiteral(" neu"));
    else if (!schliessen) // on to the next product or module
        QCOMPARE(Text(f, feld), seite == 0 ? QStringLiteral("Kasse") : QStringLiteral("Modul 2"));
    const QString gespeichert =
        seite == 0
            ? Wert(QStringLiteral("SELECT Name FROM SoftwareKopf WHERE SoftwareID = 1")).toString()
            : Wert(QStringLiteral("SELECT Name FROM Softwarepositionen WHERE SoftwareID "
                                  "= 1 AND ModulID = 1"))
                  .toString();
    // Only "Ja" stores the typed text; "Nein" and "Abbrechen" leave the old name in the table.
    QCOMPARE(gespeichert,
             antwort == QLatin1String("Ja") ? vorher + QStringLiteral(" neu") : vorher);
}

QTEST_MAIN(TestFrmSoftware)
#include "tst_frmsoftware.moc"
