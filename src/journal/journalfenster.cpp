#include "journalfenster.h"

namespace kalvento::journal {

void JournalFensterRegistrieren() {}

} // namespace kalvento::journal
