/*
 * Keeps a name-to-factory registry and a guarded pointer to the MDI area, both function-local
 * statics shared by all calls. FensterOeffnen first looks for an open window of that name.
 * Otherwise it builds one through the factory, names it, passes the mode to Aufruf and hands it to
 * KindfensterAnzeigen, which frames, sizes and activates it. FenstergroesseMerken stores the size
 * of a resizable window in twips under "Fenster/<objectName>", and it is read back when the window
 * is next shown. Until SetzeMdiBereich has set an area, the opening and lookup calls return
 * nullptr.
 */
#include "fensterverwaltung.h"

#include "einstellungen.h"
#include "kindfenster.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <memory>

namespace kalvento::shell {

namespace {

QHash<QString, Fensterfabrik>& Fabriken() {
    static QHash<QString, Fensterfabrik> fabriken;
    return fabriken;
}

QPointer<QMdiArea>& Bereich() {
    // A QPointer turns null once the area is destroyed, so the Bereich() tests treat a destroyed
    // area as absent.
    static QPointer<QMdiArea> bereich;
    return bereich;
}

QMdiSubWindow* Unterfenster(QWidget* widget) {
    return qobject_cast<QMdiSubWindow*>(widget->parentWidget());
}

void Hervorholen(QMdiSubWindow* unterfenster) {
    // A minimized frame would stay iconized even after becoming the active one.
    if (unterfenster->isMinimized())
        unterfenster->showNormal();
    // Callers must already have tested Bereich(), because it is used here without a check.
    Bereich()->setActiveSubWindow(unterfenster);
    unterfenster->raise();
}

QString GroessenSchluessel(const QWidget* fenster) {
    return QStringLiteral("Fenster/") + fenster->objectName();
}

bool GroesseVeraenderlich(const QWidget* widget) {
    auto* kind = qobject_cast<const Kindfenster*>(widget);
    // A window without a name would have only "Fenster/" as its key, so it is excluded together
    // with fixed-size windows.
    return kind && !kind->festeGroesse() && !kind->objectName().isEmpty();
}

// The size the window had when it was last closed, no smaller than it needs and no larger
// than the area.
void GespeicherteGroesse(QMdiSubWindow* unterfenster, QWidget* widget) {
    if (!GroesseVeraenderlich(widget))
        return;
    const QSize twips = Einstellungen()->value(GroessenSchluessel(widget)).toSize();
    // A missing key gives an invalid QSize, and the window keeps the size it was fitted to.
    if (!twips.isValid())
        return;
    QSize groesse(TwipsZuPixel(twips.width(), unterfenster),
                  TwipsZuPixel(twips.height(), unterfenster));
    // The minimum is applied before the bound, so the area wins when the two conflict. For
    // example, stored 300×200 with a minimum of 400×250 inside an 800×600 area gives 400×250.
    groesse = groesse.expandedTo(unterfenster->minimumSizeHint());
    if (Bereich())
        groesse = groesse.boundedTo(Bereich()->viewport()->size());
    unterfenster->resize(groesse);
}

} // namespace

void FenstergroesseMerken(QWidget* fenster) {
    auto* unterfenster = fenster ? qobject_cast<QMdiSubWindow*>(fenster->parentWidget()) : nullptr;
    // A maximized or minimized frame is skipped, so its area-filling or iconized size never
    // replaces the last normal size.
    if (!unterfenster || !GroesseVeraenderlich(fenster) || unterfenster->isMaximized() ||
        unterfenster->isMinimized())
        return;
    Einstellungen()->setValue(GroessenSchluessel(fenster),
                              QSize(PixelZuTwips(unterfenster->width(), unterfenster),
                                    PixelZuTwips(unterfenster->height(), unterfenster)));
}

void FensterTypRegistrieren(const QString& name, Fensterfabrik fabrik) {
    // Registering a name again replaces the earlier factory.
    Fabriken().insert(name, std::move(fabrik));
}

bool FensterTypVorhanden(const QString& name) {
    return Fabriken().contains(name);
}

QStringList RegistrierteFenstertypen() {
    QStringList namen = Fabriken().keys();
    // QHash keys come in no fixed order, hence the sort.
    namen.sort();
    return namen;
}

void SetzeMdiBereich(QMdiArea* bereich) {
    Bereich() = bereich;
}

QMdiArea* MdiBereich() {
    return Bereich();
}

QWidget* OffenesFenster(const QString& name) {
    if (!Bereich())
        return nullptr;
    // Windows are matched by objectName, which FensterOeffnen sets to the registered name.
    for (QMdiSubWindow* unterfenster : Bereich()->subWindowList()) {
        QWidget* w = unterfenster->widget();
        if (w && w->objectName() == name)
            return w;
    }
    return nullptr;
}

QMdiSubWindow* KindfensterAnzeigen(QWidget* widget) {
    if (!Bereich() || !widget)
        return nullptr;
    // Both the widget and its frame are deleted when closed.
    widget->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* unterfenster = Bereich()->addSubWindow(widget);
    unterfenster->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself ("OK", "Abbrechen") takes its frame with it. Queued, so a
    // frame that is itself being destroyed simply drops the call.
    QObject::connect(widget, &QObject::destroyed, unterfenster, &QWidget::close,
                     Qt::QueuedConnection);
    // A fixed-size window gets a frame without a maximize button.
    if (auto* kind = qobject_cast<Kindfenster*>(widget); kind && kind->festeGroesse()) {
        unterfenster->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                     Qt::WindowCloseButtonHint);
    }
    // The frame is fitted to its content first, so the caption check below compares against that
    // size.
    unterfenster->adjustSize();
    // Wide enough for the whole caption beside the frame's icon and buttons.
    const int titelBreite = unterfenster->fontMetrics().horizontalAdvance(widget->windowTitle()) +
                            6 * unterfenster->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    if (unterfenster->width() < titelBreite)
        unterfenster->resize(titelBreite, unterfenster->height());
    if (auto* kind = qobject_cast<Kindfenster*>(widget); kind && kind->festeGroesse())
        unterfenster->setFixedSize(unterfenster->size());
    GespeicherteGroesse(unterfenster, widget);
    unterfenster->show();
    FormZentrieren(unterfenster);
    Hervorholen(unterfenster);
    return unterfenster;
}

QWidget* FensterOeffnen(const QString& name, const QString& modus) {
    if (!Bereich())
        return nullptr;
    if (QWidget* offen = OffenesFenster(name)) {
        if (auto* kind = qobject_cast<Kindfenster*>(offen))
            kind->Aufruf(modus);
        Hervorholen(Unterfenster(offen));
        return offen;
    }
    const auto fabrik = Fabriken().constFind(name);
    if (fabrik == Fabriken().constEnd())
        return nullptr;
    // A window whose set-up fails (the database is busy, a read fails) throws to the
    // command that opened it; until it is shown it is owned here, so nothing half-built
    // stays behind, registered or visible.
    std::unique_ptr<QWidget> widget((*fabrik)());
    if (!widget)
        return nullptr;
    // The name is set before Aufruf and before showing, so OffenesFenster and the size key can
    // both use it.
    widget->setObjectName(name);
    if (auto* kind = qobject_cast<Kindfenster*>(widget.get()))
        kind->Aufruf(modus);
    // Ownership is released only after Aufruf has returned without throwing. From here the frame
    // and WA_DeleteOnClose govern the widget's lifetime.
    QWidget* fenster = widget.release();
    KindfensterAnzeigen(fenster);
    return fenster;
}

} // namespace kalvento::shell
