#pragma once
// Reading report layouts from their data files (JSON, embedded as Qt resources under
// ":/layouts/<name>.json").
//
// A file holds the page ("breite", "raender" [links, oben, rechts, unten]), a default
// "schrift", named "stile" and the "bereiche" with their "elemente". An element names its
// "art", "name", "pos" [x, y, breite, hoehe] in twips and optionally a "stil" whose
// settings it may override: "text", "spalte", "format", "ausrichtung", "schrift",
// "farbe", "hintergrund", "rahmen", "waechst", "senkrecht", "sichtbar", "bildmodus".

#include "layoutmodell.h"

#include <QByteArray>

namespace kalvento::berichte {

// Parses a layout file; throws kalvento::data::DbError with a German text naming the fault.
// basisStile: styles every layout may use (the shared ":/layouts/stile.json").
Berichtslayout LayoutAusJson(const QByteArray& json, const QString& quelle,
                             const QByteArray& basisStile = {});

// A fresh copy of the embedded layout of that report (parsed once per process).
Berichtslayout LayoutLaden(const QString& berichtsname);

} // namespace kalvento::berichte
