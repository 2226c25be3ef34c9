/*
 * Fills a combo box or list widget with texts, clearing it first unless Anhaengen is asked for.
 * The combo box version reselects the text it showed before, or writes it back into an editable
 * combo box.
 */
#include "listenfueller.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace kalvento::shell {

void ListeFuellen(QComboBox* liste, const QStringList& eintraege, Fuellart art) {
    const QString vorher = liste->currentText();
    {
        // Signals are blocked while the combo box is cleared and refilled, so listeners see no
        // index changes. The block ends with the enclosing scope.
        const QSignalBlocker sperre(liste);
        if (art == Fuellart::Leeren)
            liste->clear();
        liste->addItems(eintraege);
        const int index = liste->findText(vorher);
        if (index >= 0)
            liste->setCurrentIndex(index);
        else if (liste->isEditable())
            liste->setEditText(vorher);
    }
}

void ListeFuellen(QListWidget* liste, const QStringList& eintraege, Fuellart art) {
    if (art == Fuellart::Leeren)
        liste->clear();
    liste->addItems(eintraege);
}

} // namespace kalvento::shell
