// Rules every window of the program keeps, checked on the real windows inside the real main
// window: the tab order of each window follows its layout row by row (a table, one row per
// window: add a row for a new window), and the access keys are unique within each window
// and each menu level, every button and menu entry having one (computed over every
// registered window and the menus, so windows added later are covered by themselves).
#include "arbeitsberichtfenster.h"
#include "befehlsgrenze.h"
#include "demodaten.h"
#include "fensterverwaltung.h"
#include "frmmdi.h"
#include "grundumgebung.h"
#include "journalfenster.h"
#include "katalogfenster.h"
#include "rechnungsfenster.h"
#include "skriptmeldungen.h"
#include "stammdatenfenster.h"
#include "statuszeile.h"
#include "terminfenster.h"
#include "zugriffstasten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using namespace kalvento;
using namespace kalvento::shell;

namespace {

// A program directory with demo data, a logged-in administrator, every window registered and
// the main window shown.
class Bedienungstest : public testhilfe::Grundumgebung {
public:
    // Order matters within setup: the installation exists before the database is opened and filled
    // with demo data, and the login globals and all window registrations are set before the main
    // window is built.
    Bedienungstest() {
        installationAnlegen();
        data::Database db = data::OpenDatabase();
        installation::DemodatenErzeugen(db, 8);
        AktuellerAnwender = QStringLiteral("Administrator");
        AnwenderAdminRechte = true;
        AnmeldungErfolgreich = true;
        StatuszeilenHinweisInstallieren();
        masterdata::StammdatenFensterRegistrieren();
        workreports::ArbeitsberichtFensterRegistrieren();
        invoicing::RechnungsFensterRegistrieren();
        journal::JournalFensterRegistrieren();
        appointments::TerminFensterRegistrieren();
        catalogue::KatalogFensterRegistrieren();
        hauptfenster = std::make_unique<frmMDI>();
        // A fixed size gives every run the same geometry for the windows opened inside it.
        hauptfenster->resize(1400, 1000);
        hauptfenster->show();
        hauptfenster->activateWindow();
        // Focus chains and the Alt key test need an active window; if it never becomes active,
        // qFatal ends the whole run instead of failing one test.
        if (!QTest::qWaitForWindowActive(hauptfenster.get()))
            qFatal("Das Hauptfenster wird nicht aktiv");
    }
    // Subwindows are closed first, then the main window is closed through OhneSpeichernSchliessen.
    ~Bedienungstest() {
        hauptfenster->mdiBereich()->closeAllSubWindows();
        hauptfenster->OhneSpeichernSchliessen();
    }
    // Owned by the environment; tests reach the main window through this member.
    std::unique_ptr<frmMDI> hauptfenster;
};

// The name of the control a focus stop belongs to: the text part of a combo box is the
// combo box, the tab bar is the tab control.
QString Steuerelementname(QWidget* w, const QWidget* fenster) {
    // Walks up from the focus stop to the nearest named ancestor below the window, skipping Qt's
    // internal "qt_" names; for example, the tab bar a QTabWidget names "qt_tabwidget_tabbar"
    // yields the tab widget's own name, such as "SSTab1".
    for (; w && w != fenster; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    // Reached when nothing named lies between the widget and the window, which then shows up as
    // "?" in the compared list.
    return QStringLiteral("?");
}

// The controls Tab visits in the window as shown, in order.
QStringList Tabreihenfolge(QWidget* fenster) {
    QStringList namen;
    QWidget* w = fenster;
    // The step limit ends the walk even if the focus chain never comes back to the window.
    for (int schritte = 0; schritte < 1000; ++schritte) {
        w = w->nextInFocusChain();
        // The chain is circular, so reaching the window again or leaving its subtree ends the
        // window's part of it.
        if (w == fenster || !fenster->isAncestorOf(w))
            break;
        // Skipped: widgets Tab never stops at, widgets hidden relative to the window (including
        // those on stacked pages not shown), and widgets with a focus proxy, whose proxy has its
        // own place in the chain.
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisibleTo(fenster) ||
            w->focusProxy())
            continue;
        const QString name = Steuerelementname(w, fenster);
        // Consecutive stops of one control collapse into one entry, so two stops in a row that
        // both resolve to "cmbPLZ" give one; the same name appearing later, after another control,
        // is kept.
        if (namen.isEmpty() || namen.last() != name)
            namen << name;
    }
    return namen;
}

// Whether two controls can be seen at once (not on different pages of one tab control).
bool ZugleichSichtbar(const QWidget* a, const QWidget* b) {
    // For each ancestor p of a that is a page of a QStackedWidget, b is lifted to its own ancestor
    // on that stack; a different page means the two never show together, while a b outside that
    // stack leaves seiteVonB null and passes.
    for (const QWidget* p = a; p; p = p->parentWidget()) {
        auto* stapel = qobject_cast<const QStackedWidget*>(p->parentWidget());
        if (!stapel)
            continue;
        const QWidget* seiteVonB = b;
        while (seiteVonB && seiteVonB->parentWidget() != stapel)
            seiteVonB = seiteVonB->parentWidget();
        if (seiteVonB && seiteVonB != p)
            return false;
    }
    // Reached when no stack separates them, for example when both sit on one page or neither is
    // under any stack.
    return true;
}

// Hidden by its window (not merely on another page).
bool Ausgeblendet(const QWidget* w, const QWidget* fenster) {
    // An explicitly hidden widget or ancestor counts, except a stacked page, which is hidden only
    // because another page is current; so keys on other tab pages are still checked.
    for (; w && w != fenster; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return true;
    return false;
}

bool HatBuchstaben(const QString& text) {
    // A text with at least one letter or digit needs an access key; a caption made only of symbols
    // such as "..." does not.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// One access key found: its character, the control it belongs to and the text it came from, for
// the message.
struct Taste {
    QChar zeichen;
    const QWidget* steuerelement;
    QString text;
};

// Every access key of a window, and what misses one.
QStringList ZugriffstastenFehler(QWidget* fenster) {
    QList<Taste> tasten;
    QStringList fehler;
    const QString fensterName = fenster->objectName();
    // Keys come from buttons, labels with a buddy, group box titles and every tab of a tab bar;
    // only push buttons are required to have one.
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (Ausgeblendet(w, fenster))
            continue;
        QStringList texte;
        if (auto* knopf = qobject_cast<QAbstractButton*>(w)) {
            texte << knopf->text();
            // A button's second caption in the "Zweitbeschriftung" property is checked like its
            // first.
            if (const QString zweite = knopf->property("Zweitbeschriftung").toString();
                !zweite.isEmpty())
                texte << zweite;
            if (qobject_cast<QPushButton*>(knopf))
                for (const QString& t : std::as_const(texte))
                    if (HatBuchstaben(t) && Zugriffstaste(t).isNull())
                        fehler << QStringLiteral("%1: Knopf %2 \"%3\" ohne Zugriffstaste")
                                      .arg(fensterName, knopf->objectName(), t);
        } else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) {
            // A label's key only acts when the label has a buddy to pass focus to, so labels
            // without one are left out.
            texte << label->text();
        } else if (auto* rahmen = qobject_cast<QGroupBox*>(w)) {
            texte << rahmen->title();
        } else if (auto* reiter = qobject_cast<QTabBar*>(w)) {
            // All tabs of a bar are collected, since all of them are on screen at once.
            for (int i = 0; i < reiter->count(); ++i)
                texte << reiter->tabText(i);
        }
        // Zugriffstaste gives a null character for a text with no key; such texts add nothing to
        // the list.
        for (const QString& t : std::as_const(texte))
            if (const QChar z = Zugriffstaste(t); !z.isNull())
                tasten.append({z, w, t});
    }
    // Every pair is compared once; a clash needs the same character on two different controls
    // visible at the same time, so a button's two captions sharing a key are not a clash.
    for (qsizetype i = 0; i < tasten.size(); ++i)
        for (qsizetype j = i + 1; j < tasten.size(); ++j) {
            const Taste& a = tasten.at(i);
            const Taste& b = tasten.at(j);
            // The key is printed in upper case, so a clash on "&speichern" reads Alt+S.
            if (a.zeichen == b.zeichen && a.steuerelement != b.steuerelement &&
                ZugleichSichtbar(a.steuerelement, b.steuerelement))
                fehler << QStringLiteral("%1: \"%2\" und \"%3\" haben beide Alt+%4")
                              .arg(fensterName, a.text, b.text, a.zeichen.toUpper());
        }
    return fehler;
}

// Entries of one menu level: each has an access key, no two the same.
QStringList MenueFehler(const QString& ebene, const QList<QAction*>& aktionen) {
    QStringList fehler;
    // Maps each key already used on this level to the text of the entry that holds it.
    QHash<QChar, QString> vergeben;
    for (QAction* a : aktionen) {
        // Separators and hidden entries take no key, so they are skipped.
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QChar z = Zugriffstaste(a->text());
        if (z.isNull()) {
            // An entry without a key is reported, and its submenu is then not checked.
            fehler << QStringLiteral("%1: \"%2\" ohne Zugriffstaste").arg(ebene, a->text());
            continue;
        }
        // Each clash is reported against the latest holder of the key, since insert replaces it:
        // with three entries on "A", the second is paired with the first and the third with the
        // second.
        if (vergeben.contains(z))
            fehler << QStringLiteral("%1: \"%2\" und \"%3\" haben beide Alt+%4")
                          .arg(ebene, vergeben.value(z), a->text(), z.toUpper());
        vergeben.insert(z, a->text());
        // A submenu is checked as its own level, its path in messages being the parent's path, " ›
        // " and the entry's text; the window list "mFenster" is left out.
        if (QMenu* unter = a->menu(); unter && unter->objectName() != QLatin1String("mFenster"))
            fehler << MenueFehler(ebene + QStringLiteral(" › ") + a->text(), unter->actions());
    }
    return fehler;
}

} // namespace

class TestBedienung : public QObject {
    Q_OBJECT
private slots:
    void tabreihenfolgeFolgtDemLayout_data();
    void tabreihenfolgeFolgtDemLayout();
    void zugriffstastenJeFensterEindeutig();
    void zugriffstastenJeMenueebeneEindeutig();
    void ausfuehrenLaeuftBeimErstenAltA();
};

// Each row holds the window's registered name, the mode it is opened in (an empty QString where
// none is passed) and the exact object names Tab must reach, in order.
void TestBedienung::tabreihenfolgeFolgtDemLayout_data() {
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("modus");
    QTest::addColumn<QStringList>("reihenfolge");
    // The four navigation buttons, appended by each row where its window places them.
    const QStringList navigation{"cmdNav(0)", "cmdNav(1)", "cmdNav(2)", "cmdNav(3)"};
    // Row by row as the window shows its controls: the street is followed by the postcode
    // (whose lookup fills town and dialling code), only then come the phone numbers.
    QTest::newRow("frmKunden")
        << "frmKunden" << QString()
        << (QStringList{"txtKunden(0)", "cmbAnrede", "cmdAnrede", "txtKunden(1)", "txtKunden(2)",
                        "txtKunden(3)", "cmbPLZ", "cmbOrt", "cmdEinlesen", "txtKunden(4)",
                        "txtKunden(5)", "txtEMail", "txtUStIdNr", "chkERechnung", "txtLand",
                        "txtElektronischeAdresse", "txtKaeuferreferenz", "cmbZahlungsbedingung",
                        "txtKundenMemo"}
            << navigation << QStringList{"cmdNew(1)", "cmdbearbeiten", "cmdDelete", "cmdSuchen"});
    // The other record windows and the invoice windows, each row by row as shown: a tab
    // control's tab bar before the controls of its first page; the function list and the
    // navigation where the window places them (above the tabs of the document windows,
    // below the fields of the code tables).
    QTest::newRow("frmKopfFusstexte")
        << "frmKopfFusstexte" << QStringLiteral("Bearbeiten")
        << (QStringList{"SSTab1", "txtKopftext"}
            << navigation << QStringList{"cmdnew", "cmdbearbeiten", "cmddelete"});
    // The index order is not numeric: names follow the screen, so txt(8) comes right after
    // cmbAnrede and before txt(1).
    QTest::newRow("frmFirmenInfo")
        << "frmFirmenInfo" << QString()
        << QStringList{"SSTab1",      "cmbAnrede",    "txt(8)",         "txt(1)",      "txt(9)",
                       "txt(2)",      "txt(10)",      "txt(3)",         "txt(11)",     "cmbPLZ",
                       "cmdEinlesen", "txt(12)",      "cmbORT",         "txt(13)",     "txt(6)",
                       "txt(14)",     "txt(7)",       "txt(15)",        "cmbBranche",  "txt(16)",
                       "txt(17)",     "txt(18)",      "txt(19)",        "txt(20)",     "txt(21)",
                       "txt(22)",     "txtBemerkung", "cmdDurchsuchen", "cmdSpeichern"};
    QTest::newRow("frmUst")
        << "frmUst" << QStringLiteral("Bearbeiten")
        << (QStringList{"txtUst(0)", "txtUst(1)", "cmbFunktion", "cmdAusfuehren"} << navigation);
    QTest::newRow("frmZahlungsbedingungen")
        << "frmZahlungsbedingungen" << QStringLiteral("Bearbeiten")
        << (QStringList{"txtZahlungsb(0)", "txtZahlungsb(1)", "txtZahlungsb(2)", "txtZahlungsb(3)",
                        "txtZahlungsb(4)", "txtZahlungsb(5)", "cmbFunktion", "cmdAusfuehren"}
            << navigation);
    QTest::newRow("frmAnwender") << "frmAnwender" << QString()
                                 << QStringList{"cmbAnwender",  "txtPasswort",  "optRechte(0)",
                                                "optRechte(1)", "cmdSpeichern", "cmdDelete"};
    QTest::newRow("frmNummerkreise")
        << "frmNummerkreise" << QStringLiteral("Bearbeiten")
        << (QStringList{"txtNummerkreise(0)", "txtNummerkreise(1)", "txtNummerkreise(2)",
                        "cmbFunktion", "cmdAusfuehren"}
            << navigation);
    // QStringList(navigation) makes a copy first, because navigation is const and << appends to
    // the list it is applied to.
    QTest::newRow("frmSoftware") << "frmSoftware" << QStringLiteral("Bearbeiten")
                                 << (QStringList(navigation) << QStringList{
                                         "cmbFunktion", "cmdAusfuehren", "ssTab", "txtSoftware(0)",
                                         "chkSperreKopf", "txtSoftware(1)", "txtSoftware(2)",
                                         "txtSoftware(3)", "txtSoftware(4)", "txtSoftware(5)"});
    QTest::newRow("frmProjekt") << "frmProjekt" << QStringLiteral("Bearbeiten")
                                << (QStringList(navigation) << QStringList{
                                        "cmbFunktion", "cmdAusfuehren", "ssTab", "cmbKunde",
                                        "cmbSoftware", "txtProjekt(0)", "chkSperreKopf",
                                        "cmbMitarbeiter", "txtDatumVon", "cmdDatumVon",
                                        "chkErledigtJN", "txtDatumBis", "cmdDatumBis",
                                        "chkBudgetJN", "txtProjektkosten", "txtProjekt(1)"});
    QTest::newRow("frmArbeitszeit")
        << "frmArbeitszeit" << QStringLiteral("Bearbeiten")
        << (QStringList(navigation) << QStringList{
                "cmbFunktion", "cmdAusfuehren", "ssTab", "cmbKunde", "cmdSuchen",
                "chkEingenschaften(0)", "chkEingenschaften(1)", "chkEingenschaften(2)",
                "chkEingenschaften(3)", "chkEingenschaften(4)", "chkTageseingeschaften(0)",
                "chkTageseingeschaften(1)", "chkTageseingeschaften(2)", "txtDatumVon",
                "txtDatumBis", "txtBemerkungen"});
    QTest::newRow("frmTermine") << "frmTermine" << QStringLiteral("Bearbeiten")
                                << (QStringList{"ssTab", "cmbKunde", "cmdSuchen", "txtTermine(0)",
                                                "txtTermine(1)", "txtDatumVon", "txtDatumBis",
                                                "cmbUhrzeitVon", "cmbUhrzeitBis",
                                                "chkErinnerungAktivieren", "cmbErinnerung",
                                                "txtTermine(2)", "txtTermine(3)", "txtTermine(4)",
                                                "txtTermine(5)"}
                                    << navigation << QStringList{"cmbFunktion", "cmdAusfuehren"});
    // This window is opened in "Erstellen" mode, and its expected list contains no navigation
    // buttons.
    QTest::newRow("frmRechnung") << "frmRechnung" << QStringLiteral("Erstellen")
                                 << QStringList{"txtRechnungsDatum",
                                                "cmdKalender",
                                                "ssTab",
                                                "cmbKunde",
                                                "cmdSuchen",
                                                "chkEingenschaften(0)",
                                                "chkEingenschaften(1)",
                                                "chkEingenschaften(2)",
                                                "chkEingenschaften(3)",
                                                "cmbZahlungsbedingung",
                                                "optArbeitsbericht(0)",
                                                "optArbeitsbericht(1)",
                                                "lstArbeitsbericht",
                                                "txtLeistungVon",
                                                "txtLeistungBis",
                                                "txtBezugRechnung",
                                                "txtBemerkungen",
                                                "cmbFunktion",
                                                "cmdAusfuehren"};
    // Names are compared as exact strings against the windows' object names, spelled exactly as
    // the windows spell them.
    QTest::newRow("frmBuchungsjournal")
        << "frmBuchungsjournal" << QStringLiteral("Bearbeiten")
        << (QStringList{"cmbErloeskonto", "cmbMonat", "txtMonatsanfangBestand", "txtJournal(1)",
                        "txtDatumVon", "cmdDatumVon", "txtDatumBis", "cmdDatubBis", "txtJournal(2)",
                        "txtJournal(3)", "txtJournal(4)", "txtJournal(5)", "cmbSollHaben",
                        "cmbMwSt", "txtJournal(6)", "cmbFunktion", "cmdAusfuehren"}
            << navigation);
    QTest::newRow("frmRechnungBuchen")
        << "frmRechnungBuchen" << QString()
        << QStringList{"cmbRechnungsNr", "txtBuchungsdatum", "cmdDatubBis", "cmbFunktionen",
                       "cmdAusfuehren"};
    QTest::newRow("frmRechnungsStorno") << "frmRechnungsStorno" << QString()
                                        << QStringList{"cmbRechnungNr", "txtStorno", "cmdStorno"};
    QTest::newRow("frmRechnungsberichtNachdruck")
        << "frmRechnungsberichtNachdruck" << QString()
        << QStringList{"cmbJahr",     "cmbMonat",      "optKopie(0)", "optKopie(1)",
                       "cmbFunktion", "cmdAusfuehren", "lvTable"};
    QTest::newRow("frmRechnungGesamt")
        << "frmRechnungGesamt" << QString()
        << QStringList{"cmbJahr", "cmbMirarbeiter", "optSortiert(0)", "optSortiert(1)",
                       "lvTable", "lvTableGesamt",  "cmbFunktionen",  "cmdAusfuehren"};
    QTest::newRow("frmMahnstufen")
        << "frmMahnstufen" << QString()
        << QStringList{"optMahnstufe(1)", "txtMahnstufe(0)", "txtMahnstufe(1)",
                       "txtMahnstufe(2)", "txtMahnstufe(3)", "txtMahnstufe(4)",
                       "txtMahnstufe(5)", "cmdSpeichern",    "cmdAbbrechen"};
    QTest::newRow("frmMahnungErstellen")
        << "frmMahnungErstellen" << QString()
        << QStringList{"cmbRechnungsNr",  "optMahnstufe(1)", "optMahnstufe(2)",
                       "optMahnstufe(3)", "cmbFunktionen",   "cmdMahnungErzeugen"};
}

// Each row builds its own environment, whose destructor closes all subwindows, so windows opened
// by earlier rows are gone.
void TestBedienung::tabreihenfolgeFolgtDemLayout() {
    QFETCH(QString, fenster);
    QFETCH(QString, modus);
    QFETCH(QStringList, reihenfolge);
    Bedienungstest umgebung;
    QWidget* w = FensterOeffnen(fenster, modus);
    QVERIFY(w);
    // Any missing, extra or reordered stop fails the row.
    QCOMPARE(Tabreihenfolge(w), reihenfolge);
}

void TestBedienung::zugriffstastenJeFensterEindeutig() {
    Bedienungstest umgebung;
    QStringList fehler;
    // Every registered window type is tried in both modes; a type that FensterOeffnen cannot open
    // in a mode gives null and is skipped.
    for (const QString& name : RegistrierteFenstertypen()) {
        for (const QString& modus : {QStringLiteral("Bearbeiten"), QStringLiteral("Erstellen")}) {
            QWidget* fenster = nullptr;
            // Opening runs inside BefehlAusfuehren, with "test" as the command's name.
            BefehlAusfuehren(QStringLiteral("test"),
                             [&] { fenster = FensterOeffnen(name, modus); });
            if (!fenster)
                continue;
            fehler << ZugriffstastenFehler(fenster);
            // The window is closed and any pending deferred deletions are carried out now, so
            // closed windows do not pile up until the end of the loop.
            umgebung.hauptfenster->mdiBereich()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // A fault found in both modes of one window is reported once.
    fehler.removeDuplicates();
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join('\n')));
}

void TestBedienung::zugriffstastenJeMenueebeneEindeutig() {
    Bedienungstest umgebung;
    // Checks the menu bar level and, through recursion, every submenu except the window list.
    const QStringList fehler =
        MenueFehler(QStringLiteral("Menüleiste"), umgebung.hauptfenster->menuBar()->actions());
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join('\n')));

    // The window list shows an "&" of a caption as it is.
    QVERIFY(FensterOeffnen(QStringLiteral("frmKopfFusstexte"), QStringLiteral("Bearbeiten")));
    auto* liste = umgebung.hauptfenster->findChild<QMenu*>(QStringLiteral("mFenster"));
    // Emitting aboutToShow lets the list react as if it were about to open, without showing the
    // popup.
    emit liste->aboutToShow();
    // value(0) gives null on an empty list, so an empty list compares an empty string and fails.
    // The expected text is "&1 " as the numbered key, followed by the caption with its "&" written
    // as "&&" so that it shows as one character.
    QCOMPARE(liste->actions().value(0) ? liste->actions().value(0)->text() : QString(),
             QStringLiteral("&1 Kopf, - && Fußtexte"));
}

// "&Ausführen" shares its key with the menu "&Arbeitsbericht": the first Alt+A runs the
// chosen function (here: storing a changed VAT rate) and opens no menu.
void TestBedienung::ausfuehrenLaeuftBeimErstenAltA() {
    Bedienungstest umgebung;
    QWidget* fenster = FensterOeffnen(QStringLiteral("frmUst"), QStringLiteral("Bearbeiten"));
    QVERIFY(fenster);
    auto* satz = fenster->findChild<QLineEdit*>(QStringLiteral("txtUst(1)"));
    satz->setFocus();
    satz->setText(QStringLiteral("17"));
    auto* liste = fenster->findChild<QComboBox*>(QStringLiteral("cmbFunktion"));
    // The function list is set to "Bearbeiten", the function that Ausführen then runs.
    liste->setCurrentIndex(liste->findText(QStringLiteral("Bearbeiten")));
    // Focus goes back to the rate field, so Alt+A is pressed from inside the window and not from
    // the combo box.
    satz->setFocus();
    // The key click goes to the rate field; whichever of the button and the menu takes Alt+A first
    // decides the outcome.
    QTest::keyClick(satz, Qt::Key_A, Qt::AltModifier);
    // The cast takes the environment's message service as a SkriptMeldungsdienst, whose texts()
    // lists the messages shown.
    auto* skript = static_cast<SkriptMeldungsdienst*>(&AktuellerMeldungsdienst());
    // The success message shows that this one key press stored the change; on failure, all
    // recorded messages are printed.
    QVERIFY2(skript->texte().contains(QStringLiteral("Daten erfolgreich geändert!")),
             qPrintable(skript->texte().join(" / ")));
    // No open popup means the Arbeitsbericht menu did not open as well.
    QVERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TestBedienung)
#include "tst_bedienung.moc"
