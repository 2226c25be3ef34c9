/*
 * Registers the shell's six own child windows under their class names, each with a factory that
 * the registry calls when it opens that window.
 */
#include "shellfenster.h"

#include "fensterverwaltung.h"
#include "frmabout.h"
#include "frmanwender.h"
#include "frmbeenden.h"
#include "frmdatensicherung.h"
#include "frmdatenverknuepfung.h"
#include "frmnummerkreise.h"

namespace kalvento::shell {

void ShellFensterRegistrieren() {
    // Each lambda builds a new window on every call. The string is the key under which the
    // registry looks the type up, so it must match the name callers pass when they open the
    // window.
    FensterTypRegistrieren(QStringLiteral("frmNummerkreise"), [] { return new frmNummerkreise; });
    FensterTypRegistrieren(QStringLiteral("frmAnwender"), [] { return new frmAnwender; });
    FensterTypRegistrieren(QStringLiteral("frmDatensicherung"),
                           [] { return new frmDatensicherung; });
    FensterTypRegistrieren(QStringLiteral("frmDatenverknuepfung"),
                           [] { return new frmDatenverknuepfung; });
    FensterTypRegistrieren(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    FensterTypRegistrieren(QStringLiteral("frmBeenden"), [] { return new frmBeenden; });
}

} // namespace kalvento::shell
