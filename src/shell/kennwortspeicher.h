#pragma once
// Where "Kennwort speichern" keeps the password: the operating system's keyring, never the
// settings store. Without a keyring the password is simply not remembered.
// Tests install a SpeicherKennwortspeicher (in memory) or one that reports no keyring.

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace kalvento::shell {

class Kennwortspeicher {
public:
    virtual ~Kennwortspeicher() = default;
    virtual std::optional<QString> lesen(const QString& anwender) = 0; // nullopt: none kept
    virtual bool schreiben(const QString& anwender,
                           const QString& kennwort) = 0; // false: no keyring
    virtual void loeschen(const QString& anwender) = 0;
};

// The system keyring through QtKeychain; every call waits for its job to finish.
class SchluesselbundKennwortspeicher : public Kennwortspeicher {
public:
    std::optional<QString> lesen(const QString& anwender) override;
    bool schreiben(const QString& anwender, const QString& kennwort) override;
    void loeschen(const QString& anwender) override;
};

// In memory; with verfuegbar false it behaves as a system without keyring.
class SpeicherKennwortspeicher : public Kennwortspeicher {
public:
    explicit SpeicherKennwortspeicher(bool verfuegbar = true) : m_verfuegbar(verfuegbar) {}
    std::optional<QString> lesen(const QString& anwender) override;
    bool schreiben(const QString& anwender, const QString& kennwort) override;
    void loeschen(const QString& anwender) override;

private:
    bool m_verfuegbar;
    QHash<QString, QString> m_kennwoerter;
};

Kennwortspeicher& AktuellerKennwortspeicher();
// nullptr restores the system keyring; returns the installed store.
Kennwortspeicher* SetzeKennwortspeicher(std::unique_ptr<Kennwortspeicher> speicher);

} // namespace kalvento::shell
