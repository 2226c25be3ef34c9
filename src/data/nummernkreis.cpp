#include "nummernkreis.h"

#include "database.h"
#include "meldungen.h"

#include <limits>
#include <optional>

namespace kalvento::data {

namespace {
// Draws inside one transaction that takes the write lock first: two processes drawing at
// the same time are served one after the other and never get the same number. Nothing
// here waits for the user: the lock is held for the draw alone. None for an unknown key.
std::optional<int> ziehen(const QString& schluessel, int schritt) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    Recordset rs =
        db.OpenRecordset("SELECT * FROM NummernKreise WHERE Schluessel = ? COLLATE BINARY",
                         dbOpenDynaset, 0, {schluessel});
    if (rs.Eof())
        return std::nullopt;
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
} // namespace

int NummerkreisHolen(const QString& schluessel, int schritt) {
    if (const auto nummer = ziehen(schluessel, schritt))
        return *nummer;
    // Inside a caller's transaction no message may wait for the user while the lock is
    // held: the caller's boundary shows the error once the transaction has ended.
    if (OpenDatabase().inTransaction())
        throw DbError(Fehlernummer::FeldNichtGefunden, "Nummerkreis nicht gefunden!");
    // The draw's transaction has ended: the message holds no lock.
    MeldungZeigen("Nummerkreis nicht gefunden!", MeldungsSymbol::Fehler);
    return 0;
}

} // namespace kalvento::data
