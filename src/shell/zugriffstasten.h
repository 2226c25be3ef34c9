#pragma once
// Access keys ("&Ausführen": Alt+A) of the child windows take precedence over the main
// window's menu titles: pressed in a child window that has a control with that key, the
// control acts at once (a button is pressed, a label's field or a tab is chosen), instead of
// Qt taking the key as ambiguous with a menu title and only focusing the button. Keys the
// window does not use still open the menus.
//
// Record windows walk their rows with Page Up / Page Down and Ctrl+Home / Ctrl+End even
// while a read-only field has the focus.
//
// Installed once for the application by the first child window.

#include <QChar>
#include <QKeySequence>
#include <QString>
#include <functional>

class QAbstractButton;
class QShortcut;
class QWidget;

namespace kalvento::shell {

// The access key of a caption ("&Ausführen" → 'a'), lower case; a null QChar when it has
// none ("&&" is a literal "&").
QChar Zugriffstaste(const QString& text);

// Runs what the access key taste does in fenster; false when no visible, enabled control
// there has it.
bool ZugriffstasteAusloesen(QWidget* fenster, QChar taste);

void ZugriffstastenVorrangInstallieren();

// A key as a German keyboard labels it: "Strg+S", "Bild ab", "Strg+Pos1".
QString TastenText(const QKeySequence& taste);

// A shortcut active while the focus is inside bereich; it runs handlung.
QShortcut* Tastenkuerzel(QWidget* bereich, const QKeySequence& taste,
                         std::function<void()> handlung);
// The same for a button: pressed when visible and enabled; its tooltip names the key
// ("Neuen Kunden anlegen (Strg+N)").
QShortcut* Tastenkuerzel(QWidget* bereich, const QKeySequence& taste, QAbstractButton* knopf);
void TooltipMitTaste(QWidget* steuerelement, const QKeySequence& taste);

} // namespace kalvento::shell
