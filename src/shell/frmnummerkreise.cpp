/*
 * Edits the stored value of one number-range counter at a time from the NummernKreise table. The
 * constructor builds three fields, opens the database and a dynaset on the table, and shows the
 * current row; the navigation bar then calls DatensatzAnzeigen after each move. DatensatzAnzeigen
 * rereads the value through a separate query and keeps it in m_gezeigterWert. Bearbeiten compares
 * that kept value with a fresh read inside a transaction before it writes, so a counter changed
 * elsewhere is shown again instead of being overwritten. Aufruf decides whether the value field,
 * the navigation and the "Bearbeiten" function are usable.
 */
#include "frmnummerkreise.h"

#include "befehlsgrenze.h"
#include "datensatznavigation.h"
#include "funktionsauswahl.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "pruefspalten.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace kalvento::data;

namespace kalvento::shell {

namespace {
// Inclusive upper bound checked in Bearbeiten; with 0 as the lower bound, 32767 passes and 32768
// is refused with a message.
constexpr int HoechsterWert = 32767; // the counters are 16-bit numbers
}

frmNummerkreise::frmNummerkreise(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Nummerkreise"));
    setzeFesteGroesse(true);

    auto* formular = new QFormLayout;
    // The labels are index-aligned with txtNummerkreise: 0 is the key, 1 the description, 2 the
    // value.
    static const char* const beschriftungen[] = {"Schlüssel:", "Bezeichnung:", "Wert:"};
    for (int i = 0; i < 3; ++i) {
        txtNummerkreise[i] = new QLineEdit(this);
        txtNummerkreise[i]->setObjectName(QStringLiteral("txtNummerkreise(%1)").arg(i));
        formular->addRow(QString::fromUtf8(beschriftungen[i]), txtNummerkreise[i]);
    }
    // Key and description are display only; only index 2 can ever be typed into, and only after
    // Aufruf("Bearbeiten") allows it.
    txtNummerkreise[0]->setEnabled(false);
    txtNummerkreise[0]->setAlignment(Qt::AlignCenter);
    txtNummerkreise[1]->setEnabled(false);
    // About 36 average characters wide, so typical descriptions fit without the fixed-size window
    // cutting them off.
    txtNummerkreise[1]->setMinimumWidth(txtNummerkreise[1]->fontMetrics().averageCharWidth() * 36);
    txtNummerkreise[2]->setAlignment(Qt::AlignCenter);
    // Five characters hold the largest allowed value; longer input is cut off while typing, and
    // Bearbeiten still checks the range.
    txtNummerkreise[2]->setMaxLength(5);

    auto* warnung = new QLabel(
        QStringLiteral("Die Nummervergabe darf nur am Anfang (nach der Installation) erfolgen. "
                       "Setzten Sie die Nummern so, wie Sie sie brauchen. Im Nachhinein die "
                       "Nummern zu korrigieren kann zu Problemen im Programm führen. Sie sollten "
                       "also nicht Unbedacht an diese Funktionalität gehen."),
        this);
    warnung->setObjectName(QStringLiteral("lblNummernkreise(1)"));
    warnung->setWordWrap(true);
    QPalette rot = warnung->palette();
    rot.setColor(QPalette::WindowText, QColor(192, 0, 0));
    warnung->setPalette(rot);

    m_funktion = new Funktionsauswahl(this);
    m_funktion->aktion(QStringLiteral("Bearbeiten"), [this] { Bearbeiten(); });
    m_navigation = new Datensatznavigation(this);
    // Hidden until Aufruf("Bearbeiten") shows it.
    m_navigation->setVisible(false);
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_funktion, 1);
    unten->addWidget(m_navigation, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formular);
    layout->addWidget(warnung);
    layout->addLayout(unten);

    // Turns the unsaved-changes watch on, so the StandMerken calls in DatensatzAnzeigen and
    // Bearbeiten define what counts as unchanged.
    AenderungenUeberwachen(true);
    try {
        m_db = OpenDatabase();
        m_rs = m_db.OpenRecordset(QStringLiteral("NummernKreise"), dbOpenDynaset);
        DatensatzAnzeigen();
    } catch (const DbError& fehler) {
        // The window still opens when this fails; m_rs may then not be open, which
        // DatensatzAnzeigen treats like an empty table.
        NavigationsfehlerBehandeln(fehler.nummer(), fehler.text());
    }
    // Connected after the first display, so each later move of the bar redisplays the row through
    // the same method.
    m_navigation->verbinden(&m_rs, [this] { DatensatzAnzeigen(); });
}

frmNummerkreise::~frmNummerkreise() {
    // Close errors are swallowed because an exception must not leave a destructor.
    try {
        m_rs.Close();
        m_db.Close();
    } catch (const DbError&) {
        // closing what is already gone changes nothing
    }
}

// Any other mode, for example "Erstellen", hides the navigation, offers only the first list entry
// and makes the value field read-only.
void frmNummerkreise::Aufruf(const QString& modus) {
    const bool bearbeiten = modus == QLatin1String("Bearbeiten");
    m_navigation->setVisible(bearbeiten);
    m_funktion->setzeFunktionen(bearbeiten ? QStringList{QStringLiteral("Bearbeiten")}
                                           : QStringList{});
    FeldBearbeitbar(txtNummerkreise[2], bearbeiten); // only "Bearbeiten" stores a value
}

void frmNummerkreise::AenderungenSpeichern() {
    // After "Ja" to the save question: when Bearbeiten refuses the value, no StandMerken runs and
    // VerlassenErlaubt keeps the user on the row; after a conflict, DatensatzAnzeigen has
    // remembered the reloaded state, so leaving is allowed.
    BefehlAusfuehren(QStringLiteral("frmNummerkreise.Bearbeiten"), [this] { Bearbeiten(); });
}

void frmNummerkreise::AenderungenVerwerfen() {
    // Redisplays the current row with a fresh read of its value, replacing whatever was typed.
    DatensatzAnzeigen();
}

std::optional<int> frmNummerkreise::GespeicherterWert() {
    // Looks the counter up by the key of m_rs's current row as a bound parameter, in a snapshot of
    // its own, so the result reflects the table at the time of the call rather than the open
    // dynaset row. Precondition: m_rs is on a row.
    Recordset rs =
        m_db.OpenRecordset(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = ?"),
                           dbOpenSnapshot, 0, {m_rs.Fields(QStringLiteral("Schluessel"))});
    // No row with that key, for example because it was deleted, yields nullopt.
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(0).toInt();
}

void frmNummerkreise::DatensatzAnzeigen() {
    // Reset first, so a window with no row has no comparison value and Bearbeiten treats any save
    // as a conflict.
    m_gezeigterWert.reset();
    // Eof or Bof means there is no current row, for example in an empty table; all three fields
    // are cleared and remembered as unchanged.
    if (!m_rs.isOpen() || m_rs.Eof() || m_rs.Bof()) {
        for (QLineEdit* feld : txtNummerkreise)
            feld->clear();
        StandMerken();
        return;
    }
    txtNummerkreise[0]->setText(m_rs.Fields(QStringLiteral("Schluessel")).toString());
    txtNummerkreise[1]->setText(m_rs.Fields(QStringLiteral("Bezeichnung")).toString());
    // The value as stored now, not as read when the window opened.
    m_gezeigterWert = GespeicherterWert();
    // A missing row shows an empty value field instead of a number.
    txtNummerkreise[2]->setText(m_gezeigterWert ? QString::number(*m_gezeigterWert) : QString());
    StandMerken();
}

void frmNummerkreise::Bearbeiten() {
    // Only the description field is checked; a true result stops the save before the value is
    // parsed.
    if (PflichtfelderPruefen({txtNummerkreise[1]}))
        return;
    bool zahl = false;
    // Trimming lets " 42 " parse as 42; "4a" or an empty field leave zahl false.
    const int wert = txtNummerkreise[2]->text().trimmed().toInt(&zahl);
    // Example: "40000" parses but is above HoechsterWert, and "-3" is below 0; both show the
    // message with the text exactly as typed.
    if (!zahl || wert < 0 || wert > HoechsterWert) {
        Meldung(QStringLiteral("Der Wert \"%1\" kann nicht gespeichert werden.\n"
                               "Bitte geben Sie eine ganze Zahl zwischen 0 und %2 ein.")
                    .arg(txtNummerkreise[2]->text())
                    .arg(HoechsterWert),
                Symbol::Fehler);
        txtNummerkreise[2]->setFocus();
        txtNummerkreise[2]->selectAll();
        return;
    }
    // Set inside the transaction but acted on only after the transaction object has gone out of
    // scope.
    bool geaendert = false;
    try {
        // Check and write in one transaction, so no draw slips in between.
        Transaktion transaktion(m_db);
        // Read again inside the transaction, so it is compared with the value as it is at write
        // time.
        const std::optional<int> gespeichert = GespeicherterWert();
        // Conflict when the row is gone or the stored value differs from the one shown, for
        // example shown 120 but stored 121 by another workstation; nothing is written then.
        if (!gespeichert || gespeichert != m_gezeigterWert) {
            geaendert = true;
        } else {
            m_rs.Edit();
            m_rs.SetField(QStringLiteral("Wert"), wert);
            // Set before Update, so the audit columns go into the same write as the new value.
            PruefspaltenSetzen(m_rs, Aenderungsart::Aenderung);
            m_rs.Update();
            // Reached only after Update returned; an exception from any step above skips the
            // commit.
            transaktion.commit();
            // The stored value becomes the comparison value for the next save on this row.
            m_gezeigterWert = wert;
        }
    } catch (const DbError& fehler) {
        // An edit left open by a failing SetField or Update is cancelled, so the row does not stay
        // in edit mode.
        if (m_rs.isOpen() && m_rs.editing())
            m_rs.CancelUpdate();
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Ändern des Nummernkreises."),
                             QStringLiteral("frmNummerkreise.Bearbeiten"));
        FehlerAnzeigen(fehler.text());
        return;
    }
    if (geaendert) {
        // Reloads the value and calls StandMerken before the message, so the user sees the current
        // number while reading it.
        DatensatzAnzeigen(); // the current value
        Meldung(QStringLiteral("Der Nummernkreis wurde inzwischen von einer anderen "
                               "Arbeitsstation geändert. Der aktuelle Wert wird angezeigt; "
                               "Ihre Änderung wurde nicht gespeichert."),
                Symbol::Fehler);
        txtNummerkreise[2]->setFocus();
        return;
    }
    // The saved value counts as unchanged, so leaving the row does not ask again.
    StandMerken();
    Meldung(QStringLiteral("Daten erfolgreich geändert!"), Symbol::Information);
}

} // namespace kalvento::shell
