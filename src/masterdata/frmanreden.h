#pragma once
// The salutation list "Anreden...": shows every salutation, adds new ones, removes unused
// ones, and hands the chosen one to the customer window ("&Verwenden" or a double click).

#include "kindfenster.h"

class QListWidget;
class QPushButton;

namespace kalvento::masterdata {

class frmAnreden : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmAnreden(QWidget* parent = nullptr);

    void ListeLaden();
    void Hinzufuegen();
    void Loeschen();
    void Verwenden();

private:
    void AuswahlGeaendert();
    void KundenfensterAktualisieren();

    QListWidget* lstAnreden;
    QPushButton* cmbAdd;
    QPushButton* cmdDelete;
    QPushButton* cmbOK;
};

// The next salutation ID: one more than the highest, 1 for an empty table.
int NaechsteAnredeID();

} // namespace kalvento::masterdata
