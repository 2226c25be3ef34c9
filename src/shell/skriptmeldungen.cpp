/*
 * Implements the scripted message service. Every call first appends an Eintrag to m_gezeigt, then
 * takes and removes the front of the queue for its kind: questions, inputs, paths or retries.
 * Questions with and without Abbrechen share one queue, and open, save and folder dialogs share
 * the path queue, so answers must be queued in the order the code under test asks. An empty queue
 * gives a fixed default instead of blocking.
 */
#include "skriptmeldungen.h"

namespace kalvento::shell {

QStringList SkriptMeldungsdienst::texte() const {
    QStringList texte;
    for (const Eintrag& e : m_gezeigt)
        texte << e.text;
    return texte;
}

const SkriptMeldungsdienst::Eintrag& SkriptMeldungsdienst::letzte() const {
    // Callers must have shown something first; the assert catches an empty record in debug builds.
    Q_ASSERT(!m_gezeigt.isEmpty());
    return m_gezeigt.last();
}

void SkriptMeldungsdienst::leeren() {
    m_gezeigt.clear();
    m_fragen.clear();
    m_eingaben.clear();
    m_dateien.clear();
    m_wiederholen.clear();
}

bool SkriptMeldungsdienst::wiederholen(const QString& text, const QString& titel) {
    // Recorded with a warning icon. With no queued retry the answer is false, the same as
    // Abbrechen.
    m_gezeigt.append({Art::Wiederholen, titel, text, Symbol::Warnung, false});
    if (m_wiederholen.empty())
        return false;
    const bool antwort = m_wiederholen.front();
    m_wiederholen.pop_front();
    return antwort;
}

void SkriptMeldungsdienst::meldung(const QString& text, Symbol symbol, const QString& titel) {
    m_gezeigt.append({Art::Meldung, titel, text, symbol, false});
}

// Shared by frage and frageMitAbbrechen, so one antworteJa serves whichever of the two questions
// comes first.
std::optional<Antwort> SkriptMeldungsdienst::naechsteAntwort() {
    if (m_fragen.empty())
        return std::nullopt;
    const Antwort antwort = m_fragen.front();
    m_fragen.pop_front();
    return antwort;
}

bool SkriptMeldungsdienst::frage(const QString& text, const QString& titel, bool neinVorbelegt) {
    m_gezeigt.append({Art::Frage, titel, text, Symbol::Frage, neinVorbelegt});
    const std::optional<Antwort> antwort = naechsteAntwort();
    // With no queued answer the default button wins: neinVorbelegt true gives false, otherwise
    // true. Only a queued Ja gives true, so a queued Abbrechen counts as Nein.
    return antwort ? *antwort == Antwort::Ja : !neinVorbelegt;
}

Antwort SkriptMeldungsdienst::frageMitAbbrechen(const QString& text, const QString& titel) {
    m_gezeigt.append({Art::FrageMitAbbrechen, titel, text, Symbol::Frage, false});
    // An empty queue answers Ja here, unlike the busy-database question.
    return naechsteAntwort().value_or(Antwort::Ja);
}

std::optional<QString> SkriptMeldungsdienst::eingabe(const QString& text, const QString& titel,
                                                     const QString&) {
    m_gezeigt.append({Art::Eingabe, titel, text, Symbol::Keins, false});
    if (m_eingaben.empty())
        return std::nullopt;
    const Eingabeantwort antwort = m_eingaben.front();
    m_eingaben.pop_front();
    // A queued cancel and an empty queue both give nullopt. The vorgabe argument is ignored, so a
    // default value is never returned by itself.
    if (!antwort.ok)
        return std::nullopt;
    return antwort.wert;
}

// With nothing queued the result is an empty path, as a cancelled dialog returns.
QString SkriptMeldungsdienst::naechsteDatei() {
    if (m_dateien.empty())
        return QString();
    const QString pfad = m_dateien.front();
    m_dateien.pop_front();
    return pfad;
}

QString SkriptMeldungsdienst::dateiOeffnen(const QString& titel, const QString& verzeichnis,
                                           const QString&) {
    // The start folder is kept in the text field of the record, so tests can check where the
    // dialog would open.
    m_gezeigt.append({Art::DateiOeffnen, titel, verzeichnis, Symbol::Keins, false});
    return naechsteDatei();
}

QString SkriptMeldungsdienst::dateiSpeichern(const QString& titel, const QString& vorschlag,
                                             const QString&) {
    m_gezeigt.append({Art::DateiSpeichern, titel, vorschlag, Symbol::Keins, false});
    return naechsteDatei();
}

QString SkriptMeldungsdienst::verzeichnisWaehlen(const QString& titel, const QString& verzeichnis) {
    m_gezeigt.append({Art::Verzeichnis, titel, verzeichnis, Symbol::Keins, false});
    return naechsteDatei();
}

SkriptMeldungsdienst* SkriptMeldungenInstallieren() {
    // The cast holds only if SetzeMeldungsdienst returns the object it was given. The unique_ptr
    // is moved into the setter, so the caller gets a pointer it does not own.
    return static_cast<SkriptMeldungsdienst*>(
        SetzeMeldungsdienst(std::make_unique<SkriptMeldungsdienst>()));
}

} // namespace kalvento::shell
