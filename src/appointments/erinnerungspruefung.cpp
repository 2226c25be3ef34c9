/*
 * Runs one tick of the reminder check and keeps the state that ticks share: a replaceable clock
 * and a flag that is set while the modal reminder is open. A tick returns early while that flag is
 * set or while now is before the next-check moment that shell holds. Otherwise it asks Terminholen
 * for appointments due within the lead time. When one is due, it shows the message and then moves
 * the next check forward by that appointment's interval. ErinnerungVerschieben also moves the next
 * check when an appointment is changed in the window.
 */
#include "erinnerungspruefung.h"

#include "erinnerung.h"
#include "meldungsdienst.h"
#include "sitzung.h"

namespace kalvento::appointments {

namespace {

// Function-local static: the clock stays an empty function until SetzeErinnerungsuhr sets it.
Erinnerungsuhr& Uhr() {
    static Erinnerungsuhr uhr;
    return uhr;
}

// The message is modal: the timer's ticks meanwhile must not show a second one.
bool& MeldungOffen() {
    static bool offen = false;
    return offen;
}

// The lead time: 900 seconds.
constexpr int VorlaufSekunden = 15 * 60;

} // namespace

void SetzeErinnerungsuhr(Erinnerungsuhr uhr) {
    Uhr() = std::move(uhr);
}

QDateTime ErinnerungsJetzt() {
    // An empty std::function converts to false, so with no clock set the system time is used.
    return Uhr() ? Uhr()() : QDateTime::currentDateTime();
}

QString Erinnerungstext(const Terminerinnerung& e) {
    return QStringLiteral("Es steht ein Termin an!\r\nStarten Sie Ihren Terminplaner\r\n\r\n"
                          "Terminbeginn: ") +
           e.zeitBeginn + QStringLiteral("\r\nTermin-Ende : ") + e.zeitEnde +
           QStringLiteral("\r\n\r\nDiese Meldung erhalten Sie in ") + QString::number(e.intervall) +
           QStringLiteral(" Min. wieder");
}

bool ErinnerungJetztPruefen() {
    if (MeldungOffen())
        return false;
    const QDateTime jetzt = ErinnerungsJetzt();
    const QDateTime naechste = shell::NaechsteErinnerungspruefung();
    // An invalid moment means no check has been scheduled yet, so the first tick checks at once.
    if (naechste.isValid() && jetzt < naechste)
        return false;
    const QDateTime grenze = jetzt.addSecs(VorlaufSekunden);
    // The year and month come from now, and the limit is now plus 15 minutes. For example,
    // 04.03.2025 13:40 gives 13:55 on the same day. At 23:50 the limit is 00:05 on the next day,
    // but the year and month stay those of now.
    if (!Terminholen(jetzt.date().year(), jetzt.date().month(), AktuellerAnwender, grenze.date(),
                     grenze.time()))
        return false;
    const Terminerinnerung erinnerung = LetzteTerminerinnerung();
    {
        // The guard sets the flag for as long as the modal message is open, and it clears the flag
        // even if Meldung throws.
        struct Offen {
            Offen() { MeldungOffen() = true; }
            ~Offen() { MeldungOffen() = false; }
        } offen;
        shell::Meldung(Erinnerungstext(erinnerung), shell::Symbol::Information);
    }
    // Counted from the moment the message was closed.
    ErinnerungVerschieben(erinnerung.intervall);
    return true;
}

void ErinnerungVerschieben(int minuten) {
    // The qint64 cast keeps minutes × 60 from overflowing int. For example, 30 minutes gives 1800
    // seconds from now.
    shell::SetzeNaechsteErinnerungspruefung(ErinnerungsJetzt().addSecs(qint64(minuten) * 60));
}

} // namespace kalvento::appointments
