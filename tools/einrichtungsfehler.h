#pragma once
// A refusal of the installation tool, with a German text for the user: a database file that
// exists already, a demo size out of range, a missing argument.

#include <QString>
#include <stdexcept>

namespace kalvento::installation {

class EinrichtungsFehler : public std::runtime_error {
public:
    explicit EinrichtungsFehler(const QString& text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const noexcept { return m_text; }

private:
    QString m_text;
};

} // namespace kalvento::installation
