#include "statuszeile.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace kalvento::shell {

namespace {

struct Statuszeile {
    QString text;
    std::function<void(const QString&)> ziel;
};

Statuszeile& Zeile() {
    static Statuszeile zeile;
    return zeile;
}

// The control whose tooltip counts: the focused widget itself, or the control that
// delegates its focus to it (the line edit inside an editable combo box or spin box).
QString TooltipFuer(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->toolTip().isEmpty())
            return w->toolTip();
        QWidget* eltern = w->parentWidget();
        if (!eltern || eltern->focusProxy() != w)
            break;
    }
    return QString();
}

} // namespace

void StatuszeileSetzen(const QString& text) {
    Zeile().text = text;
    if (Zeile().ziel)
        Zeile().ziel(text);
}

QString StatuszeileText() {
    return Zeile().text;
}

void SetzeStatuszeilenZiel(std::function<void(const QString&)> ziel) {
    Zeile().ziel = std::move(ziel);
}

bool StatuszeilenHinweis::eventFilter(QObject* objekt, QEvent* ereignis) {
    const auto typ = ereignis->type();
    // A dialog that goes away takes the hint of its focused control with it.
    if (typ == QEvent::Hide && qobject_cast<QDialog*>(objekt)) {
        StatuszeileSetzen(QStringLiteral(" "));
        return QObject::eventFilter(objekt, ereignis);
    }
    if ((typ == QEvent::FocusIn || typ == QEvent::FocusOut) && objekt->isWidgetType()) {
        const QString tooltip = TooltipFuer(static_cast<QWidget*>(objekt));
        if (!tooltip.isEmpty()) {
            // A window losing activation keeps the hint of its focused control.
            const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
            if (typ == QEvent::FocusIn)
                StatuszeileSetzen(tooltip);
            else if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
                StatuszeileSetzen(QStringLiteral(" "));
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}

void StatuszeilenHinweisInstallieren() {
    static StatuszeilenHinweis* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new StatuszeilenHinweis(qApp);
    qApp->installEventFilter(filter);
}

} // namespace kalvento::shell
