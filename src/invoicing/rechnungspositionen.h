#pragma once
// The positions and the travel-cost row of an invoice, and the overview the editor shows:
// one line per position with its net value and the invoice's quantity, net, VAT and gross,
// all valued by the one money rule (rechnungsbetrag.h).

#include "rechnung.h"
#include "rechnungsbetrag.h"

#include <QString>
#include <vector>

namespace kalvento::data {
class Database;
}

namespace kalvento::invoicing {

// Adds the position or overwrites the one with its number. 3200 when the invoice is
// printed, 3201 when it does not exist.
void RechnungspositionSpeichern(int nummer, int jahr, const Rechnungsposition& position);
// True when a position was deleted. 3200 when the invoice is printed.
bool RechnungspositionLoeschen(int nummer, int jahr, int position);
// The highest stored position number; 0 without positions.
int HoechstePosition(int nummer, int jahr);

// Writes the one travel-cost row of the invoice (a second save changes it) and marks the
// header as charging travel costs. 3200 when printed, 3201 when the invoice does not exist.
void RechnungFahrkostenSpeichern(int nummer, int jahr, const Rechnungsfahrkosten& fahrkosten);

struct Uebersichtszeile {
    int position = 0;
    Dezimal anzahl;
    Dezimal satz; // the rate charged: the day rate for a position charged by day
    Dezimal rabatt;
    QString taetigkeit;
    Geld gesamt; // PositionNetto
};

struct Rechnungsuebersicht {
    std::vector<Uebersichtszeile> zeilen;
    Rechnungsbetrag betrag; // RechnungsbetragBerechnen over the stored invoice
    bool mwstJN = true;
    QString fahrkostentext; // the travel-cost row's text when travel costs are charged
};

// Reads the stored invoice; an invoice that does not exist gives an empty overview.
Rechnungsuebersicht RechnungsuebersichtLesen(data::Database& db, int nummer, int jahr);

// "Gesamtanzahl: 12,5"
QString GesamtanzahlText(const Rechnungsbetrag& betrag);
// "EUR: 170,00 €\nMwSt:   26,30 €\nBetrag: 196,30 €" (without VAT the VAT line shows 0,00).
QString SummenText(const Rechnungsbetrag& betrag);
// One line per VAT rate: "19 %: 22,80 € MwSt auf 120,00 €".
QString SaetzeText(const Rechnungsbetrag& betrag);

// A number as the editor's fields and lists show it: thousands grouped, at least two
// decimals, more only when the value has them ("1.234,50", "0,125").
QString Zahlformat(const Dezimal& zahl);

} // namespace kalvento::invoicing
