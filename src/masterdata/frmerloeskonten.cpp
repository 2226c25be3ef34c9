/*
 * Maintains the revenue account table in a code table window with a disabled ID field, an account
 * number field and a remark memo. Adding and editing read the number as a whole number from 1 to
 * Int32Max. They then check, fill and write the row inside one ZeileSchreiben call, whose error
 * callback KontoVergeben turns a duplicate-key DbError into a message at the number field.
 * Deleting first lets ErloeskontoLoeschenPruefen refuse the account, then asks the user, removes
 * the row and reopens the table.
 */
#include "frmerloeskonten.h"

#include "eingabepruefung.h"
#include "erloeskonten.h"
#include "funktionsauswahl.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "schreibfehler.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

frmErloeskonten::frmErloeskonten(QWidget* parent)
    : Codetabellenfenster(QStringLiteral("Erlöskonten"),
                          QStringLiteral("SELECT * FROM Erloeskonten ORDER BY ErloeskontoID"),
                          QStringLiteral("ErloeskontoID"), {QStringLiteral("Hinzufügen")},
                          {QStringLiteral("Bearbeiten"), QStringLiteral("Löschen")}, parent) {
    txtErloeskonto[0] = Zeile(QStringLiteral("Erlöskonto-ID:"), QStringLiteral("txtErloeskonto(0)"),
                              QStringLiteral("Erlöskonto-ID wird automatisch vergeben."));
    // The ID is computed by NaechsteErloeskontoID when the row is written, so the field is for
    // display only.
    txtErloeskonto[0]->setEnabled(false);
    txtErloeskonto[1] = Zeile(QStringLiteral("Erlöskonto:"), QStringLiteral("txtErloeskonto(1)"),
                              QStringLiteral("Geben Sie hier die Erlöskontonummer ein!"));
    txtBemerkung = Memo(QStringLiteral("Bemerkungen:"), QStringLiteral("txtErloeskonto(2)"),
                        QStringLiteral("Geben Sie zusätzliche Bemerkungen zum Erlöskonto ein"));

    funktion()->aktion(QStringLiteral("Hinzufügen"), [this] { Hinzufuegen(); });
    funktion()->aktion(QStringLiteral("Bearbeiten"), [this] { Bearbeiten(); });
    funktion()->aktion(QStringLiteral("Löschen"), [this] { Loeschen(); });
    setzeTabelle(QStringLiteral("Erloeskonten"));
    TabelleOeffnen();
}

void frmErloeskonten::ZeileAnzeigen() {
    txtErloeskonto[0]->setText(m_rs.Fields(QStringLiteral("ErloeskontoID")).toString());
    txtErloeskonto[1]->setText(m_rs.Fields(QStringLiteral("Erloeskonto")).toString());
    txtBemerkung->setPlainText(m_rs.Fields(QStringLiteral("Bemerkung")).toString());
}

// The account number is given already: the user is told and types another.
bool frmErloeskonten::KontoVergeben(const DbError& fehler) {
    // Any other error number returns false without showing anything. Only a duplicate key is
    // shown, with the error's own text, and it sends the focus back to the number field.
    if (fehler.nummer() != Fehlernummer::DoppelterSchluessel)
        return false;
    Meldung(fehler.text(), Symbol::Information);
    txtErloeskonto[1]->setFocus();
    return true;
}

void frmErloeskonten::Hinzufuegen() {
    if (PflichtfelderPruefen({txtErloeskonto[1]}))
        return;
    // Text that is no whole number, or a value outside 1 to Int32Max, ends here before anything is
    // written. For example, "0" stops, while "8400" goes on.
    const auto konto = GanzzahlLesen(txtErloeskonto[1], QStringLiteral("Erlöskonto"), 1, Int32Max);
    if (!konto)
        return;
    const bool gespeichert = ZeileSchreiben(
        true,
        [&] {
            // The freedom check runs inside the write lambda, so a DbError it throws reaches the
            // same handling as a failing write, where KontoVergeben picks out a duplicate. The
            // invalid QVariant means no existing row is excepted.
            ErloeskontoFreiPruefen(m_db, *konto, QVariant());
            // The ID is computed only after the freedom check has passed, so a refused number
            // never gets this far.
            m_rs.SetField(QStringLiteral("ErloeskontoID"), NaechsteErloeskontoID(m_db));
            m_rs.SetField(QStringLiteral("Erloeskonto"), *konto);
            m_rs.SetField(QStringLiteral("Bemerkung"), txtBemerkung->toPlainText());
        },
        QStringLiteral("Fehler beim Anlegen des Erlöskontos."),
        QStringLiteral("frmErloeskonten.Hinzufuegen"),
        [this](const DbError& fehler) { return KontoVergeben(fehler); });
    if (!gespeichert)
        return;
    // After a successful add all fields are emptied for the next account.
    FelderLeeren();
    NavigationAktualisieren();
}

void frmErloeskonten::Bearbeiten() {
    if (!HatDatensatz()) {
        Meldung(QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!"), Symbol::Fehler);
        return;
    }
    if (PflichtfelderPruefen({txtErloeskonto[1]}))
        return;
    const auto konto = GanzzahlLesen(txtErloeskonto[1], QStringLiteral("Erlöskonto"), 1, Int32Max);
    if (!konto)
        return;
    const bool gespeichert = ZeileSchreiben(
        false,
        [&] {
            // The current row's ID is excepted, so keeping the account's own number is not
            // reported as taken.
            ErloeskontoFreiPruefen(m_db, *konto, m_rs.Fields(QStringLiteral("ErloeskontoID")));
            m_rs.SetField(QStringLiteral("Erloeskonto"), *konto);
            m_rs.SetField(QStringLiteral("Bemerkung"), txtBemerkung->toPlainText());
        },
        QStringLiteral("Fehler beim Ändern des Erlöskontos."),
        QStringLiteral("frmErloeskonten.Bearbeiten"),
        [this](const DbError& fehler) { return KontoVergeben(fehler); });
    if (gespeichert)
        Meldung(QStringLiteral("Daten erfolgreich geändert!"), Symbol::Information);
}

void frmErloeskonten::Loeschen() {
    if (!HatDatensatz()) {
        Meldung(QStringLiteral("Kein Erlöskonto zum löschen vorhanden!"), Symbol::Information);
        return;
    }
    const QString konto = m_rs.Fields(QStringLiteral("Erloeskonto")).toString();
    try {
        // The check signals a refusal by throwing a DbError with LoeschenVerweigert; any other
        // error number is rethrown unchanged and nothing is deleted.
        ErloeskontoLoeschenPruefen(m_rs.Fields(QStringLiteral("ErloeskontoID")), konto);
    } catch (const DbError& fehler) {
        if (fehler.nummer() != Fehlernummer::LoeschenVerweigert)
            throw;
        Meldung(fehler.text(), Symbol::Fehler);
        return;
    }
    // The user is asked only after the refusal check, so no question comes up for an account that
    // cannot be deleted.
    if (!Frage(QStringLiteral("Erlöskonto: %1 wirklich löschen?").arg(konto), true))
        return;
    if (!ZeileLoeschen(QStringLiteral("Fehler beim Löschen des Erlöskontos."),
                       QStringLiteral("frmErloeskonten.Loeschen")))
        return;
    // Reopening the table reloads the rows, so the window no longer shows the deleted account.
    TabelleOeffnen();
}

} // namespace kalvento::masterdata
