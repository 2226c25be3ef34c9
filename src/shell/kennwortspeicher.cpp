/*
 * Keeps one password per user name behind the Kennwortspeicher interface and a process-wide
 * current store. SchluesselbundKennwortspeicher turns each call into a QtKeychain job under the
 * service name from the settings and waits for it to finish; SpeicherKennwortspeicher keeps the
 * passwords in a hash. AktuellerKennwortspeicher creates the keychain store on first use, and
 * SetzeKennwortspeicher replaces the current store, destroying the previous one.
 */
#include "kennwortspeicher.h"

#include "einstellungen.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace kalvento::shell {

namespace {

const QString Dienst = QString::fromUtf8(EinstellungsName);

// Runs a keychain job to its end; the jobs report asynchronously.
bool Ausfuehren(QKeychain::Job& job) {
    QEventLoop schleife;
    QObject::connect(&job, &QKeychain::Job::finished, &schleife, &QEventLoop::quit);
    // The job lives on the caller's stack, so QtKeychain must not delete it when it finishes.
    job.setAutoDelete(false);
    job.start();
    // The nested loop processes events until the job finishes, so each call blocks its caller
    // while events keep being handled.
    schleife.exec();
    // Any error, including a missing entry, counts as failure; lesen then returns nullopt.
    return job.error() == QKeychain::NoError;
}

std::unique_ptr<Kennwortspeicher>& Speicher() {
    static std::unique_ptr<Kennwortspeicher> speicher;
    return speicher;
}

} // namespace

std::optional<QString> SchluesselbundKennwortspeicher::lesen(const QString& anwender) {
    QKeychain::ReadPasswordJob job(Dienst);
    job.setKey(anwender);
    // Refuses QtKeychain's fallback outside the keyring, so without a keyring the job fails.
    job.setInsecureFallback(false);
    if (!Ausfuehren(job))
        return std::nullopt;
    return job.textData();
}

bool SchluesselbundKennwortspeicher::schreiben(const QString& anwender, const QString& kennwort) {
    QKeychain::WritePasswordJob job(Dienst);
    job.setKey(anwender);
    job.setInsecureFallback(false);
    job.setTextData(kennwort);
    return Ausfuehren(job);
}

void SchluesselbundKennwortspeicher::loeschen(const QString& anwender) {
    QKeychain::DeletePasswordJob job(Dienst);
    job.setKey(anwender);
    job.setInsecureFallback(false);
    // The result is ignored; deleting an entry that does not exist is not reported.
    Ausfuehren(job);
}

std::optional<QString> SpeicherKennwortspeicher::lesen(const QString& anwender) {
    // An unavailable store behaves exactly like one with no entry.
    if (!m_verfuegbar || !m_kennwoerter.contains(anwender))
        return std::nullopt;
    return m_kennwoerter.value(anwender);
}

bool SpeicherKennwortspeicher::schreiben(const QString& anwender, const QString& kennwort) {
    if (!m_verfuegbar)
        return false;
    m_kennwoerter.insert(anwender, kennwort);
    return true;
}

void SpeicherKennwortspeicher::loeschen(const QString& anwender) {
    // Removes even while unavailable; the hash is empty then unless filled earlier.
    m_kennwoerter.remove(anwender);
}

Kennwortspeicher& AktuellerKennwortspeicher() {
    if (!Speicher())
        Speicher() = std::make_unique<SchluesselbundKennwortspeicher>();
    return *Speicher();
}

Kennwortspeicher* SetzeKennwortspeicher(std::unique_ptr<Kennwortspeicher> speicher) {
    // A null argument puts a fresh keychain store back instead of leaving none.
    Speicher() =
        speicher ? std::move(speicher) : std::make_unique<SchluesselbundKennwortspeicher>();
    return Speicher().get();
}

} // namespace kalvento::shell
