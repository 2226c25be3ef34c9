#pragma once
// The one rule by which the program values an invoice or credit note. The editor's
// overview, the printed documents, the dunning letter and the e-invoice use it; the stored
// queries of the overview, reprint list and statistics compute the same cents in SQL
// (kv_cent), and a test holds both to it.
//
// - A position's net value is quantity × rate (the day rate when charged by day) less its
//   discount in percent, exact in decimals and rounded once to the cent (half away from
//   zero).
// - Travel costs (trips, 1 when empty, × kilometres × amount per kilometre, rounded to the
//   cent) are part of the charge and bear VAT at the invoice's rate (RechnungsKopf.MwSt,
//   the standard rate when empty).
// - Net, VAT and gross are grouped per VAT rate: the VAT of a rate is its net sum × rate,
//   rounded once; the invoice's VAT is the sum over the rates and gross = net + VAT.
// - Without VAT (MwStJN false) the whole net stands at 0 % and gross = net.
//
//     Rechnungswerte werte;
//     werte.positionen = {{Dezimal(1), Dezimal(100), {}, false, {}, Dezimal(19)},
//                         {Dezimal(1), Dezimal(50), {}, false, {}, Dezimal(7)}};
//     werte.fahrkosten = Fahrkostenwert{Dezimal(1), Dezimal(100), Dezimal(20, 2)};
//     werte.fahrtkostenJN = werte.mwstJN = true;
//     RechnungsbetragBerechnen(werte).brutto();  // 196,30 €

#include "geld.h"

#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace kalvento::data {
class Database;
}

namespace kalvento::invoicing {

using data::Dezimal;
using data::Geld;

// The standard VAT rate in percent.
inline const Dezimal StandardMwStSatz{19};

// One position's values as stored in RechnungsPositionen.
struct Positionswert {
    Dezimal menge;          // AnzahlStunden
    Dezimal stundenlohn;    // Stundenlohn
    Dezimal tagespauschale; // Tagespauschale
    bool tagespauschaleJN = false;
    Dezimal rabatt;   // Rabatt, percent
    Dezimal mwstSatz; // MwSt, percent
};

// The travel-cost row of an invoice (table Fahrkosten).
struct Fahrkostenwert {
    Dezimal anzahlFahrten{1};
    Dezimal gefahreneKilometer;
    Dezimal kilometerbetrag;
};

// Everything the amount of one invoice depends on.
struct Rechnungswerte {
    std::vector<Positionswert> positionen;
    std::optional<Fahrkostenwert> fahrkosten; // charged only when fahrtkostenJN
    bool fahrtkostenJN = false;
    bool mwstJN = true;
    Dezimal kopfSatz = StandardMwStSatz; // RechnungsKopf.MwSt: the travel costs' rate
};

struct Rechnungsbetrag {
    data::MwStSummen saetze; // net and VAT per rate (everything at 0 % without VAT)
    Geld positionenNetto;    // the positions' net values
    Geld fahrpreis;          // the charged travel costs (0 when not charged)
    Dezimal menge;           // the positions' quantities
    Geld netto() const { return saetze.netto(); }
    Geld mwst() const { return saetze.mwst(); }
    Geld brutto() const { return saetze.brutto(); }
};

Geld PositionNetto(const Positionswert& position);
Geld Fahrpreis(const Fahrkostenwert& fahrkosten);
Rechnungsbetrag RechnungsbetragBerechnen(const Rechnungswerte& werte);

// A stored number read exactly (Null as 0); a text as the header's MwSt ("19", "7,5", "16.0").
Dezimal ZahlAusWert(const QVariant& wert);
// The header's rate text; the standard rate when it is empty or no number.
Dezimal KopfSatzAusWert(const QVariant& wert);

// Builds a position or travel-cost row from any row source that answers a column by name
// (a record set, a report's data table).
using Spaltenleser = std::function<QVariant(const char* spalte)>;
Positionswert PositionswertLesen(const Spaltenleser& spalte);
Fahrkostenwert FahrkostenwertLesen(const Spaltenleser& spalte);

// The stored invoice (header, positions and travel costs) as its values. Throws DbError
// 3021 when the invoice does not exist.
Rechnungswerte RechnungswerteLesen(data::Database& db, int rechnungsNr, int rechnungsJahr);

} // namespace kalvento::invoicing
