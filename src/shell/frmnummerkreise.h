#pragma once
// The number-range editor "Nummerkreise": walks the counters of NummernKreise and sets the
// value of the one shown ("Bearbeiten" in the function list). Holds its database and
// result open while it is shown.

#include "database.h"
#include "kindfenster.h"

#include <array>

class QLabel;
class QLineEdit;

namespace kalvento::shell {

class Datensatznavigation;
class Funktionsauswahl;

class frmNummerkreise : public Kindfenster {
    Q_OBJECT
public:
    explicit frmNummerkreise(QWidget* parent = nullptr);
    ~frmNummerkreise() override;

    void Aufruf(const QString& modus) override;
    void DatensatzAnzeigen();
    void Bearbeiten(); // "&Ausführen" with "Bearbeiten"

private:
    std::array<QLineEdit*, 3> txtNummerkreise{};
    Funktionsauswahl* m_funktion;
    Datensatznavigation* m_navigation;
    data::Database m_db;
    data::Recordset m_rs;
};

} // namespace kalvento::shell
