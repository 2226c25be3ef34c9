/*
 * Turns recorded invoice history entries into text. VerlaufZeile joins the parts of one entry with
 * two spaces, and VerlaufText joins those lines with newlines in the list's own order.
 */
#include "verlaufstext.h"

#include "rechnungsuebersicht.h"

#include <QStringList>

namespace kalvento::invoicing {

QString VerlaufZeile(const Protokolleintrag& eintrag) {
    QStringList teile{eintrag.zeitpunkt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                      eintrag.ereignis};
    // The status part appears only when a new status is set; without an old status it takes the
    // short form "(→ Gebucht)".
    if (eintrag.statusNeu.isValid())
        teile << (eintrag.statusAlt.isValid()
                      ? QStringLiteral("(%1 → %2)")
                            .arg(StatusText(eintrag.statusAlt.toInt()),
                                 StatusText(eintrag.statusNeu.toInt()))
                      : QStringLiteral("(→ %1)").arg(StatusText(eintrag.statusNeu.toInt())));
    if (eintrag.mahnstufe > 0)
        teile << QStringLiteral("Mahnstufe %1").arg(eintrag.mahnstufe);
    // The user part is always present, even when anwender is empty, while reminder level and
    // reason are added only when they carry a value.
    teile << QStringLiteral("Anwender: %1").arg(eintrag.anwender);
    if (!eintrag.grund.isEmpty())
        teile << QStringLiteral("Grund: %1").arg(eintrag.grund);
    return teile.join(QStringLiteral("  "));
}

QString VerlaufText(const QList<Protokolleintrag>& verlauf) {
    QStringList zeilen;
    for (const Protokolleintrag& eintrag : verlauf)
        zeilen << VerlaufZeile(eintrag);
    return zeilen.join(QLatin1Char('\n'));
}

} // namespace kalvento::invoicing
