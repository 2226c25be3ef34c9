// Demo journal entries with monthly balances, bank turnover, appointments, software products
// with modules, and projects with positions.

#include "demodaten_intern.h"
#include "demonamen.h"

#include <QDateTime>
#include <QTime>

namespace kalvento::installation::demo {

// Writes bestand.umfang journal entries numbered 1..umfang, with dates that rise through
// VerteiltesDatum, then a smaller set of bank turnover rows. Both tables draw from one random
// sequence, so the turnover rows depend on every draw made for the journal.
void JournalSchreiben(data::Database& verbindung, const Bestand& bestand) {
    DemoZufall zufall(0x4A4F55524E);
    Einfueger journal(verbindung, "Buchungsjournal",
                      {"RechnungsNr", "RechnungsJahr", "Monat", "ErloeskontoID",
                       "Monatsanfangsbestand", "BelegNr", "BelegDatum", "WertZustelldatum",
                       "Verwendungszweck1", "Verwendungszweck2", "Bemerkungen", "Betrag", "MwSt",
                       "SollHaben", "TanNr", "JahresabschlussJN", "DatumAnlage", "Anwender"});
    // These are the purposes for debit entries. The bank turnover purposes reuse the same list.
    const QStringList ausgaben{"Büromaterial",     "Telefon und Internet", "Miete Büro",
                               "Softwarelizenzen", "Fahrzeugkosten",       "Fachliteratur",
                               "Wartung Kopierer", "Versicherungsbeitrag"};
    // Every entry of a month carries the balance at the start of that month.
    double kontostand = 8000.0;
    // At each month change monatsanfang takes the cent-rounded balance, and every row of that
    // month carries it. kontostand itself keeps running unrounded.
    double monatsanfang = kontostand;
    int laufenderMonat = 0;
    for (int nr = 1; nr <= bestand.umfang; ++nr) {
        const QDate datum = VerteiltesDatum(nr - 1, bestand.umfang);
        // year * 12 + month gives each calendar month its own key. The start value 0 never
        // matches, so the first entry always opens a month.
        const int monat = datum.year() * 12 + datum.month();
        if (monat != laufenderMonat) {
            laufenderMonat = monat;
            monatsanfang = Cent(kontostand);
        }
        // 30% of entries are credits ("H") of 200 to 6000. The rest are debits ("S"), stored as
        // negative amounts of 15 to 1800.
        const bool haben = zufall.prozent(30);
        const double betrag =
            haben ? zufall.vielfaches(200.0, 6000.0, 0.01) : -zufall.vielfaches(15.0, 1800.0, 0.01);
        kontostand += betrag;
        const QString zweck =
            haben ? QString("Zahlungseingang Kunde %1").arg(KundeWahl(zufall, bestand))
                  : zufall.auswahl(ausgaben);
        // The elements of a braced list are evaluated left to right, so the draws in this row
        // happen in a fixed order. BelegNr pads nr to five digits, e.g. nr 42 in 2025 gives
        // "ER-2025-00042". Rows before 2026 are marked as year-end closed. 19.0 appears twice in
        // the VAT list.
        journal.zeile({nr, datum.year(), datum.month(), zufall.zahl(1, 3), monatsanfang,
                       QString("ER-%1-%2").arg(datum.year()).arg(nr, 5, 10, QChar('0')), datum,
                       datum.addDays(zufall.zahl(0, 3)), zweck,
                       zufall.prozent(30) ? "Beleg liegt bei" : "", "", Cent(betrag),
                       zufall.auswahl(QList<double>{19.0, 19.0, 7.0, 0.0}), haben ? "H" : "S",
                       zufall.prozent(25) ? QVariant(QString::number(zufall.zahl(100000, 999999)))
                                          : QVariant(),
                       datum.year() < 2026 ? 1 : 0, datum, AnwenderWahl(zufall)});
    }

    // Bank turnover of 2026 waiting for the takeover; some purposes carry a TAN.
    Einfueger umsatz(verbindung, "Umsatz",
                     {"ValutaDatum", "Buchungstext", "Verwendungszweck", "Betrag"});
    const QStringList buchungstexte{"LASTSCHRIFT", "GUTSCHRIFT", "UEBERWEISUNG", "KARTENZAHLUNG"};
    // The number of turnover rows is umfang / 20, but at least 1. For example, umfang 100 gives 5
    // rows and umfang 10 gives 1.
    const int anzahl = qMax(1, bestand.umfang / 20);
    for (int i = 0; i < anzahl; ++i) {
        const QString text = zufall.auswahl(buchungstexte);
        QString zweck =
            zufall.auswahl(ausgaben) + QString(" Kundennr. %1").arg(zufall.zahl(1000, 9999));
        // The first turnover row always gets the long fixed purpose. Later rows get a TAN suffix
        // with 40% chance.
        if (i == 0)
            zweck = "Sammelüberweisung für Wartungsverträge Lindenfeld und Obertal, "
                    "Vertragsnummern 4711 bis 4720";
        else if (zufall.prozent(40))
            zweck += " TAN: " + QString::number(zufall.zahl(100000, 999999));
        const double betrag = text == "GUTSCHRIFT" ? zufall.vielfaches(100.0, 4000.0, 0.01)
                                                   : -zufall.vielfaches(10.0, 1500.0, 0.01);
        // Valuta days spread over 350 days from the start, e.g. anzahl 5 gives offsets 0, 70, 140,
        // 210 and 280. These days are not moved off weekends.
        umsatz.zeile(
            {QDate(2026, 1, 2).addDays(qint64(i) * 350 / anzahl), text, zweck, Cent(betrag)});
    }
}

// Writes one appointment per number 1..umfang. Creation lies 0 to 14 days before the start, and
// Terminjahr and Monat come from the creation date, not the start.
void TermineSchreiben(data::Database& verbindung, const Bestand& bestand) {
    DemoZufall zufall(0x5445524D494E);
    Einfueger termine(verbindung, "Termine",
                      {"TerminID", "Terminjahr", "Monat", "KundenNr", "Grund", "Ort", "DatumBeginn",
                       "DatumEnde", "ZeitBeginn", "ZeitEnde", "ErinnerungJN",
                       "ErinnerungsIntervall", "Ansprechpartner", "TelefonVorOrt", "TelefaxVorOrt",
                       "Memo", "DatumAnlage", "Anwender"});
    const QList<int> intervalle{5, 10, 15, 30, 45, 60, 120, 150, 180};
    for (int id = 1; id <= bestand.umfang; ++id) {
        const QDate beginn = VerteiltesDatum(id - 1, bestand.umfang);
        const QDate angelegt = beginn.addDays(-zufall.zahl(0, 14));
        // 10% of appointments get KundenNr 0 and the place "Büro". All others look up
        // bestand.kundenOrt, which must be filled for 1..umfang.
        const int kunde = zufall.prozent(10) ? 0 : KundeWahl(zufall, bestand);
        const bool mitZeit = zufall.prozent(95);
        // Start times lie on a quarter-hour grid, 36 steps from 07:00 up to 16:00, and the end
        // falls 1 to 4 hours later. These draws happen even without a time, which keeps the
        // sequence aligned.
        const QTime start = QTime(7, 0).addSecs(zufall.zahl(0, 36) * 15 * 60);
        // Only timed appointments can have a reminder. Without a reminder the interval stays null.
        const bool erinnern = mitZeit && zufall.prozent(40);
        termine.zeile(
            {id, angelegt.year(), angelegt.month(), kunde, zufall.auswahl(Terminanlaesse()),
             kunde == 0 ? QString("Büro") : bestand.kundenOrt.at(kunde), beginn,
             zufall.prozent(20) ? beginn.addDays(zufall.zahl(1, 3)) : beginn,
             mitZeit ? QVariant(start.toString("HH:mm")) : QVariant(),
             mitZeit ? QVariant(start.addSecs(zufall.zahl(1, 4) * 3600).toString("HH:mm"))
                     : QVariant(),
             erinnern ? 1 : 0, erinnern ? QVariant(zufall.auswahl(intervalle)) : QVariant(),
             zufall.auswahl(Vornamen()) + " " + zufall.auswahl(Nachnamen()),
             "0" + QString::number(zufall.zahl(2000, 9999)) + " " +
                 QString::number(zufall.zahl(1000, 99999)),
             "", zufall.prozent(50) ? "Unterlagen mitnehmen" : "Vorher anrufen", angelegt,
             AnwenderWahl(zufall)});
    }
}

// Writes the software products, each with 3 to 6 modules, then the projects, each with 3 to 8
// positions. Both counts are stored in bestand for the number range counters.
void SoftwareUndProjekteSchreiben(data::Database& verbindung, Bestand& bestand) {
    DemoZufall zufall(0x534F4654);
    Einfueger software(verbindung, "SoftwareKopf",
                       {"SoftwareID", "Name", "Version", "Beschreibung", "Betriebsysteme", "PC",
                        "Softwarevoraussetzung", "SperreJN", "DatumAnlage", "Anwender"});
    Einfueger module(
        verbindung, "Softwarepositionen",
        {"SoftwareID", "ModulID", "Name", "ModulBeschreibung", "Modulkosten", "Marge", "SperreJN"});
    // The count is umfang / 200, but at least 1, e.g. umfang 1000 gives 5 products.
    bestand.softwareAnzahl = qMax(1, bestand.umfang / 200);
    // The empty entry at index 0 lets softwareNamen be indexed directly by SoftwareID.
    QList<QString> softwareNamen{QString()};
    for (int id = 1; id <= bestand.softwareAnzahl; ++id) {
        const QStringList& produkte = Softwareprodukte();
        // When there are more IDs than product names, the names repeat with a suffix. With n
        // products, ID n + 1 is the first product plus " 2".
        const int auflage = (id - 1) / int(produkte.size());
        const QString name = produkte.at((id - 1) % produkte.size()) +
                             (auflage > 0 ? QString(" %1").arg(auflage + 1) : QString());
        softwareNamen.append(name);
        software.zeile({id, name, QString("%1.%2").arg(zufall.zahl(1, 5)).arg(zufall.zahl(0, 9)),
                        name + " für kleine und mittlere Betriebe", "Windows 10, Windows 11, Linux",
                        "4 GB Arbeitsspeicher, 2 GHz", "Netzwerk mit Datenbankserver",
                        zufall.prozent(10) ? 1 : 0, QDate(2023, 3, 1).addDays(id % 300),
                        "Administrator"});
        const int anzahl = zufall.zahl(3, 6);
        // A product's modules are a consecutive run from a random index, wrapping at the end of
        // the list. They are distinct when the list has at least as many entries as anzahl.
        const int erstes = zufall.zahl(0, int(Softwaremodule().size()) - 1);
        for (int modul = 1; modul <= anzahl; ++modul) {
            const double kosten = zufall.vielfaches(400.0, 6000.0, 50.0);
            const QString modulName =
                Softwaremodule().at((erstes + modul - 1) % Softwaremodule().size());
            // The margin is 10 to 30% of the cost, rounded to the cent.
            module.zeile({id, modul, modulName, modulName + " von " + name, kosten,
                          Cent(kosten * zufall.zahl(10, 30) / 100.0), zufall.prozent(10) ? 1 : 0});
        }
    }

    Einfueger projekte(verbindung, "ProjektKopf",
                       {"ProjektID", "Name", "KundenNr", "SoftwareID", "Beschreibung", "Leiter",
                        "Beginn", "Ende", "BudgetJN", "Budgetkosten", "SperreJN", "AbgeschlossenJN",
                        "DatumAnlage", "Anwender"});
    Einfueger phasen(verbindung, "Projektpositionen",
                     {"ProjektID", "PositionID", "Name", "Beschreibung", "Dauer", "Projektkosten",
                      "Marge", "SperreJN", "AbgeschlossenJN"});
    // The count is umfang / 100, but at least 1.
    bestand.projektAnzahl = qMax(1, bestand.umfang / 100);
    for (int id = 1; id <= bestand.projektAnzahl; ++id) {
        // A softwareID in 1..softwareAnzahl always has an entry in softwareNamen.
        const int softwareID = zufall.zahl(1, bestand.softwareAnzahl);
        const QDate beginn = VerteiltesDatum(id - 1, bestand.projektAnzahl);
        const QDate ende = beginn.addDays(zufall.zahl(30, 240));
        // Only projects that end before June 2026 can be closed, and 70% of those are. All
        // positions of a closed project are closed; other positions are closed with 30% chance
        // each.
        const bool abgeschlossen = ende < QDate(2026, 6, 1) && zufall.prozent(70);
        const bool budget = zufall.prozent(60);
        projekte.zeile({id, "Einführung " + softwareNamen.at(softwareID),
                        KundeWahl(zufall, bestand), softwareID,
                        "Einführung und Anpassung von " + softwareNamen.at(softwareID),
                        AnwenderWahl(zufall), beginn, ende, budget ? 1 : 0,
                        budget ? zufall.vielfaches(5000.0, 80000.0, 500.0) : 0.0,
                        zufall.prozent(5) ? 1 : 0, abgeschlossen ? 1 : 0,
                        QDateTime(beginn.addDays(-10), QTime(9, 0)), AnwenderWahl(zufall)});
        const int anzahl = zufall.zahl(3, 8);
        for (int position = 1; position <= anzahl; ++position) {
            const double kosten = zufall.vielfaches(500.0, 15000.0, 50.0);
            const QString phase = Projektphasen().at((position - 1) % Projektphasen().size());
            // The position margin is a flat 15% of its cost.
            phasen.zeile({id, position, phase, phase + " beim Kunden",
                          zufall.vielfaches(0.5, 10.0, 0.5), kosten, Cent(kosten * 0.15),
                          zufall.prozent(5) ? 1 : 0,
                          (abgeschlossen || zufall.prozent(30)) ? 1 : 0});
        }
    }
}

} // namespace kalvento::installation::demo
