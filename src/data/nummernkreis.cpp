#include "nummernkreis.h"

#include "database.h"
#include "meldungen.h"

#include <limits>

namespace kalvento::data {

int NummerkreisHolen(const QString& schluessel, int schritt) {
    Database db = OpenDatabase();
    // One transaction that takes the write lock first: two processes drawing at the same
    // time are served one after the other and never get the same number.
    Transaktion transaktion(db);
    Recordset rs =
        db.OpenRecordset("SELECT * FROM NummernKreise WHERE Schluessel = ? COLLATE BINARY",
                         dbOpenDynaset, 0, {schluessel});
    if (rs.Eof()) {
        MeldungZeigen("Nummerkreis nicht gefunden!", MeldungsSymbol::Fehler);
        return 0;
    }
    const int neuerWert = rs.Fields("Wert").toInt() + schritt;
    if (neuerWert > std::numeric_limits<qint16>::max() ||
        neuerWert < std::numeric_limits<qint16>::min())
        throw DbError(Fehlernummer::NummernkreisErschoepft,
                      QString("Der Nummernkreis \"%1\" ist ausgeschöpft: die Nummer %2 liegt "
                              "über der höchsten möglichen Nummer 32767. Es wurde keine Nummer "
                              "vergeben.")
                          .arg(schluessel)
                          .arg(neuerWert));
    rs.Edit();
    rs.SetField("Wert", neuerWert);
    rs.Update();
    transaktion.commit();
    return neuerWert;
}

} // namespace kalvento::data
