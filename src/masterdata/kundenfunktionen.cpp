/*
 * Customer lookups that each open their own connection and read a snapshot, binding every value as
 * a parameter. The helpers return a whole column as a list or one column of the first row.
 * KundeAnzeigen also writes the global KundenAdresse, which callers read right after the call.
 * Lookups wrapped in Protokolliert turn a DbError into a Logbuch row and their empty result; the
 * others let the DbError reach the caller.
 */
#include "kundenfunktionen.h"

#include "database.h"
#include "listenfueller.h"
#include "logbuch.h"
#include "wartecursor.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace kalvento::data;

namespace kalvento::masterdata {

// Process-wide buffer shared by every window; only KundeAnzeigen writes it, and it empties it when
// the customer is not found.
Kundenadresse KundenAdresse;

namespace {

// The handler of the lookups that log: one Logbuch row, then the empty result. When even
// the log cannot be written the failure goes on to the caller.
template <class Ergebnis, class Abfrage>
Ergebnis Protokolliert(const char* beschreibung, const char* funktionsname, Ergebnis leer,
                       Abfrage&& abfrage) {
    // If FehlerProtokollieren returns false, the original DbError is rethrown; otherwise the
    // caller gets leer, for example 0 from FindeAnredeID.
    try {
        return abfrage();
    } catch (const DbError& fehler) {
        if (!FehlerProtokollieren(fehler, QString::fromUtf8(beschreibung),
                                  QString::fromUtf8(funktionsname)))
            throw;
        return leer;
    }
}

Recordset Schnappschuss(Database& db, const QString& sql, const QVariantList& werte = {}) {
    return db.OpenRecordset(sql, dbOpenSnapshot, 0, werte);
}

// Converts the named column of every row to text, in the order the query delivers them; an empty
// result gives an empty list.
QStringList Spalte(const QString& sql, const QString& spalte) {
    Database db = OpenDatabase();
    Recordset rs = Schnappschuss(db, sql);
    QStringList werte;
    for (; !rs.Eof(); rs.MoveNext())
        werte << rs.Fields(spalte).toString();
    return werte;
}

// The named column of the first row, or an invalid value when there is no row.
QVariant ErsterWert(const QString& sql, const QVariantList& werte, const QString& spalte) {
    Database db = OpenDatabase();
    Recordset rs = Schnappschuss(db, sql, werte);
    // With no row the value is invalid, so a caller's toInt gives 0 and toString gives an empty
    // string, which are the documented "not found" results.
    return rs.Eof() ? QVariant() : rs.Fields(spalte);
}

// A non-editable combo box selects the entry whose text matches; findText gives -1 when there is
// none, and setCurrentIndex(-1) then clears the selection. Widgets of other types are left
// unchanged.
void TextSetzen(QWidget* feld, const QString& text) {
    if (auto* zeile = qobject_cast<QLineEdit*>(feld))
        zeile->setText(text);
    else if (auto* liste = qobject_cast<QComboBox*>(feld)) {
        if (liste->isEditable())
            liste->setEditText(text);
        else
            liste->setCurrentIndex(liste->findText(text));
    } else if (auto* beschriftung = qobject_cast<QLabel*>(feld))
        beschriftung->setText(text);
}

} // namespace

QStringList KundenNrAnzeigen() {
    return Spalte(QStringLiteral("SELECT * FROM qryKundenAnzeigen"), QStringLiteral("KundenNr"));
}

QStringList KundenNamenAnzeigen() {
    return Spalte(QStringLiteral("SELECT * FROM qryKundenAnzeigen"), QStringLiteral("Name"));
}

QString FindeKundenName(int kundenNr) {
    return ErsterWert(QStringLiteral("SELECT * FROM qryKundenAnzeigen WHERE KundenNr = ?"),
                      {kundenNr}, QStringLiteral("Name"))
        .toString();
}

// When several customers share a name, the first row of the query decides.
int FindeKundenNr(const QString& name) {
    return ErsterWert(QStringLiteral("SELECT * FROM qryKundenAnzeigen WHERE Name = ?"), {name},
                      QStringLiteral("KundenNr"))
        .toInt();
}

// KundenAdresse is set before any widget is touched, so the buffer is current even when both
// widget pointers are null.
void KundeAnzeigen(int& kundenNr, QLabel* adresse, QWidget* zahlung) {
    Database db = OpenDatabase();
    Recordset rs = Schnappschuss(
        db, QStringLiteral("SELECT * FROM qryKundenAnzeigen WHERE KundenNr = ?"), {kundenNr});
    if (rs.Eof()) {
        KundenAdresse = Kundenadresse{};
        return;
    }
    auto text = [&rs](const char* spalte) {
        return rs.Fields(QString::fromUtf8(spalte)).toString();
    };
    // Written back from the row, so the caller's variable holds the number as the query returned
    // it.
    kundenNr = rs.Fields(QStringLiteral("KundenNr")).toInt();
    KundenAdresse = {text("Anrede"),  text("Name"), text("Vorname"),
                     text("Strasse"), text("plz"),  text("Ort")};
    if (zahlung)
        TextSetzen(zahlung, text("Zahlungsbedingung"));
    if (adresse) {
        const Kundenadresse& a = KundenAdresse;
        // Example: Anrede "Herr", Name "A", Vorname "B", Strasse "S 1", plz "12345", Ort "O" gives
        // "Herr A B; S 1; 12345 O". Empty parts keep their separators.
        adresse->setText(a.Anrede + ' ' + a.Name + ' ' + a.Vorname + "; " + a.Strasse + "; " +
                         a.plz + ' ' + a.Ort);
    }
}

QStringList AnredenAnzeigen() {
    return Protokolliert(
        "Fehler beim ermitteln der Anredetexte.", "AnredenAnzeigen", QStringList(),
        [] { return Spalte(QStringLiteral("SELECT * FROM Anreden"), QStringLiteral("Anrede")); });
}

int FindeAnredeID(const QString& anrede) {
    return Protokolliert("Fehler beim ermitteln der AnredeID.", "FindeAnredeID", 0, [&] {
        return ErsterWert(QStringLiteral("SELECT * FROM Anreden WHERE Anrede = ?"), {anrede},
                          QStringLiteral("AnredeID"))
            .toInt();
    });
}

QString FindeAnredeText(int anredeID) {
    return Protokolliert("Fehler beim ermitteln der AnredeID.", "FindeAnredeID", QString(), [&] {
        return ErsterWert(QStringLiteral("SELECT * FROM Anreden WHERE AnredeID = ?"), {anredeID},
                          QStringLiteral("Anrede"))
            .toString();
    });
}

QStringList ZahlungsbedingungenAnzeigen() {
    return Spalte(QStringLiteral("SELECT * FROM Zahlungsbedingungen"),
                  QStringLiteral("Zahlungsbedingung"));
}

// Not wrapped in Protokolliert, so a DbError reaches the caller.
int FindeZahlungsbedingungID(const QString& zahlungsbedingung) {
    return ErsterWert(
               QStringLiteral("SELECT * FROM Zahlungsbedingungen WHERE Zahlungsbedingung = ?"),
               {zahlungsbedingung}, QStringLiteral("ZahlungsbedingungID"))
        .toInt();
}

QString FindeZahlungsbedingungText(int zahlungsbedingungID) {
    return Protokolliert(
        "Keine ZahlungsbedingungID konnte Übergeben werden", "FindeZahlungsbedingungID", QString(),
        [&] {
            // The ID 0 is turned into a DbError inside the lambda, so Protokolliert logs it and
            // returns an empty string, or rethrows it if logging fails.
            if (zahlungsbedingungID == 0)
                throw DbError(94, QStringLiteral("Unzulässige Verwendung von Null"));
            return ErsterWert(
                       QStringLiteral(
                           "SELECT * FROM Zahlungsbedingungen WHERE ZahlungsbedingungID = ?"),
                       {zahlungsbedingungID}, QStringLiteral("Zahlungsbedingung"))
                .toString();
        });
}

QString FindeOrt(const QString& plz) {
    return Protokolliert("Fehler beim Ermitteln der PLZ.", "FindeOrt", QString(), [&] {
        return ErsterWert(QStringLiteral("SELECT * FROM qryPLZOrt WHERE plz = ?"), {plz},
                          QStringLiteral("Ort"))
            .toString();
    });
}

QString FindePLZ(const QString& ort) {
    return Protokolliert("Fehler beim Ermitteln der PLZ.", "FindePLZ", QString(), [&] {
        return ErsterWert(QStringLiteral("SELECT * FROM qryPLZOrt WHERE Ort = ?"), {ort},
                          QStringLiteral("plz"))
            .toString();
    });
}

QString FindeVorwahl(const QString& plz) {
    return Protokolliert("Fehler beim Ermitteln der Vorwahl.", "FindeVorwahl", QString(), [&] {
        const QString vorwahl = ErsterWert(QStringLiteral("SELECT * FROM qryPLZOrt WHERE plz = ?"),
                                           {plz}, QStringLiteral("Vorwahl"))
                                    .toString();
        // Example: "0711" becomes "0711/". An empty code stays empty, so the caller never gets a
        // bare "/".
        return vorwahl.isEmpty() ? QString() : vorwahl + '/';
    });
}

void PLZOrt(QComboBox* plzListe, QComboBox* ortListe) {
    // The busy pointer lives for the whole function, logging included.
    shell::Wartecursor warten;
    // Protokolliert needs a result, so the lambda returns 0, which is discarded. Both queries run
    // before either list is filled, so if the second query fails neither list is changed.
    Protokolliert("Fehler beim Ermitteln der Postleitzahlen und Orte.", "PLZOrt", 0, [&] {
        const QStringList postleitzahlen =
            Spalte(QStringLiteral("SELECT plz FROM PLZ ORDER BY plz"), QStringLiteral("plz"));
        const QStringList orte =
            Spalte(QStringLiteral("SELECT Ort FROM PLZ GROUP BY Ort"), QStringLiteral("Ort"));
        shell::ListeFuellen(plzListe, postleitzahlen);
        shell::ListeFuellen(ortListe, orte);
        return 0;
    });
}

// Both the customer and the class text must match; a class name used by another customer gives 0.
int FindeSchulKlassenID(int kundenNr, const QString& klasse) {
    return Protokolliert(
        "Fehler beim ermitteln der KlassenID. Übergabe der Klasse", "FindeSchulKlassenID", 0, [&] {
            return ErsterWert(QStringLiteral(
                                  "SELECT * FROM Schulklassen WHERE KundenNr = ? AND Klasse = ?"),
                              {kundenNr, klasse}, QStringLiteral("KlassenID"))
                .toInt();
        });
}

} // namespace kalvento::masterdata
