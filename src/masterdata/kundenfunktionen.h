#pragma once
// The shared customer lookups that the customer window and the document editors call:
// customer numbers and names, the address loader with its address buffer, salutations,
// payment terms, postcodes with town and dialling code, and school classes.
//
// Each lookup opens the database, reads a snapshot and closes it again. Every value is
// bound as a parameter, so a name with an apostrophe simply works. Lookups that log
// write one Logbuch row under their own description and name and return their empty
// result ("" or 0); the others pass a failure to their caller. Lookups that fill a list
// return its entries; the window puts them in with shell::ListeFuellen.

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

namespace kalvento::masterdata {

// The address of the customer last loaded by KundeAnzeigen; the editors copy it into
// their own address fields right after the call.
struct Kundenadresse {
    QString Anrede;
    QString Name;
    QString Vorname;
    QString Strasse;
    QString plz;
    QString Ort;
};
extern Kundenadresse KundenAdresse;

QStringList KundenNrAnzeigen();         // every customer number, in number order
QStringList KundenNamenAnzeigen();      // every customer name, in number order
QString FindeKundenName(int kundenNr);  // "" when there is no such customer
int FindeKundenNr(const QString& name); // 0 when no customer has that name

// Loads the customer into KundenAdresse. Found: kundenNr is set to the row's number, the
// label (when given) shows "Anrede Name Vorname; Strasse; plz Ort" and the payment field
// (a line edit, combo box or label, when given) the payment term's text. Not found:
// KundenAdresse is emptied and label and payment field stay as they are.
void KundeAnzeigen(int& kundenNr, QLabel* adresse = nullptr, QWidget* zahlung = nullptr);

QStringList AnredenAnzeigen();            // every salutation in table order; logs
int FindeAnredeID(const QString& anrede); // 0 when unknown; logs
QString FindeAnredeText(int anredeID);    // "" when unknown; logs

QStringList ZahlungsbedingungenAnzeigen();                      // every payment term's text
int FindeZahlungsbedingungID(const QString& zahlungsbedingung); // 0 when unknown
// "" for an unknown ID; the ID 0 gives "" and a Logbuch row.
QString FindeZahlungsbedingungText(int zahlungsbedingungID);

QString FindeOrt(const QString& plz);     // the town of a postcode or ""; logs
QString FindePLZ(const QString& ort);     // the first postcode of a town or ""; logs
QString FindeVorwahl(const QString& plz); // the dialling code followed by "/", or ""; logs

// Refills both lists with every postcode and every town; each keeps the text it showed.
// Shows the busy pointer meanwhile; logs.
void PLZOrt(QComboBox* plzListe, QComboBox* ortListe);

int FindeSchulKlassenID(int kundenNr, const QString& klasse); // 0 when none; logs

} // namespace kalvento::masterdata
