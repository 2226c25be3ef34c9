#include "logbuch.h"

#include "database.h"
#include "sitzung.h"

#include <limits>

namespace kalvento::data {
namespace {
// A password that was typed in this session never reaches the log.
QString ohneKennwort(QString text) {
    if (AktuellesKennwort.size() >= 3)
        text.replace(AktuellesKennwort, "***", Qt::CaseInsensitive);
    return text;
}
} // namespace

bool LogbuchSchreiben(int fehlerNr, const QString& description, const QString& beschreibung,
                      const QString& funktionsname, const QDateTime& datum,
                      const QString& anwender) {
    QString text = description;
    int nummer = fehlerNr;
    if (nummer < std::numeric_limits<qint16>::min() ||
        nummer > std::numeric_limits<qint16>::max()) {
        // FehlerNr is a 16-bit column: the full number goes in front of the text instead.
        text = QString("[Fehler %1] %2").arg(fehlerNr).arg(description);
        nummer = -1;
    }
    Database db = OpenDatabase();
    // An empty result: the log is only appended to, never read here.
    Recordset rs = db.OpenRecordset("SELECT * FROM Logbuch WHERE 0", dbOpenDynaset, dbSeeChanges);
    rs.AddNew();
    rs.SetField("FehlerNr", nummer);
    rs.SetField("Beschreibung", ohneKennwort(beschreibung));
    rs.SetField("Description", ohneKennwort(text));
    rs.SetField("Funktionsname", funktionsname);
    rs.SetField("Datum", datum);
    rs.SetField("Anwender", ohneKennwort(anwender.isEmpty() ? AktuellerAnwender : anwender));
    rs.Update();
    rs.Close();
    db.Close();
    return true;
}

bool FehlerProtokollieren(const DbError& fehler, const QString& beschreibung,
                          const QString& funktionsname, const QString& anwender) {
    try {
        return LogbuchSchreiben(fehler.nummer(), fehler.text(), beschreibung, funktionsname,
                                QDateTime::currentDateTime(), anwender);
    } catch (const DbError&) {
        return false;
    }
}

} // namespace kalvento::data
