/*
 * Lets the user turn one billable work report into an invoice. Oeffnen fills the report combo box
 * and m_eigentuemer in a single loop, so entry i of the combo and entry i of m_eigentuemer
 * describe the same report. Choosing a report runs ArbeitsberichtGewaehlt, which refills the
 * customer labels and the position list. Ausfuehren collects the chosen options into
 * Rechnungsvorgaben and hands them to RechnungAusArbeitsbericht. After a success, or after another
 * workstation has taken the report, Oeffnen runs again, so the list and all options start over.
 */
#include "frmrechnungausarbeitsb.h"

#include "arbeitsbericht.h"
#include "arbeitskopfanzeigen.h"
#include "arbeitspositionen.h"
#include "befehlsgrenze.h"
#include "meldungsdienst.h"
#include "rechnungausarbeitsbericht.h"
#include "sitzung.h"
#include "statuszeile.h"
#include "wartecursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace kalvento::shell;

namespace kalvento::invoicing {

namespace {

// Sets the object name, and the tooltip only when one is passed, then returns the same pointer.
// This lets a control be created, named and stored in one expression.
template <class T> T* Steuerelement(T* element, const QString& name, const char* tooltip) {
    element->setObjectName(name);
    if (tooltip)
        element->setToolTip(QString::fromUtf8(tooltip));
    return element;
}

} // namespace

frmRechnungAusArbeitsb::frmRechnungAusArbeitsb(QWidget* parent) : Kindfenster(parent) {
    setObjectName(QStringLiteral("frmRechnungAusArbeitsb"));
    setWindowTitle(QStringLiteral("Rechnung aus Arbeitsbericht erstellen ..."));

    cmdArbeitsberichtNr = Steuerelement(new QComboBox(this), QStringLiteral("cmdArbeitsberichtNr"),
                                        "Wählen Sie die Arbeits-Nr aus");
    cmdArbeitsberichtNr->setMinimumContentsLength(12);
    // Thousands of reports at full capacity: the width comes from the minimum length.
    cmdArbeitsberichtNr->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* berichtLabel = new QLabel(QStringLiteral("Arbeitsbericht:"), this);
    berichtLabel->setBuddy(cmdArbeitsberichtNr);

    // Creates all eight customer labels, named lblKunde(0) to lblKunde(7). Label 6 is only the
    // fixed " /" separator and is never filled from data.
    for (int i = 0; i < int(lblKunde.size()); ++i) {
        lblKunde[i] = new QLabel(this);
        lblKunde[i]->setObjectName(QStringLiteral("lblKunde(%1)").arg(i));
        lblKunde[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // ArbeitsberichtGewaehlt's clear loop skips label 6, so this text stays for the window's
    // lifetime and is only shown or hidden.
    lblKunde[6]->setText(QStringLiteral(" /"));
    // KundenNr, Anrede, Name, Vorname in the first line; Strasse; plz " /" Ort.
    auto* kundeZeile1 = new QHBoxLayout;
    for (int i : {0, 1, 2, 3})
        kundeZeile1->addWidget(lblKunde[i]);
    kundeZeile1->addStretch(1);
    auto* kundeZeile3 = new QHBoxLayout;
    // Zero spacing puts the " /" directly after the postcode in label 5. The explicit 6-pixel gap
    // then separates it from the town.
    kundeZeile3->setSpacing(0);
    for (int i : {5, 6})
        kundeZeile3->addWidget(lblKunde[i]);
    kundeZeile3->addSpacing(6);
    kundeZeile3->addWidget(lblKunde[7]);
    kundeZeile3->addStretch(1);

    auto* kopf = new QGridLayout;
    kopf->addWidget(berichtLabel, 0, 0);
    kopf->addWidget(cmdArbeitsberichtNr, 0, 1, Qt::AlignLeft);
    kopf->addWidget(new QLabel(QStringLiteral("Kunde:"), this), 1, 0, Qt::AlignTop);
    kopf->addLayout(kundeZeile1, 1, 1);
    kopf->addWidget(lblKunde[4], 2, 1);
    kopf->addLayout(kundeZeile3, 3, 1);
    kopf->setColumnStretch(1, 1);

    auto* positionen = new QGroupBox(QStringLiteral("Arbeitspositionen ..."), this);
    lstPositionen = Steuerelement(new QListWidget(positionen), QStringLiteral("lstPositionen"),
                                  "Arbeitspositionen zu dem ausgewählten Arbeitsbericht");
    (new QVBoxLayout(positionen))->addWidget(lstPositionen);

    optPositionText[0] = Steuerelement(
        new QRadioButton(QStringLiteral("Positionstext aus Arbeitsbericht übernehmen"), this),
        QStringLiteral("optPositionText(0)"),
        "Es werden alle Arbeitspositionen in der Rechnung übertragen");
    optPositionText[1] = Steuerelement(
        new QRadioButton(QStringLiteral("A&lternativ-Text verwenden:"), this),
        QStringLiteral("optPositionText(1)"), "Er wird nur eine Rechnungsposition erstellt");
    txtAlternativtext =
        Steuerelement(new QPlainTextEdit(this), QStringLiteral("txtAlternativtext"),
                      "Tragen Sie den alternativen Text für die eine Rechnungsposition");
    txtAlternativtext->setTabChangesFocus(true);
    // The height is four text lines plus 12 pixels for the frame. For example, a line spacing of
    // 16 gives 76 pixels.
    txtAlternativtext->setFixedHeight(txtAlternativtext->fontMetrics().lineSpacing() * 4 + 12);

    chkTexte[0] = Steuerelement(new QCheckBox(QStringLiteral("&Kopftext"), this),
                                QStringLiteral("chkTexte(0)"),
                                "Soll der Kopftext aus dem Arbeitsbericht übernommen werden?");
    chkTexte[1] = Steuerelement(new QCheckBox(QStringLiteral("&Fusstext"), this),
                                QStringLiteral("chkTexte(1)"),
                                "Soll der Fusstext aus dem Arbeitsbericht übernommen werden?");
    chkMwSt = Steuerelement(new QCheckBox(QStringLiteral("MwSt"), this), QStringLiteral("chkMwSt"),
                            "Rechnung mit oder ohne MwSt ausweisen");
    cmdAusfuehren = Steuerelement(new QPushButton(QStringLiteral("&Ausführen"), this),
                                  QStringLiteral("cmdAusfuehren"),
                                  "Erstellt die Rechnung nach den o.g. Einstellungen");
    cmdAusfuehren->setAutoDefault(false);

    auto* haken = new QHBoxLayout;
    for (QCheckBox* k : {chkTexte[0], chkTexte[1], chkMwSt})
        haken->addWidget(k);
    haken->addStretch(1);
    haken->addWidget(cmdAusfuehren);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(positionen, 1);
    layout->addWidget(optPositionText[0]);
    layout->addWidget(optPositionText[1]);
    layout->addWidget(txtAlternativtext);
    layout->addLayout(haken);

    // Oeffnen blocks this signal while it refills the list. The combo box therefore reports only
    // the user's own choices, and each one runs inside BefehlAusfuehren under a command name.
    connect(cmdArbeitsberichtNr, &QComboBox::currentIndexChanged, this, [this] {
        BefehlAusfuehren(QStringLiteral("frmRechnungAusArbeitsb.cmdArbeitsberichtNr_Click"),
                         [this] { ArbeitsberichtGewaehlt(); });
    });
    // Clicking a position shows its full text in the status line, which helps when the text is
    // wider than the list.
    connect(lstPositionen, &QListWidget::itemClicked, this,
            [](QListWidgetItem* zeile) { StatuszeileSetzen(zeile->text()); });
    // The two options are exclusive, so every change toggles option 1. One connection on that
    // button is enough to catch each switch in both directions.
    connect(optPositionText[1], &QRadioButton::toggled, this,
            &frmRechnungAusArbeitsb::OptionGewechselt);
    // Choosing the alternative text by hand puts the cursor into it.
    connect(optPositionText[1], &QRadioButton::clicked, this,
            [this] { txtAlternativtext->setFocus(Qt::OtherFocusReason); });
    BefehlVerbinden(cmdAusfuehren, &QPushButton::clicked, this,
                    QStringLiteral("frmRechnungAusArbeitsb.cmdAusfuehren_Click"),
                    [this] { Ausfuehren(); });
    // At this point the combo box is empty, so Grundstellung clears the labels, hides the
    // separator and disables "Ausführen".
    Grundstellung(); // the list is read by Aufruf, which opening the window runs
}

QSize frmRechnungAusArbeitsb::sizeHint() const {
    // Wide enough for a customer's name and address and a position's text in one line.
    return {TwipsZuPixel(8400, this), QWidget::sizeHint().height()};
}

void frmRechnungAusArbeitsb::Aufruf(const QString&) {
    Oeffnen();
}

// The signal blocker keeps clear, addItems and setCurrentIndex(-1) from each triggering
// ArbeitsberichtGewaehlt. Grundstellung then applies the empty selection once, after the blocker
// has gone out of scope.
void frmRechnungAusArbeitsb::Oeffnen() {
    Wartecursor warten;
    cmdAusfuehren->setEnabled(false);
    {
        const QSignalBlocker stumm(cmdArbeitsberichtNr);
        cmdArbeitsberichtNr->clear();
        const QList<AbrechenbarerBericht> berichte = AbrechenbareArbeitsberichte();
        QStringList texte;
        texte.reserve(berichte.size());
        m_eigentuemer.clear();
        m_eigentuemer.reserve(berichte.size());
        for (const AbrechenbarerBericht& bericht : berichte) {
            texte.append(bericht.text);
            m_eigentuemer.append(bericht.anwender);
        }
        cmdArbeitsberichtNr->addItems(texte);     // in one step: thousands at full capacity
        // Index -1 leaves currentText empty. ArbeitsberichtGewaehlt treats that as "no report",
        // and BerichtstextZerlegen rejects it.
        cmdArbeitsberichtNr->setCurrentIndex(-1); // nothing chosen yet
    }
    Grundstellung();
}

// Checking option 0 toggles option 1 only when option 1 was checked before. The explicit
// OptionGewechselt call also covers the case where option 0 was already checked and no signal
// fires.
void frmRechnungAusArbeitsb::Grundstellung() {
    ArbeitsberichtGewaehlt();
    optPositionText[0]->setChecked(true);
    OptionGewechselt();
    txtAlternativtext->clear();
    chkTexte[0]->setChecked(false);
    chkTexte[1]->setChecked(false);
    // The defaults are both texts off and VAT on.
    chkMwSt->setChecked(true);
}

void frmRechnungAusArbeitsb::OptionGewechselt() {
    txtAlternativtext->setEnabled(optPositionText[1]->isChecked());
}

// Clears before it checks the selection, so an empty choice leaves blank labels, an empty position
// list and "Ausführen" disabled.
void frmRechnungAusArbeitsb::ArbeitsberichtGewaehlt() {
    const QString bericht = cmdArbeitsberichtNr->currentText();
    // The labels show only the chosen report's customer, never the one chosen before.
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        lblKunde[i]->clear();
    lstPositionen->clear();
    lblKunde[6]->setVisible(!bericht.isEmpty()); // no lone " /" without an address
    cmdAusfuehren->setEnabled(!bericht.isEmpty());
    if (bericht.isEmpty())
        return;
    // The combo's current index selects the matching user from m_eigentuemer, because both lists
    // were filled together in Oeffnen.
    workreports::ArbeitsKopfAnzeigen(bericht, QList<QLabel*>(lblKunde.begin(), lblKunde.end()),
                                     m_eigentuemer.value(cmdArbeitsberichtNr->currentIndex()));
    workreports::ArbeitsPositionenAnzeigen(bericht, lstPositionen);
}

// BerichtstextZerlegen splits the chosen entry text into year and number. A failure, for example
// when nothing is chosen, ends with a warning before any option is read.
void frmRechnungAusArbeitsb::Ausfuehren() {
    Rechnungsvorgaben vorgaben;
    if (!workreports::BerichtstextZerlegen(cmdArbeitsberichtNr->currentText(), vorgaben.arbeitsJahr,
                                           vorgaben.arbeitsNr)) {
        Meldung(QStringLiteral("Bitte wählen Sie zuerst einen Arbeitsbericht aus."),
                Symbol::Warnung);
        return;
    }
    vorgaben.alternativtextVerwenden = optPositionText[1]->isChecked();
    vorgaben.alternativtext = txtAlternativtext->toPlainText();
    vorgaben.kopftextUebernehmen = chkTexte[0]->isChecked();
    vorgaben.fusstextUebernehmen = chkTexte[1]->isChecked();
    vorgaben.mwstJN = chkMwSt->isChecked();

    ErstellteRechnung neu;
    try {
        // The wait cursor lives only inside the try block, so it is gone before any message box
        // below appears.
        Wartecursor warten;
        neu = RechnungAusArbeitsbericht(vorgaben, AktuellerAnwender);
    } catch (const ArbeitsberichtNichtOffen& fehler) {
        // Another workstation was quicker: the list is read anew without that report.
        Meldung(fehler.text(), Symbol::Information);
        // Rereading the list drops the report that is no longer open and resets the options.
        Oeffnen();
        return;
    } catch (const data::DbError& fehler) {
        // Other database errors keep the current selection and options, so the user can try
        // "Ausführen" again without re-entering anything.
        if (fehler.nummer() == data::Fehlernummer::DateiGesperrt)
            throw; // the boundary offers to try again
        Meldung(QStringLiteral("Fehler beim Erstellen der Rechnung!\n\n") + fehler.text() +
                    QStringLiteral("\n\nEs wurde keine Rechnung erstellt; der Arbeitsbericht "
                                   "bleibt unverändert."),
                Symbol::Fehler);
        return;
    }
    // The message names the new number, for example "Es wurde die Rechnungs-Nr.: 4711 vergeben!".
    Meldung(QStringLiteral("Rechnung aus Arbeitsbericht wurde erfolgreich erstellt!") +
                QStringLiteral("\n") + QStringLiteral("Es wurde die Rechnungs-Nr.: ") +
                QString::number(neu.rechnungsNr) + QStringLiteral(" vergeben!"),
            Symbol::Information);
    // Starting over removes the report just invoiced from the list and returns every option to its
    // default.
    Oeffnen();
}

} // namespace kalvento::invoicing
