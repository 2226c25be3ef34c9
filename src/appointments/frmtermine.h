#pragma once
// The appointment book "Terminplaner": Aufruf("Erstellen") to enter new appointments,
// Aufruf("Bearbeiten") to walk, change and delete the logged-in user's appointments (the
// list is read when the window is called; appointments added meanwhile appear when it is
// called again). Tab "Eingabe" holds one appointment, tab "Übersicht" lists a user's
// appointments of a month and prints that list through the report runner. The window only
// maps fields; the rules are in termine.h.

#include "database.h"
#include "kindfenster.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kalvento::shell {
class Datensatznavigation;
class Funktionsauswahl;
} // namespace kalvento::shell

namespace kalvento::appointments {

struct Termin;

class frmTermine : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmTermine(QWidget* parent = nullptr);
    ~frmTermine() override;

    void Aufruf(const QString& modus) override;
    const QString& modus() const { return m_modus; }

    // The functions of the list.
    void Hinzufuegen();
    void Bearbeiten();
    void Loeschen();
    void Ausgeben(bool drucken);
    void Anzeigen(); // "An&zeigen"

    QSize sizeHint() const override;

private:
    QWidget* EingabeSeite();
    QWidget* UebersichtSeite();
    void Verbinden();

    void EingabefelderLeeren();
    void KundenlisteFuellen();
    void KundeZeigen(int kundenNr);
    void TerminAnzeigen();
    void DatumVerlassen(QLineEdit* feld);
    void ErinnerungUmgeschaltet(bool an);
    // The fields as an appointment; nullopt after telling the user what is wrong.
    std::optional<Termin> TerminAusFeldern();
    bool TerminGewaehlt(const QString& fehlt); // an appointment of the list is shown
    void NavigationNachLoeschen();

    QString m_modus;
    data::Database m_db;
    data::Recordset m_liste; // the user's appointments ("Bearbeiten")
    int m_terminID = 0;      // the appointment of the list the fields show; 0: none

    QLineEdit* txtTerminID;
    QLineEdit* txtTerminJahr;
    QLineEdit* txtAnwender;
    QLineEdit* txtDatumAnlage;
    QTabWidget* ssTab;
    shell::Datensatznavigation* m_navigation;
    shell::Funktionsauswahl* m_funktion;

    QComboBox* cmbKunde;
    QPushButton* cmdSuchen;
    std::array<QLineEdit*, 6> txtKunde{};
    std::array<QWidget*, 6> txtTermine{}; // (0) and (5) are multi-line
    QLineEdit* txtDatumVon;
    QLineEdit* txtDatumBis;
    QComboBox* cmbUhrzeitVon;
    QComboBox* cmbUhrzeitBis;
    QCheckBox* chkErinnerungAktivieren;
    QComboBox* cmbErinnerung;

    QComboBox* cmbJahr;
    QComboBox* cmbMonat;
    QComboBox* cmbMitarbeiter;
    QPushButton* cmdAnzeigen;
    QTreeWidget* lvTable;
};

} // namespace kalvento::appointments
