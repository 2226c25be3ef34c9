// Demo master data: users, sectors, postcodes, bank codes, texts, customers and school classes.

#include "demodaten_intern.h"
#include "demonamen.h"
#include "kennwort.h"

namespace kalvento::installation::demo {
namespace {

// Inserts one row per name in DemoAnwender, then runs two updates that clear rights columns. Jäger
// and Lindner lose the master data, statistics and number range rights, and Lindner also loses the
// create, booking and reprint rights. Hartmann is matched by neither update. The names in the SQL
// must match the DemoAnwender entries; otherwise the updates silently change nothing.
void anwenderSchreiben(data::Database& verbindung) {
    // The value order in each zeile call must match this column order. Einfueger checks only the
    // count.
    Einfueger anwender(
        verbindung, "Anwender",
        {"Anwender", "Passwort", "AdminRechte", "DatumAnlage", "Aenderungsanwender"});
    // Each hash with its own salt, so equal passwords do not show as equal hashes.
    for (const QString& name : DemoAnwender())
        anwender.zeile(
            {name, data::KennwortHashen("demo"), 0, QDate(2023, 11, 20), "Administrator"});
    // Everyone starts with every right (the column defaults); two users get fewer.
    verbindung.ExecuteScript(
        "UPDATE Anwender SET StammdatenMwSt = 0, StammdatenFirmenstamm = 0, "
        "StammdatenKunden = 0, StammdatenKopfFusstexte = 0, StammdatenMahntexte = 0, "
        "StammdatenZahlungskonditionen = 0, StammdatenErloeskonten = 0, StammdatenBanken = 0, "
        "StammdatenPostleitzahlen = 0, StatistikArbeitsberichte = 0, StatistikRechnungen = 0, "
        "ErstellenNummernkreise = 0 WHERE Anwender IN ('Jäger', 'Lindner');"
        "UPDATE Anwender SET ErstellenRechnungen = 0, ErstellenReAusArbeitsbericht = 0, "
        "ErstellenRechnungBuchen = 0, ErstellenMahnungen = 0, ErstellenEingangsrechnungen = 0, "
        "ErstellenSoftware = 0, ErstellenProjekte = 0, NachdruckRechnungen = 0 "
        "WHERE Anwender = 'Lindner';");
}

void nachschlagetabellenSchreiben(data::Database& verbindung) {
    Einfueger branchen(verbindung, "Branchen",
                       {"BranchenID", "Bezeichnung", "DatumAnlage", "Anwender"});
    const QStringList sektoren{"Handwerk", "Handel", "Öffentliche Verwaltung und Schulen",
                               "Industrie"};
    // IDs start at 2, so the four sectors get BranchenID 2 to 5. DemodatenErzeugen later sets the
    // "Branche" counter to MAX(BranchenID).
    for (int i = 0; i < sektoren.size(); ++i)
        branchen.zeile({i + 2, sektoren.at(i), QDate(2023, 11, 20), "Administrator"});

    Einfueger plz(verbindung, "PLZ", {"plz", "Ort", "Vorwahl", "DatumAnlage", "Anwender"});
    // The customers sample the same Orte list, so every customer postcode has a PLZ row.
    for (const Ort& ort : Orte())
        plz.zeile({ort.plz, ort.name, ort.vorwahl, QDate(2023, 11, 20), "Administrator"});

    Einfueger blz(verbindung, "BLZ",
                  {"Blz", "Name", "Kuerzel", "Kuerzel1", "DatumAnlage", "Anwender"});
    blz.zeile({qint64(10020030), "Sparkasse Lindenfeld", "SPK LDF", "SPK", QDate(2023, 11, 20),
               "Administrator"});
    blz.zeile({qint64(10020040), "Volksbank Obertal", "VB OBT", "VB", QDate(2023, 11, 20),
               "Administrator"});
    blz.zeile({qint64(10020050), "Raiffeisenbank Eschenbrück", "RB ESB", "RB", QDate(2023, 11, 20),
               "Administrator"});
    blz.zeile({qint64(10020060), "Handelsbank Großwiesental", "HB GWT", "HB", QDate(2023, 11, 20),
               "Administrator"});

    Einfueger kopf(verbindung, "Kopftexte", {"Kopftext", "DatumAnlage", "Anwender"});
    for (const QString& text : Kopftexte())
        kopf.zeile({text, QDate(2023, 11, 20), "Administrator"});
    Einfueger fuss(verbindung, "Fusstexte", {"Fusstext", "DatumAnlage", "Anwender"});
    for (const QString& text : Fusstexte())
        fuss.zeile({text, QDate(2023, 11, 20), "Administrator"});
}

// Writes bestand.umfang customers numbered 1..umfang and fills the per-customer lists in bestand.
// With the fixed seed, the same size gives the same sequence of draws and so the same rows.
// Adding, removing or reordering a draw in the loop changes every later row.
void kundenSchreiben(data::Database& verbindung, Bestand& bestand) {
    DemoZufall zufall(0x4B554E44454E);
    Einfueger kunden(verbindung, "Kunden",
                     {"KundenNr", "AnredeID", "Name", "Vorname", "Strasse", "plz", "Ort", "Telefon",
                      "Telefax", "Bemerkung", "ZahlungsbedingungID", "DatumAnlage", "Anwender",
                      "EMail", "ERechnungJN"});
    Einfueger klassen(verbindung, "Schulklassen", {"KundenNr", "KlassenID", "Klasse", "Raum"});
    const QStringList klassenNamen{"5a", "6b", "7c", "8a", "9b", "10c"};
    // The lists are sized umfang + 1 so they can be indexed directly by KundenNr. Slot 0 keeps 0
    // or an empty string.
    bestand.zahlungsbedingung.fill(0, bestand.umfang + 1);
    bestand.kundenOrt.fill(QString(), bestand.umfang + 1);
    for (int nr = 1; nr <= bestand.umfang; ++nr) {
        // These four draws happen before the special cases, even when a case overrides them, so
        // every branch consumes the same draws up to here.
        const Ort& ort = zufall.auswahl(Orte());
        int anrede = zufall.zahl(1, 2);
        QString name = zufall.auswahl(Nachnamen());
        QString vorname = zufall.auswahl(Vornamen());
        if (nr == 1) {
            name = "Müller";
            vorname = "Jürgen";
            anrede = 1;
        } else if (nr == 2) {
            name = "O'Brien";
            vorname = "Fiona";
            anrede = 2;
        } else if (nr % 40 == 7) {
            name = "Gesamtschule " + ort.name;
            vorname.clear();
            anrede = 3;
            bestand.schulen.append(nr);
            for (int klasse = 1; klasse <= 3; ++klasse)
                klassen.zeile(
                    {nr, klasse, zufall.auswahl(klassenNamen),
                     QString("Raum %1.%2").arg(zufall.zahl(0, 2)).arg(zufall.zahl(1, 24))});
        } else if (zufall.prozent(25)) {
            name = zufall.auswahl(Firmennamen());
            vorname.clear();
            anrede = 3;
        }
        // The condition and town are stored per KundenNr for later writers. TermineSchreiben uses
        // the town as the appointment place.
        const int bedingung = zufall.zahl(1, 4);
        bestand.zahlungsbedingung[nr] = bedingung;
        bestand.kundenOrt[nr] = ort.name;
        const QString telefon = ort.vorwahl + " " + QString::number(zufall.zahl(10000, 999999));
        // ERechnungJN is 1 exactly when vorname is empty, which covers schools and companies.
        // Creation dates step one day per number and wrap every 360 customers, so nr 361 shares nr
        // 1's date. Every 17th customer gets a trade-fair remark.
        kunden.zeile(
            {nr, anrede, name, vorname,
             zufall.auswahl(Strassen()) + " " + QString::number(zufall.zahl(1, 120)), ort.plz,
             ort.name, telefon, zufall.prozent(30) ? QVariant(telefon + "-9") : QVariant(QString()),
             nr % 17 == 0 ? QString("Kunde seit der Messe in %1").arg(ort.name) : QString(),
             bedingung, QDate(2023, 1, 2).addDays(nr % 360), "Administrator",
             QString("rechnung%1@kunden.example").arg(nr), vorname.isEmpty() ? 1 : 0});
    }
}

} // namespace

// Users and lookup tables are written first, then the customers, which fill bestand for the
// writers called after this one.
void StammdatenSchreiben(data::Database& verbindung, Bestand& bestand) {
    anwenderSchreiben(verbindung);
    nachschlagetabellenSchreiben(verbindung);
    kundenSchreiben(verbindung, bestand);
}

} // namespace kalvento::installation::demo
