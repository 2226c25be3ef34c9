// The number-range editor: browsing the counters, setting a value, refusing bad values.
#include "fensterverwaltung.h"
#include "frmmdi.h"
#include "nummernkreis.h"
#include "testumgebung.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

using namespace kalvento;
using namespace kalvento::shell;
using testhilfe::Steuerelement;
using testhilfe::Testumgebung;
using testhilfe::Wert;

namespace {

struct Editor {
    frmMDI mdi;
    QWidget* fenster = nullptr;
    // The main window is shown before the editor opens, because QWidget::isVisible() is true only
    // when every ancestor is visible too, and the nav(0)->isVisible() checks depend on that. The
    // mode defaults to "Bearbeiten"; erstellenZeigtKeineNavigation passes "Erstellen".
    explicit Editor(const QString& modus = "Bearbeiten") {
        mdi.show();
        fenster = FensterOeffnen("frmNummerkreise", modus);
    }
    // Index 0 holds the key, 1 the description and 2 the counter value, as oeffnetMitErstemZaehler
    // checks on the first row (Arb, Arbeitsberichte, 0).
    QLineEdit* feld(int i) {
        return Steuerelement<QLineEdit>(fenster, QString("txtNummerkreise(%1)").arg(i));
    }
    // The tests use 0 for first, 1 for previous, 2 for next and 3 for last: from Arb, 2 gives
    // ReAus and 3 gives Branche; then 1 gives MwSt and 0 returns to Arb.
    QPushButton* nav(int i) {
        return Steuerelement<QPushButton>(fenster, QString("cmdNav(%1)").arg(i));
    }
    QComboBox* funktion() { return Steuerelement<QComboBox>(fenster, "cmbFunktion"); }
    // Picks the function by its visible text and presses Ausführen. A text missing from the list
    // makes findText return -1, and that clears the selection instead of picking an entry.
    void ausfuehren(const QString& eintrag) {
        funktion()->setCurrentIndex(funktion()->findText(eintrag));
        Steuerelement<QPushButton>(fenster, "cmdAusfuehren")->click();
    }
    // Closes through the main window's OhneSpeichernSchliessen. A test that leaves an unsaved
    // typed value queues a "Nein" first, as ungespeicherterWert does, so this close gets its
    // answer.
    ~Editor() { mdi.OhneSpeichernSchliessen(); }
};

} // namespace

// Every test declares its Testumgebung before the Editor, so the editor is destroyed first and
// closes while the test environment still exists.
class TestNummerkreise : public QObject {
    Q_OBJECT

private slots:
    void oeffnetMitErstemZaehler();
    void blaettertInTabellenreihenfolge();
    void wertSetzenBestimmtNaechsteNummer();
    void ungueltigeWerteWerdenAbgewiesen_data();
    void ungueltigeWerteWerdenAbgewiesen();
    void ohneFunktionPassiertNichts();
    void erstellenZeigtKeineNavigation();
    void zaehlerAndererArbeitsstationWirdNichtUeberschrieben();
    void ungespeicherterWert_data();
    void ungespeicherterWert();
};

// On opening, the first counter in table order is shown. Key and description are locked and only
// the value is editable; the function list sits on its placeholder, and only the forward buttons
// can be used.
void TestNummerkreise::oeffnetMitErstemZaehler() {
    Testumgebung umgebung;
    Editor editor;
    QVERIFY(editor.fenster);
    QCOMPARE(editor.fenster->windowTitle(), QStringLiteral("Nummerkreise"));
    QCOMPARE(editor.feld(0)->text(), QStringLiteral("Arb"));
    QCOMPARE(editor.feld(1)->text(), QStringLiteral("Arbeitsberichte"));
    QCOMPARE(editor.feld(2)->text(), QStringLiteral("0"));
    QVERIFY(!editor.feld(0)->isEnabled());
    QVERIFY(!editor.feld(1)->isEnabled());
    QVERIFY(editor.feld(2)->isEnabled());
    QVERIFY(Steuerelement<QLabel>(editor.fenster, "lblNummernkreise(1)")
                ->text()
                .startsWith("Die Nummervergabe darf nur am Anfang"));
    // In Bearbeiten mode the list holds the placeholder plus one function; Erstellen mode leaves
    // only the placeholder.
    QCOMPARE(editor.funktion()->count(), 2);
    QCOMPARE(editor.funktion()->itemText(0), QStringLiteral("Bitte wählen ..."));
    QCOMPARE(editor.funktion()->itemText(1), QStringLiteral("Bearbeiten"));
    QCOMPARE(editor.funktion()->currentIndex(), 0);
    // On the first row the navigation is visible, but "first" and "previous" are disabled.
    QVERIFY(editor.nav(0)->isVisible());
    QVERIFY(!editor.nav(0)->isEnabled());
    QVERIFY(!editor.nav(1)->isEnabled());
    QVERIFY(editor.nav(2)->isEnabled());
}

// The buttons walk the table in the order Arb, ReAus, …, MwSt, Branche. On the last row "next" and
// "last" turn disabled, mirroring the first row.
void TestNummerkreise::blaettertInTabellenreihenfolge() {
    Testumgebung umgebung;
    Editor editor;
    editor.nav(1)->click(); // disabled on the first row: nothing happens
    QCOMPARE(editor.feld(0)->text(), QStringLiteral("Arb"));
    editor.nav(2)->click();
    QCOMPARE(editor.feld(0)->text(), QStringLiteral("ReAus"));
    QVERIFY(editor.nav(0)->isEnabled());
    editor.nav(3)->click();
    QCOMPARE(editor.feld(0)->text(), QStringLiteral("Branche"));
    QVERIFY(!editor.nav(2)->isEnabled());
    QVERIFY(!editor.nav(3)->isEnabled());
    editor.nav(1)->click();
    QCOMPARE(editor.feld(0)->text(), QStringLiteral("MwSt"));
    editor.nav(0)->click();
    QCOMPARE(editor.feld(0)->text(), QStringLiteral("Arb"));
    // Browsing alone shows no message at all.
    QCOMPARE(umgebung.skript->anzahl(), 0);
}

// A saved value is the last number handed out: storing 99 for ReAus makes the next draw 100 and
// stamps DatumAenderung with today. The other counters are left alone.
void TestNummerkreise::wertSetzenBestimmtNaechsteNummer() {
    Testumgebung umgebung;
    {
        Editor editor;
        editor.nav(2)->click(); // ReAus
        editor.feld(2)->setText("99");
        editor.ausfuehren("Bearbeiten");
        QCOMPARE(umgebung.skript->texte(), QStringList{"Daten erfolgreich geändert!"});
        QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
        QCOMPARE(
            Wert("SELECT DatumAenderung FROM NummernKreise WHERE Schluessel = 'ReAus'").toDate(),
            QDate::currentDate());
    }
    // The stored 99 plus one gives 100. A draw also advances the stored counter, so this line
    // itself changes ReAus.
    QCOMPARE(data::NummerkreisHolen("ReAus"), 100);
    QCOMPARE(Wert("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Arb'").toInt(), 0);
}

void TestNummerkreise::ungueltigeWerteWerdenAbgewiesen_data() {
    // Every row must fail the 0 to 32767 check: 32768 is one past the upper end, "1,5" has a
    // decimal comma, and the empty field is refused like text.
    QTest::addColumn<QString>("eingabe");
    QTest::newRow("Text") << "abc";
    QTest::newRow("negativ") << "-1";
    QTest::newRow("zu groß") << "32768";
    QTest::newRow("Komma") << "1,5";
    QTest::newRow("leer") << "";
}

// Each rejected value shows exactly one error message and writes nothing. Arb keeps 0 and no
// change date, so the first draw afterwards still yields 1.
void TestNummerkreise::ungueltigeWerteWerdenAbgewiesen() {
    QFETCH(QString, eingabe);
    Testumgebung umgebung;
    Editor editor;
    editor.feld(2)->setText(eingabe);
    editor.ausfuehren("Bearbeiten");
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY(umgebung.skript->letzte().text.contains("ganze Zahl zwischen 0 und 32767"));
    QCOMPARE(Wert("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Arb'").toInt(), 0);
    QVERIFY(Wert("SELECT DatumAenderung FROM NummernKreise WHERE Schluessel = 'Arb'").isNull());
    QCOMPARE(data::NummerkreisHolen("Arb"), 1);
}

// While the placeholder is still chosen, Ausführen neither asks nor stores anything, so the typed
// 7 never reaches the table.
void TestNummerkreise::ohneFunktionPassiertNichts() {
    Testumgebung umgebung;
    Editor editor;
    editor.feld(2)->setText("7");
    Steuerelement<QPushButton>(editor.fenster, "cmdAusfuehren")->click();
    QCOMPARE(umgebung.skript->anzahl(), 0);
    QCOMPARE(Wert("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Arb'").toInt(), 0);
}

// One window serves both modes. Erstellen hides the navigation, offers only the placeholder and
// makes the value read-only; opening the window again as Bearbeiten switches the existing window
// back rather than creating a second one.
void TestNummerkreise::erstellenZeigtKeineNavigation() {
    Testumgebung umgebung;
    Editor editor("Erstellen");
    QVERIFY(!editor.nav(0)->isVisible());
    QCOMPARE(editor.funktion()->count(), 1);
    QVERIFY(editor.feld(2)->isReadOnly()); // nothing here stores a value
    // Opening again with "Bearbeiten" reuses the window and shows the navigation.
    QCOMPARE(FensterOeffnen("frmNummerkreise", "Bearbeiten"), editor.fenster);
    QVERIFY(editor.nav(0)->isVisible());
    QCOMPARE(editor.funktion()->count(), 2);
    QVERIFY(!editor.feld(2)->isReadOnly());
    // Closing clears the status-bar hint.
    StatuszeileSetzen("irgendwas");
    editor.fenster->close();
    // Closing writes a single space into the status bar, replacing whatever hint was there.
    QCOMPARE(StatuszeileText(), QStringLiteral(" "));
    editor.fenster = nullptr;
}

// Another workstation draws invoice numbers while the editor is open: saving the value read
// before would give those numbers out again.
void TestNummerkreise::zaehlerAndererArbeitsstationWirdNichtUeberschrieben() {
    // The editor reads ReAus at 0 before the helper process runs. The check made at saving time is
    // what stops the editor from writing 50 over the three numbers the other process handed out.
    Testumgebung umgebung;
    Editor editor;
    editor.nav(2)->click(); // ReAus
    QCOMPARE(editor.feld(2)->text(), QStringLiteral("0"));

    // The helper gets "ziehen", the test environment's directory and the count 3 as arguments. It
    // must finish within 60 seconds and exit with 0.
    QProcess andere;
    andere.start(QStringLiteral(HILFSPROZESS), {"ziehen", umgebung.verzeichnis(), "3"});
    QVERIFY(andere.waitForFinished(60000));
    QCOMPARE(andere.exitCode(), 0);
    // Starting from 0, three draws give 1, 2 and 3, which leaves the stored value at 3.
    QCOMPARE(andere.readAllStandardOutput(), QByteArray("1\n2\n3\n"));

    editor.feld(2)->setText("50");
    editor.ausfuehren("Bearbeiten");
    // The conflict yields one error message and no write: the table keeps 3 instead of 50, and the
    // field is refreshed to 3.
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        "Der Nummernkreis wurde inzwischen von einer anderen Arbeitsstation geändert."));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(Wert("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'").toInt(), 3);
    QCOMPARE(editor.feld(2)->text(), QStringLiteral("3")); // the current value is shown

    // Showing a counter reads it anew: browsing away and back shows the stored value.
    data::NummerkreisHolen("ReAus");
    // Here this process draws too, which moves ReAus to 4 while the field still shows 3. Going to
    // the first row and back to ReAus then reads 4 from the table.
    editor.nav(0)->click();
    editor.nav(2)->click();
    QCOMPARE(editor.feld(2)->text(), QStringLiteral("4"));

    // With the current value seen, the user's value is stored.
    editor.feld(2)->setText("50");
    editor.ausfuehren("Bearbeiten");
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Daten erfolgreich geändert!"));
    QCOMPARE(data::NummerkreisHolen("ReAus"), 51);
}

// A typed value not stored: walking on and closing ask "Änderungen speichern?"; "Abbrechen"
// keeps the value, "Nein" drops it, "Ja" stores it.
void TestNummerkreise::ungespeicherterWert_data() {
    // Six rows: walking on and closing, each answered with Abbrechen, Nein and Ja. Row names come
    // out as, for example, "weiter Nein".
    QTest::addColumn<bool>("schliessen");
    QTest::addColumn<QString>("antwort");
    for (bool schliessen : {false, true})
        for (const char* antwort : {"Abbrechen", "Nein", "Ja"})
            QTest::addRow("%s %s", schliessen ? "schließen" : "weiter", antwort)
                << schliessen << QString::fromUtf8(antwort);
}

// A typed 7 on Arb meets the save question, reached either through the next button or through
// closing. Only Ja stores the value, and only Abbrechen keeps the window, the row and the text.
void TestNummerkreise::ungespeicherterWert() {
    QFETCH(bool, schliessen);
    QFETCH(QString, antwort);
    Testumgebung umgebung;
    Editor editor;
    // The QPointer turns null once the window is deleted, which shows whether closing really
    // destroyed it.
    QPointer<QWidget> fenster = editor.fenster;
    editor.feld(2)->selectAll();
    // The 7 is typed with key events after selecting all, so the "0" is replaced and the field
    // sees a real user edit. Unlike setText, key events emit textEdited.
    QTest::keyClicks(editor.feld(2), QStringLiteral("7"));
    QCOMPARE(editor.feld(2)->text(), QStringLiteral("7"));
    // The answer is queued before the action, because the question comes up while the close or the
    // click is being handled.
    umgebung.skript->antworte(antwort);
    if (schliessen) {
        editor.fenster->close();
        // This runs pending deleteLater calls, so a window scheduled for deletion on close is gone
        // before the QPointer check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        editor.nav(2)->click();
    }
    // value(0) yields an empty message if nothing was shown, so a missing question fails this
    // compare instead of reading out of range.
    QCOMPARE(umgebung.skript->gezeigt().value(0).text, QStringLiteral("Änderungen speichern?"));
    const bool bleibt = antwort == QLatin1String("Abbrechen");
    // The window is deleted only when a close was confirmed with Nein or Ja; Abbrechen and every
    // walk-on row keep it.
    QCOMPARE(fenster.isNull(), schliessen && !bleibt);
    if (bleibt) {
        QCOMPARE(editor.feld(0)->text(), QStringLiteral("Arb"));
        QCOMPARE(editor.feld(2)->text(), QStringLiteral("7"));
        umgebung.skript->antworteNein(); // the editor closes at the end of the test
    } else if (!schliessen) {
        QCOMPARE(editor.feld(0)->text(), QStringLiteral("ReAus"));
    }
    // After a confirmed close the pointer would dangle; clearing it keeps later code away from the
    // deleted window.
    if (fenster.isNull())
        editor.fenster = nullptr;
    // Only Ja writes: "schließen Ja" and "weiter Ja" store 7, and the four other rows leave 0.
    QCOMPARE(Wert("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Arb'").toInt(),
             antwort == QLatin1String("Ja") ? 7 : 0);
}

QTEST_MAIN(TestNummerkreise)
#include "tst_nummerkreise.moc"
