#pragma once
// Registers the invoicing windows with the child-window registry under the names the main
// window's menu entries and toolbar buttons open: the invoice editor frmRechnung
// (Rechnung › Ausgang › Erstellen / Bearbeiten), the invoice from a work report
// frmRechnungAusArbeitsb (Rechnung › Ausgang › Rechnung aus Arbeitsbericht), posting
// frmRechnungBuchen (Rechnung › Eingang › Buchen), cancelling frmRechnungsStorno (Rechnung ›
// Ausgang › Rechnungsstorno), the overview and reprint frmRechnungsberichtNachdruck
// (Rechnung › Ausgang › Gesamtübersicht / Nachdruck), the yearly statistics
// frmRechnungGesamt (Statistik › Rechnungs-Statistik), the dunning levels frmMahnstufen
// (Stammdaten › Mahnstufen) and the dunning window frmMahnungErstellen (Mahnung ›
// Erstellen). Call once at start-up, before the main window is created.

namespace kalvento::invoicing {

void RechnungsFensterRegistrieren();

} // namespace kalvento::invoicing
