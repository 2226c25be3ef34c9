/*
 * Normalises, checks and groups IBANs: normalising drops all whitespace and upper-cases; the check
 * requires 15 to 34 characters, two letters, two digits, then only A–Z and 0–9, and a mod-97
 * remainder of 1; grouping writes blocks of four.
 */
#include "iban.h"

namespace kalvento::data {

QString IbanNormalisieren(const QString& iban) {
    QString ergebnis;
    for (const QChar zeichen : iban) {
        if (!zeichen.isSpace())
            ergebnis.append(zeichen.toUpper());
    }
    return ergebnis;
}

bool IbanGueltig(const QString& eingabe) {
    const QString iban = IbanNormalisieren(eingabe);
    if (iban.size() < 15 || iban.size() > 34)
        return false;
    for (int i = 0; i < iban.size(); ++i) {
        const char16_t z = iban.at(i).unicode();
        const bool ziffer = z >= u'0' && z <= u'9';
        const bool buchstabe = z >= u'A' && z <= u'Z';
        if ((i < 2 && !buchstabe) || (i >= 2 && i < 4 && !ziffer) || (!ziffer && !buchstabe))
            return false;
    }
    // The first four characters move to the end, letters become 10..35, and the number
    // must leave 1 divided by 97; computed piecewise so no digit string overflows.
    const QString umgestellt = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (const QChar zeichen : umgestellt) {
        // The loop above leaves only 0–9 and A–Z here.
        const int wert = zeichen.isDigit() ? zeichen.digitValue() : zeichen.unicode() - u'A' + 10;
        // A letter stands for two digits, so the remainder shifts by 100: rest 5 followed by 'B'
        // (11) gives 511 % 97 = 26. rest stays below 97, so no int overflows.
        rest = (wert < 10 ? rest * 10 + wert : rest * 100 + wert) % 97;
    }
    return rest == 1;
}

QString IbanGruppiert(const QString& iban) {
    const QString rein = IbanNormalisieren(iban);
    QString ergebnis;
    // The last block may be shorter: 22 characters give five blocks of four and one of two.
    for (int i = 0; i < rein.size(); i += 4) {
        if (i > 0)
            ergebnis.append(' ');
        ergebnis.append(rein.mid(i, 4));
    }
    return ergebnis;
}

} // namespace kalvento::data
