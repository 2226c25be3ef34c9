#pragma once
// The software catalogue "Softwareverwaltung": Aufruf("Erstellen") for a new product,
// Aufruf("Bearbeiten") to walk every product. Tab "Software" holds the product, tab
// "Module" one module at a time ("&Neu / Bearbeiten" stores it; the product is created with
// its first module when it has no number yet), tab "Übersicht" the modules with the total
// cost and margin. Products are locked, never deleted; the product sheet is printed
// through the report runner.

#include "kopfpositionsfenster.h"

#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace kalvento::catalogue {

struct Softwarekopf;
struct Softwaremodul;

class frmSoftware : public Kopfpositionsfenster {
    Q_OBJECT
public:
    explicit frmSoftware(QWidget* parent = nullptr);

    // The functions of the list.
    void Hinzufuegen();
    void Aendern();
    void Loeschen();
    void Ausgeben(bool drucken);

    void ModulSpeichern(); // "&Neu / Bearbeiten"
    void ModulLoeschen();  // "&Löschen"

protected:
    data::Recordset KoepfeLesen(data::Database& db) override;
    data::Recordset PositionenLesen(data::Database& db, int nummer) override;
    void FelderLeeren() override;
    void KopfAnzeigen(const data::Recordset& kopf) override;
    void PositionAnzeigen(const data::Recordset& modul) override;
    void NeuePositionBeginnen(int nummer) override;
    int NaechstePosition(int nummer) override;
    void UebersichtFuellen() override;
    QWidget* ErstesFeld() const override;
    QList<QWidget*> Kopffelder() const override;
    QList<QWidget*> Positionsfelder() const override;
    void KopfSpeichern() override { Aendern(); }
    void PositionSpeichern() override { ModulSpeichern(); }

private:
    QWidget* SoftwareSeite();
    QWidget* ModulSeite();
    QWidget* UebersichtSeite();
    void Verbinden();
    Softwarekopf KopfAusFeldern() const;
    std::optional<Softwaremodul> ModulAusFeldern();
    void BeschreibungZeigen(const QString& name, const QString& version);

    std::array<QWidget*, 6> txtSoftware{}; // (2) is multi-line
    QCheckBox* chkSperreKopf;

    std::array<QLabel*, 2> lblSoftwareBeschreibung{};
    QLineEdit* txtModulID;
    QCheckBox* chkSperreModule;
    std::array<QWidget*, 4> txtModul{}; // (1) is multi-line
    QPushButton* cmdNew;
    QPushButton* cmdDelete;

    QTreeWidget* lvTable;
    QLabel* lblStunden;
    QLabel* lblSumme;
    QPlainTextEdit* txtHilfstext;
};

} // namespace kalvento::catalogue
