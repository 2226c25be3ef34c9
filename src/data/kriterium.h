#pragma once
// FindFirst criteria on cached rows: "[BLZ]=123", "[PLZ]='12345'", "Name = ? AND Ort <> 'X'",
// "Bezeichnung LIKE 'Soft%'", "Datum IS NULL". Text is compared without regard to case.

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace kalvento::data {

class Kriterium {
public:
    // columnIndex maps a column name to its index (-1 unknown). Throws DbError 3075 on a
    // criteria text it cannot read, 3070 on an unknown column.
    Kriterium(const QString& text, const QVariantList& params,
              const std::function<int(const QString&)>& columnIndex);
    ~Kriterium();
    bool passt(const std::function<QVariant(int)>& value) const;

    struct Knoten;

private:
    std::unique_ptr<Knoten> m_wurzel;
};

// Compares two values the way the criteria and the engine do: numbers as numbers, dates as
// dates, texts without regard to letter case (<0, 0, >0). vergleichbar is false when either
// is Null; such values match no comparison.
int WerteVergleichen(const QVariant& a, const QVariant& b, bool* vergleichbar);

} // namespace kalvento::data
