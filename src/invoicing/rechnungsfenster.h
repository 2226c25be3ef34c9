#pragma once
// Registers the invoicing windows with the child-window registry under the names the main
// window's menu entries and toolbar buttons open. Call once at start-up, before the main
// window is created.

namespace kalvento::invoicing {

void RechnungsFensterRegistrieren();

} // namespace kalvento::invoicing
