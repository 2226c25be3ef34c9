// The work report editor: its controls, their layout and their connections.
#include "frmarbeitszeit.h"

#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "eingabehilfen.h"
#include "feldbau.h"
#include "fensterverwaltung.h"
#include "fokusauswahl.h"
#include "funktionsauswahl.h"
#include "kundenadressfelder.h"
#include "listenansicht.h"
#include "sitzung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace kalvento::shell;

namespace kalvento::workreports {

namespace {} // namespace

// Forward declaration of the column table that UebersichtSeite passes to ListenansichtEinrichten.
QList<Listenspalte> UebersichtSpalten();

// Builds the header row, the command frame and six tab pages, then wires the controls. It
// registers the editor as receiver of picked texts and customers, and tracks its own activation
// for the text picker.
frmArbeitszeit::frmArbeitszeit(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Arbeitsbericht"));

    txtArbeitsberichtNr = Zeile(QStringLiteral("txtArbeitsberichtNr"), this);
    txtArbeitsberichtJahr = Zeile(QStringLiteral("txtArbeitsberichtJahr"), this);
    txtErstellungsdatum = Zeile(QStringLiteral("txtErstellungsdatum"), this);
    // Number, year and creation date are shown but never typed: read-only, centred, and focusable
    // only by click, so Tab skips them.
    for (QLineEdit* feld : {txtArbeitsberichtNr, txtArbeitsberichtJahr, txtErstellungsdatum}) {
        feld->setReadOnly(true);
        feld->setAlignment(Qt::AlignCenter);
        feld->setFocusPolicy(Qt::ClickFocus);
    }
    // The width caps keep the short read-only fields from spreading across the row; the stretch
    // before the date label takes the spare space.
    txtArbeitsberichtNr->setMaximumWidth(Zeichen(this, 9));
    txtArbeitsberichtJahr->setMaximumWidth(Zeichen(this, 9));
    txtErstellungsdatum->setMaximumWidth(Zeichen(this, 15));
    auto* oben = new QHBoxLayout;
    oben->addWidget(Beschriftung("Arbeitsbericht", txtArbeitsberichtNr, this));
    oben->addWidget(txtArbeitsberichtNr);
    // The dash shows the pair as number, then year.
    oben->addWidget(new QLabel(QStringLiteral("-"), this));
    oben->addWidget(txtArbeitsberichtJahr);
    oben->addStretch(1);
    oben->addWidget(Beschriftung("Erfassungsdatum", txtErstellungsdatum, this));
    oben->addWidget(txtErstellungsdatum);

    // The command line: navigation, function list and "&Ausführen" in one frame.
    m_navigation = new Datensatznavigation(this);
    m_navigation->knopf(Datensatznavigation::Letzter)
        ->setToolTip(QStringLiteral("Letzter Datensatz"));
    // "Bitte wählen" is handed to the selector; the editor's actions are attached to it later in
    // Verbinden.
    m_funktion = new Funktionsauswahl(this, QStringLiteral("Bitte wählen"));
    m_funktion->liste()->setToolTip(QStringLiteral("Wählen Sie eine Funktionsbeschreibung aus"));
    m_funktion->knopf()->setToolTip(
        QStringLiteral("Klicken Sie, um die ausgewählte Funktion zu starten"));
    // Puts the navigation at the front of the function selector's row, followed by a gap, so both
    // sit in one framed line. If no QGroupBox is found among the selector's children, or its
    // layout is not horizontal, the retitling and insertion are skipped.
    if (auto* rahmen = m_funktion->findChild<QGroupBox*>()) {
        rahmen->setTitle(QStringLiteral("Funktion auswählen..."));
        if (auto* zeile = qobject_cast<QHBoxLayout*>(rahmen->layout())) {
            zeile->insertWidget(0, m_navigation);
            zeile->insertSpacing(1, Zeichen(this, 3));
        }
    }

    ssTab = new QTabWidget(this);
    ssTab->setObjectName(QStringLiteral("ssTab"));
    ssTab->addTab(KopfSeite(), QStringLiteral("Arbeits-Kopf"));
    ssTab->addTab(PositionsSeite(), QStringLiteral("Arbeitsposition"));
    ssTab->addTab(KostenSeite(), QStringLiteral("Zusätzliche Kosten"));
    ssTab->addTab(UebersichtSeite(), QStringLiteral("Positionsübersicht"));
    // TextSeite assigns txtKopftext and cmdKopfTextAendern through reference parameters, so these
    // members exist only after this call.
    ssTab->addTab(TextSeite(txtKopftext, "txtKopftext", cmdKopfTextAendern, "cmdKopfTextAendern"),
                  QStringLiteral("Kopftext"));
    // TextSeite converts the name with fromUtf8, so the "ß" in the object name "txtFußtext" is
    // kept.
    ssTab->addTab(TextSeite(txtFusstext, "txtFußtext", cmdFusstextAendern, "cmdFusstextAendern"),
                  QStringLiteral("Fusstext"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(m_funktion);
    layout->addWidget(ssTab, 1);

    // This must follow the page builders, because it connects members that those builders create.
    Verbinden();
    TextBeiFokusMarkieren(this);
    // The text receiver is registered under "Arbeitszeit", the same value the activation handler
    // below writes into AufrufendesFormular.
    masterdata::TextEmpfaengerAnmelden(QStringLiteral("Arbeitszeit"), this);
    masterdata::KundenEmpfaengerAnmelden(QStringLiteral("Arbeitsbericht"), this);
    // The text picker delivers to the editor that was activated last.
    if (QMdiArea* bereich = MdiBereich())
        connect(bereich, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* fenster) {
            // Only this editor's own activation sets the marker; activating any other window
            // leaves the marker as it was.
            if (fenster && fenster->widget() == this)
                AufrufendesFormular = QStringLiteral("Arbeitszeit");
        });
}

// Builds the customer, reason, day and remarks boxes in a two-by-two grid. The page has no parent
// until addTab takes it over.
QWidget* frmArbeitszeit::KopfSeite() {
    auto* seite = new QWidget;

    auto* kunde = new QGroupBox(QStringLiteral("Kunde wählen..."), seite);
    cmbKunde = new QComboBox(kunde);
    cmbKunde->setObjectName(QStringLiteral("cmbKunde"));
    cmbKunde->setMinimumContentsLength(24);
    // Thousands of customers: the width comes from the minimum length, not from measuring
    // every name.
    cmbKunde->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbKunde->setToolTip(QStringLiteral("Wählen Sie den Kunden aus"));
    cmdSuchen = Knopf("cmdSuchen", "...", kunde, "Kunden suchen");
    cmdSuchen->setMaximumWidth(Zeichen(this, 6));
    masterdata::KundenadresseAufbauen(kunde, cmbKunde, cmdSuchen, txtKunde);

    auto* grund = new QGroupBox(QStringLiteral("Grund der Tätigkeit"), seite);
    grund->setToolTip(QStringLiteral("Wählen Sie den Grund für Ihre Tätigkeit"));
    // The five reason boxes are indexed 0–4 in this order. Index 2, "Sonstiges", gets its own
    // tooltip naming program testing.
    static const char* const gruende[] = {"Angebot  / Pflichtenheft", "Programmierung", "Sonstiges",
                                          "Schulungen", "Installation"};
    auto* grundSpalte = new QVBoxLayout(grund);
    for (int i = 0; i < 5; ++i) {
        chkEingenschaften[i] = new QCheckBox(QString::fromUtf8(gruende[i]), grund);
        chkEingenschaften[i]->setObjectName(QStringLiteral("chkEingenschaften(%1)").arg(i));
        chkEingenschaften[i]->setToolTip(QStringLiteral("Wählen Sie den Grund für Ihre Tätigkeit"));
        grundSpalte->addWidget(chkEingenschaften[i]);
    }
    chkEingenschaften[2]->setToolTip(QStringLiteral("Zu dieser Tätigkeit zählt: Programmtest"));
    grundSpalte->addStretch(1);

    auto* bemerkung = new QGroupBox(QStringLiteral("Bemerkungen"), seite);
    txtBemerkungen = new QPlainTextEdit(bemerkung);
    txtBemerkungen->setObjectName(QStringLiteral("txtBemerkungen"));
    txtBemerkungen->setToolTip(
        QStringLiteral("Geben Sie eine Bemerkung zu diesem Arbeitsbericht ein"));
    // Tab moves focus on instead of inserting a tab character into the remarks.
    txtBemerkungen->setTabChangesFocus(true);
    // Four lines high at the current font, so the remarks box keeps a usable height when space is
    // short.
    txtBemerkungen->setMinimumHeight(txtBemerkungen->fontMetrics().lineSpacing() * 4);
    (new QVBoxLayout(bemerkung))->addWidget(txtBemerkungen);

    auto* tage = new QGroupBox(QStringLiteral("Tagesauswahl / Nebenkosten"), seite);
    static const char* const tagTexte[] = {"Eintägig", "Mehrtägig", "Fahrtkosten"};
    auto* tageRaster = new QGridLayout(tage);
    auto* haken = new QHBoxLayout;
    // Index 2, Fahrtkosten, is connected to FahrkostenSichtbar in Verbinden.
    for (int i = 0; i < 3; ++i) {
        chkTageseingeschaften[i] = new QCheckBox(QString::fromUtf8(tagTexte[i]), tage);
        chkTageseingeschaften[i]->setObjectName(QStringLiteral("chkTageseingeschaften(%1)").arg(i));
        haken->addWidget(chkTageseingeschaften[i]);
    }
    haken->addStretch(1);
    chkTageseingeschaften[2]->setToolTip(QStringLiteral("Werden zusätzlich Fahrtkosten erhoben?"));
    txtDatumVon =
        Zeile(QStringLiteral("txtDatumVon"), tage, "Geben Sie den Arbeitsbeginn (Tag) ein");
    txtDatumBis = Zeile(QStringLiteral("txtDatumBis"), tage, "Geben Sie das Arbeitsende (Tag) ein");
    // Ten characters exactly fit the pattern "dd.MM.yyyy".
    for (QLineEdit* datum : {txtDatumVon, txtDatumBis}) {
        datum->setMaxLength(10);
        datum->setMinimumWidth(Zeichen(this, 13));
    }
    tageRaster->addLayout(haken, 0, 0, 1, 4);
    tageRaster->addWidget(txtDatumVon, 1, 0);
    tageRaster->addWidget(Beschriftung("bis", txtDatumBis, tage), 1, 1);
    tageRaster->addWidget(txtDatumBis, 1, 2);
    tageRaster->setColumnStretch(3, 1);
    tageRaster->setRowStretch(2, 1);

    // The column stretch of 3:2 gives the customer and day boxes the wider left column, and row 1
    // takes the spare height.
    auto* raster = new QGridLayout(seite);
    raster->addWidget(kunde, 0, 0);
    raster->addWidget(grund, 0, 1);
    raster->addWidget(tage, 1, 0);
    raster->addWidget(bemerkung, 1, 1);
    raster->setColumnStretch(0, 3);
    raster->setColumnStretch(1, 2);
    raster->setRowStretch(1, 1);
    return seite;
}

// The eight position edits are indexed by meaning: 0 position, 1 hours, 2 begin, 3 end, 4 with
// charge, 5 without charge, 6 activity, 7 wage. Verbinden and the grid below rely on these
// indexes.
QWidget* frmArbeitszeit::PositionsSeite() {
    auto* seite = new QWidget;
    auto* rahmen = new QGroupBox(QStringLiteral("Einzelpositionen..."), seite);
    static const char* const tipps[] = {
        "Nummer der Position",        "Anzahl der geleisteten Stunden",
        "Beginn der Arbeit (hh:mm)",  "Ende der Arbeit (hh:mm)",
        "Stunden mit Berechnung",     "Stunden ohne Berechnung (Pausen eingeschlossen)",
        "Beschreibung der Tätigkeit", "Stundenlohn"};
    for (int i = 0; i < 8; ++i)
        txtArbeitsposition[i] =
            Zeile(QStringLiteral("txtArbeitsposition(%1)").arg(i), rahmen, tipps[i]);
    txtArbeitsDatum = Zeile(QStringLiteral("txtArbeitsDatum"), rahmen, "Tag der Arbeit");
    txtArbeitsDatum->setMaxLength(10);
    // Index 6, the activity text, gets no width cap because it spans five grid columns.
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        txtArbeitsposition[i]->setMaximumWidth(Zeichen(this, 12));
    // Numeric fields are right-aligned, while the times at 2 and 3 keep the default alignment.
    for (int i : {0, 1, 4, 5, 7})
        txtArbeitsposition[i]->setAlignment(Qt::AlignRight);
    txtArbeitsDatum->setMaximumWidth(Zeichen(this, 14));
    lblKunde = new QLabel(rahmen);
    lblKunde->setObjectName(QStringLiteral("lblKunde"));
    lblKunde->setWordWrap(true);
    cmbProjektNr = new QComboBox(rahmen);
    cmbProjektNr->setObjectName(QStringLiteral("cmbProjektNr"));
    cmbProjektNr->setEditable(true);
    // Editable with NoInsert, so text typed into the project combo is never added to its list.
    cmbProjektNr->setInsertPolicy(QComboBox::NoInsert);
    cmbProjektNr->setMinimumContentsLength(8);
    cmbProjektNr->setToolTip(QStringLiteral("Projekt oder Schulklasse der Position"));
    cmbProjektPos = new QComboBox(rahmen);
    cmbProjektPos->setObjectName(QStringLiteral("cmbProjektPos"));
    cmbProjektPos->setEditable(true);
    cmbProjektPos->setMinimumContentsLength(4);
    // One button both adds a new position and saves an edited one; its click calls
    // PositionSpeichern.
    cmdNew = Knopf("cmdNew", "&Neu / Bearbeiten", rahmen, "Position speichern (neu oder geändert)");
    cmdDelete = Knopf("cmdDelete", "&Löschen", rahmen, "Position löschen");

    auto* raster = new QGridLayout(rahmen);
    int z = 0;
    // The grid has six columns, alternating label and field, with column 5 taking the horizontal
    // stretch for the wide spans.
    raster->addWidget(lblKunde, z++, 0, 1, 6);
    raster->addWidget(Beschriftung("Position", txtArbeitsposition[0], rahmen), z, 0);
    raster->addWidget(txtArbeitsposition[0], z, 1);
    raster->addWidget(Beschriftung("Datum", txtArbeitsDatum, rahmen), z, 2);
    raster->addWidget(txtArbeitsDatum, z++, 3);
    raster->addWidget(Beschriftung("Beginn", txtArbeitsposition[2], rahmen), z, 0);
    raster->addWidget(txtArbeitsposition[2], z, 1);
    raster->addWidget(Beschriftung("Ende", txtArbeitsposition[3], rahmen), z, 2);
    raster->addWidget(txtArbeitsposition[3], z++, 3);
    raster->addWidget(Beschriftung("Anzahl ", txtArbeitsposition[1], rahmen), z, 0);
    raster->addWidget(txtArbeitsposition[1], z, 1);
    raster->addWidget(new QLabel(QStringLiteral("Kosten"), rahmen), z, 2);
    auto* kosten = new QHBoxLayout;
    kosten->addWidget(Beschriftung("Mit", txtArbeitsposition[4], rahmen));
    kosten->addWidget(txtArbeitsposition[4]);
    kosten->addWidget(Beschriftung("Ohne", txtArbeitsposition[5], rahmen));
    kosten->addWidget(txtArbeitsposition[5]);
    kosten->addStretch(1);
    raster->addLayout(kosten, z++, 3, 1, 3);
    raster->addWidget(Beschriftung("Lohn", txtArbeitsposition[7], rahmen), z, 0);
    raster->addWidget(txtArbeitsposition[7], z, 1);
    raster->addWidget(Beschriftung("Projekt-Nr / Pos", cmbProjektNr, rahmen), z, 2);
    auto* projekt = new QHBoxLayout;
    projekt->addWidget(cmbProjektNr, 2);
    projekt->addWidget(cmbProjektPos, 1);
    raster->addLayout(projekt, z++, 3, 1, 3);
    raster->addWidget(Beschriftung("Tätigkeit", txtArbeitsposition[6], rahmen), z, 0);
    raster->addWidget(txtArbeitsposition[6], z++, 1, 1, 5);
    raster->setColumnStretch(5, 1);
    // An empty stretching row pushes the button row to the bottom of the frame.
    raster->setRowStretch(z++, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdNew);
    knoepfe->addWidget(cmdDelete);
    raster->addLayout(knoepfe, z, 0, 1, 6);

    (new QVBoxLayout(seite))->addWidget(rahmen);
    return seite;
}

// The four travel edits by index: 0 trips, 1 amount per kilometre, 2 kilometres per trip, 3
// position text. Only the first three get numeric width and alignment.
QWidget* frmArbeitszeit::KostenSeite() {
    auto* seite = new QWidget;
    auto* rahmen = new QGroupBox(QStringLiteral("Fahrtkosten"), seite);
    static const char* const tipps[] = {
        "Anzahl der Fahrten zur Betriebsstätte", "Betrag je gefahrenem Kilometer",
        "Gefahrene Kilometer je Fahrt", "Text der Fahrtkosten-Position"};
    for (int i = 0; i < 4; ++i)
        txtFahrkosten[i] = Zeile(QStringLiteral("txtFahrkosten(%1)").arg(i), rahmen, tipps[i]);
    for (int i = 0; i < 3; ++i) {
        txtFahrkosten[i]->setMaximumWidth(Zeichen(this, 12));
        txtFahrkosten[i]->setAlignment(Qt::AlignRight);
    }
    txtFahrkosten[3]->setMaxLength(200);
    cmbTag = new QComboBox(rahmen);
    cmbTag->setObjectName(QStringLiteral("cmbTag"));
    cmbTag->setToolTip(QStringLiteral("Wochentag der Fahrt"));
    cmbMonat = new QComboBox(rahmen);
    cmbMonat->setObjectName(QStringLiteral("cmbMonat"));
    cmbMonat->setToolTip(QStringLiteral("Monat der Fahrt"));
    // Like cmdNew, a single button for adding and editing; its click calls FahrkostenHinzufuegen.
    cmdHinzufuegen = Knopf("cmdHinzufuegen", "&Hinzufügen / Bearbeiten", rahmen,
                           "Fahrtkosten zum Arbeitsbericht speichern");

    auto* raster = new QGridLayout(rahmen);
    int z = 0;
    raster->addWidget(
        Beschriftung("Anzahl der Fahrten zur Betriebs-Stätte", txtFahrkosten[0], rahmen), z, 0);
    raster->addWidget(txtFahrkosten[0], z++, 1);
    raster->addWidget(Beschriftung("Kilometer-Betrag", txtFahrkosten[1], rahmen), z, 0);
    raster->addWidget(txtFahrkosten[1], z, 1);
    raster->addWidget(new QLabel(QStringLiteral("€"), rahmen), z++, 2);
    raster->addWidget(Beschriftung("Gefahrene Kilometer", txtFahrkosten[2], rahmen), z, 0);
    raster->addWidget(txtFahrkosten[2], z, 1);
    raster->addWidget(new QLabel(QStringLiteral("Km"), rahmen), z++, 2);
    raster->addWidget(Beschriftung("Tag", cmbTag, rahmen), z, 0);
    raster->addWidget(cmbTag, z++, 1, 1, 2);
    raster->addWidget(Beschriftung("Monat", cmbMonat, rahmen), z, 0);
    raster->addWidget(cmbMonat, z++, 1, 1, 2);
    raster->addWidget(Beschriftung("Positionstext", txtFahrkosten[3], rahmen), z, 0);
    raster->addWidget(txtFahrkosten[3], z++, 1, 1, 3);
    raster->setColumnStretch(3, 1);
    raster->setRowStretch(z++, 1);
    // The button spans all four columns, aligned right, below the stretching row.
    raster->addWidget(cmdHinzufuegen, z, 0, 1, 4, Qt::AlignRight);

    (new QVBoxLayout(seite))->addWidget(rahmen);
    return seite;
}

// Builds the overview list and the two total labels. Clicking a row copies its column 3 text into
// the read-only txtHilfstext, as wired in Verbinden.
QWidget* frmArbeitszeit::UebersichtSeite() {
    auto* seite = new QWidget;
    auto* rahmen = new QGroupBox(QStringLiteral("Übersicht"), seite);
    lvTable = new QTreeWidget(rahmen);
    lvTable->setObjectName(QStringLiteral("lvTable"));
    ListenansichtEinrichten(lvTable, UebersichtSpalten());
    lblStunden = new QLabel(rahmen);
    lblStunden->setObjectName(QStringLiteral("lblStunden"));
    lblSumme = new QLabel(rahmen);
    lblSumme->setObjectName(QStringLiteral("lblSumme"));
    txtHilfstext = new QPlainTextEdit(rahmen);
    txtHilfstext->setObjectName(QStringLiteral("txtHilfstext"));
    txtHilfstext->setToolTip(QStringLiteral("Hier erscheint der Leistungstext"));
    txtHilfstext->setReadOnly(true);
    // Capped at five lines so the list above keeps the spare height.
    txtHilfstext->setMaximumHeight(txtHilfstext->fontMetrics().lineSpacing() * 5);
    auto* summen = new QHBoxLayout;
    summen->addWidget(lblStunden, 0, Qt::AlignTop);
    summen->addStretch(1);
    summen->addWidget(lblSumme, 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->addWidget(lvTable, 1);
    spalte->addLayout(summen);
    spalte->addWidget(txtHilfstext);
    (new QVBoxLayout(seite))->addWidget(rahmen);
    return seite;
}

// Shared builder for the header and footer text pages. It writes the new edit and button into the
// referenced members, so one function serves both pages.
QWidget* frmArbeitszeit::TextSeite(QPlainTextEdit*& feld, const char* name, QPushButton*& knopf,
                                   const char* knopfname) {
    auto* seite = new QWidget;
    feld = new QPlainTextEdit(seite);
    feld->setObjectName(QString::fromUtf8(name));
    feld->setTabChangesFocus(true);
    feld->installEventFilter(this); // leaving the field stores both texts
    knopf = Knopf(knopfname, "&Ändern", seite,
                  "Einen Text aus dem Bestand der Kopf- und Fußtexte übernehmen");
    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(feld, 1);
    spalte->addWidget(knopf, 0, Qt::AlignRight);
    return seite;
}

// Wires the function list actions, the buttons, the tab change and the typing aids. Button
// handlers go through BefehlVerbinden with a command name made of "frmArbeitszeit." and the
// control's event.
void frmArbeitszeit::Verbinden() {
    const QString n = QStringLiteral("frmArbeitszeit.");
    m_funktion->aktion(QStringLiteral("Neu"), [this] { Neu(); });
    m_funktion->aktion(QStringLiteral("Ändern"), [this] { Aendern(); });
    m_funktion->aktion(QStringLiteral("Verwerfen"), [this] { Verwerfen(); });
    // The four output actions differ only in report name and print flag; the "Schule" entries use
    // rptArbeitsberichtSchule.
    m_funktion->aktion(QStringLiteral("Vorschau"),
                       [this] { Ausgeben(QStringLiteral("rptArbeitsbericht"), false); });
    m_funktion->aktion(QStringLiteral("Vorschau Schule"),
                       [this] { Ausgeben(QStringLiteral("rptArbeitsberichtSchule"), false); });
    m_funktion->aktion(QStringLiteral("Drucken"),
                       [this] { Ausgeben(QStringLiteral("rptArbeitsbericht"), true); });
    m_funktion->aktion(QStringLiteral("Drucken Schule"),
                       [this] { Ausgeben(QStringLiteral("rptArbeitsberichtSchule"), true); });

    BefehlVerbinden(cmbKunde, &QComboBox::activated, this, n + "cmbKunde_Click",
                    [this] { KundeGewaehlt(); });
    // The search window is opened with "Arbeitsbericht", the name under which this editor
    // registered as customer receiver.
    BefehlVerbinden(cmdSuchen, &QPushButton::clicked, this, n + "cmdSuchen_Click", [] {
        FensterOeffnen(QStringLiteral("frmSuchen"), QStringLiteral("Arbeitsbericht"));
    });
    BefehlVerbinden(cmdNew, &QPushButton::clicked, this, n + "cmdNew_Click",
                    [this] { PositionSpeichern(); });
    BefehlVerbinden(cmdDelete, &QPushButton::clicked, this, n + "ArbeitsPositionLoeschen",
                    [this] { PositionLoeschen(); });
    BefehlVerbinden(cmdHinzufuegen, &QPushButton::clicked, this, n + "cmdHinzufuegen_Click",
                    [this] { FahrkostenHinzufuegen(); });
    BefehlVerbinden(cmdKopfTextAendern, &QPushButton::clicked, this, n + "cmdKopfTextAendern_Click",
                    [this] { TextwahlOeffnen(QStringLiteral("Kopftexte")); });
    BefehlVerbinden(cmdFusstextAendern, &QPushButton::clicked, this, n + "cmdFusstextAendern_Click",
                    [this] { TextwahlOeffnen(QStringLiteral("Fusstexte")); });
    // Tab changes also run as a named command, and the handler reads the current index, which is
    // the newly selected tab.
    BefehlVerbinden(ssTab, &QTabWidget::currentChanged, this, n + "ssTab_Click",
                    [this] { RegisterGewechselt(ssTab->currentIndex()); });
    connect(chkTageseingeschaften[2], &QCheckBox::toggled, this,
            &frmArbeitszeit::FahrkostenSichtbar);
    // Clicking an overview row copies its column 3 text into the read-only help box.
    connect(lvTable, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* zeile) { txtHilfstext->setPlainText(zeile->text(3)); });

    // The date fields pass which side changed after a digit: false for the start date, true for
    // the end date. The work date has no follow-up.
    DatumsfeldEinrichten(txtDatumVon, [this] { TageAbgleichen(false); });
    DatumsfeldEinrichten(txtDatumBis, [this] { TageAbgleichen(true); });
    DatumsfeldEinrichten(txtArbeitsDatum);
    // Indexes 2 and 3 are the begin and end times; their check runs when focus leaves by Tab,
    // Backtab, click or shortcut.
    for (int i : {2, 3})
        UhrzeitfeldEinrichten(txtArbeitsposition[i], [this](QLineEdit* f) { UhrzeitPruefen(f); });
    // The hours, charged, uncharged and wage fields empty themselves on non-numeric text.
    for (int i : {1, 4, 5, 7})
        ZahlenfeldEinrichten(txtArbeitsposition[i]);
    // These two use editingFinished rather than the focus filter, so they also run when Return is
    // pressed.
    connect(txtArbeitsposition[4], &QLineEdit::editingFinished, this,
            &frmArbeitszeit::MitVerlassen);
    connect(txtArbeitsposition[7], &QLineEdit::editingFinished, this,
            &frmArbeitszeit::LohnVerlassen);
}

// Stores both texts whenever either text edit loses focus, for any focus reason, through a named
// command. The result returned is always the base class's, so the edits still receive their
// events.
bool frmArbeitszeit::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::FocusOut && (objekt == txtKopftext || objekt == txtFusstext))
        BefehlAusfuehren(QStringLiteral("frmArbeitszeit.txtKopftext_LostFocus"),
                         [this] { TexteSpeichern(); });
    return Kindfenster::eventFilter(objekt, ereignis);
}

} // namespace kalvento::workreports
