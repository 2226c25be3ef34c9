// kalvento-einrichten: writes the installation database of a program directory, or sets up
// the program's database on a PostgreSQL server.
//
//   kalvento-einrichten --verzeichnis <Programmverzeichnis> --admin-kennwort <Kennwort>
//                       [--db-kennwort <Kennwort>] [--demo <Umfang>] [--ersetzen]
//   kalvento-einrichten --server "host=… dbname=… user=…" --admin-kennwort <Kennwort>
//                       [--demo <Umfang>] [--verzeichnis <Programmverzeichnis>]
//   kalvento-einrichten --server "host=… dbname=… user=…" --uebernehmen <Programmverzeichnis>
//                       [--verzeichnis <Programmverzeichnis>]
//   kalvento-einrichten --server "host=… dbname=… user=…" --verzeichnis <Programmverzeichnis>
//                       (links the directory to a database set up before)
// The server's password comes from PGPASSWORD or ~/.pgpass, never from the command line.

#include "database.h"
#include "dberror.h"
#include "demodaten.h"
#include "einrichtungsfehler.h"
#include "programmumgebung.h"
#include "programmverzeichnis.h"
#include "serverinstallation.h"
#include "serververbindung.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace kalvento;

namespace {

// Links a program directory to the server: kalvento.ini names it as the data source.
void verzeichnisVerknuepfen(const QString& verzeichnis, const data::Serverzugang& zugang) {
    // mkpath also creates missing parent directories and succeeds when the directory already
    // exists, so an existing program directory is accepted.
    if (!QDir().mkpath(verzeichnis))
        throw installation::EinrichtungsFehler("Das Programmverzeichnis " + verzeichnis +
                                               " kann nicht angelegt werden.");
    // The absolute path is set before the save below, which writes kalvento.ini of this program
    // directory. KonfigurationsPfad in the message reports the same file.
    data::SetzeProgrammverzeichnis(QDir(verzeichnis).absolutePath());
    data::Datenquelle quelle;
    quelle.art = data::Datenbankart::Server;
    quelle.server = zugang;
    quelle.server.kennwort.clear(); // never written, whatever the command line said
    // When this fails, the server database is already complete, so the message only asks the user
    // to link the directory inside the program.
    if (!data::DatenquelleSpeichern(quelle))
        throw installation::EinrichtungsFehler(
            "Die Datenbank auf dem Server ist eingerichtet, aber die Verbindung kann nicht in " +
            data::KonfigurationsPfad() +
            " gespeichert werden. Bitte verknüpfen Sie das Programmverzeichnis im Programm "
            "(Datenverknüpfung).");
}

} // namespace

// Returns 0 on success and 1 on a parse error, a bad argument, an EinrichtungsFehler or a DbError.
// Other exceptions are not caught here.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("kalvento-einrichten");
    QTextStream fehler(stderr);
    QTextStream ausgabe(stdout);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Richtet die Datenbank DB/Daten.mdb eines Programmverzeichnisses oder die Datenbank des "
        "Programms auf einem PostgreSQL-Server ein.");
    parser.addHelpOption();
    const QCommandLineOption verzeichnis(
        "verzeichnis",
        "Programmverzeichnis (mit --server: wird mit der Serverdatenbank verknüpft).",
        "Verzeichnis");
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
    const QCommandLineOption server(
        "server",
        "Die Datenbank auf einem PostgreSQL-Server einrichten (libpq-Verbindung, z. B. "
        "\"host=server dbname=kalvento user=kalvento\"; Kennwort aus PGPASSWORD oder ~/.pgpass).",
        "Verbindung");
    const QCommandLineOption uebernehmen(
        "uebernehmen",
        "Mit --server: die lokale Datenbank dieses Programmverzeichnisses auf den Server "
        "kopieren.",
        "Programmverzeichnis");
    parser.addOptions(
        {verzeichnis, adminKennwort, dbKennwort, demo, ersetzen, server, uebernehmen});
    // parse() returns false on an unknown option or a missing option value instead of exiting, so
    // the error text goes to stderr with exit code 1.
    if (!parser.parse(app.arguments())) {
        fehler << parser.errorText() << "\n";
        return 1;
    }
    // showHelp prints the help and ends the process with code 0.
    if (parser.isSet("help"))
        parser.showHelp(0);
    // No positional arguments are accepted, and only the first stray one is reported.
    if (!parser.positionalArguments().isEmpty()) {
        fehler << "Unbekannte Angabe: " << parser.positionalArguments().first() << "\n";
        return 1;
    }

    // 0 means no demo data. Only the lower bound is checked here. For the local database,
    // auftragPruefen refuses a value above MaximalerDemoUmfang.
    int demoUmfang = 0;
    if (parser.isSet(demo)) {
        bool zahl = false;
        // toInt leaves zahl false for text such as "3x" or an empty value. "0" parses but fails
        // the < 1 test.
        demoUmfang = parser.value(demo).toInt(&zahl);
        if (!zahl || demoUmfang < 1) {
            fehler << "Der Umfang der Demodaten muss eine Zahl zwischen 1 und "
                   << installation::MaximalerDemoUmfang << " sein.\n";
            return 1;
        }
    }

    try {
        if (parser.isSet(server)) {
            // Both options concern only the encrypted local file, so server mode refuses them
            // rather than ignoring them.
            if (parser.isSet(dbKennwort) || parser.isSet(ersetzen))
                throw installation::EinrichtungsFehler(
                    "--db-kennwort und --ersetzen gelten nur für die lokale Datenbankdatei, "
                    "nicht mit --server.");
            if (parser.isSet(uebernehmen) && (parser.isSet(demo) || parser.isSet(adminKennwort)))
                throw installation::EinrichtungsFehler(
                    "Mit --uebernehmen kommen Anwender und Daten aus der lokalen Datenbank; "
                    "--demo und --admin-kennwort gelten dann nicht.");
            // Example: --server plus --verzeichnis alone gives true, which links a workstation.
            // Adding --admin-kennwort or --demo gives false, and the database is set up anew.
            const bool nurVerknuepfen = parser.isSet(verzeichnis) && !parser.isSet(uebernehmen) &&
                                        !parser.isSet(adminKennwort) && !parser.isSet(demo);
            // Without linking or copying, a new setup needs the administrator's password. An empty
            // value such as --admin-kennwort "" counts as missing.
            if (!nurVerknuepfen && !parser.isSet(uebernehmen) &&
                parser.value(adminKennwort).isEmpty())
                throw installation::EinrichtungsFehler(
                    "Bitte geben Sie das Kennwort des Administrators an (--admin-kennwort), um "
                    "die Datenbank neu einzurichten, --uebernehmen, um eine lokale Datenbank zu "
                    "kopieren, oder nur --verzeichnis, um ein Programmverzeichnis mit der "
                    "eingerichteten Datenbank zu verknüpfen.");
            // The connection is parsed once and used by all three server modes.
            const data::Serverzugang zugang = installation::ServerzugangAus(parser.value(server));
            if (nurVerknuepfen) {
                // A workstation joins a database set up before: it must hold the schema.
                data::Datenquelle quelle;
                quelle.art = data::Datenbankart::Server;
                quelle.server = zugang;
                // quelle still carries the password from zugang for this check. Only the copy that
                // verzeichnisVerknuepfen saves has it cleared.
                data::DatenquellePruefen(quelle);
                verzeichnisVerknuepfen(parser.value(verzeichnis), zugang);
                ausgabe << "Programmverzeichnis verknüpft: " << data::KonfigurationsPfad() << " ("
                        << zugang.bezeichnung() << ")\n";
                return 0;
            }
            if (parser.isSet(uebernehmen)) {
                // Example: three tables with 10, 0 and 5 rows print "3 Tabellen, 15 Zeilen".
                const data::Zeilenzahlen zahlen =
                    installation::DatenbankAufServerUebernehmen(parser.value(uebernehmen), zugang);
                qint64 zeilen = 0;
                for (qint64 anzahl : zahlen)
                    zeilen += anzahl;
                ausgabe << "Lokale Datenbank übernommen: " << zahlen.size() << " Tabellen, "
                        << zeilen << " Zeilen, jede Tabelle nachgezählt.\n";
            } else {
                // A demoUmfang of 0 sets up the database without demo data.
                installation::ServerdatenbankEinrichten(zugang, parser.value(adminKennwort),
                                                        demoUmfang);
                if (demoUmfang > 0)
                    ausgabe << "Demodaten im Umfang " << demoUmfang << " erzeugt.\n";
            }
            ausgabe << "Datenbank auf dem Server eingerichtet: " << zugang.bezeichnung() << "\n";
            // The directory is linked only after the server setup or copy has returned, so
            // kalvento.ini never names a server database that failed to set up.
            if (parser.isSet(verzeichnis)) {
                verzeichnisVerknuepfen(parser.value(verzeichnis), zugang);
                ausgabe << "Programmverzeichnis verknüpft: " << data::KonfigurationsPfad() << "\n";
            }
            return 0;
        }
        // Copying needs a target server, so --uebernehmen without --server is refused before any
        // local file is touched.
        if (parser.isSet(uebernehmen))
            throw installation::EinrichtungsFehler(
                "--uebernehmen braucht --server mit der Verbindung zur Serverdatenbank.");

        // Local mode. verzeichnis and adminKennwort may still be empty here; auftragPruefen,
        // inside ProgrammverzeichnisEinrichten, refuses them with a message naming the missing
        // option.
        installation::Einrichtungsauftrag auftrag;
        auftrag.verzeichnis = parser.value(verzeichnis);
        auftrag.adminKennwort = parser.value(adminKennwort);
        // Each installation gets its own key unless one is given; it is kept in kalvento.ini.
        auftrag.dbKennwort = parser.isSet(dbKennwort) ? parser.value(dbKennwort)
                                                      : data::ZufaelligesDatenbankKennwort();
        auftrag.ersetzen = parser.isSet(ersetzen);
        auftrag.demoUmfang = demoUmfang;
        // Returns the absolute path of DB/Daten.mdb that was written or replaced.
        const QString pfad = installation::ProgrammverzeichnisEinrichten(auftrag);
        ausgabe << "Datenbank eingerichtet: " << pfad << "\n";
        if (auftrag.demoUmfang > 0)
            ausgabe << "Demodaten im Umfang " << auftrag.demoUmfang << " erzeugt.\n";
        return 0;
    } catch (const installation::EinrichtungsFehler& f) {
        fehler << f.text() << "\n";
    } catch (const data::DbError& f) {
        // Engine errors are shown with their number so they can be told apart from refusals of the
        // tool itself.
        fehler << "Datenbankfehler " << f.nummer() << ": " << f.text() << "\n";
    }
    // Reached only after one of the two caught errors.
    return 1;
}
