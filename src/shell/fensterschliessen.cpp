/*
 * Closes the MDI frame when the window sits in one, otherwise the window itself.
 */
#include "fensterschliessen.h"

#include <QMdiSubWindow>

namespace kalvento::shell {

void FensterSchliessen(QWidget* fenster) {
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(fenster->parentWidget()))
        rahmen->close();
    else
        fenster->close();
}

} // namespace kalvento::shell
