/*
 * Fills Berichtsargumente for the invoice, credit-note and statistics reports and passes them to
 * BelegAusgeben together with two user messages. The first message is for a report without data,
 * and the second is for a failed report and names the document. Each function returns
 * BelegAusgeben's result unchanged.
 */
#include "rechnungsdruck.h"

#include "belegausgabe.h"

using namespace kalvento::berichte;

namespace kalvento::invoicing {

namespace {

// bezeichnung names the document in the messages ("Die Rechnung 2010-12").
bool Ausgeben(const Berichtsargumente& argumente, bool drucken, const QString& bezeichnung,
              const QString& keineDaten) {
    // The pair is given in this order: the no-data text first, then the failure text built from
    // bezeichnung.
    return BelegAusgeben(
        argumente, drucken,
        {keineDaten, QStringLiteral("%1 konnte nicht erstellt werden. Der Fehler wurde im "
                                    "Fehlerprotokoll vermerkt.")
                         .arg(bezeichnung)});
}

} // namespace

bool RechnungAusgeben(const QString& berichtsname, int nummer, int jahr, bool drucken, bool kopie) {
    Berichtsargumente argumente;
    argumente.berichtsname = berichtsname;
    argumente.nummer = nummer;
    argumente.jahr = jahr;
    argumente.kopieSichtbar = kopie;
    // The dunning level is fixed at 1 for every invoice or credit note output here.
    argumente.mahnstufenID = 1;
    const QString rechnung = QStringLiteral("Die Rechnung %1-%2").arg(jahr).arg(nummer);
    return Ausgeben(argumente, drucken, rechnung,
                    rechnung + QStringLiteral(" hat keine Positionen und kann nicht gedruckt "
                                              "werden."));
}

bool RechnungsstatistikAusgeben(int jahr, const QString& anwender, bool drucken) {
    Berichtsargumente argumente;
    argumente.berichtsname = QStringLiteral("rptRechnungsStatistik");
    argumente.jahr = jahr;
    argumente.anwender = anwender;
    // The no-data text names both the user and the year that were asked for.
    return Ausgeben(argumente, drucken, QStringLiteral("Die Rechnungs-Statistik"),
                    QStringLiteral("Für %1 im Jahr %2 sind keine Rechnungen vorhanden; es gibt "
                                   "nichts zu drucken.")
                        .arg(anwender)
                        .arg(jahr));
}

} // namespace kalvento::invoicing
