/*
 * Registers the booking journal window under the name frmBuchungsjournal, with a factory that
 * creates a new window on each call.
 */
#include "journalfenster.h"

#include "fensterverwaltung.h"
#include "frmbuchungsjournal.h"

namespace kalvento::journal {

void JournalFensterRegistrieren() {
    shell::FensterTypRegistrieren(QStringLiteral("frmBuchungsjournal"),
                                  [] { return new frmBuchungsjournal; });
}

} // namespace kalvento::journal
