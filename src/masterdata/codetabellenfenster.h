#pragma once
// The common frame of the code-table editors whose rows have a number the program gives
// (payment terms, VAT rates, revenue accounts, sectors): a field area on top, below it the
// frame "Funktion" with the function list and "&Ausführen", and the navigation. The whole
// table is held open as one dynaset while the window is shown; its current row is the
// row shown and the row "Bearbeiten" and "Löschen" act on.
//
// A window derives, adds its fields with Zeile()/Memo(), registers its functions with
// funktion()->aktion(...), and shows its row in DatensatzAnzeigen().
// Aufruf("Bearbeiten") shows the navigation and the functions for changing; any other
// mode ("Erstellen") hides the navigation, empties the fields and offers the functions
// for adding.
//
// Typed changes that were not stored are asked about ("Änderungen speichern?") before the
// navigation leaves the row and before the window closes; "Ja" runs the mode's first
// function ("Hinzufügen" or "Bearbeiten").

#include "database.h"
#include "kindfenster.h"

#include <QStringList>
#include <functional>

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;

namespace kalvento::shell {
class Datensatznavigation;
class Funktionsauswahl;
} // namespace kalvento::shell

namespace kalvento::masterdata {

class Codetabellenfenster : public shell::Kindfenster {
    Q_OBJECT
public:
    ~Codetabellenfenster() override;

    void Aufruf(const QString& modus) override;
    bool bearbeitungsmodus() const { return m_bearbeiten; }

    // Shows the current row; empties the fields when there is none.
    void DatensatzAnzeigen();

protected:
    // sql: the whole table; schluessel: its number column.
    Codetabellenfenster(const QString& titel, const QString& sql, const QString& schluessel,
                        QStringList funktionenErstellen, QStringList funktionenBearbeiten,
                        QWidget* parent);

    QLineEdit* Zeile(const QString& beschriftung, const QString& objektname,
                     const QString& tooltip = QString());
    QPlainTextEdit* Memo(const QString& beschriftung, const QString& objektname,
                         const QString& tooltip = QString());

    // Opens the table (again) and shows its first row. Errors are shown and logged.
    void TabelleOeffnen();
    bool HatDatensatz() const; // a current row exists
    // One more than the highest number of the table, 1 for an empty table.
    int NaechsteNummer();
    // The next number of the number range schluesselNummernkreis that no row of the table
    // has yet. Numbers taken meanwhile (rows entered while the range lagged behind) are
    // passed over, so the user never meets a duplicate key for a number the program gives.
    // 0 when the number range answered 0 (it told the user already).
    int FreieNummerZiehen(const QString& nummernkreis);
    void FelderLeeren();
    // The navigation's enabling after the window moved the dynaset itself.
    void NavigationAktualisieren();

    // The table announced in the change notice after a save or delete.
    void setzeTabelle(const QString& tabelle) { m_tabelle = tabelle; }
    // Stores the current row (neu: a new one) of the table through shell::ZeileSchreiben
    // (zeileschreiben.h): one transaction, audit columns, change notice.
    bool ZeileSchreiben(bool neu, const std::function<void()>& felder, const QString& fehlertext,
                        const QString& funktionsname,
                        const std::function<bool(const data::DbError&)>& sonderfall = {});
    // Deletes the current row the same way; false (the user was told) when it failed.
    bool ZeileLoeschen(const QString& fehlertext, const QString& funktionsname);

    virtual void ZeileAnzeigen() = 0; // fills the fields from the current row

    void AenderungenSpeichern() override;
    void AenderungenVerwerfen() override;

    shell::Funktionsauswahl* funktion() const { return m_funktion; }
    shell::Datensatznavigation* navigation() const { return m_navigation; }
    data::Database m_db;
    data::Recordset m_rs;

private:
    QString m_sql;
    QString m_tabelle;
    QString m_schluessel;
    QStringList m_funktionenErstellen;
    QStringList m_funktionenBearbeiten;
    QFormLayout* m_formular;
    shell::Funktionsauswahl* m_funktion;
    shell::Datensatznavigation* m_navigation;
    bool m_bearbeiten = false;
    bool m_gespeichert = false; // a row was stored by the function running now
};

} // namespace kalvento::masterdata
