/*
 * Posts one invoice from a list supplied by ZuBuchendeRechnungen. Each change to the combo box
 * text goes straight to the customer frame, which shows the matching invoice. Buchen checks in a
 * fixed order: the invoice exists in the list, the date field is filled, the date parses, and the
 * user confirms. Only then does it call RechnungBuchen. A failure writes a log entry and shows the
 * reason. A success removes the entry from the list.
 */
#include "frmrechnungbuchen.h"

#include "befehlsgrenze.h"
#include "eingabehilfen.h"
#include "funktionsauswahl.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "modzeiten.h"
#include "pflichtfelder.h"
#include "rechnungskundenrahmen.h"
#include "rechnungsleben.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kalvento::shell;

namespace kalvento::invoicing {

frmRechnungBuchen::frmRechnungBuchen(QWidget* parent) : Kindfenster(parent) {
    setObjectName(QStringLiteral("frmRechnungBuchen"));
    setWindowTitle(QStringLiteral("Rechnung buchen"));

    auto* wahl = new QGroupBox(QStringLiteral("Rechnungs-Nr. wählen..."), this);
    cmbRechnungsNr = new QComboBox(wahl);
    cmbRechnungsNr->setObjectName(QStringLiteral("cmbRechnungsNr"));
    // The field is editable but NoInsert, so typed numbers never become list entries. Buchen
    // accepts only text that exactly matches an existing entry.
    cmbRechnungsNr->setEditable(true);
    cmbRechnungsNr->setInsertPolicy(QComboBox::NoInsert);
    cmbRechnungsNr->setMinimumContentsLength(12);
    (new QHBoxLayout(wahl))->addWidget(cmbRechnungsNr);

    m_kunde = new Rechnungskundenrahmen(this);

    auto* datum = new QGroupBox(QStringLiteral("Buchungsdatum"), this);
    txtBuchungsdatum = new QLineEdit(datum);
    txtBuchungsdatum->setObjectName(QStringLiteral("txtBuchungsdatum"));
    txtBuchungsdatum->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    workreports::DatumsfeldEinrichten(txtBuchungsdatum);
    cmdDatubBis = new QPushButton(QStringLiteral("..."), datum);
    cmdDatubBis->setObjectName(QStringLiteral("cmdDatubBis"));
    cmdDatubBis->setToolTip(QStringLiteral("Heutiges Datum eintragen"));
    cmdDatubBis->setAutoDefault(false);
    auto* datumZeile = new QHBoxLayout(datum);
    datumZeile->addWidget(txtBuchungsdatum, 1);
    datumZeile->addWidget(cmdDatubBis);

    m_funktion = new Funktionsauswahl(this, QStringLiteral("Bitte wählen..."));
    m_funktion->liste()->setObjectName(QStringLiteral("cmbFunktionen"));
    m_funktion->setzeFunktionen({QStringLiteral("Buchen")});
    m_funktion->knopfNurMitFunktion(true);
    m_funktion->aktion(QStringLiteral("Buchen"), [this] { Buchen(); });

    auto* oben = new QHBoxLayout;
    oben->addWidget(wahl);
    oben->addWidget(datum);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(m_kunde);
    layout->addWidget(m_funktion);
    layout->addStretch(1);

    // currentTextChanged also fires while the user types, so the customer frame follows each
    // keystroke, including partial numbers.
    connect(cmbRechnungsNr, &QComboBox::currentTextChanged, m_kunde,
            &Rechnungskundenrahmen::RechnungAnzeigen);
    BefehlVerbinden(cmdDatubBis, &QPushButton::clicked, this,
                    QStringLiteral("frmRechnungBuchen.cmdDatubBis_Click"),
                    [this] { workreports::DatumHeuteSetzen(txtBuchungsdatum); });
}

void frmRechnungBuchen::Aufruf(const QString&) {
    cmbRechnungsNr->clear();
    cmbRechnungsNr->addItems(ZuBuchendeRechnungen());
    // Shows the customer for whatever the refilled combo box now displays, including the empty
    // text when no invoice is waiting.
    m_kunde->RechnungAnzeigen(cmbRechnungsNr->currentText());
}

void frmRechnungBuchen::Buchen() {
    // Surrounding blanks are trimmed, so " 123 " matches the entry "123". findText with its
    // default flags needs an exact, case-sensitive match.
    const QString rechnung = cmbRechnungsNr->currentText().trimmed();
    const int eintrag = cmbRechnungsNr->findText(rechnung);
    if (rechnung.isEmpty() || eintrag < 0) {
        Meldung(rechnung.isEmpty()
                    ? QStringLiteral("Bitte wählen Sie eine Rechnung aus der Liste aus.")
                    : QStringLiteral("Die Rechnung \"%1\" wird nicht zum Buchen angeboten: sie ist "
                                     "nicht vorhanden, bereits gebucht oder storniert. Bitte "
                                     "wählen Sie eine Rechnung aus der Liste aus.")
                          .arg(rechnung),
                Symbol::Warnung);
        return;
    }
    // A true result means a required field was missing. The check reports that case itself, so the
    // method simply stops.
    if (PflichtfelderPruefen({txtBuchungsdatum}))
        return;
    const std::optional<QDate> datum = workreports::DatumAusText(txtBuchungsdatum->text());
    if (!datum) {
        Meldung(QStringLiteral("\"%1\" ist kein gültiges Buchungsdatum. Bitte geben Sie das "
                               "Datum als TT.MM.JJJJ ein.")
                    .arg(txtBuchungsdatum->text()),
                Symbol::Warnung);
        txtBuchungsdatum->setFocus();
        return;
    }
    // The question shows the parsed date in the normalised dd.MM.yyyy form, not the raw text the
    // user typed.
    const QString datumText = datum->toString(QStringLiteral("dd.MM.yyyy"));
    if (!Frage(QStringLiteral("Rechnung ") + rechnung + QStringLiteral(" am ") + datumText +
               QStringLiteral(" buchen?")))
        return;
    QString grund;
    // RechnungBuchen can fill grund with a reason. The log entry always gets it, and the message
    // appends it only when it is not empty.
    if (!RechnungBuchen(rechnung, *datum, &grund)) {
        data::LogbuchSchreiben(90, grund, QStringLiteral("Rechnung konnte nicht gebucht werden"),
                               QStringLiteral("cmdAusfuehren_Click;Formular=RechnungBuchen"));
        Meldung(QStringLiteral("Fehler beim Buchen der Rechnung") +
                    (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund),
                Symbol::Fehler);
        return;
    }
    Meldung(QStringLiteral("Rechnung gebucht"));
    // Removes the entry by the index found before the question was asked.
    cmbRechnungsNr->removeItem(eintrag);
}

} // namespace kalvento::invoicing
