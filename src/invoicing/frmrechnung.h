#pragma once
// The invoice editor "Rechnung": opened with Aufruf("Erstellen") for a new invoice or credit
// note, or Aufruf("Bearbeiten") to walk the user's invoices of the current year. Tab 0 holds
// the header (customer, properties, payment term with Skonto and due date, remark, work
// report reference), tab 1 the positions, tab 2 the travel costs (shown while
// "Fahrtkosten" is ticked), tab 3 the overview with the totals of the money rule, tabs 4 and
// 5 the header and footer texts. The invoice gets its number from "ReAus" together with its
// header and first position; travel costs, deleting positions and texts need that number.
// A printed invoice (status 20 or higher) is locked: every editing control is read-only.
// Typed header or position fields not yet stored make leaving the invoice or the position,
// "Neu" and closing ask "Änderungen speichern?": "Ja" stores the position with
// "&Neu / Bearbeiten" (which creates an invoice still without number) and the header with
// "Ändern".
//
// Holds its database handle and the header and position lists open while it is shown.

#include "belegaenderungen.h"
#include "database.h"
#include "empfaenger.h"
#include "kindfenster.h"
#include "rechnung.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace kalvento::shell {
class Datensatznavigation;
class Funktionsauswahl;
} // namespace kalvento::shell

namespace kalvento::invoicing {

class frmRechnung : public shell::Kindfenster,
                    public masterdata::TextEmpfaenger,
                    public masterdata::KundenEmpfaenger {
    Q_OBJECT
public:
    explicit frmRechnung(QWidget* parent = nullptr);
    ~frmRechnung() override;

    void Aufruf(const QString& modus) override;
    const QString& modus() const { return m_modus; }
    bool gesperrt() const; // the shown invoice is printed
    int Nummer() const;    // 0 without a number
    int Jahr() const;

    // The functions of the list.
    void Neu();
    void Aendern();
    void Verwerfen();
    void Ausgeben(bool drucken);

    void PositionSpeichern(); // "&Neu / Bearbeiten"
    void PositionLoeschen();  // "&Löschen"
    void FahrkostenHinzufuegen();
    bool ERechnungsangabenBestaetigt();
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
    void ZahlungslisteFuellen();
    void MwStListeFuellen();
    void KundeGewaehlt();
    void KundeZeigen(int kundenNr);
    void ArbeitsberichteFuellen(int kundenNr);
    void BezugGewaehlt();      // "Ohne" / "Mit"
    void BezugAktualisieren(); // the reference from the ticked work reports
    void ZahlungsbedingungGewaehlt();
    void FaelligkeitBerechnen();
    void EigenschaftGeklickt(int index);
    void SatzSetzen(const QString& satz);
    void LohnartAbgleichen(); // Lohn or Tagespauschale enabled
    void KalenderOeffnen();

    void KopflisteOeffnen(int nummer = 0); // 0: first row
    void KopfAnzeigen();
    void PositionslisteOeffnen();
    void PositionAnzeigen();
    void PositionsfelderLeeren(int naechste);
    void NeuePositionZeigen(); // after a save or delete in "Bearbeiten"
    void UebersichtFuellen();
    void RegisterGewechselt(int index);
    void NavigationVerbinden();
    void FahrkostenSichtbar();
    void Freigeben(); // enabling and read-only states from number and lock
    void FunktionAusfuehren(const std::function<void()>& handlung);
    void KeineNummerMelden();
    // The fields "Ändern" stores, and those "&Neu / Bearbeiten" stores.
    QList<QWidget*> Kopffelder() const;
    QList<QWidget*> Positionsfelder() const;

    // The date of a field on the first tab: invalid when empty; nothing (after the message)
    // when that day does not exist.
    std::optional<QDate> DatumFeldLesen(QLineEdit* feld, const char* name);
    // Names the fault, shows the first tab and puts the focus into the field; returns false.
    bool EingabeAblehnen(QLineEdit* feld, const QString& text);
    // The invoice date, the service period and a credit note's invoice; a wrong one is
    // named in a message and gets the focus.
    bool KopfangabenPruefen();
    Rechnungskopf KopfAusFeldern() const;
    QList<Arbeitsberichtsbezug> AngekreuzteBerichte() const;
    int KundenNr() const;
    int KundenIndex(int kundenNr) const; // -1 when the list lacks it

    QString m_modus;
    int m_status = 0; // of the shown invoice; 0 before it has a number
    QString m_kopftextGespeichert, m_fusstextGespeichert;
    data::Database m_db;
    data::Recordset m_koepfe;     // qryRechnungsKopf of the user's year ("Bearbeiten")
    data::Recordset m_positionen; // positions of the shown invoice
    QList<int> m_kundenNummern;   // the customer number of each entry of cmbKunde
    shell::Belegaenderungen m_aenderungen{[this] { return Kopffelder(); },
                                          [this] { return Positionsfelder(); }};

    QLineEdit* txtRechnungsJahr;
    QLineEdit* txtRechnungsNr;
    QLineEdit* txtRechnungsDatum;
    QToolButton* cmdKalender;
    shell::Datensatznavigation* m_navigation;
    shell::Funktionsauswahl* m_funktion;
    QTabWidget* ssTab;

    QComboBox* cmbKunde;
    QPushButton* cmdSuchen;
    std::array<QLineEdit*, 6> txtKunde{};
    std::array<QCheckBox*, 4> chkEingenschaften{};
    QComboBox* cmbZahlungsbedingung;
    std::array<QLineEdit*, 4> txtZahlungsbedingungen{};
    QPlainTextEdit* txtBemerkungen;
    QLineEdit* txtLeistungVon;
    QLineEdit* txtLeistungBis;
    QLineEdit* txtBezugRechnung;
    std::array<QRadioButton*, 2> optArbeitsbericht{};
    QListWidget* lstArbeitsbericht;
    QLineEdit* txtArbeitsberichtsNr;

    std::array<QLineEdit*, 6> txtRechnungsposition{}; // 0 to 5; 6 is the multi-line field
    QPlainTextEdit* txtTaetigkeit;                    // txtRechnungsposition(6)
    QComboBox* cmbMwSt;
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

} // namespace kalvento::invoicing
