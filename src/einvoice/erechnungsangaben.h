#pragma once
// What an e-invoice to a customer needs of the company's and the customer's records, so the
// invoice editor can warn before printing while something is still missing.
//
//     const QStringList fehlt = FehlendeERechnungsangaben(kundenNr);
//     // {"Firmendaten: Ansprechpartner", "Kunde: E-Rechnungs-Adresse oder E-Mail"}

#include <QStringList>

namespace kalvento::einvoice {

// True when the customer receives e-invoices (Kunden.ERechnungJN).
bool KundeWillERechnung(int kundenNr);

// The missing details, each as "Firmendaten: …" or "Kunde: …"; empty when nothing is missing.
// Company: name, street, postcode, town, VAT identification or tax number, contact person,
// phone, e-mail, IBAN; the electronic address falls back to the e-mail. Customer: name,
// street, postcode, town, and an electronic address or e-mail.
QStringList FehlendeERechnungsangaben(int kundenNr);

} // namespace kalvento::einvoice
