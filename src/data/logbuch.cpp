#include "logbuch.h"

#include "database.h"
#include "sitzung.h"

#include <limits>

namespace kalvento::data {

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
    const QVariantList werte{nummer, beschreibung,
                             text,   funktionsname,
                             datum,  anwender.isEmpty() ? AktuellerAnwender : anwender};
    Database db = OpenDatabase();
    // A row logged inside a transaction is written once it ends, so that its rollback
    // does not take the report of the failure with it.
    db.NachDerTransaktion([werte](Database& offen) {
        offen.Execute("INSERT INTO Logbuch (FehlerNr, Beschreibung, Description, Funktionsname, "
                      "Datum, Anwender) VALUES (?, ?, ?, ?, ?, ?)",
                      werte);
    });
    return true;
}

bool FehlerProtokollieren(const DbError& fehler, const QString& beschreibung,
                          const QString& funktionsname, const QString& anwender) {
    QString text = fehler.text();
    if (fehler.engineCode() != 0)
        text +=
            QString(" [Datenbankcode %1/%2]").arg(fehler.engineCode()).arg(fehler.engineExtended());
    try {
        return LogbuchSchreiben(fehler.nummer(), text, beschreibung, funktionsname,
                                QDateTime::currentDateTime(), anwender);
    } catch (const DbError&) {
        return false;
    }
}

} // namespace kalvento::data
