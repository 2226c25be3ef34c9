/*
 * Holds rows of QVariant values under named columns in memory. Columns are looked up by name
 * without regard to letter case, and rows can be grouped by the values of chosen columns.
 */
#include "datentabelle.h"

#include <QHash>

namespace kalvento::berichte {

Datentabelle::Datentabelle(QStringList spalten) : m_spalten(std::move(spalten)) {}

void Datentabelle::zeileAnfuegen(QVariantList werte) {
    // The row is padded with null values or cut to the number of columns, so every row has exactly
    // one value per column.
    werte.resize(m_spalten.size());
    m_zeilen.append(std::move(werte));
}

// The first column that matches wins. -1 means there is no such column.
int Datentabelle::spaltenIndex(const QString& name) const {
    for (int i = 0; i < m_spalten.size(); ++i) {
        if (m_spalten.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Datentabelle::wert(int zeile, const QString& spalte) const {
    return wert(zeile, spaltenIndex(spalte));
}

QVariant Datentabelle::wert(int zeile, int index) const {
    // Any row or column out of range, including the -1 of an unknown column name, gives a null
    // QVariant.
    if (zeile < 0 || zeile >= m_zeilen.size() || index < 0 || index >= m_spalten.size())
        return QVariant();
    return m_zeilen.at(zeile).at(index);
}

QList<QList<int>> Datentabelle::gruppen(const QStringList& gruppenSpalten) const {
    QList<QList<int>> ergebnis;
    // An empty table has no groups. A table with rows but no group columns gives a single group
    // that holds every row.
    if (m_zeilen.isEmpty())
        return ergebnis;
    QList<int> indizes;
    for (const QString& s : gruppenSpalten)
        indizes.append(spaltenIndex(s));

    QHash<QString, int> gruppeDesSchluessels;
    for (int z = 0; z < m_zeilen.size(); ++z) {
        // The key distinguishes Null from an empty text and keeps the value's type out.
        QString schluessel;
        for (int i : indizes) {
            const QVariant v = wert(z, i);
            schluessel += v.isNull() ? QStringLiteral("\x01") : v.toString();
            schluessel += QChar(0x1f);
        }
        auto it = gruppeDesSchluessels.find(schluessel);
        if (it == gruppeDesSchluessels.end()) {
            // Groups come in the order of their first row, and rows keep table order within a
            // group. For example, the keys A, B, A give [[0,2],[1]].
            it = gruppeDesSchluessels.insert(schluessel, static_cast<int>(ergebnis.size()));
            ergebnis.append(QList<int>());
        }
        ergebnis[*it].append(z);
    }
    return ergebnis;
}

} // namespace kalvento::berichte
