#pragma once
// The backup window "Datensicherung": backs the database up into the program's backup
// folder, optionally with a copy into a folder of the user's choice, and plays a backup
// back in place of the working database. The work itself is done by data/datensicherung.h;
// the window shows its steps and answers.

#include "kindfenster.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalvento::shell {

// The system's folder dialog, titled "Velmar Kalvento 2010 Datensicherung", starting at
// start (the user's documents folder when empty). The chosen folder with a trailing
// separator, or "" when cancelled.
QString OrdnerWaehlen(const QString& start = QString());

class frmDatensicherung : public Kindfenster {
    Q_OBJECT
public:
    explicit frmDatensicherung(QWidget* parent = nullptr);

    void Durchfuehren();   // "&Durchführen"
    void Zurueckspielen(); // "Datensicherung zurückspielen …"

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void OptionGewaehlt(int option);
    void SchrittZeigen(const QString& text);

    QLabel* lblDat;
    std::array<QRadioButton*, 2> optDatensicherung{};
    QLineEdit* txtBackup;
    QPushButton* cmdBackup;
    QPushButton* cmdZurueckspielen;
};

} // namespace kalvento::shell
