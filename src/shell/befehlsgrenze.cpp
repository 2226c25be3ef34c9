#include "befehlsgrenze.h"

#include "dberror.h"
#include "logbuch.h"
#include "meldungsdienst.h"

#include <QApplication>
#include <QDateTime>
#include <exception>

namespace kalvento::shell {

namespace {

// Nested commands (a command that opens a window whose set-up runs a command) leave the
// cursor to the outermost one.
int& Tiefe() {
    static int tiefe = 0;
    return tiefe;
}

struct TiefeZaehlen {
    TiefeZaehlen() { ++Tiefe(); }
    ~TiefeZaehlen() { --Tiefe(); }
};

void WartecursorZuruecknehmen() {
    if (Tiefe() > 1)
        return;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void Protokollieren(const QString& funktionsname, int nummer, const QString& text) {
    // The log is best effort here: when the database itself fails, the message still shows.
    try {
        data::LogbuchSchreiben(nummer, text, QStringLiteral("Befehl abgebrochen"), funktionsname,
                               QDateTime::currentDateTime());
    } catch (...) {
    }
}

} // namespace

QString BelegteDatenbankText() {
    return QStringLiteral("Die Datenbank wird gerade von einer anderen Arbeitsstation "
                          "benutzt.\nBitte versuchen Sie es in einem Augenblick noch einmal.");
}

void BefehlsfehlerMelden(const QString& funktionsname, int nummer, const QString& text) {
    Protokollieren(funktionsname, nummer, text);
    WartecursorZuruecknehmen();
    Meldung(QStringLiteral("Fehler ist aufgetreten: \n") + text, Symbol::Fehler,
            QStringLiteral("FEHLER"));
}

bool BefehlAusfuehren(const QString& funktionsname, const std::function<void()>& arbeit) {
    TiefeZaehlen tiefe;
    for (;;) {
        try {
            arbeit();
            return true;
        } catch (const data::DbError& fehler) {
            if (fehler.nummer() == data::Fehlernummer::DateiGesperrt) {
                // Not logged: writing the log row would wait for the same lock once more
                // and freeze the window for the whole busy wait again.
                WartecursorZuruecknehmen();
                if (Wiederholen(BelegteDatenbankText()))
                    continue;
                return false;
            }
            BefehlsfehlerMelden(funktionsname, fehler.nummer(), fehler.text());
        } catch (const std::exception& fehler) {
            BefehlsfehlerMelden(funktionsname, -1, QString::fromLocal8Bit(fehler.what()));
        } catch (...) {
            BefehlsfehlerMelden(funktionsname, -1, QStringLiteral("Unbekannter Fehler"));
        }
        return false;
    }
}

} // namespace kalvento::shell
