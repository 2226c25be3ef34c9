// Incoming e-invoices in the booking journal on its real widgets: a UBL invoice and a
// ZUGFeRD PDF read into the fields, booked with their originals archived byte for byte,
// shown and opened again from the entry; refused files change nothing. On the file and
// (with a test server) on the server, whose bytea column keeps the PDF's binary bytes.
#include "journaltest.h"

#include "../einvoice/erechnungtestdateien.h"
#include "systemaufrufe.h"

#include <QPlainTextEdit>
#include <QUrl>

using namespace kalvento;
using kalvento::shell::Symbol;
using namespace testhilfe;

namespace {

// Journal looks up the line edit named txtJournal(i) on form f. In the checks below, index 1 takes
// the invoice number, 2 the seller, 3 a description and 5 the signed amount.
QLineEdit* Journal(QWidget* f, int i) {
    return Zeile(f, QStringLiteral("txtJournal(%1)").arg(i));
}

// Index 4 of the same naming scheme is a QPlainTextEdit rather than a line edit, so it needs its
// own typed lookup. Its plain text is where the imported invoice's line items appear.
QString Bemerkungen(QWidget* f) {
    return Steuerelement<QPlainTextEdit>(f, QStringLiteral("txtJournal(4)"))->toPlainText();
}

// Writes the bytes to a file in the environment's directory and returns the path, which the tests
// pass to antworteDatei as the answer to the file dialog. A failed open or short write stops the
// whole run with qFatal, because every later step would otherwise read a wrong file.
QString Ablegen(const Arbeitsberichtstest& umgebung, const QString& name,
                const QByteArray& inhalt) {
    const QString pfad = QDir(umgebung.verzeichnis()).filePath(name);
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
        qFatal("Testdatei nicht geschrieben");
    return pfad;
}

// Reads one column of the archived original for entry nr. The row key is the pair RechnungsNr and
// the current year, taken from QDate::currentDate. Converting with toByteArray lets one helper
// compare both the binary Inhalt column and the text columns Dateiname and Format.
QByteArray Archiv(int nr, const QString& spalte = QStringLiteral("Inhalt")) {
    return Wert(QStringLiteral("SELECT %1 FROM EingangsrechnungDatei WHERE RechnungsNr = ? AND "
                               "RechnungsJahr = ?")
                    .arg(spalte),
                {nr, QDate::currentDate().year()})
        .toByteArray();
}

} // namespace

// Three data-driven tests. archivFehlerBuchtNichts reuses the rows of einlesenBuchenAnzeigen_data,
// so it also runs once per backend.
class TestERechnungBuchen : public QObject {
    Q_OBJECT

private slots:
    void einlesenBuchenAnzeigen_data();
    void einlesenBuchenAnzeigen();
    void abgelehnteDateiAendertNichts_data();
    void abgelehnteDateiAendertNichts();
    void archivFehlerBuchtNichts_data() { einlesenBuchenAnzeigen_data(); }
    void archivFehlerBuchtNichts();
};

// One row for the file database and one for the server. The test bodies never fetch the flag, so
// choosing the backend is left to JOURNAL_ENGINE.
void TestERechnungBuchen::einlesenBuchenAnzeigen_data() {
    QTest::addColumn<bool>("server");
    QTest::newRow("Datei") << false;
    QTest::newRow("Server") << true;
}

void TestERechnungBuchen::einlesenBuchenAnzeigen() {
    JOURNAL_ENGINE(umgebung);
    const QByteArray ubl = testhilfen::ERechnungsdatei(QStringLiteral("ubl-rechnung.xml"));
    // The PDF is the CII example wrapped by EinfachePdf; called without an argument, as in the
    // rejection rows, it yields a PDF with nothing attached.
    const QByteArray pdf =
        testhilfen::EinfachePdf(testhilfen::ERechnungsdatei(QStringLiteral("CII_example1.xml")));
    auto* f = umgebung.journal(QStringLiteral("Erstellen"));

    // The UBL invoice: an invoice to pay, 19 % the highest of its two rates.
    umgebung.skript->antworteDatei(Ablegen(umgebung, QStringLiteral("ubl-rechnung.xml"), ubl));
    FunktionAusfuehren(f, QStringLiteral("E-Rechnung einlesen …"));
    // Two recorded script steps: the file choice answered above and the closing summary message.
    QCOMPARE(umgebung.skript->anzahl(), 2);
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
    const QString meldung = umgebung.skript->letzte().text;
    for (const char* teil :
         {"Verkäufer\n  Papierhaus Lindenberg GmbH", "Rechnungsnummer: R-2026-0815",
          "Brutto: 142,11 €", "mehrere Steuersätze; vorbelegt ist der höchste, 19 %"})
        QVERIFY2(meldung.contains(QString::fromUtf8(teil)), qPrintable(meldung));
    // The gross amount arrives negative and on the S side, because the entry is an invoice to be
    // paid.
    QCOMPARE(Journal(f, 5)->text(), QStringLiteral("-142,11"));
    QCOMPARE(Liste(f, QStringLiteral("cmbSollHaben"))->currentText(), QStringLiteral("S"));
    QCOMPARE(Liste(f, QStringLiteral("cmbMwSt"))->currentText(), QStringLiteral("19"));
    QCOMPARE(Zeile(f, QStringLiteral("txtDatumVon"))->text(), QStringLiteral("05.03.2026"));
    QCOMPARE(Zeile(f, QStringLiteral("txtDatumBis"))->text(), QStringLiteral("05.03.2026"));
    QCOMPARE(Liste(f, QStringLiteral("cmbMonat"))->currentText(), QStringLiteral("März"));
    QCOMPARE(Journal(f, 1)->text(), QStringLiteral("R-2026-0815"));
    QCOMPARE(Journal(f, 2)->text(), QStringLiteral("Papierhaus Lindenberg GmbH"));
    QCOMPARE(Journal(f, 3)->text(), QStringLiteral("Rechnung R-2026-0815 vom 05.03.2026"));
    QVERIFY(Bemerkungen(f).contains(QStringLiteral("Druckerpapier A4, 5 x 500 Blatt")));
    // Importing does not choose a revenue account, so one is picked before every booking.
    Waehlen(Liste(f, QStringLiteral("cmbErloeskonto")), QStringLiteral("8400"));
    // Clearing the script first means the empty list below proves that booking showed no message
    // at all.
    umgebung.skript->leeren();
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    QCOMPARE(umgebung.skript->texte(), QStringList());
    // The database stores the amount with a decimal point, while the field shows a comma. This
    // first booking gets RechnungsNr 1.
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal WHERE RechnungsNr = 1 AND Betrag = -142.11 "
                                   "AND SollHaben = 'S' AND MwSt = 19 AND Monat = 3 AND BelegNr "
                                   "= 'R-2026-0815' AND BelegDatum = '2026-03-05'")),
             1);
    QCOMPARE(Archiv(1), ubl);
    QCOMPARE(Archiv(1, QStringLiteral("Dateiname")), QByteArray("ubl-rechnung.xml"));
    QCOMPARE(Archiv(1, QStringLiteral("Format")), QByteArray("XRechnung (UBL)"));

    // The ZUGFeRD PDF: 21 % is no rate of the list, the user chooses one; the binary file
    // comes back unchanged.
    umgebung.skript->leeren();
    umgebung.skript->antworteDatei(Ablegen(umgebung, QStringLiteral("rechnung.pdf"), pdf));
    FunktionAusfuehren(f, QStringLiteral("E-Rechnung einlesen …"));
    // 21 is not among the cmbMwSt entries, so the rate is chosen by hand before booking.
    QVERIFY2(umgebung.skript->letzte().text.contains(
                 QStringLiteral("Der Steuersatz 21 % steht nicht in der Liste")),
             qPrintable(umgebung.skript->letzte().text));
    QCOMPARE(Journal(f, 5)->text(), QStringLiteral("-250,33"));
    Waehlen(Liste(f, QStringLiteral("cmbErloeskonto")), QStringLiteral("8400"));
    Waehlen(Liste(f, QStringLiteral("cmbMwSt")), QStringLiteral("19"));
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    // The second booking gets number 2. Equality with the built PDF shows that binary bytes pass
    // through the archive unchanged.
    QCOMPARE(Archiv(2), pdf);
    QCOMPARE(Archiv(2, QStringLiteral("Format")), QByteArray("ZUGFeRD/Factur-X"));

    // A plain entry afterwards carries no file.
    Waehlen(Liste(f, QStringLiteral("cmbErloeskonto")), QStringLiteral("8400"));
    Journal(f, 1)->setText(QStringLiteral("B-3"));
    Journal(f, 2)->setText(QStringLiteral("Porto"));
    Journal(f, 5)->setText(QStringLiteral("-5,00"));
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    // Three journal rows but only two archive rows, so the plain entry added none.
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 3);
    QCOMPARE(Anzahl(QStringLiteral("EingangsrechnungDatei")), 2);
    f->close();

    // Shown again from the entry and opened from a copy; the copy holds the original.
    QUrl geoeffnet;
    // The launcher is replaced by a lambda that records the URL instead of opening it and reports
    // success. It is reset to empty at the end so later tests get the default again.
    shell::SetzeSystemstarter({{}, [&](const QUrl& adresse) {
                                   geoeffnet = adresse;
                                   return true;
                               }});
    // In edit mode the form shows the first entry, which is why the UBL summary appears.
    // antworteJa answers the question about opening the original with yes.
    f = umgebung.journal(QStringLiteral("Bearbeiten"));
    umgebung.skript->leeren();
    umgebung.skript->antworteJa();
    FunktionAusfuehren(f, QStringLiteral("E-Rechnung anzeigen"));
    QVERIFY(
        umgebung.skript->letzte().text.contains(QStringLiteral("Rechnungsnummer: R-2026-0815")));
    QVERIFY(umgebung.skript->letzte().text.contains(
        QStringLiteral("Möchten Sie die Originaldatei \"ubl-rechnung.xml\" öffnen?")));
    QFile kopie(geoeffnet.toLocalFile());
    // What gets opened is a local copy whose name ends in a hyphen plus the original file name,
    // not the archive row itself. The test deletes the copy afterwards.
    QVERIFY2(geoeffnet.toLocalFile().endsWith(QStringLiteral("-ubl-rechnung.xml")),
             qPrintable(geoeffnet.toLocalFile()));
    QVERIFY(kopie.open(QIODevice::ReadOnly));
    QCOMPARE(kopie.readAll(), ubl);
    kopie.close();
    kopie.remove();

    Knopf(f, QStringLiteral("cmdNav(3)"))->click(); // the plain entry
    umgebung.skript->leeren();
    geoeffnet.clear();
    FunktionAusfuehren(f, QStringLiteral("E-Rechnung anzeigen"));
    // The message names the entry as number/year, here 3 and the current year. The unchanged empty
    // URL shows nothing was launched.
    QCOMPARE(umgebung.skript->texte(),
             QStringList{QStringLiteral("Zur Buchung 3/%1 ist keine E-Rechnung gespeichert.")
                             .arg(QDate::currentDate().year())});
    QVERIFY(geoeffnet.isEmpty());

    // Deleting an entry keeps its archived original.
    Knopf(f, QStringLiteral("cmdNav(0)"))->click();
    umgebung.skript->antworteJa();
    FunktionAusfuehren(f, QStringLiteral("Löschen"));
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 2);
    QCOMPARE(Archiv(1), ubl);
    shell::SetzeSystemstarter({});
}

// Each message is matched with contains. That lets a row check only a prefix when the text goes on
// with details from the parser.
void TestERechnungBuchen::abgelehnteDateiAendertNichts_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("meldung");
    const QByteArray cii = testhilfen::ERechnungsdatei(QStringLiteral("CII_example1.xml"));
    QTest::newRow("anderes XML") << false << QByteArray("<Dokument/>")
                                 << QStringLiteral("ist keine E-Rechnung (XRechnung oder "
                                                   "ZUGFeRD).\nEs wurde nichts übernommen.");
    // Keeping only the first half of the CII bytes cuts the XML mid-document, so reading it fails
    // as damaged rather than as a foreign format.
    QTest::newRow("beschädigt") << false << cii.left(cii.size() / 2)
                                << QStringLiteral("ist beschädigt: ");
    // This row sets server to true, so the attachment-less PDF is refused on the server backend.
    QTest::newRow("PDF ohne Anhang (Server)")
        << true << testhilfen::EinfachePdf() << QStringLiteral("ist keine E-Rechnung");
}

void TestERechnungBuchen::abgelehnteDateiAendertNichts() {
    JOURNAL_ENGINE(umgebung);
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    auto* f = umgebung.journal(QStringLiteral("Erstellen"));
    // The fields are filled before the import so the test can see that a refused file leaves them
    // as typed. The date field stays empty because no date was entered.
    Waehlen(Liste(f, QStringLiteral("cmbErloeskonto")), QStringLiteral("8400"));
    Journal(f, 1)->setText(QStringLiteral("RE-77"));
    Journal(f, 2)->setText(QStringLiteral("Druckerpapier"));
    Journal(f, 5)->setText(QStringLiteral("-100,00"));
    umgebung.skript->antworteDatei(Ablegen(umgebung, QStringLiteral("datei.xml"), inhalt));
    FunktionAusfuehren(f, QStringLiteral("E-Rechnung einlesen …"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY2(umgebung.skript->letzte().text.contains(meldung),
             qPrintable(umgebung.skript->letzte().text));
    QCOMPARE(Journal(f, 1)->text(), QStringLiteral("RE-77"));
    QCOMPARE(Journal(f, 2)->text(), QStringLiteral("Druckerpapier"));
    QCOMPARE(Journal(f, 5)->text(), QStringLiteral("-100,00"));
    QCOMPARE(Zeile(f, QStringLiteral("txtDatumVon"))->text(), QString());
    // The manual entry can still be booked, and with it no archive row.
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 1);
    QCOMPARE(Anzahl(QStringLiteral("EingangsrechnungDatei")), 0);
}

// The entry and its file are stored together or not at all: a file that cannot be archived
// (an old row under the same key) leaves no entry behind, and the user is told.
void TestERechnungBuchen::archivFehlerBuchtNichts() {
    JOURNAL_ENGINE(umgebung);
    // This pre-stored row holds key 1 and the current year. It collides with the archive row the
    // first booking would write, which forces the archive insert to fail.
    Ausfuehren(QStringLiteral("INSERT INTO EingangsrechnungDatei (RechnungsNr, RechnungsJahr, "
                              "Dateiname, Format, Inhalt) VALUES (1, ?, 'alt.xml', 'XRechnung "
                              "(CII)', ?)"),
               {QDate::currentDate().year(), QByteArray("alt")});
    auto* f = umgebung.journal(QStringLiteral("Erstellen"));
    umgebung.skript->antworteDatei(
        Ablegen(umgebung, QStringLiteral("u.xml"),
                testhilfen::ERechnungsdatei(QStringLiteral("ubl-rechnung.xml"))));
    FunktionAusfuehren(f, QStringLiteral("E-Rechnung einlesen …"));
    Waehlen(Liste(f, QStringLiteral("cmbErloeskonto")), QStringLiteral("8400"));
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        QStringLiteral("Die Buchung konnte nicht gespeichert werden")));
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 0);
    // The colliding old row keeps its contents, and no journal row survives. Entry and file
    // therefore fail together.
    QCOMPARE(Archiv(1), QByteArray("alt"));
    QCOMPARE(Journal(f, 1)->text(), QStringLiteral("R-2026-0815")); // kept for another try
}

QTEST_MAIN(TestERechnungBuchen)
#include "tst_erechnungbuchen.moc"
