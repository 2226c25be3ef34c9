#pragma once
// Test files for reading e-invoices: the sample files and a ZUGFeRD PDF built here from a
// plain one-page PDF with an XML embedded under the given name.

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace kalvento::testhilfen {

inline QByteArray ERechnungsdatei(const QString& name) {
    QFile datei(QStringLiteral(KALVENTO_ERECHNUNGEN "/") + name);
    if (!datei.open(QIODevice::ReadOnly))
        qFatal("Testdatei fehlt: %s", qPrintable(name));
    return datei.readAll();
}

// A one-page PDF saying "Rechnung"; with an XML it carries that as an attachment.
inline QByteArray EinfachePdf(const QByteArray& xml = {},
                              const QString& anhangName = QStringLiteral("factur-x.xml")) {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter schreiber(&puffer);
        schreiber.setPageSize(QPageSize(QPageSize::A4));
        QPainter maler(&schreiber);
        maler.drawText(100, 100, QStringLiteral("Rechnung"));
    }
    const QByteArray pdf = puffer.data();
    if (xml.isEmpty())
        return pdf;
    QPDF dokument;
    dokument.processMemoryFile("rechnung.pdf", pdf.constData(), static_cast<size_t>(pdf.size()));
    QPDFEmbeddedFileDocumentHelper anhaenge(dokument);
    const std::string name = anhangName.toStdString();
    auto strom = QPDFEFStreamObjectHelper::createEFStream(dokument, xml.toStdString());
    auto spez = QPDFFileSpecObjectHelper::createFileSpec(dokument, name, strom);
    anhaenge.replaceEmbeddedFile(name, spez);
    QPDFWriter schreiber(dokument);
    schreiber.setOutputMemory();
    schreiber.write();
    auto ergebnis = schreiber.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(ergebnis->getBuffer()),
                      static_cast<qsizetype>(ergebnis->getSize()));
}

} // namespace kalvento::testhilfen
