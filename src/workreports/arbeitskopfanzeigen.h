#pragma once
// The header lookup of the invoice-from-work-report window: the customer of one of the
// user's work reports of a year, written into that window's address labels.

#include <QList>
#include <QString>

class QLabel;

namespace kalvento::workreports {

// bericht: "2010-12" (year, "-", number). Writes into lblKunde (0) KundenNr, (1) Anrede,
// (2) Name, (3) Vorname, (4) Strasse, (5) plz and (7) Ort of the report of the logged-in
// user, or of the given owner (the invoice window lists every user's printed reports); a
// missing label is skipped. An unknown report changes nothing. A failure is logged as
// "Fehler bei Arbeitsbericht Anzeigen" under "ArbeitsKopfAnzeigen".
void ArbeitsKopfAnzeigen(const QString& bericht, const QList<QLabel*>& lblKunde,
                         const QString& anwender = QString());

} // namespace kalvento::workreports
