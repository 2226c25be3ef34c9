/*
 * Subclasses QApplication only to wrap event delivery: notify forwards each event and reports any
 * escaping exception through BefehlsfehlerMelden under the name Anwendung.notify.
 */
#include "anwendung.h"

#include "befehlsgrenze.h"
#include "dberror.h"

#include <exception>

namespace kalvento::shell {

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const data::DbError& fehler) {
        BefehlsfehlerMelden(QStringLiteral("Anwendung.notify"), fehler.nummer(), fehler.text());
    } catch (const std::exception& fehler) {
        BefehlsfehlerMelden(QStringLiteral("Anwendung.notify"), -1,
                            QString::fromLocal8Bit(fehler.what()));
    } catch (...) {
        BefehlsfehlerMelden(QStringLiteral("Anwendung.notify"), -1,
                            QStringLiteral("Unbekannter Fehler"));
    }
    // After a caught exception, the event counts as not handled.
    return false;
}

} // namespace kalvento::shell
