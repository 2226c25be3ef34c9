/*
 * Registers each master-data window class with the shell's window registry under its name, as a
 * factory that creates a new window with no parent. Openers ask the registry for these exact name
 * strings, so a name changed here must also change wherever the window is opened.
 */
#include "stammdatenfenster.h"

#include "fensterverwaltung.h"
#include "frmanreden.h"
#include "frmblz.h"
#include "frmbranchen.h"
#include "frmerloeskonten.h"
#include "frmfirmeninfo.h"
#include "frmkopffusstexte.h"
#include "frmkunden.h"
#include "frmplz.h"
#include "frmsuchen.h"
#include "frmust.h"
#include "frmzahlungsbedingungen.h"

namespace kalvento::masterdata {

namespace {
// The class must be default-constructible; the factory creates a new instance on each call.
template <class Fenster> void Registrieren(const char* name) {
    shell::FensterTypRegistrieren(QString::fromUtf8(name), [] { return new Fenster; });
}
} // namespace

void StammdatenFensterRegistrieren() {
    Registrieren<frmKunden>("frmKunden");
    Registrieren<frmAnreden>("frmAnreden");
    Registrieren<frmSuchen>("frmSuchen");
    Registrieren<frmFirmenInfo>("frmFirmenInfo");
    Registrieren<frmKopfFusstexte>("frmKopfFusstexte");
    Registrieren<frmZahlungsbedingungen>("frmZahlungsbedingungen");
    Registrieren<frmUst>("frmUst");
    Registrieren<frmErloeskonten>("frmErloeskonten");
    Registrieren<frmBranchen>("frmBranchen");
    Registrieren<frmPLZ>("frmPLZ");
    Registrieren<frmBLZ>("frmBLZ");
}

} // namespace kalvento::masterdata
