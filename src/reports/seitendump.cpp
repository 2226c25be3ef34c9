/*
 * Renders a paginated document as plain text for comparison. Each page gets a line "Seite
 * n/total", followed by one indented line per element. That line gives its band, its name or "-",
 * its kind and its rectangle in whole twips. A text element also shows its lines, joined by a
 * literal backslash-n.
 */
#include "seitendump.h"

#include <QTextStream>
#include <cmath>

namespace kalvento::berichte {

namespace {

QString artName(Zeichenart art) {
    switch (art) {
    case Zeichenart::Linie:
        return QStringLiteral("Linie");
    case Zeichenart::Band:
        return QStringLiteral("Band");
    case Zeichenart::Bild:
        return QStringLiteral("Bild");
    default:
        return QStringLiteral("Text");
    }
}

// std::lround rounds halves away from zero, so 14.5 becomes 15.
long ganz(double twips) {
    return std::lround(twips);
}

} // namespace

QString SeitenDump(const Dokument& dokument) {
    QString ausgabe;
    QTextStream out(&ausgabe);
    for (int n = 0; n < dokument.seiten.size(); ++n) {
        out << "Seite " << (n + 1) << '/' << dokument.seiten.size() << '\n';
        for (const Zeichenelement& e : dokument.seiten.at(n).elemente) {
            const QRectF& r = e.rechteck;
            out << "  " << e.bereich << ' ' << (e.name.isEmpty() ? QStringLiteral("-") : e.name)
                << ' ' << artName(e.art) << " [" << ganz(r.left()) << ',' << ganz(r.top()) << ' '
                << ganz(r.width()) << 'x' << ganz(r.height()) << ']';
            if (e.art == Zeichenart::Text)
                out << " \"" << e.zeilen.join(QStringLiteral("\\n")) << '"';
            out << '\n';
        }
    }
    return ausgabe;
}

} // namespace kalvento::berichte
