#pragma once
// The CII XML (UN/CEFACT Cross Industry Invoice D16B) of a printed invoice or credit note, by
// the invoicing's money rule: as XRechnung 3.0, or in the EN 16931 profile that ZUGFeRD /
// Factur-X embeds in its PDF.

#include <QByteArray>

namespace kalvento::einvoice {

// Throws data::DbError with a German text when the invoice does not exist or lacks what an
// e-invoice must carry (the text names what is missing).
QByteArray XRechnungXml(int nummer, int jahr);
QByteArray ZugferdXml(int nummer, int jahr);

} // namespace kalvento::einvoice
