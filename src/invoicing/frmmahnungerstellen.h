#pragma once
// "Mahnwesen": dunning entries of the printed, open invoices. The list cmbRechnungsNr
// offers every invoice that may be dunned as "Jahr-Nr" (MahnbareRechnungen); choosing one
// shows its customer in the frame "Kundeninformation zur Rechnung". With a level
// (optMahnstufe(1..3), level 1 at opening) the function list creates ("Erzeugen"), deletes
// ("Löschen"), previews ("Vorschau") or prints ("Drucken") the invoice's entry at that
// level; printing marks the entry printed, and a printed entry is not deleted. A number
// typed into the list that is not offered is refused. While the window is open,
// AufrufendesFormular is "Mahnung".

#include "kindfenster.h"
#include "rechnungsleben.h"

#include <QSet>
#include <array>
#include <optional>

class QComboBox;
class QRadioButton;

namespace kalvento::shell {
class Funktionsauswahl;
}

namespace kalvento::invoicing {

class Rechnungskundenrahmen;

class frmMahnungErstellen : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmMahnungErstellen(QWidget* parent = nullptr);
    ~frmMahnungErstellen() override;

    // The list read anew, nothing chosen, level 1 and "Bitte wählen..." again.
    void Aufruf(const QString& modus) override;
    int gewaehlteStufe() const { return m_stufe; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void MarkeFreigeben();
    void ListeLaden();
    void RechnungGewaehlt(const QString& text);
    // The chosen invoice when it is one the list offers; otherwise the user is told.
    std::optional<Rechnungskennung> GewaehlteRechnung();
    void Erzeugen();
    void Loeschen();
    void Ausgeben(bool drucken);

    QComboBox* cmbRechnungsNr;
    std::array<QRadioButton*, 4> optMahnstufe{}; // 1..3; [0] unused
    Rechnungskundenrahmen* m_kunde;
    shell::Funktionsauswahl* m_funktion;
    QSet<QString> m_angeboten; // the invoice texts the list offers
    int m_stufe = 1;
};

} // namespace kalvento::invoicing
