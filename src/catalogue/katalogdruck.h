#pragma once
// Preview and print of the product sheet (rptSoftware) and the project sheet (rptProjekte)
// through the report runner. A sheet the runner cannot make (a product without modules, a
// project without positions, an error it logged) is told to the user.

#include <QString>

namespace kalvento::catalogue {

// True when the preview was opened or the sheet printed (one copy, default printer).
bool SoftwareblattAusgeben(int softwareID, bool drucken);
bool ProjektblattAusgeben(int projektID, bool drucken);

} // namespace kalvento::catalogue
