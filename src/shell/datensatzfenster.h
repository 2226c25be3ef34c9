#pragma once
// The base of the record windows that walk one result row by row and add, change and
// delete its rows with two-step buttons ("Hinzufügen" → "Speichern", "Bearbeiten" →
// "Fertigstellen") and a delete button.
//
// The base owns the database handle and the result, the navigation "<< < > >>", the
// caption ("Kunden - Akte  [ Datensatz 3 von 12 ]" when asked for), the two steps and the
// delete with its in-use check and question. A window supplies its field mapping:
//
//     FelderFuellen()          the current row into the fields
//     FelderLeeren()           empty fields (no row, or a new one begins)
//     EingabePruefen(neu)      Speichern, Bleiben (the user was told) or Verwerfen
//     FelderSchreiben(neu)     the fields into the pending AddNew/Edit row
//     LoeschenPruefen()        throws a DbError whose text says why the row must stay
//
// Storing runs in the error boundary of the button; the audit columns are set here; after
// a successful save or delete the change notice announces the table.
//
// Outside the two steps the fields are read-only and look so. While a step is open, the
// button "Abbrechen" (cmdAbbrechen, placed after the edit button) and Esc leave it; with
// changes typed, closing the window and Esc first ask "Änderungen speichern?" (Ja / Nein /
// Abbrechen). Ctrl+N adds, Ctrl+S ends the open step (stores), Ctrl+F searches, and the
// navigation pages with Page Up / Page Down and Ctrl+Home / Ctrl+End.

#include "database.h"
#include "kindfenster.h"

#include <QList>
#include <QPointer>
#include <QString>

class QPushButton;

namespace kalvento::shell {

class Datensatznavigation;
class ZweiSchrittBefehl;

class Datensatzfenster : public Kindfenster {
    Q_OBJECT
public:
    ~Datensatzfenster() override;

    // Shows the current row (or empty fields) and the caption.
    void DatensatzAnzeigen();
    void Loeschen();          // what the delete button does
    bool BefehlAktiv() const; // a second step is open
    bool HatDatensatz() const;

protected:
    // titel: the caption; mitPosition: add "[ Datensatz n von m ]"; tabelle: announced in
    // the change notice.
    Datensatzfenster(QString titel, bool mitPosition, QString tabelle, QWidget* parent);

    enum class Pruefung { Speichern, Bleiben, Verwerfen };

    struct Befehlsknoepfe {
        QPushButton* hinzufuegen;
        QPushButton* bearbeiten;
        QPushButton* loeschen;
        QList<QWidget*> weitere; // disabled too while a step is open
        QPushButton* suchen;     // Ctrl+F, or nullptr
    };
    // Creates the navigation (call early, to place it) and sets up the buttons.
    Datensatznavigation* navigation() const { return m_navigation; }
    void BefehleEinrichten(const Befehlsknoepfe& knoepfe);
    ZweiSchrittBefehl* hinzufuegenBefehl() const { return m_hinzufuegen; }
    ZweiSchrittBefehl* bearbeitenBefehl() const { return m_bearbeiten; }

    // Opens the result (again) on a fresh handle. A failure (a busy database) is thrown to
    // the command or the opening of the window.
    void ErgebnisOeffnen(const QString& sql, int optionen = data::dbSeeChanges);
    void ErgebnisSchliessen();
    void NavigationAktualisieren();
    void setzeTabelle(const QString& tabelle) { m_tabelle = tabelle; }

    virtual void FelderFuellen() = 0;
    virtual void FelderLeeren() = 0;
    // "Hinzufügen" begins: the fields a new row starts from; default: all empty.
    virtual void NeueZeileBeginnen() { FelderLeeren(); }
    virtual Pruefung EingabePruefen(bool neu) = 0;
    virtual void FelderSchreiben(bool neu) = 0;
    // The first field to type in when a step begins.
    virtual QWidget* ErstesFeld() const = 0;
    // Writes the row: AddNew or Edit of the row shown when editing began, the fields, the
    // audit columns, Update. A window whose rule spans more rows overrides it (and uses a
    // transaction).
    virtual void ZeileSpeichern(bool neu);
    // A failed save (nothing was stored): true ends the step, false keeps it open.
    virtual bool SpeicherfehlerBehandeln(const data::DbError& fehler, bool neu);
    // After a successful save; default: the saved row stays shown.
    virtual void Gespeichert(bool neu);
    // "Fertigstellen" without a row shown when editing began: true stores the fields as a
    // new row; default false: nothing is stored and the step ends.
    virtual bool OhneZeileAnlegen() const { return false; }
    virtual void LoeschenPruefen() {}
    // Deletes the current row; a window whose rule must hold while deleting overrides it.
    virtual void ZeileLoeschen() { m_rs.Delete(); }
    virtual QString Loeschtitel() const { return QStringLiteral("ACHTUNG"); }
    // After a delete; default: the row before the deleted one is shown.
    virtual void Geloescht(int position);
    // Texts for the log when storing or deleting fails.
    enum class Vorgang { Anlegen, Aendern, Loeschen };
    virtual QString Fehlertext(Vorgang vorgang) const = 0;
    virtual QString Befehlsname(Vorgang vorgang) const;

    int bearbeiteteZeile() const { return m_bearbeiteteZeile; }

    // Unsaved changes exist only while a step is open; "Ja" ends it as its button does,
    // "Nein" leaves it without storing.
    bool AenderungenOffen() const override;
    void AenderungenSpeichern() override;
    void AenderungenVerwerfen() override;
    void Abbrechen() override;
    // Leaves the open step without storing and shows the row again.
    void SchrittAbbrechen();

    data::Database m_db;
    data::Recordset m_rs;

private:
    void TitelSetzen();
    void FelderFreigeben(bool bearbeitbar);
    ZweiSchrittBefehl* offenerSchritt() const;
    bool SchrittBeenden(bool neu);
    void AenderungMelden();

    QString m_titel;
    bool m_mitPosition;
    QString m_tabelle;
    Datensatznavigation* m_navigation;
    ZweiSchrittBefehl* m_hinzufuegen = nullptr;
    ZweiSchrittBefehl* m_bearbeiten = nullptr;
    QPushButton* m_abbrechen = nullptr;
    QList<QPointer<QWidget>> m_felder; // the fields that follow the steps
    bool m_felderBekannt = false;
    int m_bearbeiteteZeile = -1; // bookmark of the row shown when editing began
};

} // namespace kalvento::shell
