#pragma once
// The reminder state the main window owns and its timer's hook. The appointment book
// installs its check with SetzeErinnerungspruefung; the main window's timer calls it every
// 10 000 ms once a user has logged in.

#include <QDateTime>
#include <functional>

namespace kalvento::shell {

constexpr int ErinnerungsIntervallMs = 10000;

QDateTime NaechsteErinnerungspruefung();
void SetzeNaechsteErinnerungspruefung(const QDateTime& zeitpunkt);

void SetzeErinnerungspruefung(std::function<void()> pruefung);
void ErinnerungPruefen(); // one tick: runs the installed check, if any

} // namespace kalvento::shell
