// kalvento-einrichten: writes the installation database of a program directory.
//
//   kalvento-einrichten --verzeichnis <Programmverzeichnis> --admin-kennwort <Kennwort>
//                       [--db-kennwort <Kennwort>] [--demo <Umfang>] [--ersetzen]

#include "dberror.h"
#include "demodaten.h"
#include "einrichtungsfehler.h"
#include "programmumgebung.h"
#include "programmverzeichnis.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace kalvento;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("kalvento-einrichten");
    QTextStream fehler(stderr);
    QTextStream ausgabe(stdout);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Richtet die Datenbank DB/Daten.mdb eines Programmverzeichnisses ein.");
    parser.addHelpOption();
    const QCommandLineOption verzeichnis("verzeichnis", "Programmverzeichnis.", "Verzeichnis");
    const QCommandLineOption adminKennwort("admin-kennwort",
                                           "Kennwort des Anwenders Administrator.", "Kennwort");
    const QCommandLineOption dbKennwort(
        "db-kennwort", "Kennwort der Datenbankdatei (Vorgabe: ein neues Zufallskennwort).",
        "Kennwort");
    const QCommandLineOption demo("demo",
                                  QString("Demodaten im angegebenen Umfang (1 bis %1) erzeugen.")
                                      .arg(installation::MaximalerDemoUmfang),
                                  "Umfang");
    const QCommandLineOption ersetzen("ersetzen", "Eine vorhandene Datenbank ersetzen.");
    parser.addOptions({verzeichnis, adminKennwort, dbKennwort, demo, ersetzen});
    if (!parser.parse(app.arguments())) {
        fehler << parser.errorText() << "\n";
        return 1;
    }
    if (parser.isSet("help"))
        parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty()) {
        fehler << "Unbekannte Angabe: " << parser.positionalArguments().first() << "\n";
        return 1;
    }

    installation::Einrichtungsauftrag auftrag;
    auftrag.verzeichnis = parser.value(verzeichnis);
    auftrag.adminKennwort = parser.value(adminKennwort);
    // Each installation gets its own key unless one is given; it is kept in kalvento.ini.
    auftrag.dbKennwort =
        parser.isSet(dbKennwort) ? parser.value(dbKennwort) : data::ZufaelligesDatenbankKennwort();
    auftrag.ersetzen = parser.isSet(ersetzen);
    if (parser.isSet(demo)) {
        bool zahl = false;
        auftrag.demoUmfang = parser.value(demo).toInt(&zahl);
        if (!zahl || auftrag.demoUmfang < 1) {
            fehler << "Der Umfang der Demodaten muss eine Zahl zwischen 1 und "
                   << installation::MaximalerDemoUmfang << " sein.\n";
            return 1;
        }
    }

    try {
        const QString pfad = installation::ProgrammverzeichnisEinrichten(auftrag);
        ausgabe << "Datenbank eingerichtet: " << pfad << "\n";
        if (auftrag.demoUmfang > 0)
            ausgabe << "Demodaten im Umfang " << auftrag.demoUmfang << " erzeugt.\n";
        return 0;
    } catch (const installation::EinrichtungsFehler& f) {
        fehler << f.text() << "\n";
    } catch (const data::DbError& f) {
        fehler << "Datenbankfehler " << f.nummer() << ": " << f.text() << "\n";
    }
    return 1;
}
