#pragma once
// The data layer cannot show windows; the few shared operations that must tell the user
// something (an unknown number range, an invalid query argument) go through this sink.
// The shell installs its message module here; the default writes to stderr.

#include <QString>

namespace kalvento::data {

enum class MeldungsSymbol { Information, Warnung, Fehler };

class MeldungsZiel {
public:
    virtual ~MeldungsZiel() = default;
    virtual void melden(const QString& text, const QString& titel, MeldungsSymbol symbol) = 0;
};

void SetzeMeldungsZiel(MeldungsZiel* ziel); // nullptr restores the default
void MeldungZeigen(const QString& text, MeldungsSymbol symbol,
                   const QString& titel = QString()); // empty title: the program title

} // namespace kalvento::data
