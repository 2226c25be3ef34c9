/*
 * Keeps the reminder state in one function-local static: the time of the next check and an
 * installed callback. ErinnerungPruefen runs the callback on each tick, but only when one has been
 * set.
 */
#include "erinnerung.h"

namespace kalvento::shell {

namespace {
struct Erinnerung {
    QDateTime naechste;
    std::function<void()> pruefung;
};
Erinnerung& Zustand() {
    static Erinnerung zustand;
    return zustand;
}
} // namespace

QDateTime NaechsteErinnerungspruefung() {
    return Zustand().naechste;
}

void SetzeNaechsteErinnerungspruefung(const QDateTime& zeitpunkt) {
    Zustand().naechste = zeitpunkt;
}

void SetzeErinnerungspruefung(std::function<void()> pruefung) {
    Zustand().pruefung = std::move(pruefung);
}

void ErinnerungPruefen() {
    if (Zustand().pruefung)
        Zustand().pruefung();
}

} // namespace kalvento::shell
