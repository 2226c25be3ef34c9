#pragma once
// The exit dialog "Programm beenden?": lock the program ("Abmelden") or end it
// ("Programm beenden", which saves the window settings and writes the logout time).

#include "kindfenster.h"

#include <array>

class QPushButton;
class QRadioButton;

namespace kalvento::shell {

class frmBeenden : public Kindfenster {
    Q_OBJECT
public:
    explicit frmBeenden(QWidget* parent = nullptr);
    void Beenden(); // the button

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void BeschriftungSetzen();
    std::array<QRadioButton*, 2> optBeenden{};
    QPushButton* cmdBeenden;
};

} // namespace kalvento::shell
