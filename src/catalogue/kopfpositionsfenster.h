#pragma once
// The frame shared by the software catalogue and the project window: a header number and
// creation date, the navigation with the function list and "&Ausführen", and three tabs —
// the header, one position at a time, and the overview with totals.
//
// Aufruf("Erstellen") begins a new header (navigation hidden); Aufruf("Bearbeiten") walks
// every header. On the position tab in "Bearbeiten" the navigation walks the header's
// positions, beginning with the first. A position read from the list is changed under its
// own number; a new position always gets the header's next free number when it is stored,
// so "new" never lands on an existing position. Header or position fields typed and not
// stored make leaving the header or the position, a new "Aufruf" and closing ask
// "Änderungen speichern?"; "Ja" stores the position (a header without number is created
// with it) and the header. The window supplies the fields:
//
//     KoepfeLesen / PositionenLesen   the lists to walk
//     KopfAnzeigen / PositionAnzeigen the current row into the fields
//     NeuePositionBeginnen(nr)        empty position fields showing the proposed number
//     FelderLeeren, ListenFuellen, UebersichtFuellen
//     Kopffelder / Positionsfelder    what "Ändern" and "&Neu / Bearbeiten" store
//     KopfSpeichern / PositionSpeichern those two commands

#include "belegaenderungen.h"
#include "database.h"
#include "kindfenster.h"

#include <QStringList>
#include <functional>

class QLineEdit;
class QTabWidget;

namespace kalvento::shell {
class Datensatznavigation;
class Funktionsauswahl;
} // namespace kalvento::shell

namespace kalvento::catalogue {

class Kopfpositionsfenster : public shell::Kindfenster {
    Q_OBJECT
public:
    ~Kopfpositionsfenster() override;

    void Aufruf(const QString& modus) override;
    const QString& modus() const { return m_modus; }
    int Nummer() const; // the shown header's number; 0 before it has one
    // Wide enough for the overview's columns, high enough for the multi-line fields.
    QSize sizeHint() const override;

protected:
    struct Texte {
        const char* fenstername;    // "frmSoftware": commands are logged under it
        QString titel;              // caption before "  [mode]"
        const char* nummerFeld;     // objectName of the number field
        const char* nummerText;     // its label
        const char* kopfSpalte;     // the header number's column
        const char* positionSpalte; // the position number's column
        QStringList funktionenErstellen;
        QStringList funktionenBearbeiten;
        QStringList registerTexte; // header, positions, overview
    };
    Kopfpositionsfenster(Texte texte, QWidget* parent);
    // Puts the three pages under the command line; called by the window's constructor.
    // The window opens wide enough for the overview's columns (in twips).
    void Aufbauen(QWidget* kopfseite, QWidget* positionsseite, QWidget* uebersicht,
                  int uebersichtTwips);

    virtual data::Recordset KoepfeLesen(data::Database& db) = 0;
    virtual data::Recordset PositionenLesen(data::Database& db, int nummer) = 0;
    virtual void FelderLeeren() = 0;
    virtual void ListenFuellen() {}
    virtual void KopfAnzeigen(const data::Recordset& kopf) = 0;
    virtual void PositionAnzeigen(const data::Recordset& position) = 0;
    virtual void NeuePositionBeginnen(int nummer) = 0;
    virtual int NaechstePosition(int nummer) = 0;
    virtual void UebersichtFuellen() = 0;
    virtual QWidget* ErstesFeld() const = 0; // where typing begins in "Erstellen"
    virtual QList<QWidget*> Kopffelder() const = 0;
    virtual QList<QWidget*> Positionsfelder() const = 0;
    virtual void KopfSpeichern() = 0;     // "Ändern"; marks the header stored when it is
    virtual void PositionSpeichern() = 0; // "&Neu / Bearbeiten"

    bool AenderungenOffen() const override;
    void AenderungenSpeichern() override;
    void AenderungenVerwerfen() override;

    void NummerSetzen(int nummer);
    // Reopens the header list on the given header (the first when it is gone or 0).
    void KoepfeOeffnen(int nummer);
    // Reopens the position list on the given position (the first when it is 0 or gone).
    void PositionenOeffnen(int position = 0);
    // The fields begin a new position with the header's next free number.
    void NeuePositionVorbereiten();
    // The position read from the list that the fields show; 0 for a new one.
    int geladenePosition() const { return m_geladenePosition; }
    bool bearbeiten() const;
    // "&Löschen" of a position: after the question, loeschen(nummer, position) removes the
    // position the fields show, the list is reread and the fields begin a new position;
    // geloescht is the message then. A position not stored yet only beeps.
    void GeladenePositionLoeschen(const std::function<bool(int, int)>& loeschen,
                                  const QString& geloescht);

    QLineEdit* txtNummer;
    QLineEdit* txtDatumAnlage;
    shell::Datensatznavigation* m_navigation;
    shell::Funktionsauswahl* m_funktion;
    QTabWidget* ssTab;
    bool m_kopfGespeichert = false; // the header was created in this window
    data::Database m_db;
    // A command that stored the header marks it (kopfMerken); a new position marks itself.
    shell::Belegaenderungen m_aenderungen{[this] { return Kopffelder(); },
                                          [this] { return Positionsfelder(); }};

private:
    void KopfZeigen();
    void PositionZeigen();
    void RegisterGewechselt(int index);
    void NavigationVerbinden();

    Texte m_texte;
    QSize m_wunschgroesse;
    QString m_modus;
    int m_geladenePosition = 0;
    data::Recordset m_koepfe;
    data::Recordset m_positionen;
};

} // namespace kalvento::catalogue
