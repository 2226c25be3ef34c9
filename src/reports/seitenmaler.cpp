/*
 * Paints one page of a Dokument onto any QPainter whose transform already maps twips, as
 * AufPapierSkalieren sets it. paintPage walks the page's elements in stored order, so later ones
 * paint over earlier ones, and handles each kind it knows: grey rounded bands, filled rules, the
 * document's logo through bildMalen and text boxes through textMalen. Text lines are placed at the
 * element's stored line height, so no text is measured here.
 */
#include "seitenmaler.h"

#include "textmesser.h"

#include <QPaintDevice>
#include <QPainter>

namespace kalvento::berichte {

namespace {

constexpr double Strichstaerke = 10; // thin frame lines
constexpr double MindestLinie = 12;  // a rule never vanishes
constexpr double BandRadius = 70;    // corners of the grey heading bands

QColor bandGrau() {
    return QColor(224, 224, 224);
}

Qt::Alignment waagerecht(Ausrichtung a) {
    switch (a) {
    case Ausrichtung::Mitte:
        return Qt::AlignHCenter;
    case Ausrichtung::Rechts:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

void bildMalen(const Dokument& dokument, const Zeichenelement& e, QPainter& painter) {
    if (dokument.logo.isNull())
        return;
    QSizeF groesse = dokument.logo.size();
    if (e.bildmodus == Bildmodus::Natuerlich) {
        // The picture's own size; shrunk only when it would not fit its frame.
        const double dpm =
            dokument.logo.dotsPerMeterX() > 0 ? dokument.logo.dotsPerMeterX() : 96 / 0.0254;
        // Pixels become twips by way of inches: 300 pixels at the 96 dpi fallback are 3.125
        // inches, which are then multiplied by TwipsProZoll.
        groesse *= TwipsProZoll / (dpm * 0.0254);
        if (groesse.width() > e.rechteck.width() || groesse.height() > e.rechteck.height())
            groesse.scale(e.rechteck.size(), Qt::KeepAspectRatio);
    } else {
        groesse.scale(e.rechteck.size(), Qt::KeepAspectRatio);
    }
    // Logos sit in the top right corner of the page: align them to the frame's right edge.
    const QRectF ziel(e.rechteck.right() - groesse.width(), e.rechteck.top(), groesse.width(),
                      groesse.height());
    // The save and restore keep the smooth-scaling hint from reaching the elements painted after
    // the logo.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(ziel, dokument.logo);
    painter.restore();
}

void textMalen(const Zeichenelement& e, QPainter& painter) {
    if (e.hintergrund.isValid())
        painter.fillRect(e.rechteck, e.hintergrund);
    if (e.rahmen) {
        painter.setPen(QPen(Qt::black, Strichstaerke));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(e.rechteck);
    }
    if (e.zeilen.isEmpty())
        return;
    painter.setFont(QtSchrift(e.schrift));
    painter.setPen(e.farbe);
    // Centring uses the stored line height times the line count, not font metrics; text as tall as
    // the box or taller starts at its top.
    const double textHoehe = e.zeilen.size() * e.zeilenhoehe;
    double y = e.rechteck.top();
    // Boxes, filled labels and headings centre their text vertically.
    if ((e.rahmen || e.hintergrund.isValid() || e.senkrechtMittig) &&
        textHoehe < e.rechteck.height())
        y += (e.rechteck.height() - textHoehe) / 2;
    const double x = e.rechteck.left() + e.innenabstand;
    // Clamped to one twip so that padding wider than half the box still gives drawText a positive
    // width.
    const double breite = std::max(1.0, e.rechteck.width() - 2 * e.innenabstand);
    const Qt::Alignment ausrichtung = waagerecht(e.ausrichtung) | Qt::AlignTop;
    for (const QString& zeile : e.zeilen) {
        // TextDontClip lets text that overhangs the one-line rectangle show instead of being cut
        // off.
        painter.drawText(QRectF(x, y, breite, e.zeilenhoehe), ausrichtung | Qt::TextDontClip,
                         zeile);
        y += e.zeilenhoehe;
    }
}

} // namespace

// Any earlier transform is discarded. The scale maps one twip to logicalDpi / TwipsProZoll device
// units, so an inch of twips covers 300 pixels on a 300 dpi device.
void AufPapierSkalieren(QPainter& painter, const QPaintDevice& geraet) {
    painter.resetTransform();
    painter.scale(geraet.logicalDpiX() / TwipsProZoll, geraet.logicalDpiY() / TwipsProZoll);
}

void paintPage(const Dokument& dokument, int n, QPainter& painter) {
    // A page number out of range paints nothing.
    if (n < 0 || n >= dokument.seiten.size())
        return;
    // The outer save and restore undo the pens, brushes, fonts and hints the elements set, so the
    // caller's painter ends as it began.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Zeichenelement& e : dokument.seiten.at(n).elemente) {
        switch (e.art) {
        case Zeichenart::Band:
            painter.setPen(Qt::NoPen);
            painter.setBrush(bandGrau());
            painter.drawRoundedRect(e.rechteck, BandRadius, BandRadius);
            break;
        case Zeichenart::Linie: {
            QRectF strich = e.rechteck;
            // A rule of zero height still paints MindestLinie twips tall.
            strich.setHeight(std::max(MindestLinie, strich.height()));
            painter.fillRect(strich, e.farbe);
            break;
        }
        case Zeichenart::Bild:
            bildMalen(dokument, e, painter);
            break;
        case Zeichenart::Text:
            textMalen(e, painter);
            break;
        }
    }
    painter.restore();
}

} // namespace kalvento::berichte
