#pragma once
// The yearly hours statistics "Arbeitsauswertung (pro Jahr)": for the chosen year and user
// one line per month with hours, hours charged and hours not charged, and below it the
// year's total line "Jahres-Billanz:". It computes again on every choice of year or user.
// A user without administrator rights sees only their own hours (anwenderauswahl.h).

#include "kindfenster.h"

class QComboBox;
class QTreeWidget;

namespace kalvento::workreports {

class frmArbeitszeitGesamt : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmArbeitszeitGesamt(QWidget* parent = nullptr);

    // Fills the user list again (the rights may have changed since) and computes.
    void Aufruf(const QString& modus) override;
    void Berechnen();
    QSize sizeHint() const override;

private:
    QComboBox* cmbJahr;
    QComboBox* cmbMirarbeiter;
    QTreeWidget* lvTable;
    QTreeWidget* lvTableGesamt;
};

} // namespace kalvento::workreports
