#include "paginierung.h"

#include "anzeigeformat.h"
#include "texteinpassung.h"

#include <algorithm>
#include <cmath>

namespace kalvento::berichte {

namespace {

// Bordered or filled labels keep their text off the edge.
constexpr double TextInnenabstand = 30;

// Rows a band reads: its fields from one row, its sums over a set of rows.
struct Zeilenbezug {
    int zeile = -1;
    const QList<int>* summenZeilen = nullptr;
};

// A band with its elements laid out, relative to the band's top and the left margin.
struct FertigesBand {
    double hoehe = 0;
    QList<Zeichenelement> elemente;
};

QString summeText(const Datentabelle& daten, const Element& e, const QList<int>* zeilen) {
    if (!zeilen)
        return QString();
    const int spalte = daten.spaltenIndex(e.spalte);
    double summe = 0;
    for (int z : *zeilen) {
        if (const auto wert = AlsZahl(daten.wert(z, spalte)))
            summe += *wert;
    }
    return FormatWert(summe, e.format);
}

QString elementText(const Datentabelle& daten, const Element& e, const Zeilenbezug& bezug) {
    switch (e.art) {
    case Elementart::Label:
        return e.text;
    case Elementart::Feld:
        return FormatWert(daten.wert(bezug.zeile, e.spalte), e.format);
    case Elementart::Summe:
        return summeText(daten, e, bezug.summenZeilen);
    default:
        return QString();
    }
}

Zeichenart zeichenart(Elementart art) {
    switch (art) {
    case Elementart::Linie:
        return Zeichenart::Linie;
    case Elementart::Band:
        return Zeichenart::Band;
    case Elementart::Bild:
        return Zeichenart::Bild;
    default:
        return Zeichenart::Text;
    }
}

// Fold marks at 105 and 210 mm and the punch mark at 148,5 mm (DIN 5008), short rules
// in the left margin.
QList<Zeichenelement> faltmarken() {
    constexpr double TwipsProMm = TwipsProZoll / 25.4;
    struct Marke {
        double hoehe, laenge;
    };
    const Marke marken[] = {{105, 5}, {148.5, 7}, {210, 5}};
    QList<Zeichenelement> ergebnis;
    for (const Marke& m : marken) {
        Zeichenelement linie;
        linie.bereich = QStringLiteral("Faltmarken");
        linie.art = Zeichenart::Linie;
        linie.rechteck =
            QRectF(4 * TwipsProMm, m.hoehe * TwipsProMm - 7, m.laenge * TwipsProMm, 15);
        ergebnis.append(linie);
    }
    return ergebnis;
}

// ohneWachsen: a can-grow text keeps one line (the short page header repeated when the full
// one is too tall to repeat).
FertigesBand bandAufbauen(const Bereich& bereich, const Datentabelle& daten,
                          const Zeilenbezug& bezug, const TextMesser& messer,
                          bool ohneWachsen = false) {
    struct Platz {
        const Element* element;
        Zeichenelement zeichen;
        double wachstum = 0;
        double verschiebung = 0;
    };
    QList<Platz> plaetze;
    plaetze.reserve(bereich.elemente.size());
    for (const Element& e : bereich.elemente) {
        if (!e.sichtbar)
            continue; // hidden elements neither print nor grow
        Platz p{&e, {}, 0, 0};
        Zeichenelement& z = p.zeichen;
        z.bereich = bereich.name;
        z.name = e.name;
        z.art = zeichenart(e.art);
        z.rechteck = QRectF(e.x, e.y, e.breite, e.hoehe);
        z.ausrichtung = e.ausrichtung;
        z.schrift = e.schrift;
        z.farbe = e.farbe;
        z.hintergrund = e.hintergrund;
        z.rahmen = e.rahmen;
        z.senkrechtMittig = e.senkrechtMittig;
        z.bildmodus = e.bildmodus;
        if (z.art == Zeichenart::Text) {
            z.innenabstand = (e.rahmen || e.hintergrund.isValid()) ? TextInnenabstand : 0;
            const double breite = std::max(1.0, e.breite - 2 * z.innenabstand);
            const QString text = elementText(daten, e, bezug);
            z.zeilenhoehe = messer.zeilenhoehe(e.schrift);
            // Can-grow elements wrap and grow (up to their limit); a fixed one keeps its
            // lines unless they would leave its box. A number never wraps: it is set
            // smaller instead.
            if (e.kannWachsen && !IstZahlentext(text)) {
                z.zeilen = messer.umbrechen(e.schrift, text, breite);
                if (ohneWachsen) {
                    z.zeilen = AufZeilenKuerzen(z.zeilen, 1, e.schrift, breite, messer);
                } else if (e.hoechstens > 0 && z.zeilenhoehe > 0) {
                    const double grenze = std::max(e.hoechstens, e.hoehe);
                    const int zeilen = static_cast<int>(std::floor((grenze + 0.5) / z.zeilenhoehe));
                    z.zeilen = AufZeilenKuerzen(z.zeilen, zeilen, e.schrift, breite, messer);
                }
                p.wachstum = std::max(0.0, z.zeilen.size() * z.zeilenhoehe - e.hoehe);
            } else if (!text.isEmpty()) {
                z.zeilen = Absaetze(text);
                InBoxEinpassen(z, breite, e.hoehe, messer);
            }
        }
        plaetze.append(p);
    }

    // Everything that starts below the bottom of a growing element moves down by that
    // element's growth (plus its own displacement).
    QList<int> reihenfolge(plaetze.size());
    for (int i = 0; i < plaetze.size(); ++i)
        reihenfolge[i] = i;
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                     [&](int a, int b) { return plaetze[a].element->y < plaetze[b].element->y; });
    double zuwachs = 0;
    for (int i : reihenfolge) {
        Platz& p = plaetze[i];
        for (int j : reihenfolge) {
            const Platz& g = plaetze[j];
            if (g.element->y >= p.element->y)
                break;
            if (g.wachstum > 0 && g.element->y + g.element->hoehe <= p.element->y)
                p.verschiebung = std::max(p.verschiebung, g.verschiebung + g.wachstum);
        }
        zuwachs = std::max(zuwachs, p.verschiebung + p.wachstum);
    }

    // A grey band stretches with what grows inside it.
    for (Platz& b : plaetze) {
        if (b.zeichen.art != Zeichenart::Band)
            continue;
        const double unten = b.element->y + b.element->hoehe;
        for (const Platz& p : plaetze) {
            if (p.zeichen.art != Zeichenart::Band && p.element->y >= b.element->y &&
                p.element->y < unten)
                b.wachstum = std::max(b.wachstum, p.verschiebung + p.wachstum - b.verschiebung);
        }
    }

    FertigesBand band;
    band.hoehe = bereich.hoehe + zuwachs;
    band.elemente.reserve(plaetze.size());
    for (Platz& p : plaetze) {
        p.zeichen.rechteck.translate(0, p.verschiebung);
        p.zeichen.rechteck.setHeight(p.zeichen.rechteck.height() + p.wachstum);
        // A band is never shorter than what it shows.
        band.hoehe = std::max(band.hoehe, p.zeichen.rechteck.bottom());
        band.elemente.append(std::move(p.zeichen));
    }
    return band;
}

// Splits a band at height schnitt: what lies above stays, the rest continues on the next
// page. A text crossing the cut is divided between its lines; its remaining lines start the
// continuation, and everything below keeps its distance to them.
std::pair<FertigesBand, FertigesBand> bandTeilen(const FertigesBand& band, double schnitt) {
    FertigesBand oben, unten;
    oben.hoehe = schnitt;
    auto passendeZeilen = [&](const Zeichenelement& z) {
        if (z.art != Zeichenart::Text || z.zeilenhoehe <= 0)
            return 0;
        return static_cast<int>(std::floor((schnitt - z.rechteck.top()) / z.zeilenhoehe));
    };
    // How far the continuation must move down so that nothing below overlaps the rest of
    // a divided text (or an element that could not be divided and starts the next page).
    double nachschub = 0;
    for (const Zeichenelement& z : band.elemente) {
        const QRectF& r = z.rechteck;
        if (r.bottom() <= schnitt || r.top() >= schnitt)
            continue;
        const int passen = passendeZeilen(z);
        const double restBeginnt =
            (passen > 0 && passen < z.zeilen.size()) ? r.top() + passen * z.zeilenhoehe : r.top();
        nachschub = std::max(nachschub, schnitt - restBeginnt);
    }
    for (const Zeichenelement& z : band.elemente) {
        const QRectF& r = z.rechteck;
        if (r.bottom() <= schnitt) {
            oben.elemente.append(z);
            continue;
        }
        Zeichenelement rest = z;
        if (r.top() >= schnitt) {
            rest.rechteck.translate(0, nachschub - schnitt);
            unten.elemente.append(rest);
            continue;
        }
        const int passen = passendeZeilen(z);
        if (passen > 0 && passen < z.zeilen.size()) {
            Zeichenelement teil = z;
            teil.zeilen = z.zeilen.mid(0, passen);
            teil.rechteck.setHeight(passen * z.zeilenhoehe);
            oben.elemente.append(teil);
            rest.zeilen = z.zeilen.mid(passen);
            rest.rechteck = QRectF(r.left(), 0, r.width(), rest.zeilen.size() * z.zeilenhoehe);
        } else {
            rest.rechteck.moveTop(0);
        }
        unten.elemente.append(rest);
    }
    unten.hoehe = std::max(0.0, band.hoehe - schnitt + nachschub);
    for (const Zeichenelement& z : unten.elemente)
        unten.hoehe = std::max(unten.hoehe, z.rechteck.bottom());
    return {oben, unten};
}

class Seitenbauer {
public:
    // kurzerSeitenkopf: the page header with each growing text cut to one line.
    Seitenbauer(const Berichtslayout& layout, Dokument& dokument, FertigesBand seitenkopf,
                FertigesBand kurzerSeitenkopf, FertigesBand seitenfuss)
        : m_layout(layout), m_dokument(dokument), m_seitenkopf(std::move(seitenkopf)),
          m_seitenfuss(std::move(seitenfuss)) {
        m_unten = dokument.papier.height() - layout.raender.unten - m_seitenfuss.hoehe;
        // A page header that takes more than half a page (a very long header text) is not
        // repeated: it is placed once and continues over the pages like any band, and the
        // following pages repeat its short form.
        m_seitenkopfZuHoch = m_seitenkopf.hoehe > (m_unten - layout.raender.oben) / 2;
        m_folgekopf = m_seitenkopfZuHoch ? std::move(kurzerSeitenkopf) : m_seitenkopf;
        neueSeite(false);
    }

    // Places a band; vorausHoehe is what must fit with it (a group header's first row).
    void platzieren(const FertigesBand& band, double vorausHoehe = 0) {
        if (m_inhaltAufSeite && m_y + band.hoehe + vorausHoehe > m_unten + 0.5)
            neueSeite(true);
        FertigesBand rest = band;
        // Taller than a whole fresh page: continue it on the following pages.
        while (m_y + rest.hoehe > m_unten + 0.5 && m_unten - m_y > 0) {
            auto [teil, weiter] = bandTeilen(rest, m_unten - m_y);
            setzen(teil);
            neueSeite(true);
            if (weiter.hoehe >= rest.hoehe)
                break; // nothing could be moved (a single element taller than a page)
            rest = std::move(weiter);
        }
        setzen(rest);
        m_inhaltAufSeite = true;
    }

    // The page header of the first page follows the report header.
    void seitenkopfSetzen() {
        if (!m_seitenkopfZuHoch) {
            setzen(m_seitenkopf);
            return;
        }
        // Split where it stands instead of moving it whole, unless no room is left at all.
        if (m_unten - m_y > 0)
            m_inhaltAufSeite = false;
        platzieren(m_seitenkopf);
    }

    void abschliessen() {
        const QList<Zeichenelement> marken =
            m_layout.faltmarken ? faltmarken() : QList<Zeichenelement>();
        for (Seite& seite : m_dokument.seiten) {
            seite.elemente.append(marken);
            for (const Zeichenelement& z : m_seitenfuss.elemente) {
                Zeichenelement e = z;
                e.rechteck.translate(m_layout.raender.links, m_unten);
                seite.elemente.append(e);
            }
        }
        const QString anzahl = QString::number(m_dokument.seiten.size());
        for (int n = 0; n < m_dokument.seiten.size(); ++n) {
            const QString nummer = QString::number(n + 1);
            for (Zeichenelement& e : m_dokument.seiten[n].elemente) {
                for (QString& zeile : e.zeilen) {
                    if (zeile.contains('%')) {
                        zeile.replace(QLatin1String("%p"), nummer);
                        zeile.replace(QLatin1String("%P"), anzahl);
                    }
                }
            }
        }
    }

private:
    void neueSeite(bool mitSeitenkopf) {
        m_dokument.seiten.append(Seite());
        m_y = m_layout.raender.oben;
        m_inhaltAufSeite = false;
        if (mitSeitenkopf)
            setzen(m_folgekopf);
    }

    void setzen(const FertigesBand& band) {
        Seite& seite = m_dokument.seiten.last();
        for (const Zeichenelement& z : band.elemente) {
            Zeichenelement e = z;
            e.rechteck.translate(m_layout.raender.links, m_y);
            seite.elemente.append(std::move(e));
        }
        m_y += band.hoehe;
    }

    const Berichtslayout& m_layout;
    Dokument& m_dokument;
    FertigesBand m_seitenkopf;
    FertigesBand m_folgekopf; // the page header of the following pages
    FertigesBand m_seitenfuss;
    bool m_seitenkopfZuHoch = false;
    double m_y = 0;
    double m_unten = 0;
    bool m_inhaltAufSeite = false;
};

} // namespace

Dokument Paginieren(const Berichtslayout& layout, const Datentabelle& daten,
                    const QStringList& gruppenSpalten, const TextMesser& messer) {
    Dokument dokument;
    dokument.berichtsname = layout.name;
    dokument.papier = QSizeF(layout.papierBreite, layout.papierHoehe);

    QList<int> alleZeilen(daten.zeilenanzahl());
    for (int i = 0; i < alleZeilen.size(); ++i)
        alleZeilen[i] = i;
    const Zeilenbezug berichtsbezug{daten.zeilenanzahl() > 0 ? 0 : -1, &alleZeilen};

    auto band = [&](Bereichsart art, const Zeilenbezug& bezug,
                    bool ohneWachsen = false) -> std::optional<FertigesBand> {
        const Bereich* b = layout.bereichDerArt(art);
        if (!b || !b->sichtbar)
            return std::nullopt;
        return bandAufbauen(*b, daten, bezug, messer, ohneWachsen);
    };

    Seitenbauer bauer(layout, dokument,
                      band(Bereichsart::Seitenkopf, berichtsbezug).value_or(FertigesBand{}),
                      band(Bereichsart::Seitenkopf, berichtsbezug, true).value_or(FertigesBand{}),
                      band(Bereichsart::Seitenfuss, berichtsbezug).value_or(FertigesBand{}));

    if (auto kopf = band(Bereichsart::Berichtskopf, berichtsbezug))
        bauer.platzieren(*kopf);
    bauer.seitenkopfSetzen();

    const QList<QList<int>> gruppen = daten.gruppen(gruppenSpalten);
    for (const QList<int>& gruppe : gruppen) {
        const Zeilenbezug gruppenbezug{gruppe.first(), &gruppe};
        std::optional<FertigesBand> erstesDetail;
        if (!gruppe.isEmpty())
            erstesDetail = band(Bereichsart::Detail, {gruppe.first(), &gruppe});
        if (auto kopf = band(Bereichsart::Gruppenkopf, gruppenbezug))
            bauer.platzieren(*kopf, erstesDetail ? erstesDetail->hoehe : 0);
        for (int i = 0; i < gruppe.size(); ++i) {
            if (i == 0) {
                if (erstesDetail)
                    bauer.platzieren(*erstesDetail);
            } else if (auto detail = band(Bereichsart::Detail, {gruppe.at(i), &gruppe})) {
                bauer.platzieren(*detail);
            }
        }
        if (auto fuss = band(Bereichsart::Gruppenfuss, gruppenbezug))
            bauer.platzieren(*fuss);
    }

    if (auto fuss = band(Bereichsart::Berichtsfuss, berichtsbezug))
        bauer.platzieren(*fuss);
    bauer.abschliessen();
    return dokument;
}

} // namespace kalvento::berichte
