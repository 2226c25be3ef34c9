#include "rechnungsfenster.h"

#include "fensterverwaltung.h"
#include "frmrechnung.h"
#include "frmrechnungausarbeitsb.h"
#include "frmrechnungbuchen.h"
#include "frmrechnungsstorno.h"

namespace kalvento::invoicing {

void RechnungsFensterRegistrieren() {
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnung"), [] { return new frmRechnung; });
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnungAusArbeitsb"),
                                  [] { return new frmRechnungAusArbeitsb; });
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnungBuchen"),
                                  [] { return new frmRechnungBuchen; });
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnungsStorno"),
                                  [] { return new frmRechnungsStorno; });
}

} // namespace kalvento::invoicing
