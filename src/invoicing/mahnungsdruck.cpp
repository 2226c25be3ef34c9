/*
 * Shows or prints the reminder of one level for an invoice with the report rptMahnung through
 * BelegAusgeben. Two messages go with it: one for a missing reminder of that level and one for a
 * failed creation. Only a successful print marks the reminder as printed.
 */
#include "mahnungsdruck.h"

#include "belegausgabe.h"
#include "mahnwesen.h"

using namespace kalvento::berichte;

namespace kalvento::invoicing {

bool MahnungAusgeben(int nummer, int jahr, int stufe, bool drucken) {
    Berichtsargumente argumente;
    argumente.berichtsname = QStringLiteral("rptMahnung");
    argumente.nummer = nummer;
    argumente.jahr = jahr;
    argumente.mahnstufenID = stufe;
    const QString rechnung = Rechnungskennung{jahr, nummer}.text();
    const bool ausgegeben = BelegAusgeben(
        argumente, drucken,
        {QStringLiteral("Zur Rechnung %1 gibt es keine Mahnung der Mahnstufe %2.\nBitte "
                        "erzeugen Sie die Mahnung zuerst mit \"Erzeugen\".")
             .arg(rechnung)
             .arg(stufe),
         QStringLiteral("Die Mahnung zur Rechnung %1 konnte nicht erstellt werden. Der Fehler "
                        "wurde im Fehlerprotokoll vermerkt.")
             .arg(rechnung),
         data::MeldungsSymbol::Information});
    // A failure or a preview returns the output result unchanged.
    if (!ausgegeben || !drucken)
        return ausgegeben;
    MahnungGedrucktSetzen(nummer, jahr, stufe);
    return true;
}

} // namespace kalvento::invoicing
