/*
 * Computes a month's closing balance from the stored query qryprmMonatsBestandVormonat.
 * MonatsbestandBerechnen turns the query's opening balance and amount sum into the rounded result.
 * MonatsbestandVormonat runs the query once through a QueryDef, while Monatsbestaende prepares its
 * SQL once and rebinds it on each call. VormonatVon gives the year and month to pass for the month
 * before a date.
 */
#include "monatsbestand.h"

#include "backend.h"
#include "database.h"

#include <cfenv>
#include <cmath>

namespace kalvento::journal {

double MonatsbestandBerechnen(const QVariant& monatsanfangsbestand, const QVariant& betrag) {
    // A null or invalid value from the query (no opening balance or no amounts) yields 0 rather
    // than a partial sum.
    if (!monatsanfangsbestand.isValid() || monatsanfangsbestand.isNull() || !betrag.isValid() ||
        betrag.isNull())
        return 0;
    const double m = monatsanfangsbestand.toDouble();
    const double b = betrag.toDouble();
    // Only both negative gives 0; one negative value alone is summed, e.g. M = 100 and B = -30.5
    // give 69.5.
    if (m < 0 && b < 0)
        return 0;
    // Three decimals, half to even (the default rounding mode of nearbyint).
    const int modus = std::fegetround();
    // The caller's rounding mode is saved and restored afterwards, so the change stays local to
    // this one rounding.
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

Monatsbestaende::Monatsbestaende(data::Database& db)
    : m_abfrage(db.Prepare(db.QueryDefs(QStringLiteral("qryprmMonatsBestandVormonat")).sql())) {
    // Column positions are looked up by name once, case-insensitively, so vormonat() can read the
    // values by index on every call.
    for (int i = 0; i < m_abfrage->columnCount(); ++i) {
        const QString name = m_abfrage->columnName(i);
        if (name.compare(QLatin1String("Monatsanfangsbestand"), Qt::CaseInsensitive) == 0)
            m_spalteBestand = i;
        else if (name.compare(QLatin1String("Betrag"), Qt::CaseInsensitive) == 0)
            m_spalteBetrag = i;
    }
}

Monatsbestaende::~Monatsbestaende() = default;

double Monatsbestaende::vormonat(int jahr, int monat) {
    for (int i = 1; i <= m_abfrage->parameterCount(); ++i) {
        // mid(1) drops the first character of each reported parameter name before comparing; any
        // parameter not named prmJahr is bound to monat.
        const QString name = m_abfrage->parameterName(i).mid(1);
        m_abfrage->bind(
            i, name.compare(QLatin1String("prmJahr"), Qt::CaseInsensitive) == 0 ? jahr : monat);
    }
    double ergebnis = 0;
    if (m_abfrage->step())
        ergebnis = MonatsbestandBerechnen(m_abfrage->value(m_spalteBestand),
                                          m_abfrage->value(m_spalteBetrag));
    // reset() rearms the prepared statement so the next call can bind and step again; when step()
    // finds no row the result stays 0.
    m_abfrage->reset();
    return ergebnis;
}

Monat VormonatVon(const QDate& datum) {
    // January maps to month 12 of the year before, so a date in January of year Y gives {Y-1, 12};
    // any other month is decremented within its year.
    if (datum.month() == 1)
        return {datum.year() - 1, 12};
    return {datum.year(), datum.month() - 1};
}

} // namespace kalvento::journal
