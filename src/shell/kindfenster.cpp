/*
 * Implements what every child window shares: deletion on close, the unsaved-changes check, Enter
 * and Esc handling, first-show setup, and helpers for centring and twips conversion. StandMerken
 * snapshots the fields into m_stand and AenderungenOffen compares against it, but only while the
 * watch is on. VerlassenErlaubt and Abbrechen ask the save question from that result and call the
 * subclass hooks AenderungenSpeichern or AenderungenVerwerfen. closeEvent runs VerlassenErlaubt
 * first and remembers the size only when the close went through.
 */
#include "kindfenster.h"

#include "fensterschliessen.h"
#include "fensterverwaltung.h"
#include "meldungsdienst.h"
#include "statuszeile.h"
#include "tabreihenfolge.h"
#include "zugriffstasten.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

namespace kalvento::shell {

Kindfenster::Kindfenster(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    ZugriffstastenVorrangInstallieren();
}

void Kindfenster::Aufruf(const QString&) {}

QList<QWidget*> Kindfenster::Eingabefelder() const {
    return shell::Eingabefelder(this);
}

void Kindfenster::StandMerken() {
    // Snapshots whatever Eingabefelder returns, so a subclass overriding it changes what is
    // compared.
    m_stand.merken(Eingabefelder());
}

bool Kindfenster::AenderungenOffen() const {
    // With the watch off this is always false, so the window never asks.
    return m_ueberwachen && m_stand.geaendert();
}

bool Kindfenster::VerlassenErlaubt() {
    if (!AenderungenOffen())
        return true;
    switch (FrageMitAbbrechen(QString::fromUtf8(AenderungenSpeichernFrage))) {
    case Antwort::Ja:
        AenderungenSpeichern();
        // Leaving is allowed only when the save left no difference, that is when it called
        // StandMerken; a refused save keeps the user.
        return !AenderungenOffen();
    case Antwort::Nein:
        return true;
    case Antwort::Abbrechen:
        break;
    }
    return false;
}

void Kindfenster::setzeStandardKnopf(QPushButton* knopf) {
    m_standardKnopf = knopf;
}

void Kindfenster::setzeAbbrechenKnopf(QAbstractButton* knopf) {
    m_abbrechenKnopf = knopf;
}

void Kindfenster::Abbrechen() {
    if (AenderungenOffen()) {
        switch (FrageMitAbbrechen(QString::fromUtf8(AenderungenSpeichernFrage))) {
        case Antwort::Ja:
            AenderungenSpeichern();
            break;
        case Antwort::Nein:
            // StandMerken after discarding makes the restored fields count as unchanged even when
            // the subclass hook does nothing.
            AenderungenVerwerfen();
            StandMerken();
            break;
        case Antwort::Abbrechen:
            break;
        }
        // With changes, Esc only resolves the question; it never presses the cancel button or
        // closes.
        return;
    }
    // The cancel button must be visible and enabled; otherwise Esc closes only with
    // setzeEscSchliesst(true) and else does nothing.
    if (m_abbrechenKnopf && m_abbrechenKnopf->isVisibleTo(this) && m_abbrechenKnopf->isEnabled())
        m_abbrechenKnopf->click();
    else if (m_escSchliesst)
        FensterSchliessen(this);
}

void Kindfenster::keyPressEvent(QKeyEvent* ereignis) {
    // The keypad modifier is masked, so Enter on the numeric keypad counts as a plain Enter.
    const auto mod = ereignis->modifiers() & ~Qt::KeypadModifier;
    if (ereignis->key() == Qt::Key_Escape && mod == Qt::NoModifier) {
        Abbrechen();
        return;
    }
    if ((ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) &&
        mod == Qt::NoModifier) {
        // The button with the focus, else the default button.
        auto* knopf = qobject_cast<QPushButton*>(focusWidget());
        // When the focus is not on a push button, for example in a line edit, the default button
        // is pressed.
        if (!knopf)
            knopf = m_standardKnopf;
        if (knopf && knopf->isVisibleTo(this) && knopf->isEnabled()) {
            knopf->click();
            return;
        }
    }
    // Other keys, and Enter without a usable button, reach the base handler.
    QWidget::keyPressEvent(ereignis);
}

void Kindfenster::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // m_gezeigt limits this to the first show; later shows keep any tab order set since.
    if (!m_gezeigt) {
        m_gezeigt = true;
        TabreihenfolgeNachLayout(this);
        // A list is at least as wide as its longest entry, also entries filled in later.
        for (QComboBox* liste : findChildren<QComboBox*>())
            liste->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
}

QString Befehlsname(const QWidget* steuerelement) {
    QString fenster;
    // Starts at the parent: "cmdDelete" inside "frmKunden" gives "frmKunden.cmdDelete"; without a
    // named Kindfenster ancestor only the control's name is returned, and a null control gives an
    // empty name.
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
    if (!VerlassenErlaubt()) {
        // Ignoring keeps the window open, so it is not deleted either.
        ereignis->ignore();
        return;
    }
    QWidget::closeEvent(ereignis);
    // Size and status hint are updated only when the close was accepted.
    if (ereignis->isAccepted()) {
        FenstergroesseMerken(this);
        StatuszeileSetzen(QStringLiteral(" "));
    }
}

namespace {
double Dpi(const QWidget* bezug) {
    if (bezug)
        return bezug->logicalDpiY();
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchY();
    // Without a widget or a primary screen, 96 dpi is assumed.
    return 96.0;
}
} // namespace

int TwipsZuPixel(int twips, const QWidget* bezug) {
    // 1440 twips make an inch; at 96 dpi, 200 twips give 200 × 96 / 1440 = 13.33, rounded to 13
    // pixels.
    return qRound(twips * Dpi(bezug) / 1440.0);
}

int PixelZuTwips(int pixel, const QWidget* bezug) {
    // The reverse rounds too: 13 pixels at 96 dpi give 195 twips, not 200.
    return qRound(pixel * 1440.0 / Dpi(bezug));
}

void FormZentrieren(QWidget* fenster) {
    if (!fenster)
        return;
    const int abstand = TwipsZuPixel(200, fenster);
    // Accepts either the widget inside an MDI subwindow or the subwindow itself.
    auto* unterfenster = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
    if (!unterfenster)
        unterfenster = qobject_cast<QMdiSubWindow*>(fenster);
    if (unterfenster && unterfenster->mdiArea()) {
        const QSize flaeche = unterfenster->mdiArea()->viewport()->size();
        const QSize groesse = unterfenster->size();
        // Example: viewport 1000×700, subwindow 400×300, offset 13 gives (287, 187); a window
        // larger than the area is clamped to 0.
        unterfenster->move(qMax(0, flaeche.width() / 2 - groesse.width() / 2 - abstand),
                           qMax(0, flaeche.height() / 2 - groesse.height() / 2 - abstand));
        return;
    }
    QMdiArea* bereich = MdiBereich();
    // Outside MDI only top-level windows are moved, and only when a main MDI area exists.
    if (!bereich || !fenster->isWindow())
        return;
    // Global coordinates, because a top-level window is moved in screen coordinates.
    const QRect innen(bereich->viewport()->mapToGlobal(QPoint(0, 0)), bereich->viewport()->size());
    const QSize groesse = fenster->frameGeometry().size();
    fenster->move(qMax(innen.left(), innen.center().x() - groesse.width() / 2 - abstand),
                  qMax(innen.top(), innen.center().y() - groesse.height() / 2 - abstand));
}

} // namespace kalvento::shell
