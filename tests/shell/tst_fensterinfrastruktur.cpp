// The window infrastructure every window builds on: the mandatory-field check, the
// child-window registry and centring, status-bar hints, record navigation, two-step
// commands, the function list and the scripted message service.
#include "datensatznavigation.h"
#include "dberror.h"
#include "fensterverwaltung.h"
#include "funktionsauswahl.h"
#include "kindfenster.h"
#include "listenansicht.h"
#include "meldungen.h"
#include "nummernkreis.h"
#include "pflichtfelder.h"
#include "pruefspalten.h"
#include "testumgebung.h"
#include "uebersetzungen.h"
#include "zweischrittbefehl.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace kalvento;
using namespace kalvento::shell;
using testhilfe::Testumgebung;

namespace {

// Records the mode of each Aufruf, so a test can see that reopening an open window calls Aufruf
// again on the same instance.
class Zaehlfenster : public Kindfenster {
public:
    QStringList aufrufe;
    void Aufruf(const QString& modus) override { aufrufe << modus; }
};

// Shows a top-level widget and waits until it is the active window; focus checks such as hasFocus
// and the status-bar hints only hold in an active window.
void Zeigen(QWidget& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

class TestFensterinfrastruktur : public QObject {
    Q_OBJECT

private slots:
    void pflichtfelderMeldenZahlUndFaerbenLeere();
    void pflichtfelderPruefenAlleArtenVonFeldern();
    void fensterExistiertNurEinmal();
    void unbekannterFenstertypOeffnetNichts();
    void formZentrierenRechnetMitAbstand();
    void statuszeileZeigtTooltipDesFokussiertenFelds();
    void navigationSchaltetKnoepfeNachPosition_data();
    void navigationSchaltetKnoepfeNachPosition();
    void navigationsfehler_data();
    void navigationsfehler();
    void leeresErgebnisZeigtDennoch();
    void zweiSchrittBefehlSperrtUndStelltWiederHer();
    void funktionslisteFuehrtNurGewaehlteFunktionAus();
    void listenansichtZeigtErgebnisMitSpalten();
    void pruefspaltenNachTabelle();
    void skriptBeantwortetFragenMitVorbelegung();
    void datenMeldungenLaufenUeberDenDienst();
    void standarddialogeSprechenDeutsch();
};

void TestFensterinfrastruktur::pflichtfelderMeldenZahlUndFaerbenLeere() {
    Testumgebung umgebung(false);
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    // One filled field and two empty ones, so the expected count is 2.
    QLineEdit erstes(QStringLiteral("gefüllt")), zweites, drittes;
    for (QLineEdit* e : {&erstes, &zweites, &drittes})
        layout->addWidget(e);
    Zeigen(fenster);

    // Returns true when at least one field is empty; the single message gives the number of empty
    // fields and uses the program title and the error symbol.
    QVERIFY(PflichtfelderPruefen({&erstes, &zweites, &drittes}));
    QCOMPARE(umgebung.skript->anzahl(), 1);
    const auto& meldung = umgebung.skript->letzte();
    QCOMPARE(meldung.text, QStringLiteral("Sie haben 2 Feld(er) nicht mit Daten gefüllt.\n"
                                          "Bitte tragen Sie dort Wert(e) ein, damit die "
                                          "Verarbeitung fortgeführt werden kann."));
    QCOMPARE(meldung.titel, QStringLiteral("Velmar Kalvento 2010 Professional"));
    QCOMPARE(meldung.symbol, Symbol::Fehler);
    // Each empty line edit gets the base colour 255,255,132, while the filled one keeps its own.
    QCOMPARE(zweites.palette().color(QPalette::Base), QColor(255, 255, 132));
    QCOMPARE(drittes.palette().color(QPalette::Base), QColor(255, 255, 132));
    QVERIFY(erstes.palette().color(QPalette::Base) != QColor(255, 255, 132));
    // Focus goes to the first empty field in list order, here zweites.
    QVERIFY(zweites.hasFocus());

    // Filled in: nothing to report, and the yellow goes away.
    zweites.setText(QStringLiteral("a"));
    drittes.setText(QStringLiteral("b"));
    // With all fields filled the check returns false, adds no message and gives the fields back
    // the colour a filled field has.
    QVERIFY(!PflichtfelderPruefen({&erstes, &zweites, &drittes}));
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QCOMPARE(zweites.palette().color(QPalette::Base), erstes.palette().color(QPalette::Base));
}

void TestFensterinfrastruktur::pflichtfelderPruefenAlleArtenVonFeldern() {
    Testumgebung umgebung(false);
    QComboBox liste;
    liste.setEditable(true);
    QLabel beschriftung;
    QPushButton ohneText; // a button has a caption but is no input: it is skipped
    QLineEdit gefuellt(QStringLiteral("x"));
    // Two empty inputs are counted, the editable combo and the label; the filled line edit and the
    // nullptr entry add nothing.
    QVERIFY(PflichtfelderPruefen({&gefuellt, &liste, &beschriftung, nullptr}));
    QVERIFY(umgebung.skript->letzte().text.startsWith(QStringLiteral("Sie haben 2 Feld(er)")));
    // A label is coloured through its Window role, while an editable combo uses Base like a line
    // edit.
    QCOMPARE(beschriftung.palette().color(QPalette::Window), QColor(255, 255, 132));
    QCOMPARE(liste.palette().color(QPalette::Base), QColor(255, 255, 132));
}

void TestFensterinfrastruktur::fensterExistiertNurEinmal() {
    Testumgebung umgebung(false);
    QMdiArea bereich;
    bereich.resize(800, 600);
    SetzeMdiBereich(&bereich);
    bereich.show();
    // The factory is registered under the type name that FensterOeffnen is given.
    FensterTypRegistrieren(QStringLiteral("frmZaehler"), [] { return new Zaehlfenster; });

    // The second open with another mode returns the same widget: Aufruf runs again, with
    // Bearbeiten, and its frame becomes the active sub-window.
    auto* erstes = FensterOeffnen(QStringLiteral("frmZaehler"), QStringLiteral("Erstellen"));
    auto* zweites = FensterOeffnen(QStringLiteral("frmZaehler"), QStringLiteral("Bearbeiten"));
    QVERIFY(erstes);
    QCOMPARE(zweites, erstes);
    QCOMPARE(bereich.subWindowList().size(), 1);
    QCOMPARE(static_cast<Zaehlfenster*>(erstes)->aufrufe,
             QStringList({QStringLiteral("Erstellen"), QStringLiteral("Bearbeiten")}));
    QCOMPARE(bereich.activeSubWindow()->widget(), erstes);
    QCOMPARE(OffenesFenster(QStringLiteral("frmZaehler")), erstes);

    // A window that closes itself takes its frame along.
    erstes->close();
    // QTRY_VERIFY keeps the event loop running until the frame is gone, since its removal may only
    // happen on a later event.
    QTRY_VERIFY(bereich.subWindowList().isEmpty());
    QVERIFY(!OffenesFenster(QStringLiteral("frmZaehler")));
    // Opening again after the close gives a window that the next step closes through the area.
    FensterOeffnen(QStringLiteral("frmZaehler"));

    // Closed windows are gone; opening again makes a new one.
    bereich.closeAllSubWindows();
    // Processing the deferred deletions lets the closed windows be destroyed before the registry
    // and status bar are checked; the status bar then reads a single space.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!OffenesFenster(QStringLiteral("frmZaehler")));
    QCOMPARE(StatuszeileText(), QStringLiteral(" "));
    // After that, opening makes one new window in the empty area.
    auto* neues = FensterOeffnen(QStringLiteral("frmZaehler"));
    QVERIFY(neues);
    QCOMPARE(bereich.subWindowList().size(), 1);
    SetzeMdiBereich(nullptr);
}

void TestFensterinfrastruktur::unbekannterFenstertypOeffnetNichts() {
    Testumgebung umgebung(false);
    QMdiArea bereich;
    SetzeMdiBereich(&bereich);
    // An unregistered name is reported absent, and FensterOeffnen returns null without adding a
    // frame.
    QVERIFY(!FensterTypVorhanden(QStringLiteral("frmGibtEsNicht")));
    QVERIFY(!FensterOeffnen(QStringLiteral("frmGibtEsNicht")));
    QVERIFY(bereich.subWindowList().isEmpty());
    SetzeMdiBereich(nullptr);
}

void TestFensterinfrastruktur::formZentrierenRechnetMitAbstand() {
    Testumgebung umgebung(false);
    QMdiArea bereich;
    bereich.resize(1000, 800);
    bereich.show();
    auto* inhalt = new QWidget;
    QMdiSubWindow* unter = bereich.addSubWindow(inhalt);
    unter->resize(300, 200);
    unter->show();
    // FormZentrieren is given the inner widget but moves its sub-window frame.
    FormZentrieren(inhalt);
    const QSize flaeche = bereich.viewport()->size();
    const int abstand = TwipsZuPixel(200, inhalt);
    // Expected position is half the viewport minus half the 300x200 frame minus the 200-twip
    // offset. With a 1000-pixel-wide viewport and a 13-pixel offset (200 twips at 96 dpi is about
    // 13.3), x would be 500 - 150 - 13 = 337.
    QCOMPARE(unter->pos(),
             QPoint(flaeche.width() / 2 - 150 - abstand, flaeche.height() / 2 - 100 - abstand));

    // A window larger than the area stays at the top-left corner instead of moving out.
    unter->resize(1200, 900);
    FormZentrieren(inhalt);
    // Coordinates that would be negative end up at 0, so the frame's top-left corner stays
    // visible.
    QCOMPARE(unter->pos(), QPoint(0, 0));
}

void TestFensterinfrastruktur::statuszeileZeigtTooltipDesFokussiertenFelds() {
    Testumgebung umgebung(false);
    QString panel;
    // The callback receives every status text and captures panel by reference, so it is cleared at
    // the end of the test.
    SetzeStatuszeilenZiel([&panel](const QString& t) { panel = t; });
    QWidget fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* mitTipp = new QLineEdit;
    mitTipp->setToolTip(QStringLiteral("Geben Sie Ihr Kennwort ein"));
    auto* liste = new QComboBox;
    liste->setEditable(true);
    liste->setToolTip(QStringLiteral("Ändern und hinzufügen von Anwendern"));
    auto* ohneTipp = new QLineEdit;
    layout->addWidget(mitTipp);
    layout->addWidget(liste);
    layout->addWidget(ohneTipp);
    Zeigen(fenster);

    // Focusing a field writes its tooltip to the status bar. A field without a tooltip writes a
    // single space, not an empty string.
    mitTipp->setFocus(Qt::TabFocusReason);
    QCOMPARE(panel, QStringLiteral("Geben Sie Ihr Kennwort ein"));
    liste->setFocus(Qt::TabFocusReason);
    QCOMPARE(panel, QStringLiteral("Ändern und hinzufügen von Anwendern"));
    ohneTipp->setFocus(Qt::TabFocusReason);
    QCOMPARE(panel, QStringLiteral(" "));

    // A dialog that goes away takes its control's hint with it.
    QDialog dialog;
    auto* feld = new QLineEdit(&dialog);
    feld->setToolTip(QStringLiteral("Geben Sie Ihr Kennwort ein"));
    Zeigen(dialog);
    feld->setFocus(Qt::TabFocusReason);
    QCOMPARE(panel, QStringLiteral("Geben Sie Ihr Kennwort ein"));
    // accept() hides the dialog, and the hint of its focused field is replaced by a single space.
    dialog.accept();
    QCOMPARE(panel, QStringLiteral(" "));
    SetzeStatuszeilenZiel(nullptr);
}

void TestFensterinfrastruktur::navigationSchaltetKnoepfeNachPosition_data() {
    QTest::addColumn<QList<int>>("klicks");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("freigabe"); // "<<", "<", ">", ">>": 1 enabled, 0 disabled

    // The step codes, as the rows show, are 0 first, 1 previous, 2 next and 3 last. The table's
    // last row sits at position 7.
    QTest::newRow("geöffnet") << QList<int>{} << 0 << "0011";
    QTest::newRow("nächster") << QList<int>{2} << 1 << "1111";
    QTest::newRow("letzter") << QList<int>{3} << 7 << "1100";
    // Next at the last row leaves the position at 7, just as previous at the first row leaves it
    // at 0.
    QTest::newRow("über das Ende") << QList<int>{3, 2} << 7 << "1100";
    QTest::newRow("vor den Anfang") << QList<int>{1} << 0 << "0011";
    QTest::newRow("zurück zum ersten") << QList<int>{2, 1} << 0 << "0011";
    QTest::newRow("vom Ende zurück") << QList<int>{3, 1} << 6 << "1111";
    QTest::newRow("erster") << QList<int>{3, 0} << 0 << "0011";
}

void TestFensterinfrastruktur::navigationSchaltetKnoepfeNachPosition() {
    QFETCH(QList<int>, klicks);
    QFETCH(int, position);
    QFETCH(QString, freigabe);
    Testumgebung umgebung;
    data::Database db = data::OpenDatabase();
    data::Recordset rs = db.OpenRecordset(QStringLiteral("NummernKreise"), data::dbOpenDynaset);
    QStringList angezeigt;
    Datensatznavigation navigation;
    // The display callback records the Schluessel of the row shown after each step.
    navigation.verbinden(&rs, [&] { angezeigt << rs.Fields("Schluessel").toString(); });
    // The four buttons are named cmdNav(0) to cmdNav(3) in step-code order.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(navigation.knopf(i)->objectName(), QStringLiteral("cmdNav(%1)").arg(i));

    // The step itself, also where the button is disabled (the first and last rows).
    for (int klick : klicks)
        navigation.schritt(klick);
    // AbsolutePosition counts from 0.
    QCOMPARE(rs.AbsolutePosition(), position);
    QString ist;
    for (int i = 0; i < 4; ++i)
        ist += navigation.knopf(i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(ist, freigabe);
    // The callback runs once per step, including steps that could not move, and the last row shown
    // is the current one.
    QCOMPARE(angezeigt.size(), klicks.size());
    if (!klicks.isEmpty())
        QCOMPARE(angezeigt.last(), rs.Fields("Schluessel").toString());
    // Stepping past either end is not reported.
    QCOMPARE(umgebung.skript->anzahl(), 0);
    rs.Close();
    db.Close();
}

// Rows 0, 94 and 3021 are error numbers the step passes over silently; 3022 and 3704 are reported.
void TestFensterinfrastruktur::navigationsfehler_data() {
    QTest::addColumn<int>("nummer");
    QTest::addColumn<bool>("gemeldet");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("94 Null") << 94 << false;
    QTest::newRow("3021 kein Datensatz") << 3021 << false;
    QTest::newRow("3022 doppelt") << 3022 << true;
    QTest::newRow("3704 geschlossen") << 3704 << true;
}

void TestFensterinfrastruktur::navigationsfehler() {
    QFETCH(int, nummer);
    QFETCH(bool, gemeldet);
    Testumgebung umgebung;
    data::Database db = data::OpenDatabase();
    data::Recordset rs = db.OpenRecordset(QStringLiteral("NummernKreise"), data::dbOpenDynaset);
    Datensatznavigation navigation;
    // The display callback throws, so the error arises after the move, while the row is being
    // shown.
    navigation.verbinden(&rs, [nummer] {
        throw data::DbError(nummer, QStringLiteral("Testfehler %1").arg(nummer));
    });
    navigation.schritt(Datensatznavigation::Naechster);
    // A reported error gives one message with the standard error prefix, the FEHLER title and the
    // error symbol.
    QCOMPARE(umgebung.skript->anzahl(), gemeldet ? 1 : 0);
    if (gemeldet) {
        QCOMPARE(umgebung.skript->letzte().text,
                 QStringLiteral("Fehler ist aufgetreten: \nTestfehler %1").arg(nummer));
        QCOMPARE(umgebung.skript->letzte().titel, QStringLiteral("FEHLER"));
        QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
        QVERIFY(!navigation.knopf(0)->isEnabled()); // the step ended before the enabling
    } else {
        QVERIFY(navigation.knopf(0)->isEnabled()); // passed over: the step went on
    }
    rs.Close();
    db.Close();
}

void TestFensterinfrastruktur::leeresErgebnisZeigtDennoch() {
    // Moving in an empty result fails with "no current row"; the step still shows the
    // (empty) row, so the window does not keep a row that is gone.
    Testumgebung umgebung;
    data::Database db = data::OpenDatabase();
    // The bound parameter matches no key, so the result is empty.
    data::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM NummernKreise WHERE Schluessel = ?"),
                         data::dbOpenDynaset, 0, {QStringLiteral("gibt es nicht")});
    int angezeigt = 0;
    Datensatznavigation navigation;
    navigation.verbinden(&rs, [&] { ++angezeigt; });
    // All four step codes are tried; each one fails on the empty result but still calls the
    // display.
    for (int i = 0; i < 4; ++i)
        navigation.schritt(i);
    QCOMPARE(angezeigt, 4);
    QCOMPARE(umgebung.skript->anzahl(), 0);
    // With no rows, every button is disabled.
    for (int i = 0; i < 4; ++i)
        QVERIFY(!navigation.knopf(i)->isEnabled());
    rs.Close();
    db.Close();
}

void TestFensterinfrastruktur::zweiSchrittBefehlSperrtUndStelltWiederHer() {
    QPushButton hinzufuegen, loeschen, suchen;
    suchen.setEnabled(false);
    // One button toggles between the two captions; loeschen and suchen are disabled while the
    // second step is open.
    ZweiSchrittBefehl befehl(&hinzufuegen, QStringLiteral("&Hinzufügen"),
                             QStringLiteral("&Speichern"), {&loeschen, &suchen});
    bool speichernGelingt = false;
    // beimBeenden decides whether the second click ends the command, and a false return keeps it
    // active.
    befehl.beimBeenden = [&] { return speichernGelingt; };
    QCOMPARE(hinzufuegen.text(), QStringLiteral("&Hinzufügen"));

    hinzufuegen.click();
    QVERIFY(befehl.aktiv());
    QCOMPARE(hinzufuegen.text(), QStringLiteral("&Speichern"));
    QVERIFY(!loeschen.isEnabled());
    // The toggling button stays enabled, since it is the way to finish.
    QVERIFY(hinzufuegen.isEnabled());

    hinzufuegen.click(); // saving fails: the second step stays open
    QVERIFY(befehl.aktiv());
    QVERIFY(!loeschen.isEnabled());

    speichernGelingt = true;
    hinzufuegen.click();
    // A true return ends the command, restores the first caption and re-enables loeschen.
    QVERIFY(!befehl.aktiv());
    QCOMPARE(hinzufuegen.text(), QStringLiteral("&Hinzufügen"));
    QVERIFY(loeschen.isEnabled());
    QVERIFY(!suchen.isEnabled()); // was disabled before and stays so

    // A false return from beimStarten means the click does not enter the second step.
    befehl.beimStarten = [] { return false; };
    hinzufuegen.click();
    QVERIFY(!befehl.aktiv());
}

void TestFensterinfrastruktur::funktionslisteFuehrtNurGewaehlteFunktionAus() {
    Funktionsauswahl auswahl;
    QStringList ausgefuehrt;
    // Actions are registered by name, and setzeFunktionen lists the names after a placeholder
    // entry at index 0.
    auswahl.aktion(QStringLiteral("Bearbeiten"), [&] { ausgefuehrt << QStringLiteral("B"); });
    auswahl.setzeFunktionen({QStringLiteral("Bearbeiten")});
    QCOMPARE(auswahl.liste()->objectName(), QStringLiteral("cmbFunktion"));
    QCOMPARE(auswahl.knopf()->objectName(), QStringLiteral("cmdAusfuehren"));
    QCOMPARE(auswahl.knopf()->text(), QStringLiteral("&Ausführen"));
    QCOMPARE(auswahl.liste()->currentText(), QStringLiteral("Bitte wählen ..."));

    // With the placeholder selected, the button runs nothing.
    auswahl.knopf()->click();
    QVERIFY(ausgefuehrt.isEmpty());
    // Index 1 is the first listed function, Bearbeiten.
    auswahl.liste()->setCurrentIndex(1);
    auswahl.knopf()->click();
    QCOMPARE(ausgefuehrt, QStringList{QStringLiteral("B")});

    // An empty list leaves only the placeholder, which is selected again.
    auswahl.setzeFunktionen({});
    QCOMPARE(auswahl.liste()->count(), 1);
    QCOMPARE(auswahl.liste()->currentText(), QStringLiteral("Bitte wählen ..."));
}

void TestFensterinfrastruktur::skriptBeantwortetFragenMitVorbelegung() {
    Testumgebung umgebung(false);
    // With no answer queued, a question gets its default: no when neinVorbelegt is set, yes
    // otherwise.
    QVERIFY(!Frage(QStringLiteral("Löschen?"), /*neinVorbelegt=*/true));
    QVERIFY(Frage(QStringLiteral("Weiter?")));
    // A queued yes is used by the next question even where no is the default.
    umgebung.skript->antworteJa();
    QVERIFY(Frage(QStringLiteral("Löschen?"), true));
    // gezeigt records every question in order, so entry 0 is the first one, shown with the program
    // title.
    QCOMPARE(umgebung.skript->gezeigt().at(0).neinVorbelegt, true);
    QCOMPARE(umgebung.skript->gezeigt().at(0).titel,
             QStringLiteral("Velmar Kalvento 2010 Professional"));
    // Without a queued input Eingabe yields no value; a queued input is returned as given.
    QVERIFY(!Eingabe(QStringLiteral("Wert:")).has_value());
    umgebung.skript->antworteEingabe(QStringLiteral("42"));
    QCOMPARE(Eingabe(QStringLiteral("Wert:")).value(), QStringLiteral("42"));
    // DateiOeffnen returns the queued file. VerzeichnisWaehlen, with nothing queued for it,
    // returns an empty string.
    umgebung.skript->antworteDatei(QStringLiteral("/tmp/logo.png"));
    QCOMPARE(DateiOeffnen(QStringLiteral("Logo")), QStringLiteral("/tmp/logo.png"));
    QCOMPARE(VerzeichnisWaehlen(QStringLiteral("Ordner")), QString());
}

void TestFensterinfrastruktur::datenMeldungenLaufenUeberDenDienst() {
    Testumgebung umgebung;
    // An unknown number range yields 0, and its error goes through the message service, so the
    // script records it.
    QCOMPARE(data::NummerkreisHolen(QStringLiteral("GibtEsNicht")), 0);
    QCOMPARE(umgebung.skript->texte(), QStringList{QStringLiteral("Nummerkreis nicht gefunden!")});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(umgebung.skript->letzte().titel, QStringLiteral("Velmar Kalvento 2010 Professional"));
}

void TestFensterinfrastruktur::listenansichtZeigtErgebnisMitSpalten() {
    Testumgebung umgebung;
    {
        data::Database db = data::OpenDatabase();
        // The inserts sit in their own block, so this Database object is gone before the test
        // opens another.
        db.Execute("INSERT INTO Kunden (KundenNr, Name, Vorname) VALUES (7, 'O''Brien', NULL)");
        db.Execute("INSERT INTO Kunden (KundenNr, Name, Vorname) VALUES (3, 'Adler', 'Anna')");
    }
    // Each column gives a field name, a header, a width in twips, and optionally an alignment and
    // a formatter; the formatter turns KundenNr 3 into K-3.
    const QList<Listenspalte> spalten = {
        {"KundenNr", "Nr.", 720, Qt::AlignRight,
         [](const QVariant& v) { return QStringLiteral("K-%1").arg(v.toInt()); }},
        {"Name", "Name", 2880},
        {"Vorname", "Vorname", 1440},
        {"GibtEsNicht", "Fehlt", 1440}};
    QTreeWidget liste;
    ListenansichtEinrichten(&liste, spalten);
    QCOMPARE(liste.columnCount(), 4);
    QCOMPARE(liste.headerItem()->text(0), QStringLiteral("Nr."));
    // The width is given in twips and applied in pixels.
    QCOMPARE(liste.columnWidth(1), TwipsZuPixel(2880, &liste));
    QVERIFY(!liste.rootIsDecorated());

    data::Database db = data::OpenDatabase();
    data::Recordset rs =
        db.OpenRecordset("SELECT * FROM Kunden ORDER BY KundenNr", data::dbOpenSnapshot);
    rs.MoveLast(); // filling starts at the first row wherever the result stands
    // Returns the number of rows filled, here 2.
    QCOMPARE(ListenansichtFuellen(&liste, spalten, rs), 2);
    QCOMPARE(liste.topLevelItemCount(), 2);
    QTreeWidgetItem* erste = liste.topLevelItem(0);
    QCOMPARE(erste->text(0), QStringLiteral("K-3"));
    // The Listenwert role keeps the raw value 3, not the formatted text.
    QCOMPARE(erste->data(0, Listenwert).toInt(), 3);
    QCOMPARE(erste->textAlignment(0) & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    QCOMPARE(liste.topLevelItem(1)->text(1), QStringLiteral("O'Brien"));
    QCOMPARE(liste.topLevelItem(1)->text(2), QString()); // Null shows empty
    QCOMPARE(liste.topLevelItem(1)->text(3), QString()); // a column the result lacks

    // filling again replaces the lines; a total line follows the columns' alignment
    QCOMPARE(ListenansichtFuellen(&liste, spalten, rs), 2);
    // The texts go to the columns in order, so 2 Kunden lands in column 1.
    ListenzeileAnhaengen(&liste, spalten, {"Summe", "2 Kunden"});
    QCOMPARE(liste.topLevelItemCount(), 3);
    QCOMPARE(liste.topLevelItem(2)->text(1), QStringLiteral("2 Kunden"));
}

// Who added and who changed a row is written the same way for every table: a table with
// Aenderungsanwender keeps the creator in Anwender, one without records the last writer.
void TestFensterinfrastruktur::pruefspaltenNachTabelle() {
    Testumgebung umgebung;
    // PruefspaltenSetzen takes the user name from AktuellerAnwender.
    AktuellerAnwender = QStringLiteral("Erfasser");
    data::Database db = data::OpenDatabase();
    {
        data::Recordset plz = db.OpenRecordset("SELECT * FROM PLZ", data::dbOpenDynaset);
        plz.AddNew();
        plz.SetField("plz", "12345");
        // On Anlage both tables get today's date and Erfasser as the writing user.
        data::PruefspaltenSetzen(plz, data::Aenderungsart::Anlage);
        plz.Update();
        data::Recordset branche = db.OpenRecordset("SELECT * FROM Branchen", data::dbOpenDynaset);
        branche.AddNew();
        branche.SetField("BranchenID", 200);
        data::PruefspaltenSetzen(branche, data::Aenderungsart::Anlage);
        branche.Update();
    }
    // A different user makes the change, so the two tables' handling can be told apart.
    AktuellerAnwender = QStringLiteral("Pfleger");
    for (const char* sql : {"SELECT * FROM PLZ WHERE plz = '12345'",
                            "SELECT * FROM Branchen WHERE BranchenID = 200"}) {
        data::Recordset rs = db.OpenRecordset(sql, data::dbOpenDynaset);
        rs.Edit();
        // On Aenderung, PLZ fills Aenderungsanwender and keeps Anwender; Branchen has no such
        // column, so its Anwender becomes Pfleger.
        data::PruefspaltenSetzen(rs, data::Aenderungsart::Aenderung);
        rs.Update();
    }
    // The columns are joined with | in SQL, so one comparison checks them all against today's ISO
    // date.
    const QString heute = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(testhilfe::Wert("SELECT DatumAnlage || '|' || Anwender || '|' || DatumAenderung || "
                             "'|' || Aenderungsanwender FROM PLZ WHERE plz = '12345'")
                 .toString(),
             QStringList({heute, "Erfasser", heute, "Pfleger"}).join('|'));
    QCOMPARE(testhilfe::Wert("SELECT DatumAnlage || '|' || Anwender || '|' || DatumAenderung "
                             "FROM Branchen WHERE BranchenID = 200")
                 .toString(),
             QStringList({heute, "Pfleger", heute}).join('|'));
}

// Qt's own texts (dialog buttons as in the input box, text fields' context menus) are German
// once the program has loaded the translations it installs with qt6-translations-l10n.
void TestFensterinfrastruktur::standarddialogeSprechenDeutsch() {
    // Loads the installed German Qt translations and reports whether they were found; the failure
    // message names the missing package.
    QVERIFY2(DeutscheQtTexteLaden(),
             "Die deutschen Qt-Übersetzungen (qt6-translations-l10n) fehlen");
    QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Mnemonic ampersands are removed before comparing.
    QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
             QStringLiteral("Abbrechen"));
    QLineEdit zeile(QStringLiteral("Text"));
    // The caller owns the menu that createStandardContextMenu returns, so unique_ptr deletes it.
    const std::unique_ptr<QMenu> menue(zeile.createStandardContextMenu());
    QStringList eintraege;
    for (QAction* a : menue->actions())
        eintraege << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    // On failure, the actual entries are printed.
    QVERIFY2(eintraege.contains(QStringLiteral("Kopieren")), qPrintable(eintraege.join(", ")));
    QVERIFY2(eintraege.contains(QStringLiteral("Alles auswählen")),
             qPrintable(eintraege.join(", ")));
}

QTEST_MAIN(TestFensterinfrastruktur)
#include "tst_fensterinfrastruktur.moc"
