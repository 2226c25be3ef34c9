#pragma once
// Turning a printed work report (status 20) into a new invoice, without a window: the
// number from "ReAus", the header, the positions (one per work position, or one summary
// position with an alternative text), the travel costs and the work report's status 50 are
// written in one transaction. On any failure nothing is left behind, not even a used number;
// the error is logged under the step it happened in and passed on.
//
//     Rechnungsvorgaben vorgaben;
//     vorgaben.arbeitsJahr = 2026;
//     vorgaben.arbeitsNr = 15;
//     ErstellteRechnung neu = RechnungAusArbeitsbericht(vorgaben, AktuellerAnwender);
//
// A work report is identified by year and number together: two years may both have a
// report 15.

#include "dberror.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kalvento::invoicing {

// Processing status of an invoice made from a work report: the column's default, named
// "Aus Arbeitsbericht" in the overview; below 20, so the invoice editor may still change it.
constexpr int RechnungsstatusAusArbeitsbericht = 0;

// How the invoice is made from the work report (the choices of the window).
struct Rechnungsvorgaben {
    int arbeitsJahr = 0;
    int arbeitsNr = 0;
    // One summary position with this text (Null when empty or only blanks) instead of one
    // position per work position.
    bool alternativtextVerwenden = false;
    QString alternativtext;
    bool kopftextUebernehmen = false;
    bool fusstextUebernehmen = false;
    bool mwstJN = true;
};

struct ErstellteRechnung {
    int rechnungsNr = 0;
    int rechnungsJahr = 0;
    int positionen = 0;       // invoice positions written
    bool fahrtkosten = false; // a travel-cost row was written
};

// The work report is not (or no longer) in status 20, e.g. another workstation has just
// made its invoice, or it is gone. Nothing was written; the text says why, in German.
class ArbeitsberichtNichtOffen : public data::DbError {
public:
    using DbError::DbError;
};

// Creates the invoice of the work report, dated heute. Throws ArbeitsberichtNichtOffen
// when the report is not in status 20, and any DbError of the data layer (3350 when the
// number range is exhausted, 3022 when the drawn number is taken in the year, ...) after
// everything was rolled back.
ErstellteRechnung RechnungAusArbeitsbericht(const Rechnungsvorgaben& vorgaben,
                                            const QString& anwender,
                                            const QDate& heute = QDate::currentDate());

// A work report ready to be invoiced (status 20): "Jahr-Nr" and the user it belongs to.
struct AbrechenbarerBericht {
    QString text;
    QString anwender;
};

// Every user's work reports in status 20, by year and number.
QList<AbrechenbarerBericht> AbrechenbareArbeitsberichte();

} // namespace kalvento::invoicing
