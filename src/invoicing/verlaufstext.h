#pragma once
// An invoice's history (RechnungsVerlauf) as German text for the user, one line per step,
// oldest first:
//     13.12.2026 14:30:05  Gebucht  (Gedruckt → Gebucht)  Anwender: Tester  Grund:
//     Buchungsdatum 13.12.2026 14.12.2026 09:02:11  Mahnung erzeugt  Mahnstufe 1  Anwender: Tester

#include "rechnungsleben.h"

#include <QList>
#include <QString>

namespace kalvento::invoicing {

QString VerlaufZeile(const Protokolleintrag& eintrag);

// The lines of every step; empty when nothing was recorded.
QString VerlaufText(const QList<Protokolleintrag>& verlauf);

} // namespace kalvento::invoicing
