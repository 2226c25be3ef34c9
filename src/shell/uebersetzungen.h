#pragma once
// Qt's own texts (the buttons of the standard dialogs, the context menus of text fields, the
// printer and file dialogs) in German: the translations of Debian's package
// qt6-translations-l10n, loaded from Qt's translation directory at start-up.

namespace kalvento::shell {

// Installs the German Qt translations for the application; false when they are missing.
bool DeutscheQtTexteLaden();

} // namespace kalvento::shell
