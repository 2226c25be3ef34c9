#pragma once
// The program lock "Programm gesperrt": modal, without close box; only the logged-in user
// with the password exactly as typed at login unlocks it.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kalvento::shell {

class frmProgrammSperren : public QDialog {
    Q_OBJECT
public:
    explicit frmProgrammSperren(QWidget* parent = nullptr);
    void Entsperren();
    bool entsperrt() const { return m_entsperrt; }

    void reject() override; // Escape does not unlock

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    QLineEdit* txtUsername;
    QLineEdit* txtPasswort;
    QPushButton* cmdEntsperren;
    bool m_entsperrt = false;
};

} // namespace kalvento::shell
