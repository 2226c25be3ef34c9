#pragma once
// The rows of a report: named columns and their values, and the grouping of child rows
// under parent rows (one group per distinct combination of the grouping columns, in the
// order of first appearance).

#include <QList>
#include <QStringList>
#include <QVariant>

namespace kalvento::berichte {

class Datentabelle {
public:
    Datentabelle() = default;
    explicit Datentabelle(QStringList spalten);

    void zeileAnfuegen(QVariantList werte); // as many values as columns
    int zeilenanzahl() const { return static_cast<int>(m_zeilen.size()); }
    const QStringList& spalten() const { return m_spalten; }
    int spaltenIndex(const QString& name) const; // -1 when absent; letter case ignored
    // Null for a missing column or row.
    QVariant wert(int zeile, const QString& spalte) const;
    QVariant wert(int zeile, int spaltenIndex) const;

    // Row indices per group. No grouping columns: one group of all rows (none when empty).
    QList<QList<int>> gruppen(const QStringList& gruppenSpalten) const;

private:
    QStringList m_spalten;
    QList<QVariantList> m_zeilen;
};

} // namespace kalvento::berichte
