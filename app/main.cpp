// The program: start-up as the shell defines it, then the main window's event loop.
// The program directory is the executable's directory unless given with
// --programmverzeichnis DIR or its alias --verzeichnis DIR (both modes accept both), or the
// environment variable KALVENTO_PROGRAMMVERZEICHNIS.
// With --bericht it writes or prints one report instead and opens no window, with
// --erechnung it writes the e-invoice of a printed invoice, also without a window, with
// --bankimport it reads an account statement after a login, also without a window; with
// --datenverknuepfung it opens the linking window (local file or server) instead of the login.
// --help (-h) lists every option in German. A start that cannot go on (no database, a second
// instance, an unusable schema) ends with exit code 1.
#include "anwendung.h"
#include "arbeitsberichtfenster.h"
#include "bankimportkommandozeile.h"
#include "berichtkommandozeile.h"
#include "berichtvorschaudrucken.h"
#include "erechnungkommandozeile.h"
#include "fensterverwaltung.h"
#include "frmmdi.h"
#include "journalfenster.h"
#include "katalogfenster.h"
#include "meldungsdienst.h"
#include "programmstart.h"
#include "programmumgebung.h"
#include "rechnungsfenster.h"
#include "serverkennwort.h"
#include "stammdatenfenster.h"
#include "statuszeile.h"
#include "terminfenster.h"
#include "uebersetzungen.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QStyleFactory>
#include <cstdio>
#include <cstring>

using namespace kalvento;

namespace {

bool istBerichtsaufruf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--bericht") == 0 || std::strncmp(argv[i], "--bericht=", 10) == 0)
            return true;
    return false;
}

bool istERechnungsaufruf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--erechnung") == 0 ||
            std::strncmp(argv[i], "--erechnung=", 12) == 0)
            return true;
    return false;
}

bool istBankimportaufruf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--bankimport") == 0 ||
            std::strncmp(argv[i], "--bankimport=", 13) == 0)
            return true;
    return false;
}

bool istHilfeaufruf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 ||
            std::strcmp(argv[i], "-?") == 0 || std::strcmp(argv[i], "--hilfe") == 0)
            return true;
    return false;
}

int hilfeAusgeben() {
    const QString hilfe =
        QStringLiteral(
            "Velmar Kalvento 2010 Professional – Büroprogramm für Dienstleister\n"
            "\n"
            "Aufruf: kalvento [Optionen]\n"
            "\n"
            "Optionen:\n"
            "  --verzeichnis VERZEICHNIS         Das Programmverzeichnis (mit DB/Daten.mdb);\n"
            "  --programmverzeichnis VERZEICHNIS gleichbedeutend. Ohne Angabe gilt die\n"
            "                                    Umgebungsvariable KALVENTO_PROGRAMMVERZEICHNIS,\n"
            "                                    sonst das Verzeichnis des Programms.\n"
            "  --datenverknuepfung               Öffnet die Datenverknüpfung (lokale Datenbank\n"
            "                                    oder Datenbankserver) statt der Anmeldung.\n"
            "  -h, --help                        Zeigt diese Hilfe an.\n"
            "\n"
            "Bericht ohne Fenster ausgeben (auch ohne Bildschirm, für Skripte):\n"
            "  --bericht NAME                    Der Bericht, der ausgegeben wird.\n"
            "  --nummer N                        Beleg-, Software- oder Projektnummer.\n"
            "  --jahr J                          Jahr des Belegs.\n"
            "  --monat M                         Monat 1 bis 12.\n"
            "  --anwender NAME                   Anwender (Übersichten und Statistiken).\n"
            "  --kopie                           Als Kopie kennzeichnen.\n"
            "  --mahnstufe S                     Mahnstufe 1 bis 3.\n"
            "  --pdf DATEI                       Schreibt den Bericht als PDF-Datei.\n"
            "  --drucken                         Druckt auf dem Standarddrucker.\n"
            "  --anzahl N                        Anzahl der Druckaufträge (mit --drucken).\n"
            "\n"
            "Kontoauszug ohne Fenster einlesen (camt.053, auch mehrere in einer ZIP-Datei):\n"
            "  --bankimport DATEI                Liest die gebuchten Umsätze des Kontoauszugs in\n"
            "                                    die Bankumsätze; schon eingelesene werden\n"
            "                                    übersprungen.\n"
            "  --anwender NAME                   Anwender, der sich anmeldet (Pflicht; er braucht\n"
            "                                    das Recht für Eingangsrechnungen oder\n"
            "                                    Administratorrechte). Das Kennwort steht in der\n"
            "                                    Umgebungsvariablen KALVENTO_KENNWORT oder wird\n"
            "                                    als eine Zeile von der Standardeingabe gelesen,\n"
            "                                    nie von der Befehlszeile.\n"
            "\n"
            "E-Rechnung einer gedruckten Rechnung oder Gutschrift ohne Fenster schreiben:\n"
            "  --erechnung FORMAT                xrechnung (XML, XRechnung 3.0) oder zugferd\n"
            "                                    (PDF mit eingebetteter E-Rechnung).\n"
            "  --nummer N --jahr J               Nummer und Jahr der Rechnung.\n"
            "  --datei DATEI                     Die Datei, die geschrieben wird.\n"
            "\n") +
        berichte::BerichtKommandozeileHilfe() + einvoice::ERechnungKommandozeileHilfe() +
        QStringLiteral("\n"
                       "Rückgabewerte: 0 beendet; 1 Start nicht möglich (keine Datenbank, das "
                       "Programm läuft schon,\n"
                       "Datenbank nicht verwendbar); mit --bericht 2 falsche Angaben, "
                       "3 unbekannter Bericht,\n"
                       "4 keine Daten, 5 Bericht nicht erstellt, 6 Ausgabe fehlgeschlagen;\n"
                       "mit --erechnung 2 falsche Angaben, 4 Rechnung nicht vorhanden,\n"
                       "5 E-Rechnung nicht erstellt (fehlende Angaben), 6 Ausgabe "
                       "fehlgeschlagen;\n"
                       "mit --bankimport 2 falsche Angaben, 7 Anmeldung abgelehnt oder kein "
                       "Recht,\n"
                       "8 Datei nicht eingelesen (kein Kontoauszug, beschädigt oder nicht "
                       "lesbar;\n"
                       "es wurde nichts gespeichert).\n");
    std::fputs(hilfe.toLocal8Bit().constData(), stdout);
    return 0;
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

// "kalvento --erechnung xrechnung --nummer N --jahr J --datei x.xml" writes the e-invoice of a
// printed invoice without any window.
int eRechnungSchreiben(int argc, char** argv) {
    // The ZUGFeRD PDF is the printed invoice: the runner needs fonts, so a (windowless)
    // graphical application as in the report mode.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    shell::ServerKennwortQuelleInstallieren(); // a server's password from the keyring
    return einvoice::ERechnungKommandozeile(anwendung.arguments()).value_or(2);
}

// "kalvento --bankimport auszug.xml --anwender NAME" reads an account statement without any
// window, for scripts that fetch the bank's statements.
int bankimportAusfuehren(int argc, char** argv) {
    QCoreApplication anwendung(argc, argv);
    shell::ServerKennwortQuelleInstallieren(); // a server's password from the keyring
    return journal::BankimportKommandozeile(anwendung.arguments());
}

} // namespace

int main(int argc, char** argv) {
    if (istHilfeaufruf(argc, argv))
        return hilfeAusgeben();
    if (istBerichtsaufruf(argc, argv))
        return berichtAusgeben(argc, argv);
    if (istERechnungsaufruf(argc, argv))
        return eRechnungSchreiben(argc, argv);
    if (istBankimportaufruf(argc, argv))
        return bankimportAusfuehren(argc, argv);
    shell::Anwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmar Kalvento 2010"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    shell::DeutscheQtTexteLaden(); // Qt's dialogs and context menus in German

    QCommandLineParser parser;
    const QCommandLineOption verzeichnis = berichte::ProgrammverzeichnisOption();
    parser.addOption(verzeichnis);
    const QCommandLineOption verknuepfen(
        QStringLiteral("datenverknuepfung"),
        QStringLiteral("Öffnet die Datenverknüpfung (lokale Datenbank oder Datenbankserver) "
                       "statt der Anmeldung."));
    parser.addOption(verknuepfen);
    if (!parser.parse(app.arguments())) {
        std::fputs(qPrintable(parser.errorText() +
                              QStringLiteral("\nkalvento --help zeigt alle Optionen.\n")),
                   stderr);
        return 2;
    }
    if (parser.isSet(verzeichnis))
        data::SetzeProgrammverzeichnis(parser.value(verzeichnis));

    shell::SetzeMeldungsdienst(std::make_unique<shell::QtMeldungsdienst>());
    shell::StatuszeilenHinweisInstallieren();
    masterdata::StammdatenFensterRegistrieren();
    workreports::ArbeitsberichtFensterRegistrieren();
    invoicing::RechnungsFensterRegistrieren();
    journal::JournalFensterRegistrieren();
    appointments::TerminFensterRegistrieren();
    catalogue::KatalogFensterRegistrieren();
    // The report runner shows its previews as child windows of the main window. (It prints
    // on the printer chosen in "&Druckereinrichtung" through the data layer's setting.)
    berichte::VorschauAnzeigen() = [](QWidget* vorschau) {
        if (!shell::KindfensterAnzeigen(vorschau))
            vorschau->show();
    };

    shell::Programmstart start;
    if (parser.isSet(verknuepfen))
        start.verknuepfungVerlangen();
    switch (start.ausfuehren()) {
    case shell::Startergebnis::Fehlgeschlagen:
        return 1;
    case shell::Startergebnis::Beenden:
        return 0;
    case shell::Startergebnis::Bereit:
    case shell::Startergebnis::WartetAufNeustart:
        break;
    }
    return app.exec();
}
