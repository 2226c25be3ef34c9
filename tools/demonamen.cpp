/*
 * Supplies fixed German demo texts: surnames, first names, company names, streets, towns with
 * postal code and dialling prefix, position texts, appointment reasons, product and module names,
 * project phases, invoice header and footer texts, and weekday and month names by number. Each
 * list is a function-local static, built on the first call and then returned by const reference,
 * so every caller shares one instance for the program's lifetime, and C++ makes that first
 * initialisation thread-safe. Every list is non-empty, so an index from 0 to size − 1 always hits
 * an entry. Adding, removing or reordering entries changes which text a given index yields.
 */
#include "demonamen.h"

namespace kalvento::installation::demo {

// Thirty surnames, most with umlauts or ß. QString reads these literals as UTF-8, so the source
// file must stay in that encoding or the characters are garbled.
const QStringList& Nachnamen() {
    static const QStringList namen{"Müller",   "Schäfer",   "Köhler",    "Bäumer",     "Größler",
                                   "Wegener",  "Hüttemann", "Lindqvist", "Brämer",     "Kessler",
                                   "Overbeck", "Dörnhoff",  "Sänger",    "Falkenrath", "Jürgensen",
                                   "Wolters",  "Rößner",    "Hagedorn",  "Kühnel",     "Steinmetz",
                                   "Brückner", "Löwenthal", "Tiedemann", "Vogler",     "Ebeling",
                                   "Gärtner",  "Haverkamp", "Mößner",    "Niehoff",    "Pütz"};
    return namen;
}

// Twenty first names.
const QStringList& Vornamen() {
    static const QStringList namen{"Jürgen", "Käthe",  "Björn",   "Anja",   "Henrik",
                                   "Sören",  "Ulrike", "Bärbel",  "Malte",  "Greta",
                                   "Ole",    "Frieda", "Lennart", "Jörg",   "Ines",
                                   "Till",   "Hanne",  "Rüdiger", "Svenja", "Götz"};
    return namen;
}

// Ten company names, for customers that are companies rather than persons.
const QStringList& Firmennamen() {
    static const QStringList namen{"Falkenrath Maschinenbau GmbH", "Dörnhoff & Söhne KG",
                                   "Brämer Logistik GmbH",         "Hüttemann Elektrotechnik e.K.",
                                   "Kessler Holzbau GmbH",         "Overbeck Steuerberatung",
                                   "Lindenfelder Gerätebau AG",    "Mößner Druck und Medien GmbH",
                                   "Tiedemann Haustechnik GmbH",   "Wegener Landmaschinen KG"};
    return namen;
}

// Fifteen street names without house numbers.
const QStringList& Strassen() {
    static const QStringList namen{"Lindenstraße",   "Am Mühlbach", "Birkenweg",  "Schulstraße",
                                   "Gartenweg",      "Hauptstraße", "Kirchgasse", "Am Anger",
                                   "Eichendorffweg", "Talstraße",   "Wiesenring", "Brunnenstraße",
                                   "Am Hohlweg",     "Königsallee", "Fährweg"};
    return namen;
}

// Twelve towns. Each brace group fills Ort in field order: plz, name, vorwahl. Postal codes and
// prefixes are strings, so a leading zero, as in "05671", survives.
const QList<Ort>& Orte() {
    static const QList<Ort> orte{
        {"34567", "Lindenfeld", "05671"},  {"34568", "Obertal", "05672"},
        {"35120", "Eschenbrück", "06421"}, {"36215", "Großwiesental", "06631"},
        {"37412", "Kleinmühlen", "05551"}, {"38124", "Sonnenhagen", "05301"},
        {"39218", "Rabenau-Süd", "03921"}, {"41236", "Hügelsheim-Nord", "02161"},
        {"44321", "Fährbrück", "02301"},   {"47805", "Auental an der Lohe", "02151"},
        {"49377", "Moorbüttel", "04441"},  {"52134", "Weißenkamp", "02405"}};
    return orte;
}

// Fifteen activity texts for invoice positions.
const QStringList& Taetigkeiten() {
    static const QStringList texte{"Anforderungsaufnahme beim Kunden",
                                   "Programmierung der Auftragsverwaltung",
                                   "Programmtest und Fehlerbehebung",
                                   "Schulung der Anwender",
                                   "Installation und Einrichtung des Servers",
                                   "Datenübernahme aus dem Altsystem",
                                   "Anpassung der Druckvorlagen",
                                   "Fernwartung und Rufbereitschaft",
                                   "Erstellung des Pflichtenhefts",
                                   "Einrichtung der Arbeitsplätze",
                                   "Datensicherung eingerichtet und geprüft",
                                   "Besprechung zum Projektstand",
                                   "Überarbeitung der Benutzeroberfläche",
                                   "Schnittstelle zur Finanzbuchhaltung",
                                   "Dokumentation der Änderungen"};
    return texte;
}

// Nine reasons for appointments.
const QStringList& Terminanlaesse() {
    static const QStringList texte{
        "Projektbesprechung",       "Schulung vor Ort",    "Installation",     "Abnahme",
        "Wartungstermin",           "Angebotsbesprechung", "Telefonkonferenz", "Messebesuch",
        "Fehleranalyse beim Kunden"};
    return texte;
}

const QStringList& Softwareprodukte() {
    static const QStringList namen{
        "Belegmeister", "Lagerfix",    "Terminar",    "Kundenkompass", "Fakturix",
        "Zeitwerk",     "Stundenbuch", "Planquadrat", "Werkstattplan", "Kassenbuch Plus"};
    return namen;
}

const QStringList& Softwaremodule() {
    static const QStringList namen{"Basismodul",
                                   "Auftragsbearbeitung",
                                   "Lagerverwaltung",
                                   "Mahnwesen",
                                   "Berichtswesen",
                                   "Mehrplatzfähigkeit",
                                   "Schnittstelle Finanzbuchhaltung",
                                   "Mobile Erfassung",
                                   "Archivierung",
                                   "Benutzerverwaltung"};
    return namen;
}

const QStringList& Projektphasen() {
    static const QStringList namen{"Anforderungsanalyse", "Konzeption",  "Installation",
                                   "Datenübernahme",      "Anpassungen", "Schulung",
                                   "Testbetrieb",         "Abnahme"};
    return namen;
}

// Adjacent string literals are joined by the compiler, so the first two lines form one entry and
// the list holds three texts, not four.
const QStringList& Kopftexte() {
    static const QStringList texte{
        "Für die in Ihrem Hause erbrachten Leistungen erlauben wir uns, Ihnen folgende "
        "Positionen in Rechnung zu stellen:",
        "Vielen Dank für Ihren Auftrag. Wir berechnen Ihnen wie vereinbart:",
        "Gemäß unserem Angebot stellen wir Ihnen die folgenden Arbeiten in Rechnung:"};
    return texte;
}

// Three closing texts for invoices.
const QStringList& Fusstexte() {
    static const QStringList texte{
        "Wir danken für die gute Zusammenarbeit.",
        "Bitte überweisen Sie den Betrag unter Angabe der Rechnungsnummer.",
        "Bei Rückfragen stehen wir Ihnen gern zur Verfügung."};
    return texte;
}

// Monday is 1, so tag 3 reads index 2, "Mittwoch". at() needs tag from 1 to 7.
QString Wochentag(int tag) {
    static const QStringList namen{"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                   "Freitag", "Samstag",  "Sonntag"};
    return namen.at(tag - 1);
}

// January is 1, so monat 12 reads index 11, "Dezember". at() needs monat from 1 to 12.
QString Monatsname(int monat) {
    static const QStringList namen{"Januar",    "Februar", "März",     "April",
                                   "Mai",       "Juni",    "Juli",     "August",
                                   "September", "Oktober", "November", "Dezember"};
    return namen.at(monat - 1);
}

} // namespace kalvento::installation::demo
