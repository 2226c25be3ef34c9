/*
 * A group box of eight selectable labels showing the customer of one invoice. RechnungAnzeigen
 * clears them, reads the customer through RechnungskundeLesen and fills them in. Label 6 holds the
 * fixed " /" between postcode and town and is shown only while a customer is displayed.
 */
#include "rechnungskundenrahmen.h"

#include "logbuch.h"
#include "rechnungsleben.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

namespace kalvento::invoicing {

Rechnungskundenrahmen::Rechnungskundenrahmen(QWidget* parent)
    : QGroupBox(QStringLiteral("Kundeninformation zur Rechnung"), parent) {
    for (int i = 0; i < 8; ++i) {
        m_lblKunde[i] = new QLabel(this);
        m_lblKunde[i]->setObjectName(QStringLiteral("lblKunde(%1)").arg(i));
        m_lblKunde[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // Label 6 keeps this text for its whole life; leeren hides it instead of clearing it.
    m_lblKunde[6]->setText(QStringLiteral(" /"));
    // Number and salutation, name and first name, street, postcode " /" town: one line each.
    auto* zeilen = new QVBoxLayout(this);
    for (const auto& zeile : {std::vector<int>{0, 1}, {2, 3}, {4}, {5, 6, 7}}) {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(4);
        for (int i : zeile)
            reihe->addWidget(m_lblKunde[i]);
        reihe->addStretch(1);
        zeilen->addLayout(reihe);
    }
    m_lblKunde[6]->hide();
}

void Rechnungskundenrahmen::leeren() {
    // Index 6 is skipped so the separator text survives.
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        m_lblKunde[i]->clear();
    m_lblKunde[6]->hide();
}

void Rechnungskundenrahmen::RechnungAnzeigen(const QString& rechnung) {
    leeren();
    std::optional<Rechnungskunde> kunde;
    try {
        kunde = RechnungskundeLesen(rechnung);
    } catch (const data::DbError& fehler) {
        // A read error is logged and the frame stays empty. A customer that is not found also
        // leaves it empty, without logging.
        data::FehlerProtokollieren(fehler, QStringLiteral("Fehler bei Rechnung Anzeigen"),
                                   QStringLiteral("RechnungAnzeigen"));
        return;
    }
    if (!kunde)
        return;
    m_lblKunde[0]->setText(kunde->kundenNr.toString());
    m_lblKunde[1]->setText(kunde->anrede);
    m_lblKunde[2]->setText(kunde->name);
    m_lblKunde[3]->setText(kunde->vorname);
    m_lblKunde[4]->setText(kunde->strasse);
    m_lblKunde[5]->setText(kunde->plz);
    m_lblKunde[6]->show();
    m_lblKunde[7]->setText(kunde->ort);
}

} // namespace kalvento::invoicing
