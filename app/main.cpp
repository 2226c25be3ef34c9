// The program: start-up as the shell defines it, then the main window's event loop.
// The program directory is the executable's directory unless given with
// --programmverzeichnis DIR (or the environment variable KALVENTO_PROGRAMMVERZEICHNIS).
#include "fensterverwaltung.h"
#include "frmmdi.h"
#include "meldungsdienst.h"
#include "programmstart.h"
#include "programmumgebung.h"
#include "statuszeile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QStyleFactory>

using namespace kalvento;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmar Kalvento 2010"));
    QApplication::setOrganizationName(QStringLiteral("Velmar Kalvento 2010"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption verzeichnis(QStringLiteral("programmverzeichnis"),
                                         QStringLiteral("Das Programmverzeichnis (mit DB/)."),
                                         QStringLiteral("verzeichnis"));
    parser.addOption(verzeichnis);
    parser.process(app);
    if (parser.isSet(verzeichnis))
        data::SetzeProgrammverzeichnis(parser.value(verzeichnis));

    shell::SetzeMeldungsdienst(std::make_unique<shell::QtMeldungsdienst>());
    shell::StatuszeilenHinweisInstallieren();
    shell::ShellFensterRegistrieren();

    shell::Programmstart start;
    if (start.ausfuehren() == shell::Startergebnis::Beenden)
        return 0;
    return app.exec();
}
