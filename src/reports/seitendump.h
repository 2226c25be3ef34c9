#pragma once
// A text dump of the pages of a report: per page one line per placed element with its
// band, name, kind, rectangle (twips) and text. Compared with reference files in tests.

#include "dokument.h"

#include <QString>

namespace kalvento::berichte {

QString SeitenDump(const Dokument& dokument);

} // namespace kalvento::berichte
