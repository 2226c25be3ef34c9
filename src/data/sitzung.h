#pragma once
// Process-wide values of the logged-in user and of the shell. Set by the login; read by
// the error log, the audit columns and the windows.

#include <QString>

namespace kalvento {

extern QString AktuellerAnwender;
extern QString AktuellesKennwort; // only in memory, never written anywhere
extern QString AktuellerComputer;
extern bool AnwenderAdminRechte;
extern bool AnmeldungErfolgreich;
extern bool BeendenBestaetigt;
extern bool NeustartNoetig;
extern QString AufrufendesFormular;

} // namespace kalvento
