/*
 * Loads the company logo. A blank path gives a null image without logging, and a relative path is
 * resolved against the program directory. A missing or unreadable file is reported through
 * einmalMelden, and the caller gets a null image. A picture larger than LogoHoechstePixel on
 * either side is scaled down with its aspect ratio kept, first through the reader and then again
 * after reading.
 */
#include "logo.h"

#include "dberror.h"
#include "logbuch.h"
#include "programmumgebung.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QSet>

namespace kalvento::berichte {

namespace {

// Each unreadable logo is reported once per run, not on every printed page or document.
void einmalMelden(const QString& pfad, const QString& grund) {
    // Shared by all calls and threads for the whole process. The path is recorded before the
    // message is written, so a second call with the same path returns at once. Logging happens
    // after the lock is released.
    static QMutex sperre;
    static QSet<QString> gemeldet;
    {
        QMutexLocker halten(&sperre);
        if (gemeldet.contains(pfad))
            return;
        gemeldet.insert(pfad);
    }
    const QString text = QStringLiteral("Das Logo %1 kann nicht geladen werden: %2")
                             .arg(QDir::toNativeSeparators(pfad), grund);
    // If logging reports failure, the text goes to qWarning instead.
    if (!data::FehlerProtokollieren(data::DbError(data::Fehlernummer::DateiNichtGefunden, text),
                                    QStringLiteral("Fehler Bericht Drucken"),
                                    QStringLiteral("LogoLaden")))
        qWarning("%s", qPrintable(text));
}

} // namespace

QImage LogoLaden(const QString& pfad) {
    if (pfad.trimmed().isEmpty())
        return QImage();
    const QString datei = QFileInfo(pfad).isRelative()
                              ? QDir(data::Programmverzeichnis()).absoluteFilePath(pfad)
                              : pfad;
    if (!QFileInfo(datei).isFile()) {
        einmalMelden(datei, QStringLiteral("Die Datei ist nicht vorhanden."));
        return QImage();
    }
    QImageReader leser(datei);
    leser.setAutoTransform(true);
    // The size comes from the file header, before any decoding. If it is unknown, scaling is left
    // to the check after reading. Example: 1600×1200 is read as 800×600.
    const QSize groesse = leser.size();
    if (groesse.isValid() &&
        (groesse.width() > LogoHoechstePixel || groesse.height() > LogoHoechstePixel))
        leser.setScaledSize(
            groesse.scaled(LogoHoechstePixel, LogoHoechstePixel, Qt::KeepAspectRatio));
    QImage bild = leser.read();
    if (bild.isNull()) {
        einmalMelden(datei, leser.errorString());
        return QImage();
    }
    // Formats that ignore the scaled size are scaled here.
    if (bild.width() > LogoHoechstePixel || bild.height() > LogoHoechstePixel)
        bild = bild.scaled(LogoHoechstePixel, LogoHoechstePixel, Qt::KeepAspectRatio,
                           Qt::SmoothTransformation);
    return bild;
}

} // namespace kalvento::berichte
