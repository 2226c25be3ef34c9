#pragma once
// "Rechnungsauswertung (pro Jahr)": a user's invoices of a year per month, by the month of
// the invoice date or of the posting date ("Noch Offen" for the invoices not yet posted),
// with hours, net and gross revenue and VAT, the year's total line "Jahres-Billanz:" and
// preview and print of the statistic. It computes again on every choice of year, user or
// order. A user without administrator rights sees only their own invoices
// (anwenderauswahl.h).

#include "kindfenster.h"

#include <array>

class QComboBox;
class QRadioButton;
class QTreeWidget;

namespace kalvento::shell {
class Funktionsauswahl;
}

namespace kalvento::invoicing {

class frmRechnungGesamt : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmRechnungGesamt(QWidget* parent = nullptr);

    // Fills the user list again (the rights may have changed since) and computes.
    void Aufruf(const QString& modus) override;
    void Berechnen();
    void Ausgeben(bool drucken);
    QSize sizeHint() const override;

private:
    void JahrEingegeben();

    QComboBox* cmbJahr;
    QComboBox* cmbMirarbeiter;
    std::array<QRadioButton*, 2> optSortiert{};
    QTreeWidget* lvTable;
    QTreeWidget* lvTableGesamt;
    shell::Funktionsauswahl* m_funktion;
    // What the lists show; printing takes these, not fields changed since.
    int m_jahr = 0;
    QString m_anwender;
};

} // namespace kalvento::invoicing
