#pragma once
// "E-Rechnung speichern …" of the invoice editor and of the invoice preview: asks the format
// (ZUGFeRD PDF or XRechnung XML) and the file, writes the e-invoice and tells the outcome.

namespace kalvento::invoicing {

void ERechnungSpeichernFragen(int nummer, int jahr);

// Installs the command in the preview of invoices and credit notes.
void ERechnungInVorschauAnbieten();

} // namespace kalvento::invoicing
