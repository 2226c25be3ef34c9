// The software catalogue: its controls, their layout and connections, and the commands.
#include "frmsoftware.h"

#include "aenderungsmelder.h"
#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "eingabepruefung.h"
#include "funktionsauswahl.h"
#include "katalogdruck.h"
#include "katalogfelder.h"
#include "listenansicht.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "sitzung.h"
#include "software.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::catalogue {

namespace {

// Columns of the overview list: field name, heading, width in twips and an optional alignment,
// with the numeric columns right-aligned. The same list sets up lvTable and lays out each row in
// UebersichtFuellen, so the values there must follow this order. The click handler in Verbinden
// also relies on column 2 being the description.
QList<Listenspalte> Spalten() {
    return {{QStringLiteral("ModulID"), QStringLiteral("Modul-Nr"), 1000, Qt::AlignRight},
            {QStringLiteral("ModulName"), QStringLiteral("Name"), 2200},
            {QStringLiteral("Modulbeschreibung"), QStringLiteral("Beschreibung"), 3400},
            {QStringLiteral("Modulkosten"), QStringLiteral("Kosten"), 1400, Qt::AlignRight},
            {QStringLiteral("Marge"), QStringLiteral("Marge"), 1400, Qt::AlignRight}};
}

// qobject_cast gives null for a widget that is not a QLineEdit, so this is only applied to
// txtModul[2] and txtModul[3], which ModulSeite creates with Zeile.
QLineEdit* Zeilenfeld(QWidget* feld) {
    return qobject_cast<QLineEdit*>(feld);
}

} // namespace

// The two function lists hold the texts that Verbinden binds through m_funktion, so a text renamed
// in one place must be renamed in the other. The third list gives the three tab titles.
frmSoftware::frmSoftware(QWidget* parent)
    : Kopfpositionsfenster(
          {"frmSoftware",
           QStringLiteral("Softwareverwaltung"),
           "txtSoftwareID",
           "Software-Nr",
           "SoftwareID",
           "ModulID",
           {QStringLiteral("Hinzufügen"), QStringLiteral("Vorschau"), QStringLiteral("Drucken")},
           {QStringLiteral("Ändern"), QStringLiteral("Löschen"), QStringLiteral("Vorschau"),
            QStringLiteral("Drucken")},
           {QStringLiteral("Software"), QStringLiteral("Module"), QStringLiteral("Übersicht")}},
          parent) {
    // Built in order: the overview names the labels the position page made.
    QWidget* kopf = SoftwareSeite();
    QWidget* positionen = ModulSeite();
    // The overview's total width comes from its columns, for example 1000 + 2200 + 3400 + 1400 +
    // 1400 = 9400 twips.
    int spalten = 0;
    for (const Listenspalte& spalte : Spalten())
        spalten += spalte.breiteTwips;
    Aufbauen(kopf, positionen, UebersichtSeite(), spalten);
    // Verbinden has to come after the pages because it connects cmdNew, cmdDelete and lvTable,
    // which stay null until the pages create them.
    Verbinden();
}

// Builds the product page: six text fields, of which index 2 is multi-line, and the lock box. The
// indices of txtSoftware are the ones KopfAnzeigen and KopfAusFeldern map to the header members.
QWidget* frmSoftware::SoftwareSeite() {
    auto* seite = new QWidget;
    auto* rahmen = new QGroupBox(QStringLiteral("Software"), seite);
    static const char* const tipps[] = {
        "Geben Sie den Namen der Software ein ...",
        "Geben Sie die Versionsnummer der Software an ...",
        "Tragen Sie die Softwarebeschreibung ein ...",
        "Geben Sie die Betriebssystem an, unter der die Software funktioniert ...",
        "Geben Sie die Hardwarevorrausetzung an, die für die Software Notwendig ist ...",
        "Geben Sie allgemeine Systemvorrausetzung an, wie bsp. Netzwerk, Server etc. ..."};
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("txtSoftware(%1)").arg(i);
        // Only index 2 becomes a Textfeld. The cast gives both arms of the conditional one type,
        // so every field is held as a plain QWidget*.
        txtSoftware[i] = i == 2 ? static_cast<QWidget*>(Textfeld(name, rahmen, tipps[i]))
                                : Zeile(name, rahmen, tipps[i]);
    }
    txtSoftware[2]->setMinimumHeight(fontMetrics().lineSpacing() * 5);
    chkSperreKopf = new QCheckBox(QStringLiteral("Sperre"), rahmen);
    chkSperreKopf->setObjectName(QStringLiteral("chkSperreKopf"));
    chkSperreKopf->setToolTip(QStringLiteral("Sperren der Software ..."));

    // Labels go in column 0 and fields in column 1. The lock box takes column 2 only in the name
    // row, so the rows from the description on span columns 1 and 2. Stretching column 1 and row 2
    // lets the description field take up the spare space.
    auto* raster = new QGridLayout(rahmen);
    raster->addWidget(Beschriftung("Name", txtSoftware[0], rahmen), 0, 0);
    raster->addWidget(txtSoftware[0], 0, 1);
    raster->addWidget(chkSperreKopf, 0, 2);
    raster->addWidget(Beschriftung("Version", txtSoftware[1], rahmen), 1, 0);
    raster->addWidget(txtSoftware[1], 1, 1);
    raster->addWidget(Beschriftung("Beschreibung", txtSoftware[2], rahmen), 2, 0, Qt::AlignTop);
    raster->addWidget(txtSoftware[2], 2, 1, 1, 2);
    raster->addWidget(Beschriftung("Betriebsystem(e)", txtSoftware[3], rahmen), 3, 0);
    raster->addWidget(txtSoftware[3], 3, 1, 1, 2);
    raster->addWidget(Beschriftung("PC / Arbeitsspeicher", txtSoftware[4], rahmen), 4, 0);
    raster->addWidget(txtSoftware[4], 4, 1, 1, 2);
    raster->addWidget(Beschriftung("Systemvorrausetzung", txtSoftware[5], rahmen), 5, 0);
    raster->addWidget(txtSoftware[5], 5, 1, 1, 2);
    raster->setColumnStretch(1, 1);
    raster->setRowStretch(2, 1);
    (new QVBoxLayout(seite))->addWidget(rahmen);
    return seite;
}

// Builds the module page. The label on top shows the product that BeschreibungZeigen sets, and
// below it come the module number, the lock box, the four module fields and the two command
// buttons.
QWidget* frmSoftware::ModulSeite() {
    auto* seite = new QWidget;
    lblSoftwareBeschreibung[0] = new QLabel(QStringLiteral("Software ..."), seite);
    auto* rahmen = new QGroupBox(QStringLiteral("Module"), seite);
    txtModulID = Zeile(QStringLiteral("txtModulID"), rahmen);
    // The module number is never typed. PositionAnzeigen or NeuePositionBeginnen writes it, and
    // ModulAusFeldern takes the number from geladenePosition() rather than from this field.
    txtModulID->setReadOnly(true);
    txtModulID->setFocusPolicy(Qt::ClickFocus);
    txtModulID->setAlignment(Qt::AlignRight);
    txtModulID->setMaximumWidth(Zeichen(this, 8));
    chkSperreModule = new QCheckBox(QStringLiteral("Sperre"), rahmen);
    chkSperreModule->setObjectName(QStringLiteral("chkSperreModule"));
    chkSperreModule->setToolTip(QStringLiteral("Sperren einzelner Module ..."));
    txtModul[0] =
        Zeile(QStringLiteral("txtModul(0)"), rahmen, "Geben Sie den Namen des Moduls ein ...");
    txtModul[1] =
        Textfeld(QStringLiteral("txtModul(1)"), rahmen, "Geben Sie die Modulbeschreibung ein ...");
    txtModul[1]->setMinimumHeight(fontMetrics().lineSpacing() * 4);
    txtModul[2] = Zeile(QStringLiteral("txtModul(2)"), rahmen, "Geben Sie die Modulkosten ein ...");
    txtModul[3] =
        Zeile(QStringLiteral("txtModul(3)"), rahmen, "Geben Sie den zu erwarteten Gewinn ein ...");
    // Cost and margin are narrower and become amount fields. BetragsfeldEinrichten right-aligns
    // them and rewrites valid text when the field is left. Zeilenfeld cannot return null here
    // because both fields were made by Zeile.
    for (int i : {2, 3}) {
        txtModul[i]->setMaximumWidth(Zeichen(this, 16));
        BetragsfeldEinrichten(Zeilenfeld(txtModul[i]));
    }
    // A single button both stores a new module and updates the loaded one. ModulSpeichern decides
    // which, and also creates the product when it has no number yet.
    cmdNew = Knopf("cmdNew", "&Neu / Bearbeiten", rahmen,
                   "Modul speichern (ein neues oder das angezeigte)");
    cmdDelete = Knopf("cmdDelete", "&Löschen", rahmen, "Angezeigtes Modul löschen");

    auto* raster = new QGridLayout(rahmen);
    raster->addWidget(Beschriftung("Module - Nr", txtModulID, rahmen), 0, 0);
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(txtModulID);
    nummer->addStretch(1);
    nummer->addWidget(chkSperreModule);
    raster->addLayout(nummer, 0, 1, 1, 2);
    raster->addWidget(Beschriftung("Name", txtModul[0], rahmen), 1, 0);
    raster->addWidget(txtModul[0], 1, 1, 1, 2);
    raster->addWidget(Beschriftung("Beschreibung", txtModul[1], rahmen), 2, 0, Qt::AlignTop);
    raster->addWidget(txtModul[1], 2, 1, 1, 2);
    raster->addWidget(Beschriftung("Modulkosten", txtModul[2], rahmen), 3, 0);
    raster->addWidget(txtModul[2], 3, 1);
    raster->addWidget(new QLabel(QStringLiteral("€"), rahmen), 3, 2);
    raster->addWidget(Beschriftung("Marge", txtModul[3], rahmen), 4, 0);
    raster->addWidget(txtModul[3], 4, 1);
    raster->addWidget(new QLabel(QStringLiteral("€"), rahmen), 4, 2);
    // Column 2 takes the spare width, so the amount fields keep their limited width and the "€"
    // labels sit right beside them.
    raster->setColumnStretch(2, 1);
    raster->setRowStretch(2, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdNew);
    knoepfe->addWidget(cmdDelete);
    // The buttons span all three columns, and the leading stretch pushes them to the right edge.
    raster->addLayout(knoepfe, 5, 0, 1, 3);

    auto* spalte = new QVBoxLayout(seite);
    spalte->addWidget(lblSoftwareBeschreibung[0]);
    spalte->addWidget(rahmen, 1);
    return seite;
}

// Builds the overview page: the module list, the cost totals, and a read-only text box that
// Verbinden fills with the clicked row's description.
QWidget* frmSoftware::UebersichtSeite() {
    auto* seite = new QWidget;
    lblSoftwareBeschreibung[1] = new QLabel(QStringLiteral("Software ..."), seite);
    auto* rahmen = new QGroupBox(QStringLiteral("Übersicht"), seite);
    lvTable = new QTreeWidget(rahmen);
    lvTable->setObjectName(QStringLiteral("lvTable"));
    // These are the same columns UebersichtFuellen uses for each row, so the headings and the
    // values line up.
    ListenansichtEinrichten(lvTable, Spalten());
    lblStunden = new QLabel(QStringLiteral("Kostenübersicht"), rahmen);
    lblStunden->setObjectName(QStringLiteral("lblStunden"));
    lblSumme = new QLabel(rahmen);
    lblSumme->setObjectName(QStringLiteral("lblSumme"));
    lblSumme->setAlignment(Qt::AlignRight | Qt::AlignTop);
    txtHilfstext = Textfeld(QStringLiteral("txtHilfstext"), rahmen);
    txtHilfstext->setReadOnly(true);
    // The help text is capped at five lines, so the list above keeps the stretch.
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
    aussen->addWidget(lblSoftwareBeschreibung[1]);
    aussen->addWidget(rahmen, 1);
    for (int i = 0; i < 2; ++i)
        lblSoftwareBeschreibung[i]->setObjectName(
            QStringLiteral("lblSoftwareBeschreibung(%1)").arg(i));
    return seite;
}

// Binds the function texts to the commands and the two buttons to module save and delete.
// BefehlVerbinden receives a name string along with each handler. A click on an overview row
// copies that row's description into the help text.
void frmSoftware::Verbinden() {
    m_funktion->aktion(QStringLiteral("Hinzufügen"), [this] { Hinzufuegen(); });
    m_funktion->aktion(QStringLiteral("Ändern"), [this] { Aendern(); });
    m_funktion->aktion(QStringLiteral("Löschen"), [this] { Loeschen(); });
    m_funktion->aktion(QStringLiteral("Vorschau"), [this] { Ausgeben(false); });
    m_funktion->aktion(QStringLiteral("Drucken"), [this] { Ausgeben(true); });
    BefehlVerbinden(cmdNew, &QPushButton::clicked, this, QStringLiteral("frmSoftware.cmdNew_Click"),
                    [this] { ModulSpeichern(); });
    BefehlVerbinden(cmdDelete, &QPushButton::clicked, this,
                    QStringLiteral("frmSoftware.SoftwarePositionLoeschen"),
                    [this] { ModulLoeschen(); });
    connect(lvTable, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* zeile) { txtHilfstext->setPlainText(zeile->text(2)); });
}

QWidget* frmSoftware::ErstesFeld() const {
    return txtSoftware[0];
}

// The six product fields plus the lock box, seven widgets in all.
QList<QWidget*> frmSoftware::Kopffelder() const {
    QList<QWidget*> felder(txtSoftware.begin(), txtSoftware.end());
    return felder << chkSperreKopf;
}

QList<QWidget*> frmSoftware::Positionsfelder() const {
    // The four module fields plus the lock box. txtModulID is left out because it is read-only.
    QList<QWidget*> felder(txtModul.begin(), txtModul.end());
    return felder << chkSperreModule;
}

Recordset frmSoftware::KoepfeLesen(Database& db) {
    // The header records are the product list read from db.
    return SoftwarelisteOeffnen(db);
}

Recordset frmSoftware::PositionenLesen(Database& db, int nummer) {
    // The position records are the modules of the product with the given number.
    return ModullisteOeffnen(db, nummer);
}

// Empties the product fields and resets both product labels to "Software ...". It also clears the
// overview list, the sum and the help text. The module fields are not touched here.
void frmSoftware::FelderLeeren() {
    for (QWidget* feld : txtSoftware)
        TextSetzen(feld, QString());
    chkSperreKopf->setChecked(false);
    BeschreibungZeigen(QString(), QString());
    lvTable->clear();
    lblSumme->clear();
    txtHilfstext->clear();
}

void frmSoftware::BeschreibungZeigen(const QString& name, const QString& version) {
    // The placeholder is used only when both parts are empty. Otherwise the label reads name, "
    // Version: ", version; for example name "Kasse" with an empty version gives "Kasse Version: ".
    const QString text = name.isEmpty() && version.isEmpty()
                             ? QStringLiteral("Software ...")
                             : name + QStringLiteral(" Version: ") + version;
    for (QLabel* label : lblSoftwareBeschreibung)
        label->setText(text);
}

// Shows one product record: its number, creation date, six fields and lock state, and sets the
// labels on the other two tabs.
void frmSoftware::KopfAnzeigen(const Recordset& rs) {
    const Softwarekopf k = SoftwarekopfAus(rs);
    NummerSetzen(rs.Fields(QStringLiteral("SoftwareID")).toInt());
    const QDate anlage = rs.Fields(QStringLiteral("DatumAnlage")).toDate();
    // A value that converts to a valid date is shown as dd.MM.yyyy. Any other value is shown as
    // its raw text.
    txtDatumAnlage->setText(anlage.isValid() ? DatumText(anlage)
                                             : rs.Fields(QStringLiteral("DatumAnlage")).toString());
    // The order must match the txtSoftware indices, the same mapping KopfAusFeldern reads back.
    const QString werte[] = {k.name,           k.version, k.beschreibung,
                             k.betriebsysteme, k.pc,      k.voraussetzung};
    for (int i = 0; i < 6; ++i)
        TextSetzen(txtSoftware[i], werte[i]);
    chkSperreKopf->setChecked(k.gesperrt);
    BeschreibungZeigen(k.name, k.version);
}

void frmSoftware::PositionAnzeigen(const Recordset& rs) {
    const Softwaremodul m = SoftwaremodulAus(rs);
    txtModulID->setText(QString::number(m.modulID));
    TextSetzen(txtModul[0], m.name);
    TextSetzen(txtModul[1], m.beschreibung);
    // Amounts are shown in the zahl() form, the same form the amount fields rewrite to when they
    // are left.
    TextSetzen(txtModul[2], m.kosten.zahl());
    TextSetzen(txtModul[3], m.marge.zahl());
    chkSperreModule->setChecked(m.gesperrt);
}

// Prepares the module fields for a new entry with the proposed number. The amounts start at the
// default Geld(), which is also what BetragLesen returns for an empty field.
void frmSoftware::NeuePositionBeginnen(int nummer) {
    txtModulID->setText(QString::number(nummer));
    TextSetzen(txtModul[0], QString());
    TextSetzen(txtModul[1], QString());
    TextSetzen(txtModul[2], Geld().zahl());
    TextSetzen(txtModul[3], Geld().zahl());
    chkSperreModule->setChecked(false);
}

int frmSoftware::NaechstePosition(int nummer) {
    return NaechsteModulNr(nummer);
}

// Rebuilds the list from the overview of the current product number. Each row's values follow the
// Spalten order. Amounts use text() here, whereas the edit fields use zahl().
void frmSoftware::UebersichtFuellen() {
    lvTable->clear();
    txtHilfstext->clear();
    const Softwareuebersicht u = SoftwareuebersichtLesen(Nummer());
    const QList<Listenspalte> spalten = Spalten();
    for (const Modulzeile& z : u.zeilen)
        ListenzeileAnhaengen(
            lvTable, spalten,
            {QString::number(z.modulID), z.name, z.beschreibung, z.kosten.text(), z.marge.text()});
    // Two lines: the total cost, then the total margin.
    lblSumme->setText(QStringLiteral("Gesamtkosten: ") + u.kosten.text() +
                      QStringLiteral("\nMarge: ") + u.marge.text());
}

// Reverses KopfAnzeigen index by index. The creation date and the number are not part of the
// header value.
Softwarekopf frmSoftware::KopfAusFeldern() const {
    Softwarekopf k;
    k.name = FeldText(txtSoftware[0]);
    k.version = FeldText(txtSoftware[1]);
    k.beschreibung = FeldText(txtSoftware[2]);
    k.betriebsysteme = FeldText(txtSoftware[3]);
    k.pc = FeldText(txtSoftware[4]);
    k.voraussetzung = FeldText(txtSoftware[5]);
    k.gesperrt = chkSperreKopf->isChecked();
    return k;
}

// Cost is checked first and must not be negative. The margin may be negative, which is what the
// true argument allows. The first refused amount stops the read, so only one message appears and
// focus stays on that field.
std::optional<Softwaremodul> frmSoftware::ModulAusFeldern() {
    const auto kosten = BetragLesen(Zeilenfeld(txtModul[2]), QStringLiteral("Modulkosten"));
    if (!kosten)
        return std::nullopt;
    const auto marge = BetragLesen(Zeilenfeld(txtModul[3]), QStringLiteral("Marge"), true);
    if (!marge)
        return std::nullopt;
    Softwaremodul m;
    m.modulID = geladenePosition();
    m.name = FeldText(txtModul[0]);
    m.beschreibung = FeldText(txtModul[1]);
    m.kosten = *kosten;
    m.marge = *marge;
    m.gesperrt = chkSperreModule->isChecked();
    return m;
}

void frmSoftware::Hinzufuegen() {
    // PflichtfelderPruefen returning true ends the command, so name and version are needed before
    // anything is stored.
    if (PflichtfelderPruefen({txtSoftware[0], txtSoftware[1]}))
        return;
    // A product that already has a number, or was stored in this window, is not created again. For
    // example, a second click on "Hinzufügen" only reports the existing number.
    if (m_kopfGespeichert || Nummer() != 0) {
        Meldung(
            QStringLiteral("Die Software ist bereits unter der Nummer %1 angelegt.").arg(Nummer()),
            Symbol::Information);
        return;
    }
    const Softwarekopf kopf = KopfAusFeldern();
    // The product is created without a module, which is why nullopt is passed. The fields are then
    // prepared for module 1.
    NummerSetzen(SoftwareAnlegen(kopf, std::nullopt, AktuellerAnwender));
    m_kopfGespeichert = true;
    m_aenderungen.kopfMerken();
    BeschreibungZeigen(kopf.name, kopf.version);
    NeuePositionBeginnen(1);
    // Announces stored rows of SoftwareKopf so windows listening for them can refresh.
    Aenderungsmelder::instanz().TabelleGeaendert(QStringLiteral("SoftwareKopf"));
    Meldung(QStringLiteral("Softwarekopf angelegt..."), Symbol::Information);
}

// Stores the shown product's header fields under its current number. It needs a loaded product and
// a name and version.
void frmSoftware::Aendern() {
    if (Nummer() == 0) {
        Meldung(QStringLiteral("Keine Software zum Ändern ausgewählt!"), Symbol::Information);
        return;
    }
    if (PflichtfelderPruefen({txtSoftware[0], txtSoftware[1]}))
        return;
    const Softwarekopf kopf = KopfAusFeldern();
    // A false result means the row for this number no longer exists. Nothing is marked as stored
    // in that case.
    if (!SoftwareAendern(Nummer(), kopf, AktuellerAnwender)) {
        Meldung(QStringLiteral("Die Software %1 ist nicht mehr vorhanden; es wurde nichts "
                               "geändert.")
                    .arg(Nummer()),
                Symbol::Fehler);
        return;
    }
    BeschreibungZeigen(kopf.name, kopf.version);
    // In edit mode the products are read again and placed on this number, so the navigation shows
    // the new values.
    if (bearbeiten())
        KoepfeOeffnen(Nummer());
    m_aenderungen.kopfMerken();
    Aenderungsmelder::instanz().TabelleGeaendert(QStringLiteral("SoftwareKopf"));
    Meldung(QStringLiteral("Softwaredaten erfolgreich geändert!"), Symbol::Information);
}

void frmSoftware::Loeschen() {
    // Products are never deleted; this only tells the user to lock the product instead.
    Meldung(QStringLiteral("Sie dürfen kein Softwareprodukt aus der Datenbank löschen.\nSperren "
                           "Sie stattdessen die Software."),
            Symbol::Frage);
}

void frmSoftware::Ausgeben(bool drucken) {
    // Number 0 means no product is loaded. The message wording depends on whether preview or print
    // was asked for.
    if (Nummer() == 0) {
        Meldung(drucken ? QStringLiteral("Keine Software zum Drucken ausgewählt!")
                        : QStringLiteral("Keine Software zum Anzeigen ausgewählt!"),
                Symbol::Information);
        return;
    }
    SoftwareblattAusgeben(Nummer(), drucken);
}

// Stores the module fields. A product with no number yet is created together with this module.
// Otherwise the module is stored under the current product.
void frmSoftware::ModulSpeichern() {
    const bool neuerKopf = Nummer() == 0;
    if (neuerKopf && PflichtfelderPruefen({txtSoftware[0], txtSoftware[1]}))
        return;
    // Name, description and cost are required, but the margin is not. A product without a number
    // must also pass the header check above.
    if (PflichtfelderPruefen({txtModul[0], txtModul[1], txtModul[2]}))
        return;
    const auto modul = ModulAusFeldern();
    if (!modul)
        return;
    // For a new product the code takes 1 as the number of its first module. Otherwise
    // SoftwareModulSpeichern supplies the stored number.
    int gespeichert = 1;
    if (neuerKopf) {
        // The product and its first module in one transaction.
        const Softwarekopf kopf = KopfAusFeldern();
        NummerSetzen(SoftwareAnlegen(kopf, *modul, AktuellerAnwender));
        m_kopfGespeichert = true;
        m_aenderungen.kopfMerken();
        BeschreibungZeigen(kopf.name, kopf.version);
        if (bearbeiten())
            KoepfeOeffnen(Nummer());
        Aenderungsmelder::instanz().TabelleGeaendert(QStringLiteral("SoftwareKopf"));
    } else {
        gespeichert = SoftwareModulSpeichern(Nummer(), *modul);
    }
    // The navigation stands on the stored position; the fields begin the next new one.
    if (bearbeiten())
        PositionenOeffnen(gespeichert);
    NeuePositionVorbereiten();
    txtModul[0]->setFocus();
}

// Hands the delete function and the success text to the base's GeladenePositionLoeschen, which
// acts on the loaded module.
void frmSoftware::ModulLoeschen() {
    GeladenePositionLoeschen(SoftwareModulLoeschen,
                             QStringLiteral("Softwareposition wurde gelöscht!"));
}

} // namespace kalvento::catalogue
