#pragma once
// Projects "Projektverwaltung": Aufruf("Erstellen") for a new project, Aufruf("Bearbeiten")
// to walk every project. Tab "Projekt" holds the customer, the software product (locked
// products are not offered), the lead, the planned start and end, the budget and the memo;
// tab "Positionen" one position at a time ("&Neu / Bearbeiten" stores it; a new project is
// created with its first position); tab "Übersicht" the positions with the totals of cost,
// margin and duration. Projects are locked, never deleted; the project sheet is printed
// through the report runner.

#include "kopfpositionsfenster.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace kalvento::catalogue {

struct Projektkopf;
struct Projektposition;

class frmProjekt : public Kopfpositionsfenster {
    Q_OBJECT
public:
    explicit frmProjekt(QWidget* parent = nullptr);

    // The functions of the list.
    void Aendern();
    void Loeschen();
    void Ausgeben(bool drucken);

    void PositionSpeichern() override; // "&Neu / Bearbeiten"
    void PositionLoeschen();           // "&Löschen"

protected:
    data::Recordset KoepfeLesen(data::Database& db) override;
    data::Recordset PositionenLesen(data::Database& db, int nummer) override;
    void FelderLeeren() override;
    void ListenFuellen() override;
    void KopfAnzeigen(const data::Recordset& kopf) override;
    void PositionAnzeigen(const data::Recordset& position) override;
    void NeuePositionBeginnen(int nummer) override;
    int NaechstePosition(int nummer) override;
    void UebersichtFuellen() override;
    QWidget* ErstesFeld() const override;
    QList<QWidget*> Kopffelder() const override;
    QList<QWidget*> Positionsfelder() const override;
    void KopfSpeichern() override { Aendern(); }

private:
    QWidget* ProjektSeite();
    QWidget* PositionsSeite();
    QWidget* UebersichtSeite();
    void Verbinden();
    void KundeZeigen(int kundenNr);
    void SoftwareZeigen(int softwareID);
    void SoftwareWaehlen(int softwareID); // also a locked product a shown project uses
    void SoftwarelisteFuellen();
    void KundenlisteFuellen();
    void TabelleGeaendert(const QString& tabelle); // another window stored rows
    int KundenNr() const;
    int SoftwareNr() const;
    std::optional<Projektkopf> KopfAusFeldern();
    std::optional<Projektposition> PositionAusFeldern();

    QComboBox* cmbKunde;
    std::array<QLineEdit*, 6> txtKunde{};
    QComboBox* cmbSoftware;
    std::array<QLineEdit*, 2> txtSoftware{};
    std::array<QWidget*, 2> txtProjekt{}; // (1) is the multi-line memo
    QCheckBox* chkSperreKopf;
    QComboBox* cmbMitarbeiter;
    QLineEdit* txtDatumVon;
    QLineEdit* txtDatumBis;
    QPushButton* cmdDatumVon;
    QPushButton* cmdDatumBis;
    QCheckBox* chkBudgetJN;
    QLineEdit* txtProjektkosten;
    QCheckBox* chkErledigtJN;

    std::array<QLabel*, 2> lblProjektUberschrift{};
    QLineEdit* txtPositionID;
    QCheckBox* chkSperreposition;
    std::array<QWidget*, 5> txtPosition{}; // (1) is multi-line
    QCheckBox* chkAbgeschlossenJN;
    QPushButton* cmdNew;
    QPushButton* cmdDelete;

    QTreeWidget* lvTable;
    QLabel* lblStunden;
    QLabel* lblSumme;
    QPlainTextEdit* txtHilfstext;

    QList<int> m_kundenNummern; // the entries of cmbKunde, ascending
    int m_zusatzSoftware = 0;   // a locked product added to the list for the shown project
};

} // namespace kalvento::catalogue
