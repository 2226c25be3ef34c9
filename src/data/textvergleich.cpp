/*
 * Compares texts with letter case ignored, and matches SQL LIKE patterns. The byte overload takes
 * a fast path when both inputs are pure ASCII, folding only A to Z. Otherwise it decodes both
 * inputs as UTF-8 and passes them to the QString overload, which uses Qt's case-insensitive
 * compare. Both overloads reduce the result to -1, 0 or 1. MusterPasst case-folds the pattern and
 * the text, then walks them side by side, backtracking to the last "%" it has seen.
 */
#include "textvergleich.h"

namespace kalvento::data {

namespace {
bool isAscii(const char* s, int len) {
    for (int i = 0; i < len; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}
} // namespace

// ASCII path example: "abc" against "ABd" folds to 'c' against 'd' and gives -1. "ab" against
// "ABC" agrees over the common prefix, so the shorter text sorts first, again -1.
int TexteVergleichen(const char* a, int lenA, const char* b, int lenB) {
    if (isAscii(a, lenA) && isAscii(b, lenB)) {
        const int n = lenA < lenB ? lenA : lenB;
        for (int i = 0; i < n; ++i) {
            const char x = lowerAscii(a[i]);
            const char y = lowerAscii(b[i]);
            if (x != y)
                return x < y ? -1 : 1;
        }
        return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
    }
    // A single byte at or above 0x80 in either text sends both texts through QString, so non-ASCII
    // letters are folded too.
    return TexteVergleichen(QString::fromUtf8(a, lenA), QString::fromUtf8(b, lenB));
}

int TexteVergleichen(const QString& a, const QString& b) {
    const int r = QString::compare(a, b, Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Matches greedily with one backtrack point. On a mismatch, the last "%" takes one more text
// character and matching resumes after it. Trace "%b" against "abb": the "%" is recorded; 'b'
// fails on 'a'; the retry from index 1 matches 'b'. The pattern then runs out at text index 2, so
// the "%" takes another character and 'b' matches the final 'b'.
bool MusterPasst(const QString& muster, const QString& text, QChar escape) {
    const QString p = muster.toCaseFolded();
    const QString t = text.toCaseFolded();
    const QChar foldedEscape = escape.isNull() ? QChar() : escape.toCaseFolded();
    qsizetype pi = 0, ti = 0;
    qsizetype starP = -1, starT = 0; // last "%" seen and where the text stood then
    while (ti < t.size()) {
        if (pi < p.size()) {
            const QChar c = p.at(pi);
            // An escape counts only when a character follows it. If the escaped character differs
            // from the text, this falls to the backtrack below rather than to the "%"/"_" checks.
            // An escape as the last pattern character is compared as an ordinary character.
            if (!foldedEscape.isNull() && c == foldedEscape && pi + 1 < p.size()) {
                if (p.at(pi + 1) == t.at(ti)) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (c == u'%') {
                starP = pi++;
                starT = ti;
                continue;
            } else if (c == u'_' || c == t.at(ti)) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP + 1;
        ti = ++starT;
    }
    // Once the text is used up, only trailing "%" may remain, so "a%%" matches "a" but "a_" does
    // not.
    while (pi < p.size() && p.at(pi) == u'%')
        ++pi;
    return pi == p.size();
}

} // namespace kalvento::data
