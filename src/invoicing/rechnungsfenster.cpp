/*
 * Maps each window name to a factory lambda that creates a new window each time it is invoked, so
 * no window exists at registration. ERechnungInVorschauAnbieten is called after the eight window
 * types are registered.
 */
#include "rechnungsfenster.h"

#include "erechnungspeichern.h"
#include "fensterverwaltung.h"
#include "frmmahnstufen.h"
#include "frmmahnungerstellen.h"
#include "frmrechnung.h"
#include "frmrechnungausarbeitsb.h"
#include "frmrechnungbuchen.h"
#include "frmrechnunggesamt.h"
#include "frmrechnungsberichtnachdruck.h"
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
    shell::FensterTypRegistrieren(QStringLiteral("frmMahnstufen"),
                                  [] { return new frmMahnstufen; });
    shell::FensterTypRegistrieren(QStringLiteral("frmMahnungErstellen"),
                                  [] { return new frmMahnungErstellen; });
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnungsberichtNachdruck"),
                                  [] { return new frmRechnungsberichtNachdruck; });
    shell::FensterTypRegistrieren(QStringLiteral("frmRechnungGesamt"),
                                  [] { return new frmRechnungGesamt; });
    // Runs once per call of this function, after all window types are registered.
    ERechnungInVorschauAnbieten();
}

} // namespace kalvento::invoicing
