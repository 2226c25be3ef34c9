// Demo documents: work reports with positions and travel costs, invoices and credit notes
// with positions and travel costs in every processing status, and dunning entries.

#include "demodaten_intern.h"
#include "demonamen.h"
#include "stapeleinfueger.h"

#include <QMap>
#include <QTime>
#include <utility>

namespace kalvento::installation::demo {
namespace {

// Turns minutes since midnight into "HH:mm", capped at 23:45 so that a late end time does not wrap
// past midnight: 1500 minutes becomes 1425, which is "23:45".
QString uhrzeit(int minuten) {
    return QTime(0, 0).addSecs(qMin(minuten, 23 * 60 + 45) * 60).toString("HH:mm");
}

// The cut points 70 and 90 give status 50 below 70, 20 below 90 and 10 otherwise; from 2026 onward
// the cut points are 30 and 65, so recent reports are less often at 50.
int arbeitsberichtStatus(DemoZufall& zufall, int jahr) {
    const int wurf = zufall.zahl(0, 99);
    if (jahr < 2026)
        return wurf < 70 ? 50 : wurf < 90 ? 20 : 10;
    return wurf < 30 ? 50 : wurf < 65 ? 20 : 10;
}

// The cut points 8, 20, 40 and 90 give status 0, 10, 20, 50 and, from 90 upward, 200.
int rechnungsStatus(DemoZufall& zufall) {
    const int wurf = zufall.zahl(0, 99);
    return wurf < 8 ? 0 : wurf < 20 ? 10 : wurf < 40 ? 20 : wurf < 90 ? 50 : 200;
}

// All positions of one report share a single hourly rate. Dates are spread by integer division:
// with tage 4 and five positions, the offsets are 0, 0, 1, 2 and 3, so the spread never passes von
// plus tage, and a one-day report (tage 0) keeps every position on von.
void arbeitspositionenSchreiben(Einfueger& positionen, DemoZufall& zufall, int nr, int jahr,
                                const QDate& von, int tage, bool schule) {
    const double stundenlohn = zufall.auswahl(QList<double>{75.0, 85.0, 95.0});
    const int anzahl = zufall.zahl(3, 7);
    for (int position = 1; position <= anzahl; ++position) {
        const QDate datum = von.addDays((position - 1) * tage / anzahl);
        // Multiples of 15 from 28 to 40 give starts from 7:00 to 10:00 in quarter hours.
        const int beginn = zufall.zahl(28, 40) * 15;
        const double stunden = zufall.vielfaches(1.0, 8.0, 0.25);
        // In about 30 percent of positions, up to three quarters of an hour go to the unbilled
        // column and are taken off the billed one.
        const double ohne = zufall.prozent(30) ? zufall.vielfaches(0.25, 0.75, 0.25) : 0.0;
        positionen.zeile({nr, jahr, position, datum, uhrzeit(beginn),
                          uhrzeit(beginn + int(stunden * 60)), stunden, stunden - ohne, ohne,
                          zufall.auswahl(Taetigkeiten()), stundenlohn,
                          schule ? zufall.zahl(1, 3) : 0, QVariant(), QVariant()});
    }
}

} // namespace

// The fixed seed starts the generator in the same state on each run. Every zufall call advances
// that one generator, so adding or reordering a draw shifts all the values that come after it.
void ArbeitsberichteSchreiben(data::Database& verbindung, const Bestand& bestand) {
    DemoZufall zufall(0x41524245495431);
    // The column names give the order in which each zeile call must list its values.
    Einfueger koepfe(verbindung, "Arbeitskopf",
                     {"ArbeitsNr",    "ArbeitsJahr",      "Monat",
                      "KundenNr",     "Bemerkung",        "EintaegigJN",
                      "MehrtaegigJN", "DatumVon",         "DatumBis",
                      "AngebotsJN",   "ProgrammierungJN", "ProgrammtestJN",
                      "SchulungJN",   "InstallationJN",   "FahrkostenJN",
                      "Kopftext",     "Fusstext",         "Verarbeitungsstatus",
                      "GedrucktJN",   "DatumAnlage",      "DatumAenderung",
                      "Anwender"});
    Einfueger positionen(verbindung, "ArbeitsPositionen",
                         {"ArbeitsNr", "ArbeitsJahr", "Position", "Datum", "Beginn", "Ende",
                          "AnzahlStunden", "Kostenmit", "KostenOhne", "Taetigkeit", "Stundenlohn",
                          "KlassenID", "ProjektID", "PositionID"});
    Einfueger fahrten(verbindung, "ArbeitsFahrkosten",
                      {"ArbeitsNr", "ArbeitsJahr", "AnzahlFahrten", "Kilometerbetrag",
                       "GefahreneKilometer", "Positionstext", "Tag", "Monat"});
    for (int nr = 1; nr <= bestand.umfang; ++nr) {
        const QDate datum = VerteiltesDatum(nr - 1, bestand.umfang);
        const int jahr = datum.year();
        const int kunde = KundeWahl(zufall, bestand);
        const bool schule = bestand.schulen.contains(kunde);
        // A one-day report has tage 0 and no end date; a multi-day report ends 1 to 4 days later.
        const bool eintaegig = zufall.prozent(70);
        const int tage = eintaegig ? 0 : zufall.zahl(1, 4);
        const bool fahrkosten = zufall.prozent(35);
        const int status = arbeitsberichtStatus(zufall, jahr);
        const bool programmierung = zufall.prozent(55);
        // A braced list evaluates its elements left to right, so the random draws inside it happen
        // in column order. A printed report (status 20 or above) gets a change date one day after
        // its last day.
        koepfe.zeile({nr,
                      jahr,
                      datum.month(),
                      kunde,
                      nr % 11 == 0 ? "Rückruf erbeten" : "",
                      eintaegig ? 1 : 0,
                      eintaegig ? 0 : 1,
                      datum,
                      eintaegig ? QVariant() : QVariant(datum.addDays(tage)),
                      zufall.prozent(15) ? 1 : 0,
                      programmierung ? 1 : 0,
                      zufall.prozent(25) ? 1 : 0,
                      (schule || zufall.prozent(20)) ? 1 : 0,
                      (!programmierung || zufall.prozent(20)) ? 1 : 0,
                      fahrkosten ? 1 : 0,
                      zufall.prozent(50) ? zufall.auswahl(Kopftexte()) : " ",
                      zufall.prozent(50) ? zufall.auswahl(Fusstexte()) : " ",
                      status,
                      status >= 20 ? 1 : 0,
                      datum,
                      status >= 20 ? QVariant(datum.addDays(tage + 1)) : QVariant(),
                      AnwenderWahl(zufall)});
        arbeitspositionenSchreiben(positionen, zufall, nr, jahr, datum, tage, schule);
        // Travel costs use a fixed 0.30 per kilometre and name the customer's place.
        if (fahrkosten)
            fahrten.zeile({nr, jahr, zufall.zahl(1, 3), 0.30, double(zufall.zahl(5, 150)),
                           "Fahrt nach " + bestand.kundenOrt.at(kunde),
                           Wochentag(datum.dayOfWeek()), Monatsname(datum.month())});
    }
}

// A printed invoice takes no more positions (sperren.sql): the invoices are written in
// groups, unprinted, their positions and travel costs several to a statement, and then the
// group's printed ones are marked printed, posted or cancelled, one statement per year and
// status. (On the file each statement into a table with rules costs a statement journal.)
constexpr int RechnungenJeGruppe = 64;

// The marks of a group's printed invoices: printed, posted (the posting date is written
// with the header), the status, and the day of the change, the day after the invoice's.
class Festschreibung {
public:
    // The statement is prepared once with RechnungenJeGruppe placeholders for numbers. A group
    // that is not full binds NULL to the unused ones, and "IN" never matches NULL, so those
    // placeholders mark nothing.
    explicit Festschreibung(data::Database& verbindung)
        : m_anweisung(verbindung.Prepare(
              "UPDATE RechnungsKopf SET GedrucktJN = 1, GebuchtJN = ?, Verarbeitungsstatus = ?, "
              "DatumAenderung = date(DatumAnlage, '+1 day') WHERE RechnungsJahr = ? AND "
              "RechnungsNr IN (" +
              QStringList(RechnungenJeGruppe, QStringLiteral("?")).join(", ") + ")")) {}

    // Numbers are collected per year and status, because each statement sets one year and one
    // status.
    void vormerken(int nr, int jahr, int status) { m_offen[{jahr, status}].append(nr); }

    // The bound values follow the placeholders: the posted flag (1 only for status 50), the
    // status, the year, then the numbers. Only the first RechnungenJeGruppe numbers of a key are
    // bound, so callers must run this before any key collects more. The map is cleared so the next
    // group starts empty.
    void ausfuehren() {
        for (auto it = m_offen.cbegin(); it != m_offen.cend(); ++it) {
            const auto [jahr, status] = it.key();
            QVariantList werte{status == 50 ? 1 : 0, status, jahr};
            for (int i = 0; i < RechnungenJeGruppe; ++i)
                werte.append(i < it.value().size() ? QVariant(it.value().at(i)) : QVariant());
            MitWertenAusfuehren(*m_anweisung, werte);
        }
        m_offen.clear();
    }

private:
    std::unique_ptr<data::Statement> m_anweisung;
    QMap<std::pair<int, int>, QList<int>> m_offen; // (year, status) -> numbers
};

void RechnungenSchreiben(data::Database& verbindung, const Bestand& bestand) {
    DemoZufall zufall(0x52454348);
    Einfueger koepfe(verbindung, "RechnungsKopf",
                     {"RechnungsNr",   "RechnungsJahr",    "Monat",
                      "KundenNr",      "ArbeitsNr",        "ZahlungsbedingungID",
                      "FahrtkostenJN", "MwStJN",           "MwSt",
                      "GutschriftJN",  "TagesPauschaleJN", "GedrucktJN",
                      "GebuchtJN",     "Buchungsdatum",    "Verarbeitungsstatus",
                      "Bemerkung",     "Kopftext",         "Fusstext",
                      "DatumAnlage",   "DatumAenderung",   "Anwender"});
    // Positions and travel costs are gathered into multi-row statements bounded by
    // DateiHoechstensWerte, and abschliessen writes what is still pending.
    Stapeleinfueger positionen(verbindung, "RechnungsPositionen",
                               {"RechnungsNr", "RechnungsJahr", "Position", "AnzahlStunden",
                                "Stundenlohn", "Tagespauschale", "TagesPauschaleJN", "Rabatt",
                                "Waehrung", "Taetigkeit", "MwSt", "OhneBerechnung"},
                               DateiHoechstensWerte);
    Stapeleinfueger fahrten(verbindung, "Fahrkosten",
                            {"RechnungsNr", "RechnungsJahr", "AnzahlFahrten", "Kilometerbetrag",
                             "GefahreneKilometer", "Positionstext", "Tag", "Monat"},
                            DateiHoechstensWerte);
    Festschreibung festschreibung(verbindung);
    // The order matters: positions and travel costs must be in the table before the same invoices
    // are marked printed.
    auto gruppeAbschliessen = [&] {
        positionen.abschliessen();
        fahrten.abschliessen();
        festschreibung.ausfuehren();
    };
    Einfueger mahnungen(verbindung, "Mahnvorschlag",
                        {"KundenNr", "RechnungsNr", "RechnungsJahr", "MahnstufenID", "DatumFK",
                         "DatumBU", "GedrucktJN", "DatumAnlage", "Anwender"});
    // The list is indexed by dunning level ID; these values stay in place for any level the
    // Mahnstufen table does not list.
    QList<int> nachfrist{0, 7, 7, 5};
    auto stufen = verbindung.Prepare("SELECT MahnstufenID, Nachfrist FROM Mahnstufen");
    while (stufen->step())
        nachfrist[stufen->value(0).toInt()] = stufen->value(1).toInt();

    for (int nr = 1; nr <= bestand.umfang; ++nr) {
        const QDate datum = VerteiltesDatum(nr - 1, bestand.umfang);
        const int jahr = datum.year();
        const int kunde = KundeWahl(zufall, bestand);
        const QString anwender = AnwenderWahl(zufall);
        const int status = rechnungsStatus(zufall);
        const bool gutschrift = zufall.prozent(6);
        const bool mwst = zufall.prozent(92);
        const bool tagespauschale = zufall.prozent(5);
        const bool fahrkosten = zufall.prozent(25);
        const QDate buchung = datum.addDays(zufall.zahl(7, 60));
        // An invoice with status 0 always refers to a report number; the others do so only in 30
        // percent of cases.
        QString bericht =
            zufall.prozent(70) ? "ohne Bericht" : QString::number(zufall.zahl(1, bestand.umfang));
        if (status == 0)
            bericht = QString::number(zufall.zahl(1, bestand.umfang));
        // Headers start unprinted and unposted with no change date. The status is capped by qMin,
        // so 200 and 50 are written as 10 while 0 stays 0, and Festschreibung later sets the final
        // value.
        koepfe.zeile({nr,
                      jahr,
                      datum.month(),
                      kunde,
                      bericht,
                      bestand.zahlungsbedingung.at(kunde),
                      fahrkosten ? 1 : 0,
                      mwst ? 1 : 0,
                      mwst ? "19" : "0",
                      gutschrift ? 1 : 0,
                      tagespauschale ? 1 : 0,
                      0,
                      0,
                      status == 50 ? QVariant(buchung) : QVariant(),
                      qMin(status, 10), // written, until the positions are in
                      status == 200 ? "Storniert: Rechnung doppelt erfasst" : "",
                      zufall.auswahl(Kopftexte()),
                      zufall.auswahl(Fusstexte()),
                      datum,
                      QVariant(),
                      anwender});

        const int anzahl = zufall.zahl(8, 12);
        for (int position = 1; position <= anzahl; ++position) {
            // Without VAT every position has rate 0; otherwise 10 percent of positions use 7 and
            // the rest 19.
            const double satz = !mwst ? 0.0 : zufall.prozent(10) ? 7.0 : 19.0;
            const double rabatt =
                zufall.prozent(85) ? 0.0 : zufall.auswahl(QList<double>{5.0, 10.0});
            // A flat-rate position puts a count of 1 to 3 in AnzahlStunden, an hourly rate of 0
            // and the flat amount with its flag set. Otherwise it bills half-hour steps at an
            // hourly rate, and 10 percent of positions carry 0.5 unbilled.
            if (tagespauschale)
                positionen.zeile({nr, jahr, position, double(zufall.zahl(1, 3)), 0.0,
                                  zufall.auswahl(QList<double>{680.0, 760.0, 840.0}), 1, rabatt,
                                  "€", zufall.auswahl(Taetigkeiten()), satz, 0.0});
            else
                positionen.zeile({nr, jahr, position, zufall.vielfaches(0.5, 8.0, 0.5),
                                  zufall.auswahl(QList<double>{65.0, 75.0, 85.0, 95.0, 110.0}), 0.0,
                                  0, rabatt, "€", zufall.auswahl(Taetigkeiten()), satz,
                                  zufall.prozent(10) ? 0.5 : 0.0});
        }
        if (fahrkosten)
            fahrten.zeile({nr, jahr, double(zufall.zahl(1, 4)), 0.30, double(zufall.zahl(10, 180)),
                           "Anfahrt nach " + bestand.kundenOrt.at(kunde),
                           Wochentag(datum.dayOfWeek()), Monatsname(datum.month())});
        // Statuses 0 and 10 are left as they were written in the header.
        if (status >= 20)
            festschreibung.vormerken(nr, jahr, status);

        // Printed, unpaid invoices are dunned, some up to the last level.
        if (status == 20 && !gutschrift && zufall.prozent(60)) {
            // Half of the dunned invoices stop at level 1; of the other half, 40 percent reach
            // level 3 and the rest level 2.
            const int stufen = zufall.prozent(50) ? (zufall.prozent(40) ? 3 : 2) : 1;
            for (int stufe = 1; stufe <= stufen; ++stufe) {
                // The levels are created 30, 51 and 72 days after the invoice. Each deadline adds
                // that level's grace period, and every level except the last is marked printed.
                const QDate erstellt = datum.addDays(30 + (stufe - 1) * 21);
                mahnungen.zeile({kunde, nr, jahr, stufe, erstellt,
                                 erstellt.addDays(nachfrist.at(stufe)), stufe < stufen ? 1 : 0,
                                 erstellt, anwender});
            }
        }
        // Closing a group after every 64th invoice (after 64, then 128 and so on) keeps each
        // (year, status) list within the statement's placeholders.
        if (nr % RechnungenJeGruppe == 0)
            gruppeAbschliessen();
    }
    // This final call writes the last partial group; when umfang is a multiple of 64 the marks are
    // already done, and ausfuehren loops over an empty map.
    gruppeAbschliessen();
}

} // namespace kalvento::installation::demo
