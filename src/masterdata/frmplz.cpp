/*
 * Builds the description of the postcode table, which a Schluesseltabellenfenster turns into a
 * window: the postcode as key, town and dialling code as fields, and rows read in postcode order.
 */
#include "frmplz.h"

#include "modfunktionen.h"

namespace kalvento::masterdata {

namespace {

Schluesseltabelle Postleitzahlen() {
    Schluesseltabelle t;
    t.titel = QStringLiteral("Postleitzahlen & Vorwahlen");
    t.rahmen = QStringLiteral("Postleitzahlen Deutschland's");
    t.sql = QStringLiteral("SELECT * FROM PLZ ORDER BY plz");
    t.tabelle = QStringLiteral("PLZ");
    t.schluessel = {"Postleitzahl", "cmdPLZ", "Postleitzahl", "plz"};
    t.felder = {{"Ort", "txtPLZ(1)", "Ort ...", "Ort"},
                {"Vorwahl", "txtPLZ(2)", "Vorwahl ...", "Vorwahl"}};
    // Only the first entry of felder, the town, must be filled; the dialling code may stay empty.
    t.pflichtfelder = 1; // the town
    t.codes = [] { return data::PLZAnzeigen(); };
    t.hinzugefuegt = QStringLiteral("Postleitzahl erfolgreich hinzugefügt");
    t.geaendert = QStringLiteral("Postleitzahl erfolgreich geändert");
    t.fehlerAnlegen = QStringLiteral("Fehler beim anlegen der Postleitzahl!");
    t.fehlerBearbeiten = QStringLiteral("Fehler beim bearbeiten der Postleitzahl!");
    return t;
}

} // namespace

frmPLZ::frmPLZ(QWidget* parent) : Schluesseltabellenfenster(Postleitzahlen(), parent) {}

} // namespace kalvento::masterdata
