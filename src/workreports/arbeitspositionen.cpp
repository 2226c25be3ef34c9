/*
 * Reads a work report's positions with one parameterised SQL statement ordered by position. The
 * result goes either into structured rows with running totals for the editor's overview, or into
 * plain "Position: Taetigkeit" strings for a list widget. The text helpers format the totals in
 * German notation with two decimals.
 */
#include "arbeitspositionen.h"

#include "arbeitsbericht.h"
#include "database.h"
#include "logbuch.h"

#include <QListWidget>
#include <QLocale>

using namespace kalvento::data;

namespace kalvento::workreports {

namespace {
// The placeholders bind in order, year first and then number, even though ArbeitsPositionenLesen
// takes the number first.
const QString Sql = QStringLiteral("SELECT * FROM qryArbeitspositionenAnzeigen WHERE "
                                   "ArbeitsJahr = ? AND ArbeitsNr = ? ORDER BY Position");
} // namespace

QString ZweiStellen(double wert) {
    return QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', 2);
}

// Totals are summed while reading, so an empty result gives no rows and all totals at zero.
Positionsuebersicht ArbeitsPositionenLesen(int nummer, int jahr) {
    Positionsuebersicht u;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(Sql, dbOpenSnapshot, 0, {jahr, nummer});
    for (; !rs.Eof(); rs.MoveNext()) {
        Positionszeile z;
        z.position = rs.Fields("Position").toInt();
        z.anzahlStunden = rs.Fields("AnzahlStunden").toDouble();
        z.stundenlohn = rs.Fields("Stundenlohn").toDouble();
        z.taetigkeit = rs.Fields("Taetigkeit").toString();
        z.kostenMit = rs.Fields("Kostenmit").toDouble();
        z.kostenOhne = rs.Fields("KostenOhne").toDouble();
        u.stunden += z.anzahlStunden;
        u.mit += z.kostenMit;
        u.ohne += z.kostenOhne;
        u.zeilen.append(z);
    }
    return u;
}

QString GesamtstundenText(const Positionsuebersicht& u) {
    return QStringLiteral("Gesamtstunden: ") + ZweiStellen(u.stunden) + QStringLiteral(" Std.");
}

QString SummenText(const Positionsuebersicht& u) {
    // Builds two lines joined by "\r\n". For example, mit 3.5 and ohne 0.5 give "Mit Berechnung:
    // 3,50 Std." and "Ohne Berechnung: 0,50 Std.".
    return QStringLiteral("Mit Berechnung: ") + ZweiStellen(u.mit) + QStringLiteral(" Std.") +
           QStringLiteral("\r\n") + QStringLiteral("Ohne Berechnung: ") + ZweiStellen(u.ohne) +
           QStringLiteral(" Std.");
}

QStringList ArbeitsPositionenEintraege(const QString& bericht) {
    QStringList eintraege;
    int jahr = 0, nummer = 0;
    try {
        if (!BerichtstextZerlegen(bericht, jahr, nummer))
            throw DbError(Fehlernummer::UngueltigesArgument,
                          QStringLiteral("Kein Arbeitsbericht: ") + bericht);
        Database db = OpenDatabase();
        Recordset rs = db.OpenRecordset(Sql, dbOpenSnapshot, 0, {jahr, nummer});
        // The catch only logs, so entries appended before a failed read stay in the returned list.
        for (; !rs.Eof(); rs.MoveNext())
            eintraege.append(rs.Fields("Position").toString() + QStringLiteral(": ") +
                             rs.Fields("Taetigkeit").toString());
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler bei Anzeigen der Arbeitspositionen"),
                             QStringLiteral("ArbeitsPositionenAnzeigen"));
    }
    return eintraege;
}

void ArbeitsPositionenAnzeigen(const QString& bericht, QListWidget* liste) {
    // Clearing first means that an invalid report text leaves the list empty.
    liste->clear();
    liste->addItems(ArbeitsPositionenEintraege(bericht));
}

} // namespace kalvento::workreports
