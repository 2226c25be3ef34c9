// Reading incoming e-invoices: every value of the European example invoice exactly, the UBL
// invoice and credit note, the XML inside a ZUGFeRD PDF, the readable form, and the files
// that are no e-invoice or are broken.
#include "dberror.h"
#include "erechnunglesen.h"
#include "erechnungtestdateien.h"

#include <QTest>

using namespace kalvento::einvoice;
using kalvento::data::DbError;
using kalvento::data::Dezimal;
using kalvento::data::Geld;
using kalvento::testhilfen::EinfachePdf;
using kalvento::testhilfen::ERechnungsdatei;

// Each private slot is a QTest case run in declaration order; the cases feed sample bytes from
// ERechnungsdatei or EinfachePdf to ERechnungLesen and check the EingangsRechnung it returns field
// by field, or the DbError it throws.
class TestERechnungLesen : public QObject {
    Q_OBJECT

private slots:
    void ciiBeispielExakt();
    void ublRechnungUndGutschrift();
    void zugferdPdfLiestDasEingebetteteXml();
    void lesbareForm();
    void abgelehnteDateien_data();
    void abgelehnteDateien();
};

// Reads the CII example and pins header, parties, the first and last positions, the tax breakdown,
// totals and payment data to exact values.
void TestERechnungLesen::ciiBeispielExakt() {
    const EingangsRechnung r = ERechnungLesen(ERechnungsdatei("CII_example1.xml"), "a.xml");
    QCOMPARE(r.format, QStringLiteral("XRechnung (CII)"));
    QCOMPARE(r.rechnungsNr, QStringLiteral("12115118"));
    QCOMPARE(r.rechnungsDatum, QDate(2015, 1, 9));
    QCOMPARE(r.artCode, QStringLiteral("380"));
    QVERIFY(!r.gutschrift);
    QCOMPARE(r.waehrung, QStringLiteral("EUR"));
    QCOMPARE(r.verkaeufer.name, QStringLiteral("De Koksmaat"));
    QCOMPARE(r.verkaeufer.strasse, QStringLiteral("Postbus 7l"));
    QCOMPARE(r.verkaeufer.plz, QStringLiteral("1950 AB"));
    QCOMPARE(r.verkaeufer.ort, QStringLiteral("Velsen-Noord"));
    QCOMPARE(r.verkaeufer.land, QStringLiteral("NL"));
    QCOMPARE(r.verkaeufer.ustId, QStringLiteral("NL8200.98.395.B.01"));
    QCOMPARE(r.kaeufer.name, QStringLiteral("ODIN 59"));
    QCOMPARE(r.positionen.size(), 20);
    const RechnungsPosition& erste = r.positionen.first();
    QCOMPARE(erste.bezeichnung, QStringLiteral("PATAT FRITES 10MM 10KG"));
    QCOMPARE(erste.menge, Dezimal(2));
    QCOMPARE(erste.einheit, QStringLiteral("H87"));
    QCOMPARE(erste.nettopreis, Dezimal(995, 2));
    // The line amount is quantity times net price: 2 × 9.95 = 19.90, so 1990 cents.
    QCOMPARE(erste.betrag.cent(), 1990);
    QCOMPARE(erste.mwstSatz, Dezimal(6));
    // The returned frying fat: a negative line amount is read with its sign.
    QCOMPARE(r.positionen.last().betrag.cent(), -10998);
    // The position amounts, the negative return line of -10998 included, must add up to the net
    // total 22960 checked below.
    qint64 summe = 0;
    for (const RechnungsPosition& p : r.positionen)
        summe += p.betrag.cent();
    QCOMPARE(summe, 22960);
    // Each rate's base and tax are checked: bases 18323 + 4637 = 22960 cents net; taxes 1099 (6 %
    // of 183.23 is 10.9938) + 974 (21 % of 46.37 is 9.7377) = 2073; 22960 + 2073 = 25033 gross.
    QCOMPARE(r.steuersaetze.size(), 2);
    QCOMPARE(r.steuersaetze[0].satz, Dezimal(6));
    QCOMPARE(r.steuersaetze[0].basis.cent(), 18323);
    QCOMPARE(r.steuersaetze[0].steuer.cent(), 1099);
    QCOMPARE(r.steuersaetze[1].satz, Dezimal(21));
    QCOMPARE(r.steuersaetze[1].basis.cent(), 4637);
    QCOMPARE(r.steuersaetze[1].steuer.cent(), 974);
    // The highest rate over all entries is 21, not the 6 of the first entry.
    QCOMPARE(r.hoechsterSteuersatz(), Dezimal(21));
    QCOMPARE(r.summeNetto.cent(), 22960);
    QCOMPARE(r.summeSteuer.cent(), 2073);
    QCOMPARE(r.summeBrutto.cent(), 25033);
    QCOMPARE(r.zahlbetrag.cent(), 25033);
    QCOMPARE(r.faelligAm, QDate(2015, 1, 9));
    QCOMPARE(r.iban, QStringLiteral("NL57 RABO 0107307510"));
    QCOMPARE(r.verwendungszweck, QStringLiteral("Deb. 10202 / Fact. 12115118"));
    // The raw XML is kept byte for byte, so it is compared with a fresh read of the same file.
    QCOMPARE(r.xml, ERechnungsdatei("CII_example1.xml"));
}

// Covers both UBL document kinds: an invoice with service period, BIC and payment terms, then a
// credit note.
void TestERechnungLesen::ublRechnungUndGutschrift() {
    const EingangsRechnung r = ERechnungLesen(ERechnungsdatei("ubl-rechnung.xml"), "u.xml");
    QCOMPARE(r.format, QStringLiteral("XRechnung (UBL)"));
    QCOMPARE(r.rechnungsNr, QStringLiteral("R-2026-0815"));
    QCOMPARE(r.rechnungsDatum, QDate(2026, 3, 5));
    QCOMPARE(r.faelligAm, QDate(2026, 3, 19));
    QCOMPARE(r.leistungVon, QDate(2026, 2, 1));
    QCOMPARE(r.leistungBis, QDate(2026, 2, 28));
    QVERIFY(!r.gutschrift);
    // The legal name wins over the trading name.
    QCOMPARE(r.verkaeufer.name, QStringLiteral("Papierhaus Lindenberg GmbH"));
    QCOMPARE(r.verkaeufer.strasse, QStringLiteral("Mühlweg 12"));
    QCOMPARE(r.verkaeufer.ustId, QStringLiteral("DE123456789"));
    QCOMPARE(r.kaeufer.name, QStringLiteral("Muster Büro KG"));
    QCOMPARE(r.positionen.size(), 2);
    QCOMPARE(r.positionen[1].bezeichnung, QStringLiteral("Fachzeitschrift Büro heute"));
    QCOMPARE(r.positionen[1].menge, Dezimal(3));
    QCOMPARE(r.positionen[1].nettopreis, Dezimal(72, 1));
    // 3 × 7.20 = 21.60, so 2160 cents; at 7 % the tax is 1.512, stored as 151 cents.
    QCOMPARE(r.positionen[1].betrag.cent(), 2160);
    QCOMPARE(r.positionen[1].mwstSatz, Dezimal(7));
    QCOMPARE(r.steuersaetze.size(), 2);
    QCOMPARE(r.steuersaetze[1].steuer.cent(), 151);
    QCOMPARE(r.hoechsterSteuersatz(), Dezimal(19));
    QCOMPARE(r.summeNetto.cent(), 12160);
    QCOMPARE(r.summeSteuer.cent(), 2051);
    // Net 10000 + 2160 = 12160; tax 1900 + 151 = 2051; gross 12160 + 2051 = 14211.
    QCOMPARE(r.summeBrutto.cent(), 14211);
    QCOMPARE(r.zahlbetrag.cent(), 14211);
    QCOMPARE(r.iban, QStringLiteral("DE89370400440532013000"));
    QCOMPARE(r.bic, QStringLiteral("COBADEFFXXX"));
    QCOMPARE(r.zahlungsbedingungen, QStringLiteral("Zahlbar innerhalb 14 Tagen ohne Abzug."));

    // For the credit note, the flag and type code 381 mark it, while the line amount stays
    // positive at 2500 and the gross is 2975.
    const EingangsRechnung g = ERechnungLesen(ERechnungsdatei("ubl-gutschrift.xml"), "g.xml");
    QCOMPARE(g.format, QStringLiteral("XRechnung (UBL)"));
    QVERIFY(g.gutschrift);
    QCOMPARE(g.artCode, QStringLiteral("381"));
    QCOMPARE(g.rechnungsNr, QStringLiteral("G-2026-0007"));
    QCOMPARE(g.positionen.size(), 1);
    QCOMPARE(g.positionen[0].bezeichnung, QStringLiteral("Rücknahme Druckerpapier A4"));
    QCOMPARE(g.positionen[0].betrag.cent(), 2500);
    QCOMPARE(g.summeBrutto.cent(), 2975);
}

// The same CII XML is embedded under each of three attachment names, so number and gross must
// match the plain CII case. r.xml must be the embedded XML, not the PDF bytes.
void TestERechnungLesen::zugferdPdfLiestDasEingebetteteXml() {
    const QByteArray xml = ERechnungsdatei("CII_example1.xml");
    for (const QString& name :
         {QStringLiteral("factur-x.xml"), QStringLiteral("zugferd-invoice.xml"),
          QStringLiteral("xrechnung.xml")}) {
        const EingangsRechnung r = ERechnungLesen(EinfachePdf(xml, name), "z.pdf");
        QCOMPARE(r.format, QStringLiteral("ZUGFeRD/Factur-X"));
        QCOMPARE(r.rechnungsNr, QStringLiteral("12115118"));
        QCOMPARE(r.summeBrutto.cent(), 25033);
        QCOMPARE(r.xml, xml);
    }
}

// Checks fragments of the text form: German dates (05.03.2026), decimal comma, € after the amount
// and rates like "19 %". QVERIFY2 reports the fragment that was not found.
void TestERechnungLesen::lesbareForm() {
    const QString text =
        ERechnungAlsText(ERechnungLesen(ERechnungsdatei("ubl-rechnung.xml"), "u.xml"));
    for (const char* teil :
         {"Verkäufer\n  Papierhaus Lindenberg GmbH", "Rechnungsnummer: R-2026-0815",
          "Rechnungsdatum: 05.03.2026", "Positionen\n",
          "4 Stück Druckerpapier A4, 5 x 500 Blatt × 25,00 € = 100,00 € (19 %)",
          "3 Stück Fachzeitschrift Büro heute × 7,20 € = 21,60 € (7 %)",
          "Umsatzsteuer\n  19 % auf 100,00 €: 19,00 €", "7 % auf 21,60 €: 1,51 €", "Summen\n",
          "Brutto: 142,11 €", "Zahlung\n", "Fällig am: 19.03.2026", "IBAN: DE89370400440532013000"})
        QVERIFY2(text.contains(QString::fromUtf8(teil)), teil);

    // A long invoice in a message: the first positions and how many there are.
    const QString kurz =
        ERechnungAlsText(ERechnungLesen(ERechnungsdatei("CII_example1.xml"), "a.xml"), 10);
    // With a limit of 10, the 20 positions are cut after the tenth and a note gives both counts. A
    // later position is left out, while the gross still shows the full 250,33 €.
    QVERIFY(kurz.contains(QStringLiteral("(die ersten 10 von 20 Positionen)")));
    QVERIFY(kurz.contains(QStringLiteral("PATAT FRITES 10MM 10KG")));
    QVERIFY(!kurz.contains(QStringLiteral("FRITUUR VET 10 KG RETOUR")));
    QVERIFY(kurz.contains(QStringLiteral("Brutto: 250,33 €")));

    // Gross is set to 123456 cents without touching the positions. The text must show that stored
    // value with a thousands dot, 1.234,56 €.
    EingangsRechnung gross = ERechnungLesen(ERechnungsdatei("ubl-rechnung.xml"), "u.xml");
    gross.summeBrutto = Geld::ausCent(123456);
    QVERIFY(ERechnungAlsText(gross).contains(QStringLiteral("Brutto: 1.234,56 €")));
}

// Each row gives bytes and the expected start of the refusal: "keine" for input not taken as an
// e-invoice, "kaputt" for a recognised file whose content cannot be read, followed by a detail
// after the colon.
void TestERechnungLesen::abgelehnteDateien_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");
    const QString keine =
        QStringLiteral("Die Datei \"x\" ist keine E-Rechnung (XRechnung oder ZUGFeRD).");
    const QString kaputt = QStringLiteral("Die Datei \"x\" ist beschädigt: ");
    QByteArray camt;
    {
        // A camt.053 bank statement is well-formed XML of another kind and must count as no
        // e-invoice.
        QFile datei(QStringLiteral(KALVENTO_BANKDATEN "/kontoauszug-camt053-001-02.xml"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        camt = datei.readAll();
    }
    const QByteArray cii = ERechnungsdatei("CII_example1.xml");
    QTest::newRow("leer") << QByteArray() << keine;
    QTest::newRow("Text") << QByteArray("Hallo Welt") << keine;
    QTest::newRow("anderes XML") << QByteArray("<?xml version=\"1.0\"?><Invoice/>") << keine;
    QTest::newRow("camt.053") << camt << keine;
    // Half the CII file is recognised but cannot be parsed, so it counts as broken.
    QTest::newRow("abgebrochenes XML") << cii.left(cii.size() / 2) << kaputt;
    // Amounts must use a decimal point; a comma makes the file broken.
    QTest::newRow("Betrag kein Betrag")
        << QByteArray(cii).replace("<ram:GrandTotalAmount>250.33<", "<ram:GrandTotalAmount>250,33<")
        << kaputt;
    // A third decimal place does not fit in cents and is refused rather than rounded.
    QTest::newRow("Betrag mit Zehntelcent")
        << QByteArray(cii).replace("<ram:GrandTotalAmount>250.33<",
                                   "<ram:GrandTotalAmount>250.335<")
        << kaputt;
    // Removing the invoice number element leaves otherwise valid XML that still counts as broken.
    QTest::newRow("Rechnungsnummer fehlt")
        << QByteArray(cii).replace("<ram:ID>12115118</ram:ID>", "") << kaputt;
    // A PDF with no attachment, or only an attachment under another name, counts as no e-invoice.
    QTest::newRow("PDF ohne Anhang") << EinfachePdf() << keine;
    QTest::newRow("PDF mit anderem Anhang")
        << EinfachePdf("<a/>", QStringLiteral("notiz.xml")) << keine;
    // The PDF header alone marks the input as a PDF, so a truncated file is broken rather than
    // foreign.
    QTest::newRow("PDF abgeschnitten") << QByteArray("%PDF-1.4\n1 0 obj") << kaputt;
    // The attachment has the expected default name, but its XML is cut after 200 bytes.
    QTest::newRow("PDF mit kaputtem XML") << EinfachePdf(cii.left(200)) << kaputt;
}

void TestERechnungLesen::abgelehnteDateien() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    // A return without an exception fails the row; any DbError passes if its text starts with the
    // expected prefix.
    try {
        ERechnungLesen(inhalt, QStringLiteral("x"));
        QFAIL("keine Ablehnung");
    } catch (const DbError& fehler) {
        QVERIFY2(fehler.text().startsWith(meldung), qPrintable(fehler.text()));
    }
}

// QTEST_MAIN provides the application object, which EinfachePdf's QPainter text drawing needs.
QTEST_MAIN(TestERechnungLesen)
#include "tst_erechnunglesen.moc"
