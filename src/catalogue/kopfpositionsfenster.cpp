/*
 * Implements the shared header-and-positions frame on top of the window's virtual hooks. The
 * constructor builds the number and date fields, the navigation and the function list, and
 * Aufbauen adds the three tabs and the layout once the window has built its pages. Aufruf resets
 * everything for a mode. After that, each tab change goes through RegisterGewechselt, which
 * reopens the header or position recordset, and NavigationVerbinden, which points the navigation
 * at the recordset the current tab walks. m_geladenePosition holds which stored position the
 * fields show, and m_aenderungen is told after every load which field contents count as unchanged.
 */
#include "kopfpositionsfenster.h"

#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "fokusauswahl.h"
#include "funktionsauswahl.h"
#include "katalogfelder.h"
#include "meldungsdienst.h"
#include "modzeiten.h"
#include "wartecursor.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::catalogue {

namespace {
// The only two values m_modus takes: Aufruf maps any other text to Erstellen, bearbeiten()
// compares against Bearbeiten, and the value also appears in the window title.
const QString Erstellen = QStringLiteral("Erstellen");
const QString Bearbeiten = QStringLiteral("Bearbeiten");
} // namespace

Kopfpositionsfenster::Kopfpositionsfenster(Texte texte, QWidget* parent)
    : Kindfenster(parent), m_texte(std::move(texte)) {
    setWindowTitle(m_texte.titel);
    txtNummer = Zeile(QString::fromLatin1(m_texte.nummerFeld), this);
    txtDatumAnlage = Zeile(QStringLiteral("txtDatumAnlage"), this);
    // Both fields are filled by code, never typed: read-only, and ClickFocus keeps them out of the
    // tab order.
    for (QLineEdit* feld : {txtNummer, txtDatumAnlage}) {
        feld->setReadOnly(true);
        feld->setAlignment(Qt::AlignCenter);
        feld->setFocusPolicy(Qt::ClickFocus);
    }
    txtNummer->setMaximumWidth(Zeichen(this, 10));
    txtDatumAnlage->setMaximumWidth(Zeichen(this, 15));

    m_navigation = new Datensatznavigation(this);
    m_funktion = new Funktionsauswahl(this);
    // The command line: navigation, function list and "&Ausführen" in one frame.
    if (auto* rahmen = m_funktion->findChild<QGroupBox*>()) {
        if (auto* zeile = qobject_cast<QHBoxLayout*>(rahmen->layout())) {
            zeile->insertWidget(0, m_navigation);
            zeile->insertSpacing(1, Zeichen(this, 3));
        }
    }
    ssTab = new QTabWidget(this);
    ssTab->setObjectName(QStringLiteral("ssTab"));
}

Kopfpositionsfenster::~Kopfpositionsfenster() {
    // The recordsets close before the database they were opened on. A DbError is caught here
    // because an exception leaving a destructor would end the program.
    try {
        m_positionen.Close();
        m_koepfe.Close();
        m_db.Close();
    } catch (const DbError&) {
        // closing what is already gone changes nothing
    }
}

void Kopfpositionsfenster::Aufbauen(QWidget* kopfseite, QWidget* positionsseite,
                                    QWidget* uebersicht, int uebersichtTwips) {
    // Index 0, 1, 2 is what RegisterGewechselt and NavigationVerbinden test. value() gives an
    // empty caption when registerTexte has fewer than three entries.
    ssTab->addTab(kopfseite, m_texte.registerTexte.value(0));
    ssTab->addTab(positionsseite, m_texte.registerTexte.value(1));
    ssTab->addTab(uebersicht, m_texte.registerTexte.value(2));

    auto* oben = new QHBoxLayout;
    oben->addWidget(Beschriftung(m_texte.nummerText, txtNummer, this));
    oben->addWidget(txtNummer);
    oben->addStretch(1);
    oben->addWidget(Beschriftung("Datum Anlage", txtDatumAnlage, this));
    oben->addWidget(txtDatumAnlage);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(m_funktion);
    layout->addWidget(ssTab, 1);

    // A tab change runs as a logged command, under a name such as "frmSoftware.ssTab_Click".
    BefehlVerbinden(ssTab, &QTabWidget::currentChanged, this,
                    QString::fromLatin1(m_texte.fenstername) + QStringLiteral(".ssTab_Click"),
                    [this] { RegisterGewechselt(ssTab->currentIndex()); });
    TextBeiFokusMarkieren(this);
    // The overview's columns, its frames and the scroll bar side by side.
    m_wunschgroesse = QSize(TwipsZuPixel(uebersichtTwips, this) + Zeichen(this, 20),
                            fontMetrics().lineSpacing() * 36);
}

// expandedTo takes the larger of each dimension, so the default hint can only grow to
// m_wunschgroesse, never shrink.
QSize Kopfpositionsfenster::sizeHint() const {
    return Kindfenster::sizeHint().expandedTo(m_wunschgroesse);
}

// toInt() gives 0 for an empty or non-numeric text, which is why 0 means "no number yet"
// everywhere in this class.
int Kopfpositionsfenster::Nummer() const {
    return txtNummer->text().toInt();
}

bool Kopfpositionsfenster::bearbeiten() const {
    return m_modus == Bearbeiten;
}

// 0 or a negative number clears the field, so Nummer() reads 0 again.
void Kopfpositionsfenster::NummerSetzen(int nummer) {
    txtNummer->setText(nummer > 0 ? QString::number(nummer) : QString());
}

void Kopfpositionsfenster::Aufruf(const QString& modus) {
    // When VerlassenErlaubt returns false, nothing is reset and the window keeps its fields.
    if (!VerlassenErlaubt())
        return;
    Wartecursor warten;
    // Loaded state and both lists are dropped before reloading. The database is opened only once
    // and reused by later calls.
    m_kopfGespeichert = false;
    m_geladenePosition = 0;
    m_positionen.Close();
    m_koepfe.Close();
    if (!m_db.isOpen())
        m_db = OpenDatabase();

    m_modus = modus == Bearbeiten ? Bearbeiten : Erstellen;
    txtNummer->clear();
    FelderLeeren();
    // Without a header number the proposed first position is 1.
    NeuePositionBeginnen(1);
    workreports::DatumHeuteSetzen(txtDatumAnlage);
    ListenFuellen();
    m_funktion->setzeFunktionen(bearbeiten() ? m_texte.funktionenBearbeiten
                                             : m_texte.funktionenErstellen);
    {
        // The blocker keeps the switch to tab 0 from firing currentChanged, so RegisterGewechselt
        // does not reopen lists before the header list is read below.
        const QSignalBlocker sperre(ssTab);
        ssTab->setCurrentIndex(0);
    }
    if (bearbeiten()) {
        // 0 opens the list on its first header, which is shown only when any exist.
        KoepfeOeffnen(0);
        if (m_koepfe.RecordCount() > 0)
            KopfZeigen();
    }
    m_navigation->setVisible(bearbeiten());
    NavigationVerbinden();
    setWindowTitle(m_texte.titel + QStringLiteral("  [") + m_modus + QStringLiteral("]"));
    // Called after every field is filled, so the remembered state includes what the reset and the
    // loaded header put there.
    m_aenderungen.merken();
    // In Bearbeiten the user first picks a function; in Erstellen typing begins at the first
    // field.
    if (bearbeiten())
        m_funktion->liste()->setFocus();
    else
        ErstesFeld()->setFocus();
}

void Kopfpositionsfenster::KoepfeOeffnen(int nummer) {
    m_koepfe.Close();
    m_koepfe = KoepfeLesen(m_db);
    // A failed FindFirst falls back to MoveFirst, so the list never stands past its end. For
    // example, KoepfeOeffnen(7) stands on header 7, or on the first header when 7 is gone.
    // aktualisieren lets the navigation catch up with the reassigned recordset.
    if (nummer != 0 && m_koepfe.RecordCount() > 0 &&
        !m_koepfe.FindFirst(QString::fromLatin1(m_texte.kopfSpalte) + QStringLiteral(" = ?"),
                            {nummer}))
        m_koepfe.MoveFirst();
    m_navigation->aktualisieren();
}

void Kopfpositionsfenster::PositionenOeffnen(int position) {
    m_positionen.Close();
    // The positions are those of the header whose number the field shows.
    m_positionen = PositionenLesen(m_db, Nummer());
    if (position != 0 && m_positionen.RecordCount() > 0 &&
        !m_positionen.FindFirst(
            QString::fromLatin1(m_texte.positionSpalte) + QStringLiteral(" = ?"), {position}))
        m_positionen.MoveFirst();
    m_navigation->aktualisieren();
}

void Kopfpositionsfenster::KopfZeigen() {
    KopfAnzeigen(m_koepfe);
    // Showing a header leaves no position loaded.
    m_geladenePosition = 0;
    m_aenderungen.merken();
}

void Kopfpositionsfenster::PositionZeigen() {
    PositionAnzeigen(m_positionen);
    // The number is read from the row, so deleting works on exactly the position shown.
    m_geladenePosition = m_positionen.Fields(QString::fromLatin1(m_texte.positionSpalte)).toInt();
    m_aenderungen.positionMerken();
}

void Kopfpositionsfenster::NeuePositionVorbereiten() {
    m_geladenePosition = 0;
    // For example, a header with positions 1 and 2 stored proposes 3; a header without a number
    // proposes 1.
    NeuePositionBeginnen(Nummer() != 0 ? NaechstePosition(Nummer()) : 1);
    m_aenderungen.positionMerken();
}

bool Kopfpositionsfenster::AenderungenOffen() const {
    return m_aenderungen.offen();
}

void Kopfpositionsfenster::AenderungenSpeichern() {
    BefehlAusfuehren(
        QString::fromLatin1(m_texte.fenstername) + QStringLiteral(".AenderungenSpeichern"), [this] {
            // Nummer() == 0 tells Belegaenderungen that the header does not exist yet. It gets
            // both store commands and decides which of them to run.
            m_aenderungen.speichern(
                Nummer() == 0, [this] { PositionSpeichern(); }, [this] { KopfSpeichern(); });
        });
}

void Kopfpositionsfenster::AenderungenVerwerfen() {
    // Esc, "Nein": the header as stored with a new position begun, or a new header when it
    // has no number yet.
    if (Nummer() != 0) {
        KoepfeOeffnen(Nummer());
        // KoepfeOeffnen falls back to the first header, so the number is compared again. Only a
        // stored header that is really found is shown again; otherwise the window starts anew.
        if (m_koepfe.RecordCount() > 0 &&
            m_koepfe.Fields(QString::fromLatin1(m_texte.kopfSpalte)).toInt() == Nummer()) {
            KopfZeigen();
            NeuePositionVorbereiten();
            // Rereads the current tab's content, e.g. the position list on tab 1, against the
            // header just reloaded.
            RegisterGewechselt(ssTab->currentIndex()); // the position list anew
            m_aenderungen.merken();
            return;
        }
    }
    m_aenderungen.vergessen();
    Aufruf(m_modus);
}

void Kopfpositionsfenster::RegisterGewechselt(int index) {
    // Tab 1 loads positions only in Bearbeiten with a numbered header; in Erstellen the position
    // fields stay as they are. The overview needs only a number, in either mode.
    if (index == 0 && bearbeiten()) {
        KoepfeOeffnen(Nummer()); // changes of other tabs come along; the header stays shown
    } else if (index == 1 && bearbeiten() && Nummer() != 0) {
        PositionenOeffnen();
        if (m_positionen.RecordCount() > 0)
            PositionZeigen();
        else
            NeuePositionVorbereiten();
    } else if (index == 2 && Nummer() != 0) {
        UebersichtFuellen();
    }
    NavigationVerbinden();
}

void Kopfpositionsfenster::NavigationVerbinden() {
    // The overview tab and every tab in Erstellen get no recordset, which detaches the navigation.
    if (ssTab->currentIndex() == 0 && bearbeiten())
        m_navigation->verbinden(&m_koepfe, [this] { KopfZeigen(); });
    else if (ssTab->currentIndex() == 1 && bearbeiten())
        m_navigation->verbinden(&m_positionen, [this] { PositionZeigen(); });
    else
        m_navigation->verbinden(nullptr, {});
}

void Kopfpositionsfenster::GeladenePositionLoeschen(const std::function<bool(int, int)>& loeschen,
                                                    const QString& geloescht) {
    if (Nummer() == 0 || geladenePosition() == 0) {
        QApplication::beep(); // a position not stored yet has nothing to delete
        return;
    }
    if (!shell::Frage(QStringLiteral("Soll die Position wirklich entfernt werden?"), true))
        return;
    // A false result from loeschen stops here: nothing is reread and the fields keep the position.
    if (!loeschen(Nummer(), geladenePosition()))
        return;
    // Only Bearbeiten walks the position list, so only then is it reread before the fields begin a
    // new position.
    if (bearbeiten())
        PositionenOeffnen();
    NeuePositionVorbereiten();
    shell::Meldung(geloescht, shell::Symbol::Information);
}

} // namespace kalvento::catalogue
