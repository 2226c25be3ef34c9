#pragma once
// The customer rules without a window: a customer record, adding, changing (a new number
// only while nothing refers to the old one) and deleting (only while nothing refers to
// the customer). Windows, the command line and later exports call these; failures are
// thrown as DbError with a German text:
//   3022 the number is taken, 3200 rows refer to the customer (the text says which),
//   3167/3197 the row was deleted or changed meanwhile at another workstation.

#include "database.h"

#include <QString>

namespace kalvento::masterdata {

struct Kunde {
    int kundenNr = 0;
    int anredeID = 0; // 0: none
    QString name;
    QString vorname;
    QString strasse;
    QString plz;
    QString ort;
    QString telefon;
    QString telefax;
    QString bemerkung;
    int zahlungsbedingungID = 0; // 0: none
    // E-invoices: whether the customer receives them, the buyer's electronic address (an
    // e-mail address, or "0204:" and a Leitweg-ID), the buyer reference (Leitweg-ID), the VAT
    // identification number, the e-mail address and the ISO country code.
    bool erechnung = false;
    QString elektronischeAdresse;
    QString kaeuferreferenz;
    QString ustIdNr;
    QString email;
    QString land = QStringLiteral("DE");
};

// The customer of the current row of a result on Kunden.
Kunde KundeLesen(const data::Recordset& rs);

// Adds the customer as a new row of kunden (a dynaset on Kunden); the new row becomes the
// current one.
void KundeAnlegen(data::Recordset& kunden, const Kunde& kunde);

// Changes the row of kunden at bookmark to kunde, in one transaction with the check that
// a changed number is referred to nowhere.
void KundeAendern(data::Database& db, data::Recordset& kunden, int bookmark, const Kunde& kunde);

// Throws 3200 when work reports, invoices, dunning entries, appointments, projects or
// school classes refer to the customer.
void KundeLoeschenPruefen(int kundenNr);

// Deletes the current row of kunden, checking again inside the transaction.
void KundeLoeschen(data::Database& db, data::Recordset& kunden);

} // namespace kalvento::masterdata
