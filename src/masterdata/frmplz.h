#pragma once
// The postcodes "Postleitzahlen & Vorwahlen": postcode, town and dialling code, which
// the customer window and the company record look up.

#include "schluesseltabellenfenster.h"

namespace kalvento::masterdata {

class frmPLZ : public Schluesseltabellenfenster {
    Q_OBJECT
public:
    explicit frmPLZ(QWidget* parent = nullptr);
};

} // namespace kalvento::masterdata
