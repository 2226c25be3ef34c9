#pragma once
// The base of every child window of the main window.
//
//     class frmNummerkreise : public Kindfenster {
//         void Aufruf(const QString& modus) override;  // "Erstellen" / "Bearbeiten"
//     };
//     FensterTypRegistrieren("frmNummerkreise", [] { return new frmNummerkreise; });
//     FensterOeffnen("frmNummerkreise", "Bearbeiten");            // fensterverwaltung.h
//
// The registry puts the window into the main window's MDI area, calls Aufruf(modus) (again
// when the window is already open), centres it with FormZentrieren when it first appears
// and brings it to the front. A Kindfenster is deleted when it closes and then sets the
// status-bar hint to " ". A window with setzeFesteGroesse(true) cannot be resized or
// maximised.

#include <QWidget>

namespace kalvento::shell {

class Kindfenster : public QWidget {
    Q_OBJECT
public:
    explicit Kindfenster(QWidget* parent = nullptr);
    // Interprets a mode text ("Erstellen", "Bearbeiten", or a window's own). Default: nothing.
    virtual void Aufruf(const QString& modus);
    bool festeGroesse() const { return m_festeGroesse; }
    void setzeFesteGroesse(bool fest) { m_festeGroesse = fest; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    bool m_festeGroesse = false;
};

// Places a child window in the middle of the main window's client area, 200 twips up and
// to the left of the exact centre, never beyond the top-left corner. A dialog of its own
// is centred over the main window the same way.
void FormZentrieren(QWidget* fenster);

// Twips (1/1440 inch) in the screen's pixels, for the few places that still count in twips.
int TwipsZuPixel(int twips, const QWidget* bezug = nullptr);
int PixelZuTwips(int pixel, const QWidget* bezug = nullptr);

// The name a command of a control is logged under: "frmKunden.cmdDelete" (the child
// window's name and the control's), for the error boundary.
QString Befehlsname(const QWidget* steuerelement);

} // namespace kalvento::shell
