#pragma once
// The one error boundary of the windows: every user command (menu entry, toolbar button,
// button, function list) runs through it, so no failure ever travels into Qt's event loop.
//
//     BefehlVerbinden(cmdSpeichern, &QPushButton::clicked, this, "frmKunden.Speichern",
//                     [this] { Speichern(); });
//     BefehlAusfuehren("frmMDI.FensterOeffnen", [&] { FensterOeffnen(name); });
//
// A data-layer error (DbError) or any std::exception of the work is written to the log
// under the function name and shown as "Fehler ist aufgetreten: …" (caption "FEHLER");
// wait cursors set during the command are taken back and the window stays usable. A busy
// database (3051: another workstation holds the file) is not logged but offered again:
// "Wiederholen" runs the whole command once more, "Abbrechen" ends it. The work must therefore
// leave nothing half-done when it throws (the data layer's transactions see to that).

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

namespace kalvento::shell {

// Runs one command; true when it ended without an error.
bool BefehlAusfuehren(const QString& funktionsname, const std::function<void()>& arbeit);

// Shows and logs a failure that reached the boundary (also used by the application's last
// resort for exceptions thrown outside a command).
void BefehlsfehlerMelden(const QString& funktionsname, int nummer, const QString& text);

// The text the user is asked when the database stays busy; answered "Wiederholen" or
// "Abbrechen".
QString BelegteDatenbankText();

// Connects a signal to a command that runs through the boundary. The signal's arguments
// are not passed on; a command that needs them calls BefehlAusfuehren itself.
template <typename Sender, typename Signal, typename Arbeit>
QMetaObject::Connection BefehlVerbinden(Sender* sender, Signal signal, const QObject* kontext,
                                        const QString& funktionsname, Arbeit arbeit) {
    return QObject::connect(sender, signal, kontext,
                            [funktionsname, arbeit = std::move(arbeit)]() mutable {
                                BefehlAusfuehren(funktionsname, [&arbeit] { arbeit(); });
                            });
}

} // namespace kalvento::shell
