/*
 * Finds a document's placed elements by name, across all of its pages.
 */
#include "dokument.h"

namespace kalvento::berichte {

QList<const Zeichenelement*> Dokument::elemente(const QString& name) const {
    QList<const Zeichenelement*> gefunden;
    for (const Seite& seite : seiten) {
        for (const Zeichenelement& e : seite.elemente) {
            // Elements of any kind match, with letter case ignored; the returned pointers point
            // into seiten and stay valid only while the pages are unchanged.
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                gefunden.append(&e);
        }
    }
    return gefunden;
}

} // namespace kalvento::berichte
