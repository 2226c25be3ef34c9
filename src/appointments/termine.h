#pragma once
// The appointment book without a window: one appointment as the window shows it, reading
// and writing it, a user's list and a month's appointments, and the module operations
// Terminholen (is an appointment due?) and TerminLoeschen.
//
//     Termin t;  t.grund = "Wartung";  t.datumBeginn = QDate(2026, 5, 4);  ...
//     if (const QString fehler = TerminPruefen(t); !fehler.isEmpty()) ...   // told, nothing stored
//     const int id = TerminAnlegen(t, AktuellerAnwender);
//
// Every value reaches the database as a bound parameter.

#include "database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kalvento::appointments {

struct Termin {
    int terminID = 0;
    int kundenNr = 0; // 0: no customer
    QString grund;
    QString ort;
    QDate datumBeginn; // invalid: none (Null)
    QDate datumEnde;
    QString zeitBeginn; // "hh:mm", empty: none (Null)
    QString zeitEnde;
    bool erinnerungJN = false;
    std::optional<int> erinnerungsIntervall; // minutes; none when the reminder is off
    QString ansprechpartner;
    QString telefonVorOrt;
    QString telefaxVorOrt;
    QString memo;
    QDate datumAnlage;
};

// The repeat intervals of a reminder offered in the window, in minutes.
const QStringList& Erinnerungsintervalle();

// Why an appointment cannot be stored, as the user is told; empty when it can. Refused:
// an end before the start, a time that is not "hh:mm", a reminder without an interval.
QString TerminPruefen(const Termin& termin);

// The row of an appointment list or table as an appointment (Null columns as empty).
Termin TerminAus(const data::Recordset& rs);

// Appends the appointment with the next number of the range "term" (in one transaction with
// the draw) and returns that number. Terminjahr and Monat are the year and month of heute.
int TerminAnlegen(const Termin& termin, const QString& anwender,
                  const QDate& heute = QDate::currentDate());

// Changes the current row of the user's list: Monat becomes heute's month, DatumAenderung
// heute; TerminID, Terminjahr and DatumAnlage stay.
void TerminAendern(data::Recordset& liste, const Termin& termin, const QString& anwender,
                   const QDate& heute = QDate::currentDate());

// Deletes the current row of the list. A failure is logged ("Fehler beim löschen der
// Termindaten: TerminID= …" under "modTermine.TerminLoeschen") and gives false.
bool TerminLoeschen(data::Recordset& liste, int terminID);

// Every customer number in number order, as the customer list of the window shows them
// (read from the table alone: thousands of customers).
QStringList KundennummernLesen();

// The user's appointments to walk in "Bearbeiten" (a dynaset, in number order).
data::Recordset TerminlisteOeffnen(data::Database& db, const QString& anwender);

// The user's appointments of a month (qryprmTermine), as the overview lists them.
data::Recordset TermineDesMonats(data::Database& db, int jahr, int monat, const QString& anwender);

// What the reminder shows of the last due appointment.
struct Terminerinnerung {
    QString zeitBeginn;
    QString zeitEnde;
    int intervall = 15; // minutes until the next reminder
};

// True when qryprmTermineIntervall finds an appointment of the user due at the moment
// datum + zeit (now plus 15 minutes); the first row's times and interval then become the
// reminder state (LetzteTerminerinnerung). Year and month are not used. A failure is logged
// and counts as nothing due.
bool Terminholen(int jahr, int monat, const QString& anwender, const QDate& datum,
                 const QTime& zeit);
const Terminerinnerung& LetzteTerminerinnerung();

} // namespace kalvento::appointments
