#pragma once
// The bank codes "Bankleitzahlen": code, bank name and two short names. The code is a
// number of at most eight digits.

#include "schluesseltabellenfenster.h"

namespace kalvento::masterdata {

class frmBLZ : public Schluesseltabellenfenster {
    Q_OBJECT
public:
    explicit frmBLZ(QWidget* parent = nullptr);

protected:
    std::optional<QVariant> SchluesselWert(bool melden) const override;
};

} // namespace kalvento::masterdata
