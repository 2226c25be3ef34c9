/*
 * One shared melder, created on first use, relays table changes.
 */
#include "aenderungsmelder.h"

namespace kalvento::shell {

Aenderungsmelder& Aenderungsmelder::instanz() {
    static Aenderungsmelder melder;
    return melder;
}

} // namespace kalvento::shell
