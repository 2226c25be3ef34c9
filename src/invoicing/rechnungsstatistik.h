#pragma once
// A user's invoice revenue of a year per month, read from the stored queries
// qryrptMonatsStatistikRechnungen (month of the invoice date) or
// qryrptMonatsStatistikRechnungenBuchung (month of the posting date; month 0 holds the
// invoices of the year not yet posted), with the year's totals. The queries count a credit
// note negative and leave cancelled invoices out; amounts are exact cents and the totals
// are summed in cents.

#include "geld.h"

#include <QList>
#include <QString>

namespace kalvento::invoicing {

enum class Statistikmonat { Rechnungsdatum, Buchungsdatum };

struct Monatsumsatz {
    int monat = 0;         // 0: not yet posted ("Noch Offen")
    data::Dezimal stunden; // the positions' quantities
    data::Geld netto;      // VorSteuer
    data::Geld brutto;     // GesamtUmsatz
    data::Geld mwst;       // the query's MwSt
};

struct Jahresumsatz {
    QList<Monatsumsatz> monate; // in month order, only months with invoices
    data::Dezimal stunden;      // totals of the year
    data::Geld netto;
    data::Geld brutto;
    data::Geld mwst;
};

// Failures pass to the caller (DbError).
Jahresumsatz RechnungsstatistikLesen(int jahr, const QString& anwender, Statistikmonat nach);

} // namespace kalvento::invoicing
