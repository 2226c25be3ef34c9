/*
 * Yearly statistics window: for the chosen year and user it lists hours, charged and uncharged per
 * month, with a one-row total list underneath. The constructor builds both lists with the same
 * columns and copies column widths from the month list to the total list. Aufruf refills the user
 * choice and then calls Berechnen. Later changes of year or user also lead to Berechnen, which
 * clears both lists and refills them from ArbeitsstatistikLesen.
 */
#include "frmarbeitszeitgesamt.h"

#include "anwenderauswahl.h"
#include "arbeitsstatistik.h"
#include "befehlsgrenze.h"
#include "listenansicht.h"
#include "modzeiten.h"
#include "wartecursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace kalvento::shell;

namespace kalvento::workreports {

namespace {

// Built once and shared by both lists and by every row appended. The four values per row in
// Berechnen follow this order.
const QList<Listenspalte>& Spalten() {
    static const QList<Listenspalte> spalten = {
        {QStringLiteral("Monat"), QStringLiteral("Monat"), 2000},
        {QStringLiteral("AnzahlStunden"), QStringLiteral("Arbeitsstunden"), 2000, Qt::AlignRight},
        {QStringLiteral("Kostenmit"), QStringLiteral("Mit Berechnung"), 2000, Qt::AlignRight},
        {QStringLiteral("KostenOhne"), QStringLiteral("Ohne Berechnung"), 2000, Qt::AlignRight},
    };
    return spalten;
}

// Creates a combo box parented to the window and sets its object name and tooltip.
QComboBox* Auswahl(const QString& name, const QString& tipp, QWidget* eltern) {
    auto* liste = new QComboBox(eltern);
    liste->setObjectName(name);
    liste->setToolTip(tipp);
    return liste;
}

} // namespace

frmArbeitszeitGesamt::frmArbeitszeitGesamt(QWidget* parent) : Kindfenster(parent) {
    setObjectName(QStringLiteral("frmArbeitszeitGesamt"));
    setWindowTitle(QStringLiteral("Arbeitsauswertung (pro Jahr)"));

    cmbJahr = Auswahl(QStringLiteral("cmbJahr"), QStringLiteral("Wählen Sie das Jahr aus"), this);
    cmbMirarbeiter = Auswahl(QStringLiteral("cmbMirarbeiter"),
                             QStringLiteral("Bitte wählen Sie einen Mitarbeiter aus"), this);
    // Keeps the user choice wide enough for about 20 characters.
    cmbMirarbeiter->setMinimumContentsLength(20);
    auto* jahrText = new QLabel(QStringLiteral("Bitte Jahr auswählen"), this);
    jahrText->setBuddy(cmbJahr);
    auto* anwenderText = new QLabel(QStringLiteral("Mitarbeiter"), this);
    anwenderText->setBuddy(cmbMirarbeiter);

    lvTable = new QTreeWidget(this);
    lvTable->setObjectName(QStringLiteral("lvTable"));
    lvTableGesamt = new QTreeWidget(this);
    lvTableGesamt->setObjectName(QStringLiteral("lvTableGesamt"));
    for (QTreeWidget* liste : {lvTable, lvTableGesamt})
        ListenansichtEinrichten(liste, Spalten());
    // The total line shows one row under the same column headers, without a scroll bar.
    lvTableGesamt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is the header plus two text lines plus 4 pixels. For example, a 24-pixel header
    // and a 16-pixel font give 24 + 32 + 4 = 60.
    lvTableGesamt->setFixedHeight(lvTableGesamt->header()->sizeHint().height() +
                                  2 * lvTableGesamt->fontMetrics().height() + 4);

    auto* auswahl = new QGridLayout;
    auswahl->addWidget(jahrText, 0, 0);
    auswahl->addWidget(cmbJahr, 0, 1);
    auswahl->addWidget(anwenderText, 0, 3);
    auswahl->addWidget(cmbMirarbeiter, 0, 4);
    // The empty column 2 takes the spare width, pushing the user choice to the right.
    auswahl->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(auswahl);
    // Stretch factor 1 gives the month list any extra height, while the total list keeps its fixed
    // height.
    layout->addWidget(lvTable, 1);
    layout->addWidget(lvTableGesamt);
    // The total line keeps the month list's column widths.
    lvTableGesamt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only resizes in the month list are copied. A column resized in the total list is not
    // mirrored back.
    connect(lvTable->header(), &QHeaderView::sectionResized, lvTableGesamt,
            [this](int spalte, int, int breite) { lvTableGesamt->setColumnWidth(spalte, breite); });

    // The years are filled and the current one preselected before the connection below exists. The
    // index change during filling therefore does not start a computation.
    JahreAnzeigen(cmbJahr);
    BefehlVerbinden(cmbJahr, &QComboBox::currentIndexChanged, this,
                    QStringLiteral("frmArbeitszeitGesamt.cmbJahr_Click"), [this] { Berechnen(); });
    BefehlVerbinden(cmbMirarbeiter, &QComboBox::currentIndexChanged, this,
                    QStringLiteral("frmArbeitszeitGesamt.cmbMirarbeiter_Click"),
                    [this] { Berechnen(); });
}

// Returns 8900 by 6900 twips converted to pixels for this window.
QSize frmArbeitszeitGesamt::sizeHint() const {
    // Four columns and the thirteen months ("Noch Offen" included) without scrolling.
    return {TwipsZuPixel(8900, this), TwipsZuPixel(6900, this)};
}

void frmArbeitszeitGesamt::Aufruf(const QString&) {
    AnwenderauswahlFuellen(cmbMirarbeiter);
    Berechnen();
}

void frmArbeitszeitGesamt::Berechnen() {
    Wartecursor warten;
    lvTable->clear();
    lvTableGesamt->clear();
    // The year comes from the combo text. The list holds only numbers, so toInt yields that year.
    const Jahresstunden jahr =
        ArbeitsstatistikLesen(cmbJahr->currentText().toInt(), GewaehlterAnwender(cmbMirarbeiter));
    // Months come as given by jahr.monate, and MonatName shows month 0 as "Noch Offen".
    for (const Monatsstunden& m : jahr.monate)
        ListenzeileAnhaengen(lvTable, Spalten(),
                             {MonatName(m.monat), MonatsstundenText(m.stunden),
                              MonatsstundenText(m.mit), MonatsstundenText(m.ohne)});
    ListenzeileAnhaengen(lvTableGesamt, Spalten(),
                         {QStringLiteral("Jahres-Billanz:"), JahresstundenText(jahr.stunden),
                          JahresstundenText(jahr.mit), JahresstundenText(jahr.ohne)});
}

} // namespace kalvento::workreports
