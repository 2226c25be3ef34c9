#include "erechnungxml.h"

#include "dberror.h"

namespace kalvento::einvoice {

// Placeholder until the writer is in.
QByteArray XRechnungXml(int, int) {
    throw data::DbError(3001, QStringLiteral("E-Rechnungen sind noch nicht verfügbar."));
}

QByteArray ZugferdXml(int, int) {
    throw data::DbError(3001, QStringLiteral("E-Rechnungen sind noch nicht verfügbar."));
}

} // namespace kalvento::einvoice
