/*
 * Keeps the stock of header texts (table Kopftexte) and footer texts (table Fusstexte) on two tabs
 * that share one record set m_rs. The selected tab decides everything: Kopftexte() picks the text
 * field, the column and the table, so a change of tab opens the other table's list through
 * ListeOeffnen. Aufruf sets the mode before the window is used: "Kopftexte" or "Fusstexte" lock
 * the other tab and show "&Verwenden", and any other mode leaves both tabs usable and hides it.
 * Adding and editing run as the base class's two-step commands: EingabePruefen reads the text and
 * FelderSchreiben writes it into the selected tab's column.
 */
#include "frmkopffusstexte.h"

#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "empfaenger.h"
#include "fensterschliessen.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "schreibfehler.h"
#include "sitzung.h"
#include "zweischrittbefehl.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

namespace {

// A page for one tab: Tab moves the focus instead of typing a tab character, and the minimum size
// holds about 70 average characters by 10 lines.
QPlainTextEdit* Textseite(const char* name, QWidget* eltern) {
    auto* feld = new QPlainTextEdit(eltern);
    feld->setObjectName(QString::fromUtf8(name));
    feld->setTabChangesFocus(true);
    feld->setMinimumSize(feld->fontMetrics().averageCharWidth() * 70,
                         feld->fontMetrics().lineSpacing() * 10);
    return feld;
}

} // namespace

frmKopfFusstexte::frmKopfFusstexte(QWidget* parent)
    : Datensatzfenster(QStringLiteral("Kopf, - & Fußtexte"), false, QStringLiteral("Kopftexte"),
                       parent) {

    // Tab index 0 is the header page and index 1 the footer page; Kopftexte(), Aufruf and the
    // addTab order below all depend on this numbering.
    m_register = new QTabWidget(this);
    m_register->setObjectName(QStringLiteral("SSTab1"));
    txtKopftext = Textseite("txtKopftext", m_register);
    txtFusstext = Textseite("txtFusstext", m_register);
    m_register->addTab(txtKopftext, QStringLiteral("Kopftexte"));
    m_register->addTab(txtFusstext, QStringLiteral("Fußtexte"));

    // None of the buttons becomes an auto-default button, so Enter in a field does not press one
    // of them.
    auto knopf = [this](const char* name, const char* text, const char* tipp) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QString::fromUtf8(name));
        k->setToolTip(QString::fromUtf8(tipp));
        k->setAutoDefault(false);
        return k;
    };
    cmdnew = knopf("cmdnew", "&Hinzufügen", "Hinzufügen eines Datensatzes");
    cmdbearbeiten = knopf("cmdbearbeiten", "&Bearbeiten", "Bearbeitet den aktuellen Datensatz");
    cmddelete = knopf("cmddelete", "&Entfernen", "Entfernen des aktuallen Datensatzes");
    cmdVerwenden = knopf("cmdVerwenden", "&Verwenden", "Verwenden des aktuelles Textes");
    // All four buttons get one width: the caption "Fertigstellen" plus four average characters.
    const int breite = cmdnew->fontMetrics().horizontalAdvance(QStringLiteral("Fertigstellen")) +
                       cmdnew->fontMetrics().averageCharWidth() * 4;
    for (QPushButton* k : {cmdnew, cmdbearbeiten, cmddelete, cmdVerwenden})
        k->setMinimumWidth(breite);

    auto* befehle = new QHBoxLayout;
    befehle->addWidget(navigation());
    befehle->addStretch(1);
    for (QPushButton* k : {cmdnew, cmdbearbeiten, cmddelete, cmdVerwenden})
        befehle->addWidget(k);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_register, 1);
    layout->addLayout(befehle);

    QTabBar* reiter = m_register->tabBar();
    BefehleEinrichten({cmdnew, cmdbearbeiten, cmddelete, {cmdVerwenden, reiter}, nullptr});
    // After a two-step command has ended, "&Entfernen" follows the list again.
    for (QPushButton* k : {cmdnew, cmdbearbeiten})
        connect(k, &QPushButton::clicked, this, [this] {
            if (!BefehlAktiv())
                DatensatzAnzeigen();
        });

    BefehlVerbinden(cmdVerwenden, &QPushButton::clicked, this,
                    QStringLiteral("frmKopfFusstexte.Verwenden"), [this] { Verwenden(); });
    // Each tab change goes through RegisterGewechselt to ListeOeffnen, which opens the newly
    // selected table.
    BefehlVerbinden(m_register, &QTabWidget::currentChanged, this,
                    QStringLiteral("frmKopfFusstexte.RegisterGewechselt"),
                    [this] { RegisterGewechselt(m_register->currentIndex()); });
}

void frmKopfFusstexte::Aufruf(const QString& modus) {
    // An add or edit still in progress is cancelled first, so no half-finished entry carries over
    // into the list chosen below.
    hinzufuegenBefehl()->abbrechen();
    bearbeitenBefehl()->abbrechen();
    // Every mode other than "Fusstexte" opens on the header tab; for example "Bearbeiten" gives
    // the header tab, both tabs enabled and no "&Verwenden".
    const bool kopf = modus != QLatin1String("Fusstexte");
    const bool auswahl = modus == QLatin1String("Kopftexte") || modus == QLatin1String("Fusstexte");
    {
        // setCurrentIndex would emit currentChanged and open a list through RegisterGewechselt;
        // the blocker keeps this quiet, so the list is opened once, by ListeOeffnen at the end.
        const QSignalBlocker sperre(m_register);
        // Both tabs are enabled first, so a tab that an earlier call disabled can be selected
        // again.
        m_register->setTabEnabled(0, true);
        m_register->setTabEnabled(1, true);
        m_register->setCurrentIndex(kopf ? 0 : 1);
        // In choice mode only the asked-for tab stays usable; for "Fusstexte" index 1 is current
        // and tab 0 is disabled.
        if (auswahl)
            m_register->setTabEnabled(kopf ? 1 : 0, false);
    }
    cmdVerwenden->setVisible(auswahl);
    ListeOeffnen();
}

bool frmKopfFusstexte::Kopftexte() const {
    return m_register->currentIndex() == 0;
}

QPlainTextEdit* frmKopfFusstexte::Textfeld() const {
    return Kopftexte() ? txtKopftext : txtFusstext;
}

QString frmKopfFusstexte::Spalte() const {
    return Kopftexte() ? QStringLiteral("Kopftext") : QStringLiteral("Fusstext");
}

void frmKopfFusstexte::RegisterGewechselt(int) {
    ListeOeffnen();
}

// The table name and the query follow the selected tab. A DbError is only logged, and the
// navigation and the fields are refreshed even after a failure.
void frmKopfFusstexte::ListeOeffnen() {
    setzeTabelle(Kopftexte() ? QStringLiteral("Kopftexte") : QStringLiteral("Fusstexte"));
    try {
        ErgebnisOeffnen(Kopftexte() ? QStringLiteral("SELECT * FROM Kopftexte")
                                    : QStringLiteral("SELECT * FROM Fusstexte"),
                        0);
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Öffnen der Kopf- und Fußtexte."),
                             QStringLiteral("frmKopfFusstexte.ListeOeffnen"));
    }
    NavigationAktualisieren();
    DatensatzAnzeigen();
}

// While a two-step command runs, this method leaves the delete button as it is.
void frmKopfFusstexte::LoeschenFreigeben(bool hatZeile) {
    if (!BefehlAktiv())
        cmddelete->setEnabled(hatZeile);
}

// Only the selected tab's field is filled. A shown row makes deleting possible.
void frmKopfFusstexte::FelderFuellen() {
    Textfeld()->setPlainText(m_rs.Fields(Spalte()).toString());
    LoeschenFreigeben(true);
}

// With no row shown, deleting is disabled, and the navigation is refreshed when the record set has
// no row at all.
void frmKopfFusstexte::FelderLeeren() {
    Textfeld()->clear();
    LoeschenFreigeben(false);
    if (!HatDatensatz())
        NavigationAktualisieren();
}

QWidget* frmKopfFusstexte::ErstesFeld() const {
    return Textfeld();
}

// The text goes into m_text before ListeOeffnen, because reopening the list redisplays the fields.
// An empty text gives Verwerfen instead of Bleiben, so an empty entry is dropped and not kept for
// correction.
frmKopfFusstexte::Pruefung frmKopfFusstexte::EingabePruefen(bool neu) {
    m_text = Textfeld()->toPlainText();
    const bool leer = PflichtfelderPruefen({Textfeld()});
    if (neu)
        ListeOeffnen(); // texts added meanwhile at another workstation come along
    return leer ? Pruefung::Verwerfen : Pruefung::Speichern;
}

// Adding and editing both write the selected tab's column; the flag is not used.
void frmKopfFusstexte::FelderSchreiben(bool) {
    m_rs.SetField(Spalte(), m_text);
}

// After a deletion the whole list is read again; the position is not used.
void frmKopfFusstexte::Geloescht(int) {
    ListeOeffnen();
}

QString frmKopfFusstexte::Fehlertext(Vorgang vorgang) const {
    switch (vorgang) {
    case Vorgang::Anlegen:
        return QStringLiteral("Fehler beim Anlegen des Textes.");
    case Vorgang::Aendern:
        return QStringLiteral("Fehler beim Ändern des Textes.");
    case Vorgang::Loeschen:
        break;
    }
    return QStringLiteral("Fehler beim Entfernen des Textes.");
}

QString frmKopfFusstexte::Befehlsname(Vorgang vorgang) const {
    switch (vorgang) {
    case Vorgang::Anlegen:
        return QStringLiteral("frmKopfFusstexte.cmdnew_Click");
    case Vorgang::Aendern:
        return QStringLiteral("frmKopfFusstexte.cmdbearbeiten_Click");
    case Vorgang::Loeschen:
        break;
    }
    return QStringLiteral("frmKopfFusstexte.cmddelete_Click");
}

// The text is handed over only when the list is open and positioned on a row. With no receiver for
// the calling form nothing is handed over, and the window closes in every case, also after a
// database error.
void frmKopfFusstexte::Verwenden() {
    try {
        if (m_rs.isOpen() && m_rs.AbsolutePosition() >= 0) {
            const QString text = m_rs.Fields(Spalte()).toString(); // Null: ""
            if (TextEmpfaenger* empfaenger = TextEmpfaengerFuer(AufrufendesFormular)) {
                if (Kopftexte())
                    empfaenger->KopftextUebernehmen(text);
                else
                    empfaenger->FusstextUebernehmen(text);
            }
        }
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Übernehmen des Textes."),
                             QStringLiteral("frmKopfFusstexte.cmdVerwenden_Click"));
    }
    FensterSchliessen(this);
}

} // namespace kalvento::masterdata
