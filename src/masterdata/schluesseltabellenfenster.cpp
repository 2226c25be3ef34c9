/*
 * A generic editor for a code table, described entirely by a Schluesseltabelle. The constructor
 * builds one editable combo box for the key and one line edit per field, connects the commands and
 * fills the code list. Aufruf(modus) must run before any command: it reopens the dynaset m_rs and
 * either empties the form for a new row or shows the current row. Ausfuehren writes the key and
 * the fields into m_rs through ZeileSchreiben and reloads the codes. Showing, loading and storing
 * each end with StandMerken while the window watches for changes.
 */
#include "schluesseltabellenfenster.h"

#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "eingabepruefung.h"
#include "fokusauswahl.h"
#include "funktionsauswahl.h"
#include "listenfueller.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "schreibfehler.h"
#include "zeileschreiben.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

// Protected: only a subclass that supplies the table description can create the window.
Schluesseltabellenfenster::Schluesseltabellenfenster(Schluesseltabelle tabelle, QWidget* parent)
    : Kindfenster(parent), m_tabelle(std::move(tabelle)) {
    AenderungenUeberwachen(true);
    setWindowTitle(m_tabelle.titel);

    auto* rahmen = new QGroupBox(m_tabelle.rahmen, this);
    auto* formular = new QFormLayout(rahmen);
    formular->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    const Schluesselfeld& s = m_tabelle.schluessel;
    m_schluessel = new QComboBox(rahmen);
    m_schluessel->setObjectName(QString::fromUtf8(s.objektname));
    m_schluessel->setToolTip(QString::fromUtf8(s.tooltip));
    m_schluessel->setEditable(true);
    // Typed codes are never added to the list; it changes only through CodesLaden.
    m_schluessel->setInsertPolicy(QComboBox::NoInsert);
    m_schluessel->setMinimumContentsLength(12);
    formular->addRow(QString::fromUtf8(s.beschriftung), m_schluessel);
    for (const Schluesselfeld& f : std::as_const(m_tabelle.felder)) {
        auto* feld = new QLineEdit(rahmen);
        feld->setObjectName(QString::fromUtf8(f.objektname));
        feld->setToolTip(QString::fromUtf8(f.tooltip));
        // The field is at least about 40 average characters wide.
        feld->setMinimumWidth(feld->fontMetrics().averageCharWidth() * 40);
        formular->addRow(QString::fromUtf8(f.beschriftung), feld);
        m_felder << feld;
    }

    m_funktion = new Funktionsauswahl(this, QStringLiteral("Bitte wählen"));
    m_funktion->setzeFunktionen({QStringLiteral("Hinzufügen"), QStringLiteral("Bearbeiten")});
    m_navigation = new Datensatznavigation(this);
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_funktion, 1);
    unten->addWidget(m_navigation, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rahmen, 1);
    layout->addLayout(unten);

    // The command follows the mode, whatever the function list shows.
    BefehlVerbinden(m_funktion->knopf(), &QPushButton::clicked, this,
                    QStringLiteral("Schluesseltabellenfenster.Ausfuehren"),
                    [this] { Ausfuehren(); });
    BefehlVerbinden(m_schluessel, &QComboBox::activated, this,
                    QStringLiteral("Schluesseltabellenfenster.SchluesselSuchen"),
                    [this] { SchluesselSuchen(); });
    // Enter makes the line edit emit both returnPressed and editingFinished, so one Enter can run
    // the search twice; the second run finds the same row again.
    if (m_tabelle.suchenBeiEingabe) {
        BefehlVerbinden(m_schluessel->lineEdit(), &QLineEdit::returnPressed, this,
                        QStringLiteral("Schluesseltabellenfenster.SchluesselSuchen"),
                        [this] { SchluesselSuchen(); });
        BefehlVerbinden(m_schluessel->lineEdit(), &QLineEdit::editingFinished, this,
                        QStringLiteral("Schluesseltabellenfenster.SchluesselSuchen"),
                        [this] { SchluesselSuchen(); });
    }
    // The navigation keeps a pointer to the member m_rs. Aufruf assigns a new recordset to that
    // same object, so the navigation follows every reopening.
    m_navigation->verbinden(&m_rs, [this] { DatensatzAnzeigen(); });
    TextBeiFokusMarkieren(this);
    CodesLaden();
}

// A pending edit is discarded before the recordset and then the database are closed.
Schluesseltabellenfenster::~Schluesseltabellenfenster() {
    AenderungVerwerfen(m_rs);
    m_rs.Close();
    m_db.Close();
}

void Schluesseltabellenfenster::CodesLaden() {
    ListeFuellen(m_schluessel, m_tabelle.codes());
}

// The old recordset and database are closed first, because Aufruf also runs again when
// AenderungenVerwerfen reloads the window.
void Schluesseltabellenfenster::Aufruf(const QString& modus) {
    m_modus = modus;
    m_funktion->setzeFunktionen({QStringLiteral("Hinzufügen"), QStringLiteral("Bearbeiten")});
    m_rs.Close();
    m_db.Close();
    // If opening fails, the error is logged and handled and the method goes on with a closed
    // recordset; DatensatzAnzeigen then returns at once.
    try {
        m_db = OpenDatabase();
        m_rs = m_db.OpenRecordset(m_tabelle.sql, dbOpenDynaset);
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Tabelle."),
                             objectName() + QStringLiteral(".Aufruf"));
        NavigationsfehlerBehandeln(fehler.nummer(), fehler.text());
    }
    // A new row starts from empty fields; walking the rows belongs to changing them.
    const bool bearbeiten = m_modus == QLatin1String("Bearbeiten");
    m_navigation->setVisible(bearbeiten);
    m_navigation->aktualisieren();
    if (bearbeiten) {
        DatensatzAnzeigen();
    } else {
        m_schluessel->setEditText(QString());
        for (QLineEdit* feld : std::as_const(m_felder))
            feld->clear();
    }
    StandMerken();
}

void Schluesseltabellenfenster::DatensatzAnzeigen() {
    try {
        // A negative AbsolutePosition means there is no current row, for example in an empty
        // table. The early return also skips the StandMerken call below.
        if (!m_rs.isOpen() || m_rs.AbsolutePosition() < 0)
            return;
        const QVariant code = m_rs.Fields(QString::fromUtf8(m_tabelle.schluessel.spalte));
        // A key stored as a double is shown through ZahlAnzeigen instead of QVariant's own text
        // conversion.
        m_schluessel->setEditText(code.typeId() == QMetaType::Double ? ZahlAnzeigen(code.toDouble())
                                                                     : code.toString());
        // The field i and felder[i] match because the constructor built m_felder in the order of
        // felder.
        for (int i = 0; i < m_felder.size(); ++i)
            m_felder[i]->setText(
                m_rs.Fields(QString::fromUtf8(m_tabelle.felder[i].spalte)).toString());
    } catch (const DbError& fehler) {
        NavigationsfehlerBehandeln(fehler.nummer(), fehler.text());
    }
    StandMerken();
}

// The base version takes the text as it is, never returns nullopt and ignores melden; subclasses
// override it to convert or validate the code.
std::optional<QVariant> Schluesseltabellenfenster::SchluesselWert(bool) const {
    return QVariant(m_schluessel->currentText());
}

void Schluesseltabellenfenster::SchluesselSuchen() {
    if (m_modus != QLatin1String("Bearbeiten") || !m_rs.isOpen())
        return;
    const std::optional<QVariant> code = SchluesselWert(false);
    // An empty code is not searched for. When FindFirst finds nothing, the current row and the
    // form stay as they were.
    if (!code || m_schluessel->currentText().isEmpty())
        return;
    try {
        // The column name is set in brackets inside the criterion; the code itself is bound as a
        // parameter.
        if (m_rs.FindFirst(
                QStringLiteral("[%1] = ?").arg(QString::fromUtf8(m_tabelle.schluessel.spalte)),
                {*code})) {
            DatensatzAnzeigen();
            m_navigation->aktualisieren();
        }
    } catch (const DbError& fehler) {
        NavigationsfehlerBehandeln(fehler.nummer(), fehler.text());
    }
}

void Schluesseltabellenfenster::Ausfuehren() {
    // The key is always required, then the first pflichtfelder fields, capped at the field count.
    // Example: pflichtfelder 1 with three fields checks the key and the first field only.
    QList<QWidget*> pflicht{m_schluessel};
    for (int i = 0; i < m_tabelle.pflichtfelder && i < m_felder.size(); ++i)
        pflicht << m_felder[i];
    if (PflichtfelderPruefen(pflicht))
        return;
    const std::optional<QVariant> code = SchluesselWert(true);
    // With melden set, a subclass may tell the user why the text is no valid code; nullopt stops
    // before anything is written.
    if (!code)
        return;
    // Every mode other than "Bearbeiten", "Erstellen" included, adds a new row.
    const bool neu = m_modus != QLatin1String("Bearbeiten");
    const QString fehlertext = neu ? m_tabelle.fehlerAnlegen : m_tabelle.fehlerBearbeiten;
    const QString funktionsname = objectName() + QStringLiteral(".cmdAusfuehren_Click");
    const bool gespeichert = ZeileSchreiben(
        m_db, m_rs, neu,
        [&] {
            m_rs.SetField(QString::fromUtf8(m_tabelle.schluessel.spalte), *code);
            for (int i = 0; i < m_felder.size(); ++i)
                m_rs.SetField(QString::fromUtf8(m_tabelle.felder[i].spalte), m_felder[i]->text());
        },
        {fehlertext, funktionsname, m_tabelle.tabelle},
        [&](const DbError& fehler) {
            // logged, then the reason for a duplicate, then what failed
            FehlerProtokollieren(fehler, fehlertext, funktionsname);
            // A duplicate key gets its own message before the general failure text.
            if (fehler.nummer() == Fehlernummer::DoppelterSchluessel)
                Meldung(QStringLiteral("Diese Daten befinden sich bereits in der Datenbank!"),
                        Symbol::Fehler);
            Meldung(fehlertext, Symbol::Fehler);
            return true;
        });
    if (!gespeichert)
        return;
    Meldung(neu ? m_tabelle.hinzugefuegt : m_tabelle.geaendert, Symbol::Information);
    // The code list is reloaded so that a newly added code appears in the choice.
    CodesLaden();
    m_navigation->aktualisieren();
    StandMerken();
}

} // namespace kalvento::masterdata
