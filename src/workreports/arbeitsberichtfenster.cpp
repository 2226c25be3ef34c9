/*
 * Pairs each window name with a factory lambda that creates a new instance. A window is therefore
 * built only when the registry calls the lambda, not at registration.
 */
#include "arbeitsberichtfenster.h"

#include "fensterverwaltung.h"
#include "frmarbeitsberichtnachdruck.h"
#include "frmarbeitszeit.h"
#include "frmarbeitszeitgesamt.h"

namespace kalvento::workreports {

void ArbeitsberichtFensterRegistrieren() {
    shell::FensterTypRegistrieren(QStringLiteral("frmArbeitszeit"),
                                  [] { return new frmArbeitszeit; });
    shell::FensterTypRegistrieren(QStringLiteral("frmArbeitszeitGesamt"),
                                  [] { return new frmArbeitszeitGesamt; });
    shell::FensterTypRegistrieren(QStringLiteral("frmArbeitsberichtNachdruck"),
                                  [] { return new frmArbeitsberichtNachdruck; });
}

} // namespace kalvento::workreports
