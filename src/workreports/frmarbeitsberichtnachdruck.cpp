/*
 * Builds the reprint window: combos for year, month and user, a copy/original choice, a function
 * list with preview and print, and a list view filled through a shared column table. Aufruf and
 * the refresh button read the combos and call ListeLaden, which records the user, year and month
 * being shown. Output uses the chosen line's number with that recorded year. After a print, the
 * list is reloaded and the printed report is selected again.
 */
#include "frmarbeitsberichtnachdruck.h"

#include "anwenderauswahl.h"
#include "arbeitsberichtdruck.h"
#include "arbeitsuebersicht.h"
#include "befehlsgrenze.h"
#include "database.h"
#include "funktionsauswahl.h"
#include "listenansicht.h"
#include "meldungsdienst.h"
#include "modzeiten.h"
#include "wartecursor.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace kalvento::shell;

namespace kalvento::workreports {

namespace {

// Flag columns show "X" for true and stay empty for false or null.
QString Kreuz(const QVariant& wert) {
    return wert.toBool() ? QStringLiteral("X") : QString();
}

// An invalid QVariant gives an empty cell instead of a date text.
QString Datum(const QVariant& wert) {
    return wert.isValid() ? wert.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The table is built once on first call and shared by the set-up and the filling, so both always
// use the same column order. Column 0 is ArbeitsNr, and its Listenwert role is what
// GewaehlteNummer and the reselect loop read as the report number.
const QList<Listenspalte>& Spalten() {
    static const QList<Listenspalte> spalten = {
        {QStringLiteral("ArbeitsNr"), QStringLiteral("ArbeitsNr"), 1000, Qt::AlignRight},
        {QStringLiteral("KundenNr"), QStringLiteral("KundenNr"), 1000, Qt::AlignRight},
        {QStringLiteral("Name"), QStringLiteral("Name"), 3400},
        {QStringLiteral("DatumAnlage"), QStringLiteral("Datum"), 1200, Qt::AlignLeft, Datum},
        {QStringLiteral("AngebotsJN"), QStringLiteral("Angebot"), 900, Qt::AlignHCenter, Kreuz},
        {QStringLiteral("ProgrammierungJN"), QStringLiteral("Programmierung"), 1700,
         Qt::AlignHCenter, Kreuz},
        {QStringLiteral("ProgrammtestJN"), QStringLiteral("Programmtest"), 1500, Qt::AlignHCenter,
         Kreuz},
        {QStringLiteral("FahrkostenJN"), QStringLiteral("Fahrtkosten"), 1200, Qt::AlignHCenter,
         Kreuz},
        {QStringLiteral("SchulungJN"), QStringLiteral("Schulung"), 1000, Qt::AlignHCenter, Kreuz},
        {QStringLiteral("InstallationJN"), QStringLiteral("Installation"), 1200, Qt::AlignHCenter,
         Kreuz},
        {QStringLiteral("Status"), QStringLiteral("Status"), 1300},
    };
    return spalten;
}

// Only creates the combo and sets its object name; the lists are filled later, in the constructor
// and in Aufruf.
QComboBox* Auswahl(const char* name, QWidget* eltern) {
    auto* liste = new QComboBox(eltern);
    liste->setObjectName(QString::fromLatin1(name));
    return liste;
}

} // namespace

frmArbeitsberichtNachdruck::frmArbeitsberichtNachdruck(QWidget* parent) : Kindfenster(parent) {
    setObjectName(QStringLiteral("frmArbeitsberichtNachdruck"));
    setWindowTitle(QStringLiteral("Arbeitsbericht - Nachdruck"));

    auto* auswahl = new QGroupBox(QStringLiteral("Auswahl"), this);
    cmbJahr = Auswahl("cmbJahr", auswahl);
    cmbMonat = Auswahl("cmbMonat", auswahl);
    cmbMonat->setToolTip(QStringLiteral("Ohne Monat werden alle Arbeitsberichte des Jahres "
                                        "angezeigt"));
    cmbMitarbeiter = Auswahl("cmbMitarbeiter", auswahl);
    cmbMitarbeiter->setMinimumContentsLength(20);
    cmdAktualisieren = new QPushButton(QStringLiteral("A&ktualisieren"), auswahl);
    cmdAktualisieren->setObjectName(QStringLiteral("cmdAktualisieren"));
    cmdAktualisieren->setAutoDefault(false);
    auto* zeile = new QHBoxLayout(auswahl);
    // Each label gets its combo as buddy, which ties the label to that field for keyboard focus.
    const std::pair<const char*, QComboBox*> felder[] = {
        {"Jahr", cmbJahr}, {"Monat", cmbMonat}, {"Mitarbeiter", cmbMitarbeiter}};
    for (const auto& [text, feld] : felder) {
        auto* label = new QLabel(QString::fromUtf8(text), auswahl);
        label->setBuddy(feld);
        zeile->addWidget(label);
        zeile->addWidget(feld);
        zeile->addSpacing(12);
    }
    zeile->addStretch(1);
    zeile->addWidget(cmdAktualisieren);

    auto* art = new QGroupBox(QStringLiteral("Ausgabe"), this);
    optKopie[0] = new QRadioButton(QStringLiteral("Kopie"), art);
    optKopie[0]->setToolTip(QStringLiteral("Arbeitsbericht als Kopie öffnen ..."));
    optKopie[1] = new QRadioButton(QStringLiteral("Original"), art);
    optKopie[1]->setToolTip(QStringLiteral("Arbeitsbericht als Original öffnen ..."));
    auto* optionen = new QHBoxLayout(art);
    for (int i = 0; i < 2; ++i) {
        optKopie[i]->setObjectName(QStringLiteral("optKopie(%1)").arg(i));
        optionen->addWidget(optKopie[i]);
    }
    // Copy is checked by default, so a reprint shows the copy mark unless Original is picked.
    optKopie[0]->setChecked(true);

    m_funktion = new Funktionsauswahl(this);
    m_funktion->setzeFunktionen({QStringLiteral("Vorschau"), QStringLiteral("Drucken")});
    m_funktion->aktion(QStringLiteral("Vorschau"), [this] { Ausgeben(false); });
    m_funktion->aktion(QStringLiteral("Drucken"), [this] { Ausgeben(true); });

    lvTable = new QTreeWidget(this);
    lvTable->setObjectName(QStringLiteral("lvTable"));
    ListenansichtEinrichten(lvTable, Spalten());

    auto* befehle = new QHBoxLayout;
    befehle->addWidget(art);
    befehle->addWidget(m_funktion, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(auswahl);
    layout->addLayout(befehle);
    layout->addWidget(lvTable, 1);

    JahreAnzeigen(cmbJahr);
    // The empty first entry is the starting selection. A month number outside 1–12 makes the
    // overview query list the whole year.
    cmbMonat->addItem(QString()); // no month: the whole year
    MonateAnzeigen(cmbMonat);
    BefehlVerbinden(cmdAktualisieren, &QPushButton::clicked, this,
                    QStringLiteral("frmArbeitsberichtNachdruck.cmdAktualisieren_Click"),
                    [this] { Aktualisieren(); });
}

QSize frmArbeitsberichtNachdruck::sizeHint() const {
    // Every column of the list side by side.
    return {TwipsZuPixel(16100, this), TwipsZuPixel(7600, this)};
}

void frmArbeitsberichtNachdruck::Aufruf(const QString&) {
    AnwenderauswahlFuellen(cmbMitarbeiter);
    Aktualisieren();
}

void frmArbeitsberichtNachdruck::Aktualisieren() {
    // The combos are read at this moment; ListeLaden then stores their values in the m_listen
    // fields.
    ListeLaden(GewaehlterAnwender(cmbMitarbeiter), cmbJahr->currentText().toInt(),
               MonatNummer(cmbMonat->currentText()));
}

void frmArbeitsberichtNachdruck::ListeLaden(const QString& anwender, int jahr, int monat) {
    // The wait cursor lasts until the function returns, covering both the query and the filling.
    Wartecursor warten;
    lvTable->clear();
    // These are stored before the query, so they match the request even if opening the recordset
    // throws after the list was cleared.
    m_listenAnwender = anwender;
    m_listenJahr = jahr;
    m_listenMonat = monat;
    data::Database db = data::OpenDatabase();
    data::Recordset rs = ArbeitsuebersichtOeffnen(db, anwender, jahr, monat);
    ListenansichtFuellen(lvTable, Spalten(), rs);
}

int frmArbeitsberichtNachdruck::GewaehlteNummer() const {
    const QList<QTreeWidgetItem*> gewaehlt = lvTable->selectedItems();
    // With several lines selected, only the first counts. No selection gives 0, which Ausgeben
    // treats as nothing chosen.
    return gewaehlt.isEmpty() ? 0 : gewaehlt.first()->data(0, Listenwert).toInt();
}

void frmArbeitsberichtNachdruck::Ausgeben(bool drucken) {
    const int nummer = GewaehlteNummer();
    if (nummer == 0) {
        Meldung(QStringLiteral("Bitte wählen Sie zuerst einen Arbeitsbericht in der Liste aus."),
                Symbol::Warnung);
        return;
    }
    const bool kopie = optKopie[0]->isChecked();
    // A preview or a failed output ends here; only a successful print goes on to reload the list.
    if (!ArbeitsberichtAusgeben(QStringLiteral("rptArbeitsbericht"), nummer, m_listenJahr, drucken,
                                kopie) ||
        !drucken)
        return;
    // The list shows the new status; the printed report stays chosen.
    ListeLaden(m_listenAnwender, m_listenJahr, m_listenMonat);
    // Reloading rebuilds every item, so the printed report is found again by comparing each line's
    // stored number with the printed one. If the report is no longer listed, nothing gets
    // selected.
    for (int i = 0; i < lvTable->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = lvTable->topLevelItem(i);
        if (zeile->data(0, Listenwert).toInt() == nummer) {
            lvTable->setCurrentItem(zeile);
            break;
        }
    }
}

} // namespace kalvento::workreports
