#pragma once
// The reminder check the main window's timer runs every ten seconds once a user has logged
// in (shell/erinnerung.h keeps the moment of the next check). A tick does nothing before
// that moment; from then on it asks Terminholen for the logged-in user's appointments due
// at now plus 15 minutes. When one is due it shows
//     "Es steht ein Termin an!" … "Diese Meldung erhalten Sie in 30 Min. wieder"
// and, once the message is closed, sets the next check to the appointment's interval
// later. Moments are full dates and times, so a check due after midnight waits for it.
// While the message is open the timer keeps ticking: those ticks do nothing.
//
// The clock is replaceable, so tests can run the check at any moment:
//     SetzeErinnerungsuhr([&] { return jetzt; });
//     ErinnerungJetztPruefen();

#include "termine.h"

#include <QDateTime>
#include <functional>

namespace kalvento::appointments {

using Erinnerungsuhr = std::function<QDateTime()>;

// nullptr (or an empty function) restores QDateTime::currentDateTime.
void SetzeErinnerungsuhr(Erinnerungsuhr uhr);
QDateTime ErinnerungsJetzt();

// The reminder's text for an appointment's times and interval.
QString Erinnerungstext(const Terminerinnerung& erinnerung);

// One tick of the timer; true when a reminder was shown.
bool ErinnerungJetztPruefen();

// The next check after a change of an appointment with a reminder: now plus its interval.
void ErinnerungVerschieben(int minuten);

} // namespace kalvento::appointments
