#pragma once
// The hint panel of the main window's status bar.
//
// StatuszeileSetzen(text) writes the panel; windows call it for fixed texts such as
// "Datensicherung durchführen...". The tooltip-on-focus hint needs no code in any window:
// StatuszeilenHinweisInstallieren() (done once by the program and by GUI tests) installs
// an application-wide event filter that writes a control's tooltip while it has the focus
// and " " (one blank) when it loses it. Kindfenster writes " " when a window closes.

#include <QObject>
#include <QString>
#include <functional>

namespace kalvento::shell {

void StatuszeileSetzen(const QString& text);
QString StatuszeileText(); // the text last written
// The main window's panel; without a target the text is only remembered.
void SetzeStatuszeilenZiel(std::function<void(const QString&)> ziel);

class StatuszeilenHinweis : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

void StatuszeilenHinweisInstallieren(); // once per application; further calls do nothing

} // namespace kalvento::shell
