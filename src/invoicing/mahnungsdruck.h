#pragma once
// Preview and print of a dunning letter (rptMahnung) through the report runner. Printing
// marks the entry printed once the print job went out (MahnungGedrucktSetzen), so a letter
// that was sent can no longer be deleted. The preview marks nothing, nor does printing from
// the preview window: the runner's preview prints on its own, and only what this program
// printed counts as sent.

namespace kalvento::invoicing {

// True when the preview was opened or the letter printed (one copy on the default
// printer) and marked. An invoice without an entry at that level is told to the user.
bool MahnungAusgeben(int nummer, int jahr, int stufe, bool drucken);

} // namespace kalvento::invoicing
