/*
 * Window for dunning entries. ListeLaden fills cmbRechnungsNr from MahnbareRechnungen and keeps
 * the offered texts in m_angeboten, which every later check compares against. A chosen or typed
 * text shows the customer only for an offered invoice. Each function first passes through
 * GewaehlteRechnung and then acts at level m_stufe, which follows the checked radio button. The
 * global AufrufendesFormular is set to Marke on construction, on Aufruf and when the window is
 * activated. It is cleared only while it still holds Marke, either on an accepted close or on
 * destruction.
 */
#include "frmmahnungerstellen.h"

#include "befehlsgrenze.h"
#include "fensterverwaltung.h"
#include "funktionsauswahl.h"
#include "mahnungsdruck.h"
#include "mahnwesen.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "rechnungskundenrahmen.h"
#include "sitzung.h"
#include "wartecursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace kalvento::shell;

namespace kalvento::invoicing {

namespace {

// The value this window writes into AufrufendesFormular, and compares against before clearing it.
const QString Marke = QStringLiteral("Mahnung");

} // namespace

frmMahnungErstellen::frmMahnungErstellen(QWidget* parent) : Kindfenster(parent) {
    setObjectName(QStringLiteral("frmMahnungErstellen"));
    setWindowTitle(QStringLiteral("Mahnwesen"));
    AufrufendesFormular = Marke;

    auto* rechnung = new QGroupBox(QStringLiteral("Rechnungs-Nr. wählen..."), this);
    cmbRechnungsNr = new QComboBox(rechnung);
    cmbRechnungsNr->setObjectName(QStringLiteral("cmbRechnungsNr"));
    cmbRechnungsNr->setToolTip(QStringLiteral("Wählen Sie eine Rechnungsnr aus"));
    // The list is editable so a number can be typed, but NoInsert keeps typed text out of the
    // items. Whether a typed number is offered is decided against m_angeboten.
    cmbRechnungsNr->setEditable(true);
    cmbRechnungsNr->setInsertPolicy(QComboBox::NoInsert);
    cmbRechnungsNr->setMinimumContentsLength(12);
    cmbRechnungsNr->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    (new QVBoxLayout(rechnung))->addWidget(cmbRechnungsNr);

    auto* stufen = new QGroupBox(QStringLiteral("Mahnstufe"), this);
    auto* optionen = new QHBoxLayout(stufen);
    for (int i = 1; i <= MahnstufenAnzahl; ++i) {
        optMahnstufe[i] = new QRadioButton(QStringLiteral("Stufe %1").arg(i), stufen);
        optMahnstufe[i]->setObjectName(QStringLiteral("optMahnstufe(%1)").arg(i));
        optMahnstufe[i]->setToolTip(QStringLiteral("Mahnstufe %1").arg(i));
        optionen->addWidget(optMahnstufe[i]);
        // toggled fires both for the button switched on and for the one switched off. Only the
        // switched-on button sets m_stufe, so m_stufe names the checked level once one is checked.
        connect(optMahnstufe[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                m_stufe = i;
        });
    }

    m_kunde = new Rechnungskundenrahmen(this);

    m_funktion = new Funktionsauswahl(this, QStringLiteral("Bitte wählen..."));
    m_funktion->liste()->setObjectName(QStringLiteral("cmbFunktionen"));
    m_funktion->liste()->setToolTip(QStringLiteral("Wählen Sie eine Funktion aus"));
    m_funktion->knopf()->setObjectName(QStringLiteral("cmdMahnungErzeugen"));
    m_funktion->knopf()->setAutoDefault(false);
    m_funktion->setzeFunktionen({QStringLiteral("Erzeugen"), QStringLiteral("Löschen"),
                                 QStringLiteral("Drucken"), QStringLiteral("Vorschau")});
    // Each function name is bound to its action. Drucken and Vorschau share Ausgeben and differ
    // only in the drucken flag.
    m_funktion->aktion(QStringLiteral("Erzeugen"), [this] { Erzeugen(); });
    m_funktion->aktion(QStringLiteral("Löschen"), [this] { Loeschen(); });
    m_funktion->aktion(QStringLiteral("Drucken"), [this] { Ausgeben(true); });
    m_funktion->aktion(QStringLiteral("Vorschau"), [this] { Ausgeben(false); });
    // "&Ausführen" only with a function chosen.
    connect(m_funktion->liste(), &QComboBox::currentIndexChanged, this,
            [this](int index) { m_funktion->knopf()->setEnabled(index > 0); });
    // Index 0 is the prompt "Bitte wählen...", so the button starts disabled until a function is
    // picked.
    m_funktion->knopf()->setEnabled(false);

    auto* oben = new QHBoxLayout;
    oben->addWidget(rechnung, 1);
    oben->addWidget(stufen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(m_kunde);
    layout->addWidget(m_funktion);
    layout->addStretch(1);

    // Every text change, typed or chosen from the list, updates the customer frame.
    connect(cmbRechnungsNr, &QComboBox::currentTextChanged, this,
            &frmMahnungErstellen::RechnungGewaehlt);
    // The text picker and the customer search deliver to the window activated last.
    if (QMdiArea* bereich = MdiBereich())
        connect(bereich, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* fenster) {
            // Takes the marker back when this window becomes active again, since another window
            // may have taken it in between.
            if (fenster && fenster->widget() == this)
                AufrufendesFormular = Marke;
        });
}

// Releasing the marker here covers the case where the window is destroyed without a close event.
frmMahnungErstellen::~frmMahnungErstellen() {
    MarkeFreigeben();
}

// The marker is released only when the base class accepted the close; a refused close keeps both
// the window and its marker.
void frmMahnungErstellen::closeEvent(QCloseEvent* ereignis) {
    Kindfenster::closeEvent(ereignis);
    if (ereignis->isAccepted())
        MarkeFreigeben();
}

void frmMahnungErstellen::MarkeFreigeben() {
    // Another window may have taken the marker since; only this window's own is cleared.
    if (AufrufendesFormular == Marke)
        AufrufendesFormular.clear();
}

// The mode argument is ignored. Every call resets the marker, level 1, the function list and the
// invoice list.
void frmMahnungErstellen::Aufruf(const QString&) {
    AufrufendesFormular = Marke;
    optMahnstufe[1]->setChecked(true);
    m_funktion->setzeFunktionen({QStringLiteral("Erzeugen"), QStringLiteral("Löschen"),
                                 QStringLiteral("Drucken"), QStringLiteral("Vorschau")});
    ListeLaden();
}

void frmMahnungErstellen::ListeLaden() {
    Wartecursor warten;
    // Blocking signals keeps clear, addItems and setEditText from running RechnungGewaehlt. The
    // customer frame is emptied explicitly at the end instead.
    const QSignalBlocker stumm(cmbRechnungsNr);
    cmbRechnungsNr->clear();
    m_angeboten.clear();
    QStringList texte;
    for (const Rechnungskennung& rechnung : MahnbareRechnungen())
        texte.append(rechnung.text());
    // The set is built from the same texts that fill the list, so RechnungGewaehlt and
    // GewaehlteRechnung accept exactly what is offered.
    m_angeboten = QSet<QString>(texte.cbegin(), texte.cend());
    cmbRechnungsNr->addItems(texte);
    // Index -1 and an empty edit text leave nothing chosen after the list is refilled.
    cmbRechnungsNr->setCurrentIndex(-1);
    cmbRechnungsNr->setEditText(QString());
    m_kunde->leeren();
}

void frmMahnungErstellen::RechnungGewaehlt(const QString& text) {
    // Only an offered invoice shows its customer; a half-typed number shows none.
    const std::optional<Rechnungskennung> kennung = RechnungskennungLesen(text);
    if (kennung && m_angeboten.contains(kennung->text()))
        m_kunde->RechnungAnzeigen(kennung->text());
    else
        m_kunde->leeren();
}

std::optional<Rechnungskennung> frmMahnungErstellen::GewaehlteRechnung() {
    // Returns empty when PflichtfelderPruefen reports the list field as unfilled.
    if (PflichtfelderPruefen({cmbRechnungsNr}))
        return std::nullopt;
    // Trimmed so that surrounding spaces do not make an offered number look foreign.
    const QString text = cmbRechnungsNr->currentText().trimmed();
    const std::optional<Rechnungskennung> kennung = RechnungskennungLesen(text);
    if (!kennung || !m_angeboten.contains(kennung->text())) {
        Meldung(QStringLiteral("Die Rechnung \"%1\" steht nicht zur Auswahl. Gemahnt werden nur "
                               "gedruckte Rechnungen, die weder gebucht noch storniert sind.\n"
                               "Bitte wählen Sie eine Rechnung aus der Liste.")
                    .arg(text),
                Symbol::Warnung);
        // Focus and selection go back to the list so the user can type over the refused text.
        cmbRechnungsNr->setFocus(Qt::OtherFocusReason);
        cmbRechnungsNr->lineEdit()->selectAll();
        return std::nullopt;
    }
    return kennung;
}

void frmMahnungErstellen::Erzeugen() {
    const std::optional<Rechnungskennung> rechnung = GewaehlteRechnung();
    if (!rechnung)
        return;
    try {
        // m_stufe is the level of the checked button, and level 1 when no button has been toggled
        // yet.
        MahnungErzeugen(rechnung->nummer, rechnung->jahr, m_stufe);
    } catch (const data::DbError& fehler) {
        // Three known dunning errors are answered here, each with its own message symbol; any
        // other error number is rethrown.
        switch (fehler.nummer()) {
        case Mahnfehler::BereitsAngemahnt:
            Meldung(fehler.text(), Symbol::Information);
            return;
        case Mahnfehler::StufeNichtGepflegt:
            Meldung(fehler.text(), Symbol::Fehler);
            return;
        case Mahnfehler::NichtMahnbar:
            // Posted or cancelled on another workstation since the list was read.
            Meldung(fehler.text(), Symbol::Warnung);
            // Reloading rebuilds the offered list from MahnbareRechnungen and clears the choice,
            // so the user has to pick again.
            ListeLaden();
            return;
        default:
            throw;
        }
    }
    Meldung(QStringLiteral("Mahnung wurde erzeugt."), Symbol::Information);
}

void frmMahnungErstellen::Loeschen() {
    const std::optional<Rechnungskennung> rechnung = GewaehlteRechnung();
    if (!rechnung)
        return;
    // MahnungLoeschen reports its outcome as a value rather than as an exception, and each outcome
    // handled here gets its own message.
    switch (MahnungLoeschen(rechnung->nummer, rechnung->jahr, m_stufe)) {
    case Loeschergebnis::NichtGefunden:
        Meldung(QStringLiteral("Keine Mahnung zu dieser Rechnung mit der ausgewählten Mahnstufe "
                               "gefunden."),
                Symbol::Information);
        break;
    case Loeschergebnis::Gedruckt:
        Meldung(QStringLiteral("Diese Mahnung wurde bereits gedruckt und kann daher nicht aus dem "
                               "System entfernt werden!"),
                Symbol::Information);
        break;
    case Loeschergebnis::Geloescht:
        Meldung(QStringLiteral("Mahnung wurde gelöscht."), Symbol::Information);
        break;
    }
}

void frmMahnungErstellen::Ausgeben(bool drucken) {
    // Nothing is printed or previewed when the choice is refused. Otherwise MahnungAusgeben gets
    // the chosen level, and the drucken flag selects printing or preview.
    if (const std::optional<Rechnungskennung> rechnung = GewaehlteRechnung())
        MahnungAusgeben(rechnung->nummer, rechnung->jahr, m_stufe, drucken);
}

} // namespace kalvento::invoicing
