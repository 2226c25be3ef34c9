#pragma once
// The company record "Firmenstamm": the company's own address, bank details, tax number
// and logo, printed as letterhead. Edits the one row of Adressen and creates it when the
// table is empty. "&Speichern" reports success only after the row was really stored.
// Closing with changes not stored (a field or the logo) asks "Änderungen speichern?".

#include "kindfenster.h"

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kalvento::masterdata {

class frmFirmenInfo : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmFirmenInfo(QWidget* parent = nullptr);

    void Laden();
    // The sector list anew (a sector was added or renamed meanwhile); the chosen sector
    // stays chosen, under its new name.
    void BranchenLaden();
    bool Speichern(); // true when the row was stored
    void Durchsuchen();
    void Einlesen();
    // Shows the picture of the path (no picture when the file is missing or unreadable);
    // the path stays in the label either way.
    void LogoAnzeigen(const QString& pfad);
    bool logoGeladen() const;

    // The file dialog's filter: the common picture formats.
    static QString LogoFilter();

protected:
    bool AenderungenOffen() const override;
    void AenderungenSpeichern() override;
    void AenderungenVerwerfen() override;

private:
    QLineEdit* Textfeld(int index, const QString& tooltip = QString());
    // IBAN (check digits), country code and BIC (form); a wrong one is named and gets the
    // focus.
    bool AngabenPruefen();

    QTabWidget* m_register;
    QComboBox* cmbAnrede;
    QMap<int, QLineEdit*> txt; // txt(1) … txt(15) as their index says
    QComboBox* cmbPLZ;
    QComboBox* cmbORT;
    QPushButton* cmdEinlesen;
    QComboBox* cmbBranche;
    QPlainTextEdit* txtBemerkung;
    QLabel* PicLogo;
    QLabel* lblLogo;
    QPushButton* cmdDurchsuchen;
    QPushButton* cmdSpeichern;
    QString m_logoGespeichert; // the logo path as loaded or stored
};

} // namespace kalvento::masterdata
