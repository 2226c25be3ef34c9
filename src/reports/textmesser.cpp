/*
 * Two TextMesser implementations over the same Schrift type. QtTextMesser breaks lines with
 * QTextLayout and measures with QFontMetricsF of the font QtSchrift builds. It caches wrapped
 * results by font, width and text, and keeps one metrics object per font. QtSchrift also installs,
 * once per process, the fallback families used when a font is missing. FesterTextMesser derives
 * widths and wraps from character counts alone; both split explicit breaks through Absaetze first.
 */
#include "textmesser.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace kalvento::berichte {

namespace {

void schriftersatzEinrichten() {
    // A function-local static runs the lambda once per process, so the substitutions are inserted
    // only once however often fonts are built.
    static const bool eingerichtet = [] {
        // Similar widths first: a narrow humanist sans for Trebuchet, the wide Vera
        // design for Verdana.
        QFont::insertSubstitutions(QStringLiteral("Trebuchet MS"),
                                   {QStringLiteral("DejaVu Sans Condensed"),
                                    QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans"),
                                    QStringLiteral("Liberation Sans")});
        QFont::insertSubstitutions(QStringLiteral("Verdana"),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"),
                                    QStringLiteral("Liberation Sans")});
        return true;
    }();
    (void)eingerichtet;
}

QString schriftSchluessel(const Schrift& s) {
    // Two Schrift values with equal family, size and style flags give the same key and share cache
    // entries.
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(s.familie)
        .arg(s.groesse)
        .arg(s.fett)
        .arg(s.kursiv)
        .arg(s.unterstrichen);
}

} // namespace

QFont QtSchrift(const Schrift& schrift) {
    schriftersatzEinrichten();
    QFont font(schrift.familie);
    // The pixel size is in twips, rounded to a whole number and at least 1: 8.5 points at 20 twips
    // per point give 170.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(schrift.groesse * TwipsProPunkt))));
    font.setBold(schrift.fett);
    font.setItalic(schrift.kursiv);
    font.setUnderline(schrift.unterstrichen);
    font.setStyleHint(QFont::SansSerif);
    // Unhinted outlines: the same widths at every scale, so measuring and painting agree.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QStringList Absaetze(const QString& text) {
    QString t = text;
    // "\r\n" is replaced first so it becomes one break, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace('\r', '\n');
    // split keeps empty parts: a trailing break gives an empty last paragraph, and an empty text
    // gives one empty paragraph.
    return t.split('\n');
}

QStringList QtTextMesser::umbrechen(const Schrift& schrift, const QString& text,
                                    double breite) const {
    if (text.isEmpty())
        return {};
    const QString schluessel =
        schriftSchluessel(schrift) + '|' + QString::number(breite) + '|' + text;
    const auto it = m_umbrueche.constFind(schluessel);
    if (it != m_umbrueche.constEnd())
        return *it;

    const QFont font = QtSchrift(schrift);
    const QFontMetricsF metrik(font);
    QStringList zeilen;
    for (const QString& absatz : Absaetze(text)) {
        // A paragraph that fits whole, including an empty one, is taken as it is, without a
        // layout.
        if (metrik.horizontalAdvance(absatz) <= breite) {
            zeilen.append(absatz);
            continue;
        }
        QTextLayout layout(absatz, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
            // The width must be set before textStart and textLength are read, since it decides
            // where the line ends.
            zeile.setLineWidth(breite);
            QString stueck = absatz.mid(zeile.textStart(), zeile.textLength());
            while (stueck.endsWith(' '))
                stueck.chop(1);
            zeilen.append(stueck);
        }
        layout.endLayout();
    }
    // The cache is emptied entirely once it exceeds 20000 entries, which bounds its memory.
    if (m_umbrueche.size() > 20000)
        m_umbrueche.clear();
    m_umbrueche.insert(schluessel, zeilen);
    return zeilen;
}

double QtTextMesser::zeilenhoehe(const Schrift& schrift) const {
    // Builds the font and its metrics anew on each call; only breite goes through the metrics
    // cache.
    return QFontMetricsF(QtSchrift(schrift)).lineSpacing();
}

const QFontMetricsF& QtTextMesser::metrik(const Schrift& schrift) const {
    // operator[] inserts an empty pointer on first use. The metrics live on the heap, so the
    // returned reference stays valid when the hash grows.
    std::shared_ptr<QFontMetricsF>& eintrag = m_metriken[schriftSchluessel(schrift)];
    if (!eintrag)
        eintrag = std::make_shared<QFontMetricsF>(QtSchrift(schrift));
    return *eintrag;
}

double QtTextMesser::breite(const Schrift& schrift, const QString& zeile) const {
    return metrik(schrift).horizontalAdvance(zeile);
}

QStringList FesterTextMesser::umbrechen(const Schrift& schrift, const QString& text,
                                        double breite) const {
    if (text.isEmpty())
        return {};
    // Characters per line: width 2000 at size 10 gives 2000 / 100 = 20, and never fewer than one.
    const int proZeile = std::max(1, static_cast<int>(breite / (schrift.groesse * 10.0)));
    QStringList zeilen;
    for (const QString& absatz : Absaetze(text)) {
        if (absatz.size() <= proZeile) {
            zeilen.append(absatz);
            continue;
        }
        // Greedy word wrap; a word longer than a line is cut.
        QString zeile;
        // With 5 characters per line, "ab abcdefgh" gives "ab", "abcde" and "fgh". Consecutive
        // spaces give empty words, which the inner loop skips.
        for (const QString& wort : absatz.split(' ')) {
            QString rest = wort;
            while (!rest.isEmpty()) {
                const QString kandidat = zeile.isEmpty() ? rest : zeile + ' ' + rest;
                if (kandidat.size() <= proZeile) {
                    zeile = kandidat;
                    rest.clear();
                } else if (zeile.isEmpty()) {
                    zeilen.append(rest.left(proZeile));
                    rest = rest.mid(proZeile);
                } else {
                    zeilen.append(zeile);
                    zeile.clear();
                }
            }
        }
        if (!zeile.isEmpty())
            zeilen.append(zeile);
    }
    return zeilen;
}

double FesterTextMesser::zeilenhoehe(const Schrift& schrift) const {
    return schrift.groesse * 24.0;
}

double FesterTextMesser::breite(const Schrift& schrift, const QString& zeile) const {
    return static_cast<double>(zeile.size()) * schrift.groesse * 10.0;
}

} // namespace kalvento::berichte
