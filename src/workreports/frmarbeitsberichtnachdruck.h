#pragma once
// "Arbeitsbericht - Nachdruck": a user's work reports of a year (of one month, or of the
// whole year when no month is chosen) with preview and reprint, as a copy or as the
// original. Printing marks the report as printed (status 20; an invoiced one stays 50).
// Preview and print need a line chosen in the list; without one they are refused with a
// message. A user without administrator rights sees only their own reports
// (anwenderauswahl.h).

#include "kindfenster.h"

#include <array>

class QComboBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace kalvento::shell {
class Funktionsauswahl;
}

namespace kalvento::workreports {

class frmArbeitsberichtNachdruck : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmArbeitsberichtNachdruck(QWidget* parent = nullptr);

    // Fills the user list again (the rights may have changed since) and refreshes.
    void Aufruf(const QString& modus) override;
    void Aktualisieren(); // "&Aktualisieren"
    void Ausgeben(bool drucken);
    QSize sizeHint() const override;

private:
    void ListeLaden(const QString& anwender, int jahr, int monat);
    int GewaehlteNummer() const; // 0 when no line is chosen

    QComboBox* cmbJahr;
    QComboBox* cmbMonat;
    QComboBox* cmbMitarbeiter;
    QPushButton* cmdAktualisieren;
    std::array<QRadioButton*, 2> optKopie{};
    shell::Funktionsauswahl* m_funktion;
    QTreeWidget* lvTable;
    // What the list shows; the fields may have been changed since without "&Aktualisieren",
    // so preview and print take the year from here.
    QString m_listenAnwender;
    int m_listenJahr = 0;
    int m_listenMonat = 0;
};

} // namespace kalvento::workreports
