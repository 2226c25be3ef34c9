#pragma once
// Measuring text for the pagination: breaking a text into lines of a given width and the
// height of one line, in twips. The pagination asks only this interface, so its tests can
// use the fixed-width measurer instead of real font metrics.

#include "layoutmodell.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <memory>

namespace kalvento::berichte {

class TextMesser {
public:
    virtual ~TextMesser() = default;
    // Lines of the text at that width; explicit line breaks are kept, "" gives no line.
    virtual QStringList umbrechen(const Schrift& schrift, const QString& text,
                                  double breite) const = 0;
    virtual double zeilenhoehe(const Schrift& schrift) const = 0;
    // The width one line of text takes.
    virtual double breite(const Schrift& schrift, const QString& zeile) const = 0;
};

// Real font metrics (needs a QGuiApplication; works offscreen).
class QtTextMesser : public TextMesser {
public:
    QStringList umbrechen(const Schrift& schrift, const QString& text,
                          double breite) const override;
    double zeilenhoehe(const Schrift& schrift) const override;
    double breite(const Schrift& schrift, const QString& zeile) const override;

private:
    const QFontMetricsF& metrik(const Schrift& schrift) const;

    mutable QHash<QString, QStringList> m_umbrueche; // cache: texts repeat in list reports
    // One metric per font: every fixed box of a long list is measured.
    mutable QHash<QString, std::shared_ptr<QFontMetricsF>> m_metriken;
};

// Every character half a font size wide (size × 10 twips), lines 1,2 × the size high.
// Deterministic on every machine, for tests and reference pages.
class FesterTextMesser : public TextMesser {
public:
    QStringList umbrechen(const Schrift& schrift, const QString& text,
                          double breite) const override;
    double zeilenhoehe(const Schrift& schrift) const override;
    double breite(const Schrift& schrift, const QString& zeile) const override;
};

// The QFont for a layout font, sized in twips (pixel size = points × 20) so that the same
// metrics hold on every paint device once the painter is scaled to twips. Fonts the system
// lacks are replaced silently by a similar sans-serif font.
QFont QtSchrift(const Schrift& schrift);

// "\r\n" and "\r" as "\n", split into paragraphs.
QStringList Absaetze(const QString& text);

} // namespace kalvento::berichte
