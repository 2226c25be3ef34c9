// The program: start-up as the shell defines it, then the main window's event loop.
// The program directory is the executable's directory unless given with
// --programmverzeichnis DIR or its alias --verzeichnis DIR (both modes accept both), or the
// environment variable KALVENTO_PROGRAMMVERZEICHNIS.
// With --bericht it writes or prints one report instead and opens no window; with
// --datenverknuepfung it opens the linking window (local file or server) instead of the login.
#include "anwendung.h"
#include "arbeitsberichtfenster.h"
#include "berichtkommandozeile.h"
#include "berichtvorschaudrucken.h"
#include "fensterverwaltung.h"
#include "frmmdi.h"
#include "meldungsdienst.h"
#include "programmstart.h"
#include "programmumgebung.h"
#include "rechnungsfenster.h"
#include "serverkennwort.h"
#include "stammdatenfenster.h"
#include "statuszeile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QIcon>
#include <QStyleFactory>
#include <cstring>

using namespace kalvento;

namespace {

bool istBerichtsaufruf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--bericht") == 0 || std::strncmp(argv[i], "--bericht=", 10) == 0)
            return true;
    return false;
}

// "kalvento --bericht … --pdf datei.pdf" writes or prints a report without any window,
// so it also runs from scripts on a machine without a display.
int berichtAusgeben(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    shell::ServerKennwortQuelleInstallieren(); // a server's password from the keyring
    return berichte::BerichtKommandozeile(anwendung.arguments()).value_or(2);
}

} // namespace

int main(int argc, char** argv) {
    if (istBerichtsaufruf(argc, argv))
        return berichtAusgeben(argc, argv);
    shell::Anwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmar Kalvento 2010"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption verzeichnis = berichte::ProgrammverzeichnisOption();
    parser.addOption(verzeichnis);
    const QCommandLineOption verknuepfen(
        QStringLiteral("datenverknuepfung"),
        QStringLiteral("Öffnet die Datenverknüpfung (lokale Datenbank oder Datenbankserver) "
                       "statt der Anmeldung."));
    parser.addOption(verknuepfen);
    parser.process(app);
    if (parser.isSet(verzeichnis))
        data::SetzeProgrammverzeichnis(parser.value(verzeichnis));

    shell::SetzeMeldungsdienst(std::make_unique<shell::QtMeldungsdienst>());
    shell::StatuszeilenHinweisInstallieren();
    masterdata::StammdatenFensterRegistrieren();
    workreports::ArbeitsberichtFensterRegistrieren();
    invoicing::RechnungsFensterRegistrieren();
    // The report runner shows its previews as child windows of the main window. (It prints
    // on the printer chosen in "&Druckereinrichtung" through the data layer's setting.)
    berichte::VorschauAnzeigen() = [](QWidget* vorschau) {
        if (!shell::KindfensterAnzeigen(vorschau))
            vorschau->show();
    };

    shell::Programmstart start;
    if (parser.isSet(verknuepfen))
        start.verknuepfungVerlangen();
    if (start.ausfuehren() == shell::Startergebnis::Beenden)
        return 0;
    return app.exec();
}
