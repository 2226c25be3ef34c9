/*
 * Builds the common controls with an object name, an optional tooltip and a parent that owns them.
 * Each factory passes its new control through benannt before applying its own settings.
 */
#include "feldbau.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kalvento::shell {

namespace {
template <typename Feld> Feld* benannt(Feld* feld, const QString& name, const QString& tipp) {
    feld->setObjectName(name);
    // An empty tip leaves the control's tooltip as it is.
    if (!tipp.isEmpty())
        feld->setToolTip(tipp);
    return feld;
}
} // namespace

QLineEdit* Zeile(const QString& name, QWidget* eltern, const QString& tipp) {
    return benannt(new QLineEdit(eltern), name, tipp);
}

QPlainTextEdit* Textfeld(const QString& name, QWidget* eltern, const QString& tipp) {
    auto* feld = benannt(new QPlainTextEdit(eltern), name, tipp);
    feld->setTabChangesFocus(true);
    return feld;
}

QComboBox* Liste(const QString& name, QWidget* eltern, const QString& tipp) {
    return benannt(new QComboBox(eltern), name, tipp);
}

QPushButton* Knopf(const QString& name, const QString& text, QWidget* eltern, const QString& tipp) {
    auto* knopf = benannt(new QPushButton(text, eltern), name, tipp);
    // Turning auto-default off means pressing Enter in a field of the window does not trigger this
    // button.
    knopf->setAutoDefault(false);
    return knopf;
}

QLabel* Beschriftung(const QString& text, QWidget* feld, QWidget* eltern) {
    auto* label = new QLabel(text, eltern);
    label->setBuddy(feld);
    return label;
}

int Zeichen(const QWidget* w, int anzahl) {
    // For example, an average character width of 7 px and anzahl 30 give 210 px.
    return w->fontMetrics().averageCharWidth() * anzahl;
}

void TextSetzen(QWidget* feld, const QString& text) {
    if (auto* zeile = qobject_cast<QLineEdit*>(feld)) {
        zeile->setText(text);
        // Moving the cursor to 0 makes a long text show its beginning instead of its end. Widgets
        // of other types are left untouched.
        zeile->setCursorPosition(0);
    } else if (auto* mehrzeilig = qobject_cast<QPlainTextEdit*>(feld)) {
        mehrzeilig->setPlainText(text);
    }
}

} // namespace kalvento::shell
