#pragma once
// The login window "System-Anmeldung", shown modally at start-up (DialogAusfuehren).
// A successful "OK" sets the values of the logged-in user, applies the rights to the main
// window, writes the login log and starts the main window's timer.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kalvento::shell {

class frmMDI;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(frmMDI* hauptfenster, QWidget* parent = nullptr);

    void OK();
    void Abbrechen() { reject(); }

protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Laden();
    void KennwortMerken(const QString& anwender);

    frmMDI* m_hauptfenster;
    QComboBox* cmdAnwender;
    QLineEdit* txtPassword;
    QLineEdit* txtComputer;
    QCheckBox* chkKennwort;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace kalvento::shell
