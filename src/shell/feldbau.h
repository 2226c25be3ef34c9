#pragma once
// The named controls every window builds its fields from: the object name is the control's
// name in the code and in the tests ("txtKunde(3)"), the tooltip its status-bar hint.
//
//     txtName = Zeile(QStringLiteral("txtName"), rahmen, "Name des Kunden");
//     raster->addWidget(Beschriftung("&Name:", txtName, rahmen), 0, 0);
//     txtName->setMaximumWidth(Zeichen(this, 30));

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kalvento::shell {

QLineEdit* Zeile(const QString& name, QWidget* eltern, const QString& tipp = QString());
// A multi-line field; Tab leaves it instead of typing a tab.
QPlainTextEdit* Textfeld(const QString& name, QWidget* eltern, const QString& tipp = QString());
QComboBox* Liste(const QString& name, QWidget* eltern, const QString& tipp = QString());
// A button that Enter in a field does not press.
QPushButton* Knopf(const QString& name, const QString& text, QWidget* eltern,
                   const QString& tipp = QString());
// A label whose access key moves the focus to the field.
QLabel* Beschriftung(const QString& text, QWidget* feld, QWidget* eltern);
// The width of anzahl average characters of the widget's font.
int Zeichen(const QWidget* w, int anzahl);
// Puts a text into a line edit (showing its beginning) or a multi-line field.
void TextSetzen(QWidget* feld, const QString& text);

} // namespace kalvento::shell
