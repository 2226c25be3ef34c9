#pragma once
// "Rechnung - Nachdruck": the invoices of a year (of one month, or of the whole year when no
// month is chosen) with gross and net amounts, due date and the printed/posted/credit-note
// marks, and their totals. For the invoice chosen in the list: preview and print as the
// original or a copy, posting (today, or on a date chosen in the calendar that a double
// click shows over the row), cancelling with a reason, and its history.
//
// Amounts are exact cents (rechnungsuebersicht.h). A credit note's amounts show and count
// negative; a cancelled invoice stays in the list, struck through, and counts nothing.
// Printing an invoice that was not printed yet marks it as printed, as the editor does; a
// posted or cancelled invoice keeps its status. Commands need exactly one chosen line.

#include "kindfenster.h"
#include "rechnungsuebersicht.h"

#include <array>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalvento::shell {
class Funktionsauswahl;
}

namespace kalvento::invoicing {

class frmRechnungsberichtNachdruck : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmRechnungsberichtNachdruck(QWidget* parent = nullptr);

    void Aufruf(const QString& modus) override; // refreshes
    void Aktualisieren();
    void Ausgeben(bool drucken);
    void Buchen();
    void Stornieren();
    void VerlaufAnzeigen();
    QSize sizeHint() const override;

private:
    void ListeFuellen();
    void SummenZeigen();
    void MarkierteZeigen();
    // The invoice of the one chosen line; nullptr (the user was told) without exactly one.
    const Rechnungslistenzeile* GewaehlteRechnung() const;
    // Reads the list again and chooses the invoice's line again.
    void NeuLadenUndWaehlen(int nummer, int jahr);
    void KalenderZeigen(QTreeWidgetItem* zeile);
    void KalenderGewaehlt(const QDate& datum);

    QComboBox* cmbJahr;
    QComboBox* cmbMonat;
    std::array<QRadioButton*, 2> optKopie{};
    shell::Funktionsauswahl* m_funktion;
    QTreeWidget* lvTable;
    QLabel* lblBrutto;
    QLabel* lblNetto;
    QLabel* lblMwSt;
    QLabel* lblMarkiert;
    QCalendarWidget* sevM;
    QList<Rechnungslistenzeile> m_zeilen; // what the list shows, line i is m_zeilen[i]
    int m_kalenderZeile = -1;             // the line the calendar posts
};

} // namespace kalvento::invoicing
