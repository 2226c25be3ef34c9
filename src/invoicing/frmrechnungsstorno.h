#pragma once
// "Rechnungs-Storno": cancels a printed, not yet posted invoice of the current year with a
// reason. The invoice stays in the database and in the lists, marked as cancelled; its
// reason, date and user are kept in its history. The number must be one of the list, and
// "&Stornierung durchführen" is enabled only while a reason is typed.

#include "kindfenster.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kalvento::invoicing {

class frmRechnungsStorno : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmRechnungsStorno(QWidget* parent = nullptr);

    void Aufruf(const QString& modus) override; // fills the list again
    void Stornieren();                          // "&Stornierung durchführen"

private:
    QLineEdit* txtRechnungsJahr;
    QComboBox* cmbRechnungNr;
    QPlainTextEdit* txtStorno;
    QPushButton* cmdStorno;
};

} // namespace kalvento::invoicing
