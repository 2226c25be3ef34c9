// The ZUGFeRD PDF: the invoice the report runner writes, lifted to PDF/A-3 with the CII XML
// attached, checked by qpdf and read back with libqpdf; and writing an e-invoice to a file.

#include "../gemeinsam/grundumgebung.h"
#include "berichtsausgabe.h"
#include "berichtvorschaudrucken.h"
#include "database.h"
#include "dberror.h"
#include "erechnungxml.h"
#include "zugferdpdf.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

using namespace kalvento;

namespace {

QByteArray Lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A PDF read with libqpdf; it keeps the bytes, which libqpdf reads from in place.
struct Gelesen {
    QByteArray daten;
    QPDF pdf;
    explicit Gelesen(QByteArray inhalt) : daten(std::move(inhalt)) {
        pdf.processMemoryFile("gelesen.pdf", daten.constData(), size_t(daten.size()));
    }
};

QByteArray StreamDaten(QPDFObjectHandle stream) {
    const std::shared_ptr<Buffer> daten = stream.getStreamData(qpdf_dl_generalized);
    return QByteArray(reinterpret_cast<const char*>(daten->getBuffer()),
                      qsizetype(daten->getSize()));
}

} // namespace

class TestZugferdPdf : public QObject {
    Q_OBJECT

    testhilfe::Grundumgebung m_umgebung;
    QTemporaryDir m_verzeichnis;
    QByteArray m_rechnungsPdf; // invoice 1 as the runner writes it for the e-invoice
    int m_seiten = 0;
    QByteArray m_xml;
    QByteArray m_zugferd;
    const QDateTime m_zeitpunkt = QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5), QTimeZone(3600));

    struct Lauf {
        int rueckgabe = -1;
        QByteArray ausgabe; // standard output, unchanged (an extracted attachment)
        QString meldungen;  // standard output and error as text
    };

    // Runs qpdf with the arguments; a missing qpdf ends the test program with the reason.
    static Lauf qpdf(const QStringList& argumente) {
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
        if (programm.isEmpty())
            qFatal("qpdf is not installed (Debian package qpdf); the PDF cannot be checked.");
        QProcess prozess;
        prozess.start(programm, argumente);
        prozess.waitForFinished(30000);
        Lauf lauf;
        lauf.rueckgabe = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
        lauf.ausgabe = prozess.readAllStandardOutput();
        lauf.meldungen = QString::fromUtf8(lauf.ausgabe + prozess.readAllStandardError());
        return lauf;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_verzeichnis.isValid());
        m_umgebung.installationAnlegen();
        m_xml = Lesen(QFINDTESTDATA("daten/CII_example1.xml"));
        QVERIFY(!m_xml.isEmpty());

        data::Database db = data::OpenDatabase();
        db.Execute("INSERT INTO Kunden (KundenNr, AnredeID, Name, Strasse, plz, Ort) VALUES "
                   "(1, 3, 'Müller & Söhne', 'Hauptstraße 1', '54321', 'Birkenau')");
        db.Execute("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, KundenNr, "
                   "FahrtkostenJN, MwStJN, GutschriftJN, Verarbeitungsstatus, Kopftext, "
                   "Fusstext, DatumAnlage, Anwender) VALUES (1, 2026, 3, 1, 0, 1, 0, 10, "
                   "'Kopf', 'Fuß', '2026-03-02', 'Administrator')");
        // Enough positions for a second page.
        for (int p = 1; p <= 45; ++p)
            db.Execute("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, "
                       "AnzahlStunden, Stundenlohn, Rabatt, Taetigkeit, MwSt) "
                       "VALUES (1, 2026, ?, 1.5, 80, 0, ?, 19)",
                       {p, QStringLiteral("Beratung Ärger öffnen %1").arg(p)});
        db.Execute("UPDATE RechnungsKopf SET Verarbeitungsstatus = 20");
        // Invoice 2 is not printed yet.
        db.Execute("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, KundenNr, "
                   "FahrtkostenJN, MwStJN, GutschriftJN, Verarbeitungsstatus, DatumAnlage, "
                   "Anwender) VALUES (2, 2026, 3, 1, 0, 1, 0, 10, '2026-03-02', 'Administrator')");
        db.Close();

        berichte::Berichtsargumente argumente;
        argumente.berichtsname = QStringLiteral("rptRechnung");
        argumente.nummer = 1;
        argumente.jahr = 2026;
        const berichte::Berichtslauf lauf = berichte::BerichtErstellen(argumente);
        QCOMPARE(lauf.ergebnis, berichte::Berichtsergebnis::Erstellt);
        m_seiten = lauf.dokument->seitenanzahl();
        QVERIFY2(m_seiten >= 2, "the fixture should give more than one page");
        QBuffer puffer(&m_rechnungsPdf);
        puffer.open(QIODevice::WriteOnly);
        berichte::PdfSchreiben(*lauf.dokument, puffer, berichte::PdfArt::PdfA1b);
        m_zugferd = einvoice::ZugferdPdfZusammenfuegen(m_rechnungsPdf, m_xml, m_zeitpunkt);
    }

    // qpdf finds no error or warning; the attachment it extracts is the XML byte for byte.
    void qpdfPrueftUndLiestAnhang() {
        const QString pfad = m_verzeichnis.filePath(QStringLiteral("zugferd.pdf"));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(m_zugferd);
        datei.close();
        // ZUGFERD_BEHALTEN=<file> keeps a copy, e.g. for a PDF/A validator.
        if (qEnvironmentVariableIsSet("ZUGFERD_BEHALTEN"))
            QFile::copy(pfad, qEnvironmentVariable("ZUGFERD_BEHALTEN"));
        const Lauf pruefung = qpdf({QStringLiteral("--check"), pfad});
        QVERIFY2(pruefung.rueckgabe == 0, qPrintable(pruefung.meldungen));
        QVERIFY2(pruefung.meldungen.contains(QLatin1String("No syntax or stream encoding errors")),
                 qPrintable(pruefung.meldungen));
        QVERIFY2(!pruefung.meldungen.contains(QLatin1String("WARNING"), Qt::CaseInsensitive),
                 qPrintable(pruefung.meldungen));

        const Lauf anhang = qpdf({QStringLiteral("--show-attachment=factur-x.xml"), pfad});
        QVERIFY2(anhang.rueckgabe == 0, qPrintable(anhang.meldungen));
        QVERIFY(anhang.ausgabe == m_xml);
    }

    // The attachment as Factur-X wants it: name, relationship, MIME type, dates, and in the
    // catalogue's /AF; the pages, fonts and output intent of the invoice are kept.
    void anhangUndKatalog() {
        Gelesen g(m_zugferd);
        QCOMPARE(QByteArray(g.pdf.getPDFVersion().c_str()), QByteArray("1.7"));
        QPDFEmbeddedFileDocumentHelper anhaenge(g.pdf);
        const auto datei = anhaenge.getEmbeddedFile("factur-x.xml");
        QVERIFY(datei);
        QCOMPARE(anhaenge.getEmbeddedFiles().size(), size_t(1));
        QPDFObjectHandle spec = datei->getObjectHandle();
        QCOMPARE(spec.getKey("/AFRelationship").getName(), std::string("/Alternative"));
        QCOMPARE(spec.getKey("/F").getUTF8Value(), std::string("factur-x.xml"));
        QCOMPARE(spec.getKey("/UF").getUTF8Value(), std::string("factur-x.xml"));
        QPDFObjectHandle stream = datei->getEmbeddedFileStream();
        QVERIFY(StreamDaten(stream) == m_xml);
        QPDFObjectHandle dict = stream.getDict();
        QCOMPARE(dict.getKey("/Type").getName(), std::string("/EmbeddedFile"));
        QCOMPARE(dict.getKey("/Subtype").getName(), std::string("/text/xml"));
        QCOMPARE(dict.getKey("/Params").getKey("/ModDate").getUTF8Value(),
                 std::string("D:20260314093005+01'00'"));

        QPDFObjectHandle katalog = g.pdf.getRoot();
        QPDFObjectHandle af = katalog.getKey("/AF");
        QVERIFY(af.isArray());
        QCOMPARE(af.getArrayNItems(), 1);
        QCOMPARE(af.getArrayItem(0).getObjGen(), spec.getObjGen());

        QCOMPARE(int(QPDFPageDocumentHelper(g.pdf).getAllPages().size()), m_seiten);
        QPDFObjectHandle absichten = katalog.getKey("/OutputIntents");
        QVERIFY2(absichten.isArray() && absichten.getArrayNItems() == 1,
                 "the sRGB output intent of the PDF/A-1b is lost");
        QVERIFY(absichten.getArrayItem(0).getKey("/DestOutputProfile").isStream());
        // PDF/A: every font the pages use is embedded.
        int schriften = 0;
        for (QPDFObjectHandle objekt : g.pdf.getAllObjects()) {
            if (!objekt.isDictionary() || !objekt.hasKey("/Type") ||
                !objekt.getKey("/Type").isNameAndEquals("/FontDescriptor"))
                continue;
            ++schriften;
            QVERIFY2(objekt.hasKey("/FontFile2") || objekt.hasKey("/FontFile") ||
                         objekt.hasKey("/FontFile3"),
                     objekt.getKey("/FontName").unparse().c_str());
        }
        QVERIFY(schriften > 0);
    }

    // The XMP names PDF/A-3b and Factur-X EN 16931 and agrees with the document information.
    void xmpMetadaten() {
        Gelesen g(m_zugferd);
        QPDFObjectHandle metadaten = g.pdf.getRoot().getKey("/Metadata");
        QVERIFY(metadaten.isStream());
        QVERIFY2(!metadaten.getDict().hasKey("/Filter"), "the XMP must stay readable");
        const QString xmp = QString::fromUtf8(StreamDaten(metadaten));
        for (const char* erwartet :
             {"<pdfaid:part>3</pdfaid:part>", "<pdfaid:conformance>B</pdfaid:conformance>",
              "<fx:DocumentType>INVOICE</fx:DocumentType>",
              "<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>",
              "<fx:Version>1.0</fx:Version>", "<fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>",
              "<pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"
              "</pdfaSchema:namespaceURI>",
              "<pdfaSchema:prefix>fx</pdfaSchema:prefix>",
              "<pdfaProperty:name>ConformanceLevel</pdfaProperty:name>",
              "<xmp:ModifyDate>2026-03-14T09:30:05+01:00</xmp:ModifyDate>",
              "<xmp:CreatorTool>Velmar Kalvento 2010 Professional</xmp:CreatorTool>"})
            QVERIFY2(xmp.contains(QLatin1String(erwartet)), erwartet);
        QVERIFY(xmp.startsWith(QStringLiteral("<?xpacket begin=\"\uFEFF\"")));
        QXmlStreamReader leser(xmp);
        while (!leser.atEnd())
            leser.readNext();
        QVERIFY2(!leser.hasError(), qPrintable(leser.errorString()));
        QPDFObjectHandle info = g.pdf.getTrailer().getKey("/Info");
        QCOMPARE(info.getKey("/ModDate").getUTF8Value(), std::string("D:20260314093005+01'00'"));
        // A local time, as the program passes it, is written with its offset in both places.
        const QDateTime ortszeit(QDate(2026, 7, 1), QTime(12, 0));
        const QString versatz =
            ortszeit.toOffsetFromUtc(ortszeit.offsetFromUtc()).toString(Qt::ISODate).mid(19);
        QVERIFY(!versatz.isEmpty());
        Gelesen lokal(einvoice::ZugferdPdfZusammenfuegen(m_rechnungsPdf, m_xml, ortszeit));
        QVERIFY(
            StreamDaten(lokal.pdf.getRoot().getKey("/Metadata"))
                .contains(("<xmp:ModifyDate>2026-07-01T12:00:00" + versatz + "</xmp:ModifyDate>")
                              .toUtf8()));
        QVERIFY(xmp.contains(
            QStringLiteral("<pdf:Producer>%1</pdf:Producer>")
                .arg(QString::fromStdString(info.getKey("/Producer").getUTF8Value()))));
    }

    // A damaged or foreign input is refused with a German text, never passed on.
    void beschaedigtesPdfAbgelehnt_data() {
        QTest::addColumn<QByteArray>("pdf");
        QTest::newRow("leer") << QByteArray();
        QTest::newRow("kein PDF") << QByteArray("<html>keine Rechnung</html>");
        QTest::newRow("abgeschnitten") << m_rechnungsPdf.left(m_rechnungsPdf.size() / 3);
    }
    void beschaedigtesPdfAbgelehnt() {
        QFETCH(QByteArray, pdf);
        try {
            einvoice::ZugferdPdfZusammenfuegen(pdf, m_xml, m_zeitpunkt);
            QFAIL("a damaged PDF was accepted");
        } catch (const data::DbError& fehler) {
            QCOMPARE(fehler.text(), QStringLiteral("Das PDF der Rechnung ist beschädigt; die "
                                                   "E-Rechnung kann nicht erstellt werden."));
        }
    }

    // Refused e-invoices leave no file and an existing one as it was: a customer without an
    // electronic address (both formats), an unprinted invoice, one that does not exist.
    void abgelehntSchreibtNichts_data() {
        QTest::addColumn<bool>("zugferd");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("grund"); // empty: the XML writer's own text
        QTest::newRow("XRechnung") << false << 1 << QStringLiteral("beim Kunden 1");
        QTest::newRow("ZUGFeRD") << true << 1 << QStringLiteral("beim Kunden 1");
        QTest::newRow("ungedruckt") << true << 2 << QStringLiteral("noch nicht gedruckt");
        QTest::newRow("fehlt") << false << 99 << QStringLiteral("ist nicht vorhanden");
    }
    void abgelehntSchreibtNichts() {
        QFETCH(bool, zugferd);
        QFETCH(int, nummer);
        QFETCH(QString, grund);
        const QString pfad = m_verzeichnis.filePath(QStringLiteral("abgelehnt.%1").arg(nummer));
        QFile::remove(pfad);
        for (const bool vorhanden : {false, true}) {
            if (vorhanden) {
                QFile alt(pfad);
                QVERIFY(alt.open(QIODevice::WriteOnly));
                alt.write("alt");
            }
            try {
                einvoice::ERechnungSpeichern(zugferd, nummer, 2026, pfad);
                QFAIL("the e-invoice was not refused");
            } catch (const data::DbError& fehler) {
                QVERIFY2(!fehler.text().isEmpty() && fehler.text().contains(grund),
                         qPrintable(fehler.text()));
            }
            QCOMPARE(QFile::exists(pfad), vorhanden);
            if (vorhanden)
                QCOMPARE(Lesen(pfad), QByteArray("alt"));
        }
    }

    // The whole ZUGFeRD invoice as the program saves it: qpdf finds no error, the embedded
    // factur-x.xml is the invoice's EN 16931 XML (validated by the official rules in the XML
    // writer's test), and the pages are those of the printed invoice.
    void rechnungAlsZugferdGespeichert() {
        data::Database db = data::OpenDatabase();
        db.Execute("UPDATE Kunden SET EMail = 'einkauf@kunde.example' WHERE KundenNr = 1");
        const QString pfad = m_verzeichnis.filePath(QStringLiteral("rechnung-1.pdf"));
        einvoice::ERechnungSpeichern(true, 1, 2026, pfad);
        const Lauf pruefung = qpdf({QStringLiteral("--check"), pfad});
        QVERIFY2(pruefung.rueckgabe == 0, qPrintable(pruefung.meldungen));
        const Lauf anhang = qpdf({QStringLiteral("--show-attachment=factur-x.xml"), pfad});
        QCOMPARE(anhang.rueckgabe, 0);
        QCOMPARE(anhang.ausgabe, einvoice::ZugferdXml(1, 2026));
        Gelesen gelesen(Lesen(pfad));
        QCOMPARE(int(QPDFPageDocumentHelper(gelesen.pdf).getAllPages().size()), m_seiten);
        db.Execute("UPDATE Kunden SET EMail = NULL WHERE KundenNr = 1");
    }
};

QTEST_MAIN(TestZugferdPdf)
#include "tst_zugferdpdf.moc"
