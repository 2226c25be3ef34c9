#include "monatsbestand.h"

#include "database.h"

#include <cfenv>
#include <cmath>

namespace kalvento::journal {

double MonatsbestandBerechnen(const QVariant& monatsanfangsbestand, const QVariant& betrag) {
    if (!monatsanfangsbestand.isValid() || monatsanfangsbestand.isNull() || !betrag.isValid() ||
        betrag.isNull())
        return 0;
    const double m = monatsanfangsbestand.toDouble();
    const double b = betrag.toDouble();
    if (m < 0 && b < 0)
        return 0;
    // Three decimals, half to even (the default rounding mode of nearbyint).
    const int modus = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double ergebnis = std::nearbyint((m + b) * 1000.0) / 1000.0;
    std::fesetround(modus);
    return ergebnis;
}

double MonatsbestandVormonat(data::Database& db, int jahr, int monat) {
    data::QueryDef abfrage = db.QueryDefs(QStringLiteral("qryprmMonatsBestandVormonat"));
    abfrage.setParameter(QStringLiteral("prmJahr"), jahr);
    abfrage.setParameter(QStringLiteral("prmMonat"), monat);
    data::Recordset rs = abfrage.OpenRecordset(data::dbOpenSnapshot);
    if (rs.Eof())
        return 0;
    return MonatsbestandBerechnen(rs.Fields(QStringLiteral("Monatsanfangsbestand")),
                                  rs.Fields(QStringLiteral("Betrag")));
}

Monat VormonatVon(const QDate& datum) {
    if (datum.month() == 1)
        return {datum.year() - 1, 12};
    return {datum.year(), datum.month() - 1};
}

} // namespace kalvento::journal
