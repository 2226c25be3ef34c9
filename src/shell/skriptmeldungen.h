#pragma once
// The scripted message service for tests: it records every message, question, input box
// and dialog (kind, caption, text, icon) and answers from queued answers instead of
// opening a window, so no test ever waits on a modal box.
//
//     auto* skript = SkriptMeldungenInstallieren();
//     skript->antworteJa();                      // the next question is answered "Ja"
//     ...click "Löschen"...
//     QCOMPARE(skript->letzte().text, "Anwender wurde gelöscht!");
//
// Without a queued answer a question takes its default button (as pressing Enter would),
// an input box, a file or folder dialog and a busy-database question count as cancelled.

#include "meldungsdienst.h"

#include <QList>
#include <QStringList>
#include <deque>

namespace kalvento::shell {

class SkriptMeldungsdienst : public Meldungsdienst {
public:
    enum class Art {
        Meldung,
        Frage,
        FrageMitAbbrechen,
        Eingabe,
        DateiOeffnen,
        DateiSpeichern,
        Verzeichnis,
        Wiederholen
    };
    struct Eintrag {
        Art art;
        QString titel;
        QString text;
        Symbol symbol = Symbol::Keins;
        bool neinVorbelegt = false; // questions only
    };

    // Answers for Yes/No questions and for questions with "Abbrechen" alike; "Abbrechen"
    // counts as "Nein" for a Yes/No question.
    void antworteJa() { m_fragen.push_back(Antwort::Ja); }
    void antworteNein() { m_fragen.push_back(Antwort::Nein); }
    void antworteAbbrechen() { m_fragen.push_back(Antwort::Abbrechen); }
    // The button by its text, as the tests' tables name it: "Ja", "Nein", else "Abbrechen".
    void antworte(const QString& knopf) {
        m_fragen.push_back(knopf == QLatin1String("Ja")     ? Antwort::Ja
                           : knopf == QLatin1String("Nein") ? Antwort::Nein
                                                            : Antwort::Abbrechen);
    }
    void antworteEingabe(const QString& wert) { m_eingaben.push_back({true, wert}); }
    void antworteEingabeAbbrechen() { m_eingaben.push_back({false, QString()}); }
    void antworteDatei(const QString& pfad) { m_dateien.push_back(pfad); }
    // "Wiederholen" for the next busy-database question; without it the answer is "Abbrechen".
    void antworteWiederholen() { m_wiederholen.push_back(true); }

    const QList<Eintrag>& gezeigt() const { return m_gezeigt; }
    QStringList texte() const;
    int anzahl() const { return int(m_gezeigt.size()); }
    const Eintrag& letzte() const; // only when something was shown
    void leeren();                 // forgets what was shown and every queued answer

    void meldung(const QString& text, Symbol symbol, const QString& titel) override;
    bool frage(const QString& text, const QString& titel, bool neinVorbelegt) override;
    Antwort frageMitAbbrechen(const QString& text, const QString& titel) override;
    std::optional<QString> eingabe(const QString& text, const QString& titel,
                                   const QString& vorgabe) override;
    QString dateiOeffnen(const QString& titel, const QString& verzeichnis,
                         const QString& filter) override;
    QString dateiSpeichern(const QString& titel, const QString& vorschlag,
                           const QString& filter) override;
    QString verzeichnisWaehlen(const QString& titel, const QString& verzeichnis) override;
    bool wiederholen(const QString& text, const QString& titel) override;

private:
    QString naechsteDatei();
    QList<Eintrag> m_gezeigt;
    std::optional<Antwort> naechsteAntwort();
    std::deque<Antwort> m_fragen;
    struct Eingabeantwort {
        bool ok;
        QString wert;
    };
    std::deque<Eingabeantwort> m_eingaben;
    std::deque<QString> m_dateien;
    std::deque<bool> m_wiederholen;
};

// Installs a fresh scripted service as the process-wide one and returns it.
SkriptMeldungsdienst* SkriptMeldungenInstallieren();

} // namespace kalvento::shell
