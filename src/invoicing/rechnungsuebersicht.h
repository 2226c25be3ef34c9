#pragma once
// The invoices of a year (or of one month of it) as the reprint list shows them, read from
// the stored query qryprmRechnungsUebersicht, with the list's totals. Every amount is
// exact in cents: the gross amount is the query's Gesamtbetrag (net plus the VAT of each
// rate, rounded once per rate), never net × (1 + an average rate).
//
// What the totals count: a credit note reduces the revenue and counts negative; a cancelled
// invoice stays in the list but counts nothing.
//
//     const QList<Rechnungslistenzeile> zeilen = RechnungsuebersichtLesen(2025, 3);
//     Uebersichtssumme summe;
//     for (const Rechnungslistenzeile& z : zeilen)
//         summe.hinzufuegen(z);
//     summe.brutto.zahl();   // "434,35"

#include "geld.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace kalvento::invoicing {

struct Rechnungslistenzeile {
    int nummer = 0;
    int jahr = 0;
    QVariant kundenNr;
    QString name; // the customer's name, empty without a customer row
    QDate datum;  // invoice date (DatumAnlage)
    QDate faellig;
    data::Geld brutto; // as the document shows them: a credit note's amounts are positive
    data::Geld netto;
    bool gedruckt = false;
    bool gebucht = false;
    QDate buchungsdatum;
    bool gutschrift = false;
    bool storniert = false;
    QString status; // the query's status text ("Gedruckt", "Storniert", ...)

    // The invoice's share of the totals: negative for a credit note, 0 when cancelled.
    data::Geld gezaehltBrutto() const;
    data::Geld gezaehltNetto() const;
};

struct Uebersichtssumme {
    data::Geld brutto;
    data::Geld netto;
    data::Geld mwst() const { return brutto - netto; }
    void hinzufuegen(const Rechnungslistenzeile& zeile);
};

// monat 0: the whole year. Failures pass to the caller (DbError).
QList<Rechnungslistenzeile> RechnungsuebersichtLesen(int jahr, int monat);

// The processing status as the lists name it ("Erfasst", "Gedruckt", "Storniert", ...).
QString StatusText(int status);

} // namespace kalvento::invoicing
