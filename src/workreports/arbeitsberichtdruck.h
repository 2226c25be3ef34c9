#pragma once
// Preview and print of a work report through the report runner, and what printing means
// for the report: printed flag and status 20 (an invoiced report stays 50). A report the
// runner cannot make (no positions, an error it logged) is told to the user; it is never
// marked as printed.

#include <QString>

namespace kalvento::workreports {

// berichtsname: "rptArbeitsbericht" or "rptArbeitsberichtSchule"; kopie shows the report's
// copy mark (the reprint's "Kopie"). True when the preview was opened or the report printed
// (and marked as printed; a copy counts as printing).
bool ArbeitsberichtAusgeben(const QString& berichtsname, int nummer, int jahr, bool drucken,
                            bool kopie = false);

} // namespace kalvento::workreports
