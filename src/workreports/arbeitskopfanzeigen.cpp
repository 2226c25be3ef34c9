/*
 * Splits the report text into year and number and opens the stored query qryArbeitsKopf for that
 * year and owner. It then finds the report's row by number and copies seven address columns into
 * the caller's labels. Database errors are caught and logged instead of passed on, and so is a
 * text that is not a report.
 */
#include "arbeitskopfanzeigen.h"

#include "arbeitsbericht.h"
#include "database.h"
#include "logbuch.h"
#include "sitzung.h"

#include <QLabel>

using namespace kalvento::data;

namespace kalvento::workreports {

void ArbeitsKopfAnzeigen(const QString& bericht, const QList<QLabel*>& lblKunde,
                         const QString& anwender) {
    try {
        int jahr = 0, nummer = 0;
        // A malformed text is raised as a DbError so that it takes the same logging path as a
        // database failure.
        if (!BerichtstextZerlegen(bericht, jahr, nummer))
            throw DbError(Fehlernummer::UngueltigesArgument,
                          QStringLiteral("Kein Arbeitsbericht: ") + bericht);
        Database db = OpenDatabase();
        QueryDef abfrage = db.QueryDefs(QStringLiteral("qryArbeitsKopf"));
        abfrage.setParameter(QStringLiteral("prmArbeitsJahr"), jahr);
        abfrage.setParameter(QStringLiteral("prmAnwender"),
                             anwender.isEmpty() ? AktuellerAnwender : anwender);
        Recordset rs = abfrage.OpenRecordset(dbOpenSnapshot);
        if (!rs.FindFirst(QStringLiteral("ArbeitsNr = ?"), {nummer}))
            return;
        // The pairs tie label positions to column names; label index 6 is never written.
        const QList<QPair<int, const char*>> spalten = {
            {0, "KundenNr"}, {1, "Anrede"}, {2, "Name"}, {3, "Vorname"},
            {4, "Strasse"},  {5, "plz"},    {7, "Ort"}};
        for (const auto& [index, spalte] : spalten)
            if (index < lblKunde.size() && lblKunde.at(index))
                lblKunde.at(index)->setText(rs.Fields(QString::fromLatin1(spalte)).toString());
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler bei Arbeitsbericht Anzeigen"),
                             QStringLiteral("ArbeitsKopfAnzeigen"));
    }
}

} // namespace kalvento::workreports
