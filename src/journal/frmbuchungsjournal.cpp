// The booking journal window: its controls, their layout and connections, and the commands.
#include "frmbuchungsjournal.h"

#include "bankimport.h"
#include "bankuebernahme.h"
#include "befehlsgrenze.h"
#include "berichtvorschaudrucken.h"
#include "betragstext.h"
#include "buchungsjournal.h"
#include "datensatznavigation.h"
#include "eingabehilfen.h"
#include "eingabepruefung.h"
#include "feldbau.h"
#include "funktionsauswahl.h"
#include "listenfueller.h"
#include "meldungsdienst.h"
#include "modfunktionen.h"
#include "modzeiten.h"
#include "pflichtfelder.h"
#include "sitzung.h"
#include "zahlfelder.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::journal {

namespace {

// The amount fields take what a REAL column keeps exactly to the cent.
const Dezimal BetragGrenze(99999999999, 2); // 999.999.999,99

// Builds the small "..." button that sits beside a date field and enters today's date.
// Auto-default is switched off so the button is never the one that Return presses. Its width is
// capped at the width of four dots plus 16 pixels, so the date field beside it takes the rest of
// the row.
QPushButton* Heuteknopf(const QString& name, QWidget* eltern) {
    auto* knopf = new QPushButton(QStringLiteral("..."), eltern);
    knopf->setObjectName(name);
    knopf->setToolTip(QStringLiteral("Heutiges Datum eintragen"));
    knopf->setAutoDefault(false);
    knopf->setMaximumWidth(knopf->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return knopf;
}

// QComboBox::findText gives -1 for a text not in the list, and setCurrentIndex(-1) then clears the
// selection. A value that matches no entry therefore leaves the list empty instead of keeping the
// previous entry.
void EintragWaehlen(QComboBox* liste, const QString& text) {
    liste->setCurrentIndex(liste->findText(text));
}

// An invalid date, such as a default-constructed QDate for "no date", gives an empty text, so the
// field shows blank rather than a malformed string.
QString DatumText(const QDate& datum) {
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A date field's date: invalid for an empty field; nullopt (the user was told) for a text
// that is no date.
std::optional<QDate> DatumLesen(QLineEdit* feld, const QString& bezeichnung) {
    // Leading and trailing blanks are ignored, so a field holding only spaces counts as empty and
    // yields the invalid "no date" value, which callers accept.
    const QString text = feld->text().trimmed();
    if (text.isEmpty())
        return QDate();
    if (const auto datum = workreports::DatumAusText(text))
        return *datum;
    Meldung(QStringLiteral("\"%1\" ist kein gültiges Datum im Feld \"%2\". Bitte geben Sie das "
                           "Datum als TT.MM.JJJJ ein; es wurde nichts gespeichert.")
                .arg(text, bezeichnung),
            Symbol::Fehler);
    // Focus and selection go back to the refused field so the user can type over the wrong text at
    // once.
    feld->setFocus();
    feld->selectAll();
    return std::nullopt;
}

} // namespace

// Aufbauen must run first, because every field that the following lines fill or connect is created
// there.
frmBuchungsjournal::frmBuchungsjournal(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Eingangsrechnung"));
    Aufbauen();

    ListeFuellen(cmbMwSt, MwStSaetzeAnzeigen());
    workreports::MonateAnzeigen(cmbMonat);
    ListeFuellen(cmbErloeskonto, ErloeskontenAnzeigen());
    // After filling, the revenue account list is set to no selection, so the user must pick an
    // account actively.
    cmbErloeskonto->setCurrentIndex(-1);
    cmbSollHaben->addItems({QStringLiteral("S"), QStringLiteral("H")});
    cmbSollHaben->setCurrentIndex(-1);

    // Each name registered here becomes a command in the function selection. Aufruf later decides
    // which of these names are offered in the current mode.
    m_funktion->aktion(QStringLiteral("Buchen"), [this] { Buchen(); });
    m_funktion->aktion(QStringLiteral("Stornieren"), [] {});
    m_funktion->aktion(QStringLiteral("Bearbeiten"), [this] { Bearbeiten(); });
    m_funktion->aktion(QStringLiteral("Löschen"), [this] { Loeschen(); });
    m_funktion->aktion(QStringLiteral("Vorschau"), [this] { Ausgeben(false); });
    m_funktion->aktion(QStringLiteral("Drucken"), [this] { Ausgeben(true); });
    m_funktion->aktion(QStringLiteral("Jahresabschluss"), [this] { Jahresabschluss(); });
    m_funktion->aktion(QStringLiteral("Übernahme Bank"), [this] { UebernahmeBank(); });
    m_funktion->aktion(QStringLiteral("Bankauszug einlesen"), [this] { KontoauszugEinlesen(); });
    m_funktion->aktion(QStringLiteral("E-Rechnung einlesen …"), [this] { ERechnungEinlesen(); });
    m_funktion->aktion(QStringLiteral("E-Rechnung anzeigen"), [this] { ERechnungAnzeigen(); });

    BefehlVerbinden(cmdDatumVon, &QPushButton::clicked, this,
                    QStringLiteral("frmBuchungsjournal.cmdDatumVon_Click"),
                    [this] { workreports::DatumHeuteSetzen(txtDatumVon); });
    BefehlVerbinden(cmdDatubBis, &QPushButton::clicked, this,
                    QStringLiteral("frmBuchungsjournal.cmdDatubBis_Click"),
                    [this] { workreports::DatumHeuteSetzen(txtDatumBis); });
    // QComboBox::activated fires only on a user choice, not on the programmatic setCurrentIndex
    // calls in this window, so only the user's choice turns the amount's sign.
    connect(cmbSollHaben, &QComboBox::activated, this,
            [this](int index) { SollHabenGewaehlt(cmbSollHaben->itemText(index)); });
    // Focus-out on these three fields is handled in eventFilter. The amount and the month-start
    // balance are reformatted, and leaving the booking date copies it into the value date and sets
    // the month.
    for (QObject* feld :
         {static_cast<QObject*>(txtJournal[5]), static_cast<QObject*>(txtMonatsanfangBestand),
          static_cast<QObject*>(txtDatumVon)})
        feld->installEventFilter(this);
    // The navigation moves the cursor of the member recordset m_liste, and after each move the
    // entry under the cursor is shown again.
    m_navigation->verbinden(&m_liste, [this] { BuchungAnzeigen(); });
}

// Closes the open-entries recordset and its database connection if edit mode left them open.
frmBuchungsjournal::~frmBuchungsjournal() {
    ListeSchliessen();
}

void frmBuchungsjournal::Aufbauen() {
    txtRechnungsNr = Zeile(QStringLiteral("txtRechnungsNr"), this);
    txtRechnungsJahr = Zeile(QStringLiteral("txtRechnungsJahr"), this);
    txtRechnungsDatum = Zeile(QStringLiteral("txtRechnungsDatum"), this);
    // The number, year and creation date are read-only. Click focus leaves them out of the Tab
    // order but still lets the user click in and copy the text.
    for (QLineEdit* feld : {txtRechnungsNr, txtRechnungsJahr, txtRechnungsDatum}) {
        feld->setReadOnly(true);
        feld->setFocusPolicy(Qt::ClickFocus);
        feld->setAlignment(Qt::AlignRight);
        feld->setMaximumWidth(feld->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) +
                              16);
    }
    cmbErloeskonto = Liste(QStringLiteral("cmbErloeskonto"), this,
                           QStringLiteral("Bitte wählen Sie das Erlöskonto, worauf gebucht "
                                          "werden soll"));
    cmbMonat = Liste(QStringLiteral("cmbMonat"), this,
                     QStringLiteral("Bitte wählen Sie den Monat aus, indem die Buchung "
                                    "stattfinden soll"));
    txtMonatsanfangBestand = Zeile(QStringLiteral("txtMonatsanfangBestand"), this);
    txtMonatsanfangBestand->setAlignment(Qt::AlignRight);
    txtDatumVon = Zeile(QStringLiteral("txtDatumVon"), this);
    txtDatumBis = Zeile(QStringLiteral("txtDatumBis"), this);
    for (QLineEdit* feld : {txtDatumVon, txtDatumBis}) {
        feld->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
        workreports::DatumsfeldEinrichten(feld);
    }
    cmdDatumVon = Heuteknopf(QStringLiteral("cmdDatumVon"), this);
    cmdDatubBis = Heuteknopf(QStringLiteral("cmdDatubBis"), this);

    // Slot 0 is null because the journal fields are numbered 1 to 6, as in txtJournal, and slot 0
    // of that array is never used.
    static const char* const tipps[] = {
        nullptr,
        "Bitte Beleg-Nr eingeben, sofern vorhanden",
        "Geben Sie ein Verwendungszweck 1 ein",
        "Geben Sie ein Verwendungszweck 2 ein",
        "Geben Sie zusätzliche Bemerkung zur Buchung ein",
        "Geben Sie den Betrag ein",
        "Geben Sie die Transaktions-Nummer (nur Online-Banking) ein"};
    for (int i = 1; i <= 6; ++i) {
        const QString name = QStringLiteral("txtJournal(%1)").arg(i);
        // Field 4, the remarks, is the only multi-line field. Tab moves on instead of inserting a
        // tab, and the height is capped at about four lines.
        if (i == 4) {
            auto* bemerkung = new QPlainTextEdit(this);
            bemerkung->setObjectName(name);
            bemerkung->setToolTip(QString::fromUtf8(tipps[i]));
            bemerkung->setTabChangesFocus(true);
            bemerkung->setMaximumHeight(bemerkung->fontMetrics().lineSpacing() * 4 + 12);
            txtJournal[i] = bemerkung;
        } else {
            txtJournal[i] = Zeile(name, this, QString::fromUtf8(tipps[i]));
        }
    }
    // These casts hold because every journal field except number 4 is created as a QLineEdit
    // above.
    static_cast<QLineEdit*>(txtJournal[5])->setAlignment(Qt::AlignRight);
    static_cast<QLineEdit*>(txtJournal[6])->setText(QStringLiteral("0"));
    cmbMwSt =
        Liste(QStringLiteral("cmbMwSt"), this, QStringLiteral("Wählen Sie den MwSt-Satz aus"));
    cmbSollHaben = Liste(QStringLiteral("cmbSollHaben"), this,
                         QStringLiteral("Wählen Sie den S=Soll oder H=Haben"));
    // The minimum width fits "-999.999.999,99", the widest amount that BetragGrenze admits,
    // including its sign.
    for (QWidget* feld : {static_cast<QWidget*>(txtMonatsanfangBestand), txtJournal[5]})
        feld->setMinimumWidth(
            feld->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99")) + 16);

    // The grid holds label/field pairs in columns 0–1 and 2–3. The two purpose lines and the
    // remarks span columns 1 to 3, and only the field columns stretch.
    auto* raster = new QGridLayout;
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(txtRechnungsNr);
    nummer->addWidget(txtRechnungsJahr);
    nummer->addStretch(1);
    raster->addWidget(Beschriftung(QStringLiteral("&Rechnung:"), txtRechnungsNr, this), 0, 0);
    raster->addLayout(nummer, 0, 1);
    raster->addWidget(Beschriftung(QStringLiteral("Rechnungs-Datum"), txtRechnungsDatum, this), 0,
                      2);
    raster->addWidget(txtRechnungsDatum, 0, 3);
    raster->addWidget(Beschriftung(QStringLiteral("Erlöskonto"), cmbErloeskonto, this), 1, 0);
    raster->addWidget(cmbErloeskonto, 1, 1);
    raster->addWidget(Beschriftung(QStringLiteral("Monat:"), cmbMonat, this), 1, 2);
    raster->addWidget(cmbMonat, 1, 3);
    raster->addWidget(
        Beschriftung(QStringLiteral("Monatsanfangsbestand:"), txtMonatsanfangBestand, this), 2, 0);
    raster->addWidget(txtMonatsanfangBestand, 2, 1);
    raster->addWidget(Beschriftung(QStringLiteral("Beleg-Nr.:"), txtJournal[1], this), 2, 2);
    raster->addWidget(txtJournal[1], 2, 3);
    auto* von = new QHBoxLayout;
    von->addWidget(txtDatumVon, 1);
    von->addWidget(cmdDatumVon);
    auto* bis = new QHBoxLayout;
    bis->addWidget(txtDatumBis, 1);
    bis->addWidget(cmdDatubBis);
    raster->addWidget(Beschriftung(QStringLiteral("Buchungs-Datum:"), txtDatumVon, this), 3, 0);
    raster->addLayout(von, 3, 1);
    raster->addWidget(Beschriftung(QStringLiteral("Wertzustell-Datum:"), txtDatumBis, this), 3, 2);
    raster->addLayout(bis, 3, 3);
    raster->addWidget(Beschriftung(QStringLiteral("Verwendungszweck 1:"), txtJournal[2], this), 4,
                      0);
    raster->addWidget(txtJournal[2], 4, 1, 1, 3);
    raster->addWidget(Beschriftung(QStringLiteral("Verwendungszweck 2:"), txtJournal[3], this), 5,
                      0);
    raster->addWidget(txtJournal[3], 5, 1, 1, 3);
    raster->addWidget(Beschriftung(QStringLiteral("Bemerkungen:"), txtJournal[4], this), 6, 0,
                      Qt::AlignTop);
    raster->addWidget(txtJournal[4], 6, 1, 1, 3);
    raster->addWidget(Beschriftung(QStringLiteral("Betrag:"), txtJournal[5], this), 7, 0);
    raster->addWidget(txtJournal[5], 7, 1);
    raster->addWidget(Beschriftung(QStringLiteral("Soll / Haben:"), cmbSollHaben, this), 7, 2);
    raster->addWidget(cmbSollHaben, 7, 3);
    auto* satz = new QHBoxLayout;
    satz->addWidget(cmbMwSt, 1);
    satz->addWidget(new QLabel(QStringLiteral("%"), this));
    raster->addWidget(Beschriftung(QStringLiteral("MwSt:"), cmbMwSt, this), 8, 0);
    raster->addLayout(satz, 8, 1);
    raster->addWidget(Beschriftung(QStringLiteral("Tan-Nr.:"), txtJournal[6], this), 8, 2);
    raster->addWidget(txtJournal[6], 8, 3);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);

    m_funktion = new Funktionsauswahl(this);
    m_navigation = new Datensatznavigation(this);
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_funktion, 1);
    unten->addWidget(m_navigation, 0, Qt::AlignBottom);

    // The stretch between the grid and the bottom row keeps the fields at the top and the commands
    // and navigation at the bottom when the window grows.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addStretch(1);
    layout->addLayout(unten);
}

void frmBuchungsjournal::Aufruf(const QString& modus) {
    // m_modus must be set before FelderLeeren, because FelderLeeren reads it to decide whether the
    // TAN field gets its "0".
    m_modus = modus;
    const bool bearbeiten = modus == QLatin1String("Bearbeiten");
    m_navigation->setVisible(bearbeiten);
    // Any list from an earlier edit-mode call is closed before a new one is opened or the mode
    // changes.
    ListeSchliessen();
    FelderLeeren();
    if (bearbeiten) {
        m_funktion->setzeFunktionen({QStringLiteral("Bearbeiten"), QStringLiteral("Löschen"),
                                     QStringLiteral("Vorschau"), QStringLiteral("Drucken"),
                                     QStringLiteral("Jahresabschluss"),
                                     QStringLiteral("E-Rechnung anzeigen")});
        // The connection is kept in m_db for as long as the recordset lives. ListeSchliessen and
        // Jahresabschluss use it, and ListeSchliessen closes both together.
        m_db = OpenDatabase();
        m_liste = OffeneBuchungenOeffnen(m_db);
        m_listeOffen = true;
        BuchungAnzeigen();
    } else {
        m_funktion->setzeFunktionen(
            {QStringLiteral("Buchen"), QStringLiteral("Stornieren"), QStringLiteral("Vorschau"),
             QStringLiteral("Drucken"), QStringLiteral("Übernahme Bank"),
             QStringLiteral("Bankauszug einlesen"), QStringLiteral("E-Rechnung einlesen …")});
        // New entries start with the current year, today as creation date and the 19 % rate. The
        // 19 is selected only if the rate list holds exactly that text.
        txtRechnungsJahr->setText(QString::number(QDate::currentDate().year()));
        txtRechnungsDatum->setText(DatumText(QDate::currentDate()));
        EintragWaehlen(cmbMwSt, QStringLiteral("19"));
        m_navigation->aktualisieren();
    }
    cmbErloeskonto->setFocus(); // the first field a user fills, not the read-only number
}

void frmBuchungsjournal::ListeSchliessen() {
    if (!m_listeOffen)
        return;
    // The flag is cleared before closing, so a throw from Close still leaves the window treating
    // the list as closed, and a second call does nothing.
    m_listeOffen = false;
    try {
        m_liste.Close();
        m_db.Close();
    } catch (const DbError&) {
        // closing what is already gone changes nothing
    }
}

// The open flag is tested first so the recordset is never asked anything before it was opened. Eof
// and Bof both false means the cursor stands on a record.
bool frmBuchungsjournal::HatBuchung() const {
    return m_listeOffen && m_liste.isOpen() && m_liste.RecordCount() > 0 && !m_liste.Eof() &&
           !m_liste.Bof();
}

void frmBuchungsjournal::JournalfelderLeeren() {
    for (int i = 1; i <= 6; ++i)
        TextSetzen(txtJournal[i], QString());
    // Field 6 is cleared in the loop and then set back to "0", its value for a new entry.
    TextSetzen(txtJournal[6], QStringLiteral("0"));
    BetragFarbeSetzen(false);
}

void frmBuchungsjournal::FelderLeeren() {
    // Dropping the pending e-invoice here means a later "Buchen" never archives a file that
    // belonged to fields already cleared.
    m_rechnungsDatei.reset();
    JournalfelderLeeren();
    TextSetzen(txtJournal[6], QString());
    for (QLineEdit* feld : {txtRechnungsNr, txtRechnungsJahr, txtRechnungsDatum,
                            txtMonatsanfangBestand, txtDatumVon, txtDatumBis})
        feld->clear();
    cmbErloeskonto->setCurrentIndex(-1);
    cmbSollHaben->setCurrentIndex(-1);
    cmbMwSt->setCurrentIndex(-1);
    EintragWaehlen(cmbMonat, workreports::MonatName(QDate::currentDate().month()));
    if (m_modus != QLatin1String("Bearbeiten"))
        TextSetzen(txtJournal[6], QStringLiteral("0"));
}

void frmBuchungsjournal::BuchungAnzeigen() {
    // When there is no record under the cursor, for example an empty list or a cursor past the end
    // after a delete, the fields are cleared instead of showing stale values.
    if (!HatBuchung()) {
        FelderLeeren();
        m_navigation->aktualisieren();
        return;
    }
    const Buchung b = BuchungAus(m_liste);
    txtRechnungsNr->setText(QString::number(b.rechnungsNr));
    txtRechnungsJahr->setText(QString::number(b.rechnungsJahr));
    // The entry stores the account's ID, but the list shows account numbers, so the ID is mapped
    // to its number before selecting.
    EintragWaehlen(cmbErloeskonto, QString::number(FindeErloeskonto(b.erloeskontoID)));
    // A null month-start balance in the record is shown as an empty field, and FelderLesen turns
    // an empty field back into null.
    txtMonatsanfangBestand->setText(b.monatsanfangsbestand.isNull()
                                        ? QString()
                                        : BetragText(b.monatsanfangsbestand.toDouble()));
    TextSetzen(txtJournal[1], b.belegNr);
    txtDatumVon->setText(DatumText(b.belegDatum));
    EintragWaehlen(cmbMonat, workreports::MonatName(b.monat));
    // The stored rate is converted with ZahlAlsText so it matches the list's text form; a rate
    // missing from the list leaves the selection empty.
    EintragWaehlen(cmbMwSt, ZahlAlsText(b.mwst));
    EintragWaehlen(cmbSollHaben, b.sollHaben);
    txtDatumBis->setText(DatumText(b.wertZustelldatum));
    TextSetzen(txtJournal[2], b.verwendungszweck1);
    TextSetzen(txtJournal[3], b.verwendungszweck2);
    TextSetzen(txtJournal[4], b.bemerkungen);
    TextSetzen(txtJournal[5], BetragText(b.betrag));
    TextSetzen(txtJournal[6], b.tanNr);
    txtRechnungsDatum->setText(DatumText(b.datumAnlage));
    BetragFarbeSetzen(b.sollHaben == QLatin1String("S"));
    m_navigation->aktualisieren();
}

bool frmBuchungsjournal::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::FocusOut) {
        // The booking date is checked first because it is also a QLineEdit and would otherwise
        // fall into the amount formatting below.
        if (objekt == txtDatumVon) {
            DatumVonVerlassen();
        } else if (auto* feld = qobject_cast<QLineEdit*>(objekt)) {
            // "##,##0.00"; a text that is no amount stays for the check when storing.
            if (const auto betrag = BetragAusText(feld->text()))
                feld->setText(BetragText(*betrag));
        }
    }
    // The event is always passed on to the base class, so the field still loses focus normally.
    return Kindfenster::eventFilter(objekt, ereignis);
}

void frmBuchungsjournal::DatumVonVerlassen() {
    // The value date always takes the booking date's text on leaving, overwriting whatever it
    // held. A text that is no date still sets the month list to the current month.
    txtDatumBis->setText(txtDatumVon->text());
    const auto datum = workreports::DatumAusText(txtDatumVon->text());
    EintragWaehlen(cmbMonat,
                   workreports::MonatName(datum ? datum->month() : QDate::currentDate().month()));
}

void frmBuchungsjournal::BetragFarbeSetzen(bool soll) {
    QPalette farben = txtJournal[5]->palette();
    // The amount field's background is red for Soll and white for Haben or no mark.
    farben.setColor(QPalette::Base, soll ? QColor(255, 0, 0) : QColor(255, 255, 255));
    txtJournal[5]->setPalette(farben);
}

void frmBuchungsjournal::SollHabenGewaehlt(const QString& zeichen) {
    // Each choice turns the sign once, whatever it is now.
    auto* betrag = static_cast<QLineEdit*>(txtJournal[5]);
    // An empty amount is left empty rather than negated, but the colour still follows the chosen
    // mark.
    if (!betrag->text().trimmed().isEmpty())
        betrag->setText(GegenbetragText(betrag->text()));
    BetragFarbeSetzen(zeichen == QLatin1String("S"));
}

std::optional<Buchung> frmBuchungsjournal::FelderLesen() {
    Buchung b;
    // The amount is checked first and must lie within plus or minus BetragGrenze with at most two
    // decimals. The first refused field stops the read, so later fields are not checked or
    // reported.
    const auto betrag =
        invoicing::DezimalLesen(txtJournal[5], QStringLiteral("Betrag"), Dezimal() - BetragGrenze,
                                BetragGrenze, Dezimal(), 2);
    if (!betrag)
        return std::nullopt;
    if (txtMonatsanfangBestand->text().trimmed().isEmpty()) {
        // An empty month-start balance becomes a null QVariant, so the entry stores no balance
        // rather than zero.
        b.monatsanfangsbestand = QVariant();
    } else {
        const auto bestand =
            invoicing::DezimalLesen(txtMonatsanfangBestand, QStringLiteral("Monatsanfangsbestand"),
                                    Dezimal() - BetragGrenze, BetragGrenze, Dezimal(), 2);
        if (!bestand)
            return std::nullopt;
        b.monatsanfangsbestand = bestand->alsDouble();
    }
    const auto belegDatum = DatumLesen(txtDatumVon, QStringLiteral("Buchungs-Datum"));
    if (!belegDatum)
        return std::nullopt;
    const auto wertDatum = DatumLesen(txtDatumBis, QStringLiteral("Wertzustell-Datum"));
    if (!wertDatum)
        return std::nullopt;
    // With no rate selected, currentText is empty and no number can be read from it, so the user
    // is sent to the rate list.
    const auto mwst = Dezimal::ausText(cmbMwSt->currentText());
    if (!mwst) {
        Meldung(QStringLiteral("Bitte wählen Sie einen MwSt-Satz aus der Liste aus."),
                Symbol::Warnung);
        cmbMwSt->setFocus();
        return std::nullopt;
    }
    b.betrag = betrag->alsDouble();
    b.belegDatum = *belegDatum;
    b.wertZustelldatum = *wertDatum;
    b.mwst = mwst->alsDouble();
    // An empty account selection gives toInt() == 0, which is passed on as the account number to
    // look up.
    b.erloeskontoID = FindeErloeskontoID(cmbErloeskonto->currentText().toInt());
    b.belegNr = FeldText(txtJournal[1]);
    b.verwendungszweck1 = FeldText(txtJournal[2]);
    b.verwendungszweck2 = FeldText(txtJournal[3]);
    b.bemerkungen = FeldText(txtJournal[4]);
    b.sollHaben = cmbSollHaben->currentText();
    if (b.sollHaben.isEmpty()) // none chosen: the mark the amount's sign stands for
        b.sollHaben = SollHabenAusBetrag(b.betrag);
    b.tanNr = FeldText(txtJournal[6]);
    b.monat = workreports::MonatNummer(cmbMonat->currentText());
    return b;
}

// Returns true after telling the user that no open entry is shown, so the caller just returns.
// vorgang is the German past participle placed into the message.
bool frmBuchungsjournal::KeineBuchungMelden(const QString& vorgang) const {
    if (HatBuchung())
        return false;
    Meldung(
        QStringLiteral("Es ist keine offene Buchung vorhanden, die %1 werden kann.").arg(vorgang),
        Symbol::Information);
    return true;
}

void frmBuchungsjournal::Buchen() {
    // PflichtfelderPruefen returning true means a required field was missing, and nothing is
    // stored.
    if (PflichtfelderPruefen(
            {cmbErloeskonto, txtJournal[1], txtJournal[2], txtJournal[6], cmbMwSt, cmbErloeskonto}))
        return;
    std::optional<Buchung> b = FelderLesen();
    if (!b)
        return;
    // The year is always the current one, not the text of the year field.
    b->rechnungsJahr = QDate::currentDate().year();
    const auto angelegt = workreports::DatumAusText(txtRechnungsDatum->text());
    // The creation date comes from the read-only date field and falls back to today when that
    // field holds no readable date.
    b->datumAnlage = angelegt ? *angelegt : QDate::currentDate();
    // The pending e-invoice is passed as a raw pointer, which is null when none was read in. A
    // returned number of 0 means nothing was stored.
    const int nummer = BuchungAnlegen(*b, AktuellerAnwender, m_rechnungsDatei.get());
    if (nummer == 0) {
        Meldung(QStringLiteral("Die Buchung konnte nicht gespeichert werden; es wurde nichts "
                               "gebucht. Der Fehler ist im Logbuch vermerkt."),
                Symbol::Fehler);
        return;
    }
    txtRechnungsNr->setText(QString::number(nummer));
    m_rechnungsDatei.reset(); // archived with this entry
    // Only journal fields 1 to 6 are cleared, so the account, month, dates and rate stay for the
    // next entry of the same statement.
    JournalfelderLeeren();
    txtJournal[1]->setFocus();
}

void frmBuchungsjournal::Bearbeiten() {
    if (KeineBuchungMelden(QStringLiteral("geändert")))
        return;
    // Editing also requires a Soll/Haben mark, while booking derives a missing mark from the
    // amount's sign.
    if (PflichtfelderPruefen({cmbErloeskonto, txtJournal[1], txtJournal[2], cmbSollHaben, cmbMwSt}))
        return;
    const std::optional<Buchung> b = FelderLesen();
    if (!b)
        return;
    // The change is written into the record under the list's cursor, and the fields are then
    // refilled from that record.
    BuchungAendern(m_liste, *b, AktuellerAnwender);
    BuchungAnzeigen();
    Meldung(QStringLiteral("Daten erfolgreich geändert!"), Symbol::Information);
}

void frmBuchungsjournal::Loeschen() {
    if (KeineBuchungMelden(QStringLiteral("gelöscht")))
        return;
    // The question is asked with "No" preselected, so pressing Return keeps the entry.
    if (!Frage(QStringLiteral("Diese Buchung wirklich löschen?"), /*neinVorbelegt=*/true))
        return;
    BuchungLoeschen(m_liste);
    // After deleting, whatever record the cursor then stands on is shown, or the fields are
    // cleared when none is left.
    BuchungAnzeigen();
}

void frmBuchungsjournal::Ausgeben(bool drucken) {
    // Without an entry shown the journal of the current year's chosen month.
    const int jahr = txtRechnungsJahr->text().isEmpty() ? QDate::currentDate().year()
                                                        : txtRechnungsJahr->text().toInt();
    berichte::BerichtVorschauDrucken(QStringLiteral("rptBuchungsjournal"), drucken, 1, 0, jahr,
                                     workreports::MonatNummer(cmbMonat->currentText()), QString(),
                                     false, 1);
}

void frmBuchungsjournal::Jahresabschluss() {
    if (KeineBuchungMelden(QStringLiteral("abgeschlossen")))
        return;
    // The year to close is taken from the year field of the entry currently shown.
    const QString jahr = txtRechnungsJahr->text();
    if (!Frage(QStringLiteral("Möchten Sie das Rechnungsjahr: ") + jahr +
               QStringLiteral(" abschließen?")))
        return;
    const int anzahl = JahresabschlussDurchfuehren(m_db, jahr.toInt());
    // The list is read again because the year-end closing can change which entries are open. The
    // cursor goes to the first remaining entry, if any.
    m_liste.Requery();
    if (m_liste.RecordCount() > 0)
        m_liste.MoveFirst();
    BuchungAnzeigen();
    // A count above zero is reported as a warning and zero as information, with the text built by
    // JahresabschlussMeldung.
    Meldung(JahresabschlussMeldung(jahr.toInt(), anzahl),
            anzahl > 0 ? Symbol::Warnung : Symbol::Information);
}

void frmBuchungsjournal::UebernahmeBank() {
    // The bank turnover transfer opens its own connection, so it works in either mode without the
    // edit-mode list.
    Database db = OpenDatabase();
    const int anzahl = BankumsaetzeUebernehmen(db, AktuellerAnwender);
    Meldung(UebernahmeMeldung(anzahl), Symbol::Information);
}

void frmBuchungsjournal::KontoauszugEinlesen() {
    const QString pfad = DateiOeffnen(
        QStringLiteral("Bankauszug einlesen"), QString(),
        QStringLiteral("Kontoauszüge (*.xml *.zip);;XML-Dateien (*.xml);;ZIP-Dateien (*.zip)"));
    // An empty path means the file dialog was cancelled, and nothing is read.
    if (pfad.isEmpty())
        return;
    Database db = OpenDatabase();
    // Reads the chosen XML or ZIP file and reports the outcome; the fields of the window are left
    // untouched.
    const BankimportErgebnis ergebnis = BankauszugEinlesen(db, pfad, AktuellerAnwender);
    Meldung(BankimportMeldung(ergebnis), Symbol::Information);
}

} // namespace kalvento::journal
