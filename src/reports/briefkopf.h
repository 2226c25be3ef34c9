#pragma once
// The letterhead: the company's own data as the reports print it.

#include <QString>

namespace kalvento::berichte {

struct Briefkopf {
    QString name;
    QString strasse;
    QString plzOrt;
    QString ustNr;
    QString steuernummer;
    // The reason printed on an invoice without VAT (the small-business rule when empty).
    QString steuerbefreiung;
    // "Bankverbindung: … * IBAN: … * BIC: …"; without an IBAN the older
    // "Bankverbindung: … * Bankleitzahl: … * Konto-Nr: …"
    QString bankverbindung;
    QString kontaktblock; // "fon: …", "fax: …" and the web address on three lines
    QString logo;         // path of the logo picture; may name a missing file

    QString firmenzeile() const; // Name * Strasse * PlzOrt
    // "USt-IdNr.: DE…", or "Steuernummer: …" when no identification number is kept.
    QString steuerzeile() const;
};

// The letterhead of the last successful read (empty before the first one).
const Briefkopf& AktuellerBriefkopf();

// Reads the first row of qryAdressenAnzeigen into the letterhead. Without a row the
// letterhead stays as it was. No handling of its own: failures pass to the caller.
void BriefkopfLesen();

} // namespace kalvento::berichte
