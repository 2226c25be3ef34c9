/*
 * Keeps the payment term table: a Codetabellenfenster lists the rows in ZahlungsbedingungID order,
 * and the function drop-down runs Hinzufuegen, Bearbeiten or Loeschen. Adding and editing both
 * pass through EingabeLesen, then TextVergeben, then ZeileSchreiben with FelderSchreiben inside
 * it. A row is therefore written only after its numbers have parsed and its text has proved unused
 * by any other row. Deleting first asks Verwendungstext for rows that still refer to the term, and
 * reloads the table after a delete.
 */
#include "frmzahlungsbedingungen.h"

#include "eingabepruefung.h"
#include "funktionsauswahl.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "schreibfehler.h"
#include "verwendung.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

namespace {
// Upper limit for both discount rates, in percent.
constexpr double ProzentMax = 100.0;

} // namespace

frmZahlungsbedingungen::frmZahlungsbedingungen(QWidget* parent)
    : Codetabellenfenster(
          QStringLiteral("Zahlungsbedingungen"),
          QStringLiteral("SELECT * FROM Zahlungsbedingungen ORDER BY ZahlungsbedingungID"),
          QStringLiteral("ZahlungsbedingungID"), {QStringLiteral("Hinzufügen")},
          {QStringLiteral("Bearbeiten"), QStringLiteral("Löschen")}, parent) {
    txtZahlungsb[0] = Zeile(QStringLiteral("Zahlungsb.-ID:"), QStringLiteral("txtZahlungsb(0)"),
                            QStringLiteral("Zahlungsbedingung-ID wird automatisch vergeben."));
    // Read-only: the ID comes from NaechsteNummer when a term is added.
    txtZahlungsb[0]->setEnabled(false);
    txtZahlungsb[1] = Zeile(QStringLiteral("Zahlungsb.-Text:"), QStringLiteral("txtZahlungsb(1)"),
                            QStringLiteral("Geben Sie hier den Text zur Zahlungsbedingung ein"));
    txtZahlungsb[2] = Zeile(QStringLiteral("Skonto Tage:"), QStringLiteral("txtZahlungsb(2)"),
                            QStringLiteral("Geben Sie Skonto in Tagen an"));
    txtZahlungsb[3] = Zeile(QStringLiteral("Skonto 1:"), QStringLiteral("txtZahlungsb(3)"),
                            QStringLiteral("Geben Sie Skonto 1 in % an"));
    txtZahlungsb[4] = Zeile(QStringLiteral("Skonto 2:"), QStringLiteral("txtZahlungsb(4)"),
                            QStringLiteral("Geben Sie Skonto 2 in % an"));
    txtBemerkung =
        Memo(QStringLiteral("Bemerkungen:"), QStringLiteral("txtZahlungsb(5)"),
             QStringLiteral("Geben Sie zusätzliche Bemerkungen zur Zahlungsbedingung ein"));

    funktion()->aktion(QStringLiteral("Hinzufügen"), [this] { Hinzufuegen(); });
    funktion()->aktion(QStringLiteral("Bearbeiten"), [this] { Bearbeiten(); });
    funktion()->aktion(QStringLiteral("Löschen"), [this] { Loeschen(); });
    setzeTabelle(QStringLiteral("Zahlungsbedingungen"));
    TabelleOeffnen();
}

void frmZahlungsbedingungen::ZeileAnzeigen() {
    // feld(i) reads txtZahlungsb[i]; the remark is a separate memo field.
    auto feld = [this](int i) { return txtZahlungsb[i]; };
    feld(0)->setText(m_rs.Fields(QStringLiteral("ZahlungsbedingungID")).toString());
    feld(1)->setText(m_rs.Fields(QStringLiteral("Zahlungsbedingung")).toString());
    feld(2)->setText(m_rs.Fields(QStringLiteral("Skontotage")).toString());
    const QVariant skonto1 = m_rs.Fields(QStringLiteral("Skonto1"));
    const QVariant skonto2 = m_rs.Fields(QStringLiteral("Skonto2"));
    // Missing rates are shown as empty fields, not as 0.
    feld(3)->setText(skonto1.isValid() ? ZahlAnzeigen(skonto1.toDouble()) : QString());
    feld(4)->setText(skonto2.isValid() ? ZahlAnzeigen(skonto2.toDouble()) : QString());
    txtBemerkung->setPlainText(m_rs.Fields(QStringLiteral("Bemerkung")).toString());
}

bool frmZahlungsbedingungen::EingabeLesen(Eingabe& eingabe) {
    // Text and discount days are required; the two rates are only range-checked by
    // DezimalzahlLesen.
    if (PflichtfelderPruefen({txtZahlungsb[1], txtZahlungsb[2]}))
        return false;
    // Days must be a whole number from 0 to Int16Max and rates decimals from 0 to ProzentMax. The
    // first field that fails ends the reading and leaves eingabe unchanged.
    const auto tage = GanzzahlLesen(txtZahlungsb[2], QStringLiteral("Skonto Tage"), 0, Int16Max);
    if (!tage)
        return false;
    const auto skonto1 =
        DezimalzahlLesen(txtZahlungsb[3], QStringLiteral("Skonto 1"), 0, ProzentMax);
    if (!skonto1)
        return false;
    const auto skonto2 =
        DezimalzahlLesen(txtZahlungsb[4], QStringLiteral("Skonto 2"), 0, ProzentMax);
    if (!skonto2)
        return false;
    eingabe = {int(*tage), *skonto1, *skonto2};
    return true;
}

// Customers and invoices find a payment term by its text, so a text is given only once.
bool frmZahlungsbedingungen::TextVergeben(const QString& text, const QVariant& ausser) {
    // The row being edited is excluded by its ID. A new term passes an invalid QVariant, and -1 is
    // sent instead, because a comparison with NULL is unknown in SQL: it would match no row and
    // hide every duplicate.
    Recordset rs = m_db.OpenRecordset(
        QStringLiteral("SELECT ZahlungsbedingungID FROM Zahlungsbedingungen "
                       "WHERE Zahlungsbedingung = ? AND ZahlungsbedingungID <> ?"),
        dbOpenSnapshot, 0, {text, ausser.isValid() ? ausser : QVariant(-1)});
    if (rs.Eof())
        return false;
    Meldung(QStringLiteral("Diese Zahlungsbedingung wurde schon angelegt!"), Symbol::Information);
    // Puts the cursor back on the text for correction.
    txtZahlungsb[1]->setFocus();
    return true;
}

void frmZahlungsbedingungen::FelderSchreiben(const Eingabe& eingabe) {
    // The text is written as typed, the same form TextVergeben compared.
    m_rs.SetField(QStringLiteral("Zahlungsbedingung"), txtZahlungsb[1]->text());
    m_rs.SetField(QStringLiteral("Skontotage"), eingabe.skontotage);
    m_rs.SetField(QStringLiteral("Skonto1"), eingabe.skonto1);
    m_rs.SetField(QStringLiteral("Skonto2"), eingabe.skonto2);
    m_rs.SetField(QStringLiteral("Bemerkung"), txtBemerkung->toPlainText());
}

void frmZahlungsbedingungen::Hinzufuegen() {
    Eingabe eingabe;
    if (!EingabeLesen(eingabe))
        return;
    try {
        // The duplicate check runs outside ZeileSchreiben, so its database errors are reported
        // here with the adding text.
        if (TextVergeben(txtZahlungsb[1]->text(), QVariant()))
            return;
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Anlegen der Zahlungsbedingung."),
                            QStringLiteral("frmZahlungsbedingungen.Hinzufuegen"));
        return;
    }
    const bool gespeichert = ZeileSchreiben(
        true,
        [&] {
            // The number is taken inside the write, just before the row gets its fields, and is
            // also shown in the ID field.
            const int id = NaechsteNummer();
            txtZahlungsb[0]->setText(QString::number(id));
            m_rs.SetField(QStringLiteral("ZahlungsbedingungID"), id);
            FelderSchreiben(eingabe);
        },
        QStringLiteral("Fehler beim Anlegen der Zahlungsbedingung."),
        QStringLiteral("frmZahlungsbedingungen.Hinzufuegen"));
    if (!gespeichert)
        return;
    // After a save the fields are cleared for the next entry and the navigation is brought up to
    // date.
    FelderLeeren();
    NavigationAktualisieren();
}

void frmZahlungsbedingungen::Bearbeiten() {
    if (!HatDatensatz()) {
        Meldung(QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!"), Symbol::Fehler);
        return;
    }
    Eingabe eingabe;
    if (!EingabeLesen(eingabe))
        return;
    try {
        // Passing the current row's ID lets a term keep its own text when it is saved again.
        if (TextVergeben(txtZahlungsb[1]->text(),
                         m_rs.Fields(QStringLiteral("ZahlungsbedingungID"))))
            return;
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Ändern der Zahlungsbedingung."),
                            QStringLiteral("frmZahlungsbedingungen.Bearbeiten"));
        return;
    }
    // Editing shows a success message; adding instead clears the fields.
    if (ZeileSchreiben(
            false, [&] { FelderSchreiben(eingabe); },
            QStringLiteral("Fehler beim Ändern der Zahlungsbedingung."),
            QStringLiteral("frmZahlungsbedingungen.Bearbeiten")))
        Meldung(QStringLiteral("Daten erfolgreich geändert!"), Symbol::Information);
}

void frmZahlungsbedingungen::Loeschen() {
    if (!Frage(QStringLiteral("Zahlungsbedingung wirklich löschen?"), true))
        return;
    if (!HatDatensatz()) {
        Meldung(QStringLiteral("Keine weiteren Daten zum löschen vorhanden!"), Symbol::Information);
        return;
    }
    try {
        const QVariant id = m_rs.Fields(QStringLiteral("ZahlungsbedingungID"));
        // Verwendungstext returns a non-empty text naming what still uses this ID, and that text
        // goes into the message; an empty text means the term is free.
        const QString grund = Verwendungstext(ZahlungsbedingungVerweise(), id);
        if (!grund.isEmpty()) {
            Meldung(QStringLiteral("Die Zahlungsbedingung \"%1\" kann nicht gelöscht werden, da "
                                   "sie noch von %2 verwendet wird.")
                        .arg(m_rs.Fields(QStringLiteral("Zahlungsbedingung")).toString(), grund),
                    Symbol::Fehler);
            return;
        }
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Löschen der Zahlungsbedingung."),
                            QStringLiteral("frmZahlungsbedingungen.Loeschen"));
        return;
    }
    // ZeileLoeschen returns false when the delete failed, and then the table is not reopened.
    if (!ZeileLoeschen(QStringLiteral("Fehler beim Löschen der Zahlungsbedingung."),
                       QStringLiteral("frmZahlungsbedingungen.Loeschen")))
        return;
    // Reopening reloads the list after the row is gone.
    TabelleOeffnen();
}

} // namespace kalvento::masterdata
