#pragma once
// Shared data operations and the lookups of the small code tables. They return values;
// list controls are filled by the adapter in the shell (listenfueller.h).

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kalvento::data {

// Sets Verarbeitungsstatus, GedrucktJN and Bemerkung of one document. Logs and returns
// false when the document does not exist or the write fails.
bool VerarbeitungsstatusSetzen(const QString& tabelle, const QString& nummerSpalte, int nummer,
                               int verarbeitungsstatus, bool gedrucktJN, const QString& bemerkung,
                               const QString& jahrSpalte, int jahr);

// Stores header and footer text of a document; an empty text is stored as one blank.
// No handling of its own.
void KopfFusstextSpeichern(const QString& tabelle, int nummer, const QString& kopftext,
                           const QString& fusstext, const QString& nummerSpalte,
                           const QString& jahrSpalte, int jahr);

// True when a row with KriteriumSpalte = Wert exists. With numerisch a decimal comma in
// wert counts as a point. Any empty argument: a message and false.
bool DatensatzVorhanden(const QString& tabelle, const QString& spalten,
                        const QString& kriteriumSpalte, const QString& wert, bool numerisch);

// Datum + Tage, moved to the following Monday when that falls on a weekend.
QDate FaelligkeitsdatumBerechnen(const QDate& datum, int tage);

// Lookups. Names follow the program's operations; each returns what the list shows.
QStringList AnwenderLesen();        // all user names, sorted; logs "Kein Anwender" when none
QStringList BLZAnzeigen();          // every bank code
QStringList PLZAnzeigen();          // every postcode
QStringList MwStSaetzeAnzeigen();   // every VAT rate, in the order of MwStID
QStringList ErloeskontenAnzeigen(); // every revenue account number
int FindeErloeskontoID(qint32 erloeskonto);       // throws 3021 when none
qint32 FindeErloeskonto(int erloeskontoID);       // 0 when none or on error (logged)
int FindeBranchenID(const QString& bezeichnung);  // throws 3021 when none
int FindeKundenZahlungsbedingungID(int kundenNr); // 0 when none

// How a number is shown in a list of rates ("19", "16,5").
QString ZahlAlsText(double wert);

// The reason printed on an invoice without VAT when the company record names none (the
// small-business rule); also the preset of a new company record.
QString StandardSteuerbefreiung();

} // namespace kalvento::data
