#pragma once
// Writes a gathered invoice as UN/CEFACT Cross Industry Invoice (D16B): amounts in euros with
// two decimals, prices and quantities as exact as they are stored, the elements in the order
// the schema prescribes.

#include "erechnungsdaten.h"

#include <QByteArray>

namespace kalvento::einvoice {

enum class CiiProfil {
    XRechnung, // the German CIUS, guideline XRechnung 3.0
    EN16931,   // the European norm itself, as ZUGFeRD / Factur-X embeds it
};

QByteArray CiiSchreiben(const ERechnungsdaten& rechnung, CiiProfil profil);

// "1234.50", "-0.05": an amount as the XML writes it.
QString Betragstext(Geld betrag);
// "2.5", "19", "0.075": an exact decimal with '.' and without trailing zeros.
QString Dezimaltext(const Dezimal& zahl);

} // namespace kalvento::einvoice
