/*
 * Finds a window's input controls and handles them uniformly through qobject_cast checks:
 * Eingabefelder collects them, skipping any below a widget marked by KeineEingabefelder; Feldwert
 * reads each as text; FeldBearbeitbar locks or unlocks them, using read-only where the control
 * supports it and disabling otherwise. Feldstand stores values at one moment and compares them
 * later, and FeldGesperrt tells which controls count as display fields.
 */
#include "eingabefelder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace kalvento::shell {

namespace {

constexpr const char* KeineFelder = "kalventoKeineEingabefelder";

bool IstEingabefeld(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w)) {
        // the text part of a combo or spin box belongs to it
        const QWidget* eltern = w->parentWidget();
        return !qobject_cast<const QComboBox*>(eltern) &&
               !qobject_cast<const QAbstractSpinBox*>(eltern);
    }
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

bool InMarkiertemTeil(const QWidget* w, const QWidget* fenster) {
    // Checks w and its ancestors up to but not including fenster, so a mark on the window itself
    // excludes nothing.
    for (const QWidget* p = w; p && p != fenster; p = p->parentWidget())
        if (p->property(KeineFelder).toBool())
            return true;
    return false;
}

bool Gesperrt(const QWidget* feld) {
    if (auto* e = qobject_cast<const QLineEdit*>(feld))
        return e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(feld))
        return s->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(feld))
        return p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(feld))
        return t->isReadOnly();
    // Combo boxes, check boxes and option buttons have no read-only state here and never count as
    // locked by this test.
    return false;
}

} // namespace

QList<QWidget*> Eingabefelder(const QWidget* fenster) {
    QList<QWidget*> felder;
    for (QWidget* w : fenster->findChildren<QWidget*>())
        if (IstEingabefeld(w) && !InMarkiertemTeil(w, fenster))
            felder << w;
    return felder;
}

void KeineEingabefelder(QWidget* teil) {
    teil->setProperty(KeineFelder, true);
}

QString Feldwert(const QWidget* feld) {
    if (auto* e = qobject_cast<const QLineEdit*>(feld))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(feld))
        return c->currentText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(feld))
        return s->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(feld))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(feld))
        return t->toPlainText();
    // Check boxes and option buttons give "1" or "0"; a control of any other type gives an empty
    // string.
    if (auto* k = qobject_cast<const QAbstractButton*>(feld))
        return k->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

void FeldBearbeitbar(QWidget* feld, bool bearbeitbar) {
    const auto hintergrund = [feld, bearbeitbar] {
        QPalette palette = feld->palette();
        // The colour comes from the application palette, not the field's own, so any colour set on
        // the field earlier is replaced.
        const QPalette normal = QApplication::palette(feld);
        palette.setColor(QPalette::Base, bearbeitbar ? normal.color(QPalette::Base)
                                                     : normal.color(QPalette::Window));
        feld->setPalette(palette);
    };
    if (auto* e = qobject_cast<QLineEdit*>(feld)) {
        e->setReadOnly(!bearbeitbar);
        hintergrund();
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(feld)) {
        s->setReadOnly(!bearbeitbar);
        hintergrund();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(feld)) {
        p->setReadOnly(!bearbeitbar);
        hintergrund();
    } else if (auto* t = qobject_cast<QTextEdit*>(feld)) {
        t->setReadOnly(!bearbeitbar);
        hintergrund();
    } else {
        // lists, check boxes, option buttons and helper buttons cannot be read-only
        if (qobject_cast<QComboBox*>(feld))
            hintergrund();
        feld->setEnabled(bearbeitbar);
    }
}

void Feldstand::merken(const QList<QWidget*>& felder) {
    // Clears first, so each call replaces the whole snapshot.
    m_werte.clear();
    for (QWidget* feld : felder)
        m_werte.append({feld, Feldwert(feld)});
}

bool Feldstand::geaendert() const {
    for (const auto& [feld, wert] : m_werte)
        if (feld && Feldwert(feld) != wert)
            return true;
    return false;
}

bool FeldGesperrt(const QWidget* feld) {
    // WA_ForceDisabled is set only when the widget itself was disabled, not when it merely
    // inherits disabling from a disabled parent.
    return Gesperrt(feld) || feld->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace kalvento::shell
