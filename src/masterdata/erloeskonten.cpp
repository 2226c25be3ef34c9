/*
 * Checks and number assignment for revenue accounts, each done by a snapshot query; a refusal is
 * reported by throwing DbError.
 */
#include "erloeskonten.h"

#include "verwendung.h"

using namespace kalvento::data;

namespace kalvento::masterdata {

void ErloeskontoFreiPruefen(Database& db, qint64 konto, const QVariant& ausserID) {
    // An invalid ausserID becomes -1, which excludes no row as long as IDs start at 1 as
    // NaechsteErloeskontoID gives them. Any row found means the number is taken.
    Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT ErloeskontoID FROM Erloeskonten "
                                        "WHERE Erloeskonto = ? AND ErloeskontoID <> ?"),
                         dbOpenSnapshot, 0, {konto, ausserID.isValid() ? ausserID : QVariant(-1)});
    if (!rs.Eof())
        throw DbError(Fehlernummer::DoppelterSchluessel,
                      QStringLiteral("Dieses Erlöskonto wurde schon angelegt!"));
}

int NaechsteErloeskontoID(Database& db) {
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT MAX(ErloeskontoID) AS Hoechste FROM Erloeskonten"), dbOpenSnapshot);
    // MAX over an empty table is NULL, which toInt turns into 0, so the first ID is 1.
    return rs.Fields(0).toInt() + 1;
}

void ErloeskontoLoeschenPruefen(const QVariant& id, const QString& konto) {
    const QString grund = Verwendungstext(ErloeskontoVerweise(), id);
    // Verwendungstext returns empty text when nothing references the ID; otherwise its text names
    // the users inside the message.
    if (!grund.isEmpty())
        throw DbError(Fehlernummer::LoeschenVerweigert,
                      QStringLiteral("Das Erlöskonto %1 kann nicht gelöscht werden, da es noch von "
                                     "%2 verwendet wird.")
                          .arg(konto, grund));
}

} // namespace kalvento::masterdata
