/*
 * Implements the name lookups and run-time edits of a report layout. bereich and element search
 * the bands, then that band's elements, in list order with letter case ignored, so the first match
 * wins and a later duplicate name cannot be reached. An unknown name throws DbError with number
 * 2465. Every setter goes through these lookups, so a wrong name throws instead of changing
 * nothing.
 */
#include "layoutmodell.h"

#include "dberror.h"

#include <algorithm>

namespace kalvento::berichte {

namespace {
// The error number the runner logs for a name the layout does not know.
constexpr int ElementNichtGefunden = 2465;
} // namespace

Bereich& Berichtslayout::bereich(const QString& name) {
    for (Bereich& b : bereiche) {
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return b;
    }
    throw data::DbError(ElementNichtGefunden, QStringLiteral("Der Bereich \"%1\" ist im Bericht "
                                                             "\"%2\" nicht vorhanden.")
                                                  .arg(name, this->name));
}

// Returns the first band of that kind in list order, or nullptr if there is none; a second band of
// the same kind is never found here.
const Bereich* Berichtslayout::bereichDerArt(Bereichsart art) const {
    for (const Bereich& b : bereiche) {
        if (b.art == art)
            return &b;
    }
    return nullptr;
}

Element& Berichtslayout::element(const QString& bereichName, const QString& elementName) {
    Bereich& b = bereich(bereichName);
    for (Element& e : b.elemente) {
        if (e.name.compare(elementName, Qt::CaseInsensitive) == 0)
            return e;
    }
    throw data::DbError(ElementNichtGefunden,
                        QStringLiteral("Das Element \"%1\" ist im Bereich \"%2\" des Berichts "
                                       "\"%3\" nicht vorhanden.")
                            .arg(elementName, bereichName, name));
}

void Berichtslayout::setzeText(const QString& bereichName, const QString& elementName,
                               const QString& text) {
    element(bereichName, elementName).text = text;
}

void Berichtslayout::setzeSichtbar(const QString& bereichName, const QString& elementName,
                                   bool sichtbar) {
    element(bereichName, elementName).sichtbar = sichtbar;
}

void Berichtslayout::setzeBereichSichtbar(const QString& bereichName, bool sichtbar) {
    bereich(bereichName).sichtbar = sichtbar;
}

void Berichtslayout::streifenEntfernen(const QString& bereichName, double oben, double unten) {
    // Example: oben 300, unten 500 gives hoehe 200. An element at y 600 moves to 400, one at y 350
    // is hidden, and one at y 100 stays. Only an element's top edge decides, so one starting above
    // oben keeps its place even if it reaches into the strip. If unten is not above oben, hoehe is
    // 0 and nothing changes.
    Bereich& b = bereich(bereichName);
    const double hoehe = std::max(0.0, unten - oben);
    for (Element& e : b.elemente) {
        if (e.y >= unten)
            e.y -= hoehe;
        else if (e.y >= oben)
            e.sichtbar = false;
    }
    // Clamped so a strip taller than the band leaves height 0, not a negative one.
    b.hoehe = std::max(0.0, b.hoehe - hoehe);
}

bool Berichtslayout::hatGruppen() const {
    return bereichDerArt(Bereichsart::Gruppenkopf) || bereichDerArt(Bereichsart::Gruppenfuss);
}

} // namespace kalvento::berichte
