#pragma once
// The sectors "Branchen" the company record picks from. A new sector's number comes from
// the number range "Branche"; a name is given only once. Sectors are not deleted.

#include "codetabellenfenster.h"

class QLineEdit;

namespace kalvento::masterdata {

class frmBranchen : public Codetabellenfenster {
    Q_OBJECT
public:
    explicit frmBranchen(QWidget* parent = nullptr);

    void Hinzufuegen();
    void Bearbeiten();

protected:
    void ZeileAnzeigen() override;

private:
    bool NameVergeben(const QString& name, const QVariant& ausser);

    QLineEdit* txtBranchen0;
    QLineEdit* txtBranchen1;
};

} // namespace kalvento::masterdata
