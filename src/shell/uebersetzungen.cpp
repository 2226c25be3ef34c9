/*
 * Loads Qt's German qtbase translation once per process and sets German (Germany) as the default
 * locale.
 */
#include "uebersetzungen.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kalvento::shell {

bool DeutscheQtTexteLaden() {
    // The static pointer marks success. After a failed load it stays null, so a later call tries
    // again.
    static QTranslator* uebersetzer = nullptr;
    if (uebersetzer)
        return true;
    // Set before the load, so the default locale is German even when the translation file is
    // missing.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* neu = new QTranslator(QCoreApplication::instance());
    if (!neu->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator whose file failed to load is deleted rather than left on the application
        // object.
        delete neu;
        return false;
    }
    QCoreApplication::installTranslator(neu);
    uebersetzer = neu;
    return true;
}

} // namespace kalvento::shell
