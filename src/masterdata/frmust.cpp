/*
 * Keeps the VAT rate table: a Codetabellenfenster lists the rows in MwStID order, ZeileAnzeigen
 * shows the current row, and the function drop-down runs Hinzufuegen or Bearbeiten. Both read the
 * rate through SatzLesen and write through ZeileSchreiben. Adding checks for an equal stored rate
 * and draws a free number before it writes; editing relies on the database key to catch a
 * duplicate.
 */
#include "frmust.h"

#include "eingabepruefung.h"
#include "funktionsauswahl.h"
#include "meldungsdienst.h"
#include "modfunktionen.h"
#include "pflichtfelder.h"
#include "schreibfehler.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

namespace {

// Highest rate SatzLesen accepts, in percent.
constexpr double SatzMax = 100.0;

void Vorhanden(QLineEdit* feld) {
    Meldung(QStringLiteral("Diese Mehrwertsteuer wurde schon angelegt!"), Symbol::Information);
    feld->setFocus();
}

} // namespace

frmUst::frmUst(QWidget* parent)
    : Codetabellenfenster(QStringLiteral("Mehrwertsteuer"),
                          QStringLiteral("SELECT * FROM Mwst ORDER BY MwStID"),
                          QStringLiteral("MwStID"), {QStringLiteral("Hinzufügen")},
                          {QStringLiteral("Bearbeiten")}, parent) {
    txtUst0 = Zeile(QStringLiteral("Mehrwertsteuer-ID:"), QStringLiteral("txtUst(0)"));
    // The ID field is read-only; Hinzufuegen takes the ID from the number range.
    txtUst0->setEnabled(false);
    txtUst1 = Zeile(QStringLiteral("Mehrwertsteuer:"), QStringLiteral("txtUst(1)"),
                    QStringLiteral("Geben Sie den Prozentsatz der Mehrwertsteuer an."));

    funktion()->aktion(QStringLiteral("Hinzufügen"), [this] { Hinzufuegen(); });
    funktion()->aktion(QStringLiteral("Bearbeiten"), [this] { Bearbeiten(); });
    // "&Ausführen" only while a function is chosen.
    QPushButton* ausfuehren = funktion()->knopf();
    connect(funktion()->liste(), &QComboBox::currentIndexChanged, ausfuehren,
            [ausfuehren](int index) { ausfuehren->setEnabled(index > 0); });
    ausfuehren->setEnabled(false);

    setzeTabelle(QStringLiteral("MwSt"));
    TabelleOeffnen();
    // An empty table after opening prompts the user to enter master data.
    if (!HatDatensatz())
        Meldung(QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!"), Symbol::Fehler);
}

void frmUst::ZeileAnzeigen() {
    txtUst0->setText(m_rs.Fields(QStringLiteral("MwStID")).toString());
    const QVariant satz = m_rs.Fields(QStringLiteral("MwSt"));
    // A missing rate shows an empty field rather than 0.
    txtUst1->setText(satz.isValid() ? ZahlAnzeigen(satz.toDouble()) : QString());
}

std::optional<double> frmUst::SatzLesen() {
    const std::optional<double> satz = DezimalzahlAusText(txtUst1->text());
    // Text that is no number gets its own message and has the field selected. Only a number goes
    // on to DezimalzahlLesen, which also applies the range 0 to SatzMax.
    if (!satz) {
        Meldung(QStringLiteral("Nur numerische Werte sind zugelassen!"), Symbol::Fehler);
        txtUst1->setFocus();
        txtUst1->selectAll();
        return std::nullopt;
    }
    return DezimalzahlLesen(txtUst1, QStringLiteral("Mehrwertsteuer"), 0, SatzMax);
}

void frmUst::Hinzufuegen() {
    // PflichtfelderPruefen returns true when the rate is empty, which ends the step.
    if (PflichtfelderPruefen({txtUst1}))
        return;
    const std::optional<double> satz = SatzLesen();
    if (!satz)
        return;
    int id = 0;
    try {
        // Compares the trimmed text with the stored rates before any number is drawn, so no number
        // is drawn for a rate that already exists.
        if (DatensatzVorhanden(QStringLiteral("MwSt"), QStringLiteral("MwSt"),
                               QStringLiteral("MwSt"), txtUst1->text().trimmed(), true)) {
            Vorhanden(txtUst1);
            return;
        }
        id = FreieNummerZiehen(QStringLiteral("MwSt"));
        if (id == 0)
            return; // the number range told the user already
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Anlegen der Mehrwertsteuer."),
                            QStringLiteral("frmUst.Hinzufuegen"));
        return;
    }
    // The new row gets the drawn ID and the parsed rate, not the typed text.
    const bool gespeichert = ZeileSchreiben(
        true,
        [&] {
            m_rs.SetField(QStringLiteral("MwStID"), id);
            m_rs.SetField(QStringLiteral("MwSt"), *satz);
        },
        QStringLiteral("Fehler beim Anlegen der Mehrwertsteuer."),
        QStringLiteral("frmUst.Hinzufuegen"));
    if (!gespeichert)
        return;
    Meldung(QStringLiteral("Mehrwertsteuer erfolgreich angelegt!"), Symbol::Information);
    txtUst1->clear();
    NavigationAktualisieren();
}

void frmUst::Bearbeiten() {
    if (!HatDatensatz()) {
        Meldung(QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!"), Symbol::Fehler);
        return;
    }
    if (PflichtfelderPruefen({txtUst1}))
        return;
    const std::optional<double> satz = SatzLesen();
    if (!satz)
        return;
    const bool gespeichert = ZeileSchreiben(
        false, [&] { m_rs.SetField(QStringLiteral("MwSt"), *satz); },
        QStringLiteral("Fehler beim Ändern der Mehrwertsteuer."),
        QStringLiteral("frmUst.Bearbeiten"),
        [this](const DbError& fehler) {
            // Only a duplicate key is answered here, with the already-exists message; any other
            // error number returns false.
            if (fehler.nummer() != Fehlernummer::DoppelterSchluessel)
                return false;
            Vorhanden(txtUst1); // another row has this rate
            return true;
        });
    if (gespeichert)
        Meldung(QStringLiteral("Daten erfolgreich geändert!"), Symbol::Information);
}

} // namespace kalvento::masterdata
