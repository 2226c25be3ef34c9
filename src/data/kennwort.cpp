/*
 * Hashes and checks user passwords in libsodium's Argon2id string format. Both functions
 * upper-case the text first and initialise the library once before any call into it.
 */
#include "kennwort.h"

#include <sodium.h>
#include <stdexcept>

namespace kalvento::data {
namespace {
void ensureSodium() {
    // sodium_init returns 0 or 1 on success and -1 on failure. The static keeps that first result,
    // so after a failure every later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium konnte nicht initialisiert werden");
}
} // namespace

QString KennwortHashen(const QString& klartext) {
    ensureSodium();
    // The same upper-casing must happen in KennwortPruefen, or no stored hash would verify.
    const QByteArray kennwort = klartext.toUpper().toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(
            hash, kennwort.constData(), size_t(kennwort.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Zu wenig Speicher zum Verschlüsseln des Kennworts");
    // The library writes a NUL-terminated ASCII string, which fromLatin1 reads up to that NUL.
    return QString::fromLatin1(hash);
}

bool KennwortPruefen(const QString& klartext, const QString& hash) {
    ensureSodium();
    const QByteArray kennwort = klartext.toUpper().toUtf8();
    const QByteArray gespeichert = hash.toLatin1();
    // An empty stored hash never matches, whatever the typed text.
    if (gespeichert.isEmpty())
        return false;
    return crypto_pwhash_str_verify(gespeichert.constData(), kennwort.constData(),
                                    size_t(kennwort.size())) == 0;
}

} // namespace kalvento::data
