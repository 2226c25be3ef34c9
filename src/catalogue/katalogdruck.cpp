/*
 * Both sheet functions go through one local helper. It packs the report name and the record number
 * into Berichtsargumente and hands them, together with the no-data and error texts, to
 * BelegAusgeben. The texts are built with the number, so product 7 gives "Die Software 7 hat keine
 * Module; …". The helper passes the Information symbol, and its result is returned unchanged.
 */
#include "katalogdruck.h"

#include "belegausgabe.h"

using namespace kalvento::berichte;

namespace kalvento::catalogue {

namespace {

// keineDaten: what the user is told when the sheet has no lines.
bool Ausgeben(const QString& berichtsname, int nummer, bool drucken, const QString& keineDaten,
              const QString& fehler) {
    Berichtsargumente argumente;
    argumente.berichtsname = berichtsname;
    argumente.nummer = nummer;
    return BelegAusgeben(argumente, drucken,
                         {keineDaten, fehler, data::MeldungsSymbol::Information});
}

} // namespace

// Uses report rptSoftware for the product number.
bool SoftwareblattAusgeben(int softwareID, bool drucken) {
    return Ausgeben(QStringLiteral("rptSoftware"), softwareID, drucken,
                    QStringLiteral("Die Software %1 hat keine Module; es gibt nichts zu "
                                   "drucken.")
                        .arg(softwareID),
                    QStringLiteral("Das Softwareblatt %1 konnte nicht erstellt werden. Der "
                                   "Fehler wurde im Fehlerprotokoll vermerkt.")
                        .arg(softwareID));
}

// Uses report rptProjekte for the project number.
bool ProjektblattAusgeben(int projektID, bool drucken) {
    return Ausgeben(QStringLiteral("rptProjekte"), projektID, drucken,
                    QStringLiteral("Das Projekt %1 hat keine Positionen; es gibt nichts zu "
                                   "drucken.")
                        .arg(projektID),
                    QStringLiteral("Das Projektblatt %1 konnte nicht erstellt werden. Der Fehler "
                                   "wurde im Fehlerprotokoll vermerkt.")
                        .arg(projektID));
}

} // namespace kalvento::catalogue
