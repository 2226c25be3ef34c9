// The stock of header and footer texts on its real widgets: the three modes, look-ahead
// navigation, adding, changing and removing texts, and handing the text shown to the
// editor named by AufrufendesFormular.
#include "datensatznavigation.h"
#include "empfaenger.h"
#include "frmkopffusstexte.h"
#include "stammdatentest.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace kalvento;
using namespace kalvento::masterdata;
using kalvento::shell::Symbol;
using testhilfe::Anzahl;
using testhilfe::Ausfuehren;
using testhilfe::Klicken;
using testhilfe::Knopf;
using testhilfe::Stammdatentest;
using testhilfe::Wert;

namespace {

// Kopftexte rows go into column Kopftext and any other table name into Fusstext; each text is
// inserted as its own row and bound as a parameter, so quotes need no escaping.
void TexteAnlegen(const QString& tabelle, const QStringList& texte) {
    const QString spalte = tabelle == QLatin1String("Kopftexte") ? QStringLiteral("Kopftext")
                                                                 : QStringLiteral("Fusstext");
    for (const QString& text : texte)
        Ausfuehren(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabelle, spalte), {text});
}

// Looks up the plain-text editor by object name, "txtKopftext" or "txtFusstext".
QPlainTextEdit* Text(QWidget* f, const char* name) {
    return testhilfe::Steuerelement<QPlainTextEdit>(f, QString::fromUtf8(name));
}

// Tab 0 of this tab widget holds the header texts and tab 1 the footer texts, as the mode tests
// show.
QTabWidget* Register(QWidget* f) {
    return testhilfe::Steuerelement<QTabWidget>(f, QStringLiteral("SSTab1"));
}

// Packs the enabled state of cmdNav(0) to cmdNav(3) into four characters; cmdNav(1) steps back,
// cmdNav(2) forward and cmdNav(3) to the last, so "0011" means only forward steps are possible, as
// on the first of three texts.
QString Navigation(QWidget* f) {
    QString zustand;
    for (int i = 0; i < 4; ++i)
        zustand += Knopf(f, QStringLiteral("cmdNav(%1)").arg(i))->isEnabled() ? '1' : '0';
    return zustand;
}

// Records every delivered text in call order, headers and footers apart, so tests can check which
// receiver got what and how often.
class Editor : public TextEmpfaenger {
public:
    QStringList kopf;
    QStringList fuss;
    void KopftextUebernehmen(const QString& text) override { kopf << text; }
    void FusstextUebernehmen(const QString& text) override { fuss << text; }
};

} // namespace

// Each slot seeds its own Kopftexte and Fusstexte rows and then drives the window through its
// buttons, reading results back from the widgets and the database.
class TestFrmKopfFusstexte : public QObject {
    Q_OBJECT

private slots:
    void modi_data();
    void modi();
    void navigationSchautVoraus();
    void einTextSchaltetWeiterAb();
    void leereListe();
    void hinzufuegenSpeichertTextUnveraendert();
    void hinzufuegenOhneText();
    void bearbeitenSchreibtDieGezeigteZeile();
    void bearbeitenOhneTextSpeichertNichts();
    void entfernenMitRueckfrage();
    void registerwechselZeigtFusstexte();
    void verwendenLiefertAnDenEditor_data();
    void verwendenLiefertAnDenEditor();
    void verwendenOhneEmpfaengerOderText();
};

// Each mode fixes the starting tab, which tabs can be chosen and whether the use button is
// visible.
void TestFrmKopfFusstexte::modi_data() {
    QTest::addColumn<QString>("modus");
    QTest::addColumn<int>("reiter");
    QTest::addColumn<bool>("kopfFrei");
    QTest::addColumn<bool>("fussFrei");
    QTest::addColumn<bool>("verwenden");
    // Editing mode allows both tabs but delivers nothing, so the use button is hidden.
    QTest::newRow("Bearbeiten") << "Bearbeiten" << 0 << true << true << false;
    QTest::newRow("Kopftexte") << "Kopftexte" << 0 << true << false << true;
    // The footer mode opens on tab 1 and locks the header tab.
    QTest::newRow("Fusstexte") << "Fusstexte" << 1 << false << true << true;
}

void TestFrmKopfFusstexte::modi() {
    QFETCH(QString, modus);
    QFETCH(int, reiter);
    QFETCH(bool, kopfFrei);
    QFETCH(bool, fussFrei);
    QFETCH(bool, verwenden);
    Stammdatentest umgebung;
    TexteAnlegen(QStringLiteral("Kopftexte"), {QStringLiteral("Kopf A")});
    TexteAnlegen(QStringLiteral("Fusstexte"), {QStringLiteral("Fuß A")});
    // The mode is the argument the window is opened with.
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"), modus);
    QCOMPARE(f->windowTitle(), QStringLiteral("Kopf, - & Fußtexte"));
    QCOMPARE(Register(f)->currentIndex(), reiter);
    QCOMPARE(Register(f)->isTabEnabled(0), kopfFrei);
    QCOMPARE(Register(f)->isTabEnabled(1), fussFrei);
    QCOMPARE(Knopf(f, QStringLiteral("cmdVerwenden"))->isVisibleTo(f), verwenden);
    // On opening, the chosen tab shows its first stored text.
    QCOMPARE(Text(f, reiter == 0 ? "txtKopftext" : "txtFusstext")->toPlainText(),
             reiter == 0 ? QStringLiteral("Kopf A") : QStringLiteral("Fuß A"));
    // opened again in another mode, the window follows it
    shell::FensterOeffnen(QStringLiteral("frmKopfFusstexte"), QStringLiteral("Bearbeiten"));
    // The same window object f is reused and takes on the new mode: both tabs become free and the
    // use button hides.
    QVERIFY(Register(f)->isTabEnabled(0) && Register(f)->isTabEnabled(1));
    QVERIFY(!Knopf(f, QStringLiteral("cmdVerwenden"))->isVisibleTo(f));
}

// The buttons look ahead: after each step they reflect whether a further text exists, so arriving
// at "Drei" disables forward at once.
void TestFrmKopfFusstexte::navigationSchautVoraus() {
    Stammdatentest umgebung;
    TexteAnlegen(QStringLiteral("Kopftexte"), {"Eins", "Zwei", "Drei"});
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                                 QStringLiteral("Bearbeiten"));
    QPlainTextEdit* text = Text(f, "txtKopftext");
    QCOMPARE(text->toPlainText(), QStringLiteral("Eins"));
    QCOMPARE(Navigation(f), QStringLiteral("0011"));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Zwei"));
    QCOMPARE(Navigation(f), QStringLiteral("1111"));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Drei"));
    QCOMPARE(Navigation(f), QStringLiteral("1100")); // disabled on reaching the last
    Klicken(f, QStringLiteral("cmdNav(1)"));
    Klicken(f, QStringLiteral("cmdNav(1)"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Eins"));
    QCOMPARE(Navigation(f), QStringLiteral("0011"));
    Klicken(f, QStringLiteral("cmdNav(3)"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Drei"));
}

void TestFrmKopfFusstexte::einTextSchaltetWeiterAb() {
    Stammdatentest umgebung;
    TexteAnlegen(QStringLiteral("Kopftexte"), {"Allein"});
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                                 QStringLiteral("Bearbeiten"));
    // The step is called directly, as a disabled button cannot be clicked; with one text it must
    // not move or clear the field.
    f->findChild<shell::Datensatznavigation*>()->schritt(2);
    QCOMPARE(Text(f, "txtKopftext")->toPlainText(), QStringLiteral("Allein"));
    // A single text leaves every navigation button off, yet it can still be deleted.
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
    QVERIFY(Knopf(f, QStringLiteral("cmddelete"))->isEnabled());
}

// With no texts, navigation and delete are off, and removing directly yields a message instead of
// an error.
void TestFrmKopfFusstexte::leereListe() {
    Stammdatentest umgebung;
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                                 QStringLiteral("Bearbeiten"));
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
    QVERIFY(!Knopf(f, QStringLiteral("cmddelete"))->isEnabled());
    f->Entfernen();
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Kein Datensatz zum löschen vorhanden!"));
    // "&Bearbeiten" on an empty list adds the text
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    // The first click opened editing; the second stores the typed text as a new row because none
    // existed.
    Text(f, "txtKopftext")->setPlainText(QStringLiteral("Erster"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(Wert(QStringLiteral("SELECT Kopftext FROM Kopftexte")).toString(),
             QStringLiteral("Erster"));
    // Once a text exists, delete becomes available.
    QVERIFY(Knopf(f, QStringLiteral("cmddelete"))->isEnabled());
}

// cmdnew toggles between "&Hinzufügen" and "&Speichern"; while adding, the field is cleared, every
// other action is off and the tab bar is locked so the tab cannot change mid-entry.
void TestFrmKopfFusstexte::hinzufuegenSpeichertTextUnveraendert() {
    Stammdatentest umgebung;
    TexteAnlegen(QStringLiteral("Kopftexte"), {"Alt"});
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                                 QStringLiteral("Kopftexte"));
    Klicken(f, QStringLiteral("cmdnew"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdnew"))->text(), QStringLiteral("&Speichern"));
    QCOMPARE(Text(f, "txtKopftext")->toPlainText(), QString());
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
    for (const char* name : {"cmddelete", "cmdbearbeiten", "cmdVerwenden"})
        QVERIFY(!Knopf(f, QString::fromUtf8(name))->isEnabled());
    QVERIFY(!Register(f)->tabBar()->isEnabled());
    // The newline, quotes, apostrophe, dash and 10,000 umlauts check that the text is stored
    // neither shortened nor altered.
    const QString text = QStringLiteral("Sehr geehrte Damen und Herren,\nwir bedanken uns für "
                                        "Ihren Auftrag – \"Müller's\" Projekt. ") +
                         QString(10000, QChar(u'ä'));
    Text(f, "txtKopftext")->setPlainText(text);
    Klicken(f, QStringLiteral("cmdnew"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdnew"))->text(), QStringLiteral("&Hinzufügen"));
    QCOMPARE(Anzahl(QStringLiteral("Kopftexte")), 2);
    QCOMPARE(
        Wert(QStringLiteral("SELECT Kopftext FROM Kopftexte WHERE Kopftext <> 'Alt'")).toString(),
        text);
    // The new row records the user name, "Tester" here, and today as its creation date.
    QCOMPARE(
        Wert(QStringLiteral("SELECT Anwender FROM Kopftexte WHERE Kopftext <> 'Alt'")).toString(),
        QStringLiteral("Tester"));
    QCOMPARE(
        Wert(QStringLiteral("SELECT DatumAnlage FROM Kopftexte WHERE Kopftext <> 'Alt'")).toDate(),
        QDate::currentDate());
    QCOMPARE(Text(f, "txtKopftext")->toPlainText(), text); // the new text stays shown
    // The new text is the last one, so only the backward buttons are on.
    QCOMPARE(Navigation(f), QStringLiteral("1100"));
    QVERIFY(Knopf(f, QStringLiteral("cmddelete"))->isEnabled());
    QVERIFY(Register(f)->tabBar()->isEnabled());
    // Unlocking the tab bar after saving restores the mode's restrictions instead of enabling
    // every tab.
    QVERIFY(!Register(f)->isTabEnabled(1)); // the mode's disabled tab stays disabled
    QCOMPARE(umgebung.skript->anzahl(), 0);
}

// Saving an empty new text reports one unfilled field, stores nothing, restores the button caption
// and shows the previously displayed text again.
void TestFrmKopfFusstexte::hinzufuegenOhneText() {
    Stammdatentest umgebung;
    TexteAnlegen(QStringLiteral("Fusstexte"), {"Gruß"});
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                                 QStringLiteral("Fusstexte"));
    Klicken(f, QStringLiteral("cmdnew"));
    Klicken(f, QStringLiteral("cmdnew"));
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        QStringLiteral("Sie haben 1 Feld(er) nicht mit Daten gefüllt.")));
    QCOMPARE(Knopf(f, QStringLiteral("cmdnew"))->text(), QStringLiteral("&Hinzufügen"));
    QCOMPARE(Anzahl(QStringLiteral("Fusstexte")), 1);
    QCOMPARE(Text(f, "txtFusstext")->toPlainText(), QStringLiteral("Gruß"));
    QVERIFY(Knopf(f, QStringLiteral("cmdbearbeiten"))->isEnabled());
}

// cmdbearbeiten toggles between "&Bearbeiten" and "&Fertigstellen"; while editing, adding,
// deleting and navigation are off, and finishing rewrites only the row being shown.
void TestFrmKopfFusstexte::bearbeitenSchreibtDieGezeigteZeile() {
    Stammdatentest umgebung;
    TexteAnlegen(QStringLiteral("Kopftexte"), {"Eins", "Zwei"});
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                                 QStringLiteral("Bearbeiten"));
    Klicken(f, QStringLiteral("cmdNav(3)"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Fertigstellen"));
    QVERIFY(!Knopf(f, QStringLiteral("cmdnew"))->isEnabled());
    QVERIFY(!Knopf(f, QStringLiteral("cmddelete"))->isEnabled());
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
    Text(f, "txtKopftext")->setPlainText(QStringLiteral("Zwei geändert"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Bearbeiten"));
    // "Eins" is unchanged and no row was added, so the update hit only "Zwei".
    QCOMPARE(Anzahl(QStringLiteral("Kopftexte WHERE Kopftext = 'Eins'")), 1);
    QCOMPARE(Anzahl(QStringLiteral("Kopftexte WHERE Kopftext = 'Zwei geändert'")), 1);
    QCOMPARE(Anzahl(QStringLiteral("Kopftexte")), 2);
    QVERIFY(Knopf(f, QStringLiteral("cmdnew"))->isEnabled());
    // The edited row is still the last, so only the backward buttons are on afterwards.
    QCOMPARE(Navigation(f), QStringLiteral("1100"));
}

// Finishing with an empty field reports an error, keeps the stored text, shows it again and leaves
// editing mode.
void TestFrmKopfFusstexte::bearbeitenOhneTextSpeichertNichts() {
    Stammdatentest umgebung;
    TexteAnlegen(QStringLiteral("Kopftexte"), {"Bleibt"});
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                                 QStringLiteral("Bearbeiten"));
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    Text(f, "txtKopftext")->clear();
    Klicken(f, QStringLiteral("cmdbearbeiten"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(Wert(QStringLiteral("SELECT Kopftext FROM Kopftexte")).toString(),
             QStringLiteral("Bleibt"));
    QCOMPARE(Text(f, "txtKopftext")->toPlainText(), QStringLiteral("Bleibt"));
    QCOMPARE(Knopf(f, QStringLiteral("cmdbearbeiten"))->text(), QStringLiteral("&Bearbeiten"));
}

// Deleting always asks first; without a queued answer the preselected "Nein" applies and nothing
// is removed.
void TestFrmKopfFusstexte::entfernenMitRueckfrage() {
    Stammdatentest umgebung;
    TexteAnlegen(QStringLiteral("Kopftexte"), {"Eins", "Zwei"});
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                                 QStringLiteral("Bearbeiten"));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    Klicken(f, QStringLiteral("cmddelete")); // no answer queued: "Nein" is preselected
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Datensatz wirklich löschen?"));
    QVERIFY(umgebung.skript->letzte().neinVorbelegt);
    QCOMPARE(Anzahl(QStringLiteral("Kopftexte")), 2);
    // Queues "Ja" for the next question, so the second click deletes.
    umgebung.skript->antworteJa();
    Klicken(f, QStringLiteral("cmddelete"));
    QCOMPARE(Anzahl(QStringLiteral("Kopftexte WHERE Kopftext = 'Zwei'")), 0);
    // After removing the shown second text the form falls back to the remaining one, and as the
    // only text it leaves every navigation button off.
    QCOMPARE(Text(f, "txtKopftext")->toPlainText(), QStringLiteral("Eins"));
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
}

// Each tab navigates its own table: one header text gives "0000", and switching to tab 1 loads the
// first of two footers with "0011".
void TestFrmKopfFusstexte::registerwechselZeigtFusstexte() {
    Stammdatentest umgebung;
    TexteAnlegen(QStringLiteral("Kopftexte"), {"Kopf"});
    TexteAnlegen(QStringLiteral("Fusstexte"), {"Fuß 1", "Fuß 2"});
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                                 QStringLiteral("Bearbeiten"));
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
    Register(f)->setCurrentIndex(1);
    QCOMPARE(Text(f, "txtFusstext")->toPlainText(), QStringLiteral("Fuß 1"));
    QCOMPARE(Navigation(f), QStringLiteral("0011"));
    Klicken(f, QStringLiteral("cmdnew"));
    Text(f, "txtFusstext")->setPlainText(QStringLiteral("Fuß 3"));
    Klicken(f, QStringLiteral("cmdnew"));
    // Adding while on the footer tab writes only into Fusstexte.
    QCOMPARE(Anzahl(QStringLiteral("Fusstexte")), 3);
    QCOMPARE(Anzahl(QStringLiteral("Kopftexte")), 1);
}

void TestFrmKopfFusstexte::verwendenLiefertAnDenEditor_data() {
    // Two receiver names times two modes give four rows; each must reach only the receiver named.
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("modus");
    QTest::newRow("Arbeitszeit, Kopftext") << "Arbeitszeit"
                                           << "Kopftexte";
    QTest::newRow("Arbeitszeit, Fußtext") << "Arbeitszeit"
                                          << "Fusstexte";
    QTest::newRow("Rechnung, Kopftext") << "Rechnung"
                                        << "Kopftexte";
    QTest::newRow("Rechnung, Fußtext") << "Rechnung"
                                       << "Fusstexte";
}

// Both editors are registered by name, and AufrufendesFormular decides which one gets the shown
// text before the window closes.
void TestFrmKopfFusstexte::verwendenLiefertAnDenEditor() {
    QFETCH(QString, marker);
    QFETCH(QString, modus);
    Stammdatentest umgebung;
    TexteAnlegen(QStringLiteral("Kopftexte"), {"K1", "K2 mit 'Apostroph'"});
    TexteAnlegen(QStringLiteral("Fusstexte"), {"F1", "F2 – Grüße"});
    Editor arbeitsbericht, rechnung;
    TextEmpfaengerAnmelden(QStringLiteral("Arbeitszeit"), &arbeitsbericht);
    TextEmpfaengerAnmelden(QStringLiteral("Rechnung"), &rechnung);
    AufrufendesFormular = marker;
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"), modus);
    // Stepping to the second text shows that the text delivered is the one displayed, not the
    // first stored.
    Klicken(f, QStringLiteral("cmdNav(2)"));
    Klicken(f, QStringLiteral("cmdVerwenden"));
    Editor& ziel = marker == QLatin1String("Rechnung") ? rechnung : arbeitsbericht;
    Editor& anderer = marker == QLatin1String("Rechnung") ? arbeitsbericht : rechnung;
    if (modus == QLatin1String("Kopftexte")) {
        QCOMPARE(ziel.kopf, QStringList{QStringLiteral("K2 mit 'Apostroph'")});
        QVERIFY(ziel.fuss.isEmpty());
    } else {
        QCOMPARE(ziel.fuss, QStringList{QStringLiteral("F2 – Grüße")});
        QVERIFY(ziel.kopf.isEmpty());
    }
    // The receiver that was not named must get nothing at all.
    QVERIFY(anderer.kopf.isEmpty() && anderer.fuss.isEmpty());
    // The window closes after delivering; QTRY_VERIFY keeps polling while events run, so a
    // deferred close is still caught.
    QTRY_VERIFY(!shell::OffenesFenster(QStringLiteral("frmKopfFusstexte")));
}

// Covers deliveries that send nothing or an empty text, and a receiver that has been destroyed.
void TestFrmKopfFusstexte::verwendenOhneEmpfaengerOderText() {
    Stammdatentest umgebung;
    Editor rechnung;
    TextEmpfaengerAnmelden(QStringLiteral("Rechnung"), &rechnung);
    // an empty list delivers nothing and closes
    AufrufendesFormular = QStringLiteral("Rechnung");
    auto* f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                                 QStringLiteral("Kopftexte"));
    Klicken(f, QStringLiteral("cmdVerwenden"));
    QTRY_VERIFY(!shell::OffenesFenster(QStringLiteral("frmKopfFusstexte")));
    QVERIFY(rechnung.kopf.isEmpty());
    // a text stored empty arrives as ""
    Ausfuehren(QStringLiteral("INSERT INTO Kopftexte (Kopftext) VALUES (NULL)"));
    f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                           QStringLiteral("Kopftexte"));
    Klicken(f, QStringLiteral("cmdVerwenden"));
    // A NULL text arrives as an empty QString, which is delivered exactly once.
    QCOMPARE(rechnung.kopf, QStringList{QString()});
    QTRY_VERIFY(!shell::OffenesFenster(QStringLiteral("frmKopfFusstexte")));
    // another marker: nothing delivered, the window closes
    AufrufendesFormular = QStringLiteral("Termine");
    f = umgebung.oeffnen<frmKopfFusstexte>(QStringLiteral("frmKopfFusstexte"),
                                           QStringLiteral("Kopftexte"));
    Klicken(f, QStringLiteral("cmdVerwenden"));
    QTRY_VERIFY(!shell::OffenesFenster(QStringLiteral("frmKopfFusstexte")));
    // A marker with no registered receiver delivers nothing, so the earlier single entry is all
    // there is.
    QCOMPARE(rechnung.kopf.size(), 1);
    // a receiver that is gone is no longer reached
    {
        // Registered inside a block, the receiver is destroyed at its end.
        Editor kurz;
        TextEmpfaengerAnmelden(QStringLiteral("Arbeitszeit"), &kurz);
    }
    // After the destruction nothing is registered under that name any more, so no call can reach a
    // dead object.
    QVERIFY(!TextEmpfaengerFuer(QStringLiteral("Arbeitszeit")));
}

// Builds the test executable's main, which creates the application object and runs each private
// slot in order.
QTEST_MAIN(TestFrmKopfFusstexte)
#include "tst_frmkopffusstexte.moc"
