/*
 * Checks a list of controls for empty text. Each control that has a text turns yellow when it is
 * empty and gets its normal colour back when it is filled. When something is empty, the user is
 * shown how many fields are missing and the first empty control that is not a label gets the
 * focus. TextVon decides which controls take part, and Einfaerben changes just one palette role
 * per control.
 */
#include "pflichtfelder.h"

#include "meldungsdienst.h"
#include "programmumgebung.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

namespace kalvento::shell {

namespace {

// The text of a control that has one; nullopt for controls without a text.
std::optional<QString> TextVon(QWidget* feld) {
    if (auto* e = qobject_cast<QLineEdit*>(feld))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(feld))
        return c->currentText();
    if (auto* t = qobject_cast<QTextEdit*>(feld))
        return t->toPlainText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(feld))
        return p->toPlainText();
    // QAbstractSpinBox::text includes any prefix and suffix, so a spin box with a prefix never
    // counts as empty.
    if (auto* s = qobject_cast<QAbstractSpinBox*>(feld))
        return s->text();
    if (auto* l = qobject_cast<QLabel*>(feld))
        return l->text();
    return std::nullopt;
}

void Einfaerben(QWidget* feld, bool leer) {
    // Labels paint their window colour, input controls their base colour.
    const bool istLabel = qobject_cast<QLabel*>(feld) != nullptr;
    const QPalette::ColorRole rolle = istLabel ? QPalette::Window : QPalette::Base;
    QPalette palette = feld->palette();
    // The normal colour comes from the application palette for this widget class, so a colour the
    // control had been given before the check is not brought back.
    palette.setColor(rolle, leer ? PflichtfeldFarbe() : QApplication::palette(feld).color(rolle));
    feld->setPalette(palette);
    if (istLabel)
        feld->setAutoFillBackground(leer);
}

} // namespace

QColor PflichtfeldFarbe() {
    return QColor(255, 255, 132);
}

bool PflichtfelderPruefen(const QList<QWidget*>& felder) {
    int anzahl = 0;
    QWidget* erstesLeeres = nullptr;
    for (QWidget* feld : felder) {
        if (!feld)
            continue;
        const std::optional<QString> text = TextVon(feld);
        if (!text)
            continue;
        // Only a zero-length text counts as empty. A field holding only spaces counts as filled.
        const bool leer = text->isEmpty();
        Einfaerben(feld, leer);
        if (leer) {
            ++anzahl;
            // Labels are counted and coloured but are never given the focus.
            if (!erstesLeeres && !qobject_cast<QLabel*>(feld))
                erstesLeeres = feld;
        }
    }
    // With no empty control there is no message, and the caller is told to go on.
    if (anzahl == 0)
        return false;
    // Example: two empty fields give "Sie haben 2 Feld(er) nicht mit Daten gefüllt." followed by
    // the request to fill them in.
    Meldung(QStringLiteral("Sie haben %1 Feld(er) nicht mit Daten gefüllt.\n"
                           "Bitte tragen Sie dort Wert(e) ein, damit die Verarbeitung "
                           "fortgeführt werden kann.")
                .arg(anzahl),
            Symbol::Fehler, QString::fromUtf8(data::ProgrammTitel));
    if (erstesLeeres)
        erstesLeeres->setFocus(Qt::OtherFocusReason);
    // true tells the caller to stop before storing anything.
    return true;
}

} // namespace kalvento::shell
