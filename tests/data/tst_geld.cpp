// The money type: commercial rounding on exact decimals, the boundary from REAL columns,
// German input and output, and the VAT rounded once per rate.

#include "geld.h"

#include <QTest>
#include <limits>
#include <stdexcept>

using kalvento::data::Dezimal;
using kalvento::data::Geld;
using kalvento::data::MwStSummen;

namespace {

// Parses a German amount for the tables below; a text that Geld::ausText refuses aborts the whole
// run through qFatal rather than failing one row, so every row here must hold a valid amount.
// Refused input is tested only in ausTextDeutsch, which calls Geld::ausText directly.
Geld betrag(const QString& text) {
    const auto geld = Geld::ausText(text);
    if (!geld)
        qFatal("kein Betrag: %s", qPrintable(text));
    return *geld;
}

// Same as betrag for factors and rates such as "1,5" or "19,0"; a refused text aborts the run.
Dezimal dezimal(const QString& text) {
    const auto d = Dezimal::ausText(text);
    if (!d)
        qFatal("keine Zahl: %s", qPrintable(text));
    return *d;
}

} // namespace

class TestGeld : public QObject {
    Q_OBJECT

private slots:
    // Each row is amount times factor, with the expected result rounded to the cent. Halves round
    // away from zero on both signs: -0,01 × 0,5 = -0,005 gives -0,01, not 0,00.
    void malRundetKaufmaennisch_data() {
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("faktor");
        QTest::addColumn<QString>("erwartet");
        // 1,5 × 45,55 = 68,325 exactly; the binary product is 68,32499999…
        QTest::newRow("Stunden mal Lohn, halber Cent") << "45,55"
                                                       << "1,5"
                                                       << "68,33";
        QTest::newRow("Gutschrift, halber Cent") << "-45,55"
                                                 << "1,5"
                                                 << "-68,33";
        QTest::newRow("halber Cent auf") << "0,01"
                                         << "0,5"
                                         << "0,01";
        QTest::newRow("halber Cent negativ") << "-0,01"
                                             << "0,5"
                                             << "-0,01";
        // 0,01 × 0,49 = 0,0049, below half a cent, so the result is zero.
        QTest::newRow("knapp unter halb") << "0,01"
                                          << "0,49"
                                          << "0,00";
        // 45,55 × 1,25 = 56,9375 rounds up to 56,94.
        QTest::newRow("Viertelstunden") << "45,55"
                                        << "1,25"
                                        << "56,94";
        // 100,00 × 0,333 = 33,3 exactly, so a factor with three decimals needs no rounding here.
        QTest::newRow("drei Nachkommastellen") << "100,00"
                                               << "0,333"
                                               << "33,30";
        // 1,00 × 0,125 = 0,125, an exact half cent from the quantity alone, rounds up to 0,13.
        QTest::newRow("x,xx5 aus Menge") << "1,00"
                                         << "0,125"
                                         << "0,13";
        QTest::newRow("x,xx5 negativ") << "-1,00"
                                       << "0,125"
                                       << "-0,13";
        QTest::newRow("ganze Menge") << "19,99"
                                     << "3"
                                     << "59,97";
        // A zero quantity gives zero cents, with no sign left over.
        QTest::newRow("Menge null") << "19,99"
                                    << "0"
                                    << "0,00";
        QTest::newRow("negative Menge") << "19,99"
                                        << "-2"
                                        << "-39,98";
    }
    void malRundetKaufmaennisch() {
        QFETCH(QString, betrag);
        QFETCH(QString, faktor);
        QFETCH(QString, erwartet);
        // The global qualifier is needed because QFETCH declares a local QString named betrag that
        // hides the helper function.
        QCOMPARE(::betrag(betrag).mal(dezimal(faktor)), ::betrag(erwartet));
    }

    // prozent takes the net times the rate divided by 100 and rounds the exact result once.
    void prozentRundetEinmal_data() {
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("satz");
        QTest::addColumn<QString>("mwst");
        QTest::newRow("19 %") << "100,00"
                              << "19"
                              << "19,00";
        QTest::newRow("7 %") << "50,00"
                             << "7"
                             << "3,50";
        QTest::newRow("0 %") << "50,00"
                             << "0"
                             << "0,00";
        QTest::newRow("19 %, halber Cent") << "10,50"
                                           << "19"
                                           << "2,00"; // 1,995
        QTest::newRow("19 %, Gutschrift") << "-10,50"
                                          << "19"
                                          << "-2,00"; // -1,995
        // 0,50 × 7 % = 0,035 is exactly half a cent and rounds up to 0,04.
        QTest::newRow("7 %, halber Cent") << "0,50"
                                          << "7"
                                          << "0,04"; // 0,035
        QTest::newRow("7 %, unter halb") << "0,07"
                                         << "7"
                                         << "0,00"; // 0,0049
        // 33,33 × 16,5 % = 5,49945; the rate keeps its decimal and the third decimal place, a 9,
        // lifts the result to 5,50.
        QTest::newRow("16,5 %") << "33,33"
                                << "16,5"
                                << "5,50"; // 5,49945
        // 1.234.567,89 × 19 % = 234.567,8991 rounds to 234.567,90; the input also tests thousands
        // dots in a large amount.
        QTest::newRow("19 %, großer Betrag") << "1.234.567,89"
                                             << "19"
                                             << "234.567,90";
    }
    void prozentRundetEinmal() {
        QFETCH(QString, netto);
        QFETCH(QString, satz);
        QFETCH(QString, mwst);
        QCOMPARE(betrag(netto).prozent(dezimal(satz)), betrag(mwst));
    }

    // REAL columns carry binary noise; the boundary reads the decimal they stand for.
    void ausDoubleNaechsterCent_data() {
        QTest::addColumn<double>("wert");
        QTest::addColumn<qint64>("cent");
        // In double arithmetic 1.5 * 45.55 falls just under 68,325, yet the expected 6833 cents
        // shows that ausDouble rounds the decimal the double stands for, not the binary value.
        QTest::newRow("binäres Produkt 1,5 × 45,55") << 1.5 * 45.55 << qint64(6833);
        QTest::newRow("68,325") << 68.325 << qint64(6833);
        QTest::newRow("-68,325") << -68.325 << qint64(-6833);
        // The double for 1.005 lies just below it, yet the result is 101 cents, as for the exact
        // 1,005.
        QTest::newRow("1,005 (binär 1,00499…)") << 1.005 << qint64(101);
        QTest::newRow("2,675 (binär 2,67499…)") << 2.675 << qint64(268);
        QTest::newRow("0,015") << 0.015 << qint64(2);
        QTest::newRow("-0,005") << -0.005 << qint64(-1);
        // 0.1 + 0.2 is slightly above 0,3 in binary and still gives 30 cents.
        QTest::newRow("0,1 + 0,2") << 0.1 + 0.2 << qint64(30);
        QTest::newRow("0,0049") << 0.0049 << qint64(0);
        QTest::newRow("1234,5") << 1234.5 << qint64(123450);
        QTest::newRow("Null") << 0.0 << qint64(0);
        // Noise far below a cent gives zero.
        QTest::newRow("sehr klein") << 1e-12 << qint64(0);
        // Twelve integer digits and a half cent still come out exact: 12345678901234,5 cents
        // rounds up to 12345678901235.
        QTest::newRow("groß") << 123456789012.345 << qint64(12345678901235);
    }
    void ausDoubleNaechsterCent() {
        QFETCH(double, wert);
        QFETCH(qint64, cent);
        QCOMPARE(Geld::ausDouble(wert).cent(), cent);
    }

    // In Dezimal(a, b) the second argument counts decimal places, as 16.5 equals Dezimal(165, 1).
    // Equality ignores trailing zeros, as Dezimal(190, 1) equals Dezimal(19).
    void dezimalAusDouble() {
        QCOMPARE(Dezimal::ausDouble(16.5), Dezimal(165, 1));
        QCOMPARE(Dezimal::ausDouble(19.0), Dezimal(19));
        QCOMPARE(Dezimal::ausDouble(0.1 + 0.2), Dezimal(3, 1));
        QCOMPARE(Dezimal::ausDouble(-1.25).text(), QStringLiteral("-1,25"));
        // Either side of the short way for values with few decimals: the same decimal of the
        // 15 significant digits.
        QCOMPARE(Dezimal::ausDouble(999999999999999.0), Dezimal(999999999999999));
        // 1e15 has sixteen digits and still maps to the exact integer.
        QCOMPARE(Dezimal::ausDouble(1e15), Dezimal(1000000000000000));
        QCOMPARE(Dezimal::ausDouble(1e-9), Dezimal(1, 9));
        QCOMPARE(Dezimal::ausDouble(1.5e-10), Dezimal(15, 11));
        // A value with no short decimal keeps 15 significant digits: one third gives
        // 0,333333333333333.
        QCOMPARE(Dezimal::ausDouble(1.0 / 3.0), Dezimal(333333333333333, 15));
        // Negative zero compares equal to plain zero.
        QCOMPARE(Dezimal::ausDouble(-0.0), Dezimal(0));
        // 0.07 * 100 is slightly off 7 in binary and still reads as the integer 7.
        QCOMPARE(Dezimal::ausDouble(0.07 * 100), Dezimal(7));
        QCOMPARE(Dezimal(190, 1), Dezimal(19));
        QVERIFY(Dezimal(7) < Dezimal(165, 1));
        QVERIFY(Dezimal(-1, 2) < Dezimal(0));
    }

    // German input: dots group the integer digits by three, a comma separates at most two
    // decimals, and a sign, a trailing € and surrounding blanks are allowed.
    void ausTextDeutsch_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<qint64>("cent");
        QTest::newRow("Tausender und Komma") << "1.234,56" << true << qint64(123456);
        QTest::newRow("eine Nachkommastelle") << "12,5" << true << qint64(1250);
        QTest::newRow("negativ ganz") << "-3" << true << qint64(-300);
        QTest::newRow("mit Euro") << "1.234.567,89 €" << true << qint64(123456789);
        QTest::newRow("Leerraum, Plus") << " +2,1 " << true << qint64(210);
        QTest::newRow("ohne Null vor dem Komma") << ",50" << true << qint64(50);
        QTest::newRow("leer") << "" << false << qint64(0);
        QTest::newRow("Buchstaben") << "abc" << false << qint64(0);
        // A lone dot is taken as a thousands separator, so "12.5" is a wrong group rather than a
        // decimal.
        QTest::newRow("Punkt als Komma") << "12.5" << false << qint64(0);
        QTest::newRow("drei Nachkommastellen") << "1,234" << false << qint64(0);
        QTest::newRow("falsche Gruppen") << "1.23,45" << false << qint64(0);
        QTest::newRow("Komma ohne Ziffern") << "12," << false << qint64(0);
        QTest::newRow("zwei Kommas") << "1,2,3" << false << qint64(0);
        QTest::newRow("doppeltes Vorzeichen") << "--1" << false << qint64(0);
        // An amount whose cents do not fit the integer range is refused instead of wrapping.
        QTest::newRow("zu groß") << "999999999999999999999" << false << qint64(0);
    }
    void ausTextDeutsch() {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(qint64, cent);
        const auto geld = Geld::ausText(text);
        QCOMPARE(geld.has_value(), gueltig);
        // Cents are compared only for valid rows, since an empty optional has no value to read.
        if (gueltig)
            QCOMPARE(geld->cent(), cent);
    }

    // zahl takes two flags, grouping and a leading zero before the comma; both are on by default.
    // text is the grouped form followed by " €".
    void formatDeutsch_data() {
        QTest::addColumn<qint64>("cent");
        QTest::addColumn<QString>("gruppiert");   // "#.##0,00"
        QTest::addColumn<QString>("ungruppiert"); // "0,00"
        QTest::addColumn<QString>("ohneNull");    // "#,###.00"
        QTest::newRow("Tausender") << qint64(123456) << "1.234,56"
                                   << "1234,56"
                                   << "1.234,56";
        QTest::newRow("Millionen, negativ") << qint64(-123456789) << "-1.234.567,89"
                                            << "-1234567,89"
                                            << "-1.234.567,89";
        // Without a leading zero, zero prints as ",00" and minus one cent as "-,01"; the sign
        // stays in front of the comma.
        QTest::newRow("null") << qint64(0) << "0,00"
                              << "0,00"
                              << ",00";
        QTest::newRow("halber Euro") << qint64(50) << "0,50"
                                     << "0,50"
                                     << ",50";
        QTest::newRow("negativer Cent") << qint64(-1) << "-0,01"
                                        << "-0,01"
                                        << "-,01";
        QTest::newRow("glatt") << qint64(100000) << "1.000,00"
                               << "1000,00"
                               << "1.000,00";
    }
    void formatDeutsch() {
        QFETCH(qint64, cent);
        QFETCH(QString, gruppiert);
        QFETCH(QString, ungruppiert);
        QFETCH(QString, ohneNull);
        const Geld g = Geld::ausCent(cent);
        QCOMPARE(g.zahl(), gruppiert);
        QCOMPARE(g.zahl(false), ungruppiert);
        QCOMPARE(g.zahl(true, false), ohneNull);
        QCOMPARE(g.text(), gruppiert + QStringLiteral(" €"));
    }

    // Positions "Betrag@Satz"; the VAT of each rate is rounded once from its net sum.
    void mwstSummenJeSatz_data() {
        // Each position is written "amount@rate". The test splits off the rate after the '@' and
        // passes it first, then the amount before the '@'.
        QTest::addColumn<QStringList>("positionen");
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("mwst");
        QTest::addColumn<QString>("brutto");
        QTest::newRow("19, 7 und 0 %") << QStringList{"100,00@19", "50,00@7", "20,00@0"} << "170,00"
                                       << "22,50"
                                       << "192,50";
        // Per position: ten times 0,019 -> 0,02 = 0,20; once per rate: 1,00 × 19 % = 0,19.
        QTest::newRow("viele kleine Positionen") << QStringList(10, "0,10@19") << "1,00"
                                                 << "0,19"
                                                 << "1,19";
        // Per position: 0,0049 -> 0,00 each; once per rate: 0,70 × 7 % = 0,049 -> 0,05.
        QTest::newRow("kleine Positionen zu 7 %") << QStringList(10, "0,07@7") << "0,70"
                                                  << "0,05"
                                                  << "0,75";
        // Net -100,10 × 19 % = -19,019 rounds to -19,02 and gives a gross of -119,12.
        QTest::newRow("Gutschrift") << QStringList{"-100,00@19", "-0,10@19"} << "-100,10"
                                    << "-19,02"
                                    << "-119,12";
        // Two rates are rounded each on its own: 0,035 becomes 0,04 and 0,095 becomes 0,10,
        // together 0,14.
        QTest::newRow("halber Cent je Satz") << QStringList{"0,50@7", "0,50@19"} << "1,00"
                                             << "0,14"
                                             << "1,14";
        // A credit that cancels the position leaves a net of zero for the rate and so a VAT of
        // zero.
        QTest::newRow("Gutschrift gleicht aus") << QStringList{"10,50@19", "-10,50@19"} << "0,00"
                                                << "0,00"
                                                << "0,00";
        // "19" and "19,0" fall into one rate, so 10,50 × 19 % = 1,995 is rounded once to 2,00.
        QTest::newRow("gleicher Satz anders geschrieben")
            << QStringList{"5,25@19", "5,25@19,0"} << "10,50"
            << "2,00"
            << "12,50";
        // With no positions every sum is zero.
        QTest::newRow("keine Positionen") << QStringList{} << "0,00"
                                          << "0,00"
                                          << "0,00";
    }
    void mwstSummenJeSatz() {
        QFETCH(QStringList, positionen);
        QFETCH(QString, netto);
        QFETCH(QString, mwst);
        QFETCH(QString, brutto);
        MwStSummen summen;
        for (const QString& p : positionen)
            summen.hinzufuegen(dezimal(p.section('@', 1)), betrag(p.section('@', 0, 0)));
        QCOMPARE(summen.netto(), betrag(netto));
        QCOMPARE(summen.mwst(), betrag(mwst));
        QCOMPARE(summen.brutto(), betrag(brutto));
    }

    // saetze lists the rates in ascending order whatever the order they were added in; 19 % joins
    // the 19 % entry as Dezimal(190, 1), which leaves three entries.
    void mwstSummenNachSatzGeordnet() {
        MwStSummen summen;
        summen.hinzufuegen(19, betrag("100,00"));
        summen.hinzufuegen(0, betrag("20,00"));
        summen.hinzufuegen(7, betrag("50,00"));
        summen.hinzufuegen(Dezimal(190, 1), betrag("0,10"));
        const auto& saetze = summen.saetze();
        QCOMPARE(saetze.size(), std::size_t(3));
        QCOMPARE(saetze[0].satz, Dezimal(0));
        QCOMPARE(saetze[1].satz, Dezimal(7));
        QCOMPARE(saetze[1].mwst, betrag("3,50"));
        QCOMPARE(saetze[2].satz, Dezimal(19));
        QCOMPARE(saetze[2].netto, betrag("100,10"));
        // The brutto of a rate is its net plus its once-rounded VAT: 100,10 + 19,02 = 119,12.
        QCOMPARE(saetze[2].mwst, betrag("19,02")); // 19,019
        QCOMPARE(saetze[2].brutto(), betrag("119,12"));
    }

    // Every step beyond the qint64 range of cents throws std::overflow_error instead of wrapping
    // around.
    void ueberlaufWirdGemeldet() {
        const Geld groesster = Geld::ausCent(std::numeric_limits<qint64>::max());
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, groesster + Geld::ausCent(1));
        // The negated largest amount minus two cents lies one below the smallest qint64.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, -groesster - Geld::ausCent(2));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, groesster.mal(2));
        // A double too large for the cent range, or a NaN, also throws.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Geld::ausDouble(1e300));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Geld::ausDouble(std::nan("")));
        // Half of the largest odd cent value ends in half a cent, which rounds away from zero, so
        // the result is max / 2 + 1 with integer division.
        QCOMPARE(groesster.mal(Dezimal(5, 1)).cent(), std::numeric_limits<qint64>::max() / 2 + 1);
    }
};

QTEST_GUILESS_MAIN(TestGeld)
#include "tst_geld.moc"
