#pragma once
// The overview lists "lvTable": a report view of rows with column headers, widths and
// alignment, filled from a result. One helper so every overview looks and sorts alike.
//
//     static const QList<Listenspalte> spalten = {
//         {"ArbeitsNr", "ArbeitsNr", 1000, Qt::AlignRight},
//         {"Name", "Name", 2500},
//         {"Datum", "Datum", 1200, Qt::AlignLeft, [](const QVariant& v) { return DatumText(v); }},
//     };
//     ListenansichtEinrichten(lvTable, spalten);
//     ListenansichtFuellen(lvTable, spalten, rs);         // every row of rs, from its start
//
// Widths are given in twips, as the layouts name them. Null values show as "". Each line
// keeps its row's values: zeile->data(i, Listenwert) is the unformatted value of column i.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class QTreeWidget;
class QTreeWidgetItem;

namespace kalvento::data {
class Recordset;
}

namespace kalvento::shell {

struct Listenspalte {
    Listenspalte(QString spalte_, QString ueberschrift_, int breiteTwips_ = 1440,
                 Qt::Alignment ausrichtung_ = Qt::AlignLeft,
                 std::function<QString(const QVariant&)> format_ = {})
        : spalte(std::move(spalte_)), ueberschrift(std::move(ueberschrift_)),
          breiteTwips(breiteTwips_), ausrichtung(ausrichtung_), format(std::move(format_)) {}
    QString spalte;       // column of the result
    QString ueberschrift; // header text
    int breiteTwips;
    Qt::Alignment ausrichtung;
    std::function<QString(const QVariant&)> format; // empty: the value's text
};

constexpr int Listenwert = Qt::UserRole;

// Headers, widths, report view (whole rows selected, no tree decoration).
void ListenansichtEinrichten(QTreeWidget* liste, const QList<Listenspalte>& spalten);

// Clears the list and adds one line per row of rs, from its first row; rs is left after
// its last row. Returns the number of lines.
int ListenansichtFuellen(QTreeWidget* liste, const QList<Listenspalte>& spalten,
                         data::Recordset& rs);

// Adds one line of texts (a total line), aligned as the columns.
QTreeWidgetItem* ListenzeileAnhaengen(QTreeWidget* liste, const QList<Listenspalte>& spalten,
                                      const QStringList& texte);

} // namespace kalvento::shell
