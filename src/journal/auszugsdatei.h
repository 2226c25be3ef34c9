#pragma once
// The file a user gives as account statement: one camt.053 document, or a ZIP archive of
// them (banks deliver daily statements that way). A ZIP is read in memory, never unpacked
// to disk; every ".xml" inside must be a camt.053 statement (Mac resource forks
// "__MACOSX/…" and "._…" are no documents and are passed over, as is everything not ending
// in ".xml"). Entries of absurd size are refused before they are read.

#include "kontobuchung.h"

namespace kalvento::journal {

// Largest document read, alone or inside a ZIP (a statement of 10,000 entries has ~15 MB),
// and the most all documents of one ZIP may unpack to.
constexpr qint64 GroessteAuszugsdatei = 256LL * 1024 * 1024;
constexpr qint64 GroessterZipInhalt = 1024LL * 1024 * 1024;

// The booked entries of the file at pfad. Throws data::DbError with a German text when the
// file is missing, empty, unreadable, not a camt.053 statement (nor a ZIP holding one), or
// damaged; then nothing of it is returned.
Kontobuchungen AuszugsdateiLesen(const QString& pfad);

} // namespace kalvento::journal
