#include "terminfenster.h"

namespace kalvento::appointments {

void TerminFensterRegistrieren() {}

} // namespace kalvento::appointments
