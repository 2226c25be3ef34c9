#pragma once
// A paginated report: pages of placed elements with page-absolute rectangles in twips.
// Produced by the pagination, painted by paintPage, dumped as text by the reference tests.

#include "berichtsargumente.h"
#include "layoutmodell.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

namespace kalvento::berichte {

enum class Zeichenart { Text, Linie, Band, Bild };

struct Zeichenelement {
    QString bereich; // name of the band it comes from
    QString name;    // element name in the layout (may be empty)
    Zeichenart art = Zeichenart::Text;
    QRectF rechteck;    // twips from the paper's top left corner
    QStringList zeilen; // text lines, already broken to the width
    double zeilenhoehe = 0;
    double innenabstand = 0; // horizontal inset of the text (bordered or filled labels)
    Ausrichtung ausrichtung = Ausrichtung::Links;
    Schrift schrift;
    QColor farbe = Qt::black;
    QColor hintergrund;
    bool rahmen = false;
    bool senkrechtMittig = false;
    Bildmodus bildmodus = Bildmodus::Einpassen;

    QString text() const { return zeilen.join('\n'); }
};

struct Seite {
    QList<Zeichenelement> elemente;
};

struct Dokument {
    QString berichtsname;
    QString titel;                        // shown in the preview and as print job name
    QSizeF papier = QSizeF(11906, 16838); // twips, A4 portrait
    QList<Seite> seiten;
    QImage logo;                 // null: no logo printed
    Berichtsargumente argumente; // the selection it was made with (preview commands use it)

    int seitenanzahl() const { return static_cast<int>(seiten.size()); }
    // All text elements of that name on all pages (for the runner's tests and checks).
    QList<const Zeichenelement*> elemente(const QString& name) const;
};

} // namespace kalvento::berichte
