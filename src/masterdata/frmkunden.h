#pragma once
// The customer record "Kunden - Akte": walks the customers in number order, adds, edits
// and deletes them, fills town and dialling code from the postcode, and opens the
// salutation list and the customer search. Holds its database and customer list open
// while it is shown.
//
// A customer that work reports, invoices, dunning entries, appointments, projects or
// school classes refer to cannot be deleted and keeps its number; the user is told why.

#include "datensatzfenster.h"
#include "empfaenger.h"
#include "kunden.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kalvento::masterdata {

class frmKunden : public shell::Datensatzfenster, public KundenEmpfaenger {
    Q_OBJECT
public:
    explicit frmKunden(QWidget* parent = nullptr);

    void Entfernen() { Loeschen(); }
    void Einlesen();
    void AnredenZeigen(); // the "..." beside the salutation opens the salutation list
    void Suchen();

    // The salutation list: refill the salutation drop-down (a salutation was added or
    // removed) and take over the chosen one.
    void AnredenNeuLaden();
    void AnredeUebernehmen(const QString& anrede) override;
    // A payment term was added, changed or removed in its own window: refill the list.
    void ZahlungsbedingungenNeuLaden();

    // The search moves the window to the customer it found (not while adding or editing).
    void KundeUebernehmen(int kundenNr, const QString& name) override;

protected:
    void FelderFuellen() override;
    void FelderLeeren() override;
    // A new customer starts from empty texts; salutation, town and payment term stay.
    void NeueZeileBeginnen() override { TexteLeeren(); }
    Pruefung EingabePruefen(bool neu) override;
    void FelderSchreiben(bool) override {} // the customer rules write the row
    QWidget* ErstesFeld() const override;
    QList<QWidget*> Eingabefelder() const override;
    void ZeileSpeichern(bool neu) override;
    bool SpeicherfehlerBehandeln(const data::DbError& fehler, bool neu) override;
    void Gespeichert(bool neu) override;
    void LoeschenPruefen() override;
    void ZeileLoeschen() override;
    QString Fehlertext(Vorgang vorgang) const override;
    QString Befehlsname(Vorgang vorgang) const override;

private:
    void ListeOeffnen();
    void TexteLeeren();
    bool ZuKundeGehen(int kundenNr);
    void PLZVerlassen(bool gewaehlt);
    void OrtVerlassen(bool gewaehlt);
    void TabelleGeaendert(const QString& tabelle);

    std::array<QLineEdit*, 6> txtKunden{};
    QComboBox* cmbAnrede;
    QPushButton* cmdAnrede;
    QComboBox* cmbPLZ;
    QComboBox* cmbOrt;
    QPushButton* cmdEinlesen;
    QComboBox* cmbZahlungsbedingung;
    // what e-invoices to the customer need
    QLineEdit* txtEMail;
    QLineEdit* txtUStIdNr;
    QCheckBox* chkERechnung;
    QLineEdit* txtLand;
    QLineEdit* txtElektronischeAdresse;
    QLineEdit* txtKaeuferreferenz;
    QPlainTextEdit* txtKundenMemo;
    QPushButton* cmdNew;
    QPushButton* cmdbearbeiten;
    QPushButton* cmdDelete;
    QPushButton* cmdSuchen;

    Kunde m_eingabe;       // what the fields say, checked, while a step ends
    QString m_gezeigtePLZ; // postcode and town as last shown or looked up
    QString m_gezeigterOrt;
};

} // namespace kalvento::masterdata
