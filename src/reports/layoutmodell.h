#pragma once
// The layout of a banded report: sections (bands) with elements placed in twips
// (1/1440 inch) relative to their band. The runner changes captions and visibility at
// run time; the pagination turns a layout and its rows into pages.

#include <QColor>
#include <QList>
#include <QString>

namespace kalvento::berichte {

constexpr double TwipsProPunkt = 20.0;
constexpr double TwipsProZoll = 1440.0;

struct Schrift {
    QString familie = QStringLiteral("Trebuchet MS");
    double groesse = 9.0; // points
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool operator==(const Schrift&) const = default;
};

enum class Ausrichtung { Links, Mitte, Rechts };

enum class Elementart {
    Label, // fixed caption (the runner may replace it)
    Feld,  // one column of the band's row, with a display format
    Summe, // sum of one column over the group (group footer) or the report (report footer)
    Linie, // horizontal rule; its height is the stroke width
    Band,  // light grey rounded rectangle behind column headings
    Bild   // the company logo
};

enum class Bildmodus { Einpassen, Natuerlich };

struct Element {
    Elementart art = Elementart::Label;
    QString name;
    double x = 0, y = 0, breite = 0, hoehe = 0;
    QString text; // caption of a label; "%p" / "%P" become page number and page count
    QString spalte;
    QString format;
    Ausrichtung ausrichtung = Ausrichtung::Links;
    Schrift schrift;
    QColor farbe = Qt::black;
    QColor hintergrund; // invalid: transparent
    bool rahmen = false;
    bool kannWachsen = false;
    double hoechstens = 0;        // a can-grow element grows at most to this height (0: no limit)
    bool senkrechtMittig = false; // text centred in the height (headings on grey bands)
    bool sichtbar = true;
    Bildmodus bildmodus = Bildmodus::Einpassen;
};

enum class Bereichsart {
    Berichtskopf,
    Seitenkopf,
    Gruppenkopf,
    Detail,
    Gruppenfuss,
    Seitenfuss,
    Berichtsfuss
};

struct Bereich {
    QString name;
    Bereichsart art = Bereichsart::Detail;
    double hoehe = 0;
    bool sichtbar = true;
    QList<Element> elemente;
};

struct Seitenraender {
    double links = 1440, rechts = 1440, oben = 1440, unten = 1440;
};

class Berichtslayout {
public:
    QString name;
    double breite = 0;           // report width in twips
    double papierBreite = 11906; // A4 portrait
    double papierHoehe = 16838;
    Seitenraender raender;
    // A letter: fold marks at 105 and 210 mm and the punch mark at 148,5 mm on every page.
    bool faltmarken = false;
    QList<Bereich> bereiche;

    // Lookups by name, letter case ignored as the runner's names vary in case.
    // Throw kalvento::data::DbError when the name is not part of the layout, so a
    // misspelt name in the runner is logged instead of silently ignored.
    Bereich& bereich(const QString& name);
    const Bereich* bereichDerArt(Bereichsart art) const;
    Element& element(const QString& bereichName, const QString& elementName);

    void setzeText(const QString& bereichName, const QString& elementName, const QString& text);
    void setzeSichtbar(const QString& bereichName, const QString& elementName, bool sichtbar);
    void setzeBereichSichtbar(const QString& bereichName, bool sichtbar);
    // Takes the horizontal strip [oben, unten) out of a band, so rows that are not printed
    // leave no gap: elements starting in it are hidden, those below move up by its height,
    // and the band gets shorter by it.
    void streifenEntfernen(const QString& bereichName, double oben, double unten);
    bool hatGruppen() const; // a group header or footer band exists
};

} // namespace kalvento::berichte
