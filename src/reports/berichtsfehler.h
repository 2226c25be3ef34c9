#pragma once
// Failures of the report outputs (printer, PDF file) with the codes the reports answer,
// and the messages the user sees for them.

#include <QString>
#include <stdexcept>

namespace kalvento::berichte {

namespace Berichtsfehlercode {
constexpr int DruckenNichtMoeglich = 8558; // no printer, or the chosen one is gone (also 1)
constexpr int ZuWenigSpeicher = 7;
constexpr int ExportDateiVorhanden = 8512;
constexpr int ZugriffVerweigert = 8513; // PDF target cannot be written
constexpr int DateiInBenutzung = 8515;
constexpr int UngueltigeFormatVorlage = 8516; // export to anything but a PDF file
constexpr int Druckfehler = 8555;             // the printer failed while printing
constexpr int SchriftartFehlt = 8556;
constexpr int DruckerInitialisierung = 8557; // the printer could not be started
} // namespace Berichtsfehlercode

class Berichtsfehler : public std::runtime_error {
public:
    Berichtsfehler(int code, const QString& text)
        : std::runtime_error(text.toStdString()), m_code(code), m_text(text) {}
    int code() const noexcept { return m_code; }
    const QString& text() const noexcept { return m_text; } // the engine's own German text

private:
    int m_code;
    QString m_text;
};

// The message for a code ("" for codes without one of their own).
QString BerichtsfehlerMeldung(int code);

// Shows what the user sees for a failure: the code's message and, unless the code
// suppresses it, the engine's own text (every other code shows only the engine's text).
void BerichtsfehlerMelden(const Berichtsfehler& fehler);

} // namespace kalvento::berichte
