#pragma once
// The payment terms "Zahlungsbedingungen": text, discount days and two discount rates.
// A new term gets one more than the highest number; a term that customers or invoices
// use is not deleted.

#include "codetabellenfenster.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;

namespace kalvento::masterdata {

class frmZahlungsbedingungen : public Codetabellenfenster {
    Q_OBJECT
public:
    explicit frmZahlungsbedingungen(QWidget* parent = nullptr);

    void Hinzufuegen();
    void Bearbeiten();
    void Loeschen();

protected:
    void ZeileAnzeigen() override;

private:
    struct Eingabe {
        int skontotage = 0;
        double skonto1 = 0;
        double skonto2 = 0;
    };
    bool EingabeLesen(Eingabe& eingabe);
    bool TextVergeben(const QString& text, const QVariant& ausser);
    void FelderSchreiben(const Eingabe& eingabe);

    std::array<QLineEdit*, 5> txtZahlungsb{}; // txtZahlungsb(0) … (4)
    QPlainTextEdit* txtBemerkung;             // txtZahlungsb(5)
};

} // namespace kalvento::masterdata
