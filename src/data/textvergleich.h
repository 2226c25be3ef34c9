#pragma once
// Text comparison without regard to letter case, umlauts included. Used by the engine's
// NOCASE collation and LIKE, and by FindFirst on cached rows.

#include <QChar>
#include <QString>

namespace kalvento::data {

// Orders two UTF-8 texts with letter case folded (<0, 0, >0).
int TexteVergleichen(const char* a, int lenA, const char* b, int lenB);
int TexteVergleichen(const QString& a, const QString& b);

// SQL LIKE: "%" any run, "_" one character, letter case folded; escape (if not null)
// makes the next character literal.
bool MusterPasst(const QString& muster, const QString& text, QChar escape = QChar());

} // namespace kalvento::data
