// The computed columns of the stored queries against figures worked out by hand: position
// values, invoice amounts in the views, the overview and the statistics (held to the
// invoicing's money rule over a table of invoices), the work report sums, the journal
// balances and the appointment selections.

#include "tst_berechnungen.h"

#include "rechnungsbetrag.h"
#include "testinstallation.h"

#include <QDate>
#include <QTest>
#include <QTime>
#include <functional>

using namespace kalvento;
using data::dbOpenSnapshot;

namespace {

// Inserts one row; the columns are the keys of werte (names written by the tests only).
void zeile(TestInstallation& inst, const QString& tabelle, const QVariantMap& werte) {
    // Each column gets one "?", so the values travel as parameters. QVariantMap keeps its keys
    // sorted, and keys() and values() come in that same order, so each placeholder lines up with
    // its column.
    QStringList platzhalter;
    for (qsizetype i = 0; i < werte.size(); ++i)
        platzhalter.append("?");
    inst.db().Execute("INSERT INTO " + tabelle + " (" + werte.keys().join(", ") + ") VALUES (" +
                          platzhalter.join(", ") + ")",
                      werte.values());
}

// Returns a copy of basis with every entry of aenderungen laid over it. A key already present gets
// the new value and a new key is added. Example: mit({{"Monat", 3}}, {{"Monat", 5},
// {"GutschriftJN", 1}}) gives Monat 5 and GutschriftJN 1.
QVariantMap mit(QVariantMap basis, const QVariantMap& aenderungen) {
    for (auto it = aenderungen.cbegin(); it != aenderungen.cend(); ++it)
        basis.insert(it.key(), it.value());
    return basis;
}

// Customer 1 "Herr Jürgen Müller, 34567 Lindenfeld" with the payment term of 8 discount days.
void kundeAnlegen(TestInstallation& inst) {
    // Customer number 1 is the one every header written by rechnung() and each Arbeitskopf below
    // points to.
    zeile(inst, "Kunden",
          {{"KundenNr", 1},
           {"AnredeID", 1},
           {"Name", "Müller"},
           {"Vorname", "Jürgen"},
           {"Strasse", "Am Anger 3"},
           {"plz", "34567"},
           {"Ort", "Lindenfeld"},
           {"ZahlungsbedingungID", 3}});
}

// An invoice of customer 1 in March 2025 by Administrator with VAT shown, printed unless
// aenderungen say otherwise. Its positions and travel costs (written by teile) go in while it
// is still unprinted, as the program writes them: the database refuses them afterwards.
void rechnung(TestInstallation& inst, int nr, const QVariantMap& aenderungen = {},
              const std::function<void()>& teile = {}) {
    // The header defaults. Any key in aenderungen replaces one of them or adds a further column,
    // such as GutschriftJN or Anwender.
    QVariantMap kopf = mit({{"RechnungsNr", nr},
                            {"RechnungsJahr", 2025},
                            {"Monat", 3},
                            {"KundenNr", 1},
                            {"ZahlungsbedingungID", 3},
                            {"MwStJN", 1},
                            {"MwSt", "19"},
                            {"FahrtkostenJN", 0},
                            {"Verarbeitungsstatus", 20},
                            {"GedrucktJN", 1},
                            {"DatumAnlage", QDate(2025, 3, 14)},
                            {"Anwender", "Administrator"}},
                           aenderungen);
    // The state columns are taken out of the header and written only after the parts.
    // Verarbeitungsstatus and GedrucktJN are in the defaults, so zustand always holds at least
    // these two. GebuchtJN and Buchungsdatum join only when the caller gives them.
    QVariantMap zustand;
    for (const char* spalte : {"Verarbeitungsstatus", "GedrucktJN", "GebuchtJN", "Buchungsdatum"})
        if (kopf.contains(spalte))
            zustand.insert(spalte, kopf.take(spalte));
    // The header goes in with a status of at most 10, so the parts can still be added. Example:
    // the default 20 is stored as 10 here and set back to 20 by the update below, while 0 stays 0.
    kopf.insert("Verarbeitungsstatus", qMin(zustand.value("Verarbeitungsstatus").toInt(), 10));
    zeile(inst, "RechnungsKopf", kopf);
    // Positions and travel costs are written here, between the unprinted insert and the status
    // update.
    if (teile)
        teile();
    // One "column = ?" per saved column in the map's key order, matching zustand.values(). The
    // invoice key is appended last for the WHERE clause. zustand is never empty, so the SET list
    // always has entries.
    QStringList setzen;
    for (const QString& spalte : zustand.keys())
        setzen << spalte + " = ?";
    inst.db().Execute("UPDATE RechnungsKopf SET " + setzen.join(", ") +
                          " WHERE RechnungsNr = ? AND RechnungsJahr = ?",
                      zustand.values() +
                          QVariantList{kopf.value("RechnungsNr"), kopf.value("RechnungsJahr")});
}

// Inserts one position of invoice nr. aenderungen add or override columns such as Rabatt,
// Tagespauschale or TagesPauschaleJN. jahr must be given for an invoice of another year than 2025,
// or the row points to a different header.
void position(TestInstallation& inst, int nr, int position, double stunden, double lohn,
              double mwst, const QVariantMap& aenderungen = {}, int jahr = 2025) {
    zeile(inst, "RechnungsPositionen",
          mit({{"RechnungsNr", nr},
               {"RechnungsJahr", jahr},
               {"Position", position},
               {"AnzahlStunden", stunden},
               {"Stundenlohn", lohn},
               {"MwSt", mwst},
               {"Taetigkeit", "Programmierung"}},
              aenderungen));
}

// Travel costs of trips x kilometres x amount per kilometre.
void fahrkosten(TestInstallation& inst, int nr, double fahrten, double km, double betrag,
                int jahr = 2025) {
    // The year must match the invoice's year, as for position(). Example: fahrkosten(inst, 1, 2,
    // 20, 0.5) is 2 × 20 × 0,5 = 20,00.
    zeile(inst, "Fahrkosten",
          {{"RechnungsNr", nr},
           {"RechnungsJahr", jahr},
           {"AnzahlFahrten", fahrten},
           {"GefahreneKilometer", km},
           {"Kilometerbetrag", betrag},
           {"Positionstext", "Anfahrt"},
           {"Tag", "Freitag"},
           {"Monat", "März"}});
}

// Opens a stored query by name with its named parameters set from werte. Each name is passed
// exactly as the test writes it.
data::Recordset abfrage(TestInstallation& inst, const QString& name, const QVariantMap& werte) {
    data::QueryDef def = inst.db().QueryDefs(name);
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        def.setParameter(it.key(), it.value());
    return def.OpenRecordset();
}

// An amount of a query column (euros as a number) as German text, "1.234,56".
QString euro(const QVariant& wert) {
    // Goes through Geld::ausDouble, so the text shows the amount as the money type rounds it. The
    // tests compare that text with hand figures and with the rule's own texts.
    return data::Geld::ausDouble(wert.toDouble()).zahl();
}

// One month row of a statistics query.
struct Monatszeile {
    // The four figures of one month, read from the columns AnzahlStunden, VorSteuer, GesamtUmsatz
    // and MwSt.
    double stunden = 0, vorSteuer = 0, gesamt = 0, mwst = 0;
};

// Runs a statistics query for one year and user and keys its rows by Monat. A later row with the
// same month replaces an earlier one in the map.
QMap<int, Monatszeile> statistik(TestInstallation& inst, const QString& name, int jahr,
                                 const QString& anwender) {
    data::Recordset rs = abfrage(inst, name, {{"prmJahr", jahr}, {"prmAnwender", anwender}});
    QMap<int, Monatszeile> monate;
    for (; !rs.Eof(); rs.MoveNext())
        monate.insert(rs.Fields("Monat").toInt(),
                      {rs.Fields("AnzahlStunden").toDouble(), rs.Fields("VorSteuer").toDouble(),
                       rs.Fields("GesamtUmsatz").toDouble(), rs.Fields("MwSt").toDouble()});
    return monate;
}

} // namespace

void BerechnungenTest::initTestCase() {
    // Runs the shared engine check once, before the first test builds an installation.
    TESTHILFE_ENGINE_BEREIT();
}

void BerechnungenTest::positionsWert_data() {
    QTest::addColumn<QVariant>("stunden");
    QTest::addColumn<double>("lohn");
    QTest::addColumn<double>("rabatt");
    QTest::addColumn<bool>("tagespauschaleJN");
    QTest::addColumn<double>("tagespauschale");
    QTest::addColumn<double>("erwartet");
    // 2,5 hours × 1234,5 = 3086,25.
    QTest::newRow("Stunden mal Lohn") << QVariant(2.5) << 1234.5 << 0.0 << false << 0.0 << 3086.25;
    // Rabatt is a percentage: 2 × 80 = 160, less 10 % gives 144.
    QTest::newRow("Rabatt in Prozent") << QVariant(2.0) << 80.0 << 10.0 << false << 0.0 << 144.0;
    // With the daily flag set, the count multiplies the daily rate instead of the hourly wage: 3 ×
    // 700 = 2100. For the row below, 2 × 700 = 1400, less 5 %, gives 1330.
    QTest::newRow("Tagespauschale statt Lohn")
        << QVariant(3.0) << 95.0 << 0.0 << true << 700.0 << 2100.0;
    QTest::newRow("Tagespauschale mit Rabatt")
        << QVariant(2.0) << 95.0 << 5.0 << true << 700.0 << 1330.0;
    // A daily rate without the flag is ignored: 2 × 95 = 190.
    QTest::newRow("Tagespauschale nicht angekreuzt")
        << QVariant(2.0) << 95.0 << 0.0 << false << 700.0 << 190.0;
    QTest::newRow("leere Anzahl") << QVariant() << 95.0 << 0.0 << false << 0.0 << 0.0;
}

void BerechnungenTest::positionsWert() {
    QFETCH(QVariant, stunden);
    QFETCH(double, lohn);
    QFETCH(double, rabatt);
    QFETCH(bool, tagespauschaleJN);
    QFETCH(double, tagespauschale);
    QFETCH(double, erwartet);
    // Each data row gets a fresh installation, so positions of earlier rows never add up.
    TestInstallation inst;
    kundeAnlegen(inst);
    // Written directly rather than through position(), so the count can be a NULL QVariant.
    rechnung(inst, 1, {}, [&] {
        zeile(inst, "RechnungsPositionen",
              {{"RechnungsNr", 1},
               {"RechnungsJahr", 2025},
               {"Position", 1},
               {"AnzahlStunden", stunden},
               {"Stundenlohn", lohn},
               {"Rabatt", rabatt},
               {"TagesPauschaleJN", tagespauschaleJN ? 1 : 0},
               {"Tagespauschale", tagespauschale}});
    });
    // The editor's list and the printed invoice value the position alike.
    QCOMPARE(inst.wert("SELECT Gesamt FROM qryRechnungsPositionenAnzeigen WHERE RechnungsJahr = "
                       "2025 AND RechnungsNr = 1")
                 .toDouble(),
             erwartet);
    // The printed invoice takes the number and year as parameters. With a single position, its
    // current first row is that position.
    data::Recordset gedruckt = abfrage(inst, "qryrptRechnungAnzeigen",
                                       {{"prmRechnungsNr", 1}, {"prmRechnungsJahr", 2025}});
    QCOMPARE(gedruckt.Fields("PositionsWert").toDouble(), erwartet);
}

// One invoice per case, valued by every stored query that shows an amount; each must give
// the cents of the money rule (RechnungsbetragBerechnen over the stored invoice) and the
// figures worked out by hand.
void BerechnungenTest::geldregelInAllenAbfragen_data() {
    // "Anzahl;Lohn;Tagespauschale;TagesPauschaleJN;Rabatt;MwSt" per position
    QTest::addColumn<QStringList>("positionen");
    QTest::addColumn<QString>("fahrt"); // "Fahrten;Km;Betrag", "" without a travel row
    QTest::addColumn<QVariantMap>("kopf");
    QTest::addColumn<QString>("netto");
    QTest::addColumn<QString>("mwst");
    QTest::addColumn<QString>("brutto");
    const QVariantMap mitFahrt{{"FahrtkostenJN", 1}};
    // Net 100 + 50 + travel 1 × 100 × 0,2 = 20, giving 170. VAT is 19 % of 100 (19,00), 19 % of
    // the travel at the invoice rate (3,80) and 7 % of 50 (3,50), together 26,30.
    QTest::newRow("zwei Sätze und Fahrtkosten")
        << QStringList{"1;100;0;0;0;19", "1;50;0;0;0;7"} << "1;100;0,2" << mitFahrt << "170,00"
        << "26,30"
        << "196,30";
    // Rounding before adding gives 3 × 21,38 = 64,14, where the exact sum 64,125 would give 64,13.
    // VAT 7 % of 64,14 is 4,4898, which rounds to 4,49.
    QTest::newRow("jede Position auf den Cent") // 21,375 → 21,38 each
        << QStringList{"0,25;85,5;0;0;0;7", "0,25;85,5;0;0;0;7", "0,25;85,5;0;0;0;7"} << ""
        << QVariantMap{} << "64,14"
        << "4,49"
        << "68,63";
    // 68,325 rounds half up to 68,33. 19 % of it is 12,9827, which rounds to 12,98.
    QTest::newRow("binär nicht darstellbar") // 1,5 × 45,55 = 68,325 exactly
        << QStringList{"1,5;45,55;0;0;0;19"} << "" << QVariantMap{} << "68,33"
        << "12,98"
        << "81,31";
    // 68,325 less 10 % is 61,4925, which rounds to 61,49. 19 % of it is 11,6831, which rounds to
    // 11,68.
    QTest::newRow("Rabatt") // 61,4925
        << QStringList{"1,5;45,55;0;0;10;19"} << "" << QVariantMap{} << "61,49"
        << "11,68"
        << "73,17";
    // The daily rate replaces the wage of 999: 2 × 480 = 960. 19 % of it is 182,40.
    QTest::newRow("Tagespauschale")
        << QStringList{"2;999;480;1;0;19"} << "" << QVariantMap{} << "960,00"
        << "182,40"
        << "1.142,40";
    QTest::newRow("MwSt einmal je Satz") // 0,63 × 19 % = 0,1197, not 3 × 0,04
        << QStringList{"1;0,21;0;0;0;19", "1;0,21;0;0;0;19", "1;0,21;0;0;0;19"} << ""
        << QVariantMap{} << "0,63"
        << "0,12"
        << "0,75";
    // Net 80 + travel 2 × 10 × 1 = 20. MwStJN 0 drops all VAT, even though the position carries 19
    // %.
    QTest::newRow("ohne MwSt") << QStringList{"1;80;0;0;0;19"} << "2;10;1"
                               << QVariantMap{{"FahrtkostenJN", 1}, {"MwStJN", 0}} << "100,00"
                               << "0,00"
                               << "100,00";
    // A travel row exists, but FahrtkostenJN keeps its default 0, so only the 100 counts.
    QTest::newRow("Fahrtkosten nicht berechnet")
        << QStringList{"1;100;0;0;0;19"} << "1;100;0,2" << QVariantMap{} << "100,00"
        << "19,00"
        << "119,00";
    // Travel 2 × 35 × 0,3 = 21. VAT is 19,00 on the position + 1,47 on the travel = 20,47.
    QTest::newRow("Fahrtkosten zum Satz der Rechnung") // 7 % on 21,00
        << QStringList{"1;100;0;0;0;19"} << "2;35;0,3"
        << QVariantMap{{"FahrtkostenJN", 1}, {"MwSt", "7"}} << "121,00"
        << "20,47"
        << "141,47";
    // VAT is 7,00 on the position + 1,90 on 10 travel = 8,90.
    QTest::newRow("Satz der Rechnung leer") // the standard rate 19 % on the travel costs
        << QStringList{"1;100;0;0;0;7"} << "1;10;1"
        << QVariantMap{{"FahrtkostenJN", 1}, {"MwSt", ""}} << "110,00"
        << "8,90"
        << "118,90";
    // VAT is 7,50 + 1,90 = 9,40, so the rate text "7,5" is read with its comma as seven and a
    // half.
    QTest::newRow("Satz der Rechnung mit Komma") // 7,5 % on 100,00 and 19 % on 10,00
        << QStringList{"1;10;0;0;0;19"} << "1;100;1"
        << QVariantMap{{"FahrtkostenJN", 1}, {"MwSt", "7,5"}} << "110,00"
        << "9,40"
        << "119,40";
    // With no positions, net is only 3 × 33,3 × 0,3 = 29,97. 19 % of it is 5,6943, which rounds to
    // 5,69.
    QTest::newRow("nur Fahrtkosten") << QStringList{} << "3;33,3;0,3" << mitFahrt << "29,97"
                                     << "5,69"
                                     << "35,66";
}

void BerechnungenTest::geldregelInAllenAbfragen() {
    QFETCH(QStringList, positionen);
    QFETCH(QString, fahrt);
    QFETCH(QVariantMap, kopf);
    QFETCH(QString, netto);
    QFETCH(QString, mwst);
    QFETCH(QString, brutto);
    // Reads the rows' German decimal texts, such as "0,25" as 0.25, through the program's decimal
    // parser.
    auto zahl = [](const QString& text) { return data::Dezimal::ausText(text)->alsDouble(); };
    TestInstallation inst;
    kundeAnlegen(inst);
    // Positions are numbered from 1 in list order.
    rechnung(inst, 7, kopf, [&] {
        int nr = 0;
        for (const QString& p : positionen) {
            const QStringList w = p.split(';');
            // Field order of a row: w[0] count, w[1] wage, w[2] daily rate, w[3] daily flag, w[4]
            // discount, w[5] VAT rate.
            position(inst, 7, ++nr, zahl(w[0]), zahl(w[1]), zahl(w[5]),
                     {{"Tagespauschale", zahl(w[2])},
                      {"TagesPauschaleJN", w[3].toInt()},
                      {"Rabatt", zahl(w[4])}});
        }
        if (!fahrt.isEmpty()) {
            const QStringList w = fahrt.split(';');
            fahrkosten(inst, 7, zahl(w[0]), zahl(w[1]), zahl(w[2]));
        }
    });
    // Reads the stored invoice back and applies the money rule. Its cents are the reference for
    // each query below, and the hand figures check the rule itself.
    const invoicing::Rechnungsbetrag regel =
        invoicing::RechnungsbetragBerechnen(invoicing::RechnungswerteLesen(inst.db(), 7, 2025));
    QCOMPARE(regel.netto().zahl(), netto);
    QCOMPARE(regel.mwst().zahl(), mwst);
    QCOMPARE(regel.brutto().zahl(), brutto);

    // The cents view must give exactly the rule's whole cents for net and VAT.
    data::Recordset betraege = inst.db().OpenRecordset(
        "SELECT NettoCent, MwStCent FROM qryRechnungsBetraege WHERE RechnungsJahr = 2025 AND "
        "RechnungsNr = 7",
        dbOpenSnapshot);
    QCOMPARE(betraege.Fields("NettoCent").toLongLong(), regel.netto().cent());
    QCOMPARE(betraege.Fields("MwStCent").toLongLong(), regel.mwst().cent());

    // prmMonat "*" selects all months. The single invoice is the row read.
    data::Recordset uebersicht =
        abfrage(inst, "qryprmRechnungsUebersicht", {{"prmJahr", 2025}, {"prmMonat", "*"}});
    QCOMPARE(euro(uebersicht.Fields("Netto")), netto);
    QCOMPARE(euro(uebersicht.Fields("Steuer")), mwst);
    QCOMPARE(euro(uebersicht.Fields("Gesamtbetrag")), brutto);
    // In the overview, Brutto is the positions' net before travel and Fahrpreis the travel price,
    // matching the rule's positionenNetto and fahrpreis.
    QCOMPARE(euro(uebersicht.Fields("Brutto")), regel.positionenNetto.zahl());
    QCOMPARE(euro(uebersicht.Fields("Fahrpreis")), regel.fahrpreis.zahl());

    // Each statistics query must hold exactly one month row for this single invoice, whichever
    // month it files it under.
    for (const char* name :
         {"qryrptMonatsStatistikRechnungen", "qryrptMonatsStatistikRechnungenBuchung"}) {
        const QMap<int, Monatszeile> monate = statistik(inst, name, 2025, "Administrator");
        QCOMPARE(monate.size(), 1);
        const Monatszeile zeile = monate.first();
        QCOMPARE(euro(zeile.vorSteuer), netto);
        QCOMPARE(euro(zeile.mwst), mwst);
        QCOMPARE(euro(zeile.gesamt), brutto);
    }

    // The printed invoice values its rows by the rule: the same rows give the same cents.
    data::Recordset gedruckt = abfrage(inst, "qryrptRechnungAnzeigen",
                                       {{"prmRechnungsNr", 7}, {"prmRechnungsJahr", 2025}});
    // Rebuilds the rule's input from the printed rows. Each row gives one position, and the header
    // flag and rate are taken from each row, so the last row's values remain.
    invoicing::Rechnungswerte zeilen;
    data::Geld positionswerte;
    for (; !gedruckt.Eof(); gedruckt.MoveNext()) {
        auto spalte = [&](const char* name) { return gedruckt.Fields(QString::fromLatin1(name)); };
        zeilen.positionen.push_back(invoicing::PositionswertLesen(spalte));
        // Each row's PositionsWert is rounded to money before adding. The total must equal the
        // rule's positions net.
        positionswerte += data::Geld::ausDouble(gedruckt.Fields("PositionsWert").toDouble());
        zeilen.mwstJN = gedruckt.Fields("MwStJN").toBool();
        zeilen.kopfSatz = invoicing::KopfSatzAusWert(gedruckt.Fields("KopfMwSt"));
    }
    QCOMPARE(positionswerte, regel.positionenNetto);
    // One printed row per position. In the travel-only case the report has no rows, and both sums
    // are zero.
    QCOMPARE(int(zeilen.positionen.size()), positionen.size());
}

// The rows of the printed invoice: customer, payment term and travel costs on every row,
// so the rows form one group.
void BerechnungenTest::zeilenDerGedrucktenRechnung() {
    TestInstallation inst;
    kundeAnlegen(inst);
    rechnung(inst, 1, {{"FahrtkostenJN", 1}}, [&] {
        position(inst, 1, 1, 1.0, 100.0, 19.0);
        position(inst, 1, 2, 2.0, 25.0, 7.0);
        // Travel 2 × 20 × 0,5 = 20,00, which every row shows as FahrPreis.
        fahrkosten(inst, 1, 2, 20, 0.5);
    });
    data::Recordset rs = abfrage(inst, "qryrptRechnungAnzeigen",
                                 {{"prmRechnungsNr", 1}, {"prmRechnungsJahr", 2025}});
    // Two positions give two rows; the travel costs add no row of their own. The single-value
    // checks below read the first row.
    QCOMPARE(rs.RecordCount(), 2);
    // Anrede comes from the customer's AnredeID 1, and Skontotage and Zahlungsbedingung from
    // payment term 3.
    QCOMPARE(rs.Fields("Anrede"), QVariant("Herr"));
    QCOMPARE(rs.Fields("Name"), QVariant("Müller"));
    QCOMPARE(rs.Fields("Skontotage"), QVariant(8));
    QCOMPARE(rs.Fields("Zahlungsbedingung"), QVariant("8 Tage 2 % Skonto, 30 Tage netto"));
    QCOMPARE(rs.Fields("DatumAnlage"), QVariant(QDate(2025, 3, 14)));
    QCOMPARE(rs.Fields("KopfMwSt"), QVariant("19"));
    for (; !rs.Eof(); rs.MoveNext()) {
        QCOMPARE(rs.Fields("FahrPreis").toDouble(), 20.0);
        QCOMPARE(rs.Fields("AnzahlFahrten").toDouble(), 2.0);
        QCOMPARE(rs.Fields("Positionstext"), QVariant("Anfahrt"));
    }
}

void BerechnungenTest::uebersicht_data() {
    QTest::addColumn<QVariantMap>("kopf");
    QTest::addColumn<QList<QPointF>>("positionen"); // (net value, VAT rate)
    QTest::addColumn<bool>("mitFahrkosten");        // a travel-cost row of 20,00
    QTest::addColumn<QString>("brutto");            // (Brutto + Fahrpreis) x (1 + MwSt / 100)
    QTest::addColumn<QString>("netto");
    QTest::addColumn<bool>("fahrpreisLeer");
    QTest::newRow("100 zu 19 %") << QVariantMap{} << QList<QPointF>{{100, 19}} << false << "119.00"
                                 << "100.00" << true;
    // (100 + 20) × 1,19 = 142,80, with net 120,00.
    QTest::newRow("100 zu 19 % und 20 Fahrkosten")
        << QVariantMap{{"FahrtkostenJN", 1}} << QList<QPointF>{{100, 19}} << true << "142.80"
        << "120.00" << false;
    // The overview's MwSt column is the blended rate (19,00 + 3,50) / 150 = 15 %, so (150 + 0) ×
    // 1,15 gives 172,50.
    QTest::newRow("gemischte Sätze")
        << QVariantMap{} << QList<QPointF>{{100, 19}, {50, 7}} << false << "172.50"
        << "150.00" << true;
    // A travel row without FahrtkostenJN leaves Fahrpreis NULL, and the gross stays 100 × 1,19.
    QTest::newRow("Fahrkosten nicht berechnet")
        << QVariantMap{{"FahrtkostenJN", 0}} << QList<QPointF>{{100, 19}} << true << "119.00"
        << "100.00" << true;
    // Without VAT, MwSt reads as 0, so gross equals net: 100 + 20 = 120,00.
    QTest::newRow("ohne MwSt") << QVariantMap{{"MwStJN", 0}, {"FahrtkostenJN", 1}}
                               << QList<QPointF>{{100, 19}} << true << "120.00"
                               << "120.00" << false;
    // Without positions, every sum reads as 0 and Fahrpreis stays NULL.
    QTest::newRow("ohne Positionen") << QVariantMap{} << QList<QPointF>{} << false << "0.00"
                                     << "0.00" << true;
}

void BerechnungenTest::uebersicht() {
    QFETCH(QVariantMap, kopf);
    QFETCH(QList<QPointF>, positionen);
    QFETCH(bool, mitFahrkosten);
    QFETCH(QString, brutto);
    QFETCH(QString, netto);
    QFETCH(bool, fahrpreisLeer);
    TestInstallation inst;
    kundeAnlegen(inst);
    rechnung(inst, 7, kopf, [&] {
        for (int i = 0; i < positionen.size(); ++i)
            position(inst, 7, i + 1, 1.0, positionen.at(i).x(), positionen.at(i).y());
        if (mitFahrkosten)
            fahrkosten(inst, 7, 2, 20, 0.5);
    });

    data::Recordset rs =
        abfrage(inst, "qryprmRechnungsUebersicht", {{"prmJahr", 2025}, {"prmMonat", "*"}});
    QCOMPARE(rs.RecordCount(), 1);
    const QVariant fahrpreis = rs.Fields("Fahrpreis");
    // fahrpreisLeer expects an invalid QVariant, that is SQL NULL, not 0.
    QCOMPARE(!fahrpreis.isValid(), fahrpreisLeer);
    // Recomputes the gross the way the overview's users see it, from the query's own Brutto,
    // Fahrpreis and MwSt columns.
    const double angezeigt = (rs.Fields("Brutto").toDouble() + fahrpreis.toDouble()) *
                             (1 + rs.Fields("MwSt").toDouble() / 100);
    QCOMPARE(QString::number(angezeigt, 'f', 2), brutto);
    QCOMPARE(QString::number(rs.Fields("Netto").toDouble(), 'f', 2), netto);
    QCOMPARE(rs.Fields("RechnungsNr"), QVariant(7));
    QCOMPARE(rs.Fields("Name"), QVariant("Müller"));
    QCOMPARE(rs.Fields("Skontotage"), QVariant(8));
    // The default status 20 shows as "Gedruckt".
    QCOMPARE(rs.Fields("Status"), QVariant("Gedruckt"));
    QCOMPARE(rs.Fields("GedrucktJN"), QVariant(true));
}

void BerechnungenTest::uebersichtNachMonat() {
    TestInstallation inst;
    kundeAnlegen(inst);
    // The status for invoices 1 to 5. The expected texts below give the label the query shows for
    // each value.
    const QList<int> status{0, 10, 20, 50, 200};
    for (int nr = 1; nr <= 5; ++nr)
        rechnung(inst, nr,
                 {{"Monat", nr <= 3 ? 3 : 4}, {"Verarbeitungsstatus", status.at(nr - 1)}});
    // Invoice 6 is of 2024 and must not appear for prmJahr 2025.
    rechnung(inst, 6, {{"RechnungsJahr", 2024}});
    // Builds "RechnungsNr:Status" pairs in the query's row order.
    auto nummern = [&](const QVariant& monat) {
        data::Recordset rs =
            abfrage(inst, "qryprmRechnungsUebersicht", {{"prmJahr", 2025}, {"prmMonat", monat}});
        QStringList liste;
        for (; !rs.Eof(); rs.MoveNext())
            liste.append(rs.Fields("RechnungsNr").toString() + ":" +
                         rs.Fields("Status").toString());
        return liste.join(' ');
    };
    // "*" lists every month of the year, including the cancelled invoice with status 200.
    QCOMPARE(nummern("*"), QString("1:Aus Arbeitsbericht 2:Erfasst 3:Gedruckt 4:Gebucht "
                                   "5:Storniert"));
    QCOMPARE(nummern("3"), QString("1:Aus Arbeitsbericht 2:Erfasst 3:Gedruckt"));
    QCOMPARE(nummern("4"), QString("4:Gebucht 5:Storniert"));
    // December has no invoices, so the list is empty.
    QCOMPARE(nummern("12"), QString());
}

void BerechnungenTest::statistikNachRechnungsdatum() {
    TestInstallation inst;
    kundeAnlegen(inst);
    // March: 100 at 19 %, 50 at 7 % and travel 20, hours 1 + 2.
    rechnung(inst, 1, {{"FahrtkostenJN", 1}}, [&] {
        position(inst, 1, 1, 1.0, 100.0, 19.0);
        position(inst, 1, 2, 2.0, 25.0, 7.0);
        fahrkosten(inst, 1, 2, 20, 0.5);
    });
    // March: a credit note of 100 at 19 % (2 hours) reduces the revenue.
    rechnung(inst, 2, {{"GutschriftJN", 1}}, [&] { position(inst, 2, 1, 2.0, 50.0, 19.0); });
    // Cancelled and other users' invoices do not count.
    rechnung(inst, 3, {{"Verarbeitungsstatus", 200}},
             [&] { position(inst, 3, 1, 5.0, 100.0, 19.0); });
    rechnung(inst, 4, {{"Anwender", "Hartmann"}}, [&] { position(inst, 4, 1, 5.0, 100.0, 19.0); });
    // May: without VAT.
    rechnung(inst, 5, {{"Monat", 5}, {"MwStJN", 0}, {"Verarbeitungsstatus", 10}},
             [&] { position(inst, 5, 1, 1.0, 80.0, 19.0); });

    const QMap<int, Monatszeile> monate =
        statistik(inst, "qryrptMonatsStatistikRechnungen", 2025, "Administrator");
    // Invoices 3 (cancelled) and 4 (other user) are left out; invoice 5 gives May. No other month
    // has rows.
    QCOMPARE(monate.keys(), (QList<int>{3, 5}));
    // The travel costs bear VAT at the invoice's rate: 19 + 3,50 + 3,80 - 19.
    QCOMPARE(QString::number(monate[3].vorSteuer, 'f', 2), QString("70.00"));
    QCOMPARE(QString::number(monate[3].mwst, 'f', 2), QString("7.30"));
    QCOMPARE(QString::number(monate[3].gesamt, 'f', 2), QString("77.30"));
    // Hours: 1 + 2 from invoice 1 less the credit note's 2 gives 1. The travel row adds no hours.
    QCOMPARE(monate[3].stunden, 1.0);
    // Invoice 5, with status 10, still counts. MwStJN 0 gives no VAT, although its position
    // carries 19 %.
    QCOMPARE(monate[5].vorSteuer, 80.0);
    QCOMPARE(monate[5].mwst, 0.0);
    QCOMPARE(monate[5].gesamt, 80.0);

    // Each row also returns the user and year it was filtered by.
    data::Recordset rs = abfrage(inst, "qryrptMonatsStatistikRechnungen",
                                 {{"prmJahr", 2025}, {"prmAnwender", "Administrator"}});
    QCOMPARE(rs.Fields("Anwender"), QVariant("Administrator"));
    QCOMPARE(rs.Fields("RechnungsJahr").toInt(), 2025);
    // No invoice of 2024 exists, so that year is empty.
    QVERIFY(statistik(inst, "qryrptMonatsStatistikRechnungen", 2024, "Administrator").isEmpty());
}

void BerechnungenTest::statistikNachBuchungsdatum() {
    TestInstallation inst;
    kundeAnlegen(inst);
    rechnung(inst, 1,
             {{"GebuchtJN", 1}, {"Verarbeitungsstatus", 50}, {"Buchungsdatum", QDate(2025, 4, 2)}},
             [&] { position(inst, 1, 1, 1.0, 100.0, 19.0); });
    // printed, not posted: month 0
    rechnung(inst, 2, {}, [&] { position(inst, 2, 1, 1.0, 50.0, 19.0); });
    // Invoiced in 2024, posted in January 2025.
    rechnung(inst, 3,
             {{"RechnungsJahr", 2024},
              {"GebuchtJN", 1},
              {"Verarbeitungsstatus", 50},
              {"Buchungsdatum", QDate(2025, 1, 10)}},
             [&] { position(inst, 3, 1, 1.0, 200.0, 19.0, {}, 2024); });
    // Invoiced in 2025, posted in 2026.
    rechnung(inst, 4,
             {{"GebuchtJN", 1}, {"Verarbeitungsstatus", 50}, {"Buchungsdatum", QDate(2026, 1, 5)}},
             [&] { position(inst, 4, 1, 1.0, 400.0, 19.0); });

    const QMap<int, Monatszeile> monate =
        statistik(inst, "qryrptMonatsStatistikRechnungenBuchung", 2025, "Administrator");
    // Rows are keyed by posting month within the posting year. The printed, unposted invoice 2 of
    // 2025 falls into month 0. Invoice 3 of 2024 counts in January 2025, when it was posted.
    // Invoice 4 moves to 2026.
    QCOMPARE(monate.keys(), (QList<int>{0, 1, 4}));
    QCOMPARE(monate[0].vorSteuer, 50.0);
    QCOMPARE(monate[1].vorSteuer, 200.0);
    QCOMPARE(monate[4].vorSteuer, 100.0);
    // 100 × 1,19 = 119,00.
    QCOMPARE(QString::number(monate[4].gesamt, 'f', 2), QString("119.00"));
    const QMap<int, Monatszeile> folgejahr =
        statistik(inst, "qryrptMonatsStatistikRechnungenBuchung", 2026, "Administrator");
    // Only invoice 4, posted in January 2026, appears in the next year.
    QCOMPARE(folgejahr.keys(), (QList<int>{1}));
    QCOMPARE(folgejahr[1].vorSteuer, 400.0);
}

void BerechnungenTest::rechnungstext() {
    TestInstallation inst;
    kundeAnlegen(inst);
    rechnung(inst, 12, {{"RechnungsJahr", 2010}});
    rechnung(inst, 1, {{"RechnungsJahr", 2010}});
    // Filters on the text "2010-12" built from year and number. Of invoices 12 and 1 of 2010, only
    // 12 matches.
    data::Recordset rs = inst.db().OpenRecordset(
        "SELECT * FROM qryRechnungsDaten WHERE RechnungsNr1 = ?", dbOpenSnapshot, 0, {"2010-12"});
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields("RechnungsNr"), QVariant(12));
    QCOMPARE(rs.Fields("KundenNr"), QVariant(1));
    QCOMPARE(rs.Fields("Anrede"), QVariant("Herr"));
    QCOMPARE(rs.Fields("Vorname"), QVariant("Jürgen"));
    QCOMPARE(rs.Fields("Ort"), QVariant("Lindenfeld"));
}

void BerechnungenTest::mahnung() {
    TestInstallation inst;
    kundeAnlegen(inst);
    rechnung(inst, 12, {{"RechnungsJahr", 2010}});
    // A dunning proposal of level 2 for invoice 12. The query adds the level's name, fee and grace
    // period.
    zeile(inst, "Mahnvorschlag",
          {{"KundenNr", 1},
           {"RechnungsNr", 12},
           {"RechnungsJahr", 2010},
           {"MahnstufenID", 2},
           {"DatumFK", QDate(2010, 5, 10)},
           {"DatumBU", QDate(2010, 5, 17)},
           {"DatumAnlage", QDate(2010, 5, 10)},
           {"Anwender", "Administrator"}});
    data::Recordset rs =
        abfrage(inst, "qryrptMahnungen",
                {{"prmRechnungsnr", 12}, {"prmRechnungsJahr", 2010}, {"prmMahnstufenID", 2}});
    QCOMPARE(rs.RecordCount(), 1);
    // Level 2 is shown as "1. Mahnung", with a fee of 5 and 7 days' grace.
    QCOMPARE(rs.Fields("Bezeichnung"), QVariant("1. Mahnung"));
    QCOMPARE(rs.Fields("Mahngebuehr").toDouble(), 5.0);
    QCOMPARE(rs.Fields("Nachfrist"), QVariant(7));
    QCOMPARE(rs.Fields("Name"), QVariant("Müller"));
    QCOMPARE(rs.Fields("DatumAnlage"), QVariant(QDate(2010, 5, 10)));
    // Asking for level 1 finds nothing, since the proposal is for level 2 only.
    QCOMPARE(abfrage(inst, "qryrptMahnungen",
                     {{"prmRechnungsNr", 12}, {"prmRechnungsjahr", 2010}, {"prmMahnstufenID", 1}})
                 .RecordCount(),
             0);
}

void BerechnungenTest::arbeitsbericht() {
    TestInstallation inst;
    kundeAnlegen(inst);
    // Class 2 of customer 1. Position 1 refers to it; position 2's KlassenID 0 has no class.
    zeile(inst, "Schulklassen",
          {{"KundenNr", 1}, {"KlassenID", 2}, {"Klasse", "7c"}, {"Raum", "Raum 1.12"}});
    zeile(inst, "Arbeitskopf",
          {{"ArbeitsNr", 4},
           {"ArbeitsJahr", 2025},
           {"Monat", 3},
           {"KundenNr", 1},
           {"EintaegigJN", 1},
           {"FahrkostenJN", 1},
           {"DatumVon", QDate(2025, 3, 3)},
           {"Verarbeitungsstatus", 20},
           {"Anwender", "Administrator"}});
    zeile(inst, "ArbeitsPositionen",
          {{"ArbeitsNr", 4},
           {"ArbeitsJahr", 2025},
           {"Position", 1},
           {"AnzahlStunden", 2.0},
           {"Kostenmit", 2.0},
           {"KostenOhne", 0.0},
           {"Stundenlohn", 85.0},
           {"KlassenID", 2},
           {"Beginn", "08:00"},
           {"Ende", "10:00"},
           {"Datum", QDate(2025, 3, 3)}});
    zeile(inst, "ArbeitsPositionen",
          {{"ArbeitsNr", 4},
           {"ArbeitsJahr", 2025},
           {"Position", 2},
           {"AnzahlStunden", 1.5},
           {"Kostenmit", 1.0},
           {"KostenOhne", 0.5},
           {"Stundenlohn", 85.0},
           {"KlassenID", 0},
           {"Beginn", "10:30"},
           {"Ende", "12:00"},
           {"Datum", QDate(2025, 3, 3)}});
    zeile(inst, "ArbeitsFahrkosten",
          {{"ArbeitsNr", 4},
           {"ArbeitsJahr", 2025},
           {"AnzahlFahrten", 2},
           {"Kilometerbetrag", 0.3},
           {"GefahreneKilometer", 42.0},
           {"Tag", "Montag"},
           {"Monat", "März"}});

    data::Recordset rs = abfrage(inst, "qryrptArbeitsberichtAnzeigen",
                                 {{"prmArbeitsNr", 4}, {"prmArbeitsJahr", 2025}});
    // Sums over all rows: 2 + 1,5 hours = 3,5, and KostenOhne 0 + 0,5 = 0,5.
    double gesamt = 0, ohne = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        gesamt += rs.Fields("ArbeitszeitGesamt").toDouble();
        ohne += rs.Fields("KostenOhne").toDouble();
        // The travel figures repeat on each position row.
        QCOMPARE(rs.Fields("AnzahlFahrten"), QVariant(2));
        QCOMPARE(rs.Fields("Name"), QVariant("Müller"));
    }
    QCOMPARE(gesamt, 3.5);
    QCOMPARE(ohne, 0.5);

    data::Recordset schule = abfrage(inst, "qryrptArbeitsberichtAnzeigenSchule",
                                     {{"prmArbeitsNr", 4}, {"prmArbeitsJahr", 2025}});
    // The school variant keeps the position without a class. Its Klasse comes back NULL rather
    // than dropping the row.
    QCOMPARE(schule.RecordCount(), 2);
    QCOMPARE(schule.Fields("Klasse"), QVariant("7c"));
    QCOMPARE(schule.Fields("Raum"), QVariant("Raum 1.12"));
    // Beginn, stored as the text "08:00", comes back as a time. The first row read is position 1.
    QCOMPARE(schule.Fields("Beginn"), QVariant(QTime(8, 0)));
    schule.MoveNext();
    QVERIFY(!schule.Fields("Klasse").isValid());

    // Monat comes back as the name "März" rather than the header's number 3, and Tag as "Montag".
    data::Recordset kopf = abfrage(inst, "qryArbeitsKopf",
                                   {{"prmArbeitsJahr", 2025}, {"prmAnwender", "Administrator"}});
    QCOMPARE(kopf.RecordCount(), 1);
    QCOMPARE(kopf.Fields("Monat"), QVariant("März"));
    QCOMPARE(kopf.Fields("Tag"), QVariant("Montag"));
    QCOMPARE(kopf.Fields("Anrede"), QVariant("Herr"));
}

void BerechnungenTest::arbeitsstatistik() {
    TestInstallation inst;
    // No customer is needed: only headers and positions feed the work statistics.
    zeile(inst, "Arbeitskopf", {{"ArbeitsNr", 1}, {"ArbeitsJahr", 2025}, {"Anwender", "Jäger"}});
    zeile(inst, "Arbeitskopf", {{"ArbeitsNr", 2}, {"ArbeitsJahr", 2024}, {"Anwender", "Jäger"}});
    // Each list is (ArbeitsNr, ArbeitsJahr, Position, Datum, AnzahlStunden, Kostenmit,
    // KostenOhne), in the order of the INSERT columns.
    const QList<QVariantList> positionen{{1, 2025, 1, QDate(2025, 3, 3), 8.0, 7.5, 0.5},
                                         {1, 2025, 2, QDate(2025, 3, 4), 4.0, 4.0, 0.0},
                                         {1, 2025, 3, QDate(2025, 6, 1), 2.0, 1.0, 1.0},
                                         {1, 2025, 4, QVariant(), 1.0, 1.0, 0.0},
                                         {2, 2024, 1, QDate(2024, 3, 1), 9.0, 9.0, 0.0}};
    for (const QVariantList& p : positionen)
        inst.db().Execute("INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position, Datum, "
                          "AnzahlStunden, Kostenmit, KostenOhne) VALUES (?, ?, ?, ?, ?, ?, ?)",
                          p);
    // The lower-case "jäger" still matches headers of "Jäger", so the user comparison ignores
    // case, including for ä.
    data::Recordset rs = abfrage(inst, "qryrptMonatsStatistikArbeitsberichte",
                                 {{"prmJahr", 2025}, {"prmAnwender", "jäger"}});
    QStringList zeilen;
    for (; !rs.Eof(); rs.MoveNext())
        zeilen.append(QString("%1:%2/%3/%4")
                          .arg(rs.Fields("Monat").toInt())
                          .arg(rs.Fields("AnzahlStunden").toDouble())
                          .arg(rs.Fields("Kostenmit").toDouble())
                          .arg(rs.Fields("KostenOhne").toDouble()));
    // One row per month of Datum, in month order. The undated position counts as month 0. The two
    // March days give 8 + 4 = 12 hours, 7,5 + 4 = 11,5 and 0,5 + 0 = 0,5. Header 2 of 2024 is left
    // out.
    QCOMPARE(zeilen.join(' '), QString("0:1/1/0 3:12/11.5/0.5 6:2/1/1"));
}

void BerechnungenTest::arbeitsuebersicht() {
    TestInstallation inst;
    kundeAnlegen(inst);
    // Statuses 10, 20 and 50 show as Erfasst, Gedruckt and Abgerechnet. Number 3 falls in May.
    const QList<int> status{10, 20, 50};
    for (int nr = 1; nr <= 3; ++nr)
        zeile(inst, "Arbeitskopf",
              {{"ArbeitsNr", nr},
               {"ArbeitsJahr", 2025},
               {"Monat", nr == 3 ? 5 : 3},
               {"KundenNr", 1},
               {"Verarbeitungsstatus", status.at(nr - 1)},
               {"Anwender", "Administrator"}});
    auto liste = [&](const QString& monat) {
        data::Recordset rs =
            abfrage(inst, "qryprmArbeitsuebersicht",
                    {{"prmAnwender", "Administrator"}, {"prmJahr", 2025}, {"prmMonat", monat}});
        QStringList zeilen;
        for (; !rs.Eof(); rs.MoveNext())
            zeilen.append(rs.Fields("ArbeitsNr").toString() + ":" + rs.Fields("Status").toString() +
                          ":" + rs.Fields("Name").toString());
        return zeilen.join(' ');
    };
    QCOMPARE(liste("*"), QString("1:Erfasst:Müller 2:Gedruckt:Müller 3:Abgerechnet:Müller"));
    // Month 3 leaves out number 3 of May.
    QCOMPARE(liste("3"), QString("1:Erfasst:Müller 2:Gedruckt:Müller"));
}

void BerechnungenTest::monatsbestand() {
    TestInstallation inst;
    // A negative amount is booked as "S", any other amount as "H". The document date is the 5th of
    // the month.
    auto buchung = [&](int nr, int jahr, int monat, double anfang, double betrag) {
        zeile(inst, "Buchungsjournal",
              {{"RechnungsNr", nr},
               {"RechnungsJahr", jahr},
               {"Monat", monat},
               {"Monatsanfangsbestand", anfang},
               {"Betrag", betrag},
               {"SollHaben", betrag < 0 ? "S" : "H"},
               {"BelegDatum", QDate(jahr, monat, 5)}});
    };
    buchung(1, 2024, 12, 900.0, -100.0);
    // Two March entries with the same opening balance. The previous-month query gives one row with
    // their sum −250 + 50 = −200.
    buchung(2, 2025, 3, 500.0, -250.0);
    buchung(3, 2025, 3, 500.0, 50.0);

    data::Recordset maerz =
        abfrage(inst, "qryprmMonatsBestandVormonat", {{"prmJahr", 2025}, {"prmMonat", 3}});
    QCOMPARE(maerz.RecordCount(), 1);
    QCOMPARE(maerz.Fields("Monatsanfangsbestand").toDouble(), 500.0);
    QCOMPARE(maerz.Fields("Betrag").toDouble(), -200.0);
    // January asks for month 0: the December before.
    data::Recordset dezember =
        abfrage(inst, "qryprmMonatsBestandVormonat", {{"prmJahr", 2025}, {"prmMonat", 0}});
    QCOMPARE(dezember.RecordCount(), 1);
    QCOMPARE(dezember.Fields("Monatsanfangsbestand").toDouble(), 900.0);
    QCOMPARE(dezember.Fields("Betrag").toDouble(), -100.0);
    // April has no entries, so the query returns no row.
    QCOMPARE(abfrage(inst, "qryprmMonatsBestandVormonat", {{"prmJahr", 2025}, {"prmMonat", 4}})
                 .RecordCount(),
             0);

    data::Recordset bericht =
        abfrage(inst, "qryBuchungsJounalMonatsbestandSH", {{"prmJahr", 2025}, {"prmMonat", 3}});
    // Both March entries are counted.
    QCOMPARE(bericht.Fields("Anzahl").toInt(), 2);
    QCOMPARE(bericht.Fields("Monatsanfangsbestand").toDouble(), 500.0);
    QCOMPARE(bericht.Fields("SWert").toDouble(), 300.0);
    QCOMPARE(
        abfrage(inst, "qryrptBuchungsjournal", {{"prmJahr", 2025}, {"prmMonat", 3}}).RecordCount(),
        2);
}

void BerechnungenTest::termineEinesMonats() {
    TestInstallation inst;
    kundeAnlegen(inst);
    auto termin = [&](int id, const QVariant& beginn, const QVariant& ende, int monat,
                      const QString& anwender) {
        zeile(inst, "Termine",
              {{"TerminID", id},
               {"Terminjahr", 2025},
               {"Monat", monat},
               {"KundenNr", 1},
               {"DatumBeginn", beginn},
               {"DatumEnde", ende},
               {"Memo", QString("Termin %1").arg(id)},
               {"Anwender", anwender}});
    };
    termin(1, QDate(2025, 3, 30), QDate(2025, 4, 2), 3, "Administrator"); // over the month end
    termin(2, QDate(2025, 3, 10), QVariant(), 2, "Administrator");
    termin(3, QVariant(), QVariant(), 3, "Administrator"); // no day, entered in March
    termin(4, QDate(2025, 3, 12), QVariant(), 3, "Hartmann");
    termin(5, QDate(2026, 3, 12), QVariant(), 3, "Administrator");
    // Sorts the ids so the check does not depend on the query's row order.
    auto ids = [&](int monat) {
        data::Recordset rs =
            abfrage(inst, "qryprmTermine",
                    {{"prmJahr", 2025}, {"prmMonat", monat}, {"prmAnwender", "Administrator"}});
        QStringList liste;
        for (; !rs.Eof(); rs.MoveNext())
            liste.append(rs.Fields("TerminID").toString());
        liste.sort();
        return liste.join(' ');
    };
    // March holds 1, which starts there; 2, whose date is 10 March although its Monat says 2; and
    // 3, which has no date and falls back to its Monat 3. 4 belongs to another user and 5 to
    // another year.
    QCOMPARE(ids(3), QString("1 2 3"));
    // April holds only 1, which runs until 2 April.
    QCOMPARE(ids(4), QString("1"));

    data::Recordset liste =
        abfrage(inst, "qryrptTermineAnzeigen",
                {{"prmTerminJahr", 2025}, {"prmMonat", 4}, {"prmAnwender", "Administrator"}});
    QCOMPARE(liste.RecordCount(), 1);
    // KundeOrt joins postcode and place with a space.
    QCOMPARE(liste.Fields("KundeOrt"), QVariant("34567 Lindenfeld"));
    // Monat reports the requested month 4, not the appointment's stored 3.
    QCOMPARE(liste.Fields("Monat").toInt(), 4);
    QCOMPARE(liste.Fields("Name"), QVariant("Müller"));
}

void BerechnungenTest::terminErinnerung_data() {
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QTime>("uhrzeit"); // now + 15 minutes
    QTest::addColumn<bool>("erinnerungJN");
    QTest::addColumn<bool>("faellig");
    const QDate tag(2025, 3, 4);
    QTest::newRow("Beginn in 15 Minuten") << tag << QTime(10, 0) << true << true;
    QTest::newRow("noch zu früh") << tag << QTime(9, 50) << true << false;
    QTest::newRow("läuft") << tag << QTime(10, 40) << true << true;
    QTest::newRow("vorbei") << tag << QTime(11, 20) << true << false;
    QTest::newRow("Erinnerung aus") << tag << QTime(10, 5) << false << false;
    QTest::newRow("anderer Tag") << tag.addDays(1) << QTime(10, 5) << true << false;
}

void BerechnungenTest::terminErinnerung() {
    QFETCH(QDate, datum);
    QFETCH(QTime, uhrzeit);
    QFETCH(bool, erinnerungJN);
    QFETCH(bool, faellig);
    TestInstallation inst;
    // One appointment on 4 March from 10:00 to 11:00 with interval 30. Each data row gives the
    // date and time the query is asked with.
    zeile(inst, "Termine",
          {{"TerminID", 1},
           {"DatumBeginn", QDate(2025, 3, 4)},
           {"ZeitBeginn", "10:00"},
           {"ZeitEnde", "11:00"},
           {"ErinnerungJN", erinnerungJN ? 1 : 0},
           {"ErinnerungsIntervall", 30},
           {"Anwender", "Lindner"}});
    // The reminder query is asked with a date, a time and the user.
    data::Recordset rs =
        abfrage(inst, "qryprmTermineIntervall",
                {{"prmDatum", datum}, {"prmUhrZeit", uhrzeit}, {"prmAnwender", "Lindner"}});
    QCOMPARE(rs.RecordCount() > 0, faellig);
    if (faellig) {
        // ZeitBeginn and ZeitEnde, stored as text, come back as times.
        QCOMPARE(rs.Fields("ZeitBeginn"), QVariant(QTime(10, 0)));
        QCOMPARE(rs.Fields("ZeitEnde"), QVariant(QTime(11, 0)));
        QCOMPARE(rs.Fields("ErinnerungsIntervall").toInt(), 30);
    }
}

void BerechnungenTest::softwareUndProjektStatus() {
    TestInstallation inst;
    kundeAnlegen(inst);
    zeile(inst, "SoftwareKopf", {{"SoftwareID", 1}, {"Name", "Lagerfix"}, {"Version", "2.1"}});
    const QList<double> kosten{100, 200, 300};
    // Three modules costing 100, 200 and 300; only module 2 is locked.
    for (int modul = 1; modul <= 3; ++modul)
        zeile(inst, "Softwarepositionen",
              {{"SoftwareID", 1},
               {"ModulID", modul},
               {"Name", QString("Modul %1").arg(modul)},
               {"Modulkosten", kosten.at(modul - 1)},
               {"SperreJN", modul == 2 ? 1 : 0}});
    data::Recordset software = abfrage(inst, "qryrptSoftwareAnzeigen", {{"prmSoftwareID", 1}});
    QStringList status;
    double summe = 0;
    for (; !software.Eof(); software.MoveNext()) {
        QCOMPARE(software.Fields("SoftwareName"), QVariant("Lagerfix"));
        status.append(software.Fields("Status").toString());
        summe += software.Fields("Modulkosten").toDouble();
    }
    // A locked module shows "Gesperrt", the others "Aktiv", in module order. The costs add up to
    // 600.
    QCOMPARE(status, (QStringList{"Aktiv", "Gesperrt", "Aktiv"}));
    QCOMPARE(summe, 600.0);

    zeile(inst, "ProjektKopf",
          {{"ProjektID", 1},
           {"Name", "Einführung Lagerfix"},
           {"KundenNr", 1},
           {"SoftwareID", 1},
           {"Beschreibung", "Lager umstellen"},
           {"Leiter", "Hartmann"}});
    // (ProjektID, PositionID, Name, Dauer, AbgeschlossenJN, SperreJN) in the order of the INSERT
    // columns.
    const QList<QVariantList> positionen{{1, 1, "Analyse", 3.0, 1, 0},
                                         {1, 2, "Installation", 2.5, 0, 1},
                                         {1, 3, "Schulung", 1.0, 0, 0}};
    for (const QVariantList& p : positionen)
        inst.db().Execute("INSERT INTO Projektpositionen (ProjektID, PositionID, Name, Dauer, "
                          "AbgeschlossenJN, SperreJN) VALUES (?, ?, ?, ?, ?, ?)",
                          p);
    data::Recordset projekt = abfrage(inst, "qryrptProjektAnzeigen", {{"prmProjektID", 1}});
    status.clear();
    double dauer = 0;
    for (; !projekt.Eof(); projekt.MoveNext()) {
        status.append(projekt.Fields("Status").toString());
        dauer += projekt.Fields("Dauer").toDouble();
    }
    // A finished position shows "Abgeschlossen", a locked one "Gesperrt", any other "Offen". The
    // durations add up to 3 + 2,5 + 1 = 6,5.
    QCOMPARE(status, (QStringList{"Abgeschlossen", "Gesperrt", "Offen"}));
    QCOMPARE(dauer, 6.5);
    // The loop left the recordset at Eof, so it goes back to position 1 before the header fields
    // are read.
    projekt.MoveFirst();
    QCOMPARE(projekt.Fields("ProjektName"), QVariant("Einführung Lagerfix"));
    QCOMPARE(projekt.Fields("SoftwareName"), QVariant("Lagerfix"));
    QCOMPARE(projekt.Fields("Softwareversion"), QVariant("2.1"));
    QCOMPARE(projekt.Fields("Memo"), QVariant("Lager umstellen"));
    QCOMPARE(projekt.Fields("PositionsName"), QVariant("Analyse"));
    // Name is the customer's name, and PositionsName the position's.
    QCOMPARE(projekt.Fields("Name"), QVariant("Müller"));
}
