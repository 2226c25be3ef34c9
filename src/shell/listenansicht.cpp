/*
 * Sets up a QTreeWidget as a flat, multi-column report, fills it from a Recordset and adds single
 * lines of text such as totals. ListenansichtEinrichten has to run first, because it sets the
 * column count, the headers and the widths. ListenansichtFuellen and ListenzeileAnhaengen both
 * build their lines through Zeile, so every line takes its per-column alignment from the same
 * Listenspalte list that was used to set up the headers. Each filled cell holds two things: the
 * formatted text it shows, and the raw value stored under the Listenwert role.
 */
#include "listenansicht.h"

#include "kindfenster.h"
#include "recordset.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace kalvento::shell {

void ListenansichtEinrichten(QTreeWidget* liste, const QList<Listenspalte>& spalten) {
    liste->clear();
    liste->setColumnCount(int(spalten.size()));
    QStringList kopf;
    for (const Listenspalte& s : spalten)
        kopf << s.ueberschrift;
    liste->setHeaderLabels(kopf);
    liste->setRootIsDecorated(false);
    liste->setItemsExpandable(false);
    liste->setUniformRowHeights(true);
    liste->setAllColumnsShowFocus(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < spalten.size(); ++i) {
        liste->setColumnWidth(i, TwipsZuPixel(spalten[i].breiteTwips, liste));
        // The horizontal alignment comes from the column, and AlignVCenter is always added to it,
        // so a column that gives only AlignRight is still centred vertically.
        liste->headerItem()->setTextAlignment(i, spalten[i].ausrichtung | Qt::AlignVCenter);
    }
}

namespace {
QTreeWidgetItem* Zeile(QTreeWidget* liste, const QList<Listenspalte>& spalten) {
    // When a list is given, the new item is appended to it at once. With nullptr the item has no
    // parent, so ListenansichtFuellen can collect such items and add them all in one step.
    auto* zeile = liste ? new QTreeWidgetItem(liste) : new QTreeWidgetItem;
    for (int i = 0; i < spalten.size(); ++i)
        zeile->setTextAlignment(i, spalten[i].ausrichtung | Qt::AlignVCenter);
    return zeile;
}
} // namespace

int ListenansichtFuellen(QTreeWidget* liste, const QList<Listenspalte>& spalten,
                         data::Recordset& rs) {
    liste->clear();
    // Column positions once, not per row and value.
    QList<int> index;
    // A negative index stands for a column the result does not have. The loop below gives such a
    // cell an invalid QVariant, so it shows as empty text unless a format function turns that
    // value into something else.
    for (const Listenspalte& s : spalten)
        index << rs.FieldIndex(s.spalte);
    // The lines are made first and added in one step: adding them one by one to the shown
    // list costs many times more for thousands of rows. A failed read leaves no line behind.
    QList<QTreeWidgetItem*> zeilen;
    try {
        // MoveFirst is skipped for an empty result. The loop then stops on the first Eof test.
        if (rs.RecordCount() > 0)
            rs.MoveFirst();
        for (; !rs.Eof(); rs.MoveNext()) {
            QTreeWidgetItem* zeile = Zeile(nullptr, spalten);
            zeilen.append(zeile);
            for (int i = 0; i < spalten.size(); ++i) {
                const QVariant wert = index[i] >= 0 ? rs.Fields(index[i]) : QVariant();
                zeile->setData(i, Listenwert, wert);
                // A format function, when there is one, wins even for null values. Without one, an
                // invalid value shows as "".
                zeile->setText(i, spalten[i].format ? spalten[i].format(wert)
                                  : wert.isValid()  ? wert.toString()
                                                    : QString());
            }
        }
    } catch (...) {
        // These items do not yet belong to the list, so they are deleted here. The list was
        // cleared above, which means it stays empty after a failed read, and the rethrow passes
        // the error on to the caller.
        qDeleteAll(zeilen);
        throw;
    }
    liste->addTopLevelItems(zeilen);
    return int(zeilen.size());
}

QTreeWidgetItem* ListenzeileAnhaengen(QTreeWidget* liste, const QList<Listenspalte>& spalten,
                                      const QStringList& texte) {
    QTreeWidgetItem* zeile = Zeile(liste, spalten);
    // Texts beyond the number of columns are ignored. With fewer texts than columns, the remaining
    // cells stay blank but keep their alignment.
    for (int i = 0; i < texte.size() && i < spalten.size(); ++i)
        zeile->setText(i, texte[i]);
    return zeile;
}

} // namespace kalvento::shell
