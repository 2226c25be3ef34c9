#pragma once
// Exact money: amounts are whole cents, quantities and rates exact decimals, and every
// rounding is commercial (half away from zero) on decimal values, never on a binary double
// product. REAL columns are read into cents at the boundary (Geld::ausDouble).
//
//     Geld lohn = Geld::ausCent(4555);                        // 45,55 €
//     Geld wert = lohn.mal(*Dezimal::ausText("1,5"));         // 68,33 € (68,325 rounded)
//     MwStSummen summen;
//     summen.hinzufuegen(Dezimal(19), wert);
//     summen.mwst();                                          // 12,98 €, rounded once per rate
//
// Results beyond the range of qint64 cents throw std::overflow_error.

#include <QString>
#include <QtGlobal>
#include <compare>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace kalvento::data {

// An exact decimal number: mantisse × 10^-stellen, stored without trailing zeros so that
// equal values compare equal (19 and 19,0 are the same rate).
class Dezimal {
public:
    constexpr Dezimal() = default;
    Dezimal(qint64 ganzzahl) : Dezimal(ganzzahl, 0) {} // NOLINT: a whole number is a decimal
    Dezimal(qint64 mantisse, int stellen);             // stellen 0..18

    // German input: "1.234,5", "12,5", "-3", "0,075"; nullopt for anything else.
    static std::optional<Dezimal> ausText(const QString& text);
    // The decimal a REAL value stands for: the double read to 15 significant digits, so
    // 1.5 * 45.55 computed in binary (68.32499999999999...) is the 68,325 it meant.
    static Dezimal ausDouble(double wert);

    qint64 mantisse() const { return m_mantisse; }
    int stellen() const { return m_stellen; }
    double alsDouble() const;
    QString text() const; // German, as many decimals as it has: "12,5", "-3", "0,075"

    // Exact sum and difference (std::overflow_error beyond 18 decimals or qint64).
    friend Dezimal operator+(const Dezimal& a, const Dezimal& b);
    friend Dezimal operator-(const Dezimal& a, const Dezimal& b);
    Dezimal& operator+=(const Dezimal& b) { return *this = *this + b; }

    friend bool operator==(const Dezimal&, const Dezimal&) = default;
    friend std::strong_ordering operator<=>(const Dezimal& a, const Dezimal& b);

private:
    qint64 m_mantisse = 0;
    int m_stellen = 0;
};

class Geld {
public:
    constexpr Geld() = default;
    static constexpr Geld ausCent(qint64 cent) { return Geld(cent); }
    // A REAL column's value to the nearest cent (commercial rounding of Dezimal::ausDouble).
    static Geld ausDouble(double betrag);
    // German input: "1.234,56", "12,5", "-3", optionally followed by "€"; nullopt for junk
    // and for more than two decimals (a cent cannot be split).
    static std::optional<Geld> ausText(const QString& text);

    qint64 cent() const { return m_cent; }
    double alsDouble() const { return static_cast<double>(m_cent) / 100.0; }

    Geld operator+(Geld b) const;
    Geld operator-(Geld b) const;
    Geld operator-() const;
    Geld& operator+=(Geld b) { return *this = *this + b; }
    Geld& operator-=(Geld b) { return *this = *this - b; }
    friend auto operator<=>(const Geld&, const Geld&) = default;

    // The amount times an exact quantity or rate, rounded once to the cent.
    Geld mal(const Dezimal& faktor) const;
    // The amount's share of satz percent, rounded once to the cent (the VAT of a net sum).
    Geld prozent(const Dezimal& satz) const;
    // The exact product of the factors in euros, rounded once to the cent:
    // produkt({menge, lohn, Dezimal(93, 2)}) is the net value of menge × lohn less 7 %.
    // Products beyond 20 decimals are cut to 20 decimals (half away from zero) first.
    static Geld produkt(std::span<const Dezimal> faktoren);
    static Geld produkt(std::initializer_list<Dezimal> faktoren) {
        return produkt(std::span<const Dezimal>(faktoren.begin(), faktoren.size()));
    }

    // "1.234,56"; without grouping "1234,56"; without the leading zero ",50" and "-,50"
    // (the report format "#,###.00").
    QString zahl(bool tausenderGruppen = true, bool fuehrendeNull = true) const;
    QString text() const { return zahl() + QStringLiteral(" €"); } // "1.234,56 €"

private:
    explicit constexpr Geld(qint64 cent) : m_cent(cent) {}
    qint64 m_cent = 0;
};

// Amounts per VAT rate: the net sum of each rate, its VAT computed from that net sum and
// rounded once (never per position), and the totals.
class MwStSummen {
public:
    struct Satzsumme {
        Dezimal satz; // percent
        Geld netto;
        Geld mwst;
        Geld brutto() const { return netto + mwst; }
    };

    void hinzufuegen(const Dezimal& satz, Geld netto);

    const std::vector<Satzsumme>& saetze() const { return m_saetze; } // by rate, ascending
    Geld netto() const;
    Geld mwst() const;
    Geld brutto() const { return netto() + mwst(); }

private:
    std::vector<Satzsumme> m_saetze;
};

} // namespace kalvento::data
