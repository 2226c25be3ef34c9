/*
 * Login check and login log against the Anwender and AnwenderLogin tables; each database function
 * opens its own connection. AnmeldungPruefen checks name and password, and AnwenderLoginSchreiben
 * appends a session row. AnwenderLogout later writes the logout time into today's row for the same
 * user and computer. Database errors go to the log instead of leaving these functions, and
 * AnmeldungPruefen then answers false.
 */
#include "anmeldung.h"

#include "database.h"
#include "kennwort.h"
#include "logbuch.h"
#include "sitzung.h"

#include <QDate>
#include <QSysInfo>
#include <QTime>

using namespace kalvento::data;

namespace kalvento::shell {

namespace {
QString UhrzeitJetzt() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm"));
}
} // namespace

bool AnmeldungPruefen(const QString& anwender, const QString& kennwort, bool* adminRechte) {
    try {
        Database db = OpenDatabase();
        Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Anwender WHERE Anwender = ? COLLATE NOCASE"),
            dbOpenSnapshot, 0, {anwender});
        bool gefunden = false;
        // The name match ignores case, so several rows can come back. The first row whose stored
        // password matches wins and supplies AdminRechte.
        for (; !rs.Eof() && !gefunden; rs.MoveNext()) {
            if (KennwortPruefen(kennwort, rs.Fields(QStringLiteral("Passwort")).toString())) {
                gefunden = true;
                if (adminRechte)
                    *adminRechte = rs.Fields(QStringLiteral("AdminRechte")).toBool();
            }
        }
        rs.Close();
        db.Close();
        if (gefunden)
            return true;
        // A rejected login is thrown as a DbError so that it goes through the same logging as a
        // database failure and ends in false.
        throw DbError(Fehlernummer::KeinAktuellerDatensatz,
                      QStringLiteral("Anwender oder Kennwort ungültig."));
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anmelden"),
                             QStringLiteral("AnwenderLogin"), anwender);
        return false;
    }
}

void AnwenderLoginSchreiben() {
    try {
        Database db = OpenDatabase();
        // WHERE 0 selects no rows; the recordset only serves to add a new one.
        Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM AnwenderLogin WHERE 0"), dbOpenDynaset);
        rs.AddNew();
        rs.SetField(QStringLiteral("Anwender"), AktuellerAnwender);
        rs.SetField(QStringLiteral("Datum"), QDate::currentDate());
        rs.SetField(QStringLiteral("UhrzeitEingeloggt"), UhrzeitJetzt());
        rs.SetField(QStringLiteral("Computer"), AktuellerComputer);
        rs.Update();
        rs.Close();
        db.Close();
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Einloggen"),
                             QStringLiteral("KXAnwenderLogin"));
    }
}

void AnwenderLogout(const QString& anwender) {
    const auto protokollieren = [](const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Ausloggen"),
                             QStringLiteral("KXAnwenderLogout"));
    };
    // Declared outside the try blocks so that the update and the closing, each guarded on its own,
    // can use them; a failed update still closes.
    Database db;
    Recordset rs;
    try {
        db = OpenDatabase();
        rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM AnwenderLogin WHERE Anwender = ? "
                                            "AND Datum = ? AND Computer = ?"),
                             dbOpenDynaset, 0, {anwender, QDate::currentDate(), AktuellerComputer});
    } catch (const DbError& fehler) {
        protokollieren(fehler);
        return;
    }
    try {
        if (rs.RecordCount() > 0) {
            // The last row the recordset yields among today's rows for this user and computer
            // receives the time.
            rs.MoveLast();
            rs.Edit();
            rs.SetField(QStringLiteral("Uhrzeitausgeloggt"), UhrzeitJetzt());
            rs.Update();
        }
    } catch (const DbError& fehler) {
        protokollieren(fehler);
    }
    try {
        rs.Close();
        db.Close();
    } catch (const DbError& fehler) {
        protokollieren(fehler);
    }
}

QString Computername() {
    // The host name up to the first dot, cut to 15 characters: "buchhaltungsrechner.local" gives
    // "buchhaltungsrec".
    return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15);
}

} // namespace kalvento::shell
