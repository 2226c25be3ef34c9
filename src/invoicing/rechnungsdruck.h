#pragma once
// Preview and print of an invoice or credit note through the report runner. A report the
// runner cannot make (no positions, an error it logged) is told to the user; what printing
// means for the invoice's status is the caller's (RechnungGedrucktSetzen).

#include <QString>

namespace kalvento::invoicing {

// berichtsname: "rptRechnung" or "rptGutschrift". True when the preview was opened or the
// report was printed (one copy on the default printer).
bool RechnungAusgeben(const QString& berichtsname, int nummer, int jahr, bool drucken);

} // namespace kalvento::invoicing
