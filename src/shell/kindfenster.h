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
// (at the size it had when it was last closed) and brings it to the front. A Kindfenster is
// deleted when it closes and then sets the status-bar hint to " ". A window with
// setzeFesteGroesse(true) cannot be resized or maximised.
//
// What every child window does by construction:
//  - its tab order follows its layout row by row (tabreihenfolge.h), its lists are as wide
//    as their longest entry;
//  - its access keys win over the main window's menu titles (zugriffstasten.h);
//  - Enter presses the default button (setzeStandardKnopf), or the button that has the
//    focus; Esc presses the cancel button (setzeAbbrechenKnopf) or closes a window that is
//    a dialog (setzeEscSchliesst);
//  - a window that watches its fields (AenderungenUeberwachen) asks "Änderungen
//    speichern?" (Ja / Nein / Abbrechen) before it closes, before its navigation leaves the
//    row and on Esc, when a field shows something else than when the window last called
//    StandMerken(): "Ja" stores through AenderungenSpeichern, "Nein" drops the changes,
//    "Abbrechen" stays.

#include "eingabefelder.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QPushButton;

namespace kalvento::shell {

class Kindfenster : public QWidget {
    Q_OBJECT
public:
    explicit Kindfenster(QWidget* parent = nullptr);
    // Interprets a mode text ("Erstellen", "Bearbeiten", or a window's own). Default: nothing.
    virtual void Aufruf(const QString& modus);
    bool festeGroesse() const { return m_festeGroesse; }
    void setzeFesteGroesse(bool fest) { m_festeGroesse = fest; }

    // Unsaved changes: true when the window may leave the row or close (nothing changed, or
    // the user answered the question so).
    bool VerlassenErlaubt();
    // The fields as they are now count as stored.
    void StandMerken();
    virtual bool AenderungenOffen() const;

    // Record windows walk their rows with the paging keys (datensatznavigation.h).
    bool hatBlaettertasten() const { return m_blaettertasten; }
    void setzeBlaettertasten(bool an) { m_blaettertasten = an; }

protected:
    // Switches the watch of the fields on (record windows).
    void AenderungenUeberwachen(bool an) { m_ueberwachen = an; }
    // The fields the watch and the read-only switch cover; default: every input field.
    virtual QList<QWidget*> Eingabefelder() const;
    // "Ja": store as the window's own save command does (and call StandMerken when it
    // stored); the window may be left when nothing differs afterwards.
    virtual void AenderungenSpeichern() {}
    // "Nein" on Esc: show the stored state again.
    virtual void AenderungenVerwerfen() {}
    // Esc: with changes the question above; otherwise the cancel button, if any.
    virtual void Abbrechen();

    void setzeStandardKnopf(QPushButton* knopf);
    void setzeAbbrechenKnopf(QAbstractButton* knopf);
    void setzeEscSchliesst(bool schliesst) { m_escSchliesst = schliesst; }

    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    bool m_festeGroesse = false;
    bool m_ueberwachen = false;
    bool m_blaettertasten = false;
    bool m_gezeigt = false;
    bool m_escSchliesst = false;
    Feldstand m_stand;
    QPointer<QPushButton> m_standardKnopf;
    QPointer<QAbstractButton> m_abbrechenKnopf;
};

// The question of the record windows before unsaved changes are left.
constexpr const char* AenderungenSpeichernFrage = "Änderungen speichern?";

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
