/*
 * Implements the shared frame of the code-table editors. The constructor builds the field form,
 * the function list and the navigation, and derived windows append their fields with Zeile() and
 * Memo(). TabelleOeffnen opens the window's own database and dynaset; the navigation moves that
 * recordset and calls DatensatzAnzeigen, which fills the fields through the derived ZeileAnzeigen.
 * Writes go through ZeileSchreiben and ZeileLoeschen into the shell helpers, and a flag set by any
 * successful write tells the function-finished handler to take the fields as stored. Aufruf
 * switches between edit and create mode, which decides the offered function list and the function
 * that saving runs.
 */
#include "codetabellenfenster.h"

#include "zeileschreiben.h"

#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "fokusauswahl.h"
#include "funktionsauswahl.h"
#include "logbuch.h"
#include "nummernkreis.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

Codetabellenfenster::Codetabellenfenster(const QString& titel, const QString& sql,
                                         const QString& schluessel, QStringList funktionenErstellen,
                                         QStringList funktionenBearbeiten, QWidget* parent)
    : Kindfenster(parent), m_sql(sql), m_schluessel(schluessel),
      m_funktionenErstellen(std::move(funktionenErstellen)),
      m_funktionenBearbeiten(std::move(funktionenBearbeiten)) {
    setWindowTitle(titel);

    auto* felder = new QGroupBox(this);
    m_formular = new QFormLayout(felder);
    m_formular->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    m_funktion = new Funktionsauswahl(this);
    m_navigation = new Datensatznavigation(this);
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_funktion, 1);
    unten->addWidget(m_navigation, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(felder, 1);
    layout->addLayout(unten);
    // The navigation works on m_rs directly and calls DatensatzAnzeigen after each move, so the
    // fields follow the recordset.
    m_navigation->verbinden(&m_rs, [this] { DatensatzAnzeigen(); });

    // What a function stored (and what it left in the fields afterwards) counts as stored.
    AenderungenUeberwachen(true);
    connect(m_funktion, &Funktionsauswahl::ausgefuehrt, this, [this] {
        // The flag is cleared after every run, so a later function that stores nothing does not
        // mark the fields as stored again.
        if (m_gespeichert)
            StandMerken();
        m_gespeichert = false;
    });
}

void Codetabellenfenster::AenderungenSpeichern() {
    // The mode picks the list, and its first entry is the saving function. With an empty list the
    // method returns without storing anything.
    const QStringList& funktionen = m_bearbeiten ? m_funktionenBearbeiten : m_funktionenErstellen;
    if (funktionen.isEmpty())
        return;
    // The function is selected before running so that ausfuehren() runs this one; the command name
    // joins the window's object name and the function name with a dot.
    m_funktion->waehlen(funktionen.first());
    BefehlAusfuehren(objectName() + QLatin1Char('.') + funktionen.first(),
                     [this] { m_funktion->ausfuehren(); });
}

void Codetabellenfenster::AenderungenVerwerfen() {
    // Edit mode reloads the fields from the current row, dropping typed text; create mode has no
    // row to return to, so the fields are emptied.
    if (m_bearbeiten)
        DatensatzAnzeigen();
    else
        FelderLeeren();
}

Codetabellenfenster::~Codetabellenfenster() {
    // The recordset is closed before the database it was opened on.
    m_rs.Close();
    m_db.Close();
}

QLineEdit* Codetabellenfenster::Zeile(const QString& beschriftung, const QString& objektname,
                                      const QString& tooltip) {
    auto* feld = new QLineEdit(this);
    feld->setObjectName(objektname);
    feld->setToolTip(tooltip);
    // Wide enough for about 36 average characters.
    feld->setMinimumWidth(feld->fontMetrics().averageCharWidth() * 36);
    m_formular->addRow(beschriftung, feld);
    TextBeiFokusMarkieren(feld);
    return feld;
}

QPlainTextEdit* Codetabellenfenster::Memo(const QString& beschriftung, const QString& objektname,
                                          const QString& tooltip) {
    auto* feld = new QPlainTextEdit(this);
    feld->setObjectName(objektname);
    feld->setToolTip(tooltip);
    // Tab moves to the next field instead of inserting a tab character; the minimum height fits
    // about five lines.
    feld->setTabChangesFocus(true);
    feld->setMinimumHeight(feld->fontMetrics().lineSpacing() * 5);
    m_formular->addRow(beschriftung, feld);
    return feld;
}

void Codetabellenfenster::TabelleOeffnen() {
    // Any previous recordset and database are closed first, so reopening replaces both handles.
    m_rs.Close();
    m_db.Close();
    try {
        m_db = OpenDatabase();
        m_rs = m_db.OpenRecordset(m_sql, dbOpenDynaset);
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Tabelle."),
                             objectName() + QStringLiteral(".Form_Load"));
        NavigationsfehlerBehandeln(fehler.nummer(), fehler.text());
    }
    // This also runs after a failure: with no open recordset HatDatensatz is false and the fields
    // are emptied.
    DatensatzAnzeigen();
    m_navigation->aktualisieren();
}

bool Codetabellenfenster::HatDatensatz() const {
    try {
        // AbsolutePosition is negative when there is no current row (empty table, or moved past
        // the end); a recordset error also counts as no row.
        return m_rs.isOpen() && m_rs.AbsolutePosition() >= 0;
    } catch (const DbError&) {
        return false;
    }
}

int Codetabellenfenster::NaechsteNummer() {
    // MAX runs over the window's own query used as a subquery. On an empty table MAX is NULL,
    // toInt gives 0 and the result is 1; a highest number of 7 gives 8.
    Recordset rs = m_db.OpenRecordset(
        QStringLiteral("SELECT MAX(%1) AS Hoechste FROM (%2)").arg(m_schluessel, m_sql),
        dbOpenSnapshot);
    return rs.Fields(0).toInt() + 1;
}

int Codetabellenfenster::FreieNummerZiehen(const QString& nummernkreis) {
    for (;;) {
        // Each pass takes one number from the range and checks the table for it. If the range
        // yields 12 and row 12 already exists, the next pass takes 13; the loop ends only on a
        // free number or on 0.
        const int nummer = NummerkreisHolen(nummernkreis, 1);
        if (nummer == 0)
            return 0;
        Recordset rs = m_db.OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM (%1) WHERE %2 = ?").arg(m_sql, m_schluessel),
            dbOpenSnapshot, 0, {nummer});
        if (rs.Fields(0).toInt() == 0)
            return nummer;
    }
}

void Codetabellenfenster::FelderLeeren() {
    // findChildren searches recursively, so every line edit and plain text edit under the window
    // is cleared, not only those added with Zeile() and Memo().
    for (QLineEdit* feld : findChildren<QLineEdit*>())
        feld->clear();
    for (QPlainTextEdit* feld : findChildren<QPlainTextEdit*>())
        feld->clear();
}

bool Codetabellenfenster::ZeileSchreiben(bool neu, const std::function<void()>& felder,
                                         const QString& fehlertext, const QString& funktionsname,
                                         const std::function<bool(const DbError&)>& sonderfall) {
    const bool gespeichert = shell::ZeileSchreiben(
        m_db, m_rs, neu, felder, {fehlertext, funktionsname, m_tabelle}, sonderfall);
    // The flag stays set for the whole function run: if any of several writes in one function
    // succeeded, it remains true.
    m_gespeichert = m_gespeichert || gespeichert;
    return gespeichert;
}

bool Codetabellenfenster::ZeileLoeschen(const QString& fehlertext, const QString& funktionsname) {
    return shell::ZeileLoeschen(m_rs, {fehlertext, funktionsname, m_tabelle});
}

void Codetabellenfenster::NavigationAktualisieren() {
    m_navigation->aktualisieren();
}

void Codetabellenfenster::DatensatzAnzeigen() {
    // StandMerken follows in both branches, so freshly shown or emptied values are not taken as
    // unsaved changes.
    if (!HatDatensatz())
        FelderLeeren();
    else
        ZeileAnzeigen();
    StandMerken();
}

void Codetabellenfenster::Aufruf(const QString& modus) {
    // Any mode other than exactly "Bearbeiten" is create mode.
    m_bearbeiten = modus == QLatin1String("Bearbeiten");
    m_navigation->setVisible(m_bearbeiten);
    if (m_bearbeiten && !HatDatensatz() && m_rs.isOpen() && m_rs.RecordCount() > 0)
        m_rs.MoveFirst(); // rows added while creating stand behind the end
    // The navigation is updated after a possible MoveFirst, so its enabling matches the row that
    // is now current.
    m_navigation->aktualisieren();
    if (m_bearbeiten)
        DatensatzAnzeigen();
    else
        FelderLeeren();
    // The function list is swapped last, and StandMerken then takes the filled or emptied fields
    // as the unchanged state.
    m_funktion->setzeFunktionen(m_bearbeiten ? m_funktionenBearbeiten : m_funktionenErstellen);
    StandMerken();
}

} // namespace kalvento::masterdata
