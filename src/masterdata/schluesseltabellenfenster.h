#pragma once
// The common window of the code tables keyed by the code the user types (postcodes, bank
// codes): a frame with the code (an editable list of every code) and the other fields,
// the function list with "&Ausführen", and the navigation. The command follows the mode
// the window was opened with, not the function list: "Erstellen" adds a row,
// "Bearbeiten" changes the row shown. In "Bearbeiten", choosing a code shows its row.
// Typed changes not stored are asked about before the row is left or the window closes.

#include "database.h"
#include "kindfenster.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace kalvento::shell {
class Datensatznavigation;
class Funktionsauswahl;
} // namespace kalvento::shell

namespace kalvento::masterdata {

struct Schluesselfeld {
    const char* beschriftung;
    const char* objektname;
    const char* tooltip;
    const char* spalte;
};

struct Schluesseltabelle {
    QString titel;
    QString rahmen;  // caption of the frame around the fields
    QString sql;     // the whole table
    QString tabelle; // announced in the change notice
    Schluesselfeld schluessel;
    QList<Schluesselfeld> felder;
    int pflichtfelder = 0;              // how many of felder must be filled (the code always)
    std::function<QStringList()> codes; // every code, for the code list
    bool suchenBeiEingabe = false;      // also look a code up on Enter and on leaving the field
    QString hinzugefuegt;               // messages
    QString geaendert;
    QString fehlerAnlegen;
    QString fehlerBearbeiten;
};

class Schluesseltabellenfenster : public shell::Kindfenster {
    Q_OBJECT
public:
    ~Schluesseltabellenfenster() override;

    void Aufruf(const QString& modus) override;
    const QString& modus() const { return m_modus; }
    void Ausfuehren();
    void SchluesselSuchen(); // mode "Bearbeiten": show the row of the code typed or chosen
    void DatensatzAnzeigen();

protected:
    void AenderungenSpeichern() override { Ausfuehren(); }
    void AenderungenVerwerfen() override { Aufruf(m_modus); }
    Schluesseltabellenfenster(Schluesseltabelle tabelle, QWidget* parent);

    // The code as it is stored. melden: tell the user when the text is no valid code.
    virtual std::optional<QVariant> SchluesselWert(bool melden) const;
    QComboBox* schluesselfeld() const { return m_schluessel; }

private:
    void CodesLaden();

    Schluesseltabelle m_tabelle;
    QComboBox* m_schluessel;
    QList<QLineEdit*> m_felder;
    shell::Funktionsauswahl* m_funktion;
    shell::Datensatznavigation* m_navigation;
    data::Database m_db;
    data::Recordset m_rs;
    QString m_modus;
};

} // namespace kalvento::masterdata
