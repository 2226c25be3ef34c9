#pragma once
// The record navigation "<<", "<", ">", ">>" of every record window.
//
//     m_navigation = new Datensatznavigation(this);          // creates cmdNav(0) … cmdNav(3)
//     layout->addWidget(m_navigation);
//     m_navigation->verbinden(&m_rs, [this] { DatensatzAnzeigen(); });
//
// A click moves the recordset (first / previous / next / last; "<" at the first row stays
// there, ">" at the last row stays there), shows the row through the callback and then
// enables the buttons by position: "<<" and "<" are disabled on the first row, ">" and ">>"
// on the last. Call aktualisieren() after the window moved the recordset itself (after a
// search, adding or deleting a row). Errors 0, 94 and 3021 are passed over; any other
// error is shown as "Fehler ist aufgetreten: …" with the caption "FEHLER" and ends the step.
//
// Page Up / Page Down step to the previous / next row, Ctrl+Home / Ctrl+End to the first /
// last (named in the tooltips). Before a step leaves the row, the child window is asked
// whether it may (unsaved changes, kindfenster.h); after it, the row shown counts as stored.

#include <QWidget>
#include <array>
#include <functional>

class QPushButton;

namespace kalvento::data {
class Recordset;
class DbError;
} // namespace kalvento::data

namespace kalvento::shell {

// "Fehler ist aufgetreten: " with the error's text, caption "FEHLER", error icon.
void FehlerAnzeigen(const QString& text);

// The record windows' rule for navigation errors: true when the error is passed over
// (0, 94, 3021); otherwise shows the "FEHLER" message and returns false.
bool NavigationsfehlerBehandeln(int nummer, const QString& text);

class Datensatznavigation : public QWidget {
    Q_OBJECT
public:
    enum Knopf { Erster = 0, Vorheriger = 1, Naechster = 2, Letzter = 3 };

    explicit Datensatznavigation(QWidget* parent = nullptr);
    void verbinden(data::Recordset* datensatz, std::function<void()> anzeigen);
    QPushButton* knopf(int index) const { return m_knoepfe.at(index); }

    void schritt(int index); // what clicking cmdNav(index) does
    void aktualisieren();    // enabling from the current position

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void bewegen(int index);
    bool m_tastenEingerichtet = false;
    std::array<QPushButton*, 4> m_knoepfe{};
    data::Recordset* m_datensatz = nullptr;
    std::function<void()> m_anzeigen;
};

} // namespace kalvento::shell
