/*
 * Selects a line edit's whole text when it gains the focus, through one application-wide event
 * filter. The filter is created on first use with the application as its parent.
 */
#include "fokusauswahl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace kalvento::shell {

namespace {

class Markierer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::FocusIn) {
            // After the mouse press has placed the cursor, not before.
            QPointer<QLineEdit> feld = qobject_cast<QLineEdit*>(objekt);
            // A zero-delay timer runs after the mouse press has been handled. Having the field as
            // context drops the call if the field is destroyed first, and hasFocus skips it if the
            // focus has already moved on.
            QTimer::singleShot(0, feld, [feld] {
                if (feld && feld->hasFocus())
                    feld->selectAll();
            });
        }
        // The event is never consumed, so the field still handles it normally.
        return QObject::eventFilter(objekt, ereignis);
    }
};

QObject* DerMarkierer() {
    static QPointer<Markierer> markierer;
    // The filter is created again if the earlier one has been destroyed.
    if (!markierer)
        markierer = new Markierer(QCoreApplication::instance());
    return markierer;
}

} // namespace

void TextBeiFokusMarkieren(QLineEdit* feld) {
    feld->removeEventFilter(DerMarkierer()); // installed once per field
    feld->installEventFilter(DerMarkierer());
}

void TextBeiFokusMarkieren(QWidget* fenster) {
    for (QLineEdit* feld : fenster->findChildren<QLineEdit*>())
        TextBeiFokusMarkieren(feld);
}

} // namespace kalvento::shell
