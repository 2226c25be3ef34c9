/*
 * Shows the invoice turnover of one year per month, with a total line, for a chosen employee.
 * Months are counted by invoice date or by posting date, depending on the sort option. Every
 * change of year, employee or sort option runs Berechnen, which reads RechnungsstatistikLesen and
 * rebuilds both lists. Berechnen stores the year and user it last computed in m_jahr and
 * m_anwender. JahrEingegeben compares typed input against m_jahr, and Ausgeben sends exactly those
 * values to preview or print.
 */
#include "frmrechnunggesamt.h"

#include "anwenderauswahl.h"
#include "anzeigeformat.h"
#include "befehlsgrenze.h"
#include "funktionsauswahl.h"
#include "listenansicht.h"
#include "meldungsdienst.h"
#include "modzeiten.h"
#include "rechnungsdruck.h"
#include "rechnungsstatistik.h"
#include "wartecursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace kalvento::shell;
using kalvento::data::Dezimal;
using kalvento::data::Geld;

namespace kalvento::invoicing {

namespace {

// A single static column list shared by the month list, the total line and every row appended to
// either.
const QList<Listenspalte>& Spalten() {
    static const QList<Listenspalte> spalten = {
        {QStringLiteral("Monat"), QStringLiteral("Monat"), 2200},
        {QStringLiteral("AnzahlStunden"), QStringLiteral("Arbeitsstunden"), 2000, Qt::AlignRight},
        {QStringLiteral("VorSteuer"), QStringLiteral("Umsatz (vor Steuer)"), 2300, Qt::AlignRight},
        {QStringLiteral("GesamtUmsatz"), QStringLiteral("Gesamtumsatz"), 2300, Qt::AlignRight},
        {QStringLiteral("MwSt"), QStringLiteral("MwSt"), 2000, Qt::AlignRight},
    };
    return spalten;
}

// "##,##0.00" with the unit.
QString Stunden(const Dezimal& stunden) {
    return berichte::Betrag(stunden.alsDouble()) + QStringLiteral(" Std.");
}

// Appends the euro sign to the amount's own text form.
QString Euro(Geld betrag) {
    return betrag.zahl() + QStringLiteral(" €");
}

} // namespace

frmRechnungGesamt::frmRechnungGesamt(QWidget* parent) : Kindfenster(parent) {
    setObjectName(QStringLiteral("frmRechnungGesamt"));
    setWindowTitle(QStringLiteral("Rechnungsauswertung (pro Jahr)"));

    cmbJahr = new QComboBox(this);
    cmbJahr->setObjectName(QStringLiteral("cmbJahr"));
    cmbJahr->setToolTip(QStringLiteral("Wählen Sie das Rechnungsjahr aus"));
    cmbJahr->setEditable(true);
    cmbJahr->setInsertPolicy(QComboBox::NoInsert);
    // The validator allows at most four digits but also fewer. JahrEingegeben and Berechnen reject
    // any length other than four.
    cmbJahr->lineEdit()->setValidator(new QIntValidator(0, 9999, cmbJahr));
    cmbMirarbeiter = new QComboBox(this);
    cmbMirarbeiter->setObjectName(QStringLiteral("cmbMirarbeiter"));
    cmbMirarbeiter->setToolTip(QStringLiteral("Bitte wählen Sie einen Mitarbeiter aus"));
    cmbMirarbeiter->setMinimumContentsLength(20);
    auto* jahrText = new QLabel(QStringLiteral("Bitte &Jahr auswählen"), this);
    jahrText->setBuddy(cmbJahr);
    auto* anwenderText = new QLabel(QStringLiteral("Mitarbeiter"), this);
    anwenderText->setBuddy(cmbMirarbeiter);

    auto* sortierung = new QHBoxLayout;
    sortierung->addWidget(new QLabel(QStringLiteral("Sortiert:"), this));
    const std::pair<QString, QString> optionen[] = {
        {QStringLiteral("&Erstellungsdatum"), QStringLiteral("Statistik nach Erstellungsdatum "
                                                             "erstellen")},
        {QStringLiteral("&Buchungsdatum"), QStringLiteral("Statistik nach Buchungsdatum "
                                                          "erstellen")}};
    for (int i = 0; i < 2; ++i) {
        optSortiert[i] = new QRadioButton(optionen[i].first, this);
        optSortiert[i]->setObjectName(QStringLiteral("optSortiert(%1)").arg(i));
        optSortiert[i]->setToolTip(optionen[i].second);
        sortierung->addWidget(optSortiert[i]);
    }
    sortierung->addStretch(1);
    optSortiert[0]->setChecked(true);

    lvTable = new QTreeWidget(this);
    lvTable->setObjectName(QStringLiteral("lvTable"));
    lvTableGesamt = new QTreeWidget(this);
    lvTableGesamt->setObjectName(QStringLiteral("lvTableGesamt"));
    for (QTreeWidget* liste : {lvTable, lvTableGesamt})
        ListenansichtEinrichten(liste, Spalten());
    // The total line shows one row under the same column headers and keeps the month list's
    // column widths, without scroll bars.
    lvTableGesamt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvTableGesamt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is the header plus room for two text lines and 4 pixels, which fits the single
    // total row without scrolling.
    lvTableGesamt->setFixedHeight(lvTableGesamt->header()->sizeHint().height() +
                                  2 * lvTableGesamt->fontMetrics().height() + 4);
    // Each width change in the month list is copied to the same column of the total line, so the
    // totals stay under their month columns.
    connect(lvTable->header(), &QHeaderView::sectionResized, lvTableGesamt,
            [this](int spalte, int, int breite) { lvTableGesamt->setColumnWidth(spalte, breite); });

    m_funktion = new Funktionsauswahl(this);
    m_funktion->liste()->setObjectName(QStringLiteral("cmbFunktionen"));
    m_funktion->setzeFunktionen({QStringLiteral("Vorschau"), QStringLiteral("Drucken")});
    m_funktion->aktion(QStringLiteral("Vorschau"), [this] { Ausgeben(false); });
    m_funktion->aktion(QStringLiteral("Drucken"), [this] { Ausgeben(true); });
    m_funktion->knopf()->setEnabled(false);
    // The output button is enabled only while the function list's index is above 0.
    connect(m_funktion->liste(), &QComboBox::currentIndexChanged, m_funktion->knopf(),
            [this](int index) { m_funktion->knopf()->setEnabled(index > 0); });

    auto* auswahl = new QGridLayout;
    auswahl->addWidget(jahrText, 0, 0);
    auswahl->addWidget(cmbJahr, 0, 1);
    auswahl->addWidget(anwenderText, 0, 3);
    auswahl->addWidget(cmbMirarbeiter, 0, 4);
    auswahl->addLayout(sortierung, 1, 0, 1, 5);
    auswahl->setColumnStretch(2, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(m_funktion);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(auswahl);
    layout->addWidget(lvTable, 1);
    layout->addWidget(lvTableGesamt);
    layout->addLayout(unten);

    // The years are filled before the signal is connected, so filling the list does not start a
    // calculation.
    workreports::JahreAnzeigen(cmbJahr);
    BefehlVerbinden(cmbJahr, &QComboBox::currentIndexChanged, this,
                    QStringLiteral("frmRechnungGesamt.cmbJahr_Click"), [this] { Berechnen(); });
    BefehlVerbinden(cmbJahr->lineEdit(), &QLineEdit::editingFinished, this,
                    QStringLiteral("frmRechnungGesamt.cmbJahr_Change"),
                    [this] { JahrEingegeben(); });
    BefehlVerbinden(cmbMirarbeiter, &QComboBox::currentIndexChanged, this,
                    QStringLiteral("frmRechnungGesamt.cmbMirarbeiter_Click"),
                    [this] { Berechnen(); });
    // Choosing the other order toggles both options; the first one reports each change once.
    BefehlVerbinden(optSortiert[0], &QRadioButton::toggled, this,
                    QStringLiteral("frmRechnungGesamt.optSortiert_Click"), [this] { Berechnen(); });
}

QSize frmRechnungGesamt::sizeHint() const {
    // Five columns and the thirteen months ("Noch Offen" included) without scrolling.
    return {TwipsZuPixel(11800, this), TwipsZuPixel(8200, this)};
}

void frmRechnungGesamt::Aufruf(const QString&) {
    workreports::AnwenderauswahlFuellen(cmbMirarbeiter);
    Berechnen();
}

// Input equal to the last computed year does nothing. Any other length than four restores m_jahr
// and warns; typing "24", for example, brings back the previous year.
void frmRechnungGesamt::JahrEingegeben() {
    const QString text = cmbJahr->currentText().trimmed();
    if (text == QString::number(m_jahr))
        return;
    if (text.size() != 4) {
        cmbJahr->setEditText(QString::number(m_jahr));
        Meldung(QStringLiteral("Bitte geben Sie das Jahr vierstellig ein (z. B. %1).")
                    .arg(QDate::currentDate().year()),
                Symbol::Warnung);
        return;
    }
    // A year of the list is chosen there, so choosing another one later reports the change.
    const int index = cmbJahr->findText(text);
    // Moving the combo box to a listed year lets its index signal run Berechnen. A year not in the
    // list, or the one already selected, is calculated directly.
    if (index >= 0 && index != cmbJahr->currentIndex())
        cmbJahr->setCurrentIndex(index);
    else
        Berechnen();
}

void frmRechnungGesamt::Berechnen() {
    const QString text = cmbJahr->currentText().trimmed();
    // Incomplete year text returns before anything is cleared, so the rows of the last valid
    // calculation stay visible.
    if (text.size() != 4)
        return;
    Wartecursor warten;
    lvTable->clear();
    lvTableGesamt->clear();
    // m_jahr and m_anwender change only here, so they always describe the rows currently shown.
    m_jahr = text.toInt();
    m_anwender = workreports::GewaehlterAnwender(cmbMirarbeiter);
    const Jahresumsatz jahr =
        RechnungsstatistikLesen(m_jahr, m_anwender,
                                optSortiert[0]->isChecked() ? Statistikmonat::Rechnungsdatum
                                                            : Statistikmonat::Buchungsdatum);
    // The monthly VAT is gross minus net, for example 1190 − 1000 = 190 €. The total line uses the
    // statistics' own jahr.mwst instead.
    for (const Monatsumsatz& m : jahr.monate)
        ListenzeileAnhaengen(lvTable, Spalten(),
                             {workreports::MonatName(m.monat), Stunden(m.stunden), Euro(m.netto),
                              Euro(m.brutto), Euro(m.brutto - m.netto)});
    ListenzeileAnhaengen(lvTableGesamt, Spalten(),
                         {QStringLiteral("Jahres-Billanz:"), Stunden(jahr.stunden),
                          Euro(jahr.netto), Euro(jahr.brutto), Euro(jahr.mwst)});
}

// Uses the stored year and user, not the current combo box text, so output always matches the last
// calculation shown. The sort option is not passed on.
void frmRechnungGesamt::Ausgeben(bool drucken) {
    RechnungsstatistikAusgeben(m_jahr, m_anwender, drucken);
}

} // namespace kalvento::invoicing
