/*
 * Definitions of the session values; every flag starts false and every text starts empty.
 */
#include "sitzung.h"

namespace kalvento {

QString AktuellerAnwender;
QString AktuellesKennwort;
QString AktuellerComputer;
bool AnwenderAdminRechte = false;
bool AnmeldungErfolgreich = false;
bool BeendenBestaetigt = false;
bool NeustartNoetig = false;
QString AufrufendesFormular;

} // namespace kalvento
