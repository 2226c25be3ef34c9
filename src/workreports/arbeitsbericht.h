#pragma once
// The work report rules without a window: a header, its positions and its travel costs,
// numbered from the range "Arb" when the first position is stored, locked once printed.
// The editor, the reprint and the invoice from a work report call these; failures are
// thrown as DbError with a German text (3200 for a locked report), and every write that
// touches more than one row runs in one transaction, so nothing is left half-written.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace kalvento::workreports {

// Processing status of a work report.
constexpr int StatusErfasst = 10;
constexpr int StatusGedruckt = 20;
constexpr int StatusAbgerechnet = 50;

// The header fields the editor writes when it creates or changes a report.
struct Arbeitskopf {
    int kundenNr = 0;
    QString bemerkung;
    bool eintaegig = false;
    bool mehrtaegig = false;
    bool fahrkosten = false;
    QDate datumVon; // invalid: Null
    QDate datumBis;
    bool angebot = false;
    bool programmierung = false;
    bool programmtest = false;
    bool schulung = false;
    bool installation = false;
};

struct Arbeitsposition {
    int position = 0;
    QDate datum;          // invalid: Null
    QString beginn, ende; // "HH:MM"
    double anzahlStunden = 0;
    double kostenMit = 0;  // hours charged
    double kostenOhne = 0; // hours not charged
    double stundenlohn = 0;
    QString taetigkeit;
    int klassenID = 0;
};

struct Fahrkosten {
    int anzahlFahrten = 1;
    double kilometerbetrag = 0;
    double gefahreneKilometer = 0;
    QString positionstext;
    QString tag;   // weekday name
    QString monat; // month name
};

// The text every refusal of a locked report carries.
QString GesperrtText();

// Draws the next number of "Arb" and writes the header (status 10, month and audit columns
// of today, the given user) and its first position, all in one transaction. Returns the
// number; the year is the given one.
int ArbeitsberichtAnlegen(int jahr, const Arbeitskopf& kopf, const Arbeitsposition& erste,
                          const QString& anwender);

// The report's processing status; nullopt when there is no such report.
std::optional<int> ArbeitsberichtStatus(int nummer, int jahr);

enum class Aenderung { Geaendert, Gesperrt, NichtGefunden };
// Writes the header fields (not the customer) of the user's report, status 10 again;
// a printed report is refused.
Aenderung ArbeitsKopfAendern(int nummer, int jahr, const Arbeitskopf& kopf,
                             const QString& anwender);

// Adds the position or overwrites the one with its number. 3200 when the report is locked,
// 3201 when it does not exist.
void ArbeitsPositionSpeichern(int nummer, int jahr, const Arbeitsposition& position);
// True when a position was deleted. 3200 when the report is locked.
bool ArbeitsPositionLoeschen(int nummer, int jahr, int position);

// Writes the one travel-cost row of the report and marks the header as having travel costs.
// 3200 when the report is locked, 3201 when it does not exist.
void FahrkostenSpeichern(int nummer, int jahr, const Fahrkosten& fahrkosten);

// Stores header and footer text (an empty one as a single blank). 3200 when locked.
void ArbeitsberichtTexteSpeichern(int nummer, int jahr, const QString& kopftext,
                                  const QString& fusstext);

// Deletes a never-printed report with its positions and travel costs in one transaction.
// False (nothing deleted) when it was printed or does not exist.
bool ArbeitsberichtVerwerfen(int nummer, int jahr);

// After a report was printed: printed flag set, status 20 unless it is higher already (an
// invoiced report stays 50). The remark stays.
void ArbeitsberichtGedrucktSetzen(int nummer, int jahr);

// "2010-12" → year 2010, number 12, as lists name a report; false for anything else.
bool BerichtstextZerlegen(const QString& text, int& jahr, int& nummer);

} // namespace kalvento::workreports
