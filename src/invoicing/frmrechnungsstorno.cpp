/*
 * Cancels a current-year invoice, chosen from the numbers that StornierbareRechnungen returns,
 * with a typed reason. Aufruf sets the year and fills the number list. Stornieren checks the typed
 * number against that list, asks for confirmation and calls RechnungsStornierung. After success it
 * removes the number from the list and clears the reason. Database errors are logged and shown,
 * and the entry stays unchanged.
 */
#include "frmrechnungsstorno.h"

#include "befehlsgrenze.h"
#include "dberror.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "rechnungsleben.h"
#include "statuszeile.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace kalvento::shell;

namespace kalvento::invoicing {

frmRechnungsStorno::frmRechnungsStorno(QWidget* parent) : Kindfenster(parent) {
    setObjectName(QStringLiteral("frmRechnungsStorno"));
    setWindowTitle(QStringLiteral("Rechnungs-Storno"));

    auto* nummerText = new QLabel(QStringLiteral("Rechnung Nr:"), this);
    txtRechnungsJahr = new QLineEdit(this);
    txtRechnungsJahr->setObjectName(QStringLiteral("txtRechnungsJahr"));
    // The year is set only by Aufruf, to the current year, and Stornieren reads it back.
    txtRechnungsJahr->setReadOnly(true);
    txtRechnungsJahr->setFocusPolicy(Qt::NoFocus);
    txtRechnungsJahr->setMaximumWidth(
        txtRechnungsJahr->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    cmbRechnungNr = new QComboBox(this);
    cmbRechnungNr->setObjectName(QStringLiteral("cmbRechnungNr"));
    // Editable so a number can be typed. NoInsert keeps typed text out of the list, so the
    // findText check below accepts only numbers that were offered.
    cmbRechnungNr->setEditable(true);
    cmbRechnungNr->setInsertPolicy(QComboBox::NoInsert);
    cmbRechnungNr->setToolTip(QStringLiteral("Suchen Sie eine existierende Rechnungsnummer aus"));
    cmbRechnungNr->setMinimumContentsLength(8);
    nummerText->setBuddy(cmbRechnungNr);

    auto* grundText =
        new QLabel(QStringLiteral("Sie können einen Grund für die Stornierung eingeben"), this);
    txtStorno = new QPlainTextEdit(this);
    txtStorno->setObjectName(QStringLiteral("txtStorno"));
    txtStorno->setTabChangesFocus(true);
    grundText->setBuddy(txtStorno);

    cmdStorno = new QPushButton(QStringLiteral("&Stornierung durchführen"), this);
    cmdStorno->setObjectName(QStringLiteral("cmdStorno"));
    cmdStorno->setToolTip(QStringLiteral("Rechnungskopie erzeugen und anzeigen"));
    // The button starts disabled and is enabled by the textChanged handler below once a reason is
    // typed.
    cmdStorno->setEnabled(false);

    auto* raster = new QGridLayout(this);
    raster->addWidget(nummerText, 0, 0);
    raster->addWidget(txtRechnungsJahr, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("-"), this), 0, 2);
    raster->addWidget(cmbRechnungNr, 0, 3);
    raster->setColumnStretch(4, 1);
    raster->addWidget(grundText, 1, 0, 1, 5);
    raster->addWidget(txtStorno, 2, 0, 1, 5);
    raster->addWidget(cmdStorno, 3, 3, 1, 2, Qt::AlignRight);

    // A cancellation always has a reason.
    connect(txtStorno, &QPlainTextEdit::textChanged, this,
            [this] { cmdStorno->setEnabled(!txtStorno->toPlainText().trimmed().isEmpty()); });
    BefehlVerbinden(cmdStorno, &QPushButton::clicked, this,
                    QStringLiteral("frmRechnungsStorno.cmdStorno_Click"), [this] { Stornieren(); });
}

void frmRechnungsStorno::Aufruf(const QString&) {
    StatuszeileSetzen(QStringLiteral("Rechnungsstonierung durchführen..."));
    const int jahr = QDate::currentDate().year();
    txtRechnungsJahr->setText(QString::number(jahr));
    // The list is cleared before refilling, so repeated calls do not duplicate numbers.
    cmbRechnungNr->clear();
    for (int nummer : StornierbareRechnungen(jahr))
        cmbRechnungNr->addItem(QString::number(nummer));
    if (cmbRechnungNr->count() == 0)
        Meldung(QStringLiteral("Keine bestehenden Rechnungen vorhanden."), Symbol::Information,
                QStringLiteral("Hinweis"));
}

void frmRechnungsStorno::Stornieren() {
    // A true result from the check ends the command here.
    if (PflichtfelderPruefen({cmbRechnungNr}))
        return;
    const QString nummer = cmbRechnungNr->currentText().trimmed();
    // findText needs an exact match of the trimmed text; a typed " 42" becomes "42", and a number
    // not in the list gives -1.
    const int eintrag = cmbRechnungNr->findText(nummer);
    if (eintrag < 0) {
        Meldung(QStringLiteral("Die Rechnung %1-%2 kann hier nicht storniert werden: storniert "
                               "wird nur eine gedruckte, nicht gebuchte Rechnung des laufenden "
                               "Jahres. Bitte wählen Sie eine Nummer aus der Liste aus.")
                    .arg(txtRechnungsJahr->text(), nummer),
                Symbol::Warnung);
        return;
    }
    if (!Frage(QStringLiteral("Soll die Rechnung ") + nummer +
                   QStringLiteral(" wirklich storniert werden?"),
               true))
        return;
    // The year comes from the field, so it is the year whose numbers were listed.
    const int jahr = txtRechnungsJahr->text().toInt();
    try {
        RechnungsStornierung(nummer.toInt(), jahr, txtStorno->toPlainText());
    } catch (const data::DbError& fehler) {
        data::FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Rechnung stornieren."),
                                   QStringLiteral("frmRechnungsStorno.cmdStorno_Click"));
        Meldung(QStringLiteral("Beim setzten des Verarbeitungsstatus trat ein Fehler auf!\n\n") +
                    fehler.text(),
                Symbol::Fehler);
        return;
    }
    Meldung(QStringLiteral("Rechnung: %1-%2 wurde erfolgreich stoniert!").arg(jahr).arg(nummer));
    // The index found above is still valid, because the list is not changed in between.
    cmbRechnungNr->removeItem(eintrag);
    // Clearing the reason disables the button again through textChanged.
    txtStorno->clear();
}

} // namespace kalvento::invoicing
