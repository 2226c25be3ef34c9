#pragma once
// The customer record "Kunden - Akte": walks the customers in number order, adds, edits
// and deletes them, fills town and dialling code from the postcode, and opens the
// salutation list and the customer search. Holds its database and customer list open
// while it is shown.
//
// A customer that work reports, invoices, dunning entries, appointments, projects or
// school classes refer to cannot be deleted and keeps its number; the user is told why.

#include "database.h"
#include "empfaenger.h"
#include "kindfenster.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kalvento::shell {
class Datensatznavigation;
class ZweiSchrittBefehl;
} // namespace kalvento::shell

namespace kalvento::masterdata {

class frmKunden : public shell::Kindfenster, public KundenEmpfaenger {
    Q_OBJECT
public:
    explicit frmKunden(QWidget* parent = nullptr);
    ~frmKunden() override;

    void DatensatzAnzeigen();
    void Entfernen();
    void Einlesen();
    void AnredenZeigen(); // the "..." beside the salutation opens the salutation list
    void Suchen();

    // The salutation list: refill the salutation drop-down (a salutation was added or
    // removed) and take over the chosen one.
    void AnredenNeuLaden();
    void AnredeUebernehmen(const QString& anrede);
    // A payment term was added, changed or removed in its own window: refill the list.
    void ZahlungsbedingungenNeuLaden();

    // The search moves the window to the customer it found (not while adding or editing).
    void KundeUebernehmen(int kundenNr, const QString& name) override;

private:
    void ListeOeffnen();
    void TitelSetzen();
    void FelderLeeren(bool mitNummer);
    bool HinzufuegenBeginnen();
    bool NeuenKundenSpeichern();
    bool BearbeitenBeginnen();
    bool BearbeitenBeenden();
    // Checks the input and writes the fields into the pending AddNew/Edit row.
    // Returns false (after telling the user) when something cannot be stored.
    bool EingabePruefen(int& kundenNr, int& anredeID);
    void FelderSchreiben(int kundenNr, int anredeID);
    bool ZuKundeGehen(int kundenNr);
    void PLZVerlassen(bool gewaehlt);
    void OrtVerlassen(bool gewaehlt);
    bool BefehlAktiv() const;

    std::array<QLineEdit*, 6> txtKunden{};
    QComboBox* cmbAnrede;
    QPushButton* cmdAnrede;
    QComboBox* cmbPLZ;
    QComboBox* cmbOrt;
    QPushButton* cmdEinlesen;
    QComboBox* cmbZahlungsbedingung;
    QPlainTextEdit* txtKundenMemo;
    QPushButton* cmdNew;
    QPushButton* cmdbearbeiten;
    QPushButton* cmdDelete;
    QPushButton* cmdSuchen;
    shell::Datensatznavigation* m_navigation;
    shell::ZweiSchrittBefehl* m_hinzufuegen;
    shell::ZweiSchrittBefehl* m_bearbeiten;

    data::Database m_db;
    data::Recordset m_rs;
    int m_bearbeiteteZeile = -1; // bookmark of the row being edited, -1 when none
    int m_alteKundenNr = 0;
    QString m_gezeigtePLZ; // postcode and town as last shown or looked up
    QString m_gezeigterOrt;
};

} // namespace kalvento::masterdata
