// The IBAN as the company record keeps and the invoice prints it: checked by its two check
// digits (modulo 97), kept without spaces in capitals, printed in groups of four.
#include "iban.h"

#include <QTest>

using namespace kalvento::data;

class TestIban : public QObject {
    Q_OBJECT
private slots:
    // Valid rows allow blanks and small letters. The refused ones show that a wrong check digit,
    // two swapped digits, too few characters, a missing country code or hyphens each fail the
    // check.
    void pruefen_data() {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("deutsch") << "DE89370400440532013000" << true;
        QTest::newRow("mit Leerzeichen, klein") << "de89 3704 0044 0532 0130 00" << true;
        QTest::newRow("österreichisch") << "AT611904300234573201" << true;
        QTest::newRow("britisch mit Buchstaben") << "GB82WEST12345698765432" << true;
        QTest::newRow("Prüfziffer falsch") << "DE88370400440532013000" << false;
        QTest::newRow("Zahlendreher") << "DE89370400440532031000" << false;
        QTest::newRow("zu kurz") << "DE8937040044" << false;
        QTest::newRow("ohne Land") << "8937040044053201300012" << false;
        QTest::newRow("Sonderzeichen") << "DE89-3704-0044-0532-0130-00" << false;
        QTest::newRow("leer") << "" << false;
    }
    void pruefen() {
        QFETCH(QString, iban);
        // QTEST compares the result with the row's "gueltig" column.
        QTEST(IbanGueltig(iban), "gueltig");
    }

    // Normalising drops blanks and tabs anywhere and writes capitals. Grouping normalises first,
    // so spaced or small input prints the same, in fours with a shorter last group.
    void formen() {
        QCOMPARE(IbanNormalisieren(" de89 3704\t0044 0532 0130 00 "),
                 QStringLiteral("DE89370400440532013000"));
        QCOMPARE(IbanGruppiert("DE89370400440532013000"),
                 QStringLiteral("DE89 3704 0044 0532 0130 00"));
        QCOMPARE(IbanGruppiert("de89 3704 0044 0532 0130 00"),
                 QStringLiteral("DE89 3704 0044 0532 0130 00"));
    }
};

QTEST_GUILESS_MAIN(TestIban)
#include "tst_iban.moc"
