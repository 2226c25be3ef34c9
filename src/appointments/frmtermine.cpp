// The appointment book: its controls, their layout, and the mapping of the fields to the
// rules of termine.h.
#include "frmtermine.h"

#include "anwenderauswahl.h"
#include "befehlsgrenze.h"
#include "belegausgabe.h"
#include "datensatznavigation.h"
#include "eingabehilfen.h"
#include "eingabepruefung.h"
#include "erinnerungspruefung.h"
#include "feldbau.h"
#include "fensterverwaltung.h"
#include "fokusauswahl.h"
#include "funktionsauswahl.h"
#include "kundenadressfelder.h"
#include "kundenfunktionen.h"
#include "listenansicht.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "modzeiten.h"
#include "pflichtfelder.h"
#include "sitzung.h"
#include "termine.h"
#include "wartecursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::appointments {

namespace {

// Aufruf falls back to this mode for any mode other than Bearbeiten.
const QString Erstellen = QStringLiteral("Erstellen");
const QString BearbeitenModus = QStringLiteral("Bearbeiten");
// This message is shared by DatumVerlassen, for a single field, and TerminAusFeldern, when saving.
const QString Datumsmeldung = QStringLiteral("Bitte ein gültiges Datumsformat eingeben!");

// An invalid or null date gives an empty string. A valid one gives, for example, 04.03.2025.
QString DatumText(const QDate& datum) {
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// This formats list cells. A null value gives an empty cell, a value convertible to a date is
// shown as dd.MM.yyyy, and anything else is shown as its raw text.
QString DatumsWert(const QVariant& wert) {
    if (wert.isNull() || !wert.isValid())
        return QString();
    const QDate datum = wert.toDate();
    return datum.isValid() ? DatumText(datum) : wert.toString();
}

// A QTime is shown as HH:mm. Any other value is cut to its first five characters, so "13:40:00"
// becomes "13:40".
QString ZeitWert(const QVariant& wert) {
    if (wert.isNull() || !wert.isValid())
        return QString();
    return wert.typeId() == QMetaType::QTime ? wert.toTime().toString(QStringLiteral("HH:mm"))
                                             : wert.toString().left(5);
}

// Each entry holds the field, the header, the width in twips, the alignment and an optional
// formatter. UebersichtSeite, Anzeigen and sizeHint all use this one list, so the columns agree.
// Customer number 0 is shown as an empty cell.
QList<Listenspalte> Spalten() {
    return {{QStringLiteral("TerminID"), QStringLiteral("TerminID"), 1150, Qt::AlignRight},
            {QStringLiteral("KundenNr"), QStringLiteral("KundenNr"), 1150, Qt::AlignRight,
             [](const QVariant& v) { return v.toInt() == 0 ? QString() : v.toString(); }},
            {QStringLiteral("Grund"), QStringLiteral("Grund"), 2000},
            {QStringLiteral("Memo"), QStringLiteral("Memo"), 2000},
            {QStringLiteral("Ort"), QStringLiteral("Ort"), 1500},
            {QStringLiteral("DatumBeginn"), QStringLiteral("DatumBeginn"), 1500, Qt::AlignLeft,
             DatumsWert},
            {QStringLiteral("DatumEnde"), QStringLiteral("Datum Ende"), 1400, Qt::AlignLeft,
             DatumsWert},
            {QStringLiteral("ZeitBeginn"), QStringLiteral("Uhrzeit Beginn"), 1550, Qt::AlignLeft,
             ZeitWert},
            {QStringLiteral("ZeitEnde"), QStringLiteral("Uhrzeit Ende"), 1450, Qt::AlignLeft,
             ZeitWert}};
}

// The 96 quarter hours of a day, "00:00" to "23:45".
QStringList Viertelstunden() {
    // The loop yields 24 × 4 = 96 entries. They are zero-padded so that findText matches stored
    // times such as "09:15".
    QStringList zeiten;
    for (int stunde = 0; stunde < 24; ++stunde)
        for (int minute : {0, 15, 30, 45})
            zeiten << QStringLiteral("%1:%2")
                          .arg(stunde, 2, 10, QLatin1Char('0'))
                          .arg(minute, 2, 10, QLatin1Char('0'));
    return zeiten;
}

// An empty time gives index -1 and an empty field. A time that is not in the list, such as
// "09:10", also gives index -1 but is shown as edit text.
void ZeitZeigen(QComboBox* liste, const QString& zeit) {
    const int index = zeit.isEmpty() ? -1 : liste->findText(zeit);
    liste->setCurrentIndex(index);
    if (index < 0)
        liste->setEditText(zeit); // a time between the quarter hours
}

} // namespace

// Both pages are built before the lists are filled, because the page builders create the combo
// boxes. Verbinden comes last, once every control exists.
frmTermine::frmTermine(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Terminplaner"));

    txtTerminID = Zeile(QStringLiteral("txtTerminID"), this);
    txtTerminJahr = Zeile(QStringLiteral("txtTerminJahr"), this);
    txtAnwender = Zeile(QStringLiteral("txtAnwender"), this);
    txtDatumAnlage = Zeile(QStringLiteral("txtDatumAnlage"), this);
    // The header fields are read-only and take focus only on a click, so tabbing passes over them.
    for (QLineEdit* feld : {txtTerminID, txtTerminJahr, txtAnwender, txtDatumAnlage}) {
        feld->setReadOnly(true);
        feld->setAlignment(Qt::AlignCenter);
        feld->setFocusPolicy(Qt::ClickFocus);
    }
    txtTerminID->setMaximumWidth(Zeichen(this, 9));
    txtTerminJahr->setMaximumWidth(Zeichen(this, 9));
    txtAnwender->setMaximumWidth(Zeichen(this, 24));
    txtDatumAnlage->setMaximumWidth(Zeichen(this, 15));
    // Row 0 holds the labels and row 1 the fields. Column 3 stretches, which pushes the user and
    // creation-date fields to the right.
    auto* kopf = new QGridLayout;
    kopf->addWidget(txtTerminID, 1, 0);
    kopf->addWidget(new QLabel(QStringLiteral("-"), this), 1, 1);
    kopf->addWidget(Beschriftung("Jahr", txtTerminJahr, this), 0, 2);
    kopf->addWidget(txtTerminJahr, 1, 2);
    kopf->setColumnStretch(3, 1);
    kopf->addWidget(Beschriftung("Anwender", txtAnwender, this), 0, 4);
    kopf->addWidget(txtAnwender, 1, 4);
    kopf->addWidget(Beschriftung("Datum Anlage", txtDatumAnlage, this), 0, 5);
    kopf->addWidget(txtDatumAnlage, 1, 5);

    ssTab = new QTabWidget(this);
    ssTab->setObjectName(QStringLiteral("ssTab"));
    // Eingabe is index 0 and Übersicht index 1. Aufruf switches to index 0, and Ausgeben refuses
    // to run on index 0.
    ssTab->addTab(EingabeSeite(), QStringLiteral("Eingabe"));
    ssTab->addTab(UebersichtSeite(), QStringLiteral("Übersicht"));

    // The frame "Funktion": navigation, function list and "&Ausführen" in one line.
    m_navigation = new Datensatznavigation(this);
    m_funktion = new Funktionsauswahl(this);
    // The navigation is put at the front of the function frame's row, followed by a gap about
    // three characters wide.
    if (auto* rahmen = m_funktion->findChild<QGroupBox*>()) {
        if (auto* zeile = qobject_cast<QHBoxLayout*>(rahmen->layout())) {
            zeile->insertWidget(0, m_navigation);
            zeile->insertSpacing(1, Zeichen(this, 3));
        }
    }

    // The layout, from top to bottom: header, the tabs (which take the spare height), and the
    // function frame.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(ssTab, 1);
    layout->addWidget(m_funktion);

    // Filled once when the window loads.
    const QStringList zeiten = Viertelstunden();
    // Both time lists start with no selection, so an empty appointment shows no time.
    for (QComboBox* liste : {cmbUhrzeitVon, cmbUhrzeitBis}) {
        liste->addItems(zeiten);
        liste->setCurrentIndex(-1);
    }
    // The interval list stays disabled until the reminder box is ticked.
    cmbErinnerung->addItems(Erinnerungsintervalle());
    cmbErinnerung->setCurrentIndex(-1);
    cmbErinnerung->setEnabled(false);
    // Year, month and user lists for the overview, filled once here.
    workreports::JahreAnzeigen(cmbJahr);
    workreports::MonateAnzeigen(cmbMonat);
    workreports::AnwenderauswahlFuellen(cmbMitarbeiter);

    Verbinden();
    TextBeiFokusMarkieren(this);
}

// The recordset is closed before the database. A DbError is caught so that the destructor does not
// throw.
frmTermine::~frmTermine() {
    try {
        m_liste.Close();
        m_db.Close();
    } catch (const DbError&) {
        // closing what is already gone changes nothing
    }
}

QWidget* frmTermine::EingabeSeite() {
    auto* seite = new QWidget;

    // Group holding the customer list, the search button and the customer address fields.
    auto* kunde = new QGroupBox(QStringLiteral("Kunde wählen..."), seite);
    cmbKunde = Liste("cmbKunde", kunde, "Bitte wählen Sie einen Kunden aus");
    cmbKunde->setMinimumContentsLength(8);
    cmbKunde->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmdSuchen = new QPushButton(QStringLiteral("..."), kunde);
    cmdSuchen->setObjectName(QStringLiteral("cmdSuchen"));
    cmdSuchen->setToolTip(QStringLiteral("Kunden suchen"));
    cmdSuchen->setAutoDefault(false);
    cmdSuchen->setMaximumWidth(Zeichen(this, 6));
    // Row 7 of the address grid takes the spare height, which keeps the address rows at the top.
    auto* kundeRaster = masterdata::KundenadresseAufbauen(kunde, cmbKunde, cmdSuchen, txtKunde);
    kundeRaster->setRowStretch(7, 1);

    auto* grund = new QGroupBox(QStringLiteral("Grund - Zeitangaben..."), seite);
    // The order of txtTermine is 0 reason, 1 place, 2 to 4 on-site contact, and 5 memo.
    // TerminAnzeigen, TerminAusFeldern and the required-field lists all rely on it.
    txtTermine[0] = Textfeld(QStringLiteral("txtTermine(0)"), grund);
    txtTermine[0]->setMinimumHeight(fontMetrics().lineSpacing() * 3);
    txtTermine[1] = Zeile(QStringLiteral("txtTermine(1)"), grund);
    txtDatumVon = Zeile(QStringLiteral("txtDatumVon"), grund, "Terminbeginn");
    txtDatumBis = Zeile(QStringLiteral("txtDatumBis"), grund, "Terminende");
    for (QLineEdit* datum : {txtDatumVon, txtDatumBis}) {
        // Ten characters fit dd.MM.yyyy.
        datum->setMaxLength(10);
        datum->setMaximumWidth(Zeichen(this, 14));
    }
    cmbUhrzeitVon = Liste("cmbUhrzeitVon", grund);
    cmbUhrzeitBis = Liste("cmbUhrzeitBis", grund);
    for (QComboBox* zeit : {cmbUhrzeitVon, cmbUhrzeitBis}) {
        // A time between the quarter hours may be typed as hh:mm.
        zeit->setEditable(true);
        // With NoInsert, typed times are not added to the list, so it stays the 96 quarter hours.
        // The edit is capped at five characters, for hh:mm.
        zeit->setInsertPolicy(QComboBox::NoInsert);
        zeit->setMaxVisibleItems(16);
        zeit->lineEdit()->setMaxLength(5);
        zeit->setMinimumContentsLength(6);
    }
    // Clicking this box goes through ErinnerungUmgeschaltet, which enables or clears the interval
    // list.
    chkErinnerungAktivieren = new QCheckBox(QStringLiteral("Aktivieren"), grund);
    chkErinnerungAktivieren->setObjectName(QStringLiteral("chkErinnerungAktivieren"));
    cmbErinnerung = Liste("cmbErinnerung", grund, "Wählen Sie den Zeitintervall");
    cmbErinnerung->setMinimumContentsLength(4);

    auto* raster = new QGridLayout(grund);
    raster->addWidget(Beschriftung("Grund:", txtTermine[0], grund), 0, 0, Qt::AlignTop);
    raster->addWidget(txtTermine[0], 0, 1, 1, 4);
    raster->addWidget(Beschriftung("Ort:", txtTermine[1], grund), 1, 0);
    raster->addWidget(txtTermine[1], 1, 1, 1, 4);
    raster->addWidget(Beschriftung("Datum:", txtDatumVon, grund), 2, 0);
    raster->addWidget(txtDatumVon, 2, 1);
    raster->addWidget(Beschriftung("bis", txtDatumBis, grund), 2, 2);
    raster->addWidget(txtDatumBis, 2, 3);
    raster->addWidget(Beschriftung("Uhrzeit:", cmbUhrzeitVon, grund), 3, 0);
    raster->addWidget(cmbUhrzeitVon, 3, 1);
    raster->addWidget(Beschriftung("bis", cmbUhrzeitBis, grund), 3, 2);
    raster->addWidget(cmbUhrzeitBis, 3, 3);
    raster->addWidget(Beschriftung("Erinnerung:", chkErinnerungAktivieren, grund), 4, 0);
    raster->addWidget(chkErinnerungAktivieren, 4, 1);
    auto* intervall = new QHBoxLayout;
    intervall->addWidget(cmbErinnerung);
    intervall->addWidget(new QLabel(QStringLiteral("Min."), grund));
    raster->addLayout(intervall, 4, 2, 1, 2);
    raster->setColumnStretch(4, 1);
    raster->setRowStretch(0, 1);

    auto* vorOrt = new QGroupBox(QStringLiteral("Vor Ort..."), seite);
    auto* vorOrtRaster = new QGridLayout(vorOrt);
    // Loop index i runs from 2 to 4, so label i-2 and grid row i-2 belong to txtTermine(i): Person
    // comes in row 0.
    static const char* const kontakt[] = {"Person:", "Telefon:", "Telefax:"};
    for (int i = 2; i <= 4; ++i) {
        txtTermine[i] = Zeile(QStringLiteral("txtTermine(%1)").arg(i), vorOrt);
        vorOrtRaster->addWidget(Beschriftung(kontakt[i - 2], txtTermine[i], vorOrt), i - 2, 0);
        vorOrtRaster->addWidget(txtTermine[i], i - 2, 1);
    }
    vorOrtRaster->setColumnStretch(1, 1);
    vorOrtRaster->setRowStretch(3, 1);

    auto* memo = new QGroupBox(QStringLiteral("Memo..."), seite);
    txtTermine[5] = Textfeld(QStringLiteral("txtTermine(5)"), memo);
    txtTermine[5]->setMinimumHeight(fontMetrics().lineSpacing() * 4);
    (new QVBoxLayout(memo))->addWidget(txtTermine[5]);

    // The page is a 2 × 2 grid. The right column is 3/2 as wide as the left one, and the bottom
    // row takes the spare height.
    auto* gitter = new QGridLayout(seite);
    gitter->addWidget(kunde, 0, 0);
    gitter->addWidget(grund, 0, 1);
    gitter->addWidget(vorOrt, 1, 0);
    gitter->addWidget(memo, 1, 1);
    gitter->setColumnStretch(0, 2);
    gitter->setColumnStretch(1, 3);
    gitter->setRowStretch(1, 1);
    return seite;
}

QWidget* frmTermine::UebersichtSeite() {
    auto* seite = new QWidget;
    cmbJahr = Liste("cmbJahr", seite);
    cmbMonat = Liste("cmbMonat", seite);
    cmbMitarbeiter = Liste("cmbMitarbeiter", seite);
    cmbMitarbeiter->setMinimumContentsLength(16);
    cmdAnzeigen = new QPushButton(QStringLiteral("An&zeigen"), seite);
    cmdAnzeigen->setObjectName(QStringLiteral("cmdAnzeigen"));
    cmdAnzeigen->setAutoDefault(false);
    lvTable = new QTreeWidget(seite);
    lvTable->setObjectName(QStringLiteral("lvTable"));
    // The same column list as Anzeigen and sizeHint.
    ListenansichtEinrichten(lvTable, Spalten());

    auto* auswahl = new QHBoxLayout;
    auswahl->addWidget(Beschriftung("&Jahr", cmbJahr, seite));
    auswahl->addWidget(cmbJahr);
    auswahl->addSpacing(Zeichen(this, 2));
    auswahl->addWidget(Beschriftung("Monat", cmbMonat, seite));
    auswahl->addWidget(cmbMonat);
    auswahl->addSpacing(Zeichen(this, 2));
    auswahl->addWidget(Beschriftung("Mitarbeiter", cmbMitarbeiter, seite));
    auswahl->addWidget(cmbMitarbeiter);
    auswahl->addStretch(1);
    auswahl->addWidget(cmdAnzeigen);
    auto* spalte = new QVBoxLayout(seite);
    spalte->addLayout(auswahl);
    spalte->addWidget(lvTable, 1);
    return seite;
}

// The function names must match the names Aufruf passes to setzeFunktionen. Each handler runs
// under a command name of the form frmTermine.<control>_<event>.
void frmTermine::Verbinden() {
    const QString n = QStringLiteral("frmTermine.");
    m_funktion->aktion(QStringLiteral("Hinzufügen"), [this] { Hinzufuegen(); });
    m_funktion->aktion(QStringLiteral("Bearbeiten"), [this] { Bearbeiten(); });
    m_funktion->aktion(QStringLiteral("Löschen"), [this] { Loeschen(); });
    m_funktion->aktion(QStringLiteral("Vorschau"), [this] { Ausgeben(false); });
    m_funktion->aktion(QStringLiteral("Drucken"), [this] { Ausgeben(true); });

    // Qt emits activated only on a user's choice, so the programmatic setCurrentIndex in
    // TerminAnzeigen does not trigger it.
    BefehlVerbinden(cmbKunde, &QComboBox::activated, this, n + "cmbKunde_Click",
                    [this] { KundeZeigen(cmbKunde->currentText().toInt()); });
    // Without a caller: the customer found is not delivered to this window.
    BefehlVerbinden(cmdSuchen, &QPushButton::clicked, this, n + "cmdSuchen_Click",
                    [] { FensterOeffnen(QStringLiteral("frmSuchen"), QString()); });
    BefehlVerbinden(cmdAnzeigen, &QPushButton::clicked, this, n + "cmdAnzeigen_Click",
                    [this] { Anzeigen(); });
    // clicked carries the new state and is not emitted by setChecked. So when
    // ErinnerungUmgeschaltet ticks the box again, it does not call itself.
    connect(chkErinnerungAktivieren, &QCheckBox::clicked, this, [this](bool an) {
        BefehlAusfuehren(QStringLiteral("frmTermine.chkErinnerungAktivieren_Click"),
                         [this, an] { ErinnerungUmgeschaltet(an); });
    });
    for (QLineEdit* datum : {txtDatumVon, txtDatumBis}) {
        workreports::DatumsfeldEinrichten(datum);
        // editingFinished fires on Enter and on leaving the field. Each field's command name is
        // built from its object name.
        connect(datum, &QLineEdit::editingFinished, this, [this, datum] {
            BefehlAusfuehren(QStringLiteral("frmTermine.") + datum->objectName() +
                                 QStringLiteral("_LostFocus"),
                             [this, datum] { DatumVerlassen(datum); });
        });
    }
}

// The widths in Spalten add up to 13,700 twips. The converted width, plus about eight characters,
// sets the lower bound of the preferred width.
QSize frmTermine::sizeHint() const {
    int spalten = 0;
    for (const Listenspalte& spalte : Spalten())
        spalten += spalte.breiteTwips;
    // Wide enough for the overview's columns; as high as 30 lines (the multi-line fields
    // would ask for more than a small screen has), never below what the fields need.
    const int breite =
        qMax(Kindfenster::sizeHint().width(), TwipsZuPixel(spalten, this) + Zeichen(this, 8));
    // The preferred height is at least what the fields need, and otherwise 30 lines high.
    const int hoehe = qMax(minimumSizeHint().height(), fontMetrics().lineSpacing() * 30);
    return {breite, hoehe};
}

// This resets the window for the given mode. In Bearbeiten it opens the current user's list and
// shows its first appointment; otherwise it leaves the fields empty for a new one. It is also the
// only place that opens m_db, which Anzeigen and the list use.
void frmTermine::Aufruf(const QString& modus) {
    Wartecursor warten;
    // The previous list is closed before it is replaced. m_terminID is reset, so TerminGewaehlt
    // fails until an appointment is shown.
    m_liste.Close();
    m_terminID = 0;
    if (!m_db.isOpen())
        m_db = OpenDatabase();
    // Any other mode, including an empty one, becomes Erstellen.
    m_modus = modus == BearbeitenModus ? BearbeitenModus : Erstellen;

    KundenlisteFuellen();
    EingabefelderLeeren();
    txtTerminID->clear();
    // The header shows today's year and today's date. In Bearbeiten, TerminAnzeigen then replaces
    // them with the stored values.
    txtTerminJahr->setText(QString::number(QDate::currentDate().year()));
    workreports::DatumHeuteSetzen(txtDatumAnlage);
    txtAnwender->setText(AktuellerAnwender);
    {
        // Blocked so that the switch to the input tab emits no currentChanged.
        const QSignalBlocker sperre(ssTab);
        ssTab->setCurrentIndex(0);
    }
    if (m_modus == BearbeitenModus) {
        m_liste = TerminlisteOeffnen(m_db, AktuellerAnwender);
        // With an empty list the fields stay empty and m_terminID stays 0, so Bearbeiten and
        // Löschen report that no appointment is shown.
        if (m_liste.RecordCount() > 0) {
            m_liste.MoveFirst();
            TerminAnzeigen();
        }
        m_funktion->setzeFunktionen({QStringLiteral("Bearbeiten"), QStringLiteral("Löschen"),
                                     QStringLiteral("Vorschau"), QStringLiteral("Drucken")});
    } else {
        m_funktion->setzeFunktionen(
            {QStringLiteral("Hinzufügen"), QStringLiteral("Vorschau"), QStringLiteral("Drucken")});
    }
    m_navigation->setVisible(m_modus == BearbeitenModus);
    // The navigation is bound to the member recordset after it has been reopened. The callback
    // shows a record only when the list has rows.
    m_navigation->verbinden(&m_liste, [this] {
        if (m_liste.RecordCount() > 0)
            TerminAnzeigen();
    });
    if (m_modus == Erstellen)
        cmbKunde->setFocus();
    else
        m_funktion->liste()->setFocus();
}

// Signals are blocked so that filling and deselecting do not fire the customer handler. The model
// is created on the first call and reused afterwards. setStringList replaces the whole list.
void frmTermine::KundenlisteFuellen() {
    const QSignalBlocker sperre(cmbKunde);
    // A plain list model: no item object per customer.
    auto* modell = qobject_cast<QStringListModel*>(cmbKunde->model());
    if (!modell) {
        modell = new QStringListModel(cmbKunde);
        cmbKunde->setModel(modell);
    }
    modell->setStringList(KundennummernLesen());
    cmbKunde->setCurrentIndex(-1);
}

// KundeAnzeigen is given a copy of the number. Its result is read from masterdata::KundenAdresse
// in the order of txtKunde's six fields.
void frmTermine::KundeZeigen(int kundenNr) {
    int nummer = kundenNr;
    masterdata::KundeAnzeigen(nummer);
    const masterdata::Kundenadresse& a = masterdata::KundenAdresse;
    const QString werte[] = {a.Anrede, a.Name, a.Vorname, a.Strasse, a.plz, a.Ort};
    for (int i = 0; i < 6; ++i)
        TextSetzen(txtKunde[i], werte[i]);
}

// This clears only the input page. The header fields (ID, year, user and creation date) are left
// as they are.
void frmTermine::EingabefelderLeeren() {
    {
        const QSignalBlocker sperre(cmbKunde);
        cmbKunde->setCurrentIndex(-1);
    }
    for (QLineEdit* feld : txtKunde)
        feld->clear();
    for (QWidget* feld : txtTermine)
        TextSetzen(feld, QString());
    txtDatumVon->clear();
    txtDatumBis->clear();
    for (QComboBox* zeit : {cmbUhrzeitVon, cmbUhrzeitBis}) {
        zeit->setCurrentIndex(-1);
        zeit->setEditText(QString());
    }
    chkErinnerungAktivieren->setChecked(false);
    cmbErinnerung->setCurrentIndex(-1);
    cmbErinnerung->setEnabled(false);
}

// This copies the recordset's current row into the fields. On a DbError it logs the error, and the
// fields filled up to the failure stay as they are.
void frmTermine::TerminAnzeigen() {
    try {
        const Termin t = TerminAus(m_liste);
        m_terminID = t.terminID;
        txtTerminID->setText(QString::number(t.terminID));
        txtTerminJahr->setText(m_liste.Fields(QStringLiteral("Terminjahr")).toString());
        if (t.datumAnlage.isValid())
            txtDatumAnlage->setText(DatumText(t.datumAnlage));
        {
            const QSignalBlocker sperre(cmbKunde);
            // The customer is found by the text of its number. A customer number of 0 or less, or
            // one missing from the list, gives -1, and then the address fields are cleared.
            cmbKunde->setCurrentIndex(
                t.kundenNr > 0 ? cmbKunde->findText(QString::number(t.kundenNr)) : -1);
        }
        if (cmbKunde->currentIndex() >= 0)
            KundeZeigen(t.kundenNr);
        else
            for (QLineEdit* feld : txtKunde)
                feld->clear();
        const QString texte[] = {t.grund,         t.ort,           t.ansprechpartner,
                                 t.telefonVorOrt, t.telefaxVorOrt, t.memo};
        for (int i = 0; i < 6; ++i)
            TextSetzen(txtTermine[i], texte[i]);
        txtDatumVon->setText(DatumText(t.datumBeginn));
        txtDatumBis->setText(DatumText(t.datumEnde));
        ZeitZeigen(cmbUhrzeitVon, t.zeitBeginn);
        ZeitZeigen(cmbUhrzeitBis, t.zeitEnde);
        chkErinnerungAktivieren->setChecked(t.erinnerungJN);
        cmbErinnerung->setEnabled(t.erinnerungJN);
        // The interval is selected only when the reminder is on and an interval is stored. A value
        // that is not in the list gives -1.
        cmbErinnerung->setCurrentIndex(
            t.erinnerungJN && t.erinnerungsIntervall
                ? cmbErinnerung->findText(QString::number(*t.erinnerungsIntervall))
                : -1);
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anzeigen der Termine."),
                             QStringLiteral("DatenAnzeigen"));
    }
}

// Empty or read-only fields are left alone. A valid date is rewritten as dd.MM.yyyy. An invalid
// one is cleared, the message is shown, and the field gets the focus back.
void frmTermine::DatumVerlassen(QLineEdit* feld) {
    const QString text = feld->text().trimmed();
    if (text.isEmpty() || feld->isReadOnly())
        return;
    const auto datum = workreports::DatumAusText(text);
    if (!datum) {
        // Emptied before the message, so leaving the field for the message finds it empty.
        feld->clear();
        Meldung(Datumsmeldung, Symbol::Fehler);
        feld->setFocus();
        return;
    }
    feld->setText(DatumText(*datum));
    if (feld != txtDatumVon)
        return;
    // The end follows the start unless it is a later day already (a multi-day appointment
    // keeps its end when its start is passed through).
    const auto ende = workreports::DatumAusText(txtDatumBis->text());
    // For example, with a start of 04.03.2025 and an end that is empty, invalid or 01.03.2025, the
    // end becomes 04.03.2025. An end of 06.03.2025 stays.
    if (!ende || *ende < *datum)
        txtDatumBis->setText(DatumText(*datum));
}

// Ticking the box only enables the list. Unticking it while an interval is chosen asks first: No
// ticks the box again and keeps the interval. Unticking without an interval disables the list
// silently.
void frmTermine::ErinnerungUmgeschaltet(bool an) {
    if (an) {
        cmbErinnerung->setEnabled(true);
        return;
    }
    if (cmbErinnerung->currentIndex() >= 0 &&
        !Frage(QStringLiteral("Sind Sie sicher das Sie die Erinnerung deaktivieren möchten?"),
               true)) {
        chkErinnerungAktivieren->setChecked(true);
        return;
    }
    cmbErinnerung->setEnabled(false);
    cmbErinnerung->setCurrentIndex(-1);
}

// This gathers the fields into a Termin. It returns nullopt after showing a message when a date is
// not empty but invalid, or when TerminPruefen reports an error. Empty dates become invalid
// QDates.
std::optional<Termin> frmTermine::TerminAusFeldern() {
    Termin t;
    for (QLineEdit* feld : {txtDatumVon, txtDatumBis}) {
        const QString text = feld->text().trimmed();
        const auto datum = workreports::DatumAusText(text);
        // Start is checked before end, so the first bad field gets the focus and its text is
        // selected.
        if (!text.isEmpty() && !datum) {
            Meldung(Datumsmeldung, Symbol::Fehler);
            feld->setFocus();
            feld->selectAll();
            return std::nullopt;
        }
        (feld == txtDatumVon ? t.datumBeginn : t.datumEnde) = datum.value_or(QDate());
    }
    // An empty customer text gives 0, which means no customer.
    t.kundenNr = cmbKunde->currentText().toInt();
    t.grund = FeldText(txtTermine[0]);
    t.ort = FeldText(txtTermine[1]);
    t.zeitBeginn = cmbUhrzeitVon->currentText().trimmed();
    t.zeitEnde = cmbUhrzeitBis->currentText().trimmed();
    t.erinnerungJN = chkErinnerungAktivieren->isChecked();
    // The interval is set only when the reminder is on and an entry is chosen; otherwise the
    // optional stays empty.
    if (t.erinnerungJN && cmbErinnerung->currentIndex() >= 0)
        t.erinnerungsIntervall = cmbErinnerung->currentText().toInt();
    t.ansprechpartner = FeldText(txtTermine[2]);
    t.telefonVorOrt = FeldText(txtTermine[3]);
    t.telefaxVorOrt = FeldText(txtTermine[4]);
    t.memo = FeldText(txtTermine[5]);
    // The creation date is taken from the header, which Aufruf or TerminAnzeigen filled.
    t.datumAnlage = workreports::DatumAusText(txtDatumAnlage->text()).value_or(QDate());
    if (const QString fehler = TerminPruefen(t); !fehler.isEmpty()) {
        Meldung(fehler, Symbol::Fehler);
        return std::nullopt;
    }
    return t;
}

// The required fields are reason, place, start date and memo. PflichtfelderPruefen returning true
// stops here. On success the new ID stays in the header and the input page is cleared.
void frmTermine::Hinzufuegen() {
    if (PflichtfelderPruefen({txtTermine[0], txtTermine[1], txtDatumVon, txtTermine[5]}))
        return;
    const auto termin = TerminAusFeldern();
    if (!termin)
        return;
    try {
        txtTerminID->setText(QString::number(TerminAnlegen(*termin, AktuellerAnwender)));
    } catch (const DbError& fehler) {
        // The ID logged here is the one the header held before this attempt.
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anlegen des Termin's."),
                             QStringLiteral("TerminID=") + txtTerminID->text());
        Meldung(QStringLiteral("Der Termin konnte nicht angelegt werden:\n") + fehler.text(),
                Symbol::Fehler);
        return;
    }
    Meldung(QStringLiteral("Termin erfolgreich angelegt!!!"), Symbol::Information);
    EingabefelderLeeren();
    cmbKunde->setFocus();
}

// An appointment counts as chosen only in Bearbeiten mode, with an ID shown, the list open and a
// current record. Otherwise the given message is shown.
bool frmTermine::TerminGewaehlt(const QString& fehlt) {
    if (m_modus == BearbeitenModus && m_terminID > 0 && m_liste.isOpen() &&
        m_liste.AbsolutePosition() >= 0)
        return true;
    Meldung(fehlt, Symbol::Information);
    return false;
}

// This writes the fields into the list's current record. After a DbError, a pending edit is
// cancelled so the recordset does not stay in edit mode.
void frmTermine::Bearbeiten() {
    if (!TerminGewaehlt(QStringLiteral("Es ist kein Termin angezeigt, der geändert werden "
                                       "könnte.")))
        return;
    if (PflichtfelderPruefen({txtTermine[0], txtTermine[1], txtDatumVon, txtTermine[5]}))
        return;
    const auto termin = TerminAusFeldern();
    if (!termin)
        return;
    try {
        TerminAendern(m_liste, *termin, AktuellerAnwender);
    } catch (const DbError& fehler) {
        if (m_liste.editing())
            m_liste.CancelUpdate();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Daten Bearbeiten der Termine."),
                             QStringLiteral("DatenBearbeiten"));
        Meldung(QStringLiteral("Der Termin konnte nicht geändert werden:\n") + fehler.text(),
                Symbol::Fehler);
        return;
    }
    // This moves the shared next-check moment to now plus the interval, so with 30 the next check
    // comes in 30 minutes.
    if (termin->erinnerungJN && termin->erinnerungsIntervall)
        ErinnerungVerschieben(*termin->erinnerungsIntervall);
    Meldung(QStringLiteral("Daten erfolgreich geändert!"), Symbol::Information);
}

void frmTermine::Loeschen() {
    if (!TerminGewaehlt(QStringLiteral("Es ist kein Termin angezeigt, der gelöscht werden "
                                       "könnte.")))
        return;
    if (!Frage(QStringLiteral("Termin wirklich löschen?"), true))
        return;
    // Any failure of TerminLoeschen ends here, with only this message.
    if (!TerminLoeschen(m_liste, m_terminID)) {
        Meldung(QStringLiteral("Der Termin konnte nicht gelöscht werden. Der Fehler wurde im "
                               "Fehlerprotokoll vermerkt."),
                Symbol::Fehler);
        return;
    }
    // The ID is reset before the fields are cleared, so TerminGewaehlt fails until another
    // appointment is shown.
    m_terminID = 0;
    Meldung(QStringLiteral("Der Termin wurde erfolgreich entfernt!"), Symbol::Information);
    EingabefelderLeeren();
    txtTerminID->clear();
    NavigationNachLoeschen();
}

// All four buttons are enabled when rows remain and disabled when the list is empty.
void frmTermine::NavigationNachLoeschen() {
    // The deleted row has no position: every step leads to a row that is still there
    // ("<" and ">" to its neighbours, clamped at the ends).
    const bool weitere = m_liste.RecordCount() > 0;
    for (int i = 0; i < 4; ++i)
        m_navigation->knopf(i)->setEnabled(weitere);
}

// Output works only from the overview tab. The year, month and user come from its lists, and an
// empty user choice falls back to the logged-in user.
void frmTermine::Ausgeben(bool drucken) {
    if (ssTab->currentIndex() == 0) {
        Meldung(QStringLiteral("Bitte wechseln Sie den Karteireiter und wählen das Jahr, Monat "
                               "und Mitarbeiter aus!"),
                Symbol::Information);
        return;
    }
    berichte::Berichtsargumente argumente;
    argumente.berichtsname = QStringLiteral("rptTermine");
    argumente.jahr = cmbJahr->currentText().toInt();
    argumente.monat = workreports::MonatNummer(cmbMonat->currentText());
    argumente.anwender = workreports::GewaehlterAnwender(cmbMitarbeiter);
    if (argumente.anwender.isEmpty())
        argumente.anwender = AktuellerAnwender;
    berichte::BelegAusgeben(
        argumente, drucken,
        {QStringLiteral("%1 hat im %2 %3 keine Termine; es gibt nichts zu drucken.")
             .arg(argumente.anwender, cmbMonat->currentText(), cmbJahr->currentText()),
         QStringLiteral("Die Terminübersicht konnte nicht erstellt werden. Der Fehler wurde im "
                        "Fehlerprotokoll vermerkt."),
         MeldungsSymbol::Information});
}

// The list is cleared before the query, so a failed query leaves it empty. This needs the m_db
// that Aufruf opened. An empty user choice means the logged-in user.
void frmTermine::Anzeigen() {
    Wartecursor warten;
    lvTable->clear();
    QString anwender = workreports::GewaehlterAnwender(cmbMitarbeiter);
    if (anwender.isEmpty())
        anwender = AktuellerAnwender;
    try {
        Recordset rs =
            TermineDesMonats(m_db, cmbJahr->currentText().toInt(),
                             workreports::MonatNummer(cmbMonat->currentText()), anwender);
        // The same columns as in UebersichtSeite, so each cell lands under its header.
        ListenansichtFuellen(lvTable, Spalten(), rs);
    } catch (const DbError& fehler) {
        FehlerProtokollieren(
            fehler,
            QStringLiteral("Fehler beim Anzeigen der Termindaten für den Anwender: ") + anwender,
            QStringLiteral("DatenBearbeiten"));
        Meldung(QStringLiteral("Die Termine konnten nicht angezeigt werden:\n") + fehler.text(),
                Symbol::Fehler);
    }
}

} // namespace kalvento::appointments
