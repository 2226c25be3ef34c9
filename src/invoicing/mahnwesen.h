#pragma once
// Dunning without a window: the three levels (Mahnstufen) with their title, days, fee, grace
// period and letter texts, the invoices that may be dunned, and the dunning entries
// (Mahnvorschlag), one per invoice and level.
//
// An invoice is dunned only while it is printed and open: status exactly 20, not posted,
// and not a credit note (the customer owes nothing on one). Creating, printing and deleting
// an entry each leave their step in the invoice's history (RechnungsProtokoll) in the same
// transaction. A printed entry is kept: the letter went out.
//
//     MahnungErzeugen(12, 2010, 1, QDate(2010, 5, 10));  // DatumBU 24.05.2010 at 14 days
//     MahnungGedrucktSetzen(12, 2010, 1);                // after the letter was printed
//     MahnungLoeschen(12, 2010, 1);                      // Loeschergebnis::Gedruckt now

#include "dberror.h"
#include "geld.h"
#include "rechnungsleben.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kalvento::invoicing {

// Error numbers of the dunning rules (DbError::nummer) beside the data layer's own.
namespace Mahnfehler {
// The chosen level was never saved.
constexpr int StufeNichtGepflegt = data::Fehlernummer::KeinAktuellerDatensatz;
// The invoice has an entry at this level already.
constexpr int BereitsAngemahnt = data::Fehlernummer::DoppelterSchluessel;
// The invoice does not exist or is not open for dunning (unprinted, posted, cancelled,
// a credit note).
constexpr int NichtMahnbar = data::Fehlernummer::GueltigkeitsregelVerletzt;
// A value of a level outside its rule (no title, more than two digits, a text too long).
constexpr int UngueltigeAngabe = data::Fehlernummer::UngueltigesArgument;
} // namespace Mahnfehler

// The messages the dunning window shows for the two refusals the rules name.
QString StufeNichtGepflegtText();
QString BereitsAngemahntText();

constexpr int MahnstufenAnzahl = 3;
constexpr int MahntageHoechstens = 99; // two digits
constexpr int MahntextHoechstens = 400;

// One level as stored in Mahnstufen.
struct Mahnstufe {
    int id = 0; // 1..3
    QString bezeichnung;
    int mahntage = 0;
    data::Geld gebuehr;
    int nachfrist = 0; // days of grace after the letter
    QString kopftext;
    QString fusstext;
    QDate datumAnlage;
    QDate datumAenderung;
    QString anwender;
};

// The level, or nullopt when it was never saved. Throws DbError.
std::optional<Mahnstufe> MahnstufeLesen(int id);

// Saves the level: changes its row (DatumAenderung := heute) or adds it (DatumAnlage :=
// heute); Anwender is the logged-in user. Refused with Mahnfehler::UngueltigeAngabe and a
// German text: a level other than 1..3, an empty title, days or grace period outside 0..99,
// a negative fee, a header or footer text beyond 400 characters. Returns the level as
// stored.
Mahnstufe MahnstufeSpeichern(const Mahnstufe& stufe, const QDate& heute = QDate::currentDate());

// The invoices offered for dunning, oldest year and lowest number first.
QList<Rechnungskennung> MahnbareRechnungen();

// One dunning entry (Mahnvorschlag).
struct Mahnung {
    int kundenNr = 0;
    int nummer = 0;
    int jahr = 0;
    int stufe = 0;
    QDate datumFK; // the day it was made
    QDate datumBU; // due: that day plus the level's grace period
    bool gedruckt = false;
    QDate datumAnlage;
    QString anwender;
};

std::optional<Mahnung> MahnungLesen(int nummer, int jahr, int stufe);

// Makes the entry of the invoice at the level, dated heute and due after the level's grace
// period, with the invoice's customer. Throws DbError: Mahnfehler::NichtMahnbar (with the
// reason), StufeNichtGepflegt, BereitsAngemahnt (texts above); nothing is written then.
Mahnung MahnungErzeugen(int nummer, int jahr, int stufe, const QDate& heute = QDate::currentDate());

enum class Loeschergebnis { Geloescht, NichtGefunden, Gedruckt };

// Deletes the entry unless it was printed.
Loeschergebnis MahnungLoeschen(int nummer, int jahr, int stufe);

// Marks the entry printed after its letter was printed; the first print leaves the history
// row, a reprint changes nothing. Throws DbError 3021 when there is no such entry.
void MahnungGedrucktSetzen(int nummer, int jahr, int stufe);

} // namespace kalvento::invoicing
