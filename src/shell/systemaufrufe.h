#pragma once
// The main window's calls into the desktop: the calculator, the help, the maker's web site
// and the printer setup. Each reports a failure with a clear message and the program keeps
// running. Commands and addresses come from the program's configuration file
// (kalvento.ini beside the program):
//     [Programme] Taschenrechner=gnome-calculator
//     [Hersteller] Webseite=https://...
//
// The starting of programs and opening of addresses goes through one seam so tests can see
// what would be started without starting it.

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;
class QWidget;

namespace kalvento::shell {

// The maker's details shown in the about window and its web site.
struct Herstellerangaben {
    QString name;
    QString strasse;
    QString ort;
    QString telefon;
    QString telefax;
    QString webseite;
};
Herstellerangaben Hersteller();

// The calculator command: the configured one, else the first calculator found on the
// system. Empty when there is none.
QString TaschenrechnerBefehl();
bool TaschenrechnerStarten();
bool HilfeOeffnen(); // Hilfe/Hilfe.chm, else Hilfe/index.html below the program directory
bool WebseiteOeffnen();
bool AdresseOeffnen(const QUrl& adresse); // with the system's associated program

// The printer setup dialog; the chosen printer becomes the program's default printer,
// kept by the data layer's printer setting (druckereinstellung.h), where the report
// runner reads it.
void DruckereinrichtungZeigen(QWidget* eltern);
QString Standarddrucker(); // the chosen printer's name, empty for the system's default
void StandarddruckerSetzen(const QString& drucker);
// A listener told of the chosen printer when it connects and whenever it changes; the
// setting itself needs no listener to reach the report runner.
void SetzeDruckerZiel(std::function<void(const QString&)> ziel);

// The seam: starting a detached program and opening an address.
struct Systemstarter {
    std::function<bool(const QString& programm, const QStringList& argumente)> programm;
    std::function<bool(const QUrl& adresse)> adresse;
};
void SetzeSystemstarter(Systemstarter starter); // empty members: the real ones

} // namespace kalvento::shell
