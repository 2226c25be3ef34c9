#pragma once
// The booking journal "Eingangsrechnung": Aufruf("Erstellen") books new entries, takes the
// bank turnover over and reads account statements; Aufruf("Bearbeiten") walks the open
// entries to change or delete them, prints a month's journal and closes a year. The rules
// live in buchungsjournal.h, monatsbestand.h and bankuebernahme.h; the window maps fields.

#include "database.h"
#include "kindfenster.h"

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kalvento::shell {
class Datensatznavigation;
class Funktionsauswahl;
} // namespace kalvento::shell

namespace kalvento::journal {

struct Buchung;
struct RechnungsDatei;

class frmBuchungsjournal : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmBuchungsjournal(QWidget* parent = nullptr);
    ~frmBuchungsjournal() override;

    void Aufruf(const QString& modus) override;

    // The functions of the list.
    void Buchen();
    void Bearbeiten();
    void Loeschen();
    void Ausgeben(bool drucken);
    void Jahresabschluss();
    void UebernahmeBank();
    void KontoauszugEinlesen();
    void ERechnungEinlesen(); // frmbuchungsjournal_erechnung.cpp
    void ERechnungAnzeigen();

    void BuchungAnzeigen();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Aufbauen();
    void ListeSchliessen();
    void FelderLeeren();
    void JournalfelderLeeren(); // txtJournal(1) to (6)
    void SollHabenGewaehlt(const QString& zeichen);
    void BetragFarbeSetzen(bool soll);
    void DatumVonVerlassen();
    bool HatBuchung() const;
    bool KeineBuchungMelden(const QString& vorgang) const;
    // The fields as an entry; nullopt when a field was refused (the user was told).
    std::optional<Buchung> FelderLesen();

    QString m_modus;
    data::Database m_db;
    data::Recordset m_liste;
    bool m_listeOffen = false;
    // The e-invoice read into the fields, archived with the entry "Buchen" adds next.
    std::unique_ptr<RechnungsDatei> m_rechnungsDatei;

    QLineEdit* txtRechnungsNr;
    QLineEdit* txtRechnungsJahr;
    QLineEdit* txtRechnungsDatum;
    QComboBox* cmbErloeskonto;
    QComboBox* cmbMonat;
    QLineEdit* txtMonatsanfangBestand;
    QLineEdit* txtDatumVon;
    QPushButton* cmdDatumVon;
    QLineEdit* txtDatumBis;
    QPushButton* cmdDatubBis;
    std::array<QWidget*, 7> txtJournal{}; // (1) to (6); (4) is multi-line
    QComboBox* cmbMwSt;
    QComboBox* cmbSollHaben;
    shell::Funktionsauswahl* m_funktion;
    shell::Datensatznavigation* m_navigation;
};

} // namespace kalvento::journal
