#pragma once
// Pagination: lays the bands of a report out on pages. Pure logic, no painting.
//
// Order: report header once, then on every page the page header; per group the group
// header, one detail band per row and the group footer; the report footer once at the
// end; the page footer at the bottom of every page. A band that does not fit on the rest of
// the page moves to the next one (a group header takes its first detail band with it); a
// band taller than a whole page is split between lines of its texts. Can-grow elements
// grow to fit their text (up to their limit) and push everything below them, and their band,
// down; no text leaves its box (see texteinpassung.h). A page header taller than half a page
// is placed once and continues like any band; the following pages repeat it with its texts
// cut to one line. Letter layouts get fold and punch marks on every page.

#include "datentabelle.h"
#include "dokument.h"
#include "layoutmodell.h"
#include "textmesser.h"

namespace kalvento::berichte {

Dokument Paginieren(const Berichtslayout& layout, const Datentabelle& daten,
                    const QStringList& gruppenSpalten, const TextMesser& messer);

} // namespace kalvento::berichte
