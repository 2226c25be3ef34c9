#pragma once
// Preview and print of an invoice, a credit note and the yearly invoice statistics through
// the report runner. A report the runner cannot make (no positions, no invoices, an error it
// logged) is told to the user; what printing means for the invoice's status is the caller's
// (RechnungGedrucktSetzen).

#include <QString>

namespace kalvento::invoicing {

// berichtsname: "rptRechnung" or "rptGutschrift"; kopie shows the document's copy mark (the
// reprint's "Kopie"). True when the preview was opened or the report was printed (one copy
// on the default printer).
bool RechnungAusgeben(const QString& berichtsname, int nummer, int jahr, bool drucken,
                      bool kopie = false);

// "rptRechnungsStatistik" of the user's year (months of the invoice date).
bool RechnungsstatistikAusgeben(int jahr, const QString& anwender, bool drucken);

} // namespace kalvento::invoicing
