#pragma once
// International bank account numbers: the form the program keeps (no spaces, capitals), the
// check of the two check digits (ISO 13616, modulo 97) and the printed form in groups of four.

#include <QString>

namespace kalvento::data {

// "de89 3704 0044 0532 0130 00" → "DE89370400440532013000".
QString IbanNormalisieren(const QString& iban);
// Country code, two check digits and 11 to 30 letters or digits whose check digits hold.
bool IbanGueltig(const QString& iban);
// "DE89 3704 0044 0532 0130 00".
QString IbanGruppiert(const QString& iban);

} // namespace kalvento::data
