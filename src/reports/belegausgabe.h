#pragma once
// The output every document window shares: the report is made and shown in the preview, or
// printed once on the default printer; when it cannot be made the user is told why.
//
//     BelegAusgeben(argumente, drucken,
//                   {"Die Rechnung 2010-12 hat keine Positionen …",
//                    "Die Rechnung 2010-12 konnte nicht erstellt werden. …"});

#include "berichtsargumente.h"
#include "meldungen.h"

#include <QString>

namespace kalvento::berichte {

struct Ausgabemeldungen {
    QString keineDaten; // the report found no rows
    QString fehler;     // the report could not be made (its cause is in the error log)
    data::MeldungsSymbol keineDatenSymbol = data::MeldungsSymbol::Warnung;
};

// True when the preview was shown or the print job went out; false after a message (no
// rows, the report failed, the printer failed).
bool BelegAusgeben(const Berichtsargumente& argumente, bool drucken,
                   const Ausgabemeldungen& meldungen);

} // namespace kalvento::berichte
