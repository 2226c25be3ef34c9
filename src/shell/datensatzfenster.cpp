/*
 * Implements the record-window base: a Recordset opened by ErgebnisOeffnen feeds the navigation,
 * which calls DatensatzAnzeigen to fill fields and caption after each move. BefehleEinrichten
 * wires the add and edit buttons as two-step commands whose start, end and toggle callbacks unlock
 * the fields, remember their values and finally route through SchrittBeenden, which checks, writes
 * and reports the row. m_bearbeiteteZeile holds the bookmark taken when editing began and is reset
 * to -1 whenever a step ends. Until BefehleEinrichten has run, BefehlAktiv is false and
 * DatensatzAnzeigen leaves the fields' editability alone.
 */
#include "datensatzfenster.h"

#include "aenderungsmelder.h"
#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "pruefspalten.h"
#include "schreibfehler.h"
#include "zugriffstasten.h"
#include "zweischrittbefehl.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace kalvento::data;

namespace kalvento::shell {

Datensatzfenster::Datensatzfenster(QString titel, bool mitPosition, QString tabelle,
                                   QWidget* parent)
    : Kindfenster(parent), m_titel(std::move(titel)), m_mitPosition(mitPosition),
      m_tabelle(std::move(tabelle)) {
    setWindowTitle(m_titel);
    m_navigation = new Datensatznavigation(this);
    // Connects to the still closed m_rs, so aktualisieren sees position -1 and disables all four
    // buttons; ErgebnisOeffnen connects again once a result is open.
    m_navigation->verbinden(&m_rs, [this] { DatensatzAnzeigen(); });
}

Datensatzfenster::~Datensatzfenster() {
    ErgebnisSchliessen();
}

namespace {
// Puts knopf into the box layout that holds nachbar, right after it.
void DanebenEinfuegen(QLayout* layout, QWidget* nachbar, QWidget* knopf) {
    if (!layout)
        return;
    // Searches depth first through nested layouts; the button is inserted only when the layout
    // directly holding nachbar is a QBoxLayout, otherwise nothing is placed.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* element = layout->itemAt(i);
        if (element->widget() == nachbar) {
            if (auto* kasten = qobject_cast<QBoxLayout*>(layout))
                kasten->insertWidget(i + 1, knopf);
            return;
        }
        DanebenEinfuegen(element->layout(), nachbar, knopf);
    }
}
} // namespace

void Datensatzfenster::BefehleEinrichten(const Befehlsknoepfe& k) {
    // The navigation, all three buttons and the extra widgets are handed as one list to both
    // two-step commands.
    QList<QWidget*> alle{m_navigation, k.hinzufuegen, k.bearbeiten, k.loeschen};
    alle << k.weitere;
    AenderungenUeberwachen(true);
    m_hinzufuegen = new ZweiSchrittBefehl(k.hinzufuegen, QStringLiteral("&Hinzufügen"),
                                          QStringLiteral("&Speichern"), alle, this);
    // Returning true lets the add step begin; NeueZeileBeginnen resets the fields before the first
    // field gets focus.
    m_hinzufuegen->beimStarten = [this] {
        NeueZeileBeginnen();
        if (QWidget* feld = ErstesFeld())
            feld->setFocus();
        return true;
    };
    m_hinzufuegen->beimBeenden = [this] { return SchrittBeenden(true); };
    m_bearbeiten = new ZweiSchrittBefehl(k.bearbeiten, QStringLiteral("&Bearbeiten"),
                                         QStringLiteral("&Fertigstellen"), alle, this);
    m_bearbeiten->beimStarten = [this] {
        // The bookmark of the shown row is what ZeileSpeichern returns to; with no row it stays
        // -1, focus is not moved, and SchrittBeenden later treats the step as one without a row.
        m_bearbeiteteZeile = HatDatensatz() ? m_rs.Bookmark() : -1;
        if (QWidget* feld = ErstesFeld(); feld && m_bearbeiteteZeile >= 0)
            feld->setFocus();
        return true;
    };
    m_bearbeiten->beimBeenden = [this] { return SchrittBeenden(false); };
    BefehlVerbinden(k.loeschen, &QPushButton::clicked, this, shell::Befehlsname(k.loeschen),
                    [this] { Loeschen(); });

    // A way out of a step that stores nothing: "Abbrechen" beside the edit button, and Esc.
    m_abbrechen = new QPushButton(QStringLiteral("Abbre&chen"), this);
    m_abbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    m_abbrechen->setToolTip(QStringLiteral("Eingabe abbrechen, ohne zu speichern (Esc)"));
    m_abbrechen->setAutoDefault(false);
    m_abbrechen->setMinimumWidth(k.bearbeiten->minimumWidth());
    m_abbrechen->hide();
    // Abbrechen sits right after the edit button in the window's layout and stays hidden until a
    // step turns on.
    DanebenEinfuegen(layout(), k.bearbeiten, m_abbrechen);
    BefehlVerbinden(m_abbrechen, &QPushButton::clicked, this, shell::Befehlsname(m_abbrechen),
                    [this] { Abbrechen(); });
    for (ZweiSchrittBefehl* befehl : {m_hinzufuegen, m_bearbeiten}) {
        // When either step turns on or off, the fields and Abbrechen follow its state; StandMerken
        // runs only when a step turns on.
        befehl->beimUmschalten = [this](bool aktiv) {
            FelderFreigeben(aktiv);
            m_abbrechen->setVisible(aktiv);
            if (aktiv)
                StandMerken();
        };
    }

    Tastenkuerzel(this, QKeySequence(Qt::CTRL | Qt::Key_N), k.hinzufuegen);
    // Ctrl+S presses the button of whichever step is open and does nothing when none is.
    Tastenkuerzel(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        if (ZweiSchrittBefehl* schritt = offenerSchritt())
            schritt->knopf()->click();
    });
    TooltipMitTaste(k.bearbeiten, QKeySequence(Qt::CTRL | Qt::Key_S));
    if (k.suchen)
        Tastenkuerzel(this, QKeySequence(Qt::CTRL | Qt::Key_F), k.suchen);
    // Fields start read-only; this first call also collects the field list, so fields created
    // after BefehleEinrichten are never locked or unlocked.
    FelderFreigeben(false);
}

// The add step is checked first; before BefehleEinrichten both pointers are null and the result is
// nullptr.
ZweiSchrittBefehl* Datensatzfenster::offenerSchritt() const {
    if (m_hinzufuegen && m_hinzufuegen->aktiv())
        return m_hinzufuegen;
    if (m_bearbeiten && m_bearbeiten->aktiv())
        return m_bearbeiten;
    return nullptr;
}

void Datensatzfenster::FelderFreigeben(bool bearbeitbar) {
    // The field list is built once: fields already read-only or disabled at that moment are left
    // out for good, and QPointer entries of deleted fields become null and are skipped.
    if (!m_felderBekannt) {
        m_felderBekannt = true;
        for (QWidget* feld : Eingabefelder())
            if (!FeldGesperrt(feld)) // display fields stay as the window made them
                m_felder << feld;
    }
    for (QWidget* feld : std::as_const(m_felder))
        if (feld)
            FeldBearbeitbar(feld, bearbeitbar);
}

bool Datensatzfenster::AenderungenOffen() const {
    // Typed changes count only while a step is open, so browsing never asks to save.
    return BefehlAktiv() && Kindfenster::AenderungenOffen();
}

void Datensatzfenster::AenderungenSpeichern() {
    if (ZweiSchrittBefehl* schritt = offenerSchritt())
        BefehlAusfuehren(shell::Befehlsname(schritt->knopf()), [schritt] { schritt->klicken(); });
}

void Datensatzfenster::AenderungenVerwerfen() {
    SchrittAbbrechen();
}

void Datensatzfenster::SchrittAbbrechen() {
    ZweiSchrittBefehl* schritt = offenerSchritt();
    if (!schritt)
        return;
    // Ends the step without storing; resetting the bookmark and showing the row again replaces
    // what was typed with the stored values.
    schritt->abbrechen();
    m_bearbeiteteZeile = -1;
    DatensatzAnzeigen();
    NavigationAktualisieren();
}

void Datensatzfenster::Abbrechen() {
    // With no open step Esc does what any child window does; with one but nothing typed it leaves
    // the step silently; otherwise it asks, and the answer Abbrechen keeps the step open.
    if (!BefehlAktiv()) {
        Kindfenster::Abbrechen();
        return;
    }
    if (!AenderungenOffen()) {
        SchrittAbbrechen();
        return;
    }
    switch (FrageMitAbbrechen(QString::fromUtf8(AenderungenSpeichernFrage))) {
    case Antwort::Ja:
        AenderungenSpeichern();
        break;
    case Antwort::Nein:
        SchrittAbbrechen();
        break;
    case Antwort::Abbrechen:
        break;
    }
}

void Datensatzfenster::ErgebnisSchliessen() {
    // AenderungVerwerfen runs on m_rs first; the result is closed before its database.
    AenderungVerwerfen(m_rs);
    try {
        m_rs.Close();
        m_db.Close();
    } catch (const DbError&) {
        // closing what is already gone changes nothing
    }
}

void Datensatzfenster::ErgebnisOeffnen(const QString& sql, int optionen) {
    // The old result and handle are closed first; a failure of OpenDatabase or OpenRecordset
    // propagates to the caller.
    ErgebnisSchliessen();
    m_db = OpenDatabase();
    m_rs = m_db.OpenRecordset(sql, dbOpenDynaset, optionen);
    // Reconnecting also runs aktualisieren, so the buttons match the new result's position.
    m_navigation->verbinden(&m_rs, [this] { DatensatzAnzeigen(); });
}

void Datensatzfenster::NavigationAktualisieren() {
    m_navigation->aktualisieren();
}

bool Datensatzfenster::BefehlAktiv() const {
    return (m_hinzufuegen && m_hinzufuegen->aktiv()) || (m_bearbeiten && m_bearbeiten->aktiv());
}

bool Datensatzfenster::HatDatensatz() const {
    try {
        // A negative AbsolutePosition means no current row; a query that throws also counts as no
        // row.
        return m_rs.isOpen() && m_rs.AbsolutePosition() >= 0;
    } catch (const DbError&) {
        return false;
    }
}

void Datensatzfenster::TitelSetzen() {
    const int anzahl = m_rs.isOpen() ? m_rs.RecordCount() : 0;
    const int position = HatDatensatz() ? m_rs.AbsolutePosition() : -1;
    // Example: zero-based position 2 of 12 rows gives "Titel  [ Datensatz 3 von 12 ]"; an empty
    // result or no current row shows the bare title.
    if (m_mitPosition && anzahl > 0 && position >= 0)
        setWindowTitle(QStringLiteral("%1  [ Datensatz %2 von %3 ]")
                           .arg(m_titel)
                           .arg(position + 1)
                           .arg(anzahl));
    else
        setWindowTitle(m_titel);
}

void Datensatzfenster::DatensatzAnzeigen() {
    TitelSetzen();
    // Skipped until BefehleEinrichten has run, so the field list is not collected before the
    // window's fields exist.
    if (m_hinzufuegen)
        FelderFreigeben(BefehlAktiv()); // also takes back the marks of a mandatory-field check
    if (!HatDatensatz()) {
        FelderLeeren();
        return;
    }
    try {
        FelderFuellen();
    } catch (const DbError& fehler) {
        // The no-current-row error and error 94 are passed over silently; any other DbError gives
        // a general message and the fields keep what they showed.
        if (fehler.nummer() != Fehlernummer::KeinAktuellerDatensatz && fehler.nummer() != 94)
            Meldung(QStringLiteral("Es trat ein Fehler auf!"), Symbol::Fehler);
    }
}

void Datensatzfenster::ZeileSpeichern(bool neu) {
    if (neu) {
        m_rs.AddNew();
    } else {
        // Returns to the row bookmarked when editing began before opening it for change.
        m_rs.setBookmark(m_bearbeiteteZeile);
        m_rs.Edit();
    }
    // AddNew or Edit opens the row, then the fields and the audit columns are written, and only
    // Update stores it; a throw anywhere leaves the change pending for the caller to discard.
    FelderSchreiben(neu);
    PruefspaltenSetzen(m_rs, neu ? Aenderungsart::Anlage : Aenderungsart::Aenderung);
    m_rs.Update();
    // LastModified is the row just added or changed, so a new row stays shown instead of the
    // position held before AddNew.
    m_rs.setBookmark(m_rs.LastModified()); // the stored row stays shown
}

bool Datensatzfenster::SpeicherfehlerBehandeln(const DbError& fehler, bool neu) {
    const Vorgang vorgang = neu ? Vorgang::Anlegen : Vorgang::Aendern;
    // The base always returns true, so a failed save ends the step; an override returning false
    // keeps the fields open for another try.
    SchreibfehlerMelden(fehler, Fehlertext(vorgang), Befehlsname(vorgang));
    return true;
}

QString Datensatzfenster::Befehlsname(Vorgang vorgang) const {
    // An object name X yields X.Hinzufuegen, X.Bearbeiten or X.Loeschen; the delete name is also
    // the fallback after the switch.
    switch (vorgang) {
    case Vorgang::Anlegen:
        return objectName() + QStringLiteral(".Hinzufuegen");
    case Vorgang::Aendern:
        return objectName() + QStringLiteral(".Bearbeiten");
    case Vorgang::Loeschen:
        break;
    }
    return objectName() + QStringLiteral(".Loeschen");
}

void Datensatzfenster::Gespeichert(bool) {
    DatensatzAnzeigen();
    NavigationAktualisieren();
}

bool Datensatzfenster::SchrittBeenden(bool neu) {
    bool anlegen = neu;
    // Fertigstellen with no bookmarked row: by default the step just ends with nothing stored; if
    // OhneZeileAnlegen allows it, the fields are stored as a new row while EingabePruefen and the
    // error handler still get neu as false.
    if (!neu && m_bearbeiteteZeile < 0) {
        if (!OhneZeileAnlegen())
            return true;
        anlegen = true;
    }
    switch (EingabePruefen(neu)) {
    // Returning false keeps the step and its typed values open.
    case Pruefung::Bleiben:
        return false;
    case Pruefung::Verwerfen:
        m_bearbeiteteZeile = -1;
        DatensatzAnzeigen();
        NavigationAktualisieren();
        return true;
    case Pruefung::Speichern:
        break;
    }
    try {
        ZeileSpeichern(anlegen);
    } catch (const DbError& fehler) {
        // The pending AddNew or Edit is cancelled before the error is reported.
        AenderungVerwerfen(m_rs);
        if (!SpeicherfehlerBehandeln(fehler, neu))
            return false;
        m_bearbeiteteZeile = -1;
        DatensatzAnzeigen();
        NavigationAktualisieren();
        return true;
    }
    m_bearbeiteteZeile = -1;
    AenderungMelden();
    // Gespeichert gets neu, not anlegen, so an edit stored as a new row is reported as an edit.
    Gespeichert(neu);
    return true;
}

void Datensatzfenster::AenderungMelden() {
    // Windows without a table name announce nothing.
    if (!m_tabelle.isEmpty())
        Aenderungsmelder::instanz().TabelleGeaendert(m_tabelle);
}

void Datensatzfenster::Loeschen() {
    if (!HatDatensatz()) {
        Meldung(QStringLiteral("Kein Datensatz zum löschen vorhanden!"), Symbol::Information);
        return;
    }
    try {
        // A refusal from LoeschenPruefen is shown with its own text; any other DbError goes on to
        // the caller.
        LoeschenPruefen();
    } catch (const DbError& fehler) {
        if (fehler.nummer() != Fehlernummer::LoeschenVerweigert)
            throw;
        Meldung(fehler.text(), Symbol::Fehler);
        return;
    }
    if (!Frage(QStringLiteral("Datensatz wirklich löschen?"), true, Loeschtitel()))
        return;
    // The zero-based position is read before the row disappears, so Geloescht can pick its
    // neighbour.
    const int position = m_rs.AbsolutePosition();
    try {
        ZeileLoeschen();
    } catch (const DbError& fehler) {
        // The row may have become referenced between check and delete; then the refusal text is
        // shown instead of the write-error report.
        if (fehler.nummer() == Fehlernummer::LoeschenVerweigert)
            Meldung(fehler.text(), Symbol::Fehler); // referred to meanwhile
        else
            SchreibfehlerMelden(fehler, Fehlertext(Vorgang::Loeschen),
                                Befehlsname(Vorgang::Loeschen));
        DatensatzAnzeigen();
        NavigationAktualisieren();
        return;
    }
    AenderungMelden();
    Geloescht(position);
}

void Datensatzfenster::Geloescht(int position) {
    if (m_rs.RecordCount() > 0)
        m_rs.setAbsolutePosition(qMax(0, position - 1));
    DatensatzAnzeigen();
    NavigationAktualisieren();
}

} // namespace kalvento::shell
