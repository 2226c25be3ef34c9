// The invoice editor: its controls, their layout and their connections.
#include "frmrechnung.h"

#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "eingabehilfen.h"
#include "erechnungspeichern.h"
#include "feldbau.h"
#include "fensterverwaltung.h"
#include "fokusauswahl.h"
#include "funktionsauswahl.h"
#include "listenansicht.h"
#include "sitzung.h"
#include "zahlfelder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace kalvento::shell;

namespace kalvento::invoicing {

namespace {

// Builds a read-only field with Zeile that takes focus only on a click. Tabbing therefore skips
// it, while its text can still be selected by mouse.
QLineEdit* Anzeige(const QString& name, QWidget* eltern) {
    QLineEdit* feld = Zeile(name, eltern);
    feld->setReadOnly(true);
    feld->setFocusPolicy(Qt::ClickFocus);
    return feld;
}

} // namespace

// Supplies the columns of the overview list lvTable.
QList<Listenspalte> UebersichtSpalten();

// Builds the header row, the six tabs and the bar below them, then wires everything in Verbinden.
// The order matters: Verbinden connects widgets that the page builders create.
frmRechnung::frmRechnung(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Rechnung"));

    // The invoice number appears as year, dash, number. Both parts are read-only display fields,
    // centred and at most nine characters wide.
    txtRechnungsJahr = Anzeige(QStringLiteral("txtRechnungsJahr"), this);
    txtRechnungsNr = Anzeige(QStringLiteral("txtRechnungsNr"), this);
    for (QLineEdit* feld : {txtRechnungsJahr, txtRechnungsNr}) {
        feld->setAlignment(Qt::AlignCenter);
        feld->setMaximumWidth(Zeichen(this, 9));
    }
    txtRechnungsDatum =
        Zeile(QStringLiteral("txtRechnungsDatum"), this, "Datum der Rechnung (TT.MM.JJJJ)");
    // Ten characters hold a date written as TT.MM.JJJJ.
    txtRechnungsDatum->setMaxLength(10);
    txtRechnungsDatum->setMaximumWidth(Zeichen(this, 15));
    cmdKalender = new QToolButton(this);
    cmdKalender->setObjectName(QStringLiteral("cmdKalender"));
    cmdKalender->setText(QStringLiteral("..."));
    cmdKalender->setToolTip(QStringLiteral("Rechnungsdatum im Kalender wählen"));
    auto* oben = new QHBoxLayout;
    oben->addWidget(Beschriftung("&Rechnung:", txtRechnungsNr, this));
    oben->addWidget(txtRechnungsJahr);
    oben->addWidget(new QLabel(QStringLiteral("-"), this));
    oben->addWidget(txtRechnungsNr);
    oben->addStretch(1);
    oben->addWidget(Beschriftung("Rechnungs-Datum", txtRechnungsDatum, this));
    oben->addWidget(txtRechnungsDatum);
    oben->addWidget(cmdKalender);

    ssTab = new QTabWidget(this);
    ssTab->setObjectName(QStringLiteral("ssTab"));
    // All six tabs stay visible: the window grows to their width instead of scrolling them.
    ssTab->setUsesScrollButtons(false);
    // The order of these calls fixes the tab indices, from 0 for the header to 5 for the footer
    // text. RegisterGewechselt receives these indices.
    ssTab->addTab(KopfSeite(), QStringLiteral("Rechnungs-Kopf"));
    ssTab->addTab(PositionsSeite(), QStringLiteral("Rechnungsposition"));
    ssTab->addTab(KostenSeite(), QStringLiteral("Zusätzliche Kosten"));
    ssTab->addTab(UebersichtSeite(), QStringLiteral("Positionsübersicht"));
    // TextSeite assigns the created editor and button through its reference parameters, so
    // txtKopftext and cmdKopfTextAendern exist once this call returns.
    ssTab->addTab(TextSeite(txtKopftext, "txtKopftext", cmdKopfTextAendern, "cmdKopfTextAendern"),
                  QStringLiteral("Kopftext"));
    ssTab->addTab(TextSeite(txtFusstext, "txtFußtext", cmdFusstextAendern, "cmdFusstextAendern"),
                  QStringLiteral("Fusstext"));

    // Below the tabs: the function list with "&Ausführen" and the navigation.
    m_navigation = new Datensatznavigation(this);
    // The prompt "Bitte wählen" heads the function list. The functions themselves are bound by
    // name in Verbinden.
    m_funktion = new Funktionsauswahl(this, QStringLiteral("Bitte wählen"));
    m_funktion->liste()->setToolTip(QStringLiteral("Wählen Sie eine Funktion aus"));
    m_funktion->knopf()->setToolTip(
        QStringLiteral("Klicken Sie, um die ausgewählte Funktion zu starten"));
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_funktion, 1);
    // The navigation sits on the bottom edge beside the function list, which takes the remaining
    // width.
    unten->addWidget(m_navigation, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    // The tabs take all spare height of the window.
    layout->addWidget(ssTab, 1);
    layout->addLayout(unten);

    // Must run after every page is built, because it connects fields that the page builders
    // create.
    Verbinden();
    TextBeiFokusMarkieren(this);
    // Registers this editor under the key "Rechnung" as the receiver of texts from the text picker
    // and of customers from the customer search.
    masterdata::TextEmpfaengerAnmelden(QStringLiteral("Rechnung"), this);
    masterdata::KundenEmpfaengerAnmelden(QStringLiteral("Rechnung"), this);
    // The text picker delivers to the editor that was activated last.
    if (QMdiArea* bereich = MdiBereich())
        connect(bereich, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* fenster) {
            // Deliveries are routed by the global AufrufendesFormular, so activating this editor
            // claims it for "Rechnung".
            if (fenster && fenster->widget() == this)
                AufrufendesFormular = QStringLiteral("Rechnung");
        });
}

// Builds the header tab as a two-column grid holding the customer with address, the properties,
// the payment terms, the work reports, the service period and the remarks.
QWidget* frmRechnung::KopfSeite() {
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
    // The six labels match txtKunde(0..5) by index. Row i+1 holds field i, below the customer
    // choice in row 0.
    static const char* const adresse[] = {"Anrede", "Name", "Vorname", "Straße", "PLZ", "Ort"};
    auto* kundeRaster = new QGridLayout(kunde);
    auto* wahl = new QHBoxLayout;
    wahl->addWidget(cmbKunde, 1);
    wahl->addWidget(cmdSuchen);
    kundeRaster->addWidget(new QLabel(QStringLiteral("Kunde"), kunde), 0, 0);
    kundeRaster->addLayout(wahl, 0, 1);
    for (int i = 0; i < 6; ++i) {
        txtKunde[i] = Anzeige(QStringLiteral("txtKunde(%1)").arg(i), kunde);
        kundeRaster->addWidget(Beschriftung(adresse[i], txtKunde[i], kunde), i + 1, 0);
        kundeRaster->addWidget(txtKunde[i], i + 1, 1);
    }
    kundeRaster->setColumnStretch(1, 1);

    auto* eigenschaften = new QGroupBox(QStringLiteral("Eigenschaften"), seite);
    // The indices are fixed: 0 travel costs, 1 day rate, 2 credit note, 3 VAT. Verbinden attaches
    // extra behaviour to boxes 0, 1 and 2 by these indices.
    static const char* const texte[] = {"Fahrtkosten", "Tagespauschale", "Gutschrift", "MwSt"};
    static const char* const tipps[] = {
        "Werden zusätzlich Fahrtkosten berechnet?", "Positionen mit Tagespauschale statt Lohn",
        "Gutschrift statt Rechnung", "Wird Mehrwertsteuer berechnet?"};
    auto* haken = new QVBoxLayout(eigenschaften);
    for (int i = 0; i < 4; ++i) {
        chkEingenschaften[i] = new QCheckBox(QString::fromUtf8(texte[i]), eigenschaften);
        chkEingenschaften[i]->setObjectName(QStringLiteral("chkEingenschaften(%1)").arg(i));
        chkEingenschaften[i]->setToolTip(QString::fromUtf8(tipps[i]));
        haken->addWidget(chkEingenschaften[i]);
    }
    haken->addStretch(1);

    auto* zahlung = new QGroupBox(QStringLiteral("Zahlungsbedingungen"), seite);
    cmbZahlungsbedingung = new QComboBox(zahlung);
    cmbZahlungsbedingung->setObjectName(QStringLiteral("cmbZahlungsbedingung"));
    cmbZahlungsbedingung->setToolTip(QStringLiteral("Wählen Sie die Zahlungsbedingung aus"));
    cmbZahlungsbedingung->setMinimumContentsLength(20);
    // The choice spans row 0. The three discount fields sit side by side, labelled in row 1 with
    // their fields in row 2. The due date takes row 3 across three columns.
    static const char* const skonto[] = {"Skonto Tage", "Skonto 1", "Skonto 2", "Fälligkeit"};
    auto* zahlungRaster = new QGridLayout(zahlung);
    zahlungRaster->addWidget(cmbZahlungsbedingung, 0, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        txtZahlungsbedingungen[i] =
            Anzeige(QStringLiteral("txtZahlungsbedingungen(%1)").arg(i), zahlung);
        // Only the first three fields are short, right-aligned numbers placed inside the loop.
        // Field 3, the due date, is laid out after the loop.
        if (i < 3) {
            txtZahlungsbedingungen[i]->setAlignment(Qt::AlignRight);
            txtZahlungsbedingungen[i]->setMaximumWidth(Zeichen(this, 8));
            zahlungRaster->addWidget(Beschriftung(skonto[i], txtZahlungsbedingungen[i], zahlung), 1,
                                     i);
            zahlungRaster->addWidget(txtZahlungsbedingungen[i], 2, i);
        }
    }
    zahlungRaster->addWidget(Beschriftung(skonto[3], txtZahlungsbedingungen[3], zahlung), 3, 0);
    zahlungRaster->addWidget(txtZahlungsbedingungen[3], 3, 1, 1, 3);
    // The long date ("Mittwoch, 30. September 2026") fits unclipped.
    txtZahlungsbedingungen[3]->setMinimumWidth(Zeichen(this, 32));
    zahlungRaster->setColumnStretch(3, 1);

    auto* leistung = new QGroupBox(QStringLiteral("Leistung"), seite);
    txtLeistungVon = Zeile(QStringLiteral("txtLeistungVon"), leistung,
                           "Erster Tag der Leistung (TT.MM.JJJJ); leer: das Rechnungsdatum");
    txtLeistungBis = Zeile(QStringLiteral("txtLeistungBis"), leistung,
                           "Letzter Tag der Leistung (TT.MM.JJJJ); leer: ein Tag");
    txtBezugRechnung = Zeile(QStringLiteral("txtBezugRechnung"), leistung,
                             "Die Rechnung, auf die sich die Gutschrift bezieht (Jahr-Nr)");
    // Ten characters fit a date as TT.MM.JJJJ or a reference written as Jahr-Nr.
    for (QLineEdit* feld : {txtLeistungVon, txtLeistungBis, txtBezugRechnung}) {
        feld->setMaxLength(10);
        feld->setMaximumWidth(Zeichen(this, 13));
    }
    auto* leistungRaster = new QGridLayout(leistung);
    leistungRaster->addWidget(Beschriftung("Leistung vom", txtLeistungVon, leistung), 0, 0);
    leistungRaster->addWidget(txtLeistungVon, 0, 1);
    leistungRaster->addWidget(Beschriftung("bis", txtLeistungBis, leistung), 0, 2);
    leistungRaster->addWidget(txtLeistungBis, 0, 3);
    // The credit-note label spans columns 0 to 2, so its field lines up in column 3 under the
    // "bis" field.
    leistungRaster->addWidget(Beschriftung("Gutschrift zu Rechnung", txtBezugRechnung, leistung), 1,
                              0, 1, 3);
    leistungRaster->addWidget(txtBezugRechnung, 1, 3);
    leistungRaster->setColumnStretch(4, 1);

    auto* bemerkung = new QGroupBox(QStringLiteral("Bemerkungen"), seite);
    txtBemerkungen = new QPlainTextEdit(bemerkung);
    txtBemerkungen->setObjectName(QStringLiteral("txtBemerkungen"));
    txtBemerkungen->setToolTip(QStringLiteral("Geben Sie eine Bemerkung zu dieser Rechnung ein"));
    txtBemerkungen->setTabChangesFocus(true);
    txtBemerkungen->setMinimumHeight(txtBemerkungen->fontMetrics().lineSpacing() * 3);
    (new QVBoxLayout(bemerkung))->addWidget(txtBemerkungen);

    auto* bericht = new QGroupBox(QStringLiteral("Arbeitsbericht auswählen ..."), seite);
    // The button group makes Ohne and Mit exclusive and gives them the ids 0 and 1.
    auto* gruppe = new QButtonGroup(bericht);
    static const char* const optionen[] = {"Ohne", "Mit"};
    auto* optZeile = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        optArbeitsbericht[i] = new QRadioButton(QString::fromUtf8(optionen[i]), bericht);
        optArbeitsbericht[i]->setObjectName(QStringLiteral("optArbeitsbericht(%1)").arg(i));
        gruppe->addButton(optArbeitsbericht[i], i);
        optZeile->addWidget(optArbeitsbericht[i]);
    }
    optArbeitsbericht[0]->setToolTip(QStringLiteral("Die Rechnung bezieht sich auf keinen "
                                                    "Arbeitsbericht"));
    optArbeitsbericht[1]->setToolTip(QStringLiteral("Die Rechnung bezieht sich auf die "
                                                    "angekreuzten Arbeitsberichte"));
    optZeile->addStretch(1);
    lstArbeitsbericht = new QListWidget(bericht);
    lstArbeitsbericht->setObjectName(QStringLiteral("lstArbeitsbericht"));
    lstArbeitsbericht->setToolTip(
        QStringLiteral("Gedruckte Arbeitsberichte des Kunden, die noch nicht abgerechnet sind"));
    txtArbeitsberichtsNr = Anzeige(QStringLiteral("txtArbeitsberichtsNr"), bericht);
    auto* berichtSpalte = new QVBoxLayout(bericht);
    berichtSpalte->addLayout(optZeile);
    berichtSpalte->addWidget(lstArbeitsbericht, 1);
    auto* nummern = new QHBoxLayout;
    nummern->addWidget(Beschriftung("Arbeitsberichts-Nr/(n)", txtArbeitsberichtsNr, bericht));
    nummern->addWidget(txtArbeitsberichtsNr, 1);
    berichtSpalte->addLayout(nummern);

    // The left column holds the customer over rows 0 and 1 and the work reports over rows 2 and 3.
    // The right column holds properties, payment, service period and remarks. The columns share
    // extra width 3 to 2, and row 3 takes the extra height.
    auto* raster = new QGridLayout(seite);
    raster->addWidget(kunde, 0, 0, 2, 1);
    raster->addWidget(eigenschaften, 0, 1);
    raster->addWidget(zahlung, 1, 1);
    raster->addWidget(bericht, 2, 0, 2, 1);
    raster->addWidget(leistung, 2, 1);
    raster->addWidget(bemerkung, 3, 1);
    raster->setColumnStretch(0, 3);
    raster->setColumnStretch(1, 2);
    raster->setRowStretch(3, 1);
    return seite;
}

// Builds the position tab: six line edits named txtRechnungsposition(0..5) and the activity
// editor.
QWidget* frmRechnung::PositionsSeite() {
    auto* seite = new QWidget;
    auto* rahmen = new QGroupBox(QStringLiteral("Einzelpositionen..."), seite);
    static const char* const tipps[] = {"Nummer der Position", "Anzahl (Stunden, Tage oder Stück)",
                                        "Lohn je Einheit",     "Tagespauschale je Tag",
                                        "Rabatt in Prozent",   "Währung"};
    for (int i = 0; i < 6; ++i)
        txtRechnungsposition[i] =
            Zeile(QStringLiteral("txtRechnungsposition(%1)").arg(i), rahmen, tipps[i]);
    txtTaetigkeit = new QPlainTextEdit(rahmen);
    // Named as the seventh position field, so the activity continues the index scheme of the line
    // edits.
    txtTaetigkeit->setObjectName(QStringLiteral("txtRechnungsposition(6)"));
    txtTaetigkeit->setToolTip(QStringLiteral("Beschreibung der Tätigkeit"));
    txtTaetigkeit->setTabChangesFocus(true);
    // Position: read-only and highlighted.
    QLineEdit* position = txtRechnungsposition[0];
    position->setReadOnly(true);
    position->setFocusPolicy(Qt::ClickFocus);
    QFont fett = position->font();
    fett.setBold(true);
    position->setFont(fett);
    // Fields 0 to 4 are right-aligned numbers. Field 5, the currency, is set up separately with at
    // most five characters.
    for (int i = 0; i < 5; ++i) {
        txtRechnungsposition[i]->setMaximumWidth(Zeichen(this, 14));
        txtRechnungsposition[i]->setAlignment(Qt::AlignRight);
    }
    txtRechnungsposition[5]->setMaximumWidth(Zeichen(this, 6));
    txtRechnungsposition[5]->setMaxLength(5);
    cmbMwSt = new QComboBox(rahmen);
    cmbMwSt->setObjectName(QStringLiteral("cmbMwSt"));
    cmbMwSt->setToolTip(QStringLiteral("Wählen Sie den MwSt-Satz aus"));
    cmbMwSt->setMinimumContentsLength(5);
    lblKunde = new QLabel(rahmen);
    lblKunde->setObjectName(QStringLiteral("lblKunde"));
    lblKunde->setWordWrap(true);
    cmdNew = Knopf("cmdNew", "&Neu / Bearbeiten", rahmen, "Position speichern (neu oder geändert)");
    cmdDelete = Knopf("cmdDelete", "&Löschen", rahmen, "Position löschen");

    auto* raster = new QGridLayout(rahmen);
    int z = 0;
    // Row 0 holds lblKunde across the grid, and the pairs of fields follow from row 1.
    raster->addWidget(lblKunde, z++, 0, 1, 5);
    static const char* const labels[] = {"Position",       "Anzahl ", "Lohn",
                                         "Tagespauschale", "Rabatt",  "Währung"};
    // Steps of two put field i in column 1 and field i+1 in column 3: row 1 holds Position and
    // Anzahl, row 2 Lohn and Tagespauschale, row 3 Rabatt and Währung.
    for (int i = 0; i < 6; i += 2) {
        raster->addWidget(Beschriftung(labels[i], txtRechnungsposition[i], rahmen), z, 0);
        raster->addWidget(txtRechnungsposition[i], z, 1);
        raster->addWidget(Beschriftung(labels[i + 1], txtRechnungsposition[i + 1], rahmen), z, 2);
        raster->addWidget(txtRechnungsposition[i + 1], z++, 3);
    }
    raster->addWidget(Beschriftung("MwSt", cmbMwSt, rahmen), z, 0);
    auto* satz = new QHBoxLayout;
    satz->addWidget(cmbMwSt);
    satz->addWidget(new QLabel(QStringLiteral("%"), rahmen));
    satz->addStretch(1);
    raster->addLayout(satz, z++, 1);
    raster->addWidget(Beschriftung("Tätigkeit", txtTaetigkeit, rahmen), z, 0, Qt::AlignTop);
    raster->addWidget(txtTaetigkeit, z, 1, 1, 4);
    // The activity row absorbs extra height, which keeps the buttons at the bottom.
    raster->setRowStretch(z++, 1);
    raster->setColumnStretch(4, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdNew);
    knoepfe->addWidget(cmdDelete);
    raster->addLayout(knoepfe, z, 0, 1, 5);

    (new QVBoxLayout(seite))->addWidget(rahmen);
    return seite;
}

// Builds the travel-cost tab. txtFahrkosten 0 to 2 are the trips, the amount per kilometre and the
// kilometres per trip; 3 is the position text.
QWidget* frmRechnung::KostenSeite() {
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
    cmdHinzufuegen =
        Knopf("cmdHinzufuegen", "&Hinzufügen", rahmen, "Fahrtkosten zur Rechnung speichern");

    auto* raster = new QGridLayout(rahmen);
    int z = 0;
    raster->addWidget(
        Beschriftung("Anzahl der Fahrten zur Betriebs-Stätte", txtFahrkosten[0], rahmen), z, 0);
    raster->addWidget(txtFahrkosten[0], z++, 1);
    raster->addWidget(Beschriftung("Kilometer-Betrag", txtFahrkosten[1], rahmen), z, 0);
    raster->addWidget(txtFahrkosten[1], z, 1);
    // Column 2 carries the unit labels € and Km beside their fields.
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
    // Column 3 takes the spare width, and the stretching empty row before the button pushes it to
    // the bottom right.
    raster->setColumnStretch(3, 1);
    raster->setRowStretch(z++, 1);
    raster->addWidget(cmdHinzufuegen, z, 0, 1, 4, Qt::AlignRight);

    (new QVBoxLayout(seite))->addWidget(rahmen);
    return seite;
}

// Builds the overview tab: the list of positions, the labels for hours and sum, and a read-only
// box showing the text stored with the clicked row.
QWidget* frmRechnung::UebersichtSeite() {
    auto* seite = new QWidget;
    auto* rahmen = new QGroupBox(QStringLiteral("Übersicht"), seite);
    lvTable = new QTreeWidget(rahmen);
    lvTable->setObjectName(QStringLiteral("lvTable"));
    ListenansichtEinrichten(lvTable, UebersichtSpalten());
    // The activity takes the room the amounts do not need.
    lvTable->header()->setStretchLastSection(false);
    // With last-section stretching turned off, column 3 is the only section that grows with the
    // list.
    lvTable->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    lblStunden = new QLabel(rahmen);
    lblStunden->setObjectName(QStringLiteral("lblStunden"));
    lblSumme = new QLabel(rahmen);
    lblSumme->setObjectName(QStringLiteral("lblSumme"));
    lblSumme->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtHilfstext = new QPlainTextEdit(rahmen);
    txtHilfstext->setObjectName(QStringLiteral("txtHilfstext"));
    txtHilfstext->setToolTip(QStringLiteral("Hier erscheint der Leistungstext"));
    txtHilfstext->setReadOnly(true);
    // At most five lines high, so the list keeps most of the room.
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

// Builds one text tab and hands the created editor and button back through the reference
// parameters. The caller passes its own member pointers for them.
QWidget* frmRechnung::TextSeite(QPlainTextEdit*& feld, const char* name, QPushButton*& knopf,
                                const char* knopfname) {
    auto* seite = new QWidget;
    feld = new QPlainTextEdit(seite);
    feld->setObjectName(QString::fromUtf8(name));
    feld->setTabChangesFocus(true);
    feld->installEventFilter(this); // leaving the field stores both texts
    // The button takes its object name from knopfname. Verbinden gives it the action of opening
    // frmKopfFusstexte.
    knopf = Knopf(knopfname, "&Ändern", seite,
                  "Einen Text aus dem Bestand der Kopf- und Fußtexte übernehmen");
    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(feld, 1);
    spalte->addWidget(knopf, 0, Qt::AlignRight);
    return seite;
}

void frmRechnung::Verbinden() {
    // Prefix of the command names given to BefehlVerbinden, for example
    // "frmRechnung.cmbKunde_Click".
    const QString n = QStringLiteral("frmRechnung.");
    // Neu runs directly; every other function is wrapped in FunktionAusfuehren.
    m_funktion->aktion(QStringLiteral("Neu"), [this] { Neu(); });
    m_funktion->aktion(QStringLiteral("Ändern"),
                       [this] { FunktionAusfuehren([this] { Aendern(); }); });
    m_funktion->aktion(QStringLiteral("Verwerfen"),
                       [this] { FunktionAusfuehren([this] { Verwerfen(); }); });
    m_funktion->aktion(QStringLiteral("Vorschau"),
                       [this] { FunktionAusfuehren([this] { Ausgeben(false); }); });
    m_funktion->aktion(QStringLiteral("Drucken"),
                       [this] { FunktionAusfuehren([this] { Ausgeben(true); }); });
    m_funktion->aktion(QStringLiteral("E-Rechnung speichern …"), [this] {
        FunktionAusfuehren([this] {
            // Number 0 marks an invoice that has no number yet; it gets a message instead of the
            // save dialog.
            if (Nummer() == 0)
                KeineNummerMelden();
            else
                ERechnungSpeichernFragen(Nummer(), Jahr());
        });
    });

    // activated fires only on a choice made by the user, not when code changes the current index,
    // so filling the list does not run KundeGewaehlt.
    BefehlVerbinden(cmbKunde, &QComboBox::activated, this, n + "cmbKunde_Click",
                    [this] { KundeGewaehlt(); });
    BefehlVerbinden(cmdSuchen, &QPushButton::clicked, this, n + "cmdSuchen_Click", [] {
        FensterOeffnen(QStringLiteral("frmSuchen"), QStringLiteral("Rechnung"));
    });
    BefehlVerbinden(cmbZahlungsbedingung, &QComboBox::activated, this,
                    n + "cmbZahlungsbedingung_Click", [this] { ZahlungsbedingungGewaehlt(); });
    // All four boxes share one command name. The captured index tells EigenschaftGeklickt which
    // box was clicked.
    for (int i = 0; i < 4; ++i)
        BefehlVerbinden(chkEingenschaften[i], &QCheckBox::clicked, this,
                        n + QStringLiteral("chkEingenschaften_Click"),
                        [this, i] { EigenschaftGeklickt(i); });
    // Unlike clicked, toggled also fires when code changes the check state. The travel costs and
    // the wage kind therefore follow the box whether the change is made by hand or by code.
    connect(chkEingenschaften[0], &QCheckBox::toggled, this, &frmRechnung::FahrkostenSichtbar);
    connect(chkEingenschaften[1], &QCheckBox::toggled, this, &frmRechnung::LohnartAbgleichen);
    // Only a credit note refers to an invoice.
    connect(chkEingenschaften[2], &QCheckBox::toggled, this, &frmRechnung::Freigeben);
    for (QRadioButton* option : optArbeitsbericht)
        BefehlVerbinden(option, &QRadioButton::clicked, this, n + "optArbeitsbericht_Click",
                        [this] { BezugGewaehlt(); });
    // itemChanged fires on any change to an item, including its check state, and is not routed
    // through BefehlVerbinden.
    connect(lstArbeitsbericht, &QListWidget::itemChanged, this, &frmRechnung::BezugAktualisieren);
    BefehlVerbinden(cmdKalender, &QToolButton::clicked, this, n + "cmdKalender_Click",
                    [this] { KalenderOeffnen(); });
    workreports::DatumsfeldEinrichten(txtRechnungsDatum);
    // Leaving the date field or pressing Enter in it runs FaelligkeitBerechnen through
    // BefehlVerbinden.
    BefehlVerbinden(txtRechnungsDatum, &QLineEdit::editingFinished, this,
                    n + "txtRechnungsDatum_Change", [this] { FaelligkeitBerechnen(); });

    BefehlVerbinden(cmdNew, &QPushButton::clicked, this, n + "cmdNew_Click",
                    [this] { PositionSpeichern(); });
    BefehlVerbinden(cmdDelete, &QPushButton::clicked, this, n + "RechnungsPositionLoeschen",
                    [this] { PositionLoeschen(); });
    BefehlVerbinden(cmdHinzufuegen, &QPushButton::clicked, this, n + "cmdHinzufuegen_Click",
                    [this] { FahrkostenHinzufuegen(); });
    // Both text buttons set AufrufendesFormular to "Rechnung" before opening frmKopfFusstexte, so
    // the chosen text comes back to this editor. The mode argument selects header or footer texts.
    BefehlVerbinden(
        cmdKopfTextAendern, &QPushButton::clicked, this, n + "cmdKopfTextAendern_Click", [] {
            AufrufendesFormular = QStringLiteral("Rechnung");
            FensterOeffnen(QStringLiteral("frmKopfFusstexte"), QStringLiteral("Kopftexte"));
        });
    BefehlVerbinden(
        cmdFusstextAendern, &QPushButton::clicked, this, n + "cmdFusstextAendern_Click", [] {
            AufrufendesFormular = QStringLiteral("Rechnung");
            FensterOeffnen(QStringLiteral("frmKopfFusstexte"), QStringLiteral("Fusstexte"));
        });
    // currentChanged also fires when code switches the tab, and each switch runs
    // RegisterGewechselt with the new index.
    BefehlVerbinden(ssTab, &QTabWidget::currentChanged, this, n + "ssTab_Click",
                    [this] { RegisterGewechselt(ssTab->currentIndex()); });
    // Shows the text stored in column 0 under role UserRole+1 in full below the list.
    connect(lvTable, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* zeile) {
        txtHilfstext->setPlainText(zeile->data(0, Qt::UserRole + 1).toString());
    });

    // Enter moves on (over the day rate from "Lohn"); the activity ends the chain.
    QLineEdit* const* p = txtRechnungsposition.data();
    // Enter chain: Anzahl to Lohn, Lohn to Rabatt, Tagespauschale to Rabatt, Rabatt to Währung.
    // Währung itself is handled in eventFilter.
    ZahlenfeldEinrichten(p[1], p[2]);
    ZahlenfeldEinrichten(p[2], p[4]);
    ZahlenfeldEinrichten(p[3], p[4]);
    ZahlenfeldEinrichten(p[4], p[5]);
    // Travel-cost chain: trips to amount, amount to kilometres, kilometres to position text.
    for (int i : {1, 2})
        ZahlenfeldEinrichten(txtFahrkosten[i], txtFahrkosten[i + 1]);
    ZahlenfeldEinrichten(txtFahrkosten[0], txtFahrkosten[1]);
    // The filter is installed only on the currency field here. The same eventFilter also receives
    // the two text editors through TextSeite.
    p[5]->installEventFilter(this); // Enter and Escape in the currency field
}

// Handles keys of the currency field and focus loss of the two text editors. Unconsumed events,
// including the focus loss, continue to the base class.
bool frmRechnung::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The currency field: Enter moves to the activity (a beep while empty), Escape empties.
    if (objekt == txtRechnungsposition[5] && ereignis->type() == QEvent::KeyPress &&
        !txtRechnungsposition[5]->isReadOnly()) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Escape) {
            txtRechnungsposition[5]->clear();
            // Returning true consumes the key, so the field's own handling does not act on it as
            // well.
            return true;
        }
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            // A field holding only spaces counts as empty.
            if (txtRechnungsposition[5]->text().trimmed().isEmpty())
                QApplication::beep();
            else
                txtTaetigkeit->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Either text editor losing focus stores both texts through BefehlAusfuehren. The event still
    // reaches the base class afterwards.
    if (ereignis->type() == QEvent::FocusOut && (objekt == txtKopftext || objekt == txtFusstext))
        BefehlAusfuehren(QStringLiteral("frmRechnung.txtKopftext_LostFocus"),
                         [this] { TexteSpeichern(); });
    return Kindfenster::eventFilter(objekt, ereignis);
}

} // namespace kalvento::invoicing
