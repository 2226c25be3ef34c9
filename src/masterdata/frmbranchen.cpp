/*
 * Maintains the sector table in a code table window, with one disabled field that shows the sector
 * number and one editable field for the name. Adding checks the name, draws a number from the
 * number range, refuses numbers above BranchenIDMax and writes both columns. Editing rewrites only
 * the name. NameVergeben guards both paths against a name that another row already holds. A
 * DbError from these checks is reported through SchreibfehlerMelden before any write starts.
 */
#include "frmbranchen.h"

#include "dberror.h"
#include "funktionsauswahl.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "schreibfehler.h"

#include <QLineEdit>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

namespace {
constexpr int BranchenIDMax = 255; // the company record keeps the sector in a byte

} // namespace

frmBranchen::frmBranchen(QWidget* parent)
    : Codetabellenfenster(QStringLiteral("Branchen"),
                          QStringLiteral("SELECT * FROM Branchen ORDER BY BranchenID"),
                          QStringLiteral("BranchenID"), {QStringLiteral("Hinzufügen")},
                          {QStringLiteral("Bearbeiten")}, parent) {
    txtBranchen0 = Zeile(QStringLiteral("Branchen-ID:"), QStringLiteral("txtBranchen(0)"));
    // The number is drawn from the number range when a sector is added and is never typed, so the
    // field only shows it.
    txtBranchen0->setEnabled(false);
    txtBranchen1 = Zeile(QStringLiteral("Bezeichnung:"), QStringLiteral("txtBranchen(1)"),
                         QStringLiteral("Geben Sie die Bezeichnung der Branche ein"));

    funktion()->aktion(QStringLiteral("Hinzufügen"), [this] { Hinzufuegen(); });
    funktion()->aktion(QStringLiteral("Bearbeiten"), [this] { Bearbeiten(); });
    setzeTabelle(QStringLiteral("Branchen"));
    TabelleOeffnen();
    // An empty table still opens the window; the user is only told to enter data.
    if (!HatDatensatz())
        Meldung(QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!"), Symbol::Fehler);
}

void frmBranchen::ZeileAnzeigen() {
    txtBranchen0->setText(m_rs.Fields(QStringLiteral("BranchenID")).toString());
    txtBranchen1->setText(m_rs.Fields(QStringLiteral("Bezeichnung")).toString());
}

// The company record finds a sector by its name, so a name is given only once.
bool frmBranchen::NameVergeben(const QString& name, const QVariant& ausser) {
    // The row whose ID is in ausser is left out, so a sector never clashes with its own name. A
    // new sector passes an invalid QVariant, which becomes -1 here so the ID condition still has a
    // value to compare with.
    Recordset rs = m_db.OpenRecordset(
        QStringLiteral("SELECT BranchenID FROM Branchen WHERE Bezeichnung = ? AND BranchenID <> ?"),
        dbOpenSnapshot, 0, {name, ausser.isValid() ? ausser : QVariant(-1)});
    if (rs.Eof())
        return false;
    Meldung(QStringLiteral("Diese Branche wurde schon angelegt!"), Symbol::Information);
    txtBranchen1->setFocus();
    return true;
}

void frmBranchen::Hinzufuegen() {
    if (PflichtfelderPruefen({txtBranchen1}))
        return;
    // The number is drawn only after the name check passes and before the write, so a duplicate
    // name uses up no number.
    int id = 0;
    try {
        if (NameVergeben(txtBranchen1->text(), QVariant()))
            return;
        id = FreieNummerZiehen(QStringLiteral("Branche"));
        if (id == 0)
            return; // the number range told the user already
        // For example, 255 is still written, while 256 gets the error message and nothing is
        // saved.
        if (id > BranchenIDMax) {
            Meldung(QStringLiteral("Es können keine weiteren Branchen angelegt werden: die "
                                   "Branchen-ID %1 ist größer als %2.")
                        .arg(id)
                        .arg(BranchenIDMax),
                    Symbol::Fehler);
            return;
        }
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Anlegen der Branche."),
                            QStringLiteral("frmBranchen.Hinzufuegen"));
        return;
    }
    // Hinzufuegen passes true here and Bearbeiten passes false. The lambda sets the columns, and
    // the returned flag decides whether the success message follows; the error text and location
    // go to ZeileSchreiben.
    const bool gespeichert = ZeileSchreiben(
        true,
        [&] {
            m_rs.SetField(QStringLiteral("BranchenID"), id);
            m_rs.SetField(QStringLiteral("Bezeichnung"), txtBranchen1->text());
        },
        QStringLiteral("Fehler beim Anlegen der Branche."),
        QStringLiteral("frmBranchen.Hinzufuegen"));
    if (!gespeichert)
        return;
    Meldung(QStringLiteral("Branche erfolgreich angelegt!"), Symbol::Information);
    // Only the name field is cleared, ready for the next entry, before the navigation is refreshed
    // for the added row.
    txtBranchen1->clear();
    NavigationAktualisieren();
}

void frmBranchen::Bearbeiten() {
    if (!HatDatensatz()) {
        Meldung(QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!"), Symbol::Fehler);
        return;
    }
    if (PflichtfelderPruefen({txtBranchen1}))
        return;
    try {
        // The current row's ID is passed as the exception, so saving a sector under its own
        // unchanged name is not taken as a duplicate.
        if (NameVergeben(txtBranchen1->text(), m_rs.Fields(QStringLiteral("BranchenID"))))
            return;
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Ändern der Branche."),
                            QStringLiteral("frmBranchen.Bearbeiten"));
        return;
    }
    // Only the name is written; the sector number stays as it was drawn when the row was added.
    if (ZeileSchreiben(
            false, [&] { m_rs.SetField(QStringLiteral("Bezeichnung"), txtBranchen1->text()); },
            QStringLiteral("Fehler beim Ändern der Branche."),
            QStringLiteral("frmBranchen.Bearbeiten")))
        Meldung(QStringLiteral("Daten erfolgreich geändert!"), Symbol::Information);
}

} // namespace kalvento::masterdata
