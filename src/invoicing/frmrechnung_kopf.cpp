// The invoice editor: opening, the header with customer, properties, payment term and work
// report reference, the functions of the list, the texts and the lock.
#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "eingabehilfen.h"
#include "erechnungsangaben.h"
#include "fensterverwaltung.h"
#include "frmrechnung.h"
#include "funktionsauswahl.h"
#include "kundenfunktionen.h"
#include "listenfueller.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "modfunktionen.h"
#include "modzeiten.h"
#include "rechnungsbetrag.h"
#include "rechnungsdruck.h"
#include "rechnungspositionen.h"
#include "sitzung.h"
#include "wartecursor.h"
#include "zahlfelder.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::invoicing {

namespace {
const QString Erstellen = QStringLiteral("Erstellen");
const QString Bearbeiten = QStringLiteral("Bearbeiten");
const QString OhneBericht = QStringLiteral("ohne Bericht");
const QString FunktionFehler = QStringLiteral("cmdAusfuehren_Click;Formular=Rechnung");
constexpr int BerichtsJahrRolle = Qt::UserRole;

// Turns a stored date value into dd.MM.yyyy, and an invalid or null value into an empty string.
// When toDate fails, the first ten characters are read as an ISO date, so "2009-03-05 00:00:00"
// becomes "05.03.2009". If that fails too, the raw text is shown unchanged.
QString DatumText(const QVariant& wert) {
    if (!wert.isValid() || wert.isNull())
        return QString();
    QDate datum = wert.toDate();
    if (!datum.isValid())
        datum = QDate::fromString(wert.toString().left(10), Qt::ISODate);
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : wert.toString();
}

// The default VAT rate of the current year.
QString Standardsatz() {
    // The rate follows today's year, not the invoice date. In any year from 2007 on it gives "19",
    // before that "16".
    return QDate::currentDate().year() >= 2007 ? QStringLiteral("19") : QStringLiteral("16");
}

// Selects the entry whose text matches exactly. When the list lacks that text, the current
// selection stays as it was instead of being reset.
void Auswaehlen(QComboBox* liste, const QString& text) {
    const int index = liste->findText(text);
    if (index >= 0)
        liste->setCurrentIndex(index);
}

// Runs one step of showing a header; a failing step is logged and the next one runs.
template <typename Arbeit> void Schritt(Arbeit arbeit) {
    // Only DbError is caught here, and any other exception leaves KopfAnzeigen. Because each step
    // of KopfAnzeigen has its own try, an unreadable column leaves only that step's fields
    // unfilled, and the later steps still run.
    try {
        arbeit();
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Rechnungskopf konnte nicht angezeigt werden"),
                             QStringLiteral("RechnungsKopfDatenAnzeigen"));
    }
}
} // namespace

frmRechnung::~frmRechnung() {
    // All three closes share one try, in the order positions, headers, database. The recordsets
    // are closed before the database they were read from.
    try {
        m_positionen.Close();
        m_koepfe.Close();
        m_db.Close();
    } catch (const DbError&) {
        // closing what is already gone changes nothing
    }
}

// An empty or non-numeric text gives 0. The whole class uses 0 as "the invoice has no number yet":
// Freigeben, the list functions and the text functions all test for it.
int frmRechnung::Nummer() const {
    return txtRechnungsNr->text().toInt();
}

int frmRechnung::Jahr() const {
    return txtRechnungsJahr->text().toInt();
}

// The combo row is mapped to a customer number through m_kundenNummern, which KundenlisteFuellen
// fills in step with the names. No selection (-1) or a row outside the list gives 0, which
// KundeGewaehlt treats as "no customer".
int frmRechnung::KundenNr() const {
    const int index = cmbKunde->currentIndex();
    return index >= 0 && index < m_kundenNummern.size() ? m_kundenNummern.at(index) : 0;
}

// The index in m_kundenNummern is also the combo row, because both are filled in the same order.
int frmRechnung::KundenIndex(int kundenNr) const {
    return int(m_kundenNummern.indexOf(kundenNr));
}

bool frmRechnung::gesperrt() const {
    // StatusGedruckt is the threshold for a printed invoice. From that status on, Freigeben makes
    // every editing control read-only.
    return m_status >= StatusGedruckt;
}

void frmRechnung::Aufruf(const QString& modus) {
    // When leaving is refused, the shown invoice and its unsaved fields stay exactly as they are.
    if (!VerlassenErlaubt())
        return;
    Wartecursor warten;
    AufrufendesFormular = QStringLiteral("Rechnung");
    // The status and both recordsets are reset before the fields are refilled. This way the later
    // Freigeben sees an unlocked invoice without a number, and nothing of the previous invoice can
    // be navigated.
    m_status = 0;
    m_positionen.Close();
    m_koepfe.Close();
    // The database is opened once and then kept for as long as the window lives. Later calls reuse
    // it.
    if (!m_db.isOpen())
        m_db = OpenDatabase();

    // The customer, payment term and VAT lists are refilled on every call, so entries added in
    // other windows in the meantime appear.
    KundenlisteFuellen();
    ListeFuellen(cmbZahlungsbedingung, masterdata::ZahlungsbedingungenAnzeigen());
    MwStListeFuellen();
    FelderLeeren();
    // FelderLeeren clears the number but not the year or the date, so both are preset here: the
    // current year and today.
    txtRechnungsJahr->setText(QString::number(QDate::currentDate().year()));
    workreports::DatumHeuteSetzen(txtRechnungsDatum);
    m_funktion->setzeFunktionen({QStringLiteral("Neu"), QStringLiteral("Abschließen"),
                                 QStringLiteral("Ändern"), QStringLiteral("Verwerfen"),
                                 QStringLiteral("Vorschau"), QStringLiteral("Drucken"),
                                 QStringLiteral("E-Rechnung speichern …")});
    m_funktion->waehlen(QStringLiteral("Vorschau"));
    // Both lists are cleared before they are filled, so repeated calls of Aufruf do not append the
    // days and months again.
    cmbTag->clear();
    workreports::WochentageAnzeigen(cmbTag);
    cmbMonat->clear();
    workreports::MonateAnzeigen(cmbMonat);
    {
        // The tab widget's signals are blocked so that RegisterGewechselt does not run while the
        // tabs are reset. Tabs 1 to 5 stay disabled until KundeGewaehlt or KopfAnzeigen enables
        // them.
        const QSignalBlocker sperre(ssTab);
        ssTab->setCurrentIndex(0);
        for (int i = 1; i <= 5; ++i)
            ssTab->setTabEnabled(i, false);
        ssTab->setTabVisible(2, false);
    }

    // Any mode text other than Bearbeiten is treated as Erstellen.
    m_modus = modus == Bearbeiten ? Bearbeiten : Erstellen;
    if (m_modus == Bearbeiten) {
        // Called without a number, KopflisteOeffnen leaves the list on its first row, and that row
        // is the one KopfAnzeigen shows.
        KopflisteOeffnen();
        if (m_koepfe.RecordCount() == 0)
            m_modus = Erstellen; // nothing to walk: a new invoice
        else
            KopfAnzeigen();
    }
    // Tab 0 is current at this point, so in Bearbeiten the navigation gets bound to the header
    // list. In Erstellen it gets no recordset.
    m_navigation->setVisible(m_modus == Bearbeiten);
    NavigationVerbinden();
    Freigeben();
    setWindowTitle(QStringLiteral("Rechnung  [") + m_modus + QStringLiteral("]"));
    // This is called last, so the state it records already includes the preset year, date, VAT
    // rate and the shown header.
    m_aenderungen.merken();
    if (m_modus == Erstellen)
        cmbKunde->setFocus();
    else
        m_funktion->liste()->setFocus();
}

void frmRechnung::FelderLeeren() {
    txtRechnungsNr->clear();
    {
        // The signals are blocked so that resetting the selection does not start KundeGewaehlt.
        const QSignalBlocker sperre(cmbKunde);
        cmbKunde->setCurrentIndex(-1);
    }
    for (QLineEdit* feld : txtKunde)
        feld->clear();
    for (QCheckBox* haken : chkEingenschaften)
        haken->setChecked(false);
    // A new invoice starts with VAT ticked and the default rate selected. Transport costs, day
    // rate and credit note start unticked.
    chkEingenschaften[3]->setChecked(true);
    SatzSetzen(Standardsatz());
    cmbZahlungsbedingung->setCurrentIndex(-1);
    for (QLineEdit* feld : txtZahlungsbedingungen)
        feld->clear();
    txtBemerkungen->clear();
    for (QLineEdit* feld : {txtLeistungVon, txtLeistungBis, txtBezugRechnung})
        feld->clear();
    optArbeitsbericht[0]->setChecked(true);
    {
        const QSignalBlocker sperre(lstArbeitsbericht);
        lstArbeitsbericht->clear();
    }
    txtArbeitsberichtsNr->setText(OhneBericht); // "Ohne" is preset
    lblKunde->clear();
    // The position fields are cleared and prepared for position 1.
    PositionsfelderLeeren(1);
    for (QLineEdit* feld : txtFahrkosten)
        feld->clear();
    lvTable->clear();
    lblStunden->clear();
    lblSumme->clear();
    lblSumme->setToolTip(QString());
    txtHilfstext->clear();
    txtKopftext->clear();
    txtFusstext->clear();
    // Emptying the stored copies means TexteSpeichern compares against empty texts until a header
    // is shown.
    m_kopftextGespeichert.clear();
    m_fusstextGespeichert.clear();
}

void frmRechnung::KundenlisteFuellen() {
    // Every customer name in number order, read in one statement and put into the list at
    // once (a plain list model: no item object per customer).
    QStringList namen;
    // Names and numbers are appended in the same loop, so row i of the combo and entry i of
    // m_kundenNummern always belong to the same customer.
    m_kundenNummern.clear();
    Recordset rs = m_db.OpenRecordset(QStringLiteral("SELECT KundenNr, Name FROM Kunden ORDER "
                                                     "BY KundenNr"),
                                      dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        m_kundenNummern.append(rs.Fields(0).toInt());
        namen.append(rs.Fields(1).toString());
    }
    // The blocker lasts until the end of the method. Neither the model change nor the reset of the
    // selection to -1 starts KundeGewaehlt.
    const QSignalBlocker sperre(cmbKunde);
    // An existing QStringListModel is reused. The first call creates one, owned by the combo, and
    // every later call only replaces its string list.
    auto* modell = qobject_cast<QStringListModel*>(cmbKunde->model());
    if (!modell) {
        modell = new QStringListModel(cmbKunde);
        cmbKunde->setModel(modell);
    }
    modell->setStringList(namen);
    cmbKunde->setCurrentIndex(-1);
}

void frmRechnung::MwStListeFuellen() {
    cmbMwSt->clear();
    cmbMwSt->addItems(MwStSaetzeAnzeigen());
}

// Example: a header stored with "16" while the table only lists "19" and "0". "16" is appended and
// selected, so the stored rate stays visible and storable.
void frmRechnung::SatzSetzen(const QString& satz) {
    // A rate no longer in the table (a stored position's) is still shown.
    if (cmbMwSt->findText(satz) < 0)
        cmbMwSt->addItem(satz);
    Auswaehlen(cmbMwSt, satz);
}

void frmRechnung::KundeZeigen(int kundenNr) {
    // The number is passed as a separate local variable, so the kundenNr parameter used below
    // stays untouched by the call.
    int nummer = kundenNr;
    masterdata::KundeAnzeigen(nummer, lblKunde, cmbZahlungsbedingung);
    const masterdata::Kundenadresse& a = masterdata::KundenAdresse;
    // The global KundenAdresse is read right after KundeAnzeigen. The six values fill txtKunde in
    // the order salutation, name, first name, street, postcode, town.
    const QString werte[] = {a.Anrede, a.Name, a.Vorname, a.Strasse, a.plz, a.Ort};
    for (int i = 0; i < 6; ++i) {
        txtKunde[i]->setText(werte[i]);
        // The cursor is moved to the start so that long texts show their beginning in the narrow
        // fields.
        txtKunde[i]->setCursorPosition(0);
    }
    {
        const QSignalBlocker sperre(cmbKunde);
        // The combo row is set with signals blocked so that KundeGewaehlt does not run again. A
        // customer missing from the list gives row -1.
        cmbKunde->setCurrentIndex(KundenIndex(kundenNr));
    }
    ArbeitsberichteFuellen(kundenNr);
}

void frmRechnung::ArbeitsberichteFuellen(int kundenNr) {
    // The blocker covers the clearing and all inserts, so no item change reaches the tick handling
    // while the list is filled.
    const QSignalBlocker sperre(lstArbeitsbericht);
    lstArbeitsbericht->clear();
    // Printed work reports of the customer that are not yet invoiced (status 20).
    Recordset rs = m_db.OpenRecordset(QStringLiteral("SELECT ArbeitsNr, ArbeitsJahr FROM "
                                                     "Arbeitskopf WHERE Verarbeitungsstatus = 20 "
                                                     "AND KundenNr = ? ORDER BY ArbeitsJahr, "
                                                     "ArbeitsNr"),
                                      dbOpenSnapshot, 0, {kundenNr});
    for (; !rs.Eof(); rs.MoveNext()) {
        // Each item shows the report number as its text, starts unticked, and carries its year in
        // BerichtsJahrRolle. AngekreuzteBerichte later rebuilds the number and year pair from
        // exactly these two.
        auto* eintrag = new QListWidgetItem(rs.Fields(0).toString(), lstArbeitsbericht);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
        eintrag->setData(BerichtsJahrRolle, rs.Fields(1).toInt());
        eintrag->setToolTip(
            QStringLiteral("Arbeitsbericht %1-%2").arg(rs.Fields(1).toString(), eintrag->text()));
    }
}

void frmRechnung::KundeGewaehlt() {
    const int nummer = KundenNr();
    // A numbered invoice keeps its customer, and so does the state with no selection, which gives
    // 0. Nothing is filled in either case.
    if (nummer == 0 || Nummer() != 0)
        return;
    KundeZeigen(nummer);
    // KundeZeigen has already passed cmbZahlungsbedingung to KundeAnzeigen, so the payment term
    // read here is the one current after the customer was shown.
    ZahlungsbedingungGewaehlt();
    // A customer without open work reports cannot use "Mit", so "Ohne" is forced before
    // BezugGewaehlt writes the reference text.
    if (lstArbeitsbericht->count() == 0)
        optArbeitsbericht[0]->setChecked(true);
    BezugGewaehlt();
    // Choosing a customer is what opens tabs 1 to 5 of a new invoice.
    for (int i = 1; i <= 5; ++i)
        ssTab->setTabEnabled(i, true);
    FahrkostenSichtbar();
    Freigeben();
}

void frmRechnung::KundeUebernehmen(int kundenNr, const QString&) {
    // Also a printed invoice ignores a customer sent from outside.
    if (Nummer() != 0 || gesperrt())
        return; // the customer of a stored invoice stays
    // An unknown number refills the list once. If it is still missing, the row becomes -1,
    // KundenNr() gives 0, and KundeGewaehlt does nothing.
    if (KundenIndex(kundenNr) < 0)
        KundenlisteFuellen(); // added meanwhile
    {
        const QSignalBlocker sperre(cmbKunde);
        cmbKunde->setCurrentIndex(KundenIndex(kundenNr));
    }
    KundeGewaehlt();
}

void frmRechnung::BezugGewaehlt() {
    // Switching to "Ohne" unticks every report with signals blocked, so no ticks are left over
    // that could come back under "Mit".
    if (optArbeitsbericht[0]->isChecked()) {
        const QSignalBlocker sperre(lstArbeitsbericht);
        for (int i = 0; i < lstArbeitsbericht->count(); ++i)
            lstArbeitsbericht->item(i)->setCheckState(Qt::Unchecked);
    }
    BezugAktualisieren();
    Freigeben();
}

void frmRechnung::BezugAktualisieren() {
    if (optArbeitsbericht[0]->isChecked()) {
        txtArbeitsberichtsNr->setText(OhneBericht);
        return;
    }
    QStringList nummern;
    for (int i = 0; i < lstArbeitsbericht->count(); ++i)
        if (lstArbeitsbericht->item(i)->checkState() == Qt::Checked)
            nummern << lstArbeitsbericht->item(i)->text();
    // The ticked numbers are joined in list order. For example, ticks on 12 and 15 give "12/15",
    // and "Mit" without any tick gives an empty text.
    txtArbeitsberichtsNr->setText(nummern.join('/'));
}

QList<Arbeitsberichtsbezug> frmRechnung::AngekreuzteBerichte() const {
    QList<Arbeitsberichtsbezug> berichte;
    // Under "Ohne" the list is empty even if items were ticked.
    if (!optArbeitsbericht[1]->isChecked())
        return berichte;
    for (int i = 0; i < lstArbeitsbericht->count(); ++i) {
        const QListWidgetItem* eintrag = lstArbeitsbericht->item(i);
        if (eintrag->checkState() == Qt::Checked)
            berichte.append({eintrag->text().toInt(), eintrag->data(BerichtsJahrRolle).toInt()});
    }
    return berichte;
}

void frmRechnung::ZahlungsbedingungGewaehlt() {
    // All four fields are cleared first. An empty or unknown payment term therefore leaves them
    // empty, and the due date is not computed.
    for (int i = 0; i < 3; ++i)
        txtZahlungsbedingungen[i]->clear();
    txtZahlungsbedingungen[3]->clear();
    const QString name = cmbZahlungsbedingung->currentText();
    if (name.isEmpty())
        return;
    try {
        Recordset rs = m_db.OpenRecordset(QStringLiteral("SELECT Skontotage, Skonto1, Skonto2 "
                                                         "FROM Zahlungsbedingungen WHERE "
                                                         "Zahlungsbedingung = ?"),
                                          dbOpenSnapshot, 0, {name});
        if (rs.Eof())
            return;
        // The first field holds the number of days, which FaelligkeitBerechnen reads. The two
        // discount rates go into the second and third fields as formatted numbers.
        txtZahlungsbedingungen[0]->setText(QString::number(rs.Fields(0).toInt()));
        for (int i : {1, 2})
            txtZahlungsbedingungen[i]->setText(ZahlAlsText(rs.Fields(i).toDouble()));
    } catch (const DbError& fehler) {
        // After a read error the fields stay cleared, and the due date is not computed.
        FehlerProtokollieren(fehler,
                             QStringLiteral("Fehler beim Ermitteln der Zahlungsbedingungen"),
                             QStringLiteral("cmbZahlungsbedingung_Click;Formular=Rechnung"));
        Meldung(QStringLiteral("Fehler beim Anzeigen der Rechnung"), Symbol::Fehler);
        return;
    }
    FaelligkeitBerechnen();
}

void frmRechnung::FaelligkeitBerechnen() {
    // An empty day field means no payment term. In that case the due date keeps whatever the
    // caller left in it.
    if (txtZahlungsbedingungen[0]->text().isEmpty())
        return; // no payment term chosen
    const auto datum = workreports::DatumAusText(txtRechnungsDatum->text());
    // An invoice date that cannot be read clears the due date instead of computing one from a
    // wrong date.
    if (!datum) {
        txtZahlungsbedingungen[3]->clear();
        return;
    }
    const QDate faellig =
        FaelligkeitsdatumBerechnen(*datum, txtZahlungsbedingungen[0]->text().toInt());
    // The due date is shown in the long German date format, with the cursor at its start so the
    // beginning stays visible.
    txtZahlungsbedingungen[3]->setText(
        QLocale(QLocale::German).toString(faellig, QLocale::LongFormat));
    txtZahlungsbedingungen[3]->setCursorPosition(0);
}

void frmRechnung::KalenderOeffnen() {
    // The calendar opens as a popup under the button and deletes itself when closed. It starts on
    // the invoice date, or on today when the field cannot be read.
    auto* kalender = new QCalendarWidget(this);
    kalender->setObjectName(QStringLiteral("Kalender"));
    kalender->setWindowFlags(Qt::Popup);
    kalender->setAttribute(Qt::WA_DeleteOnClose);
    kalender->setLocale(QLocale(QLocale::German));
    kalender->setSelectedDate(
        workreports::DatumAusText(txtRechnungsDatum->text()).value_or(QDate::currentDate()));
    // Taking a date also recomputes the due date, because that depends on the invoice date.
    connect(kalender, &QCalendarWidget::activated, this, [this, kalender](const QDate& datum) {
        txtRechnungsDatum->setText(datum.toString(QStringLiteral("dd.MM.yyyy")));
        FaelligkeitBerechnen();
        kalender->close();
    });
    // A single click is forwarded to activated, so clicking a day takes it just like a double
    // click or Enter.
    connect(kalender, &QCalendarWidget::clicked, kalender, &QCalendarWidget::activated);
    kalender->move(cmdKalender->mapToGlobal(QPoint(0, cmdKalender->height())));
    kalender->show();
}

void frmRechnung::EigenschaftGeklickt(int index) {
    const bool an = chkEingenschaften[index]->isChecked();
    // Day rate (1) and credit note (2) exclude each other. Ticking one unticks the other, and
    // unticking one leaves the other unchanged.
    if (index == 1 && an)
        chkEingenschaften[2]->setChecked(false);
    else if (index == 2 && an)
        chkEingenschaften[1]->setChecked(false);
    else if (index == 3)
        SatzSetzen(an ? Standardsatz() : QStringLiteral("0"));
    Freigeben();
}

void frmRechnung::FahrkostenSichtbar() {
    // Hiding the current tab makes QTabWidget switch to another one. The blocker keeps that switch
    // from running RegisterGewechselt.
    const QSignalBlocker sperre(ssTab);
    ssTab->setTabVisible(2, chkEingenschaften[0]->isChecked());
}

void frmRechnung::LohnartAbgleichen() {
    // With the day rate ticked, field 3 is enabled and field 2 is disabled. Without it, it is the
    // other way round. The shown position decides which field counts.
    const bool tage = chkEingenschaften[1]->isChecked();
    txtRechnungsposition[2]->setEnabled(!tage);
    txtRechnungsposition[3]->setEnabled(tage);
}

void frmRechnung::KopflisteOeffnen(int nummer) {
    m_koepfe.Close();
    // The query always gets the current user and today's year. An invoice of another year is
    // therefore not among the rows.
    QueryDef abfrage = m_db.QueryDefs(QStringLiteral("qryRechnungsKopf"));
    abfrage.setParameter(QStringLiteral("prmAnwender"), AktuellerAnwender);
    abfrage.setParameter(QStringLiteral("prmRechnungsJahr"), QDate::currentDate().year());
    m_koepfe = abfrage.OpenRecordset(dbOpenSnapshot);
    // A given number that is not found moves the list to its first row. A caller that needs that
    // exact invoice has to check RechnungsNr afterwards.
    if (nummer != 0 && m_koepfe.RecordCount() > 0 &&
        !m_koepfe.FindFirst(QStringLiteral("RechnungsNr = ?"), {nummer}))
        m_koepfe.MoveFirst();
    // The navigation is refreshed so it reflects the reopened list.
    m_navigation->aktualisieren();
}

void frmRechnung::KopfAnzeigen() {
    const Recordset& k = m_koepfe;
    auto feld = [&k](const char* name) { return k.Fields(QString::fromLatin1(name)); };
    Schritt([&] {
        txtRechnungsNr->setText(feld("RechnungsNr").toString());
        txtRechnungsJahr->setText(feld("RechnungsJahr").toString());
        txtRechnungsDatum->setText(DatumText(feld("DatumAnlage")));
    });
    Schritt([&] {
        const int kundenNr = feld("KundenNr").toInt();
        // A customer missing from the list clears the customer fields and the work report list
        // instead of showing someone else's data.
        if (KundenIndex(kundenNr) >= 0) {
            KundeZeigen(kundenNr);
        } else {
            for (QLineEdit* f : txtKunde)
                f->clear();
            lblKunde->clear();
            const QSignalBlocker sperre(lstArbeitsbericht);
            lstArbeitsbericht->clear();
        }
    });
    Schritt([&] {
        // The stored reference is shown as it is; its work reports still listed are ticked.
        const QString bezug = feld("ArbeitsNr").toString();
        // An empty reference or the text "ohne Bericht" selects "Ohne".
        const bool ohne = bezug.trimmed().isEmpty() || bezug == OhneBericht;
        optArbeitsbericht[ohne ? 0 : 1]->setChecked(true);
        // For example, a stored "12/15" ticks items 12 and 15 if they are still listed. The text
        // field keeps the stored value even when a report no longer appears in the list.
        const QStringList nummern = ohne ? QStringList() : bezug.split('/');
        const QSignalBlocker sperre(lstArbeitsbericht);
        for (int i = 0; i < lstArbeitsbericht->count(); ++i) {
            QListWidgetItem* eintrag = lstArbeitsbericht->item(i);
            eintrag->setCheckState(nummern.contains(eintrag->text()) ? Qt::Checked : Qt::Unchecked);
        }
        txtArbeitsberichtsNr->setText(bezug);
    });
    Schritt([&] {
        const int id = feld("ZahlungsbedingungID").toInt();
        // A header without a payment term (ID 0) shows payment term 1. When its text is not in the
        // combo, findText gives -1, and ZahlungsbedingungGewaehlt then clears the four fields.
        const QString text = masterdata::FindeZahlungsbedingungText(id == 0 ? 1 : id);
        cmbZahlungsbedingung->setCurrentIndex(cmbZahlungsbedingung->findText(text));
        ZahlungsbedingungGewaehlt();
    });
    Schritt([&] {
        const char* const spalten[] = {"FahrtkostenJN", "TagesPauschaleJN", "GutschriftJN",
                                       "MwStJN"};
        for (int i = 0; i < 4; ++i)
            chkEingenschaften[i]->setChecked(feld(spalten[i]).toBool());
        const QString satz = feld("MwSt").toString().trimmed();
        // Without VAT the rate is "0". With VAT but an empty stored rate it is the default rate,
        // and otherwise it is the stored value converted by KopfSatzAusWert.
        SatzSetzen(!feld("MwStJN").toBool() ? QStringLiteral("0")
                   : satz.isEmpty()         ? Standardsatz()
                                            : KopfSatzAusWert(satz).text());
    });
    Schritt([&] {
        txtBemerkungen->setPlainText(feld("Bemerkung").toString());
        txtLeistungVon->setText(DatumText(feld("LeistungVon")));
        txtLeistungBis->setText(DatumText(feld("LeistungBis")));
        txtBezugRechnung->setText(feld("BezugRechnung").toString());
        m_kopftextGespeichert = feld("Kopftext").toString();
        m_fusstextGespeichert = feld("Fusstext").toString();
        txtKopftext->setPlainText(m_kopftextGespeichert);
        txtFusstext->setPlainText(m_fusstextGespeichert);
    });
    Schritt([&] {
        for (QLineEdit* f : txtFahrkosten)
            f->clear();
        // The transport cost fields are filled only when transport costs are ticked and the number
        // of trips can be read. A stored zero trips shows an empty field.
        if (feld("FahrtkostenJN").toBool() && feld("AnzahlFahrten").isValid()) {
            const Dezimal fahrten = ZahlAusWert(feld("AnzahlFahrten"));
            txtFahrkosten[0]->setText(fahrten == Dezimal() ? QString() : fahrten.text());
            txtFahrkosten[1]->setText(FeldZahl(ZahlAusWert(feld("Kilometerbetrag")), true));
            txtFahrkosten[2]->setText(FeldZahl(ZahlAusWert(feld("GefahreneKilometer")), true));
            Auswaehlen(cmbTag, feld("Tag").toString());
            Auswaehlen(cmbMonat, feld("Monat").toString());
            txtFahrkosten[3]->setText(feld("Positionstext").toString());
        }
    });
    Schritt([&] { m_status = feld("Verarbeitungsstatus").toInt(); });
    // The positions are loaded only when tab 1 is entered. Until then, the position fields are
    // prepared for position 1 and the overview is cleared.
    PositionsfelderLeeren(1);
    lvTable->clear();
    lblStunden->clear();
    lblSumme->clear();
    txtHilfstext->clear();
    {
        // The tabs are enabled with signals blocked, so no tab change reloads anything in the
        // middle of showing the header.
        const QSignalBlocker sperre(ssTab);
        for (int i = 1; i <= 5; ++i)
            ssTab->setTabEnabled(i, true);
    }
    FahrkostenSichtbar();
    // Freigeben runs after the status step, so the lock matches the shown invoice.
    Freigeben();
    m_aenderungen.merken();
}

void frmRechnung::NavigationVerbinden() {
    // Only Bearbeiten navigates, with the header list on tab 0 and the position list on tab 1.
    // Every other tab or mode unbinds the navigation.
    if (ssTab->currentIndex() == 0 && m_modus == Bearbeiten)
        m_navigation->verbinden(&m_koepfe, [this] { KopfAnzeigen(); });
    else if (ssTab->currentIndex() == 1 && m_modus == Bearbeiten)
        m_navigation->verbinden(&m_positionen, [this] { PositionAnzeigen(); });
    else
        m_navigation->verbinden(nullptr, {});
}

void frmRechnung::RegisterGewechselt(int index) {
    if (index == 0 && m_modus == Bearbeiten) {
        KopflisteOeffnen(Nummer()); // changes of other tabs come along; the invoice stays shown
    } else if (index == 1 && m_modus == Bearbeiten && Nummer() != 0) {
        // Positions are read only for a numbered invoice. An empty list prepares the fields for
        // position 1, and positionMerken records the loaded position as the starting state.
        PositionslisteOeffnen();
        if (m_positionen.RecordCount() > 0)
            PositionAnzeigen();
        else
            PositionsfelderLeeren(1);
        m_aenderungen.positionMerken();
    } else if (index == 3) {
        // A position being entered into a new invoice is saved first (it creates the invoice).
        const bool eingegeben = !txtRechnungsposition[1]->text().isEmpty() ||
                                !txtRechnungsposition[2]->text().isEmpty() ||
                                !txtTaetigkeit->toPlainText().isEmpty();
        if (Nummer() == 0 && eingegeben)
            PositionSpeichern();
        UebersichtFuellen();
    }
    // The navigation is rebound after every switch, so it always follows the recordset of the
    // visible tab.
    NavigationVerbinden();
}

void frmRechnung::Freigeben() {
    // The invoice number and the lock decide almost every state here. Once an invoice has a
    // number, its customer cannot be changed, even before it is printed.
    const bool nummer = Nummer() != 0;
    const bool sperre = gesperrt();
    cmbKunde->setEnabled(!nummer);
    cmdSuchen->setEnabled(!nummer);
    for (QCheckBox* haken : chkEingenschaften)
        haken->setEnabled(!sperre);
    cmbZahlungsbedingung->setEnabled(!sperre);
    txtBemerkungen->setReadOnly(sperre);
    txtLeistungVon->setReadOnly(sperre);
    txtLeistungBis->setReadOnly(sperre);
    txtBezugRechnung->setReadOnly(sperre);
    // The referenced invoice can be typed only for a credit note.
    txtBezugRechnung->setEnabled(chkEingenschaften[2]->isChecked());
    txtRechnungsDatum->setReadOnly(sperre);
    cmdKalender->setEnabled(!sperre);
    for (QRadioButton* option : optArbeitsbericht)
        option->setEnabled(!sperre);
    // The work report list is enabled only under "Mit" and while the invoice is not locked.
    lstArbeitsbericht->setEnabled(!sperre && optArbeitsbericht[1]->isChecked());
    for (int i = 1; i <= 5; ++i)
        txtRechnungsposition[i]->setReadOnly(sperre);
    txtTaetigkeit->setReadOnly(sperre);
    cmbMwSt->setEnabled(!sperre && chkEingenschaften[3]->isChecked());
    LohnartAbgleichen();
    // "Neu / Bearbeiten" needs no number, because storing the first position is what creates the
    // invoice.
    cmdNew->setEnabled(!sperre);
    // Deleting positions, travel costs and texts need the invoice's number.
    cmdDelete->setEnabled(nummer && !sperre);
    for (QLineEdit* feld : txtFahrkosten)
        feld->setReadOnly(sperre);
    cmbTag->setEnabled(!sperre);
    cmbMonat->setEnabled(!sperre);
    cmdHinzufuegen->setEnabled(nummer && !sperre);
    // Without a number the texts have nowhere to be stored, so both text fields stay read-only.
    txtKopftext->setReadOnly(!nummer || sperre);
    txtFusstext->setReadOnly(!nummer || sperre);
    cmdKopfTextAendern->setEnabled(nummer && !sperre);
    cmdFusstextAendern->setEnabled(nummer && !sperre);
}

bool frmRechnung::EingabeAblehnen(QLineEdit* feld, const QString& text) {
    Meldung(text, Symbol::Fehler);
    ssTab->setCurrentIndex(0);
    feld->setFocus();
    feld->selectAll();
    // The method always returns false, so callers can reject with a single return statement.
    return false;
}

std::optional<QDate> frmRechnung::DatumFeldLesen(QLineEdit* feld, const char* name) {
    // An empty field gives an invalid but present date, so callers treat "not given" and "wrong"
    // differently.
    if (feld->text().trimmed().isEmpty())
        return QDate();
    if (const auto datum = workreports::DatumAusText(feld->text()))
        return *datum;
    EingabeAblehnen(feld, QStringLiteral("%1: Das Datum \"%2\" gibt es nicht.\nBitte geben Sie "
                                         "ein gültiges Datum in der Form TT.MM.JJJJ ein.")
                              .arg(QString::fromUtf8(name), feld->text()));
    return std::nullopt;
}

bool frmRechnung::KopfangabenPruefen() {
    // Only a date that cannot be read stops the check here. An empty invoice date passes.
    if (!DatumFeldLesen(txtRechnungsDatum, "Rechnungs-Datum"))
        return false;
    const auto von = DatumFeldLesen(txtLeistungVon, "Leistung vom");
    if (!von)
        return false;
    const auto bis = DatumFeldLesen(txtLeistungBis, "Leistung bis");
    if (!bis)
        return false;
    // The period is compared only when both ends are given. For example, 10.03.2009 to 01.03.2009
    // is rejected, while equal dates pass.
    if (von->isValid() && bis->isValid() && *bis < *von)
        return EingabeAblehnen(txtLeistungBis, QStringLiteral("Die Leistung endet vor ihrem "
                                                              "Beginn.\nBitte prüfen Sie den "
                                                              "Leistungszeitraum."));
    // The pattern is four digits, a hyphen and one to five digits. "2009-17" matches, but "09-17"
    // and "2009/17" do not.
    static const QRegularExpression rechnungstext(QStringLiteral("^\\d{4}-\\d{1,5}$"));
    const QString bezug = txtBezugRechnung->text().trimmed();
    // The form is checked only for a credit note with a non-empty reference.
    if (chkEingenschaften[2]->isChecked() && !bezug.isEmpty() &&
        !rechnungstext.match(bezug).hasMatch())
        return EingabeAblehnen(txtBezugRechnung,
                               QStringLiteral("Gutschrift zu Rechnung: Geben Sie die Rechnung in "
                                              "der Form Jahr-Nr ein, z. B. 2009-17."));
    return true;
}

Rechnungskopf frmRechnung::KopfAusFeldern() const {
    Rechnungskopf k;
    k.kundenNr = KundenNr();
    k.arbeitsNr = txtArbeitsberichtsNr->text();
    // No payment term chosen is stored as ID 0, which KopfAnzeigen later shows as payment term 1.
    k.zahlungsbedingungID =
        cmbZahlungsbedingung->currentText().isEmpty()
            ? 0
            : masterdata::FindeZahlungsbedingungID(cmbZahlungsbedingung->currentText());
    k.bemerkung = txtBemerkungen->toPlainText();
    k.fahrtkostenJN = chkEingenschaften[0]->isChecked();
    k.tagespauschaleJN = chkEingenschaften[1]->isChecked();
    k.gutschriftJN = chkEingenschaften[2]->isChecked();
    k.mwstJN = chkEingenschaften[3]->isChecked();
    // Without VAT, "0" is stored whatever rate the combo shows.
    k.mwst = k.mwstJN ? cmbMwSt->currentText() : QStringLiteral("0");
    // Dates that cannot be read become an invalid QDate. Aendern calls KopfangabenPruefen first,
    // so by then only empty fields produce one.
    k.datum = workreports::DatumAusText(txtRechnungsDatum->text()).value_or(QDate());
    k.leistungVon = workreports::DatumAusText(txtLeistungVon->text()).value_or(QDate());
    k.leistungBis = workreports::DatumAusText(txtLeistungBis->text()).value_or(QDate());
    k.bezugRechnung = txtBezugRechnung->text().trimmed();
    return k;
}

void frmRechnung::FunktionAusfuehren(const std::function<void()>& handlung) {
    try {
        handlung();
    } catch (const DbError& fehler) {
        // A locked database file is passed on to the caller. Every other DbError is logged and
        // shown here, and the function ends quietly.
        if (fehler.nummer() == Fehlernummer::DateiGesperrt)
            throw; // the boundary offers to try again
        FehlerProtokollieren(fehler, QStringLiteral("Keine Rechnungsnummer vorhanden"),
                             FunktionFehler);
        Meldung(QStringLiteral("Fehler beim Anzeigen der Rechnung\n") + fehler.text(),
                Symbol::Fehler);
    }
}

void frmRechnung::KeineNummerMelden() {
    LogbuchSchreiben(Fehlernummer::KeinAktuellerDatensatz,
                     QStringLiteral("Kein aktueller Datensatz."),
                     QStringLiteral("Keine Rechnungsnummer vorhanden"), FunktionFehler);
    Meldung(QStringLiteral("Fehler beim Anzeigen der Rechnung"), Symbol::Fehler);
}

void frmRechnung::Neu() {
    // Aufruf asks about unsaved changes first and then clears everything for a new invoice.
    Aufruf(Erstellen);
}

void frmRechnung::Aendern() {
    if (Nummer() == 0) {
        KeineNummerMelden();
        return;
    }
    if (!KopfangabenPruefen())
        return;
    // The invoice is found by the year and number shown. On success, jahr holds the year written
    // back by RechnungskopfAendern, which then replaces the year field.
    int jahr = Jahr();
    switch (RechnungskopfAendern(Nummer(), Jahr(), KopfAusFeldern(), AktuellerAnwender, &jahr)) {
    case Kopfaenderung::Geaendert:
        txtRechnungsJahr->setText(QString::number(jahr));
        // In Bearbeiten the list is reread and positioned on this invoice, so navigating away and
        // back shows the stored values.
        if (m_modus == Bearbeiten)
            KopflisteOeffnen(Nummer());
        m_aenderungen.kopfMerken();
        Meldung(QStringLiteral("Rechnung erfolgreich geändert!"), Symbol::Warnung);
        break;
    case Kopfaenderung::Gesperrt:
        // If the status cannot be read, the invoice is treated as printed, so the form locks
        // rather than stays editable.
        m_status = RechnungStatus(Nummer(), Jahr()).value_or(StatusGedruckt);
        Freigeben();
        Meldung(AendernGesperrtText(), Symbol::Information);
        break;
    case Kopfaenderung::NichtGefunden:
        KeineNummerMelden();
        break;
    }
}

void frmRechnung::Verwerfen() {
    if (Nummer() == 0) {
        KeineNummerMelden();
        return;
    }
    // A printed invoice is refused before the question is asked. When no status is found, the
    // question is asked anyway, and RechnungVerwerfen decides.
    const auto status = RechnungStatus(Nummer(), Jahr());
    if (status && *status >= StatusGedruckt) {
        m_status = *status;
        Freigeben();
        Meldung(QStringLiteral("Die Rechnung wurde bereits gedruckt und wird nicht verworfen!"),
                Symbol::Information);
        return;
    }
    // The second argument is the flag that ERechnungsangabenBestaetigt passes as neinVorbelegt.
    if (!Frage(QStringLiteral("Soll die Rechnung %1-%2 mit allen Positionen und Fahrtkosten "
                              "verworfen werden?")
                   .arg(Jahr())
                   .arg(Nummer()),
               true))
        return;
    if (!RechnungVerwerfen(Nummer(), Jahr())) {
        Meldung(QStringLiteral("Die Rechnung wurde bereits gedruckt oder ist nicht mehr "
                               "vorhanden; es wurde nichts gelöscht."),
                Symbol::Information);
        return;
    }
    Meldung(QStringLiteral("Rechnung wurde aus dem System enfernt!"), Symbol::Information);
    m_aenderungen.vergessen(); // nothing of the removed invoice is left to store
    // Aufruf reloads in the same mode. In Bearbeiten the list is read without the removed invoice,
    // and it falls back to Erstellen if that was the last one.
    Aufruf(m_modus);
}

void frmRechnung::Ausgeben(bool drucken) {
    if (Nummer() == 0) {
        KeineNummerMelden();
        return;
    }
    // The e-invoice check runs only before printing, never before a preview.
    if (drucken && !ERechnungsangabenBestaetigt())
        return;
    const QString bericht = chkEingenschaften[2]->isChecked() ? QStringLiteral("rptGutschrift")
                                                              : QStringLiteral("rptRechnung");
    // A failed output or a preview ends here. Only a successful print changes the status.
    if (!RechnungAusgeben(bericht, Nummer(), Jahr(), drucken) || !drucken)
        return;
    // This is captured before the status is reread, because afterwards the invoice counts as
    // printed.
    const bool ersterDruck = m_status < StatusGedruckt;
    // The reports ticked under "Mit" are passed along with the invoice. Under "Ohne" the list is
    // empty.
    RechnungGedrucktSetzen(Nummer(), Jahr(), AngekreuzteBerichte());
    m_status = RechnungStatus(Nummer(), Jahr()).value_or(StatusGedruckt);
    if (ersterDruck)
        txtBemerkungen->clear(); // printing empties the remark
    if (m_modus == Bearbeiten)
        KopflisteOeffnen(Nummer());
    Freigeben();
    // The cleared remark and the new status become the starting state, so leaving afterwards does
    // not ask about them.
    m_aenderungen.kopfMerken();
}

// A customer who receives e-invoices: printing warns while the company's or the customer's
// record lacks what the e-invoice needs, and prints only when the user wants it anyway.
bool frmRechnung::ERechnungsangabenBestaetigt() {
    const int kunde = KundenNr();
    // A customer who does not receive e-invoices, or one with nothing missing, prints without a
    // question.
    if (!einvoice::KundeWillERechnung(kunde))
        return true;
    const QStringList fehlt = einvoice::FehlendeERechnungsangaben(kunde);
    if (fehlt.isEmpty())
        return true;
    // The missing items are listed one per line, each after "- ", and "Nein" is preselected.
    return Frage(QStringLiteral("Der Kunde erhält seine Rechnungen als E-Rechnung, dafür fehlen "
                                "noch:\n\n- ") +
                     fehlt.join(QStringLiteral("\n- ")) +
                     QStringLiteral("\n\nBitte ergänzen Sie die Angaben in den Firmendaten "
                                    "bzw. beim Kunden.\nTrotzdem drucken?"),
                 /*neinVorbelegt=*/true);
}

void frmRechnung::TexteSpeichern() {
    const QString kopf = txtKopftext->toPlainText();
    const QString fuss = txtFusstext->toPlainText();
    // Texts equal to the last stored copies cause no write. So leaving the text fields without
    // typing, or with the text just stored, changes nothing.
    if (Nummer() == 0 || gesperrt() ||
        (kopf == m_kopftextGespeichert && fuss == m_fusstextGespeichert))
        return;
    RechnungTexteSpeichern(Nummer(), Jahr(), kopf, fuss);
    // The stored copies are updated only after the write returns, so a failed write is retried the
    // next time.
    m_kopftextGespeichert = kopf;
    m_fusstextGespeichert = fuss;
}

void frmRechnung::KopftextUebernehmen(const QString& text) {
    // The guard runs before the field is touched, so a locked invoice or one without a number
    // keeps its text. An accepted text is stored immediately.
    if (Nummer() == 0 || gesperrt())
        return;
    txtKopftext->setPlainText(text);
    TexteSpeichern();
}

void frmRechnung::FusstextUebernehmen(const QString& text) {
    // The same guard and immediate storing apply to the footer text.
    if (Nummer() == 0 || gesperrt())
        return;
    txtFusstext->setPlainText(text);
    TexteSpeichern();
}

QList<QWidget*> frmRechnung::Kopffelder() const {
    // The day rate and the VAT rate also follow the shown position: they count there.
    return {cmbKunde,
            chkEingenschaften[0],
            chkEingenschaften[2],
            chkEingenschaften[3],
            cmbZahlungsbedingung,
            txtBemerkungen,
            txtLeistungVon,
            txtLeistungBis,
            txtBezugRechnung,
            txtRechnungsDatum,
            optArbeitsbericht[1],
            txtArbeitsberichtsNr};
}

QList<QWidget*> frmRechnung::Positionsfelder() const {
    // Field 0 of the position fields is not compared, just as Freigeben never makes it read-only.
    QList<QWidget*> felder{txtTaetigkeit, chkEingenschaften[1], cmbMwSt};
    for (int i = 1; i <= 5; ++i)
        felder << txtRechnungsposition[i];
    return felder;
}

bool frmRechnung::AenderungenOffen() const {
    // A printed invoice never reports open changes, so leaving it, "Neu" and closing never ask.
    return !gesperrt() && m_aenderungen.offen();
}

void frmRechnung::AenderungenSpeichern() {
    BefehlAusfuehren(QStringLiteral("frmRechnung.AenderungenSpeichern"), [this] {
        // The invoice's lack of a number is passed together with both store actions. "Ändern" runs
        // inside FunktionAusfuehren, so its database errors are reported there, except a locked
        // file.
        m_aenderungen.speichern(
            Nummer() == 0, [this] { PositionSpeichern(); },
            [this] { FunktionAusfuehren([this] { Aendern(); }); });
    });
}

void frmRechnung::AenderungenVerwerfen() {
    // Esc, "Nein": the invoice as stored with a new position begun, or a new invoice when
    // it has no number yet.
    if (Nummer() != 0) {
        KopflisteOeffnen(Nummer());
        // KopflisteOeffnen falls back to the first row when the number is not found. Showing is
        // therefore allowed only when that row really is this invoice.
        if (m_koepfe.RecordCount() > 0 &&
            m_koepfe.Fields(QStringLiteral("RechnungsNr")).toInt() == Nummer()) {
            KopfAnzeigen();
            // Example: with positions up to 3 stored, the fields are prepared for position 4.
            PositionsfelderLeeren(HoechstePosition(Nummer(), Jahr()) + 1);
            RegisterGewechselt(ssTab->currentIndex()); // the position list anew
            m_aenderungen.merken();
            return;
        }
    }
    // An invoice that has no number or can no longer be found is forgotten, and the mode is
    // restarted, which also discards its fields.
    m_aenderungen.vergessen();
    Aufruf(m_modus);
}

} // namespace kalvento::invoicing
