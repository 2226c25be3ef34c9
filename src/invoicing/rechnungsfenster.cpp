#include "rechnungsfenster.h"

#include "fensterverwaltung.h"
#include "frmrechnung.h"
#include "frmrechnungausarbeitsb.h"
#include "frmrechnunggesamt.h"
#include "frmrechnungsberichtnachdruck.h"

namespace kalvento::invoicing {

void RechnungsFensterRegistrieren() {
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnung"), [] { return new frmRechnung; });
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnungAusArbeitsb"),
                                  [] { return new frmRechnungAusArbeitsb; });
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnungsberichtNachdruck"),
                                  [] { return new frmRechnungsberichtNachdruck; });
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnungGesamt"),
                                  [] { return new frmRechnungGesamt; });
}

} // namespace kalvento::invoicing
