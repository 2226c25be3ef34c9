#pragma once
// The revenue accounts "Erlöskonten" of the booking journal: account number and remark.
// A new account gets one more than the highest number (1 in an empty table); an account
// number exists only once, and an account that journal entries use is not deleted.

#include "codetabellenfenster.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;

namespace kalvento::masterdata {

class frmErloeskonten : public Codetabellenfenster {
    Q_OBJECT
public:
    explicit frmErloeskonten(QWidget* parent = nullptr);

    void Hinzufuegen();
    void Bearbeiten();
    void Loeschen();

protected:
    void ZeileAnzeigen() override;

private:
    bool KontoVergeben(const data::DbError& fehler);

    std::array<QLineEdit*, 2> txtErloeskonto{}; // txtErloeskonto(0), (1)
    QPlainTextEdit* txtBemerkung;               // txtErloeskonto(2)
};

} // namespace kalvento::masterdata
