// Projects: the controls, their layout and connections, and the commands.
#include "frmprojekt.h"

#include "aenderungsmelder.h"
#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "eingabehilfen.h"
#include "eingabepruefung.h"
#include "funktionsauswahl.h"
#include "katalogdruck.h"
#include "katalogfelder.h"
#include "kundenadressfelder.h"
#include "kundenfunktionen.h"
#include "listenansicht.h"
#include "listenfueller.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "modfunktionen.h"
#include "modzeiten.h"
#include "pflichtfelder.h"
#include "projekte.h"
#include "sitzung.h"
#include "software.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::catalogue {

namespace {

// The overview list's columns, with widths in twips. UebersichtFuellen appends its values in
// exactly this order, and a click copies column 2 (Beschreibung) into txtHilfstext, so a
// reordering must change both places.
QList<Listenspalte> Spalten() {
    return {{QStringLiteral("PositionID"), QStringLiteral("Pos"), 700, Qt::AlignRight},
            {QStringLiteral("PositionsName"), QStringLiteral("Name"), 2000},
            {QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung"), 3000},
            {QStringLiteral("Positionskosten"), QStringLiteral("Kosten"), 1400, Qt::AlignRight},
            {QStringLiteral("Positionsmarge"), QStringLiteral("Marge"), 1300, Qt::AlignRight},
            {QStringLiteral("Dauer"), QStringLiteral("Dauer"), 1000, Qt::AlignRight},
            {QStringLiteral("Status"), QStringLiteral("Status"), 1500}};
}

// txtPosition holds plain widgets of two kinds. The cast gives nullptr for any widget that is not
// a QLineEdit, so callers use it only on entries made by Zeile (0, 2, 3 and 4).
QLineEdit* Zeilenfeld(QWidget* feld) {
    return qobject_cast<QLineEdit*>(feld);
}

// A named combo list with a tooltip whose width is set from zeichen characters, not from its
// contents.
QComboBox* Auswahlliste(const char* name, QWidget* eltern, const char* tipp, int zeichen) {
    auto* liste = new QComboBox(eltern);
    liste->setObjectName(QString::fromLatin1(name));
    liste->setToolTip(QString::fromUtf8(tipp));
    liste->setMinimumContentsLength(zeichen);
    // Thousands of entries: the width comes from the minimum length, not from measuring them.
    liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return liste;
}

// A named check box. Without tipp it gets no tooltip.
QCheckBox* Haken(const char* name, const char* text, QWidget* eltern, const char* tipp = nullptr) {
    auto* haken = new QCheckBox(QString::fromUtf8(text), eltern);
    haken->setObjectName(QString::fromLatin1(name));
    if (tipp)
        haken->setToolTip(QString::fromUtf8(tipp));
    return haken;
}

// Puts the entries into the list at once through a plain list model.
void Einfuellen(QComboBox* liste, const QStringList& eintraege) {
    // Blocked so that listeners of the list's signals see neither the model swap nor the index
    // reset below.
    const QSignalBlocker sperre(liste);
    // The first call replaces the combo's own model with a QStringListModel. Later calls reuse it
    // and only swap the strings.
    auto* modell = qobject_cast<QStringListModel*>(liste->model());
    if (!modell) {
        modell = new QStringListModel(liste);
        liste->setModel(modell);
    }
    modell->setStringList(eintraege);
    // Nothing is chosen after a fill. The current text is then empty, so KundenNr and SoftwareNr
    // give 0 until the user or Auswaehlen picks an entry.
    liste->setCurrentIndex(-1);
}

// Chooses the entry whose text matches. An empty text, or one not in the list (findText gives -1),
// leaves the list with no choice.
void Auswaehlen(QComboBox* liste, const QString& text) {
    const QSignalBlocker sperre(liste);
    liste->setCurrentIndex(text.isEmpty() ? -1 : liste->findText(text));
}

} // namespace

// The base window gets the window's names, its key columns ProjektID and PositionID, the command
// lists and the page titles. The three pages built here are handed to Aufbauen in the same order
// as the titles Projekt, Positionen, Übersicht.
frmProjekt::frmProjekt(QWidget* parent)
    : Kopfpositionsfenster(
          {"frmProjekt",
           QStringLiteral("Projektverwaltung"),
           "txtProjektID",
           "Projekt-Nr.:",
           "ProjektID",
           "PositionID",
           {QStringLiteral("Vorschau"), QStringLiteral("Drucken")},
           {QStringLiteral("Ändern"), QStringLiteral("Löschen"), QStringLiteral("Vorschau"),
            QStringLiteral("Drucken")},
           {QStringLiteral("Projekt"), QStringLiteral("Positionen"), QStringLiteral("Übersicht")}},
          parent) {
    // Built in order: the overview names the labels the position page made.
    QWidget* kopf = ProjektSeite();
    QWidget* positionen = PositionsSeite();
    // Sum of the column widths in twips: 700+2000+3000+1400+1300+1000+1500 = 10900. Aufbauen
    // receives it to size the window for the overview list.
    int spalten = 0;
    for (const Listenspalte& spalte : Spalten())
        spalten += spalte.breiteTwips;
    Aufbauen(kopf, positionen, UebersichtSeite(), spalten);
    // Runs only after all three pages exist, because it connects to widgets that each page
    // created.
    Verbinden();
}

// Builds the customer, software, properties and memo groups. Their widgets become the members that
// Kopffelder, KopfAnzeigen and KopfAusFeldern read and write.
QWidget* frmProjekt::ProjektSeite() {
    auto* seite = new QWidget;

    auto* kunde = new QGroupBox(QStringLiteral("Kunde wählen ..."), seite);
    cmbKunde = Auswahlliste("cmbKunde", kunde, "Bitte wählen Sie einen Kunden aus", 8);
    // The group's layout comes from the shared customer address builder with txtKunde passed in.
    // KundeZeigen later writes six address values into txtKunde.
    auto* kundeRaster = masterdata::KundenadresseAufbauen(kunde, cmbKunde, nullptr, txtKunde);
    // Row 7 takes the spare height, so the address rows stay packed at the top.
    kundeRaster->setRowStretch(7, 1);

    auto* software = new QGroupBox(QStringLiteral("Software ..."), seite);
    cmbSoftware =
        Auswahlliste("cmbSoftware", software, "Wählen Sie die zu einsetzende Software aus ...", 8);
    auto* softwareRaster = new QGridLayout(software);
    softwareRaster->addWidget(Beschriftung("Software", cmbSoftware, software), 0, 0);
    softwareRaster->addWidget(cmbSoftware, 0, 1, Qt::AlignLeft);
    // Name and version are display only: read-only, and reached by click, not by Tab.
    // SoftwareZeigen fills them from the chosen product.
    static const char* const produkt[] = {"Name", "Version"};
    for (int i = 0; i < 2; ++i) {
        txtSoftware[i] = Zeile(QStringLiteral("txtSoftware(%1)").arg(i), software);
        txtSoftware[i]->setReadOnly(true);
        txtSoftware[i]->setFocusPolicy(Qt::ClickFocus);
        softwareRaster->addWidget(Beschriftung(produkt[i], txtSoftware[i], software), i + 1, 0);
        softwareRaster->addWidget(txtSoftware[i], i + 1, 1);
    }
    softwareRaster->setColumnStretch(1, 1);

    auto* eigenschaften = new QGroupBox(QStringLiteral("Eigenschaften ..."), seite);
    txtProjekt[0] = Zeile(QStringLiteral("txtProjekt(0)"), eigenschaften,
                          "Geben Sie einen Namen für das Projekt ...");
    chkSperreKopf = Haken("chkSperreKopf", "Sperre", eigenschaften, "Sperren des Projektes ...");
    cmbMitarbeiter =
        Auswahlliste("cmbMitarbeiter", eigenschaften, "Wählen Sie einen Projektleiter aus ...", 16);
    txtDatumVon = Zeile(QStringLiteral("txtDatumVon"), eigenschaften,
                        "Geben Sie den Stasrtbeginn des Projektes an ...");
    txtDatumBis = Zeile(QStringLiteral("txtDatumBis"), eigenschaften,
                        "Bis wann sollte das Projekt abgeschlossen sein ...");
    for (QLineEdit* datum : {txtDatumVon, txtDatumBis}) {
        datum->setMaxLength(10);
        datum->setMaximumWidth(Zeichen(this, 14));
    }
    cmdDatumVon = Knopf("cmdDatumVon", "...", eigenschaften, "Heutiges Datum eintragen");
    cmdDatumBis = Knopf("cmdDatumBis", "...", eigenschaften, "Heutiges Datum eintragen");
    for (QPushButton* k : {cmdDatumVon, cmdDatumBis})
        k->setMaximumWidth(Zeichen(this, 6));
    chkBudgetJN =
        Haken("chkBudgetJN", "Budgetiert", eigenschaften, "Ist das Projekt Budgetiert ...");
    txtProjektkosten = Zeile(QStringLiteral("txtProjektkosten"), eigenschaften,
                             "Geben Sie die Budgetkosten an ...");
    txtProjektkosten->setMaximumWidth(Zeichen(this, 16));
    BetragsfeldEinrichten(txtProjektkosten);
    chkErledigtJN = Haken("chkErledigtJN", "Erledigt", eigenschaften);
    // Display only. KopfAnzeigen sets it from the stored project, and KopfAusFeldern never reads
    // it, so completion cannot be changed from this page.
    chkErledigtJN->setEnabled(false);

    // Column 0 holds labels, 1 to 3 the fields (column 3 stretches), 2 the today buttons and 4 the
    // check boxes.
    auto* raster = new QGridLayout(eigenschaften);
    int z = 0;
    raster->addWidget(Beschriftung("Name", txtProjekt[0], eigenschaften), z, 0);
    raster->addWidget(txtProjekt[0], z, 1, 1, 3);
    raster->addWidget(chkSperreKopf, z++, 4);
    raster->addWidget(Beschriftung("Leiter", cmbMitarbeiter, eigenschaften), z, 0);
    raster->addWidget(cmbMitarbeiter, z++, 1, 1, 3, Qt::AlignLeft);
    raster->addWidget(Beschriftung("Beginn", txtDatumVon, eigenschaften), z, 0);
    raster->addWidget(txtDatumVon, z, 1);
    raster->addWidget(cmdDatumVon, z, 2);
    raster->addWidget(chkErledigtJN, z++, 4);
    raster->addWidget(Beschriftung("Ende", txtDatumBis, eigenschaften), z, 0);
    raster->addWidget(txtDatumBis, z, 1);
    raster->addWidget(cmdDatumBis, z++, 2);
    // Budget row: the check box sits in the label column, the right-aligned "Kosten" label in
    // column 1, and the amount with its € sign spans columns 2 to 4.
    raster->addWidget(chkBudgetJN, z, 0);
    raster->addWidget(Beschriftung("Kosten", txtProjektkosten, eigenschaften), z, 1,
                      Qt::AlignRight);
    auto* kosten = new QHBoxLayout;
    kosten->addWidget(txtProjektkosten);
    kosten->addWidget(new QLabel(QStringLiteral("€"), eigenschaften));
    kosten->addStretch(1);
    raster->addLayout(kosten, z++, 2, 1, 3);
    raster->setColumnStretch(3, 1);
    // The empty row under the last one takes the spare height, so the rows stay at the top of the
    // group.
    raster->setRowStretch(z, 1);

    auto* memo = new QGroupBox(QStringLiteral("Memo ..."), seite);
    txtProjekt[1] = Textfeld(QStringLiteral("txtProjekt(1)"), memo,
                             "Tragen Sie Informationen zu dem Projekt ein ...");
    (new QVBoxLayout(memo))->addWidget(txtProjekt[1]);

    // The customer group spans both rows on the left, software and properties stack on the right,
    // and the memo runs across the bottom and takes the extra height.
    auto* gitter = new QGridLayout(seite);
    gitter->addWidget(kunde, 0, 0, 2, 1);
    gitter->addWidget(software, 0, 1);
    gitter->addWidget(eigenschaften, 1, 1);
    gitter->addWidget(memo, 2, 0, 1, 2);
    gitter->setColumnStretch(0, 1);
    gitter->setColumnStretch(1, 1);
    gitter->setRowStretch(2, 1);
    return seite;
}

// Creates lblProjektUberschrift[0], which UebersichtSeite needs, and the editor for one position.
// txtPositionID only displays the number set by PositionAnzeigen or NeuePositionBeginnen.
QWidget* frmProjekt::PositionsSeite() {
    auto* seite = new QWidget;
    lblProjektUberschrift[0] = new QLabel(QStringLiteral("Projekt ..."), seite);
    auto* rahmen = new QGroupBox(QStringLiteral("Positionen"), seite);
    txtPositionID = Zeile(QStringLiteral("txtPositionID"), rahmen);
    txtPositionID->setReadOnly(true);
    txtPositionID->setFocusPolicy(Qt::ClickFocus);
    txtPositionID->setAlignment(Qt::AlignRight);
    txtPositionID->setMaximumWidth(Zeichen(this, 8));
    chkSperreposition =
        Haken("chkSperreposition", "Sperre", rahmen, "Sperren einzelner Module ...");
    chkAbgeschlossenJN =
        Haken("chkAbgeschlossenJN", "Abgeschlossen", rahmen, "Ist die Position abgeschlossen ...");
    txtPosition[0] = Zeile(QStringLiteral("txtPosition(0)"), rahmen, "Name der Position ...");
    txtPosition[1] =
        Textfeld(QStringLiteral("txtPosition(1)"), rahmen, "Beschreibung der Position ...");
    // The description field starts at least four text lines high.
    txtPosition[1]->setMinimumHeight(fontMetrics().lineSpacing() * 4);
    txtPosition[2] = Zeile(QStringLiteral("txtPosition(2)"), rahmen, "Kosten der Position ...");
    txtPosition[3] = Zeile(QStringLiteral("txtPosition(3)"), rahmen,
                           "Geben Sie den zu erwarteten Gewinn ein ...");
    txtPosition[4] = Zeile(QStringLiteral("txtPosition(4)"), rahmen,
                           "Geben Sie die Projektdauer (nur für diese Position) in Tagen an ...");
    for (int i : {2, 3, 4})
        txtPosition[i]->setMaximumWidth(Zeichen(this, 16));
    // The cast is needed because txtPosition stores QWidget*; entries 2 and 3 are amounts and 4 is
    // a day count.
    BetragsfeldEinrichten(Zeilenfeld(txtPosition[2]));
    BetragsfeldEinrichten(Zeilenfeld(txtPosition[3]));
    TagefeldEinrichten(Zeilenfeld(txtPosition[4]));
    cmdNew = Knopf("cmdNew", "&Neu / Bearbeiten", rahmen,
                   "Position speichern (eine neue oder die angezeigte)");
    cmdDelete = Knopf("cmdDelete", "&Löschen", rahmen, "Angezeigte Position löschen");

    auto* raster = new QGridLayout(rahmen);
    int z = 0;
    raster->addWidget(Beschriftung("Position", txtPositionID, rahmen), z, 0);
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(txtPositionID);
    nummer->addStretch(1);
    nummer->addWidget(chkAbgeschlossenJN);
    nummer->addWidget(chkSperreposition);
    raster->addLayout(nummer, z++, 1, 1, 2);
    raster->addWidget(Beschriftung("Name", txtPosition[0], rahmen), z, 0);
    raster->addWidget(txtPosition[0], z++, 1, 1, 2);
    raster->addWidget(Beschriftung("Beschreibung", txtPosition[1], rahmen), z, 0, Qt::AlignTop);
    raster->addWidget(txtPosition[1], z, 1, 1, 2);
    // The description row takes the page's spare height.
    raster->setRowStretch(z++, 1);
    static const char* const texte[] = {"Positionskosten", "Marge", "Dauer"};
    static const char* const einheiten[] = {"€", "€", "Tage(n)"};
    // Rows for txtPosition[2..4], each with its unit in column 2: € for costs and margin,
    // "Tage(n)" for the duration.
    for (int i = 0; i < 3; ++i) {
        raster->addWidget(Beschriftung(texte[i], txtPosition[i + 2], rahmen), z, 0);
        raster->addWidget(txtPosition[i + 2], z, 1);
        raster->addWidget(new QLabel(QString::fromUtf8(einheiten[i]), rahmen), z++, 2);
    }
    raster->setColumnStretch(2, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdNew);
    knoepfe->addWidget(cmdDelete);
    raster->addLayout(knoepfe, z, 0, 1, 3);

    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(lblProjektUberschrift[0]);
    spalte->addWidget(rahmen, 1);
    return seite;
}

// Depends on lblProjektUberschrift[0] from PositionsSeite: the loop names both header labels and
// lets them wrap.
QWidget* frmProjekt::UebersichtSeite() {
    auto* seite = new QWidget;
    lblProjektUberschrift[1] = new QLabel(QStringLiteral("Projekt ..."), seite);
    for (int i = 0; i < 2; ++i) {
        lblProjektUberschrift[i]->setObjectName(QStringLiteral("lblProjektUberschrift(%1)").arg(i));
        lblProjektUberschrift[i]->setWordWrap(true);
    }
    auto* rahmen = new QGroupBox(QStringLiteral("Übersicht"), seite);
    lvTable = new QTreeWidget(rahmen);
    lvTable->setObjectName(QStringLiteral("lvTable"));
    // Uses the same Spalten() list that UebersichtFuellen fills rows against.
    ListenansichtEinrichten(lvTable, Spalten());
    lblStunden = new QLabel(QStringLiteral("Übersicht"), rahmen);
    lblStunden->setObjectName(QStringLiteral("lblStunden"));
    lblSumme = new QLabel(rahmen);
    lblSumme->setObjectName(QStringLiteral("lblSumme"));
    lblSumme->setAlignment(Qt::AlignRight | Qt::AlignTop);
    txtHilfstext = Textfeld(QStringLiteral("txtHilfstext"), rahmen);
    txtHilfstext->setReadOnly(true);
    // Limited to five lines. It shows the full description of the clicked overview row.
    txtHilfstext->setMaximumHeight(fontMetrics().lineSpacing() * 5);
    auto* summen = new QHBoxLayout;
    summen->addWidget(lblStunden, 0, Qt::AlignTop);
    summen->addStretch(1);
    summen->addWidget(lblSumme, 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->addWidget(lvTable, 1);
    spalte->addLayout(summen);
    spalte->addWidget(txtHilfstext);
    auto* aussen = new QVBoxLayout(seite);
    aussen->addWidget(lblProjektUberschrift[1]);
    aussen->addWidget(rahmen, 1);
    return seite;
}

// Function-menu actions map to methods. Buttons and the customer and software lists go through
// BefehlVerbinden under a name prefixed "frmProjekt.", while the date buttons are connected
// directly.
void frmProjekt::Verbinden() {
    const QString n = QStringLiteral("frmProjekt.");
    m_funktion->aktion(QStringLiteral("Ändern"), [this] { Aendern(); });
    m_funktion->aktion(QStringLiteral("Löschen"), [this] { Loeschen(); });
    m_funktion->aktion(QStringLiteral("Vorschau"), [this] { Ausgeben(false); });
    m_funktion->aktion(QStringLiteral("Drucken"), [this] { Ausgeben(true); });
    BefehlVerbinden(cmdNew, &QPushButton::clicked, this, n + "cmdNew_Click",
                    [this] { PositionSpeichern(); });
    BefehlVerbinden(cmdDelete, &QPushButton::clicked, this, n + "ProjektPositionLoeschen",
                    [this] { PositionLoeschen(); });
    // activated fires only on a user's choice. Selections made in code (Auswaehlen, KundeZeigen,
    // SoftwareWaehlen) therefore do not trigger these handlers again.
    BefehlVerbinden(cmbKunde, &QComboBox::activated, this, n + "cmbKunde_Click",
                    [this] { KundeZeigen(KundenNr()); });
    BefehlVerbinden(cmbSoftware, &QComboBox::activated, this, n + "cmbSoftware_Click",
                    [this] { SoftwareZeigen(SoftwareNr()); });
    connect(cmdDatumVon, &QPushButton::clicked, this,
            [this] { workreports::DatumHeuteSetzen(txtDatumVon); });
    connect(cmdDatumBis, &QPushButton::clicked, this,
            [this] { workreports::DatumHeuteSetzen(txtDatumBis); });
    workreports::DatumsfeldEinrichten(txtDatumVon);
    workreports::DatumsfeldEinrichten(txtDatumBis);
    // Column 2 is Beschreibung (see Spalten).
    connect(lvTable, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* zeile) { txtHilfstext->setPlainText(zeile->text(2)); });
    // Every table-change notice runs as the command "frmProjekt.ListenAuffrischen".
    // TabelleGeaendert acts only on SoftwareKopf and Kunden.
    connect(&Aenderungsmelder::instanz(), &Aenderungsmelder::tabelleGeaendert, this,
            [this](const QString& tabelle) {
                BefehlAusfuehren(QStringLiteral("frmProjekt.ListenAuffrischen"),
                                 [&] { TabelleGeaendert(tabelle); });
            });
}

QWidget* frmProjekt::ErstesFeld() const {
    return cmbKunde;
}

// The project's own input widgets, as opposed to Positionsfelder. The address and software display
// fields and txtDatumAnlage are not among them.
QList<QWidget*> frmProjekt::Kopffelder() const {
    return {cmbKunde,      cmbSoftware,      txtProjekt[0], txtProjekt[1],
            chkSperreKopf, cmbMitarbeiter,   txtDatumVon,   txtDatumBis,
            chkBudgetJN,   txtProjektkosten, chkErledigtJN};
}

// The five position fields plus the two position check boxes. The read-only txtPositionID is not
// included.
QList<QWidget*> frmProjekt::Positionsfelder() const {
    QList<QWidget*> felder(txtPosition.begin(), txtPosition.end());
    return felder << chkSperreposition << chkAbgeschlossenJN;
}

Recordset frmProjekt::KoepfeLesen(Database& db) {
    return ProjektlisteOeffnen(db);
}

Recordset frmProjekt::PositionenLesen(Database& db, int nummer) {
    return PositionslisteOeffnen(db, nummer);
}

// Fills the leader list with the users, then the customer and software lists.
void frmProjekt::ListenFuellen() {
    Einfuellen(cmbMitarbeiter, AnwenderLesen());
    KundenlisteFuellen();
    SoftwarelisteFuellen();
}

// m_kundenNummern is kept parallel to the combo: entry i of the list is index i of cmbKunde.
// KundeZeigen relies on that order and on the numbers being ascending for its binary search.
void frmProjekt::KundenlisteFuellen() {
    m_kundenNummern = KundenNummernLesen();
    QStringList kunden;
    kunden.reserve(m_kundenNummern.size());
    for (int nummer : m_kundenNummern)
        kunden.append(QString::number(nummer));
    Einfuellen(cmbKunde, kunden);
}

// m_zusatzSoftware is reset because the fill replaced every entry, including an extra product
// SoftwareWaehlen had added. An empty result is logged as "Kein aktueller Datensatz.".
void frmProjekt::SoftwarelisteFuellen() {
    QStringList software;
    for (int nummer : SoftwareAuslesen())
        software.append(QString::number(nummer));
    Einfuellen(cmbSoftware, software);
    m_zusatzSoftware = 0;
    if (software.isEmpty())
        LogbuchSchreiben(Fehlernummer::KeinAktuellerDatensatz,
                         QStringLiteral("Kein aktueller Datensatz."),
                         QStringLiteral("Software konnte nicht ermittelt werden"),
                         QStringLiteral("SoftwareAuslesen"));
}

void frmProjekt::TabelleGeaendert(const QString& tabelle) {
    // The lists follow the catalogue and the customers; the choice shown stays when it may.
    if (tabelle.compare(QStringLiteral("SoftwareKopf"), Qt::CaseInsensitive) == 0) {
        // Read before the refill, because Einfuellen leaves the list with no choice.
        const int gewaehlt = SoftwareNr();
        SoftwarelisteFuellen();
        // A stored project gets its product back even if it is now locked, because SoftwareWaehlen
        // re-adds it. A new project keeps only a product still listed: if 12 was chosen and is no
        // longer listed, the choice is cleared and SoftwareZeigen(0) empties name and version.
        if (Nummer() != 0)
            SoftwareWaehlen(gewaehlt); // a stored project keeps its product
        else
            Auswaehlen(cmbSoftware, gewaehlt > 0 ? QString::number(gewaehlt) : QString());
        SoftwareZeigen(SoftwareNr());
    } else if (tabelle.compare(QStringLiteral("Kunden"), Qt::CaseInsensitive) == 0) {
        // The customer shown is re-selected and its address re-read after the refill.
        const int gewaehlt = KundenNr();
        KundenlisteFuellen();
        KundeZeigen(gewaehlt);
    }
}

// The number is the combo's text. No choice or a non-numeric text gives 0, which the rest of the
// page treats as no customer.
int frmProjekt::KundenNr() const {
    return cmbKunde->currentText().toInt();
}

int frmProjekt::SoftwareNr() const {
    return cmbSoftware->currentText().toInt();
}

// Resets the project page and the overview. The header labels go back to "Projekt ..." and the
// costs show the text of a default Geld rather than staying empty.
void frmProjekt::FelderLeeren() {
    Auswaehlen(cmbKunde, QString());
    for (QLineEdit* feld : txtKunde)
        feld->clear();
    Auswaehlen(cmbSoftware, QString());
    for (QLineEdit* feld : txtSoftware)
        feld->clear();
    for (QWidget* feld : txtProjekt)
        TextSetzen(feld, QString());
    chkSperreKopf->setChecked(false);
    Auswaehlen(cmbMitarbeiter, QString());
    txtDatumVon->clear();
    txtDatumBis->clear();
    chkBudgetJN->setChecked(false);
    // Shows the text of a default Geld amount, not an empty field.
    txtProjektkosten->setText(Geld().zahl());
    chkErledigtJN->setChecked(false);
    for (QLabel* label : lblProjektUberschrift)
        label->setText(QStringLiteral("Projekt ..."));
    chkAbgeschlossenJN->setChecked(false);
    lvTable->clear();
    lblSumme->clear();
    txtHilfstext->clear();
}

void frmProjekt::KundeZeigen(int kundenNr) {
    {
        // Found by its number in the sorted list, not by comparing thousands of texts.
        const auto stelle =
            std::lower_bound(m_kundenNummern.cbegin(), m_kundenNummern.cend(), kundenNr);
        const QSignalBlocker sperre(cmbKunde);
        cmbKunde->setCurrentIndex(stelle != m_kundenNummern.cend() && *stelle == kundenNr
                                      ? int(stelle - m_kundenNummern.cbegin())
                                      : -1);
    }
    for (QLineEdit* feld : txtKunde)
        feld->clear();
    // Address fields and header are cleared first, so a number of 0 or below leaves them empty.
    lblProjektUberschrift[0]->setText(QStringLiteral("Projekt ..."));
    if (kundenNr <= 0)
        return;
    int nummer = kundenNr;
    // KundeAnzeigen writes the position page's header label; the overview header then copies that
    // text. The address is read afterwards from masterdata::KundenAdresse.
    masterdata::KundeAnzeigen(nummer, lblProjektUberschrift[0]);
    lblProjektUberschrift[1]->setText(lblProjektUberschrift[0]->text());
    const masterdata::Kundenadresse& a = masterdata::KundenAdresse;
    const QString werte[] = {a.Anrede, a.Name, a.Vorname, a.Strasse, a.plz, a.Ort};
    for (int i = 0; i < 6; ++i) {
        txtKunde[i]->setText(werte[i]);
        // Cursor at 0 so long values show from their start.
        txtKunde[i]->setCursorPosition(0);
    }
}

// Chooses a project's product in cmbSoftware. At most one extra entry exists, the one recorded in
// m_zusatzSoftware.
void frmProjekt::SoftwareWaehlen(int softwareID) {
    const QSignalBlocker sperre(cmbSoftware);
    // The extra entry added for the previous project is removed first. Example: project A uses
    // unlisted product 9, so 9 is added and recorded; showing project B with product 4 removes 9
    // and selects 4.
    if (m_zusatzSoftware != 0) { // the locked product of the project shown before
        cmbSoftware->removeItem(cmbSoftware->findText(QString::number(m_zusatzSoftware)));
        m_zusatzSoftware = 0;
    }
    if (softwareID <= 0) {
        cmbSoftware->setCurrentIndex(-1);
        return;
    }
    const QString text = QString::number(softwareID);
    if (cmbSoftware->findText(text) < 0) {
        // A project keeps the product it uses even when that was locked since.
        cmbSoftware->addItem(text);
        m_zusatzSoftware = softwareID;
    }
    // Looked up again, because after addItem the new entry's index is only known from the list.
    cmbSoftware->setCurrentIndex(cmbSoftware->findText(text));
}

void frmProjekt::SoftwareZeigen(int softwareID) {
    // Both fields are emptied when the number is 0 or below, or when the read finds no product.
    const auto software = softwareID > 0 ? SoftwareNameVersionLesen(softwareID) : std::nullopt;
    txtSoftware[0]->setText(software ? software->name : QString());
    txtSoftware[1]->setText(software ? software->version : QString());
    for (QLineEdit* feld : txtSoftware)
        feld->setCursorPosition(0);
}

void frmProjekt::KopfAnzeigen(const Recordset& rs) {
    const Projektkopf k = ProjektkopfAus(rs);
    NummerSetzen(rs.Fields(QStringLiteral("ProjektID")).toInt());
    // DatumAnlage may arrive as a date or as text. The fallback parses the text's first ten
    // characters as an ISO yyyy-MM-dd date, which drops a time part after it; if that also fails,
    // an invalid date reaches DatumText.
    const QVariant anlage = rs.Fields(QStringLiteral("DatumAnlage"));
    QDate tag = anlage.toDate();
    if (!tag.isValid())
        tag = QDate::fromString(anlage.toString().left(10), Qt::ISODate);
    txtDatumAnlage->setText(DatumText(tag));
    // Customer first, then the product is selected (possibly re-adding a locked one) before its
    // name and version are shown.
    KundeZeigen(k.kundenNr);
    SoftwareWaehlen(k.softwareID);
    SoftwareZeigen(k.softwareID);
    TextSetzen(txtProjekt[0], k.name);
    TextSetzen(txtProjekt[1], k.beschreibung);
    chkSperreKopf->setChecked(k.gesperrt);
    {
        const QSignalBlocker sperre(cmbMitarbeiter);
        // A stored leader missing from the user list is added so the project still shows it. The
        // entry stays until ListenFuellen refills the list.
        if (cmbMitarbeiter->findText(k.leiter) < 0 && !k.leiter.isEmpty())
            cmbMitarbeiter->addItem(k.leiter); // a lead who is no user any more
        Auswaehlen(cmbMitarbeiter, k.leiter);
    }
    txtDatumVon->setText(DatumText(k.beginn));
    txtDatumBis->setText(DatumText(k.ende));
    chkBudgetJN->setChecked(k.budgetiert);
    txtProjektkosten->setText(k.budget.zahl());
    chkErledigtJN->setChecked(k.abgeschlossen);
}

// Text goes through TextSetzen because txtPosition holds both line fields and a multi-line field.
void frmProjekt::PositionAnzeigen(const Recordset& rs) {
    const Projektposition p = ProjektpositionAus(rs);
    txtPositionID->setText(QString::number(p.positionID));
    TextSetzen(txtPosition[0], p.name);
    TextSetzen(txtPosition[1], p.beschreibung);
    TextSetzen(txtPosition[2], p.kosten.zahl());
    TextSetzen(txtPosition[3], p.marge.zahl());
    TextSetzen(txtPosition[4], p.dauer.text());
    chkSperreposition->setChecked(p.gesperrt);
    chkAbgeschlossenJN->setChecked(p.abgeschlossen);
}

// Prepares the fields for position number nummer. Costs and margin show a zero amount.
void frmProjekt::NeuePositionBeginnen(int nummer) {
    txtPositionID->setText(QString::number(nummer));
    TextSetzen(txtPosition[0], QString());
    TextSetzen(txtPosition[1], QString());
    TextSetzen(txtPosition[2], Geld().zahl());
    TextSetzen(txtPosition[3], Geld().zahl());
    // A duration the user already typed is kept for the next position; only an empty field becomes
    // "0".
    if (FeldText(txtPosition[4]).trimmed().isEmpty())
        TextSetzen(txtPosition[4], QStringLiteral("0"));
    chkSperreposition->setChecked(false);
    chkAbgeschlossenJN->setChecked(false);
}

int frmProjekt::NaechstePosition(int nummer) {
    return NaechstePositionsNr(nummer);
}

// Rows follow the Spalten order. A position without a duration gets an empty cell. lblSumme shows
// three lines, for example "Gesamtkosten: …", "Marge: …", "Dauer: 12 Tg.".
void frmProjekt::UebersichtFuellen() {
    lvTable->clear();
    txtHilfstext->clear();
    const Projektuebersicht u = ProjektuebersichtLesen(Nummer());
    const QList<Listenspalte> spalten = Spalten();
    for (const Positionszeile& z : u.zeilen)
        ListenzeileAnhaengen(
            lvTable, spalten,
            {QString::number(z.positionID), z.name, z.beschreibung, z.kosten.text(), z.marge.text(),
             z.dauer ? z.dauer->text() + QStringLiteral(" Tg.") : QString(), z.status});
    lblSumme->setText(QStringLiteral("Gesamtkosten: ") + u.kosten.text() +
                      QStringLiteral("\nMarge: ") + u.marge.text() + QStringLiteral("\nDauer: ") +
                      u.dauer.text() + QStringLiteral(" Tg."));
}

// Reads and checks the header fields in order: begin, end, end not before begin, budget. The first
// failure returns nullopt. The chkErledigtJN state is not part of the result.
std::optional<Projektkopf> frmProjekt::KopfAusFeldern() {
    const auto beginn = DatumLesen(txtDatumVon, QStringLiteral("Beginn"));
    if (!beginn)
        return std::nullopt;
    const auto ende = DatumLesen(txtDatumBis, QStringLiteral("Ende"));
    if (!ende)
        return std::nullopt;
    // The order check runs only when both dates are valid, so a project with one date or none
    // passes it.
    if (beginn->isValid() && ende->isValid() && *ende < *beginn) {
        Meldung(QStringLiteral("Das geplante Ende (%1) liegt vor dem Beginn (%2) des Projekts.\n"
                               "Bitte korrigieren Sie die Daten.")
                    .arg(DatumText(*ende), DatumText(*beginn)),
                Symbol::Fehler);
        txtDatumBis->setFocus();
        txtDatumBis->selectAll();
        return std::nullopt;
    }
    // The amount is read even when the project is not budgeted, so an unreadable amount blocks
    // saving either way. An unbudgeted project stores a default Geld.
    const auto budget = BetragLesen(txtProjektkosten, QStringLiteral("Kosten"));
    if (!budget)
        return std::nullopt;
    Projektkopf k;
    k.kundenNr = KundenNr();
    k.softwareID = SoftwareNr();
    k.name = FeldText(txtProjekt[0]);
    k.beschreibung = FeldText(txtProjekt[1]);
    k.leiter = cmbMitarbeiter->currentText();
    k.beginn = *beginn;
    k.ende = *ende;
    k.budgetiert = chkBudgetJN->isChecked();
    k.budget = k.budgetiert ? *budget : Geld();
    k.gesperrt = chkSperreKopf->isChecked();
    return k;
}

// Reads costs, margin and duration in that order and stops at the first failure. The number comes
// from geladenePosition(), not from the text in txtPositionID.
std::optional<Projektposition> frmProjekt::PositionAusFeldern() {
    const auto kosten = BetragLesen(Zeilenfeld(txtPosition[2]), QStringLiteral("Positionskosten"));
    if (!kosten)
        return std::nullopt;
    const auto marge = BetragLesen(Zeilenfeld(txtPosition[3]), QStringLiteral("Marge"), true);
    if (!marge)
        return std::nullopt;
    const auto dauer = TageLesen(Zeilenfeld(txtPosition[4]), QStringLiteral("Dauer"));
    if (!dauer)
        return std::nullopt;
    Projektposition p;
    p.positionID = geladenePosition();
    p.name = FeldText(txtPosition[0]);
    p.beschreibung = FeldText(txtPosition[1]);
    p.kosten = *kosten;
    p.marge = *marge;
    p.dauer = *dauer;
    p.gesperrt = chkSperreposition->isChecked();
    p.abgeschlossen = chkAbgeschlossenJN->isChecked();
    return p;
}

// Changes an existing project only: the name and memo must be filled and the header fields must
// read. A false from ProjektAendern means the row is gone, and nothing is stored.
void frmProjekt::Aendern() {
    if (Nummer() == 0) {
        Meldung(QStringLiteral("Kein Projekt zum Ändern ausgewählt!"), Symbol::Information);
        return;
    }
    if (PflichtfelderPruefen({txtProjekt[0], txtProjekt[1]}))
        return;
    const auto kopf = KopfAusFeldern();
    if (!kopf)
        return;
    if (!ProjektAendern(Nummer(), *kopf, AktuellerAnwender)) {
        Meldung(QStringLiteral("Das Projekt %1 ist nicht mehr vorhanden; es wurde nichts "
                               "geändert.")
                    .arg(Nummer()),
                Symbol::Fehler);
        return;
    }
    // In edit mode the header list is reopened on this project so it reflects the change.
    if (bearbeiten())
        KoepfeOeffnen(Nummer());
    m_aenderungen.kopfMerken();
    Meldung(QStringLiteral("Projektdaten erfolgreich geändert!"), Symbol::Information);
}

// Projects are never deleted here; the command only tells the user to lock the project instead.
void frmProjekt::Loeschen() {
    Meldung(QStringLiteral("Sie dürfen kein Projekt aus der Datenbank löschen.\nSperren Sie "
                           "stattdessen das Projekt."),
            Symbol::Frage);
}

void frmProjekt::Ausgeben(bool drucken) {
    if (Nummer() == 0) {
        Meldung(drucken ? QStringLiteral("Kein Projekt zum Drucken ausgewählt!")
                        : QStringLiteral("Kein Projekt zum Anzeigen ausgewählt!"),
                Symbol::Information);
        return;
    }
    // drucken true prints the project sheet; false shows the preview.
    ProjektblattAusgeben(Nummer(), drucken);
}

// For a project not yet stored, the header's required fields and values are checked before the
// position's, and all fields are read before anything is written, so a failing field stores
// nothing. Position costs are not required; name, description and margin are.
void frmProjekt::PositionSpeichern() {
    const bool neuerKopf = Nummer() == 0;
    if (neuerKopf && PflichtfelderPruefen({cmbKunde, cmbSoftware, txtProjekt[0], cmbMitarbeiter}))
        return;
    if (PflichtfelderPruefen({txtPosition[0], txtPosition[1], txtPosition[3]}))
        return;
    std::optional<Projektkopf> kopf;
    if (neuerKopf && !(kopf = KopfAusFeldern()))
        return;
    const auto position = PositionAusFeldern();
    if (!position)
        return;
    // A new project's first position is number 1, so the navigation is placed there. For an
    // existing project the number returned by ProjektPositionSpeichern is used.
    int gespeichert = 1;
    if (neuerKopf) {
        // The project and its first position in one transaction.
        NummerSetzen(ProjektAnlegen(*kopf, *position, AktuellerAnwender));
        // Marks the header as stored; from now on Nummer() is non-zero and later saves only add or
        // update positions.
        m_kopfGespeichert = true;
        m_aenderungen.kopfMerken();
        if (bearbeiten())
            KoepfeOeffnen(Nummer());
    } else {
        gespeichert = ProjektPositionSpeichern(Nummer(), *position);
    }
    // The navigation stands on the stored position; the fields begin the next new one.
    if (bearbeiten())
        PositionenOeffnen(gespeichert);
    // After saving, the fields are prepared for the next new position and focus returns to its
    // name.
    NeuePositionVorbereiten();
    txtPosition[0]->setFocus();
}

void frmProjekt::PositionLoeschen() {
    // Deletes the loaded position through the base helper with ProjektPositionLoeschen, showing
    // the given message on success.
    GeladenePositionLoeschen(ProjektPositionLoeschen,
                             QStringLiteral("Projektposition wurde gelöscht!"));
}

} // namespace kalvento::catalogue
