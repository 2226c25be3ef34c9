// The work report editor: opening, showing a report, the header functions, travel costs,
// texts and the lock.
#include "arbeitsbericht.h"
#include "arbeitsberichtdruck.h"
#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "eingabehilfen.h"
#include "eingabepruefung.h"
#include "fensterverwaltung.h"
#include "frmarbeitszeit.h"
#include "funktionsauswahl.h"
#include "kundenfunktionen.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "modzeiten.h"
#include "sitzung.h"
#include "wartecursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTabWidget>
#include <QTreeWidget>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::workreports {

namespace {
// The two modes Aufruf knows; any other mode text is treated as Erstellen.
const QString Erstellen = QStringLiteral("Erstellen");
const QString Bearbeiten = QStringLiteral("Bearbeiten");

// A null or typeless value gives an empty text. A value that is not a date is read from its first
// ten characters as an ISO date, so a stored date-time text keeps only its date part. The result
// shows as dd.MM.yyyy, and the raw text is kept when neither reading gives a valid date.
QString DatumText(const QVariant& wert) {
    if (!wert.isValid() || wert.isNull())
        return QString();
    QDate datum = wert.toDate();
    if (!datum.isValid())
        datum = QDate::fromString(wert.toString().left(10), Qt::ISODate);
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : wert.toString();
}

// A null or typeless value gives an empty field rather than a formatted zero.
QString ZahlText(const QVariant& wert) {
    return wert.isValid() && !wert.isNull() ? ZahlAnzeigen(wert.toDouble()) : QString();
}

// QComboBox::findText matches exactly and case-sensitively by default. A text missing from the
// list leaves the current choice as it was.
void Auswaehlen(QComboBox* liste, const QString& text) {
    const int index = liste->findText(text);
    if (index >= 0)
        liste->setCurrentIndex(index);
}

// The date in a field: empty gives an invalid date; a date that does not exist is refused
// with a message and the field gets the focus.
std::optional<QDate> DatumLesen(QLineEdit* feld, const QString& bezeichnung) {
    // A blank field, or one holding only spaces, is accepted as "no date": the optional holds an
    // invalid QDate rather than nullopt, so callers that only test the optional let it pass.
    if (feld->text().trimmed().isEmpty())
        return QDate();
    if (const auto datum = DatumAusText(feld->text()))
        return *datum;
    Meldung(QStringLiteral("%1: Das Datum \"%2\" gibt es nicht.\nBitte geben Sie ein gültiges "
                           "Datum in der Form TT.MM.JJJJ ein.")
                .arg(bezeichnung, feld->text()),
            Symbol::Fehler);
    feld->setFocus();
    feld->selectAll();
    return std::nullopt;
}
} // namespace

// The recordsets are closed before the database they were opened from. A DbError is swallowed so
// that no exception leaves the destructor.
frmArbeitszeit::~frmArbeitszeit() {
    try {
        m_positionen.Close();
        m_koepfe.Close();
        m_db.Close();
    } catch (const DbError&) {
        // closing what is already gone changes nothing
    }
}

// An empty or non-numeric field gives 0, which is why 0 means the report has no number yet.
int frmArbeitszeit::Nummer() const {
    return txtArbeitsberichtNr->text().toInt();
}

int frmArbeitszeit::Jahr() const {
    return txtArbeitsberichtJahr->text().toInt();
}

// Index i of cmbKunde maps to entry i of m_kundenNummern. No selection (-1) or an index beyond the
// list gives 0, the "no customer" value.
int frmArbeitszeit::KundenNr() const {
    const int index = cmbKunde->currentIndex();
    return index >= 0 && index < m_kundenNummern.size() ? m_kundenNummern.at(index) : 0;
}

// QList::indexOf returns -1 when the number is missing. Callers pass that straight to
// setCurrentIndex, which empties the selection.
int frmArbeitszeit::KundenIndex(int kundenNr) const {
    return int(m_kundenNummern.indexOf(kundenNr));
}

// m_status is set from the stored header (KopfAnzeigen), from Aendern, Verwerfen and Ausgeben, and
// reset to 0 by Aufruf.
bool frmArbeitszeit::gesperrt() const {
    return m_status >= StatusGedruckt;
}

// Returns without touching anything when VerlassenErlaubt refuses. Otherwise it resets the state,
// lists and fields, reads the customers, sets the functions and tabs, and only then picks the
// mode, because the shown report depends on it.
void frmArbeitszeit::Aufruf(const QString& modus) {
    if (!VerlassenErlaubt())
        return;
    Wartecursor warten;
    AufrufendesFormular = QStringLiteral("Arbeitszeit");
    m_kopfAngelegt = false;
    m_status = 0;
    m_positionen.Close();
    m_koepfe.Close();
    // The database stays open across calls; it is opened only on the first call or after it was
    // closed.
    if (!m_db.isOpen())
        m_db = OpenDatabase();

    FelderLeeren();
    txtArbeitsberichtJahr->setText(QString::number(QDate::currentDate().year()));
    DatumHeuteSetzen(txtErstellungsdatum);
    KundenlisteFuellen();
    m_funktion->setzeFunktionen({QStringLiteral("Neu"), QStringLiteral("Abschließen"),
                                 QStringLiteral("Ändern"), QStringLiteral("Verwerfen"),
                                 QStringLiteral("Vorschau"), QStringLiteral("Vorschau Schule"),
                                 QStringLiteral("Drucken"), QStringLiteral("Drucken Schule")});
    m_funktion->waehlen(QStringLiteral("Vorschau"));
    cmbTag->clear();
    WochentageAnzeigen(cmbTag);
    cmbMonat->clear();
    MonateAnzeigen(cmbMonat);
    {
        // The tabs are reset with ssTab's signals blocked, so switching back to tab 0 emits no tab
        // change. Tabs 1 to 5 stay disabled until a customer is chosen or a stored report is
        // shown, and the travel costs tab stays hidden until "Fahrtkosten" is ticked.
        const QSignalBlocker sperre(ssTab);
        ssTab->setCurrentIndex(0);
        for (int i = 1; i <= 5; ++i)
            ssTab->setTabEnabled(i, false);
        ssTab->setTabVisible(2, false);
    }

    // The mode is fixed before the header list is read, because KopflisteOeffnen and
    // NavigationVerbinden behave differently per mode.
    m_modus = modus == Bearbeiten ? Bearbeiten : Erstellen;
    if (m_modus == Bearbeiten) {
        KopflisteOeffnen();
        // A user with no report in the current year gets an empty form in Erstellen mode instead
        // of an empty navigation.
        if (m_koepfe.RecordCount() == 0)
            m_modus = Erstellen; // nothing to walk: a new report
        else
            KopfAnzeigen();
    }
    m_navigation->setVisible(m_modus == Bearbeiten);
    // Must follow the final choice of m_modus, since the navigation is tied to a list only in
    // Bearbeiten.
    NavigationVerbinden();
    Freigeben();
    setWindowTitle(QStringLiteral("Arbeitsbericht  [") + m_modus + QStringLiteral("]"));
    // Called after every field holds its final value for this call, so what it records is the
    // report as opened.
    m_aenderungen.merken();
    if (m_modus == Erstellen)
        cmbKunde->setFocus();
    else
        m_funktion->liste()->setFocus();
}

// Empties every tab. The customer choice is cleared with cmbKunde's signals blocked, so no choice
// change is emitted. The position fields are reset with preset times, then numbered 1 as the first
// position.
void frmArbeitszeit::FelderLeeren() {
    txtArbeitsberichtNr->clear();
    {
        const QSignalBlocker sperre(cmbKunde);
        cmbKunde->setCurrentIndex(-1);
    }
    for (QLineEdit* feld : txtKunde)
        feld->clear();
    for (QCheckBox* haken : chkEingenschaften)
        haken->setChecked(false);
    for (QCheckBox* haken : chkTageseingeschaften)
        haken->setChecked(false);
    txtDatumVon->clear();
    txtDatumBis->clear();
    txtBemerkungen->clear();
    lblKunde->clear();
    cmbProjektNr->clear();
    cmbProjektPos->clear();
    PositionsfelderLeeren(true);
    txtArbeitsposition[0]->setText(QStringLiteral("1"));
    txtArbeitsposition[7]->clear();
    txtArbeitsDatum->clear();
    for (QLineEdit* feld : txtFahrkosten)
        feld->clear();
    lvTable->clear();
    lblStunden->clear();
    lblSumme->clear();
    txtHilfstext->clear();
    txtKopftext->clear();
    txtFusstext->clear();
    m_kopftextGespeichert.clear();
    m_fusstextGespeichert.clear();
}

void frmArbeitszeit::KundenlisteFuellen() {
    // Every customer name in number order, as the customer lookups give them, read in one
    // statement and put into the list at once.
    QStringList namen;
    // The numbers and names are appended in step, which keeps the combo box index and
    // m_kundenNummern aligned.
    m_kundenNummern.clear();
    Recordset rs = m_db.OpenRecordset(QStringLiteral("SELECT KundenNr, Name FROM Kunden ORDER "
                                                     "BY KundenNr"),
                                      dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        m_kundenNummern.append(rs.Fields(0).toInt());
        namen.append(rs.Fields(1).toString());
    }
    const QSignalBlocker sperre(cmbKunde);
    // A plain list model: no item object per customer.
    auto* modell = qobject_cast<QStringListModel*>(cmbKunde->model());
    // The model is created only on the first fill, parented to cmbKunde so the combo box owns it.
    // Later fills replace its string list.
    if (!modell) {
        modell = new QStringListModel(cmbKunde);
        cmbKunde->setModel(modell);
    }
    modell->setStringList(namen);
    cmbKunde->setCurrentIndex(-1);
}

// KundeAnzeigen gets a copy of the number, because it takes a modifiable int. The address is then
// read from masterdata::KundenAdresse after that call.
void frmArbeitszeit::KundeZeigen(int kundenNr) {
    int nummer = kundenNr;
    masterdata::KundeAnzeigen(nummer, lblKunde);
    const masterdata::Kundenadresse& a = masterdata::KundenAdresse;
    // The six values go into txtKunde in this order: salutation, name, first name, street,
    // postcode, town.
    const QString werte[] = {a.Anrede, a.Name, a.Vorname, a.Strasse, a.plz, a.Ort};
    for (int i = 0; i < 6; ++i) {
        txtKunde[i]->setText(werte[i]);
        // Puts the cursor at the start, so long values show their beginning.
        txtKunde[i]->setCursorPosition(0);
    }
    const QSignalBlocker sperre(cmbKunde);
    // Set with signals blocked so that showing a customer does not start KundeGewaehlt again. A
    // number missing from the list empties the selection.
    cmbKunde->setCurrentIndex(KundenIndex(kundenNr));
}

// Reacts only while the report has no number, since the customer of a stored report is fixed.
// Unlike Aufruf and KopfAnzeigen, it enables tabs 1 to 5 without blocking ssTab's signals.
void frmArbeitszeit::KundeGewaehlt() {
    const int nummer = KundenNr();
    if (nummer == 0 || Nummer() != 0)
        return;
    KundeZeigen(nummer);
    for (int i = 1; i <= 5; ++i)
        ssTab->setTabEnabled(i, true);
    Freigeben();
}

void frmArbeitszeit::KundeUebernehmen(int kundenNr, const QString&) {
    if (Nummer() != 0 || gesperrt())
        return; // the customer of a stored report stays
    // The customer may have been created after the list was read. If it is still missing after the
    // refill, the selection becomes empty and KundeGewaehlt returns on customer 0.
    if (KundenIndex(kundenNr) < 0)
        KundenlisteFuellen(); // added meanwhile
    const QSignalBlocker sperre(cmbKunde);
    cmbKunde->setCurrentIndex(KundenIndex(kundenNr));
    KundeGewaehlt();
}

// Customer 0 leaves the project list untouched. A database error is logged, and the list keeps
// whatever rows were read before it.
void frmArbeitszeit::ProjekteKoepfeAuslesen(int kundenNr) {
    if (kundenNr == 0)
        return;
    cmbProjektNr->clear();
    try {
        Recordset rs = m_db.OpenRecordset(QStringLiteral("SELECT ProjektID, KundenNr FROM "
                                                         "ProjektKopf WHERE KundenNr = ? "
                                                         "ORDER BY ProjektID"),
                                          dbOpenSnapshot, 0, {kundenNr});
        for (; !rs.Eof(); rs.MoveNext())
            cmbProjektNr->addItem(rs.Fields(0).toString());
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim auslesen der Projektköpfe"),
                             QStringLiteral("ProjekteKoepfeAuslesen"));
    }
    // No project is preselected, even when the list has entries.
    cmbProjektNr->setCurrentIndex(-1);
}

// Lists the current user's reports of the current calendar year. With a number, the cursor moves
// to that report, or to the first row when it is not in the list. With 0, the cursor stays at the
// first row.
void frmArbeitszeit::KopflisteOeffnen(int nummer) {
    m_koepfe.Close();
    QueryDef abfrage = m_db.QueryDefs(QStringLiteral("qryArbeitsKopf"));
    abfrage.setParameter(QStringLiteral("prmArbeitsJahr"), QDate::currentDate().year());
    abfrage.setParameter(QStringLiteral("prmAnwender"), AktuellerAnwender);
    m_koepfe = abfrage.OpenRecordset(dbOpenSnapshot);
    if (nummer != 0 && m_koepfe.RecordCount() > 0 &&
        !m_koepfe.FindFirst(QStringLiteral("ArbeitsNr = ?"), {nummer}))
        m_koepfe.MoveFirst();
    // Lets the navigation show the reopened list's position and count.
    m_navigation->aktualisieren();
}

// Shows the current row of m_koepfe. The status is read before Freigeben, because the read-only
// states depend on gesperrt().
void frmArbeitszeit::KopfAnzeigen() {
    const Recordset& k = m_koepfe;
    auto feld = [&k](const char* name) { return k.Fields(QString::fromLatin1(name)); };
    txtArbeitsberichtNr->setText(feld("ArbeitsNr").toString());
    txtArbeitsberichtJahr->setText(feld("ArbeitsJahr").toString());
    txtErstellungsdatum->setText(DatumText(feld("DatumAnlage")));
    const int kundenNr = feld("KundenNr").toInt();
    KundeZeigen(kundenNr);
    chkTageseingeschaften[0]->setChecked(feld("EintaegigJN").toBool());
    chkTageseingeschaften[1]->setChecked(feld("MehrtaegigJN").toBool());
    chkTageseingeschaften[2]->setChecked(feld("FahrkostenJN").toBool());
    txtDatumVon->setText(DatumText(feld("DatumVon")));
    txtDatumBis->setText(DatumText(feld("DatumBis")));
    // The order matches chkEingenschaften and the field order in KopfAusFeldern.
    const char* const gruende[] = {"AngebotsJN", "ProgrammierungJN", "ProgrammtestJN", "SchulungJN",
                                   "InstallationJN"};
    for (int i = 0; i < 5; ++i)
        chkEingenschaften[i]->setChecked(feld(gruende[i]).toBool());
    txtBemerkungen->setPlainText(feld("Bemerkung").toString());
    m_kopftextGespeichert = feld("Kopftext").toString();
    m_fusstextGespeichert = feld("Fusstext").toString();
    txtKopftext->setPlainText(m_kopftextGespeichert);
    txtFusstext->setPlainText(m_fusstextGespeichert);
    // Cleared first, so a report without travel costs does not keep the values of the report shown
    // before.
    for (QLineEdit* f : txtFahrkosten)
        f->clear();
    // Travel costs are loaded only when the report is marked with Fahrtkosten and the query
    // returned AnzahlFahrten as a valid QVariant.
    if (feld("FahrkostenJN").toBool() && feld("AnzahlFahrten").isValid()) {
        txtFahrkosten[0]->setText(feld("AnzahlFahrten").toString());
        txtFahrkosten[1]->setText(ZahlText(feld("Kilometerbetrag")));
        txtFahrkosten[2]->setText(ZahlText(feld("GefahreneKilometer")));
        Auswaehlen(cmbTag, feld("Tag").toString());
        Auswaehlen(cmbMonat, feld("Monat").toString());
        txtFahrkosten[3]->setText(feld("Positionstext").toString());
    }
    m_status = feld("Verarbeitungsstatus").toInt();
    {
        const QSignalBlocker sperre(ssTab);
        for (int i = 1; i <= 5; ++i)
            ssTab->setTabEnabled(i, true);
    }
    FahrkostenSichtbar();
    ProjekteKoepfeAuslesen(kundenNr);
    Freigeben();
    // Records the report as shown, so navigating between reports counts as no change.
    m_aenderungen.merken();
}

// In Bearbeiten, the navigation walks the headers on tab 0 and the positions on tab 1. On other
// tabs, and in Erstellen, it is unbound.
void frmArbeitszeit::NavigationVerbinden() {
    if (ssTab->currentIndex() == 0 && m_modus == Bearbeiten)
        m_navigation->verbinden(&m_koepfe, [this] { KopfAnzeigen(); });
    else if (ssTab->currentIndex() == 1 && m_modus == Bearbeiten)
        m_navigation->verbinden(&m_positionen, [this] { PositionAnzeigen(); });
    else
        m_navigation->verbinden(nullptr, {});
}

void frmArbeitszeit::RegisterGewechselt(int index) {
    if (index == 0 && m_modus == Bearbeiten) {
        // Reopening at the shown number keeps the same report current while picking up stored
        // changes such as travel costs or texts.
        KopflisteOeffnen(Nummer()); // changes of other tabs come along; the report stays shown
    } else if (index == 1 && m_modus == Bearbeiten && Nummer() != 0) {
        PositionslisteOeffnen();
        if (m_positionen.RecordCount() > 0) {
            PositionAnzeigen();
        } else { // no position (left): the fields begin the first one
            PositionsfelderLeeren(true);
            txtArbeitsposition[0]->setText(QStringLiteral("1"));
        }
        // The position fields as now shown become the unchanged state for the position.
        m_aenderungen.positionMerken();
    } else if (index == 3 && Nummer() != 0) {
        // The totals are built only for a stored report.
        UebersichtFuellen();
    }
    NavigationVerbinden();
}

// Keeps the single-day and multi-day boxes consistent with the dates. Leaving "Datum von" with a
// date and single-day unticked switches to single-day. Leaving an empty "Datum bis" forces
// single-day. Leaving a filled "Datum bis" while single-day is ticked switches to multi-day; with
// multi-day already ticked, nothing changes.
void frmArbeitszeit::TageAbgleichen(bool bisFeld) {
    QCheckBox* eintaegig = chkTageseingeschaften[0];
    QCheckBox* mehrtaegig = chkTageseingeschaften[1];
    if (!bisFeld) {
        if (!txtDatumVon->text().isEmpty() && !eintaegig->isChecked()) {
            eintaegig->setChecked(true);
            mehrtaegig->setChecked(false);
        }
    } else if (txtDatumBis->text().isEmpty()) {
        eintaegig->setChecked(true);
        mehrtaegig->setChecked(false);
    } else if (eintaegig->isChecked()) {
        eintaegig->setChecked(false);
        mehrtaegig->setChecked(true);
    }
}

void frmArbeitszeit::FahrkostenSichtbar() {
    const QSignalBlocker sperre(ssTab);
    // Shows or hides the travel costs tab without emitting tab signals.
    ssTab->setTabVisible(2, chkTageseingeschaften[2]->isChecked());
}

// Once the report has a number, its customer can no longer be changed. A lock makes every editing
// control read-only or disabled, including the position number field.
void frmArbeitszeit::Freigeben() {
    const bool nummer = Nummer() != 0;
    const bool sperre = gesperrt();
    cmbKunde->setEnabled(!nummer);
    cmdSuchen->setEnabled(!nummer);
    for (QCheckBox* haken : chkEingenschaften)
        haken->setEnabled(!sperre);
    for (QCheckBox* haken : chkTageseingeschaften)
        haken->setEnabled(!sperre);
    for (QLineEdit* feld : {txtDatumVon, txtDatumBis, txtArbeitsDatum})
        feld->setReadOnly(sperre);
    txtBemerkungen->setReadOnly(sperre);
    for (QLineEdit* feld : txtArbeitsposition)
        feld->setReadOnly(sperre);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbProjektNr, cmbProjektPos, cmdNew,
                                                      cmdDelete, cmbTag, cmbMonat})
        w->setEnabled(!sperre);
    for (QLineEdit* feld : txtFahrkosten)
        feld->setReadOnly(sperre);
    // Travel costs and texts need the report's number.
    cmdHinzufuegen->setEnabled(nummer && !sperre);
    txtKopftext->setReadOnly(!nummer || sperre);
    txtFusstext->setReadOnly(!nummer || sperre);
    cmdKopfTextAendern->setEnabled(nummer && !sperre);
    cmdFusstextAendern->setEnabled(nummer && !sperre);
}

// The dates are checked in order, "von", "bis", then the position date. The first bad one stops
// the check with its own message and focus, and empty dates pass.
bool frmArbeitszeit::DatenPruefen(bool mitPosition) {
    if (!DatumLesen(txtDatumVon, QStringLiteral("Datum von")) ||
        !DatumLesen(txtDatumBis, QStringLiteral("Datum bis")))
        return false;
    return !mitPosition || DatumLesen(txtArbeitsDatum, QStringLiteral("Datum der Position"));
}

// A date text that cannot be read becomes an invalid QDate, so callers run DatenPruefen first to
// refuse such text.
Arbeitskopf frmArbeitszeit::KopfAusFeldern() const {
    Arbeitskopf k;
    k.kundenNr = KundenNr();
    k.bemerkung = txtBemerkungen->toPlainText();
    k.eintaegig = chkTageseingeschaften[0]->isChecked();
    k.mehrtaegig = chkTageseingeschaften[1]->isChecked();
    k.fahrkosten = chkTageseingeschaften[2]->isChecked();
    k.datumVon = DatumAusText(txtDatumVon->text()).value_or(QDate());
    k.datumBis = DatumAusText(txtDatumBis->text()).value_or(QDate());
    k.angebot = chkEingenschaften[0]->isChecked();
    k.programmierung = chkEingenschaften[1]->isChecked();
    k.programmtest = chkEingenschaften[2]->isChecked();
    k.schulung = chkEingenschaften[3]->isChecked();
    k.installation = chkEingenschaften[4]->isChecked();
    return k;
}

void frmArbeitszeit::Neu() {
    // Goes through Aufruf, so open changes are asked about before the form is emptied.
    Aufruf(Erstellen);
}

void frmArbeitszeit::Aendern() {
    if (Nummer() == 0) {
        Meldung(QStringLiteral("Kein Arbeitsbericht zum ändern ausgewählt!"), Symbol::Fehler);
        return;
    }
    if (!DatenPruefen(false))
        return;
    // ArbeitsKopfAendern also gets the current user. NichtGefunden covers a report that is missing
    // or belongs to another user, and Gesperrt covers a printed one.
    switch (ArbeitsKopfAendern(Nummer(), Jahr(), KopfAusFeldern(), AktuellerAnwender)) {
    case Aenderung::Geaendert:
        // A successful change sets the status to captured without reading it back from the
        // database.
        m_status = StatusErfasst;
        if (m_modus == Bearbeiten)
            KopflisteOeffnen(Nummer());
        Freigeben();
        // Only the header fields are recorded as stored; unsaved position fields remain open
        // changes.
        m_aenderungen.kopfMerken();
        Meldung(QStringLiteral("Arbeitsbericht erfolgreich geändert!"), Symbol::Warnung);
        break;
    case Aenderung::Gesperrt:
        Meldung(QStringLiteral("Sie dürfen den Arbeitsbericht nicht verändert, weil er bereits "
                               "gedruckt wurde!"),
                Symbol::Information);
        break;
    case Aenderung::NichtGefunden:
        LogbuchSchreiben(Fehlernummer::KeinAktuellerDatensatz,
                         QStringLiteral("Kein aktueller Datensatz."),
                         QStringLiteral("Arbeitsbericht konnte nicht geändert werden"),
                         QStringLiteral("frmArbeitszeit.Aendern"));
        Meldung(QStringLiteral("Der Arbeitsbericht %1-%2 wurde nicht gefunden oder gehört einem "
                               "anderen Anwender. Es wurde nichts geändert.")
                    .arg(Jahr())
                    .arg(Nummer()),
                Symbol::Fehler);
        break;
    }
}

void frmArbeitszeit::Verwerfen() {
    if (Nummer() == 0) {
        Meldung(QStringLiteral("Kein Arbeitsbericht zum verwerfen ausgewählt!"), Symbol::Fehler);
        return;
    }
    // The status is read from the database, not from m_status. That way a report printed meanwhile
    // is refused, and the form locks before any question is asked.
    const auto status = ArbeitsberichtStatus(Nummer(), Jahr());
    if (status && *status >= StatusGedruckt) {
        m_status = *status;
        Freigeben();
        Meldung(QStringLiteral("Der Arbeitsbericht wurde bereits gedruckt und wird nicht "
                               "verworfen!"),
                Symbol::Information);
        return;
    }
    if (!Frage(QStringLiteral("Soll der Arbeitsbericht %1-%2 mit allen Positionen und "
                              "Fahrtkosten verworfen werden?")
                   .arg(Jahr())
                   .arg(Nummer()),
               true))
        return;
    // The removal can still be refused if the report is printed or gone between the question and
    // the delete.
    if (!ArbeitsberichtVerwerfen(Nummer(), Jahr())) {
        Meldung(QStringLiteral("Der Arbeitsbericht wurde bereits gedruckt oder ist nicht mehr "
                               "vorhanden; es wurde nichts gelöscht."),
                Symbol::Information);
        return;
    }
    Meldung(QStringLiteral("Daten zum Arbeitsbericht wurden gelöscht!"), Symbol::Information);
    // Must come before Aufruf, whose VerlassenErlaubt would otherwise ask to store fields of a
    // report that no longer exists.
    m_aenderungen.vergessen(); // nothing of the removed report is left to store
    Aufruf(m_modus);
}

void frmArbeitszeit::Ausgeben(const QString& berichtsname, bool drucken) {
    if (Nummer() == 0) {
        Meldung(drucken ? QStringLiteral("Kein Arbeitsbericht zum drucken ausgewählt!")
                        : QStringLiteral("Kein Arbeitsbericht für die Vorschau ausgewählt!"),
                Symbol::Fehler);
        return;
    }
    // A preview, or output that did not succeed, changes nothing on the form.
    if (!ArbeitsberichtAusgeben(berichtsname, Nummer(), Jahr(), drucken) || !drucken)
        return;
    // After printing, the status is read again. If the report cannot be found, StatusGedruckt is
    // assumed, so the form locks anyway.
    m_status = ArbeitsberichtStatus(Nummer(), Jahr()).value_or(StatusGedruckt);
    if (m_modus == Bearbeiten)
        KopflisteOeffnen(Nummer());
    Freigeben();
}

void frmArbeitszeit::FahrkostenHinzufuegen() {
    if (Nummer() == 0) {
        Meldung(QStringLiteral("Fahrtkosten können erst gespeichert werden, wenn der "
                               "Arbeitsbericht eine Nummer hat.\nSpeichern Sie zuerst eine "
                               "Arbeitsposition."),
                Symbol::Warnung);
        return;
    }
    if (gesperrt()) {
        Meldung(GesperrtText(), Symbol::Information);
        return;
    }
    // Each value is read and range-checked in turn: trips 0 to Int16Max, amount per kilometre 0 to
    // 1e6, kilometres 0 to 1e7. The first refused value ends the call without storing anything.
    const auto fahrten =
        GanzzahlLesen(txtFahrkosten[0], QStringLiteral("Anzahl der Fahrten"), 0, Int16Max, 1);
    if (!fahrten)
        return;
    const auto betrag =
        DezimalzahlLesen(txtFahrkosten[1], QStringLiteral("Kilometer-Betrag"), 0, 1e6);
    if (!betrag)
        return;
    const auto kilometer =
        DezimalzahlLesen(txtFahrkosten[2], QStringLiteral("Gefahrene Kilometer"), 0, 1e7);
    if (!kilometer)
        return;
    Fahrkosten f;
    f.anzahlFahrten = int(*fahrten);
    f.kilometerbetrag = *betrag;
    f.gefahreneKilometer = *kilometer;
    f.positionstext = txtFahrkosten[3]->text();
    f.tag = cmbTag->currentText();
    f.monat = cmbMonat->currentText();
    FahrkostenSpeichern(Nummer(), Jahr(), f);
    // Stored travel costs mark the report with Fahrtkosten, so the box matches what the header
    // list reads back.
    chkTageseingeschaften[2]->setChecked(true);
    if (m_modus == Bearbeiten)
        KopflisteOeffnen(Nummer());
    Meldung(QStringLiteral("Die Fahrtkosten wurden gespeichert."), Symbol::Information);
}

void frmArbeitszeit::TexteSpeichern() {
    const QString kopf = txtKopftext->toPlainText();
    const QString fuss = txtFusstext->toPlainText();
    // Texts are written only for a stored, unlocked report, and only when one differs from the
    // copy last read or stored. Leaving an unchanged text field therefore does not touch the
    // database.
    if (Nummer() == 0 || gesperrt() ||
        (kopf == m_kopftextGespeichert && fuss == m_fusstextGespeichert))
        return;
    ArbeitsberichtTexteSpeichern(Nummer(), Jahr(), kopf, fuss);
    // The stored copies follow the database, so the next comparison is against what was just
    // written.
    m_kopftextGespeichert = kopf;
    m_fusstextGespeichert = fuss;
}

// A text chosen in the text window replaces the field and is stored at once, together with the
// current footer text.
void frmArbeitszeit::KopftextUebernehmen(const QString& text) {
    if (Nummer() == 0 || gesperrt())
        return;
    txtKopftext->setPlainText(text);
    TexteSpeichern();
}

void frmArbeitszeit::FusstextUebernehmen(const QString& text) {
    if (Nummer() == 0 || gesperrt())
        return;
    txtFusstext->setPlainText(text);
    TexteSpeichern();
}

void frmArbeitszeit::TextwahlOeffnen(const QString& modus) {
    // Names this editor as the caller before opening frmKopfFusstexte in the given mode.
    AufrufendesFormular = QStringLiteral("Arbeitszeit");
    FensterOeffnen(QStringLiteral("frmKopfFusstexte"), modus);
}

QList<QWidget*> frmArbeitszeit::Kopffelder() const {
    // Twelve widgets: customer, remark, the two dates, the five kinds of work and the three day
    // boxes.
    QList<QWidget*> felder{cmbKunde, txtBemerkungen, txtDatumVon, txtDatumBis};
    for (QCheckBox* haken : chkEingenschaften)
        felder << haken;
    for (QCheckBox* haken : chkTageseingeschaften)
        felder << haken;
    return felder;
}

QList<QWidget*> frmArbeitszeit::Positionsfelder() const {
    // The position number, txtArbeitsposition[0], is left out, so renumbering alone counts as no
    // change.
    QList<QWidget*> felder{txtArbeitsDatum, cmbProjektNr, cmbProjektPos};
    for (int i = 1; i <= 7; ++i)
        felder << txtArbeitsposition[i];
    return felder;
}

bool frmArbeitszeit::AenderungenOffen() const {
    // A printed report never reports open changes, so leaving it never asks to store.
    return !gesperrt() && m_aenderungen.offen();
}

void frmArbeitszeit::AenderungenSpeichern() {
    // Runs inside BefehlAusfuehren under this name. A report without a number goes through
    // PositionSpeichern, which creates it.
    BefehlAusfuehren(QStringLiteral("frmArbeitszeit.AenderungenSpeichern"), [this] {
        m_aenderungen.speichern(
            Nummer() == 0, [this] { PositionSpeichern(); }, [this] { Aendern(); });
    });
}

void frmArbeitszeit::AenderungenVerwerfen() {
    // Esc, "Nein": the report as stored with the position fields emptied, or a new report
    // when it has no number yet.
    if (Nummer() != 0) {
        // The report is shown again only when the reopened list actually lands on its number.
        // KopflisteOeffnen falls back to the first row, or the list may be empty, when the report
        // is gone.
        KopflisteOeffnen(Nummer());
        if (m_koepfe.RecordCount() > 0 &&
            m_koepfe.Fields(QStringLiteral("ArbeitsNr")).toInt() == Nummer()) {
            KopfAnzeigen();
            PositionsfelderLeeren(false);
            // Reopens the list of the current tab, so the position list and navigation reflect the
            // stored state.
            RegisterGewechselt(ssTab->currentIndex()); // the position list anew
            m_aenderungen.merken();
            return;
        }
    }
    // A report without a number, or one no longer in the list, starts over. Forgetting the changes
    // first keeps Aufruf from asking again.
    m_aenderungen.vergessen();
    Aufruf(m_modus);
}

} // namespace kalvento::workreports
