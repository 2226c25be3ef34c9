#pragma once
// The ZUGFeRD / Factur-X invoice (profile EN 16931): the printed invoice or credit note as
// PDF/A-3 with its CII XML embedded as "factur-x.xml", and writing an e-invoice to a file.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kalvento::einvoice {

// Lifts a PDF/A-1b (as the report runner writes it: fonts embedded, sRGB output intent) to
// PDF/A-3b with ciiXml attached as "factur-x.xml" (relationship "Alternative") and the
// Factur-X XMP metadata; zeitpunkt is the modification date of the document and the
// attachment. Throws data::DbError with a German text when the PDF cannot be read.
QByteArray ZugferdPdfZusammenfuegen(const QByteArray& pdfA, const QByteArray& ciiXml,
                                    const QDateTime& zeitpunkt);

// The ZUGFeRD PDF of a printed invoice or credit note (rptRechnung / rptGutschrift). Throws
// data::DbError with a German text when the XML or the report cannot be made.
QByteArray ZugferdPdf(int nummer, int jahr);

// Writes the ZUGFeRD PDF (zugferd) or the XRechnung XML to datei, replacing it only when
// everything was written. Throws data::DbError with a German text; the file is then untouched.
void ERechnungSpeichern(bool zugferd, int nummer, int jahr, const QString& datei);

} // namespace kalvento::einvoice
