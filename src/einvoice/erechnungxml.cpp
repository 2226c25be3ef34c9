/*
 * Both functions read the invoice through ERechnungsdatenLesen and write it with CiiSchreiben,
 * differing only in the CII profile; errors from either pass through unchanged.
 */
#include "erechnungxml.h"

#include "ciischreiber.h"
#include "erechnungsdaten.h"

namespace kalvento::einvoice {

QByteArray XRechnungXml(int nummer, int jahr) {
    return CiiSchreiben(ERechnungsdatenLesen(nummer, jahr), CiiProfil::XRechnung);
}

QByteArray ZugferdXml(int nummer, int jahr) {
    return CiiSchreiben(ERechnungsdatenLesen(nummer, jahr), CiiProfil::EN16931);
}

} // namespace kalvento::einvoice
