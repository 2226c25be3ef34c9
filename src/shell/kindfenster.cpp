#include "kindfenster.h"

#include "fensterverwaltung.h"
#include "statuszeile.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace kalvento::shell {

Kindfenster::Kindfenster(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void Kindfenster::Aufruf(const QString&) {}

QString Befehlsname(const QWidget* steuerelement) {
    QString fenster;
    for (const QWidget* w = steuerelement ? steuerelement->parentWidget() : nullptr; w;
         w = w->parentWidget()) {
        if (qobject_cast<const Kindfenster*>(w)) {
            fenster = w->objectName();
            break;
        }
    }
    const QString name = steuerelement ? steuerelement->objectName() : QString();
    return fenster.isEmpty() ? name : fenster + QLatin1Char('.') + name;
}

void Kindfenster::closeEvent(QCloseEvent* ereignis) {
    QWidget::closeEvent(ereignis);
    if (ereignis->isAccepted())
        StatuszeileSetzen(QStringLiteral(" "));
}

namespace {
double Dpi(const QWidget* bezug) {
    if (bezug)
        return bezug->logicalDpiY();
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchY();
    return 96.0;
}
} // namespace

int TwipsZuPixel(int twips, const QWidget* bezug) {
    return qRound(twips * Dpi(bezug) / 1440.0);
}

int PixelZuTwips(int pixel, const QWidget* bezug) {
    return qRound(pixel * 1440.0 / Dpi(bezug));
}

void FormZentrieren(QWidget* fenster) {
    if (!fenster)
        return;
    const int abstand = TwipsZuPixel(200, fenster);
    auto* unterfenster = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
    if (!unterfenster)
        unterfenster = qobject_cast<QMdiSubWindow*>(fenster);
    if (unterfenster && unterfenster->mdiArea()) {
        const QSize flaeche = unterfenster->mdiArea()->viewport()->size();
        const QSize groesse = unterfenster->size();
        unterfenster->move(qMax(0, flaeche.width() / 2 - groesse.width() / 2 - abstand),
                           qMax(0, flaeche.height() / 2 - groesse.height() / 2 - abstand));
        return;
    }
    QMdiArea* bereich = MdiBereich();
    if (!bereich || !fenster->isWindow())
        return;
    const QRect innen(bereich->viewport()->mapToGlobal(QPoint(0, 0)), bereich->viewport()->size());
    const QSize groesse = fenster->frameGeometry().size();
    fenster->move(qMax(innen.left(), innen.center().x() - groesse.width() / 2 - abstand),
                  qMax(innen.top(), innen.center().y() - groesse.height() / 2 - abstand));
}

} // namespace kalvento::shell
