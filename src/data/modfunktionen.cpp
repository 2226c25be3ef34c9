/*
 * Shared data operations: status and text updates of one document, existence checks, due dates and
 * lookups of the small code tables. Table and column names pass through Bezeichner before they are
 * joined into SQL, while values are bound as ? parameters. Some functions catch DbError, log it
 * with FehlerProtokollieren and return an empty or zero result; the others let it reach the
 * caller.
 */
#include "modfunktionen.h"

#include "database.h"
#include "logbuch.h"
#include "meldungen.h"

#include <QLocale>
#include <QRegularExpression>

namespace kalvento::data {
namespace {

// Table and column names come from the program's code, never from the user; they are
// still checked, so that nothing but a plain name can reach the SQL text.
QString Bezeichner(const QString& name) {
    // Anchored pattern: a letter or underscore, then only letters, digits or underscores. Spaces,
    // quotes and dots all fail.
    static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
    if (!plain.match(name).hasMatch())
        throw DbError(Fehlernummer::SyntaxFehler, "Ungültiger Name in der Abfrage: " + name);
    return name;
}

QString Spaltenliste(const QString& spalten) {
    // Only a lone "*" passes unchecked. Otherwise each trimmed piece is checked, so "a,b" becomes
    // "a, b", while an empty piece as in "a,,b" throws.
    if (spalten.trimmed() == "*")
        return "*";
    QStringList namen;
    for (const QString& spalte : spalten.split(','))
        namen << Bezeichner(spalte.trimmed());
    return namen.join(", ");
}

QStringList SpalteLesen(const QString& sql, const QString& spalte) {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(sql, dbOpenSnapshot);
    QStringList werte;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant wert = rs.Fields(spalte);
        // Doubles go through ZahlAlsText, so a rate of 16.5 shows as "16,5". Other types use
        // QVariant's own text.
        werte << (wert.typeId() == QMetaType::Double ? ZahlAlsText(wert.toDouble())
                                                     : wert.toString());
    }
    return werte;
}

} // namespace

QString ZahlAlsText(double wert) {
    // The German locale gives a decimal comma. Format 'g' with 15 significant digits drops
    // trailing zeros, so 19.0 gives "19", and without grouping 1234.5 gives "1234,5".
    QLocale deutsch(QLocale::German);
    deutsch.setNumberOptions(QLocale::OmitGroupSeparator);
    return deutsch.toString(wert, 'g', 15);
}

bool VerarbeitungsstatusSetzen(const QString& tabelle, const QString& nummerSpalte, int nummer,
                               int verarbeitungsstatus, bool gedrucktJN, const QString& bemerkung,
                               const QString& jahrSpalte, int jahr) {
    try {
        Database db = OpenDatabase();
        // Number and year together pick the document. Edit and Update then write to the current
        // row of that result.
        Recordset rs = db.OpenRecordset("SELECT * FROM " + Bezeichner(tabelle) + " WHERE " +
                                            Bezeichner(nummerSpalte) + " = ? AND " +
                                            Bezeichner(jahrSpalte) + " = ?",
                                        dbOpenDynaset, 0, {nummer, jahr});
        rs.Edit();
        rs.SetField("Verarbeitungsstatus", verarbeitungsstatus);
        rs.SetField("GedrucktJN", gedrucktJN);
        rs.SetField("Bemerkung", bemerkung);
        rs.Update();
        return true;
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, "Fehler beim setzten des Verarbeitsungstatus",
                             "Verarbeitungsstatus");
        return false;
    }
}

void KopfFusstextSpeichern(const QString& tabelle, int nummer, const QString& kopftext,
                           const QString& fusstext, const QString& nummerSpalte,
                           const QString& jahrSpalte, int jahr) {
    Database db = OpenDatabase();
    db.Execute("UPDATE " + Bezeichner(tabelle) + " SET Kopftext = ?, Fusstext = ? WHERE " +
                   Bezeichner(nummerSpalte) + " = ? AND " + Bezeichner(jahrSpalte) + " = ?",
               {kopftext.isEmpty() ? QString(" ") : kopftext,
                fusstext.isEmpty() ? QString(" ") : fusstext, nummer, jahr});
}

bool DatensatzVorhanden(const QString& tabelle, const QString& spalten,
                        const QString& kriteriumSpalte, const QString& wert, bool numerisch) {
    // This check runs before any query, so an empty argument shows the message and returns false
    // without touching the database.
    if (tabelle.isEmpty() || spalten.isEmpty() || kriteriumSpalte.isEmpty() || wert.isEmpty()) {
        MeldungZeigen("Die Abfrage wird u.U eine falsche Rückgabe liefern, da mindestens ein "
                      "Parameter ungültig war!",
                      MeldungsSymbol::Fehler);
        return false;
    }
    QVariant vergleichswert = wert;
    if (numerisch) {
        bool ok = false;
        // "12,5" becomes 12.5. Text that is no number throws SyntaxFehler, which this function
        // does not catch.
        const double zahl = QString(wert).replace(',', '.').toDouble(&ok);
        if (!ok)
            throw DbError(Fehlernummer::SyntaxFehler, "Keine Zahl: " + wert);
        vergleichswert = zahl;
    }
    Database db = OpenDatabase();
    Recordset rs =
        db.OpenRecordset("SELECT " + Spaltenliste(spalten) + " FROM " + Bezeichner(tabelle) +
                             " WHERE " + Bezeichner(kriteriumSpalte) + " = ?",
                         dbOpenSnapshot, 0, {vergleichswert});
    return rs.RecordCount() > 0;
}

QDate FaelligkeitsdatumBerechnen(const QDate& datum, int tage) {
    // Only the day reached is checked. For example, a Friday plus one day lands on a Saturday, so
    // tage becomes 3 and the result is the Monday; a Sunday adds 1. Weekends passed on the way
    // count as normal days.
    const QDate ziel = datum.addDays(tage);
    if (ziel.dayOfWeek() == Qt::Saturday)
        tage += 2;
    else if (ziel.dayOfWeek() == Qt::Sunday)
        tage += 1;
    return datum.addDays(tage);
}

QStringList AnwenderLesen() {
    try {
        const QStringList namen =
            SpalteLesen("SELECT Anwender FROM Anwender ORDER BY Anwender", "Anwender");
        // An empty table is turned into a thrown error, so the handler below logs it under the
        // user "Kein Anwender".
        if (namen.isEmpty())
            throw DbError(Fehlernummer::KeinAktuellerDatensatz, "Kein aktueller Datensatz.");
        return namen;
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, "Anwender konnte nicht ermittelt werden", "AnwenderLesen",
                             "Kein Anwender");
        return {};
    }
}

QStringList BLZAnzeigen() {
    try {
        // GROUP BY yields each bank code once.
        return SpalteLesen("SELECT Blz FROM BLZ GROUP BY Blz", "Blz");
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, "Fehler beim BLZ Anzeigen", "modFunktion.BLZAnzeigen");
        return {};
    }
}

QStringList PLZAnzeigen() {
    try {
        // GROUP BY yields each postcode once.
        return SpalteLesen("SELECT plz FROM PLZ GROUP BY plz", "plz");
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, "Fehler beim PLZ Anzeigen", "modFunktionen.PLZAnzeigen");
        return {};
    }
}

QStringList MwStSaetzeAnzeigen() {
    // Neither this nor ErloeskontenAnzeigen catches anything, so a DbError from the query reaches
    // the caller.
    return SpalteLesen("SELECT * FROM MwSt ORDER BY MwStID", "MwSt");
}

QStringList ErloeskontenAnzeigen() {
    return SpalteLesen("SELECT * FROM Erloeskonten", "Erloeskonto");
}

int FindeErloeskontoID(qint32 erloeskonto) {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM ErloesKonten WHERE Erloeskonto = ?",
                                    dbOpenSnapshot, 0, {erloeskonto});
    return rs.Fields("ErloeskontoID").toInt();
}

qint32 FindeErloeskonto(int erloeskontoID) {
    try {
        Database db = OpenDatabase();
        Recordset rs = db.OpenRecordset("SELECT * FROM ErloesKonten WHERE ErloeskontoID = ?",
                                        dbOpenSnapshot, 0, {erloeskontoID});
        // Only the first matching row is read.
        return rs.Fields("Erloeskonto").toInt();
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, "Fehler beim Ermitteln des Erlöskontos", "FindeErloeskonto");
        return 0;
    }
}

int FindeBranchenID(const QString& bezeichnung) {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset("SELECT * FROM Branchen WHERE Bezeichnung = ?", dbOpenSnapshot,
                                    0, {bezeichnung});
    return rs.Fields("BranchenID").toInt();
}

int FindeKundenZahlungsbedingungID(int kundenNr) {
    Database db = OpenDatabase();
    Recordset rs =
        db.OpenRecordset("SELECT ZahlungsbedingungID, KundenNr FROM Kunden WHERE KundenNr = ?",
                         dbOpenSnapshot, 0, {kundenNr});
    // Eof is checked first, so an unknown customer yields 0 rather than an error.
    return rs.Eof() ? 0 : rs.Fields("ZahlungsbedingungID").toInt();
}

QString StandardSteuerbefreiung() {
    // A fixed text, not read from the database.
    return QStringLiteral("Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.");
}

} // namespace kalvento::data
