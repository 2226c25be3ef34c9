/*
 * Builds the main window and its helpers: a drawn program icon, the menu bar, a toolbar taken from
 * a static table, a status bar with clock and date, and the closing sequence. The constructor must
 * run MenueAufbauen before SymbolleisteAufbauen, and both before VerfuegbarkeitAktualisieren,
 * because the toolbar looks up menu actions in m_menueAktionen and m_eintraege, and the
 * availability pass walks m_eintraege. Each window-opening action carries an Eintrag with window
 * type, mode and right, and it is enabled only when the right allows it and the window type is
 * registered. closeEvent opens the exit dialog until BeendenBestaetigt is set; only then does it
 * close, saving settings and logging out if m_sichern is set.
 */
#include "frmmdi.h"

#include "anmeldung.h"
#include "befehlsgrenze.h"
#include "dialogausfuehrung.h"
#include "einstellungen.h"
#include "erinnerung.h"
#include "fensterverwaltung.h"
#include "frmprogrammsperren.h"
#include "kindfenster.h"
#include "shellfenster.h"
#include "sitzung.h"
#include "statuszeile.h"
#include "systemaufrufe.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

namespace kalvento::shell {

namespace {

// Defaults in twips as the settings store keeps them; 65000 means "as large as possible".
constexpr int StandardGroesseTwips = 65000;

// One toolbar button: its slot, the menu entry whose behaviour it copies, and its icon.
struct Symbolknopf {
    // 1-based toolbar position; the gaps between listed positions become separators.
    int index;
    // Becomes the action's objectName and its "Key" property.
    const char* schluessel;
    const char* tooltip;
    const char* menueeintrag; // objectName of the menu entry whose action it runs
    // Freedesktop icon theme name tried first; ersatz is the style icon used when the theme has no
    // such icon.
    const char* themaSymbol;
    QStyle::StandardPixmap ersatz;
};

// The 23 toolbar positions; those not listed are separators.
const Symbolknopf Symbolknoepfe[] = {
    {2, "Kunden", " Kunden Bearbeiten / Anlegen ... ", "mnuKunden", "system-users",
     QStyle::SP_DirHomeIcon},
    {3, "KopfFusstexte", " Kopf,- und Fusstexte bearbeiten / ändern ... ",
     "mnuKopfFussZeileBearbeiten", "accessories-text-editor", QStyle::SP_FileDialogDetailedView},
    {5, "ArbeitsberichtErstellen", " Arbeitsbericht erstellen ... ", "mnuArbeitsberichtErstellen",
     "document-new", QStyle::SP_FileIcon},
    {6, "ArbeitsberichtBearbeiten", " Arbeitsbericht bearbeiten ... ",
     "mnuArbeitsberichtBearbeiten", "document-open", QStyle::SP_DialogOpenButton},
    {8, "RechnungErstellen", " Rechnung erstellen ... ", "mnuRechnungErstellen",
     "x-office-document", QStyle::SP_FileLinkIcon},
    {9, "RechnungBearbeiten", " Rechnung bearbeiten ... ", "mnuRechnungBearbeiten", "document-edit",
     QStyle::SP_FileDialogContentsView},
    {11, "Mahnstufen", " Mahnstufen bearbeiten ... ", "mnuMahnstufen", "dialog-warning",
     QStyle::SP_MessageBoxWarning},
    {12, "Termine", " Termine erstellen ... ", "mnuTermineErstellen", "x-office-calendar",
     QStyle::SP_FileDialogInfoView},
    {14, "Software", " Software erstellen ... ", "mnuSoftwareErstellen", "applications-system",
     QStyle::SP_ComputerIcon},
    {16, "Projekt", " Projekte erstellen ... ", "mnuProjekteErstellen", "folder",
     QStyle::SP_DirIcon},
    {18, "RStatistik", " Rechnungs-Statistik ... ", "mnuGesamtumsatz", "x-office-spreadsheet",
     QStyle::SP_FileDialogListView},
    {19, "AStatistik", " Arbeits-Statistik ... ", "mnuArbeitsStatistik", "utilities-system-monitor",
     QStyle::SP_DesktopIcon},
    {21, "Datensicherung", " Datensicherung durchführen ...", "mnuDatensicherung", "drive-harddisk",
     QStyle::SP_DriveHDIcon},
    {23, "Hilfe", "", "mnuHilfe", "help-browser", QStyle::SP_DialogHelpButton},
};

// QIcon::fromTheme gives a null icon when the theme lacks the name; the style's standard icon is
// used then.
QIcon Symbol(const char* thema, QStyle::StandardPixmap ersatz) {
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(thema));
    return icon.isNull() ? QApplication::style()->standardIcon(ersatz) : icon;
}

// Title shown until frmLogin::OK replaces it with the title that includes the user name.
QString Titel() {
    return QStringLiteral("Velmar Kalvento 2010 [...wird ermittelt...]");
}

} // namespace

// Draws the icon in seven sizes, so QIcon can pick a bitmap close to each requested size instead
// of scaling one picture.
QIcon ProgrammSymbol() {
    QIcon icon;
    for (int groesse : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap bild(groesse, groesse);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        QPainterPath rahmen;
        // Corner radius is a fifth of the size; for 48 px that is 9.6 px.
        rahmen.addRoundedRect(QRectF(0.5, 0.5, groesse - 1, groesse - 1), groesse / 5.0,
                              groesse / 5.0);
        QLinearGradient verlauf(0, 0, 0, groesse);
        verlauf.setColorAt(0, QColor(38, 110, 180));
        verlauf.setColorAt(1, QColor(20, 70, 130));
        maler.fillPath(rahmen, verlauf);
        QFont schrift = maler.font();
        schrift.setBold(true);
        // The letter takes 62 % of the height; for 48 px that is int(29.76) = 29 px.
        schrift.setPixelSize(int(groesse * 0.62));
        maler.setFont(schrift);
        maler.setPen(Qt::white);
        maler.drawText(QRect(0, 0, groesse, groesse), Qt::AlignCenter, QStringLiteral("K"));
        // Painting must end before addPixmap takes the bitmap.
        maler.end();
        icon.addPixmap(bild);
    }
    return icon;
}

frmMDI* Hauptfenster() {
    // Finds the main window through the registered MDI area; qobject_cast yields nullptr when that
    // area's window is not a frmMDI.
    return MdiBereich() ? qobject_cast<frmMDI*>(MdiBereich()->window()) : nullptr;
}

frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent), m_bereich(new QMdiArea(this)) {
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(Titel());
    setWindowIcon(ProgrammSymbol());
    m_bereich->setObjectName(QStringLiteral("MDIBereich"));
    m_bereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_bereich);
    // Registers the area globally; Hauptfenster() and the destructor rely on this registration.
    SetzeMdiBereich(m_bereich);

    ShellFensterRegistrieren();
    MenueAufbauen();
    SymbolleisteAufbauen();
    StatuszeileAufbauen();
    // Must follow the menu and toolbar construction, because it walks the m_eintraege filled
    // there.
    VerfuegbarkeitAktualisieren();

    m_zeitgeber.setObjectName(QStringLiteral("Timer1"));
    // Only connected here; ZeitgeberStarten starts it after a login.
    connect(&m_zeitgeber, &QTimer::timeout, this, [] { ErinnerungPruefen(); });
}

frmMDI::~frmMDI() {
    // The status target lambda captures this, so it is cleared before the labels go away.
    SetzeStatuszeilenZiel(nullptr);
    // Unregisters only if no other area has replaced this one in the meantime.
    if (MdiBereich() == m_bereich)
        SetzeMdiBereich(nullptr);
}

// Every entry is registered by name for rights and toolbar lookups. Only entries with a window get
// an Eintrag and a connection that opens the window in the given mode; callers connect the others
// themselves.
QAction* frmMDI::Menueeintrag(QMenu* menue, const QString& name, const QString& text,
                              const QString& fenster, const QString& modus) {
    auto* aktion = menue->addAction(text);
    aktion->setObjectName(name);
    m_menueAktionen.insert(name, aktion);
    if (!fenster.isEmpty()) {
        m_eintraege.insert(aktion, {fenster, modus, true});
        BefehlVerbinden(aktion, &QAction::triggered, this, "frmMDI." + name,
                        [fenster, modus] { FensterOeffnen(fenster, modus); });
    }
    return aktion;
}

// A null parent creates a top-level menu in the menu bar. The menu's own action is registered
// under the same name, so RechtSetzen can disable a whole menu.
QMenu* frmMDI::Untermenue(QMenu* menue, const QString& name, const QString& text) {
    QMenu* unter = menue ? menue->addMenu(text) : menuBar()->addMenu(text);
    unter->setObjectName(name);
    unter->menuAction()->setObjectName(name);
    m_menueAktionen.insert(name, unter->menuAction());
    return unter;
}

void frmMDI::MenueAufbauen() {
    const QString E = QStringLiteral("Erstellen");
    const QString B = QStringLiteral("Bearbeiten");
    // Adds the usual pair of entries for one window: one in mode "Erstellen", one in mode
    // "Bearbeiten".
    auto paar = [&](QMenu* m, const QString& erstellen, const QString& bearbeiten,
                    const QString& fenster, const QString& textErstellen = "&Erstellen",
                    const QString& textBearbeiten = "&Bearbeiten") {
        Menueeintrag(m, erstellen, textErstellen, fenster, E);
        Menueeintrag(m, bearbeiten, textBearbeiten, fenster, B);
    };

    QMenu* datei = Untermenue(nullptr, "mnuDatei", "&Datei");
    BefehlVerbinden(Menueeintrag(datei, "mnuPrinterSetup", "&Druckereinrichtung"),
                    &QAction::triggered, this, "frmMDI.mnuPrinterSetup",
                    [this] { Druckereinrichtung(); });
    BefehlVerbinden(Menueeintrag(datei, "mnuProgrammSperren", "&Sperren"), &QAction::triggered,
                    this, "frmMDI.mnuProgrammSperren", [this] { ProgrammSperren(); });
    // Goes through close(), so it reaches closeEvent and its exit dialog like any other route.
    connect(Menueeintrag(datei, "mnuBeenden", "&Beenden"), &QAction::triggered, this,
            &QWidget::close);

    QMenu* stamm = Untermenue(nullptr, "mnuStammdaten", "&Stammdaten");
    paar(Untermenue(stamm, "mnuBanken", "&Banken"), "mnuBankenErstellen", "mnuBankenBearbeiten",
         "frmBLZ");
    paar(Untermenue(stamm, "mnuBranchen", "B&ranchen"), "mnuBranchenErstellen",
         "mnuBranchenBearbeiten", "frmBranchen");
    Menueeintrag(stamm, "mnuFirmenstamm", "&Firmenstamm", "frmFirmenInfo");
    Menueeintrag(stamm, "mnuKunden", "&Kunden", "frmKunden");
    // Only a Bearbeiten entry, with no Erstellen counterpart.
    Menueeintrag(stamm, "mnuKopfFussZeileBearbeiten", "K&opf und Fußzeile", "frmKopfFusstexte", B);
    Menueeintrag(stamm, "mnuMahnstufen", "&Mahnstufen", "frmMahnstufen");
    paar(Untermenue(stamm, "mnuPostleitzahlen", "&Postleitzahlen"), "mnuPostleitzahlenErstellen",
         "mnuPostleitzahlenBearbeiten", "frmPLZ");
    QMenu* zahlungen = Untermenue(stamm, "mnuZahlungenKonditionen", "&Zahlungen / Konditionen");
    paar(Untermenue(zahlungen, "mnuMehrwertsteuer", "&Mehrwertsteuer"), "mnuMwStErstellen",
         "mnuMwStBearbeiten", "frmUst");
    paar(Untermenue(zahlungen, "mnuZahlungskonditionen", "&Zahlungskonditionen"),
         "mnuZahlungskonditionenAnlegen", "mnuZahlungskonditionenBearbeiten",
         "frmZahlungsbedingungen");
    paar(Untermenue(zahlungen, "mnuErloeskonten", "&Erlöskonten"), "mnuErloeskontenAnlegen",
         "mnuErloeskontenBearbeiten", "frmErloeskonten");

    QMenu* arbeit = Untermenue(nullptr, "mnuArbeitsbericht", "&Arbeitsbericht");
    paar(arbeit, "mnuArbeitsberichtErstellen", "mnuArbeitsberichtBearbeiten", "frmArbeitszeit");
    arbeit->addSeparator();
    Menueeintrag(arbeit, "mnuArbeitsGesamtuebersicht", "&Gesamtübersicht / Nachdruck",
                 "frmArbeitsberichtNachdruck");

    QMenu* rechnung = Untermenue(nullptr, "mnuRechnung", "&Rechnung");
    QMenu* ausgang = Untermenue(rechnung, "mnuAusgang", "&Ausgang");
    paar(ausgang, "mnuRechnungErstellen", "mnuRechnungBearbeiten", "frmRechnung");
    Menueeintrag(ausgang, "mnuRechnungStornieren", "Rechnungs&storno", "frmRechnungsStorno");
    ausgang->addSeparator();
    Menueeintrag(ausgang, "mnuRechnungAusArbeitsberichtErstellen", "&Rechnung aus Arbeitsbericht",
                 "frmRechnungAusArbeitsb");
    ausgang->addSeparator();
    Menueeintrag(ausgang, "mnuRechnungGesamtuebersicht", "&Gesamtübersicht / Nachdruck",
                 "frmRechnungsberichtNachdruck");
    QMenu* eingang = Untermenue(rechnung, "mnuEingang", "&Eingang");
    paar(eingang, "mnuBuchungsjournalErstellen", "mnuBuchungsjournalBearbeiten",
         "frmBuchungsjournal");
    Menueeintrag(eingang, "mnuRechnungBuchen", "B&uchen", "frmRechnungBuchen");

    paar(Untermenue(nullptr, "mnuSoftware", "Soft&ware"), "mnuSoftwareErstellen",
         "mnuSoftwareBearbeiten", "frmSoftware");
    paar(Untermenue(nullptr, "mnuProjekte", "&Projekte"), "mnuProjekteErstellen",
         "mnuProjekteBearbeiten", "frmProjekt");
    Menueeintrag(Untermenue(nullptr, "mnuMahnung", "&Mahnung"), "mnuMahnungErstellen", "&Erstellen",
                 "frmMahnungErstellen");
    paar(Untermenue(nullptr, "mnuTermine", "&Termine"), "mnuTermineErstellen",
         "mnuTermineBearbeiten", "frmTermine");

    m_fensterMenue = Untermenue(nullptr, "mFenster", "&Fenster");
    // The window list is rebuilt each time the menu opens, so it always matches the open child
    // windows.
    connect(m_fensterMenue, &QMenu::aboutToShow, this, &frmMDI::FensterlisteAufbauen);

    QMenu* statistik = Untermenue(nullptr, "mnuStatistik", "Stat&istik");
    Menueeintrag(statistik, "mnuArbeitsStatistik", "&Arbeits-Statistik", "frmArbeitszeitGesamt");
    statistik->addSeparator();
    Menueeintrag(statistik, "mnuGesamtumsatz", "&Rechnungs-Statistik", "frmRechnungGesamt");

    QMenu* optionen = Untermenue(nullptr, "mnuOptionen", "&Optionen");
    Menueeintrag(optionen, "mnuAnwender", "&Anwender", "frmAnwender");
    Menueeintrag(optionen, "mnuDatensicherung", "&Datensicherung", "frmDatensicherung")
        ->setShortcut(QKeySequence(Qt::Key_F12));
    Menueeintrag(optionen, "mnuNummerkreiseBearbeiten", "&Nummernkreise", "frmNummerkreise", B);
    QAction* rechner = Menueeintrag(optionen, "mnuTaschenrechnerStarten", "&Taschenrechner");
    rechner->setShortcut(QKeySequence(Qt::Key_F11));
    BefehlVerbinden(rechner, &QAction::triggered, this, "frmMDI.mnuTaschenrechnerStarten",
                    [this] { Taschenrechner(); });

    QMenu* ansicht = Untermenue(nullptr, "mnuAnsicht", "A&nsicht");
    QAction* leiste = Menueeintrag(ansicht, "mnuSymbolleiste", "&Symbolleiste");
    leiste->setCheckable(true);
    // Checked before the toggled connections below are made, so no signal reaches the lambda while
    // m_symbolleiste is still null.
    leiste->setChecked(true);
    QAction* zeile = Menueeintrag(ansicht, "mnuStatuszeile", "Sta&tuszeile");
    zeile->setCheckable(true);
    zeile->setChecked(true);
    connect(leiste, &QAction::toggled, this, [this](bool an) { m_symbolleiste->setVisible(an); });
    connect(zeile, &QAction::toggled, this, [this](bool an) { statusBar()->setVisible(an); });

    QMenu* hilfe = Untermenue(nullptr, "mnuFragezeichen", "&?");
    QAction* hilfeAktion = Menueeintrag(hilfe, "mnuHilfe", "&Hilfe");
    hilfeAktion->setShortcut(QKeySequence(Qt::Key_F1));
    BefehlVerbinden(hilfeAktion, &QAction::triggered, this, "frmMDI.mnuHilfe", [this] { Hilfe(); });
    Menueeintrag(hilfe, "mnuInfo", "&Info", "frmAbout");
    BefehlVerbinden(Menueeintrag(hilfe, "mnuImWebBesuchen", "Im &Web besuchen"),
                    &QAction::triggered, this, "frmMDI.mnuImWebBesuchen",
                    [this] { ImWebBesuchen(); });
}

void frmMDI::SymbolleisteAufbauen() {
    m_symbolleiste = addToolBar(QStringLiteral("Symbolleiste"));
    m_symbolleiste->setObjectName(QStringLiteral("Toolbar1"));
    m_symbolleiste->setMovable(false);
    m_symbolleiste->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Next free position; the inner loop adds separators until it reaches the button's index.
    // Trace: position 1, first index 2 gives a separator at 1; index 3 follows directly; index 5
    // adds one at 4. In total there are 9 separators and 14 buttons, 23 slots.
    int position = 1;
    for (const Symbolknopf& knopf : Symbolknoepfe) {
        for (; position < knopf.index; ++position)
            m_symbolleiste->addSeparator()->setProperty("Index", position);
        const QString tooltip = QString::fromUtf8(knopf.tooltip);
        auto* aktion =
            m_symbolleiste->addAction(Symbol(knopf.themaSymbol, knopf.ersatz), tooltip.trimmed());
        aktion->setObjectName(QString::fromLatin1(knopf.schluessel));
        aktion->setToolTip(tooltip);
        aktion->setProperty("Index", knopf.index);
        aktion->setProperty("Key", QString::fromLatin1(knopf.schluessel));
        ++position;
        // The toolbar runs the menu entry's action but ignores the user's rights.
        QAction* menue = m_menueAktionen.value(QString::fromLatin1(knopf.menueeintrag));
        // A button whose menu entry opens a window gets its own Eintrag, with the right fixed at
        // true. RechtSetzen looks entries up by menu name only, so it never reaches this button;
        // VerfuegbarkeitAktualisieren still disables it when the window type is missing.
        if (const auto eintrag = m_eintraege.constFind(menue); eintrag != m_eintraege.constEnd()) {
            m_eintraege.insert(aktion, {eintrag->fenster, eintrag->modus, true});
            BefehlVerbinden(aktion, &QAction::triggered, this,
                            "frmMDI." + QString::fromLatin1(knopf.schluessel),
                            [f = eintrag->fenster, m = eintrag->modus] { FensterOeffnen(f, m); });
        } else if (menue) {
            // Entries without a window, such as "mnuHilfe", are reached by triggering the menu
            // action itself.
            connect(aktion, &QAction::triggered, menue, &QAction::trigger);
        }
    }
}

void frmMDI::StatuszeileAufbauen() {
    QStatusBar* zeile = statusBar();
    zeile->setObjectName(QStringLiteral("StatusBar1"));
    zeile->setSizeGripEnabled(true);
    auto panel = [zeile](int nummer, const QString& text) {
        auto* label = new QLabel(text, zeile);
        label->setObjectName(QStringLiteral("Panel(%1)").arg(nummer));
        label->setContentsMargins(6, 0, 6, 0);
        return label;
    };
    zeile->addWidget(panel(1, QStringLiteral("Status:")));
    m_hinweis = panel(2, QString());
    // Lets the hint label shrink below its text width, so a long message cannot widen the window.
    m_hinweis->setMinimumWidth(1);
    zeile->addWidget(m_hinweis, 1);
    m_uhrzeit = panel(3, QString());
    m_datum = panel(4, QString());
    zeile->addPermanentWidget(m_uhrzeit);
    zeile->addPermanentWidget(m_datum);
    // Status messages from elsewhere in the program go to the hint panel through this target.
    SetzeStatuszeilenZiel([this](const QString& text) { m_hinweis->setText(text); });
    // Filled once now, so the clock does not stay empty until the first tick.
    UhrAktualisieren();
    connect(&m_uhr, &QTimer::timeout, this, &frmMDI::UhrAktualisieren);
    // Ticks every second although minutes are shown, so a new minute appears within one second.
    m_uhr.start(1000);
}

void frmMDI::UhrAktualisieren() {
    const QDateTime jetzt = QDateTime::currentDateTime();
    m_uhrzeit->setText(jetzt.toString(QStringLiteral("HH:mm")));
    m_datum->setText(jetzt.toString(QStringLiteral("dd.MM.yyyy")));
}

void frmMDI::FensterlisteAufbauen() {
    m_fensterMenue->clear();
    const auto fenster = m_bereich->subWindowList();
    if (fenster.isEmpty()) {
        m_fensterMenue->addAction(QStringLiteral("(keine Fenster geöffnet)"))->setEnabled(false);
        return;
    }
    int nummer = 1;
    for (QMdiSubWindow* unter : fenster) {
        // an "&" of a caption is shown, not taken as an access key
        QString titel = unter->windowTitle();
        titel.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only windows 1 to 9 get a digit access key; "&3 Kunden" is opened with 3, window 10 has
        // none.
        const QString text = nummer < 10 ? QStringLiteral("&%1 %2").arg(nummer).arg(titel)
                                         : QStringLiteral("%1 %2").arg(nummer).arg(titel);
        QAction* aktion = m_fensterMenue->addAction(text);
        aktion->setCheckable(true);
        aktion->setChecked(unter == m_bereich->activeSubWindow());
        connect(aktion, &QAction::triggered, this, [this, unter] {
            // A minimised child is restored first, otherwise activating it would leave it as an
            // icon.
            if (unter->isMinimized())
                unter->showNormal();
            m_bereich->setActiveSubWindow(unter);
        });
        ++nummer;
    }
}

QAction* frmMDI::aktion(const QString& objektname) const {
    if (QAction* a = m_menueAktionen.value(objektname))
        return a;
    // Actions not made by Menueeintrag or Untermenue, such as toolbar buttons, are found through
    // their objectName.
    return findChild<QAction*>(objektname);
}

// Unknown names are ignored. For window entries the right is stored in the Eintrag, so a later
// VerfuegbarkeitAktualisieren keeps it; menus and plain commands are only enabled or disabled.
void frmMDI::RechtSetzen(const QString& objektname, bool erlaubt) {
    QAction* a = m_menueAktionen.value(objektname);
    if (!a)
        return;
    if (auto eintrag = m_eintraege.find(a); eintrag != m_eintraege.end()) {
        eintrag->recht = erlaubt;
        a->setEnabled(erlaubt && FensterTypVorhanden(eintrag->fenster));
    } else {
        a->setEnabled(erlaubt);
    }
}

void frmMDI::VerfuegbarkeitAktualisieren() {
    for (auto it = m_eintraege.constBegin(); it != m_eintraege.constEnd(); ++it)
        it.key()->setEnabled(it->recht && FensterTypVorhanden(it->fenster));
}

void frmMDI::EinstellungenLaden() {
    const auto einstellungen = Einstellungen();
    // Used only when no screen is found.
    QRect verfuegbar(0, 0, 1024, 768);
    if (QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen())
        verfuegbar = bildschirm->availableGeometry();
    const auto pixel = [this, &einstellungen](const char* schluessel, int vorgabe) {
        return TwipsZuPixel(einstellungen->value(QLatin1String(schluessel), vorgabe).toInt(), this);
    };
    // The frame the window system draws around the window is not known before the window
    // is shown; room for a title bar and borders is kept free, so that the status bar is
    // never below the screen's edge.
    const int rahmen = style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                       2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int breiteGespeichert = pixel("MainWidth", StandardGroesseTwips);
    const int hoeheGespeichert = pixel("MainHeight", StandardGroesseTwips);
    // The first start ("as large as the system allows") and a window that filled the
    // screen start maximised.
    const bool maximiert = breiteGespeichert >= verfuegbar.width() - rahmen ||
                           hoeheGespeichert >= verfuegbar.height() - rahmen;
    const int breite = qMin(breiteGespeichert, verfuegbar.width() - rahmen);
    const int hoehe = qMin(hoeheGespeichert, verfuegbar.height() - rahmen);
    // The stored offset is relative to the available area. The upper bound keeps the window and
    // frame on screen, and qMax keeps it at least the lower bound for windows wider than the area.
    // Trace: area 0..1919, frame 38, width 1200, stored left 900 gives a maximum left of 1919 −
    // 1200 − 38 + 1 = 682, so the window moves to 682.
    const int links = qBound(verfuegbar.left(), pixel("MainLeft", 0) + verfuegbar.left(),
                             qMax(verfuegbar.left(), verfuegbar.right() - breite - rahmen + 1));
    const int oben = qBound(verfuegbar.top(), pixel("MainTop", 0) + verfuegbar.top(),
                            qMax(verfuegbar.top(), verfuegbar.bottom() - hoehe - rahmen + 1));
    resize(breite, hoehe);
    move(links, oben);
    // Only the maximised bit changes; the other state flags stay.
    setWindowState(maximiert ? (windowState() | Qt::WindowMaximized)
                             : (windowState() & ~Qt::WindowMaximized));
    const bool leiste = einstellungen->value(QStringLiteral("Toolbar"), true).toBool();
    const bool zeile = einstellungen->value(QStringLiteral("Statusbar"), true).toBool();
    // setChecked emits toggled only on a change; the two setVisible calls below cover the
    // unchanged case.
    aktion(QStringLiteral("mnuSymbolleiste"))->setChecked(leiste);
    aktion(QStringLiteral("mnuStatuszeile"))->setChecked(zeile);
    m_symbolleiste->setVisible(leiste);
    statusBar()->setVisible(zeile);
}

void frmMDI::EinstellungenSpeichern() const {
    const auto einstellungen = Einstellungen();
    QRect verfuegbar;
    if (QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen())
        verfuegbar = bildschirm->availableGeometry();
    // Offsets are saved relative to the available area, matching how EinstellungenLaden adds them
    // back; without a screen the empty QRect gives an offset of 0.
    einstellungen->setValue(QStringLiteral("MainLeft"),
                            PixelZuTwips(x() - verfuegbar.left(), this));
    einstellungen->setValue(QStringLiteral("MainTop"), PixelZuTwips(y() - verfuegbar.top(), this));
    einstellungen->setValue(QStringLiteral("MainWidth"), PixelZuTwips(width(), this));
    einstellungen->setValue(QStringLiteral("MainHeight"), PixelZuTwips(height(), this));
    einstellungen->setValue(QStringLiteral("Toolbar"),
                            aktion(QStringLiteral("mnuSymbolleiste"))->isChecked());
    einstellungen->setValue(QStringLiteral("Statusbar"),
                            aktion(QStringLiteral("mnuStatuszeile"))->isChecked());
}

void frmMDI::ZeitgeberStarten() {
    // The current time is passed to SetzeNaechsteErinnerungspruefung before the timer starts; each
    // timeout calls ErinnerungPruefen.
    SetzeNaechsteErinnerungspruefung(QDateTime::currentDateTime());
    m_zeitgeber.start(ErinnerungsIntervallMs);
}

void frmMDI::ProgrammBeenden() {
    // Both setters mark the close as confirmed, so closeEvent skips the exit dialog; m_sichern
    // decides whether settings and logout are written.
    BeendenBestaetigt = true;
    m_sichern = true;
    close();
}

void frmMDI::OhneSpeichernSchliessen() {
    BeendenBestaetigt = true;
    m_sichern = false;
    close();
}

void frmMDI::closeEvent(QCloseEvent* ereignis) {
    if (!BeendenBestaetigt) {
        ereignis->ignore();
        // Any unconfirmed close (menu, window button, system) is refused, and the exit dialog
        // opens instead.
        FensterOeffnen(QStringLiteral("frmBeenden"));
        return;
    }
    // A child window with unsaved changes asks first; "Abbrechen" there keeps the program.
    m_bereich->closeAllSubWindows();
    const auto offen = m_bereich->subWindowList();
    // A child window still visible refused to close; clearing the confirmation makes the next
    // attempt ask again.
    if (std::any_of(offen.begin(), offen.end(), [](QWidget* w) { return !w->isHidden(); })) {
        BeendenBestaetigt = false;
        ereignis->ignore();
        return;
    }
    m_zeitgeber.stop();
    if (m_sichern) {
        EinstellungenSpeichern();
        // Logs out only a user who actually logged in, so a refused start-up writes no logout.
        if (AnmeldungErfolgreich)
            AnwenderLogout(AktuellerAnwender);
    }
    ereignis->accept();
}

void frmMDI::ProgrammSperren() {
    // The lock dialog lives on the stack for the length of the modal run.
    frmProgrammSperren sperre(this);
    DialogAusfuehren(sperre);
}

void frmMDI::Taschenrechner() {
    TaschenrechnerStarten();
}

void frmMDI::Hilfe() {
    HilfeOeffnen();
}

void frmMDI::ImWebBesuchen() {
    WebseiteOeffnen();
}

void frmMDI::Druckereinrichtung() {
    DruckereinrichtungZeigen(this);
}

} // namespace kalvento::shell
