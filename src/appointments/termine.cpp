/*
 * Stores and reads appointments in the Termine table and checks them before they are saved.
 * TerminPruefen checks an appointment's times, date order and reminder. TerminAnlegen draws a
 * number from the number range "term" and inserts a row inside a transaction. TerminAendern and
 * TerminLoeschen act on the current row of the list that TerminlisteOeffnen opens. Both writing
 * paths share FelderSchreiben, and TerminAus maps a row back into a Termin, bringing dates and
 * times to one form through Datum and Uhrzeit. Terminholen fills a function-local reminder state,
 * which LetzteTerminerinnerung returns.
 */
#include "termine.h"

#include "eingabehilfen.h"
#include "logbuch.h"
#include "nummernkreis.h"
#include "pruefspalten.h"

#include <QTime>

using namespace kalvento::data;

namespace kalvento::appointments {

namespace {

// An invalid date, such as an empty date field, is written as a null column value instead of an
// invalid date.
QVariant DatumOderNull(const QDate& datum) {
    return datum.isValid() ? QVariant(datum) : QVariant();
}

// Empty text is stored as NULL, so an empty field and a missing value look the same in the table.
QVariant TextOderNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A null value gives an empty string and a QTime is formatted as HH:mm. Text that UhrzeitGueltig
// accepts is normalised. Any other text is returned unchanged rather than dropped.
QString Uhrzeit(const QVariant& wert) {
    if (wert.isNull() || !wert.isValid())
        return QString();
    if (wert.typeId() == QMetaType::QTime)
        return wert.toTime().toString(QStringLiteral("HH:mm"));
    return workreports::UhrzeitGueltig(wert.toString())
               ? workreports::UhrzeitNormal(wert.toString())
               : wert.toString();
}

// Takes either a date column or text. If toDate fails, only the first ten characters are parsed as
// an ISO date, so text of the form yyyy-MM-ddThh:mm:ss is cut to yyyy-MM-dd.
QDate Datum(const QVariant& wert) {
    if (wert.isNull() || !wert.isValid())
        return QDate();
    const QDate datum = wert.toDate();
    return datum.isValid() ? datum : QDate::fromString(wert.toString().left(10), Qt::ISODate);
}

// The columns "Hinzufügen" and "Bearbeiten" both write.
void FelderSchreiben(Recordset& rs, const Termin& t, const QString& anwender, const QDate& heute) {
    // Monat is the month of heute, the day of saving, and not the month in which the appointment
    // starts.
    rs.SetField(QStringLiteral("Monat"), heute.month());
    rs.SetField(QStringLiteral("KundenNr"), t.kundenNr);
    rs.SetField(QStringLiteral("Grund"), t.grund);
    rs.SetField(QStringLiteral("Ort"), t.ort);
    rs.SetField(QStringLiteral("DatumBeginn"), DatumOderNull(t.datumBeginn));
    rs.SetField(QStringLiteral("DatumEnde"), DatumOderNull(t.datumEnde));
    // A time is normalised only when it is not empty. An empty time stays empty and becomes NULL
    // through TextOderNull.
    rs.SetField(QStringLiteral("ZeitBeginn"),
                TextOderNull(t.zeitBeginn.isEmpty() ? t.zeitBeginn
                                                    : workreports::UhrzeitNormal(t.zeitBeginn)));
    rs.SetField(
        QStringLiteral("ZeitEnde"),
        TextOderNull(t.zeitEnde.isEmpty() ? t.zeitEnde : workreports::UhrzeitNormal(t.zeitEnde)));
    rs.SetField(QStringLiteral("ErinnerungJN"), t.erinnerungJN);
    // The interval is stored only when the reminder is on and an interval is set. Otherwise it is
    // written as NULL, so switching the reminder off also clears a stored interval.
    rs.SetField(QStringLiteral("ErinnerungsIntervall"), t.erinnerungJN && t.erinnerungsIntervall
                                                            ? QVariant(*t.erinnerungsIntervall)
                                                            : QVariant());
    rs.SetField(QStringLiteral("Ansprechpartner"), t.ansprechpartner);
    rs.SetField(QStringLiteral("TelefonVorOrt"), t.telefonVorOrt);
    rs.SetField(QStringLiteral("TelefaxVorOrt"), t.telefaxVorOrt);
    rs.SetField(QStringLiteral("Memo"), t.memo);
    rs.SetField(QStringLiteral("Anwender"), anwender);
}

// This function-local static lives for the whole program. Terminholen writes it and
// LetzteTerminerinnerung reads it.
Terminerinnerung& Erinnerungsstand() {
    static Terminerinnerung stand;
    return stand;
}

} // namespace

// These are the reminder intervals in minutes, as text, for a selection list.
const QStringList& Erinnerungsintervalle() {
    static const QStringList intervalle{"5", "10", "15", "30", "45", "60", "120", "150", "180"};
    return intervalle;
}

// Returns the first problem found as a message for the user, or an empty string. The checks run in
// order: times, then date order, then reminder. Empty times and invalid dates pass, and equal
// start and end dates pass.
QString TerminPruefen(const Termin& t) {
    for (const QString& zeit : {t.zeitBeginn, t.zeitEnde})
        if (!zeit.isEmpty() && !workreports::UhrzeitGueltig(zeit))
            return QStringLiteral("Die Uhrzeit \"%1\" gibt es nicht.\nBitte wählen Sie eine "
                                  "Uhrzeit aus der Liste oder geben Sie sie als hh:mm ein.")
                .arg(zeit);
    if (t.datumBeginn.isValid() && t.datumEnde.isValid() && t.datumEnde < t.datumBeginn)
        return QStringLiteral("Das Terminende (%1) liegt vor dem Terminbeginn (%2).")
            .arg(t.datumEnde.toString(QStringLiteral("dd.MM.yyyy")),
                 t.datumBeginn.toString(QStringLiteral("dd.MM.yyyy")));
    // An interval of 0 counts as chosen, because only an empty optional fails here.
    if (t.erinnerungJN && !t.erinnerungsIntervall)
        return QStringLiteral("Bitte wählen Sie aus, nach wie vielen Minuten die Erinnerung "
                              "wiederholt wird.");
    return QString();
}

// Null numeric columns become 0 through toInt. ErinnerungsIntervall stays nullopt when its column
// is null.
Termin TerminAus(const Recordset& rs) {
    Termin t;
    t.terminID = rs.Fields(QStringLiteral("TerminID")).toInt();
    t.kundenNr = rs.Fields(QStringLiteral("KundenNr")).toInt();
    t.grund = rs.Fields(QStringLiteral("Grund")).toString();
    t.ort = rs.Fields(QStringLiteral("Ort")).toString();
    t.datumBeginn = Datum(rs.Fields(QStringLiteral("DatumBeginn")));
    t.datumEnde = Datum(rs.Fields(QStringLiteral("DatumEnde")));
    t.zeitBeginn = Uhrzeit(rs.Fields(QStringLiteral("ZeitBeginn")));
    t.zeitEnde = Uhrzeit(rs.Fields(QStringLiteral("ZeitEnde")));
    t.erinnerungJN = rs.Fields(QStringLiteral("ErinnerungJN")).toBool();
    const QVariant intervall = rs.Fields(QStringLiteral("ErinnerungsIntervall"));
    if (!intervall.isNull() && intervall.isValid())
        t.erinnerungsIntervall = intervall.toInt();
    t.ansprechpartner = rs.Fields(QStringLiteral("Ansprechpartner")).toString();
    t.telefonVorOrt = rs.Fields(QStringLiteral("TelefonVorOrt")).toString();
    t.telefaxVorOrt = rs.Fields(QStringLiteral("TelefaxVorOrt")).toString();
    t.memo = rs.Fields(QStringLiteral("Memo")).toString();
    t.datumAnlage = Datum(rs.Fields(QStringLiteral("DatumAnlage")));
    return t;
}

// The number is drawn inside the transaction, so an exception from NummerkreisHolen or from the
// insert leaves before commit. The recordset is selected by the new number only to serve as the
// target for AddNew.
int TerminAnlegen(const Termin& termin, const QString& anwender, const QDate& heute) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    const int nummer = NummerkreisHolen(QStringLiteral("term"), 1);
    // A number of 0 or below ends the call with a DbError of type KopfsatzFehlt.
    if (nummer <= 0)
        throw DbError(Fehlernummer::KopfsatzFehlt,
                      QStringLiteral("Für den Termin konnte keine Nummer vergeben werden."));
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Termine WHERE TerminID = ?"),
                                    dbOpenDynaset, 0, {nummer});
    rs.AddNew();
    rs.SetField(QStringLiteral("TerminID"), nummer);
    // Terminjahr is the year of saving. DatumAnlage keeps the appointment's own creation date if
    // it is valid, otherwise it is set to heute.
    rs.SetField(QStringLiteral("Terminjahr"), heute.year());
    FelderSchreiben(rs, termin, anwender, heute);
    rs.SetField(QStringLiteral("DatumAnlage"),
                DatumOderNull(termin.datumAnlage.isValid() ? termin.datumAnlage : heute));
    rs.Update();
    rs.Close();
    transaktion.commit();
    return nummer;
}

// Writes to whatever row is current in liste, so the caller must position it first. Terminjahr and
// DatumAnlage stay unchanged, and DatumAenderung is set to heute.
void TerminAendern(Recordset& liste, const Termin& termin, const QString& anwender,
                   const QDate& heute) {
    liste.Edit();
    FelderSchreiben(liste, termin, anwender, heute);
    liste.SetField(QStringLiteral("DatumAenderung"), heute);
    liste.Update();
}

// Deletes the current row of liste; terminID is used only in the log text. A DbError is logged and
// returns false, while other exceptions pass through.
bool TerminLoeschen(Recordset& liste, int terminID) {
    try {
        liste.Delete();
        return true;
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler,
                             QStringLiteral("Fehler beim löschen der Termindaten: TerminID= ") +
                                 QString::number(terminID),
                             QStringLiteral("modTermine.TerminLoeschen"));
        return false;
    }
}

// Customer numbers come back as text in ascending order. RecordCount only sizes the reservation.
QStringList KundennummernLesen() {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT KundenNr FROM Kunden ORDER BY KundenNr"),
                                    dbOpenSnapshot);
    QStringList nummern;
    nummern.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext())
        nummern.append(rs.Fields(0).toString());
    return nummern;
}

// Opened as a dynaset so that TerminAendern and TerminLoeschen can write through the same
// recordset.
Recordset TerminlisteOeffnen(Database& db, const QString& anwender) {
    return db.OpenRecordset(
        QStringLiteral("SELECT * FROM Termine WHERE Anwender = ? ORDER BY TerminID"), dbOpenDynaset,
        0, {anwender});
}

// Runs the saved parameter query as a read-only snapshot for one year, month and user.
Recordset TermineDesMonats(Database& db, int jahr, int monat, const QString& anwender) {
    QueryDef abfrage = db.QueryDefs(QStringLiteral("qryprmTermine"));
    abfrage.setParameter(QStringLiteral("prmJahr"), jahr);
    abfrage.setParameter(QStringLiteral("prmMonat"), monat);
    abfrage.setParameter(QStringLiteral("prmAnwender"), anwender);
    return abfrage.OpenRecordset(dbOpenSnapshot);
}

// The two int parameters are unused. Only the first row the query returns is copied. An interval
// of 0 or below, or a null interval, falls back to 15. The result is false when nothing is found
// or on a DbError.
bool Terminholen(int, int, const QString& anwender, const QDate& datum, const QTime& zeit) {
    try {
        Database db = OpenDatabase();
        QueryDef abfrage = db.QueryDefs(QStringLiteral("qryprmTermineIntervall"));
        abfrage.setParameter(QStringLiteral("prmDatum"), datum);
        abfrage.setParameter(QStringLiteral("prmUhrZeit"), zeit);
        abfrage.setParameter(QStringLiteral("prmAnwender"), anwender);
        Recordset rs = abfrage.OpenRecordset(dbOpenSnapshot);
        if (rs.Eof())
            return false;
        Terminerinnerung& stand = Erinnerungsstand();
        stand.zeitBeginn = Uhrzeit(rs.Fields(QStringLiteral("ZeitBeginn")));
        stand.zeitEnde = Uhrzeit(rs.Fields(QStringLiteral("ZeitEnde")));
        const int intervall = rs.Fields(QStringLiteral("ErinnerungsIntervall")).toInt();
        stand.intervall = intervall > 0 ? intervall : 15;
        return true;
    } catch (const DbError& fehler) {
        // The check runs every ten seconds: a lasting failure is logged once per run.
        static bool protokolliert = false;
        if (!protokolliert)
            protokolliert = FehlerProtokollieren(
                fehler, QStringLiteral("Fehler beim Ermitteln der fälligen Termine."),
                QStringLiteral("modTermine.Terminholen"));
        return false;
    }
}

// Holds the values of the last Terminholen call that found an appointment, or default values
// before any such call.
const Terminerinnerung& LetzteTerminerinnerung() {
    return Erinnerungsstand();
}

} // namespace kalvento::appointments
