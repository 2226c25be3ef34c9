/*
 * Gives the access keys of the focused child window priority over the main window's menu. An
 * application-wide event filter checks Alt+key during ShortcutOverride and accepts it when a
 * visible, enabled control in that window carries the key; the control then acts on the following
 * KeyPress. The same filter claims the paging keys for windows that report hatBlaettertasten. The
 * Tastenkuerzel helpers add shortcuts scoped to a widget and name their keys in the tooltip.
 */
#include "zugriffstasten.h"

#include "kindfenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>

namespace kalvento::shell {

namespace {

// Walks up the parent widgets to the nearest Kindfenster and stops at the first top-level window,
// so a key pressed in a separate dialog finds none. A receiver that is not a widget gives nullptr.
Kindfenster* FensterVon(QObject* objekt) {
    for (auto* w = qobject_cast<QWidget*>(objekt); w; w = w->parentWidget()) {
        if (auto* kind = qobject_cast<Kindfenster*>(w))
            return kind;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Only Alt with no other modifier counts. Letters, digits and the Latin-1 range map to their
// lower-case character, so Alt+A matches the caption "&a"; anything else gives a null QChar.
QChar TasteVon(const QKeyEvent* ereignis) {
    if (ereignis->modifiers() != Qt::AltModifier)
        return {};
    const int taste = ereignis->key();
    const bool buchstabe = (taste >= Qt::Key_A && taste <= Qt::Key_Z) ||
                           (taste >= Qt::Key_0 && taste <= Qt::Key_9) ||
                           (taste >= Qt::Key_Agrave && taste <= Qt::Key_ydiaeresis);
    return buchstabe ? QChar(taste).toLower() : QChar();
}

// The keypad modifier is masked out so the keypad's paging keys count too. Page Up/Down count only
// with no modifier, Home/End only with Ctrl alone.
bool IstBlaetterTaste(const QKeyEvent* e) {
    const auto mod = e->modifiers() & ~Qt::KeypadModifier;
    return (mod == Qt::NoModifier &&
            (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)) ||
           (mod == Qt::ControlModifier && (e->key() == Qt::Key_Home || e->key() == Qt::Key_End));
}

// The first control that moves the focus into a frame.
void ErstesInRahmen(QGroupBox* rahmen) {
    // Follows the tab order after the frame and stops at the first widget outside it. With no
    // focusable, visible, enabled descendant the focus stays where it was.
    for (QWidget* w = rahmen->nextInFocusChain(); w && w != rahmen; w = w->nextInFocusChain()) {
        if (!rahmen->isAncestorOf(w))
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

class ZugriffstastenVorrang : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        const auto typ = ereignis->type();
        if (typ != QEvent::ShortcutOverride && typ != QEvent::KeyPress)
            return false;
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        // The filter consumes the ShortcutOverride without accepting it, so the focused field
        // cannot claim the key and Qt goes on to the window's shortcut.
        if (typ == QEvent::ShortcutOverride && IstBlaetterTaste(taste)) {
            // A field does not keep the record windows' paging keys for itself.
            Kindfenster* fenster = FensterVon(objekt);
            return fenster && fenster->hatBlaettertasten();
        }
        const QChar zeichen = TasteVon(taste);
        if (zeichen.isNull())
            return false;
        Kindfenster* fenster = FensterVon(objekt);
        if (!fenster)
            return false;
        // ShortcutOverride only checks (nurPruefen), so the control does not act twice; it acts on
        // the KeyPress that follows.
        if (typ == QEvent::ShortcutOverride) {
            if (!ZugriffstasteAusloesen(fenster, zeichen, true))
                return false;
            taste->accept(); // the key comes to the window as a key press, not to the menu
            return true;
        }
        if (!ZugriffstasteAusloesen(fenster, zeichen, false))
            return false;
        taste->accept();
        return true;
    }

public:
    static bool ZugriffstasteAusloesen(QWidget* fenster, QChar zeichen, bool nurPruefen);
};

bool Sichtbar(const QWidget* w) {
    return w->isVisible() && w->isEnabled();
}

bool ZugriffstastenVorrang::ZugriffstasteAusloesen(QWidget* fenster, QChar zeichen,
                                                   bool nurPruefen) {
    // findChildren searches recursively, so when two controls share a key the first one found
    // wins. isVisible is false under a hidden ancestor, so controls on hidden pages are skipped
    // too.
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!Sichtbar(w))
            continue;
        if (auto* knopf = qobject_cast<QAbstractButton*>(w);
            knopf && Zugriffstaste(knopf->text()) == zeichen) {
            if (!nurPruefen) {
                knopf->setFocus(Qt::ShortcutFocusReason); // the field left finishes first
                knopf->click();
            }
            return true;
        }
        // A label counts only when its buddy is itself visible and enabled; the key then focuses
        // the buddy.
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() &&
                                                    Sichtbar(label->buddy()) &&
                                                    Zugriffstaste(label->text()) == zeichen) {
            if (!nurPruefen)
                label->buddy()->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        if (auto* rahmen = qobject_cast<QGroupBox*>(w);
            rahmen && Zugriffstaste(rahmen->title()) == zeichen) {
            if (!nurPruefen)
                rahmen->isCheckable() ? rahmen->setChecked(!rahmen->isChecked())
                                      : ErstesInRahmen(rahmen);
            return true;
        }
        // Disabled tabs are skipped. A tab bar without a matching tab lets the search go on to the
        // next widget.
        if (auto* reiter = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < reiter->count(); ++i) {
                if (!reiter->isTabEnabled(i) || Zugriffstaste(reiter->tabText(i)) != zeichen)
                    continue;
                if (!nurPruefen)
                    reiter->setCurrentIndex(i);
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Returns the character after the first '&' that is not part of a pair. Example: "A&&B &Cut" skips
// the pair at index 1 and returns 'c' from index 6. A lone trailing '&' gives null.
QChar Zugriffstaste(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

bool ZugriffstasteAusloesen(QWidget* fenster, QChar taste) {
    return ZugriffstastenVorrang::ZugriffstasteAusloesen(fenster, taste.toLower(), false);
}

QString TastenText(const QKeySequence& taste) {
    QString text = taste.toString(QKeySequence::PortableText);
    static const std::pair<const char*, const char*> namen[] = {
        {"Ctrl+", "Strg+"},    {"Shift+", "Umschalt+"}, {"PgUp", "Bild auf"},
        {"PgDown", "Bild ab"}, {"Home", "Pos1"},        {"End", "Ende"},
        {"Del", "Entf"},       {"Ins", "Einfg"},        {"Return", "Eingabe"}};
    for (const auto& [englisch, deutsch] : namen)
        text.replace(QLatin1String(englisch), QString::fromUtf8(deutsch));
    return text;
}

void TooltipMitTaste(QWidget* steuerelement, const QKeySequence& taste) {
    const QString zusatz = QStringLiteral(" (%1)").arg(TastenText(taste));
    QString tipp = steuerelement->toolTip();
    // A tooltip that already ends in " (key)" stays as it is. A blank one becomes only the key
    // text; any other gets the suffix.
    if (!tipp.endsWith(zusatz))
        steuerelement->setToolTip(tipp.trimmed().isEmpty() ? TastenText(taste) : tipp + zusatz);
}

QShortcut* Tastenkuerzel(QWidget* bereich, const QKeySequence& taste,
                         std::function<void()> handlung) {
    auto* kuerzel = new QShortcut(taste, bereich);
    // The shortcut fires only while the focus is in bereich or its children, so different child
    // windows may bind the same key.
    kuerzel->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(kuerzel, &QShortcut::activated, bereich,
                     [handlung = std::move(handlung)] { handlung(); });
    return kuerzel;
}

QShortcut* Tastenkuerzel(QWidget* bereich, const QKeySequence& taste, QAbstractButton* knopf) {
    TooltipMitTaste(knopf, taste);
    // QPointer makes a shortcut that outlives its button do nothing. A hidden or disabled button
    // is not clicked.
    return Tastenkuerzel(bereich, taste, [knopf = QPointer<QAbstractButton>(knopf)] {
        if (knopf && knopf->isVisible() && knopf->isEnabled())
            knopf->click();
    });
}

void ZugriffstastenVorrangInstallieren() {
    // Created once and owned by qApp. A call made before the QApplication exists does nothing, so
    // a later call can still install the filter.
    static ZugriffstastenVorrang* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ZugriffstastenVorrang(qApp);
    qApp->installEventFilter(filter);
}

} // namespace kalvento::shell
