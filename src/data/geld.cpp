#include "geld.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace kalvento::data {

namespace {

// Products of cents and factors need up to 38 digits.
using Gross = __int128;

constexpr int MaxStellen = 18;

[[noreturn]] void ueberlauf() {
    throw std::overflow_error("Der Betrag liegt außerhalb des darstellbaren Bereichs.");
}

Gross zehnHoch(int n) {
    Gross p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

qint64 alsQint64(Gross wert) {
    if (wert > std::numeric_limits<qint64>::max() || wert < std::numeric_limits<qint64>::min())
        ueberlauf();
    return static_cast<qint64>(wert);
}

// wert / 10^stellen, rounded half away from zero.
Gross gerundetTeilen(Gross wert, int stellen) {
    if (stellen <= 0)
        return wert * zehnHoch(-stellen);
    // In 64 bits where the values fit: the same result, without the slow 128-bit division
    // (the stored queries value every position this way).
    constexpr qint64 Grenze = std::numeric_limits<qint64>::max();
    if (stellen <= 18 && wert <= Grenze && wert >= -Grenze) {
        const qint64 w = static_cast<qint64>(wert);
        const qint64 teiler = static_cast<qint64>(zehnHoch(stellen));
        qint64 quotient = w / teiler;
        const qint64 rest = w % teiler;
        if ((rest < 0 ? -rest : rest) * 2 >= teiler)
            quotient += w < 0 ? -1 : 1;
        return quotient;
    }
    const Gross teiler = zehnHoch(stellen);
    Gross quotient = wert / teiler;
    const Gross rest = wert % teiler;
    if ((rest < 0 ? -rest : rest) * 2 >= teiler)
        quotient += wert < 0 ? -1 : 1;
    return quotient;
}

// A decimal as its digits: wert = ziffern × 10^-stellen (stellen may be negative).
struct Zerlegt {
    bool negativ = false;
    QByteArray ziffern; // '0'..'9', at least one
    int stellen = 0;
};

// The value rounded (half away from zero) to `ziel` decimals, as a whole number of
// 10^-ziel units; nullopt when it would not fit.
std::optional<Gross> aufStellen(const Zerlegt& z, int ziel) {
    const int behalten = int(z.ziffern.size()) - z.stellen + ziel; // leading digits kept
    Gross wert = 0;
    const auto anhaengen = [&wert](int ziffer) {
        if (wert > zehnHoch(30))
            return false;
        wert = wert * 10 + ziffer;
        return true;
    };
    for (int i = 0; i < behalten; ++i) {
        const int ziffer = i < z.ziffern.size() ? z.ziffern.at(i) - '0' : 0;
        if (!anhaengen(ziffer))
            return std::nullopt;
    }
    if (behalten >= 0 && behalten < z.ziffern.size() && z.ziffern.at(behalten) >= '5')
        ++wert;
    return z.negativ ? -wert : wert;
}

bool nurZiffern(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// German input: optional sign, digits with optional thousands dots (groups of three), an
// optional comma with decimals.
std::optional<Zerlegt> deutschZerlegen(QString text) {
    text = text.trimmed();
    Zerlegt z;
    if (text.startsWith('-') || text.startsWith('+')) {
        z.negativ = text.startsWith('-');
        text.remove(0, 1);
    }
    const qsizetype komma = text.indexOf(',');
    QString ganz = komma < 0 ? text : text.left(komma);
    const QString nachkomma = komma < 0 ? QString() : text.mid(komma + 1);
    if (komma >= 0 && !nurZiffern(nachkomma))
        return std::nullopt;
    if (ganz.contains('.')) {
        const QStringList gruppen = ganz.split('.');
        for (qsizetype i = 0; i < gruppen.size(); ++i) {
            const qsizetype laenge = gruppen.at(i).size();
            if (!nurZiffern(gruppen.at(i)) || (i == 0 ? laenge > 3 : laenge != 3))
                return std::nullopt;
        }
        ganz.remove('.');
    }
    if (ganz.isEmpty() && komma < 0)
        return std::nullopt;
    if (!ganz.isEmpty() && !nurZiffern(ganz))
        return std::nullopt;
    z.ziffern = (ganz + nachkomma).toLatin1();
    if (z.ziffern.isEmpty())
        z.ziffern = "0";
    z.stellen = int(nachkomma.size());
    return z;
}

// The short way for the values the program stores (a few decimals): m × 10^-k when the
// double is exactly the one nearest to that decimal of at most 15 digits. Then that decimal
// is also what the 15 significant digits of the double give (the double lies within 2^-53 of
// that decimal, relatively, far inside half a unit of its 15th digit), so both ways agree;
// anything else (0.1 + 0.2, huge or tiny values) takes the long way through the digits.
struct KurzerDouble {
    qint64 mantisse = 0;
    int stellen = 0;
};

std::optional<KurzerDouble> kurzLesen(double wert) {
    static constexpr double zehner[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    for (int k = 0; k < int(std::size(zehner)); ++k) {
        const double skaliert = wert * zehner[k];
        if (!(std::fabs(skaliert) < 1e15))
            return std::nullopt; // also NaN and infinity
        const double ganz = std::round(skaliert);
        if (ganz / zehner[k] == wert)
            return KurzerDouble{static_cast<qint64>(ganz), k};
    }
    return std::nullopt;
}

// The double as the decimal of its 15 significant digits (C notation, maybe an exponent).
Zerlegt doubleZerlegen(double wert) {
    if (!std::isfinite(wert))
        ueberlauf();
    QString text = QString::number(wert, 'g', 15);
    Zerlegt z;
    if (text.startsWith('-')) {
        z.negativ = true;
        text.remove(0, 1);
    }
    int exponent = 0;
    const qsizetype e = text.indexOf('e');
    if (e >= 0) {
        exponent = text.mid(e + 1).toInt();
        text.truncate(e);
    }
    const qsizetype punkt = text.indexOf('.');
    if (punkt >= 0) {
        z.stellen = int(text.size() - punkt - 1);
        text.remove(punkt, 1);
    }
    z.stellen -= exponent;
    z.ziffern = text.toLatin1();
    return z;
}

QString ganzzahlText(Gross betrag, bool gruppen) {
    QString text;
    int ziffern = 0;
    do {
        if (gruppen && ziffern > 0 && ziffern % 3 == 0)
            text.prepend('.');
        text.prepend(QChar('0' + int(betrag % 10)));
        betrag /= 10;
        ++ziffern;
    } while (betrag > 0);
    return text;
}

} // namespace

// ---- Dezimal ----

Dezimal::Dezimal(qint64 mantisse, int stellen) : m_mantisse(mantisse), m_stellen(stellen) {
    if (stellen < 0 || stellen > MaxStellen)
        throw std::invalid_argument("Dezimal: 0 bis 18 Nachkommastellen");
    while (m_stellen > 0 && m_mantisse % 10 == 0) {
        m_mantisse /= 10;
        --m_stellen;
    }
}

std::optional<Dezimal> Dezimal::ausText(const QString& text) {
    const auto z = deutschZerlegen(text);
    if (!z || z->stellen > MaxStellen)
        return std::nullopt;
    const auto wert = aufStellen(*z, z->stellen);
    if (!wert || *wert > std::numeric_limits<qint64>::max() ||
        *wert < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Dezimal(static_cast<qint64>(*wert), z->stellen);
}

Dezimal Dezimal::ausDouble(double wert) {
    if (const auto kurz = kurzLesen(wert))
        return Dezimal(kurz->mantisse, kurz->stellen);
    const Zerlegt z = doubleZerlegen(wert);
    const int stellen = std::clamp(z.stellen, 0, MaxStellen);
    const auto skaliert = aufStellen(z, stellen);
    if (!skaliert)
        ueberlauf();
    return Dezimal(alsQint64(*skaliert), stellen);
}

double Dezimal::alsDouble() const {
    return static_cast<double>(m_mantisse) / static_cast<double>(zehnHoch(m_stellen));
}

QString Dezimal::text() const {
    const Gross betrag = m_mantisse < 0 ? -Gross(m_mantisse) : Gross(m_mantisse);
    const Gross teiler = zehnHoch(m_stellen);
    QString text = ganzzahlText(betrag / teiler, false);
    if (m_stellen > 0)
        text += ',' + ganzzahlText(betrag % teiler + teiler, false).mid(1);
    return m_mantisse < 0 ? '-' + text : text;
}

Dezimal operator+(const Dezimal& a, const Dezimal& b) {
    const int stellen = std::max(a.m_stellen, b.m_stellen);
    return Dezimal(alsQint64(Gross(a.m_mantisse) * zehnHoch(stellen - a.m_stellen) +
                             Gross(b.m_mantisse) * zehnHoch(stellen - b.m_stellen)),
                   stellen);
}

Dezimal operator-(const Dezimal& a, const Dezimal& b) {
    return a + Dezimal(-b.m_mantisse, b.m_stellen);
}

std::strong_ordering operator<=>(const Dezimal& a, const Dezimal& b) {
    const int stellen = std::max(a.m_stellen, b.m_stellen);
    const Gross links = Gross(a.m_mantisse) * zehnHoch(stellen - a.m_stellen);
    const Gross rechts = Gross(b.m_mantisse) * zehnHoch(stellen - b.m_stellen);
    return links < rechts   ? std::strong_ordering::less
           : links > rechts ? std::strong_ordering::greater
                            : std::strong_ordering::equal;
}

// ---- Geld ----

Geld Geld::ausDouble(double betrag) {
    if (const auto kurz = kurzLesen(betrag))
        return Geld(alsQint64(gerundetTeilen(kurz->mantisse, kurz->stellen - 2)));
    const auto cent = aufStellen(doubleZerlegen(betrag), 2);
    if (!cent)
        ueberlauf();
    return Geld(alsQint64(*cent));
}

std::optional<Geld> Geld::ausText(const QString& text) {
    QString zahl = text.trimmed();
    if (zahl.endsWith(QStringLiteral("€")))
        zahl.chop(1);
    const auto z = deutschZerlegen(zahl);
    if (!z || z->stellen > 2)
        return std::nullopt;
    const auto cent = aufStellen(*z, 2);
    if (!cent || *cent > std::numeric_limits<qint64>::max() ||
        *cent < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Geld(static_cast<qint64>(*cent));
}

Geld Geld::operator+(Geld b) const {
    qint64 summe = 0;
    if (__builtin_add_overflow(m_cent, b.m_cent, &summe))
        ueberlauf();
    return Geld(summe);
}

Geld Geld::operator-(Geld b) const {
    qint64 differenz = 0;
    if (__builtin_sub_overflow(m_cent, b.m_cent, &differenz))
        ueberlauf();
    return Geld(differenz);
}

Geld Geld::operator-() const {
    return Geld() - *this;
}

Geld Geld::mal(const Dezimal& faktor) const {
    return Geld(alsQint64(gerundetTeilen(Gross(m_cent) * faktor.mantisse(), faktor.stellen())));
}

Geld Geld::prozent(const Dezimal& satz) const {
    return Geld(alsQint64(gerundetTeilen(Gross(m_cent) * satz.mantisse(), satz.stellen() + 2)));
}

Geld Geld::produkt(std::span<const Dezimal> faktoren) {
    // Decimals kept between the factors: enough for any exact product of a few stored
    // values, few enough that the mantissa stays far inside 128 bits.
    constexpr int GenaueStellen = 20;
    Gross mantisse = 1;
    int stellen = 0;
    static const Gross grenze = zehnHoch(36);
    for (const Dezimal& faktor : faktoren) {
        if (faktor.mantisse() == 0)
            return Geld();
        // |mantisse × faktor| at most 10^36 (checked without a 128-bit division).
        Gross neu = 0;
        if (__builtin_mul_overflow(mantisse, Gross(faktor.mantisse()), &neu) ||
            (neu < 0 ? -neu : neu) > grenze)
            ueberlauf();
        mantisse = neu;
        stellen += faktor.stellen();
        if (stellen > GenaueStellen) {
            mantisse = gerundetTeilen(mantisse, stellen - GenaueStellen);
            stellen = GenaueStellen;
        }
    }
    return Geld(alsQint64(gerundetTeilen(mantisse, stellen - 2)));
}

QString Geld::zahl(bool tausenderGruppen, bool fuehrendeNull) const {
    const Gross betrag = m_cent < 0 ? -Gross(m_cent) : Gross(m_cent);
    const Gross euro = betrag / 100;
    QString text = euro == 0 && !fuehrendeNull ? QString() : ganzzahlText(euro, tausenderGruppen);
    text += ',' + ganzzahlText(betrag % 100 + 100, false).mid(1);
    return m_cent < 0 ? '-' + text : text;
}

// ---- MwStSummen ----

void MwStSummen::hinzufuegen(const Dezimal& satz, Geld netto) {
    auto stelle = std::lower_bound(m_saetze.begin(), m_saetze.end(), satz,
                                   [](const Satzsumme& s, const Dezimal& d) { return s.satz < d; });
    if (stelle == m_saetze.end() || stelle->satz != satz)
        stelle = m_saetze.insert(stelle, Satzsumme{satz, Geld(), Geld()});
    stelle->netto += netto;
    stelle->mwst = stelle->netto.prozent(satz);
}

Geld MwStSummen::netto() const {
    Geld summe;
    for (const Satzsumme& s : m_saetze)
        summe += s.netto;
    return summe;
}

Geld MwStSummen::mwst() const {
    Geld summe;
    for (const Satzsumme& s : m_saetze)
        summe += s.mwst;
    return summe;
}

} // namespace kalvento::data
