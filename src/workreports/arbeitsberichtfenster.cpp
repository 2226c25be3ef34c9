#include "arbeitsberichtfenster.h"

#include "fensterverwaltung.h"
#include "frmarbeitszeit.h"

namespace kalvento::workreports {

void ArbeitsberichtFensterRegistrieren() {
    shell::FensterTypRegistrieren(QStringLiteral("frmArbeitszeit"),
                                  [] { return new frmArbeitszeit; });
}

} // namespace kalvento::workreports
