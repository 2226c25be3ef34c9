#include "rechnungsfenster.h"

#include "fensterverwaltung.h"
#include "frmrechnungausarbeitsb.h"

namespace kalvento::invoicing {

void RechnungsFensterRegistrieren() {
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnungAusArbeitsb"),
                                  [] { return new frmRechnungAusArbeitsb; });
}

} // namespace kalvento::invoicing
