/*
 * Registers the appointment window type "frmTermine" with the shell's window manager and installs
 * ErinnerungJetztPruefen as the shell's reminder check.
 */
#include "terminfenster.h"

#include "erinnerung.h"
#include "erinnerungspruefung.h"
#include "fensterverwaltung.h"
#include "frmtermine.h"

namespace kalvento::appointments {

void TerminFensterRegistrieren() {
    shell::FensterTypRegistrieren(QStringLiteral("frmTermine"), [] { return new frmTermine; });
    shell::SetzeErinnerungspruefung([] { ErinnerungJetztPruefen(); });
}

} // namespace kalvento::appointments
