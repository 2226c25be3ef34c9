#pragma once
// "Mahnstufen": the three dunning levels as master data. Choosing a level with
// optMahnstufe(1..3) shows its title, days, fee, grace period and letter texts;
// "&Speichern / Ändern" stores them (MahnstufeSpeichern), "&Abbrechen" closes. Nothing is
// chosen at opening, and saving before a level is chosen is refused. Days and grace period
// take two digits, the fee a German amount (shown as "5,00" once the field is left), the
// texts 400 characters; empty numbers are stored as 0.

#include "kindfenster.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kalvento::invoicing {

class frmMahnstufen : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmMahnstufen(QWidget* parent = nullptr);

    void StufeWaehlen(int stufe);
    void Speichern(); // "&Speichern / Ändern"
    int gewaehlteStufe() const { return m_stufe; }
    QSize sizeHint() const override;

private:
    void FelderLeeren();

    std::array<QRadioButton*, 4> optMahnstufe{}; // 1..3; [0] unused
    std::array<QLineEdit*, 4> txtMahnstufe{};    // Bezeichnung, Mahntage, Gebühren, Nachfrist
    QPlainTextEdit* txtKopftext;                 // txtMahnstufe(4)
    QPlainTextEdit* txtFusstext;                 // txtMahnstufe(5)
    QPushButton* cmdSpeichern;
    QPushButton* cmdAbbrechen;
    int m_stufe = 0; // 0 until a level is chosen
};

} // namespace kalvento::invoicing
