#pragma once
// The work report editor "Arbeitsbericht": opened with Aufruf("Erstellen") for a new report
// or Aufruf("Bearbeiten") to walk the user's reports of the current year. Tab 0 holds the
// header (customer, kinds of work, days, remark), tab 1 the positions, tab 2 the travel
// costs (shown while "Fahrtkosten" is ticked), tab 3 the overview with totals, tabs 4 and 5
// the header and footer texts. The report gets its number from the range "Arb" when its
// first position is stored; travel costs and texts can be stored only from then on. A
// printed report (status 20 or higher) is locked: every editing control is read-only.
// Typed header or position fields not yet stored make leaving the report or the position,
// "Neu" and closing ask "Änderungen speichern?": "Ja" stores the position with
// "&Neu / Bearbeiten" (which creates a report still without number) and the header with
// "Ändern".
//
// Holds its database handle and the header and position lists open while it is shown.

#include "belegaenderungen.h"
#include "database.h"
#include "empfaenger.h"
#include "kindfenster.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kalvento::shell {
class Datensatznavigation;
class Funktionsauswahl;
} // namespace kalvento::shell

namespace kalvento::workreports {

struct Arbeitskopf;

class frmArbeitszeit : public shell::Kindfenster,
                       public masterdata::TextEmpfaenger,
                       public masterdata::KundenEmpfaenger {
    Q_OBJECT
public:
    explicit frmArbeitszeit(QWidget* parent = nullptr);
    ~frmArbeitszeit() override;

    void Aufruf(const QString& modus) override;
    const QString& modus() const { return m_modus; }
    bool gesperrt() const; // the shown report is printed

    // The functions of the list.
    void Neu();
    void Aendern();
    void Verwerfen();
    void Ausgeben(const QString& berichtsname, bool drucken);

    void PositionSpeichern(); // "&Neu / Bearbeiten"
    void PositionLoeschen();  // "&Löschen"
    void FahrkostenHinzufuegen();
    void TexteSpeichern(); // what leaving txtKopftext or txtFußtext does

    void KopftextUebernehmen(const QString& text) override;
    void FusstextUebernehmen(const QString& text) override;
    void KundeUebernehmen(int kundenNr, const QString& name) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    bool AenderungenOffen() const override;
    void AenderungenSpeichern() override;
    void AenderungenVerwerfen() override;

private:
    QWidget* KopfSeite();
    QWidget* PositionsSeite();
    QWidget* KostenSeite();
    QWidget* UebersichtSeite();
    QWidget* TextSeite(QPlainTextEdit*& feld, const char* name, QPushButton*& knopf,
                       const char* knopfname);
    void Verbinden();

    void FelderLeeren();
    void KundenlisteFuellen();
    void KundeGewaehlt();
    void KundeZeigen(int kundenNr);
    void ProjekteKoepfeAuslesen(int kundenNr);
    void KopflisteOeffnen(int nummer = 0); // 0: first row
    void KopfAnzeigen();
    void PositionslisteOeffnen();
    void PositionAnzeigen();
    void PositionsfelderLeeren(bool zeitenVorbelegen);
    void UebersichtFuellen();
    void RegisterGewechselt(int index);
    void NavigationVerbinden();
    void TageAbgleichen(bool bisFeld);
    void FahrkostenSichtbar();
    void UhrzeitPruefen(QLineEdit* feld);
    void MitVerlassen();
    void LohnVerlassen();
    void TextwahlOeffnen(const QString& modus);
    void Freigeben(); // enabling and read-only states from number and lock
    // The fields "Ändern" stores, and those "&Neu / Bearbeiten" stores.
    QList<QWidget*> Kopffelder() const;
    QList<QWidget*> Positionsfelder() const;

    bool DatenPruefen(bool mitPosition);
    Arbeitskopf KopfAusFeldern() const;
    int Nummer() const; // 0 without a number
    int Jahr() const;
    int KundenNr() const;
    int KundenIndex(int kundenNr) const; // -1 when the list lacks it

    QString m_modus;
    int m_status = 0; // of the shown report; 0 before it has a number
    bool m_kopfAngelegt = false;
    QString m_kopftextGespeichert, m_fusstextGespeichert;
    data::Database m_db;
    data::Recordset m_koepfe;     // qryArbeitsKopf of the user's year ("Bearbeiten")
    data::Recordset m_positionen; // positions of the shown report
    QList<int> m_kundenNummern;   // the customer number of each entry of cmbKunde
    shell::Belegaenderungen m_aenderungen{[this] { return Kopffelder(); },
                                          [this] { return Positionsfelder(); }};

    QLineEdit* txtArbeitsberichtNr;
    QLineEdit* txtArbeitsberichtJahr;
    QLineEdit* txtErstellungsdatum;
    shell::Datensatznavigation* m_navigation;
    shell::Funktionsauswahl* m_funktion;
    QTabWidget* ssTab;

    QComboBox* cmbKunde;
    QPushButton* cmdSuchen;
    std::array<QLineEdit*, 6> txtKunde{};
    std::array<QCheckBox*, 5> chkEingenschaften{};
    QPlainTextEdit* txtBemerkungen;
    std::array<QCheckBox*, 3> chkTageseingeschaften{};
    QLineEdit* txtDatumVon;
    QLineEdit* txtDatumBis;

    std::array<QLineEdit*, 8> txtArbeitsposition{};
    QLineEdit* txtArbeitsDatum;
    QComboBox* cmbProjektNr;
    QComboBox* cmbProjektPos;
    QLabel* lblKunde;
    QPushButton* cmdNew;
    QPushButton* cmdDelete;

    std::array<QLineEdit*, 4> txtFahrkosten{};
    QComboBox* cmbTag;
    QComboBox* cmbMonat;
    QPushButton* cmdHinzufuegen;

    QTreeWidget* lvTable;
    QLabel* lblStunden;
    QLabel* lblSumme;
    QPlainTextEdit* txtHilfstext;

    QPlainTextEdit* txtKopftext;
    QPushButton* cmdKopfTextAendern;
    QPlainTextEdit* txtFusstext;
    QPushButton* cmdFusstextAendern;
};

} // namespace kalvento::workreports
