// The master-data windows reached from the main window: each menu entry and toolbar
// button opens its window in its mode.
#include "codetabellenfenster.h"
#include "frmmdi.h"
#include "schluesseltabellenfenster.h"
#include "stammdatentest.h"

#include <QAction>
#include <QToolBar>

using namespace kalvento;
using testhilfe::Stammdatentest;

class TestStammdatenfenster : public QObject {
    Q_OBJECT

private slots:
    // Each row names a menu action, the object name of the window it must open and the mode that
    // window must report; an empty mode marks a window with no mode to check.
    void menueeintraegeOeffnenIhrFenster_data();
    void menueeintraegeOeffnenIhrFenster();
    void symbolleisteOeffnetKundenUndTexte();
};

void TestStammdatenfenster::menueeintraegeOeffnenIhrFenster_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("modus"); // "" for windows without a mode
    const QList<std::array<const char*, 3>> zeilen = {
        {"mnuBankenErstellen", "frmBLZ", "Erstellen"},
        {"mnuBankenBearbeiten", "frmBLZ", "Bearbeiten"},
        {"mnuBranchenErstellen", "frmBranchen", "Erstellen"},
        {"mnuBranchenBearbeiten", "frmBranchen", "Bearbeiten"},
        {"mnuFirmenstamm", "frmFirmenInfo", ""},
        {"mnuKunden", "frmKunden", ""},
        {"mnuKopfFussZeileBearbeiten", "frmKopfFusstexte", ""},
        {"mnuPostleitzahlenErstellen", "frmPLZ", "Erstellen"},
        {"mnuPostleitzahlenBearbeiten", "frmPLZ", "Bearbeiten"},
        {"mnuMwStErstellen", "frmUst", "Erstellen"},
        {"mnuMwStBearbeiten", "frmUst", "Bearbeiten"},
        {"mnuZahlungskonditionenAnlegen", "frmZahlungsbedingungen", "Erstellen"},
        {"mnuZahlungskonditionenBearbeiten", "frmZahlungsbedingungen", "Bearbeiten"},
        {"mnuErloeskontenAnlegen", "frmErloeskonten", "Erstellen"},
        {"mnuErloeskontenBearbeiten", "frmErloeskonten", "Bearbeiten"},
    };
    // The action name doubles as the row name, and each const char* becomes a QString for its
    // column.
    for (const auto& [eintrag, fenster, modus] : zeilen)
        QTest::newRow(eintrag) << eintrag << fenster << modus;
}

void TestStammdatenfenster::menueeintraegeOeffnenIhrFenster() {
    QFETCH(QString, eintrag);
    QFETCH(QString, fenster);
    QFETCH(QString, modus);
    // The environment and the main window are built afresh for each data row.
    Stammdatentest umgebung;
    shell::frmMDI hauptfenster;
    // Availability is computed before the enabled check, so an action that is still disabled after
    // this call fails the row.
    hauptfenster.VerfuegbarkeitAktualisieren();
    QAction* aktion = hauptfenster.aktion(eintrag);
    QVERIFY(aktion);
    QVERIFY(aktion->isEnabled());
    aktion->trigger();
    QWidget* offen = shell::OffenesFenster(fenster);
    QVERIFY(offen);
    // Code table windows report only a flag, expected true exactly for "Bearbeiten". Key table
    // windows report the mode text itself, so rows with "" require an empty mode. Other windows
    // get no mode check.
    if (auto* a = qobject_cast<masterdata::Codetabellenfenster*>(offen))
        QCOMPARE(a->bearbeitungsmodus(), modus == QLatin1String("Bearbeiten"));
    if (auto* b = qobject_cast<masterdata::Schluesseltabellenfenster*>(offen))
        QCOMPARE(b->modus(), modus);
    // Opened from this menu entry, the header and footer window must keep cmdVerwenden hidden;
    // isVisibleTo judges that relative to the window, not the screen.
    if (fenster == QLatin1String("frmKopfFusstexte"))
        QVERIFY(
            !offen->findChild<QPushButton*>(QStringLiteral("cmdVerwenden"))->isVisibleTo(offen));
}

void TestStammdatenfenster::symbolleisteOeffnetKundenUndTexte() {
    Stammdatentest umgebung;
    shell::frmMDI hauptfenster;
    hauptfenster.VerfuegbarkeitAktualisieren();
    // The first toolbar found under the main window is taken.
    auto* leiste = hauptfenster.findChild<QToolBar*>();
    QVERIFY(leiste);
    // Only the two actions named Kunden and KopfFusstexte are triggered; every other button stays
    // untouched.
    for (QAction* knopf : leiste->actions()) {
        if (knopf->objectName() == QLatin1String("Kunden") ||
            knopf->objectName() == QLatin1String("KopfFusstexte"))
            knopf->trigger();
    }
    // Both windows must be open at the same time after both triggers.
    QVERIFY(shell::OffenesFenster(QStringLiteral("frmKunden")));
    QVERIFY(shell::OffenesFenster(QStringLiteral("frmKopfFusstexte")));
}

QTEST_MAIN(TestStammdatenfenster)
#include "tst_stammdatenfenster.moc"
