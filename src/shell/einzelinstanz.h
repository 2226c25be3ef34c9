#pragma once
// Refuses a second running instance of the program for the same user and program
// directory. A lock left by a crashed instance is recognised as stale (its process is
// gone) and taken over.

#include <QLockFile>
#include <QString>
#include <memory>

namespace kalvento::shell {

class Einzelinstanz {
public:
    explicit Einzelinstanz(const QString& programmverzeichnis);
    bool sperren(); // false: another instance holds the lock
    QString pfad() const { return m_pfad; }

private:
    QString m_pfad;
    std::unique_ptr<QLockFile> m_sperre;
};

} // namespace kalvento::shell
