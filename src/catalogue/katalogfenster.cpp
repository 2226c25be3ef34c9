/*
 * Registers each window type under its object name, with a factory that builds a new frmSoftware
 * or frmProjekt on every call.
 */
#include "katalogfenster.h"

#include "fensterverwaltung.h"
#include "frmprojekt.h"
#include "frmsoftware.h"

namespace kalvento::catalogue {

void KatalogFensterRegistrieren() {
    shell::FensterTypRegistrieren(QStringLiteral("frmSoftware"), [] { return new frmSoftware; });
    shell::FensterTypRegistrieren(QStringLiteral("frmProjekt"), [] { return new frmProjekt; });
}

} // namespace kalvento::catalogue
