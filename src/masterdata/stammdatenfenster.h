#pragma once
// Registers the master-data windows with the child-window registry, under the names the
// main window's menu entries and toolbar buttons open: frmKunden, frmAnreden, frmSuchen,
// frmFirmenInfo, frmKopfFusstexte, frmZahlungsbedingungen, frmUst, frmErloeskonten,
// frmBranchen, frmPLZ, frmBLZ. Call once at start-up, before the main window is created.

namespace kalvento::masterdata {

void StammdatenFensterRegistrieren();

} // namespace kalvento::masterdata
