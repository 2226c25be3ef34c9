// The money rule of invoices on a table of cases: rounding per position, discount, day
// rate, no VAT, travel costs at the invoice's rate, several rates.
#include "rechnungsbetrag.h"

#include <QRegularExpression>
#include <QTest>

using namespace kalvento::invoicing;

namespace {

// Turns a table cell such as "0,25" or "-0,5" into a Dezimal. A text that Dezimal::ausText rejects
// stops the whole run with qFatal, so a typo in the table cannot pass as a wrong expected value.
Dezimal zahl(const QString& text) {
    const auto wert = Dezimal::ausText(text);
    if (!wert)
        qFatal("bad number in test table: %s", qPrintable(text));
    return *wert;
}

// "0,25x85,50@7" quantity x hourly rate at 7 %; "-10%" a discount; "T" charged by day
// (the rate is then the day rate, the hourly rate set to a decoy 999).
Positionswert position(const QString& text) {
    // The groups are: 1 the quantity (a leading minus allowed), 2 the rate, 3 an optional "T", 4
    // the discount percent without its minus and %, and 5 the VAT rate after "@". Example:
    // "1,5x45,55-10%@19" yields 1,5, 45,55, "", 10 and 19. The pattern is static, so it is
    // compiled once for all rows.
    static const QRegularExpression muster(
        QStringLiteral("^([-\\d,]+)x([\\d,]+)(T?)(?:-([\\d,]+)%)?@([\\d,]+)$"));
    const auto treffer = muster.match(text);
    if (!treffer.hasMatch())
        qFatal("bad position in test table: %s", qPrintable(text));
    Positionswert p;
    p.menge = zahl(treffer.captured(1));
    p.tagespauschaleJN = !treffer.captured(3).isEmpty();
    if (p.tagespauschaleJN) {
        p.tagespauschale = zahl(treffer.captured(2));
        // With this decoy, the "Tagespauschale" row would come to 1.998,00 instead of 960,00 if
        // the calculation took the hourly rate.
        p.stundenlohn = Dezimal(999);
    } else {
        p.stundenlohn = zahl(treffer.captured(2));
    }
    // Without a discount the field keeps a default-constructed Dezimal rather than a parsed value.
    p.rabatt = treffer.captured(4).isEmpty() ? Dezimal() : zahl(treffer.captured(4));
    p.mwstSatz = zahl(treffer.captured(5));
    return p;
}

} // namespace

class TestRechnungsbetrag : public QObject {
    Q_OBJECT
private slots:
    void betraege_data();
    void betraege();
    void lesenAusWerten_data();
    void lesenAusWerten();
};

// Every amount is compared as text, so the expected strings carry German decimal commas and the
// thousands dot, e.g. "1.142,40" = 960,00 + 182,40.
void TestRechnungsbetrag::betraege_data() {
    QTest::addColumn<QStringList>("positionen");
    QTest::addColumn<QString>("fahrt"); // "Fahrten;Km;Betrag", "" without a travel row
    QTest::addColumn<bool>("fahrtkostenJN");
    QTest::addColumn<bool>("mwstJN");
    QTest::addColumn<QString>("kopfSatz");
    QTest::addColumn<QString>("netto");
    QTest::addColumn<QString>("mwst");
    QTest::addColumn<QString>("brutto");

    // Travel of 1 × 100 km × 0,20 = 20,00 is taxed at the header rate of 19 %. VAT is 19 % of 120
    // = 22,80 plus 7 % of 50 = 3,50, giving 26,30.
    QTest::newRow("zwei Sätze und Fahrtkosten")
        << QStringList{"1x100@19", "1x50@7"} << "1;100;0,20" << true << true << "19"
        << "170,00"
        << "26,30"
        << "196,30";
    QTest::newRow("jede Position auf den Cent") // 21,375 → 21,38 each, the net adds up
        << QStringList{"0,25x85,50@7", "0,25x85,50@7", "0,25x85,50@7"} << "" << false << true
        << "19"
        << "64,14"
        << "4,49"
        << "68,63";
    QTest::newRow("binär nicht darstellbar") // 1,5 × 45,55 = 68,325 exactly
        << QStringList{"1,5x45,55@19"} << "" << false << true << "19"
        << "68,33"
        << "12,98"
        << "81,31";
    QTest::newRow("Rabatt") // 61,4925 → 61,49
        << QStringList{"1,5x45,55-10%@19"} << "" << false << true << "19"
        << "61,49"
        << "11,68"
        << "73,17";
    // The quantity counts days here: 2 × 480 = 960,00, with 19 % VAT of 182,40.
    QTest::newRow("Tagespauschale") << QStringList{"2x480T@19"} << "" << false << true << "19"
                                    << "960,00"
                                    << "182,40"
                                    << "1.142,40";
    QTest::newRow("MwSt einmal je Satz, nicht je Position") // 3 × 0,0399 → 0,12, not 3 × 0,04
        << QStringList{"1x0,21@19", "1x0,21@19", "1x0,21@19"} << "" << false << true << "19"
        << "0,63"
        << "0,12"
        << "0,75";
    // Travel of 2 × 10 × 1 = 20 joins the 80 of the position. With mwstJN false the VAT is 0,00
    // and gross equals net.
    QTest::newRow("ohne MwSt") << QStringList{"1x80@19"} << "2;10;1" << true << false << "19"
                               << "100,00"
                               << "0,00"
                               << "100,00";
    // The travel row exists, but fahrtkostenJN is false, so only the 100 of the position count.
    QTest::newRow("Fahrtkosten nicht berechnet")
        << QStringList{"1x100@19"} << "1;100;0,20" << false << true << "19"
        << "100,00"
        << "19,00"
        << "119,00";
    QTest::newRow("Fahrtkosten zum Satz der Rechnung")
        << QStringList{"1x100@19"} << "2;35;0,30" << true << true << "7"
        << "121,00"
        << "20,47"
        << "141,47"; // 19 % on 100 and 7 % on 21,00 (1,47)
    // -0,5 × 0,05 = -0,025 becomes -0,03, not -0,02. The position's rate of 0 % keeps the VAT at
    // 0,00.
    QTest::newRow("negative Menge rundet vom Nullpunkt weg")
        << QStringList{"-0,5x0,05@0"} << "" << false << true << "19"
        << "-0,03"
        << "0,00"
        << "-0,03";
    // An invoice without positions and without travel still yields zeros.
    QTest::newRow("ohne Positionen") << QStringList{} << "" << false << true << "19"
                                     << "0,00"
                                     << "0,00"
                                     << "0,00";
}

void TestRechnungsbetrag::betraege() {
    QFETCH(QStringList, positionen);
    QFETCH(QString, fahrt);
    QFETCH(bool, fahrtkostenJN);
    QFETCH(bool, mwstJN);
    QFETCH(QString, kopfSatz);
    QFETCH(QString, netto);
    QFETCH(QString, mwst);
    QFETCH(QString, brutto);

    Rechnungswerte werte;
    for (const QString& p : positionen)
        werte.positionen.push_back(position(p));
    // The travel text splits into trips, kilometres and price per kilometre, in that order. An
    // empty text leaves werte.fahrkosten as it was constructed.
    if (!fahrt.isEmpty()) {
        const QStringList teile = fahrt.split(';');
        werte.fahrkosten = Fahrkostenwert{zahl(teile[0]), zahl(teile[1]), zahl(teile[2])};
    }
    werte.fahrtkostenJN = fahrtkostenJN;
    werte.mwstJN = mwstJN;
    // The header rate is the rate the travel costs are taxed at, as the 7 % row shows.
    werte.kopfSatz = zahl(kopfSatz);

    const Rechnungsbetrag betrag = RechnungsbetragBerechnen(werte);
    QCOMPARE(betrag.netto().zahl(), netto);
    QCOMPARE(betrag.mwst().zahl(), mwst);
    QCOMPARE(betrag.brutto().zahl(), brutto);
    // What is printed adds up: the rates' lines sum to the totals.
    Geld summe;
    // Adding each rate line's gross must give the total gross, so rounding per rate cannot leave a
    // cent between the printed lines and the total.
    for (const auto& s : betrag.saetze.saetze())
        summe += s.brutto();
    QCOMPARE(summe, betrag.brutto());
    // The net splits into the positions' net and the travel price; in the first row, 150 + 20 =
    // 170.
    QCOMPARE(betrag.positionenNetto + betrag.fahrpreis, betrag.netto());
}

// Stored values as the record layer and the report table deliver them.
void TestRechnungsbetrag::lesenAusWerten_data() {
    // "16.0" shows that a point is read as the decimal sign and a trailing zero is dropped. The
    // double 0.1 + 0.2 must come out as 0,3.
    QTest::addColumn<QVariant>("wert");
    QTest::addColumn<QString>("kopfSatz");
    QTest::addColumn<QString>("zahl");
    QTest::newRow("Text mit Komma") << QVariant(QStringLiteral("7,5")) << "7,5"
                                    << "7,5";
    QTest::newRow("Text mit Punkt") << QVariant(QStringLiteral("16.0")) << "16"
                                    << "16";
    QTest::newRow("Ganzzahl") << QVariant(qlonglong(19)) << "19"
                              << "19";
    QTest::newRow("REAL") << QVariant(0.1 + 0.2) << "0,3"
                          << "0,3";
    QTest::newRow("Null") << QVariant() << "19"
                          << "0";
    QTest::newRow("leerer Text") << QVariant(QString()) << "19"
                                 << "0";
    QTest::newRow("kein Satz") << QVariant(QStringLiteral("neunzehn")) << "19"
                               << "0";
}

void TestRechnungsbetrag::lesenAusWerten() {
    QFETCH(QVariant, wert);
    QFETCH(QString, kopfSatz);
    QFETCH(QString, zahl);
    // The same stored value is read both ways. Where it holds no usable number (Null, an empty
    // text, "neunzehn"), KopfSatzAusWert falls back to 19 while ZahlAusWert gives 0.
    QCOMPARE(KopfSatzAusWert(wert).text(), kopfSatz);
    QCOMPARE(ZahlAusWert(wert).text(), zahl);
}

QTEST_GUILESS_MAIN(TestRechnungsbetrag)
#include "tst_rechnungsbetrag.moc"
