#include "einzelinstanz.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

namespace kalvento::shell {

Einzelinstanz::Einzelinstanz(const QString& programmverzeichnis) {
    QString benutzer = qEnvironmentVariable("USER");
    if (benutzer.isEmpty())
        benutzer = qEnvironmentVariable("USERNAME");
    const QByteArray schluessel =
        QCryptographicHash::hash(
            (benutzer + QLatin1Char('\n') + QDir(programmverzeichnis).canonicalPath()).toUtf8(),
            QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    // The user's runtime directory where the system provides one, else the temp directory.
    QString ordner;
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#else
    ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    m_pfad = QDir(ordner).filePath(
        QStringLiteral("kalvento-%1.lock").arg(QString::fromLatin1(schluessel)));
}

bool Einzelinstanz::sperren() {
    m_sperre = std::make_unique<QLockFile>(m_pfad);
    m_sperre->setStaleLockTime(0); // stale only when its process is gone, never by age
    return m_sperre->tryLock(0);
}

} // namespace kalvento::shell
