#include "rechnungsfenster.h"

#include "fensterverwaltung.h"
#include "frmrechnung.h"

namespace kalvento::invoicing {

void RechnungsFensterRegistrieren() {
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnung"), [] { return new frmRechnung; });
}

} // namespace kalvento::invoicing
