#pragma once
// The number-range editor "Nummerkreise": walks the counters of NummernKreise and sets the
// value of the one shown ("Bearbeiten" in the function list). Holds its database and
// result open while it is shown.
//
// Other workstations draw numbers while the window is open, so the value shown is read
// from the file whenever a counter is shown, and saving refuses to overwrite a counter
// that changed since: the user is told and sees the current value. The value can be typed
// only in "Bearbeiten"; a typed value not stored makes walking on and closing ask
// "Änderungen speichern?".

#include "database.h"
#include "kindfenster.h"

#include <array>
#include <optional>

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

protected:
    void AenderungenSpeichern() override;
    void AenderungenVerwerfen() override;

private:
    // The stored value of the counter shown; nullopt when it is gone.
    std::optional<int> GespeicherterWert();

    std::array<QLineEdit*, 3> txtNummerkreise{};
    Funktionsauswahl* m_funktion;
    Datensatznavigation* m_navigation;
    data::Database m_db;
    data::Recordset m_rs;
    std::optional<int> m_gezeigterWert; // the stored value when it was shown
};

} // namespace kalvento::shell
