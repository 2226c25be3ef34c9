#pragma once
// "Rechnung aus Arbeitsbericht erstellen ...": a printed work report (status 20) becomes a
// new invoice in one step, with one position per work position or one position with an
// alternative text, its travel costs, and optionally its header and footer texts; the work
// report becomes invoiced (50). The list offers every work report in status 20 as
// "Jahr-Nr"; choosing one shows its customer and positions. After a creation the window
// starts over, so the list no longer offers the converted report. The rule itself is
// RechnungAusArbeitsbericht (rechnungausarbeitsbericht.h); this window only maps controls.

#include "kindfenster.h"

#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kalvento::invoicing {

class frmRechnungAusArbeitsb : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmRechnungAusArbeitsb(QWidget* parent = nullptr);

    // Shows the window as it opens: the list filled anew, nothing chosen, the options at
    // their defaults and "&Ausführen" disabled.
    void Aufruf(const QString& modus) override;
    void ArbeitsberichtGewaehlt();
    void Ausfuehren(); // "&Ausführen"
    QSize sizeHint() const override;

private:
    void Oeffnen();       // the list read anew, then Grundstellung
    void Grundstellung(); // nothing chosen, the options at their defaults
    void OptionGewechselt();

    QComboBox* cmdArbeitsberichtNr;
    QStringList m_eigentuemer; // the user of each entry, whose report the customer lookup reads
    std::array<QLabel*, 8> lblKunde{};
    QListWidget* lstPositionen;
    std::array<QRadioButton*, 2> optPositionText{};
    QPlainTextEdit* txtAlternativtext;
    std::array<QCheckBox*, 2> chkTexte{};
    QCheckBox* chkMwSt;
    QPushButton* cmdAusfuehren;
};

} // namespace kalvento::invoicing
