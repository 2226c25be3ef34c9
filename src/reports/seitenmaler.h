#pragma once
// Painting one page of a paginated report. The same entry serves the printer, the preview
// and the PDF file.

#include "dokument.h"

class QPainter;
class QPaintDevice;

namespace kalvento::berichte {

// Paints page n (0-based). The painter's transform must map twips from the paper's top
// left corner to its device (see AufPapierSkalieren).
void paintPage(const Dokument& dokument, int n, QPainter& painter);

// Sets the painter's transform for a device that covers the whole paper at its own
// resolution (a PDF writer or a printer in full-page mode).
void AufPapierSkalieren(QPainter& painter, const QPaintDevice& geraet);

} // namespace kalvento::berichte
