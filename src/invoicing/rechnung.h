#pragma once
// The invoice rules without a window: the header of an invoice or credit note, numbered from
// the range "ReAus" together with its first position, changed while it is not printed,
// discarded with everything that belongs to it, and marked as printed. The editor calls
// these; failures are thrown as DbError with a German text (3200 for a printed invoice,
// 3201 for one that does not exist), and every write that touches more than one row runs
// in one transaction, so nothing is ever left half-written.
//
//     const int nr = RechnungAnlegen(2026, kopf, erstePosition, "Tester");  // status 10
//     RechnungspositionSpeichern(nr, 2026, zweitePosition);
//     RechnungGedrucktSetzen(nr, 2026, {{12, 2026}});  // status 20, work report 12 → 50

#include "geld.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kalvento::invoicing {

// Processing status of an invoice.
constexpr int StatusErfasst = 10;
constexpr int StatusGedruckt = 20;
constexpr int StatusGebucht = 50;
constexpr int StatusStorniert = 200;

// The header fields the editor writes when it creates or changes an invoice. The customer
// is written only when the invoice is created.
struct Rechnungskopf {
    int kundenNr = 0;
    QString arbeitsNr; // "ohne Bericht" or the work report numbers joined with "/"
    int zahlungsbedingungID = 0;
    QString bemerkung;
    bool fahrtkostenJN = false;
    bool tagespauschaleJN = false;
    bool gutschriftJN = false;
    bool mwstJN = true;
    QString mwst = QStringLiteral("19"); // the invoice's VAT rate as shown ("19", "7,5")
    QDate datum;                         // invoice date (DatumAnlage); invalid: today
    QDate leistungVon, leistungBis;      // the service date or period; invalid: none
    QString bezugRechnung;               // a credit note's invoice, "Jahr-Nr"
};

// One position as the editor writes it.
struct Rechnungsposition {
    int position = 0;
    data::Dezimal anzahl;
    data::Dezimal stundenlohn;
    data::Dezimal tagespauschale;
    bool tagespauschaleJN = false;
    data::Dezimal rabatt; // percent
    QString waehrung = QStringLiteral("€");
    QString taetigkeit;
    data::Dezimal mwst; // percent
};

// The one travel-cost row of an invoice.
struct Rechnungsfahrkosten {
    data::Dezimal anzahlFahrten{1};
    data::Dezimal kilometerbetrag;
    data::Dezimal gefahreneKilometer;
    QString positionstext;
    QString tag;   // weekday name
    QString monat; // month name
};

// A work report an invoice refers to.
struct Arbeitsberichtsbezug {
    int nummer = 0;
    int jahr = 0;
};

// The texts every refusal of a printed invoice carries.
QString GesperrtText();        // storing a position, travel costs or texts
QString AendernGesperrtText(); // "Ändern" of the header

// Draws the next number of "ReAus" and writes the header (status 10, the given user) and
// its first position, all in one transaction: on any failure no number is used and no row
// is left. Returns the number; the year is the given one.
int RechnungAnlegen(int jahr, const Rechnungskopf& kopf, const Rechnungsposition& erste,
                    const QString& anwender);

// The invoice's processing status; nullopt when there is no such invoice.
std::optional<int> RechnungStatus(int nummer, int jahr);

enum class Kopfaenderung { Geaendert, Gesperrt, NichtGefunden };
// Writes the header fields (not the customer) of an invoice that is not printed; the
// invoice's year follows the year of the invoice date, its positions and travel costs with
// it (3022 with a German text when that year already has an invoice of this number).
// neuesJahr: the invoice's year afterwards.
Kopfaenderung RechnungskopfAendern(int nummer, int jahr, const Rechnungskopf& kopf,
                                   const QString& anwender, int* neuesJahr = nullptr);

// Stores header and footer text (an empty one as a single blank). 3200 when printed.
void RechnungTexteSpeichern(int nummer, int jahr, const QString& kopftext, const QString& fusstext);

// Deletes a never-printed invoice with its positions and travel costs in one transaction.
// False (nothing deleted) when it was printed or does not exist.
bool RechnungVerwerfen(int nummer, int jahr);

// The work reports an invoice's stored reference (ArbeitsNr, "12/15") names that are printed
// and not yet invoiced (status 20) and belong to its customer: those the editor ticks when it
// shows the invoice, and so those that printing it marks as invoiced. Empty for "ohne
// Bericht" and for an invoice that does not exist.
QList<Arbeitsberichtsbezug> BezogeneArbeitsberichte(int nummer, int jahr);

// After the invoice was printed, in one transaction: printed flag set, status 20 unless it
// is higher already (a posted invoice stays 50, a cancelled one 200; their remark stays,
// the remark of an invoice printed for the first time is emptied), and the referenced work
// reports invoiced (50). 3201 when the invoice does not exist.
void RechnungGedrucktSetzen(int nummer, int jahr, const QList<Arbeitsberichtsbezug>& berichte);

} // namespace kalvento::invoicing
