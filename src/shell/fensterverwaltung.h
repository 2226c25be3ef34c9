#pragma once
// The registry of child windows: each window type is registered once by name with a
// factory, and exists at most once inside the main window's MDI area.
//
//     FensterTypRegistrieren("frmKunden", [] { return new frmKunden; });   // at start-up
//     FensterOeffnen("frmKunden");                 // shows it, or brings it to the front
//     FensterOeffnen("frmBLZ", "Bearbeiten");      // Kindfenster::Aufruf("Bearbeiten"),
//                                                  // also when it is already open
//
// Subsystems register their windows in a function of their own that the program calls at
// start-up; the main window enables a menu entry only when its window type is registered.
// KindfensterAnzeigen puts any widget (e.g. a report preview) into the MDI area.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace kalvento::shell {

using Fensterfabrik = std::function<QWidget*()>;

void FensterTypRegistrieren(const QString& name, Fensterfabrik fabrik);
bool FensterTypVorhanden(const QString& name);
QStringList RegistrierteFenstertypen(); // sorted by name

void SetzeMdiBereich(QMdiArea* bereich); // the main window's area; nullptr when it goes
QMdiArea* MdiBereich();

// Opens (or brings to the front) the window registered under name; the window gets name
// as its objectName. Returns nullptr when no such window type is registered or there is no
// main window.
QWidget* FensterOeffnen(const QString& name, const QString& modus = QString());
QWidget* OffenesFenster(const QString& name); // the open instance or nullptr

// Shows a widget as a child window of the main window (deleted when it closes). A window
// that can be resized gets back the size it had when it was last closed (the settings
// store keeps it per window name), as far as it fits the area.
QMdiSubWindow* KindfensterAnzeigen(QWidget* widget);

// Keeps the size of a closing child window for its next opening.
void FenstergroesseMerken(QWidget* fenster);

} // namespace kalvento::shell
