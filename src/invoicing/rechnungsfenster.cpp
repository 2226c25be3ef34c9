#include "rechnungsfenster.h"

#include "fensterverwaltung.h"
#include "frmrechnung.h"
#include "frmrechnungausarbeitsb.h"

namespace kalvento::invoicing {

void RechnungsFensterRegistrieren() {
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnung"), [] { return new frmRechnung; });
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnungAusArbeitsb"),
                                  [] { return new frmRechnungAusArbeitsb; });
}

} // namespace kalvento::invoicing
