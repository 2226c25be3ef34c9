#pragma once
// Which rows of other tables still refer to a master-data row. Rows refer to each other
// by value only, so the windows ask before they delete a row or change its key:
//
//     const QString grund = Verwendungstext(KundenVerweise(), kundenNr);
//     if (!grund.isEmpty())                 // "2 Arbeitsberichte und 1 Rechnung"
//         Meldung("... kann nicht gelöscht werden, da noch " + grund + " ...");
//
// A failure to count passes to the caller as DbError, so nothing is deleted unchecked.

#include <QList>
#include <QString>
#include <QVariant>

namespace kalvento::masterdata {

struct Verweis {
    const char* tabelle;
    const char* spalte;
    const char* einzahl;  // "Arbeitsbericht"
    const char* mehrzahl; // "Arbeitsberichte"
};

// Work reports, invoices and credit notes, dunning entries, appointments, projects and
// school classes of a customer.
const QList<Verweis>& KundenVerweise();
const QList<Verweis>& AnredeVerweise();            // customers
const QList<Verweis>& ZahlungsbedingungVerweise(); // customers and invoices
const QList<Verweis>& ErloeskontoVerweise();       // journal entries

// "2 Arbeitsberichte und 1 Rechnung"; empty when nothing refers to the value.
QString Verwendungstext(const QList<Verweis>& verweise, const QVariant& wert);

} // namespace kalvento::masterdata
