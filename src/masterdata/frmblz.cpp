/*
 * Describes the bank code table for the shared key table window and checks the code typed into its
 * key field. The description names the table, its sort order, the key column Blz and three text
 * columns, and the constructor hands it to the base class. SchluesselWert overrides the base
 * class's hook that turns the key field's text into a value.
 */
#include "frmblz.h"

#include "eingabepruefung.h"
#include "modfunktionen.h"

#include <QComboBox>

using namespace kalvento::shell;

namespace kalvento::masterdata {

namespace {

constexpr qint64 BankleitzahlMax = 99999999; // eight digits

Schluesseltabelle Bankleitzahlen() {
    Schluesseltabelle t;
    t.titel = QStringLiteral("Bankleitzahlen");
    t.rahmen = QStringLiteral("Bankverbindungen Deutschland's");
    t.sql = QStringLiteral("SELECT * FROM BLZ ORDER BY Blz");
    t.tabelle = QStringLiteral("BLZ");
    t.schluessel = {"Bankleitzahl", "cmdBLZ", "Bankleitzahl", "Blz"};
    t.felder = {{"Name", "txtBLZ(0)", "Vollständiger Name der Bank", "Name"},
                {"Kürzel", "txtBLZ(1)", "Zweiter Name (Kuerzel) der Bank", "Kuerzel"},
                {"Namenszusatz", "txtBLZ(2)", "Kürzel der Bank (Bsp.: SSP)", "Kuerzel1"}};
    t.pflichtfelder = 3; // all fields
    // The key list is filled by calling data::BLZAnzeigen when the lambda runs.
    t.codes = [] { return data::BLZAnzeigen(); };
    t.suchenBeiEingabe = true;
    t.hinzugefuegt = QStringLiteral("Bankleitzahl wurde erfolgreich hinzugefügt!");
    t.geaendert = QStringLiteral("Bankleitzahl wurde erfolgreich geändert!");
    t.fehlerAnlegen = QStringLiteral("Fehler beim anlegen der Bankleitzahl!");
    t.fehlerBearbeiten = QStringLiteral("Fehler beim bearbeiten der Bankleitzahl!");
    return t;
}

} // namespace

frmBLZ::frmBLZ(QWidget* parent) : Schluesseltabellenfenster(Bankleitzahlen(), parent) {}

// Both paths accept only whole numbers from 1 to BankleitzahlMax. For example, "12345678" gives
// 12345678, while "0" or the nine-digit "123456789" give no value. Without melden the text is
// parsed quietly by GanzzahlAusText. With melden, GanzzahlLesen gets the field, the label and the
// range to check.
std::optional<QVariant> frmBLZ::SchluesselWert(bool melden) const {
    if (!melden) {
        const std::optional<qint64> code = GanzzahlAusText(schluesselfeld()->currentText());
        if (!code || *code < 1 || *code > BankleitzahlMax)
            return std::nullopt;
        return QVariant(*code);
    }
    const std::optional<qint64> code =
        GanzzahlLesen(schluesselfeld(), QStringLiteral("Bankleitzahl"), 1, BankleitzahlMax);
    if (!code)
        return std::nullopt;
    return QVariant(*code);
}

} // namespace kalvento::masterdata
