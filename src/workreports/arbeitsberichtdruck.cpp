/*
 * Fills the report arguments for one work report and passes them to BelegAusgeben along with two
 * user messages that name the report as year-number. After a successful print it calls
 * ArbeitsberichtGedrucktSetzen.
 */
#include "arbeitsberichtdruck.h"

#include "arbeitsbericht.h"
#include "belegausgabe.h"

using namespace kalvento::berichte;

namespace kalvento::workreports {

bool ArbeitsberichtAusgeben(const QString& berichtsname, int nummer, int jahr, bool drucken,
                            bool kopie) {
    Berichtsargumente argumente;
    argumente.berichtsname = berichtsname;
    argumente.nummer = nummer;
    argumente.jahr = jahr;
    argumente.kopieSichtbar = kopie;
    // The messages name the report year first, so report 12 of 2010 reads "2010-12".
    const QString bericht = QStringLiteral("%1-%2").arg(jahr).arg(nummer);
    const bool ausgegeben = BelegAusgeben(
        argumente, drucken,
        {QStringLiteral("Der Arbeitsbericht %1 hat keine Positionen und kann nicht gedruckt "
                        "werden.")
             .arg(bericht),
         QStringLiteral("Der Arbeitsbericht %1 konnte nicht erstellt werden. Der Fehler wurde "
                        "im Fehlerprotokoll vermerkt.")
             .arg(bericht)});
    // After a preview or a failed output, BelegAusgeben's result is returned unchanged, so only a
    // successful print reaches the marking.
    if (!ausgegeben || !drucken)
        return ausgegeben;
    ArbeitsberichtGedrucktSetzen(nummer, jahr);
    return true;
}

} // namespace kalvento::workreports
