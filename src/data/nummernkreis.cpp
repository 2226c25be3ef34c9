#include "nummernkreis.h"

#include "database.h"
#include "meldungen.h"

#include <limits>
#include <optional>

namespace kalvento::data {

namespace {
// The key is compared exactly (its letter case counts) although the column ignores it: a
// concatenated text carries no collation of the column on either engine.
constexpr const char* SchluesselGleich = "Schluessel || '' = ?";

// Draws inside one transaction whose first step counts the counter up: that takes the
// counter's write lock (the whole file locally, the counter row on the server), so a
// second workstation drawing at the same time waits and then counts on from the new value;
// no two ever get the same number. Nothing here waits for the user: the lock is held for
// the draw alone. None for an unknown key.
std::optional<int> ziehen(const QString& schluessel, int schritt) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // The range is tested on the bounds, not on the sum, which would overflow the column's
    // type on the server.
    const int gezaehlt = db.Execute(QString("UPDATE NummernKreise SET Wert = Wert + ? WHERE %1 "
                                            "AND Wert BETWEEN %2 - ? AND %3 - ?")
                                        .arg(SchluesselGleich)
                                        .arg(std::numeric_limits<qint16>::min())
                                        .arg(std::numeric_limits<qint16>::max()),
                                    {schritt, schluessel, schritt, schritt});
    Recordset rs =
        db.OpenRecordset(QString("SELECT Wert FROM NummernKreise WHERE %1").arg(SchluesselGleich),
                         dbOpenSnapshot, 0, {schluessel});
    if (rs.Eof())
        return std::nullopt;
    const int wert = rs.Fields("Wert").toInt();
    if (gezaehlt == 0)
        throw DbError(Fehlernummer::NummernkreisErschoepft,
                      QString("Der Nummernkreis \"%1\" ist ausgeschöpft: die Nummer %2 liegt "
                              "über der höchsten möglichen Nummer 32767. Es wurde keine Nummer "
                              "vergeben.")
                          .arg(schluessel)
                          .arg(wert + schritt));
    transaktion.commit();
    return wert;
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
