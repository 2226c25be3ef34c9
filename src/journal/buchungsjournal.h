#pragma once
// Journal entries (incoming invoices and bank movements) without a window: the values of one
// entry, adding, changing and deleting it, the list of open entries and the year-end closing.
//
//     Buchung b;  b.betrag = -45.10;  ...
//     const int nr = BuchungAnlegen(b, AktuellerAnwender);      // 0: failed, logged
//     Recordset liste = OffeneBuchungenOeffnen(db);             // the window's list
//     const int geschlossen = JahresabschlussDurchfuehren(db, 2009);
//
// Sign convention: an amount marked "S" (Soll) is negative, one marked "H" (Haben) positive.

#include "database.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace kalvento::journal {

struct Buchung {
    int rechnungsNr = 0;
    int rechnungsJahr = 0;
    int erloeskontoID = 0;
    int monat = 0;
    QVariant monatsanfangsbestand; // Null when unknown
    QString belegNr;
    QDate belegDatum; // invalid: none
    QDate wertZustelldatum;
    QString verwendungszweck1;
    QString verwendungszweck2;
    QString bemerkungen;
    double betrag = 0;
    double mwst = 0;
    QString sollHaben;
    QString tanNr; // empty: none
    QDate datumAnlage;
};

// An incoming e-invoice's original file, archived unchanged with its entry (table
// EingangsrechnungDatei; the row stays when the entry is deleted).
struct RechnungsDatei {
    QString dateiname; // without directory
    QString format;    // "XRechnung (CII)", "XRechnung (UBL)", "ZUGFeRD/Factur-X"
    QByteArray inhalt;
};

// The entry the result's current row holds.
Buchung BuchungAus(const data::Recordset& rs);

// "S" for a negative amount, "H" otherwise.
QString SollHabenAusBetrag(double betrag);

// Draws the next "ReEin" number (used up even when the insert fails) and adds the entry
// under it, RechnungsJahr as given. Returns the number; 0 when it failed, the failure
// logged as "Fehler beim Anlegen des Buchungsjournal." under "RechnungsNr=<number>".
// With a file, the file is archived under the entry's key in the same transaction: both are
// stored or neither.
int BuchungAnlegen(Buchung buchung, const QString& anwender, const RechnungsDatei* datei = nullptr);

// The e-invoice file archived with an entry; nullopt when it has none.
std::optional<RechnungsDatei> RechnungsDateiLesen(data::Database& db, int rechnungsNr,
                                                  int rechnungsJahr);

// The list of open entries (not closed by a year-end closing), by year and number.
data::Recordset OffeneBuchungenOeffnen(data::Database& db);

// Writes the changeable columns of the list's current entry (number, year, month and
// creation date stay); throws the data layer's error. The list is read again and stays on
// the changed entry.
void BuchungAendern(data::Recordset& liste, const Buchung& buchung, const QString& anwender);

// Deletes the list's current entry and reads the list again; false when it has none.
bool BuchungLoeschen(data::Recordset& liste);

// Marks every open entry of the year as closed, in one transaction; returns how many.
int JahresabschlussDurchfuehren(data::Database& db, int jahr);

// What the closing tells the user, for a count of closed entries.
QString JahresabschlussMeldung(int jahr, int anzahl);

} // namespace kalvento::journal
