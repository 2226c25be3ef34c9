#pragma once
// The VAT rates "Mehrwertsteuer". A new rate's number comes from the number range "MwSt";
// a rate exists only once. Rates are not deleted: invoices keep the rate they were
// written with.

#include "codetabellenfenster.h"

#include <optional>

namespace kalvento::masterdata {

class frmUst : public Codetabellenfenster {
    Q_OBJECT
public:
    explicit frmUst(QWidget* parent = nullptr);

    void Hinzufuegen();
    void Bearbeiten();

protected:
    void ZeileAnzeigen() override;

private:
    std::optional<double> SatzLesen();

    QLineEdit* txtUst0;
    QLineEdit* txtUst1;
};

} // namespace kalvento::masterdata
