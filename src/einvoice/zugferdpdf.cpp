/*
 * Produces the ZUGFeRD/Factur-X PDF and saves either it or the XRechnung XML. ERechnungSpeichern
 * checks the invoice's status, builds the content and writes it atomically with QSaveFile.
 * ZugferdPdf builds the CII XML first, renders the invoice or credit-note report as PDF/A-1b into
 * memory, and then hands both to ZugferdPdfZusammenfuegen. That function uses qpdf to embed the
 * XML as factur-x.xml, stamp one time into the document information and the XMP, replace the
 * metadata with PDF/A-3b and Factur-X entries, and write the result as PDF 1.7. Each failure
 * surfaces as a DbError with German text.
 */
#include "zugferdpdf.h"

#include "berichtsausgabe.h"
#include "berichtvorschaudrucken.h"
#include "database.h"
#include "dberror.h"
#include "erechnungxml.h"
#include "rechnung.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace kalvento::einvoice {

namespace {

using data::DbError;
namespace F = data::Fehlernummer;

// The same name goes into the file specification and the embedded-file name tree. The XMP text
// names the file separately, so the two must stay equal.
const std::string Anhangname = "factur-x.xml";

// "D:20261213181100+01'00'" as the PDF's dates are written.
std::string PdfDatum(const QDateTime& zeit) {
    // The offset in seconds becomes minutes: −16200 s gives −270, written as "-04'30'".
    const int minuten = zeit.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2'%3'")
                             .arg(minuten < 0 ? '-' : '+')
                             .arg(std::abs(minuten) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(minuten) % 60, 2, 10, QLatin1Char('0'));
    // The clock time is printed in the QDateTime's own offset, so it agrees with the zone suffix.
    return (QStringLiteral("D:") + zeit.toString(QStringLiteral("yyyyMMddHHmmss")) + zone)
        .toStdString();
}

// "&" is replaced first; done later, it would turn the "&lt;" and "&gt;" just produced into
// "&amp;lt;" and "&amp;gt;".
QString XmlText(QString text) {
    return text.replace('&', QLatin1String("&amp;"))
        .replace('<', QLatin1String("&lt;"))
        .replace('>', QLatin1String("&gt;"));
}

// An absent Info dictionary, a missing key or a non-string value all give an empty text;
// getUTF8Value decodes the PDF string into UTF-8.
QString InfoText(QPDFObjectHandle info, const char* schluessel) {
    if (!info.isDictionary() || !info.hasKey(schluessel) || !info.getKey(schluessel).isString())
        return QString();
    return QString::fromStdString(info.getKey(schluessel).getUTF8Value());
}

// The XMP of PDF/A-3b with the Factur-X extension schema and its description; title,
// creator and producer repeat the document information, as PDF/A requires.
std::string Xmp(QPDFObjectHandle info, const QDateTime& zeitpunkt) {
    // With its offset, as in the document information (a local time would print none).
    const QString zeit = zeitpunkt.toOffsetFromUtc(zeitpunkt.offsetFromUtc()).toString(Qt::ISODate);
    // Placeholders: %1 title, %2 creator tool, %3 producer, %4 the one time used for all three
    // dates, %5 the extension schema's property list. The fx entries declare the EN 16931 level,
    // which is the profile ZugferdXml writes.
    const QString xmp = QStringLiteral(
        "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "<dc:format>application/pdf</dc:format>\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
        "<xmp:CreatorTool>%2</xmp:CreatorTool>\n"
        "<xmp:CreateDate>%4</xmp:CreateDate>\n"
        "<xmp:ModifyDate>%4</xmp:ModifyDate>\n"
        "<xmp:MetadataDate>%4</xmp:MetadataDate>\n"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
        "<pdf:Producer>%3</pdf:Producer>\n"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
        "<pdfaid:part>3</pdfaid:part>\n"
        "<pdfaid:conformance>B</pdfaid:conformance>\n"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about=\"\" "
        "xmlns:fx=\"urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#\">\n"
        "<fx:DocumentType>INVOICE</fx:DocumentType>\n"
        "<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>\n"
        "<fx:Version>1.0</fx:Version>\n"
        "<fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>\n"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about=\"\" "
        "xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\" "
        "xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\" "
        "xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
        "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">\n"
        "<pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>\n"
        "<pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"
        "</pdfaSchema:namespaceURI>\n"
        "<pdfaSchema:prefix>fx</pdfaSchema:prefix>\n"
        "<pdfaSchema:property><rdf:Seq>\n"
        "%5"
        "</rdf:Seq></pdfaSchema:property>\n"
        "</rdf:li></rdf:Bag></pdfaExtension:schemas>\n"
        "</rdf:Description>\n"
        "</rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>\n");
    QString eigenschaften;
    // Each fx property written above is described here; the extension schema declares those four,
    // by these names.
    const std::pair<const char*, const char*> felder[] = {
        {"DocumentFileName", "name of the embedded XML invoice file"},
        {"DocumentType", "INVOICE"},
        {"Version", "The actual version of the Factur-X XML schema"},
        {"ConformanceLevel", "The conformance level of the embedded Factur-X data"}};
    for (const auto& [name, beschreibung] : felder)
        eigenschaften += QStringLiteral("<rdf:li rdf:parseType=\"Resource\">"
                                        "<pdfaProperty:name>%1</pdfaProperty:name>"
                                        "<pdfaProperty:valueType>Text</pdfaProperty:valueType>"
                                        "<pdfaProperty:category>external</pdfaProperty:category>"
                                        "<pdfaProperty:description>%2</pdfaProperty:description>"
                                        "</rdf:li>\n")
                             .arg(QLatin1String(name), QLatin1String(beschreibung));
    // The multi-argument arg substitutes in one pass, so a title that itself contains "%3" stays
    // literal.
    return xmp
        .arg(XmlText(InfoText(info, "/Title")), XmlText(InfoText(info, "/Creator")),
             XmlText(InfoText(info, "/Producer")), zeit, eigenschaften)
        .toStdString();
}

} // namespace

QByteArray ZugferdPdfZusammenfuegen(const QByteArray& pdfA, const QByteArray& ciiXml,
                                    const QDateTime& zeitpunkt) {
    // All qpdf work sits in one try block, so any std::exception, from a broken input PDF or from
    // writing, becomes the same German message.
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // The name only labels the input in qpdf's messages; warnings are suppressed and only
        // exceptions count.
        pdf.processMemoryFile("Rechnung.pdf", pdfA.constData(), static_cast<size_t>(pdfA.size()));
        QPDFObjectHandle katalog = pdf.getRoot();
        QPDFObjectHandle trailer = pdf.getTrailer();
        // A missing or non-dictionary /Info is replaced by a new indirect dictionary, so the dates
        // and the XMP's title, creator and producer have somewhere to come from.
        if (!trailer.hasKey("/Info") || !trailer.getKey("/Info").isDictionary())
            trailer.replaceKey("/Info", pdf.makeIndirectObject(QPDFObjectHandle::newDictionary()));
        QPDFObjectHandle info = trailer.getKey("/Info");
        // The dates in the document information and in the XMP must agree.
        const std::string datum = PdfDatum(zeitpunkt);
        // Both dates get the same value, and the XMP below uses the same instant.
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(datum));
        info.replaceKey("/ModDate", QPDFObjectHandle::newString(datum));

        const std::string xml(ciiXml.constData(), static_cast<size_t>(ciiXml.size()));
        // The XML bytes go into an embedded-file stream typed text/xml with the same modification
        // date.
        auto inhalt = QPDFEFStreamObjectHelper::createEFStream(pdf, xml);
        inhalt.setSubtype("text/xml").setModDate(datum);
        auto datei = QPDFFileSpecObjectHelper::createFileSpec(pdf, Anhangname, inhalt);
        datei.setDescription("Factur-X Rechnung");
        // /Alternative marks the XML as another representation of the visible invoice.
        datei.getObjectHandle().replaceKey("/AFRelationship",
                                           QPDFObjectHandle::newName("/Alternative"));
        // The name tree and the catalog's /AF array both point at the same file specification;
        // replaceKey overwrites any existing /AF.
        QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(Anhangname, datei);
        katalog.replaceKey("/AF", QPDFObjectHandle::newArray({datei.getObjectHandle()}));

        // The new metadata stream replaces the catalog's /Metadata, including the PDF/A-1b
        // identification the report wrote; it now declares part 3.
        QPDFObjectHandle metadaten = pdf.newStream(Xmp(info, zeitpunkt));
        metadaten.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        metadaten.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        katalog.replaceKey("/Metadata", metadaten);

        QPDFWriter schreiber(pdf);
        schreiber.setOutputMemory();
        // The header is raised to 1.7 when the input is older; a newer version is kept.
        schreiber.setMinimumPDFVersion("1.7"); // PDF/A-3 rests on PDF 1.7
        schreiber.write();
        // The writer's buffer is copied into the returned QByteArray.
        const std::shared_ptr<Buffer> ergebnis = schreiber.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(ergebnis->getBuffer()),
                          static_cast<qsizetype>(ergebnis->getSize()));
    } catch (const std::exception&) {
        // qpdf's own text is English and technical; the user is told what it means.
        throw DbError(F::UngueltigesArgument,
                      QStringLiteral("Das PDF der Rechnung ist beschädigt; die E-Rechnung kann "
                                     "nicht erstellt werden."));
    }
}

// After the XML, a head-row read chooses the credit-note or the invoice report; a missing row is
// DbError 3021.
QByteArray ZugferdPdf(int nummer, int jahr) {
    // The XML first: it refuses an invoice that does not exist or lacks what it needs.
    const QByteArray xml = ZugferdXml(nummer, jahr);
    const QString bezeichnung = QStringLiteral("Die Rechnung %1-%2").arg(jahr).arg(nummer);
    bool gutschrift = false;
    {
        data::Database db = data::OpenDatabase();
        data::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT GutschriftJN FROM RechnungsKopf WHERE "
                                            "RechnungsNr = ? AND RechnungsJahr = ?"),
                             data::dbOpenSnapshot, 0, {nummer, jahr});
        if (rs.Eof())
            throw DbError(F::KeinAktuellerDatensatz,
                          bezeichnung + QStringLiteral(" ist nicht vorhanden."));
        gutschrift = rs.Fields(0).toBool();
    }
    berichte::Berichtsargumente argumente;
    argumente.berichtsname =
        gutschrift ? QStringLiteral("rptGutschrift") : QStringLiteral("rptRechnung");
    argumente.nummer = nummer;
    argumente.jahr = jahr;
    const berichte::Berichtslauf lauf = berichte::BerichtErstellen(argumente);
    // Any outcome other than Erstellt aborts before a PDF is written.
    if (lauf.ergebnis != berichte::Berichtsergebnis::Erstellt)
        throw DbError(F::UngueltigesArgument,
                      bezeichnung + QStringLiteral(" konnte nicht gedruckt werden; die "
                                                   "E-Rechnung wurde nicht erstellt."));
    QByteArray pdf;
    QBuffer puffer(&pdf);
    puffer.open(QIODevice::WriteOnly);
    try {
        // The report goes to memory as PDF/A-1b; the merge then turns its metadata into PDF/A-3b.
        // A report error keeps its own text.
        berichte::PdfSchreiben(*lauf.dokument, puffer, berichte::PdfArt::PdfA1b);
    } catch (const berichte::Berichtsfehler& fehler) {
        throw DbError(F::UngueltigesArgument, fehler.text());
    }
    // The current time with its offset stamps both the document information and the XMP.
    return ZugferdPdfZusammenfuegen(pdf, xml, QDateTime::currentDateTime());
}

// Only the status value from RechnungStatus decides here: no status is DbError 3021, and one below
// StatusGedruckt is refused before anything is built.
void ERechnungSpeichern(bool zugferd, int nummer, int jahr, const QString& datei) {
    // An e-invoice is the printed invoice in another form: an unprinted one may still change.
    const std::optional<int> status = invoicing::RechnungStatus(nummer, jahr);
    const QString bezeichnung = QStringLiteral("Die Rechnung %1-%2").arg(jahr).arg(nummer);
    if (!status)
        throw DbError(F::KeinAktuellerDatensatz,
                      bezeichnung + QStringLiteral(" ist nicht vorhanden."));
    if (*status < invoicing::StatusGedruckt)
        throw DbError(F::UngueltigesArgument,
                      bezeichnung + QStringLiteral(" ist noch nicht gedruckt; eine E-Rechnung "
                                                   "gibt es erst für die gedruckte Rechnung."));
    // true gives the ZUGFeRD PDF, false the XRechnung XML; either may throw before the file is
    // touched.
    const QByteArray inhalt = zugferd ? ZugferdPdf(nummer, jahr) : XRechnungXml(nummer, jahr);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing file as it was.
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly) || ziel.write(inhalt) != inhalt.size() || !ziel.commit())
        // Qt's own error text is English; the user is told what to check.
        throw DbError(F::DateiNichtGefunden,
                      QStringLiteral("Die Datei %1 konnte nicht geschrieben werden. Bitte prüfen "
                                     "Sie, ob das Verzeichnis vorhanden ist und Sie dort "
                                     "schreiben dürfen.")
                          .arg(QDir::toNativeSeparators(datei)));
}

} // namespace kalvento::einvoice
