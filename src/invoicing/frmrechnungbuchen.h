#pragma once
// "Rechnung buchen": posts an invoice that is neither posted nor cancelled (of any year,
// printed or not) on a posting date. The invoice must be one of the list; the date must be
// a real date; the user confirms; a posted invoice leaves the list. Every refusal and
// failure is told in German and changes nothing.

#include "kindfenster.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kalvento::shell {
class Funktionsauswahl;
}

namespace kalvento::invoicing {

class Rechnungskundenrahmen;

class frmRechnungBuchen : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmRechnungBuchen(QWidget* parent = nullptr);

    void Aufruf(const QString& modus) override; // fills the list again
    void Buchen();                              // "&Ausführen" with "Buchen"

private:
    QComboBox* cmbRechnungsNr;
    Rechnungskundenrahmen* m_kunde;
    QLineEdit* txtBuchungsdatum;
    QPushButton* cmdDatubBis;
    shell::Funktionsauswahl* m_funktion;
};

} // namespace kalvento::invoicing
