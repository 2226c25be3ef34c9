/*
 * Fills the audit columns of a row being added or changed, writing each one only where the
 * recordset has a column of that name. The date is today's, and the user is the given one or, when
 * none is given, AktuellerAnwender.
 */
#include "pruefspalten.h"

#include "recordset.h"
#include "sitzung.h"

#include <QDate>

namespace kalvento::data {

namespace {
void SetzenFallsVorhanden(Recordset& rs, const QString& spalte, const QVariant& wert) {
    if (rs.FieldIndex(spalte) >= 0)
        rs.SetField(spalte, wert);
}
} // namespace

void PruefspaltenSetzen(Recordset& rs, Aenderungsart art, const QString& anwender) {
    const QString wer = anwender.isEmpty() ? AktuellerAnwender : anwender;
    const QDate heute = QDate::currentDate();
    if (art == Aenderungsart::Anlage) {
        SetzenFallsVorhanden(rs, QStringLiteral("DatumAnlage"), heute);
        SetzenFallsVorhanden(rs, QStringLiteral("Anwender"), wer);
        return;
    }
    SetzenFallsVorhanden(rs, QStringLiteral("DatumAenderung"), heute);
    // Only tables without Aenderungsanwender get their Anwender overwritten on a change.
    if (rs.FieldIndex(QStringLiteral("Aenderungsanwender")) >= 0)
        rs.SetField(QStringLiteral("Aenderungsanwender"), wer);
    else
        SetzenFallsVorhanden(rs, QStringLiteral("Anwender"), wer);
}

} // namespace kalvento::data
