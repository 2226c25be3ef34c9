#pragma once
// The frame "Kundeninformation zur Rechnung" of the posting and dunning windows: the labels
// lblKunde(0..7) with customer number, salutation, name, first name, street, postcode, " /"
// and town of the invoice chosen in the window.

#include <QGroupBox>
#include <array>

class QLabel;

namespace kalvento::invoicing {

class Rechnungskundenrahmen : public QGroupBox {
    Q_OBJECT
public:
    explicit Rechnungskundenrahmen(QWidget* parent = nullptr);

    // Shows the customer of the invoice text "Jahr-Nr". An invoice that does not exist
    // empties the labels, so no customer stands beside a number that is not theirs. A
    // database error is logged ("Fehler bei Rechnung Anzeigen") and leaves the labels empty.
    void RechnungAnzeigen(const QString& rechnung);
    void leeren();

    QLabel* lblKunde(int index) const { return m_lblKunde.at(index); }

private:
    std::array<QLabel*, 8> m_lblKunde{};
};

} // namespace kalvento::invoicing
