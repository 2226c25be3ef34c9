#pragma once
// The ten reports: each one's data source (a stored query, grouped in code where the
// report has groups), its check query and which runner arguments feed their parameters.

#include "berichtsargumente.h"
#include "laufzeittexte.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kalvento::berichte {

enum class Argument { Nummer, Jahr, Monat, Anwender, MahnstufenID };

struct Abfrageparameter {
    QString name; // as the report passes it; stored queries match it without regard to case
    Argument argument;
};

struct Berichtseintrag {
    QString name;     // "rptRechnung"
    QString dokument; // "Rechnung": caption of the preview and name of the print job
    QString datenquelle;
    QStringList gruppenSpalten; // one group per distinct combination; empty: no grouping
    QList<Abfrageparameter> quellParameter;
    QString pruefAbfrage;
    QList<Abfrageparameter> pruefParameter;
    Laufzeittexte texte = nullptr;
};

const QList<Berichtseintrag>& Berichtskatalog();
// The entry of that name, compared exactly (letter case counts); nullptr for any other.
const Berichtseintrag* BerichtSuchen(const QString& name);

QVariant ArgumentWert(const Berichtsargumente& argumente, Argument argument);

} // namespace kalvento::berichte
