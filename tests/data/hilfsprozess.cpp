// A second process for the tests: holds the database file locked, or draws numbers.
//   hilfsprozess sperren <programmverzeichnis>   locks the file until stdin closes
//   hilfsprozess ziehen <programmverzeichnis> N   draws N numbers from "ReAus"
//   hilfsprozess journal <programmverzeichnis> M  sets the file's journal mode (WAL, DELETE),
//                                                 to measure draws under either
//   hilfsprozess sichern <programmverzeichnis> N   makes N backups one after the other
//                                                 (killed at random moments by a test)

#include "backend.h"
#include "database.h"
#include "datensicherung.h"
#include "nummernkreis.h"
#include "programmumgebung.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

using namespace kalvento::data;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    SetzeProgrammverzeichnis(args.at(2));
    QTextStream out(stdout);
    try {
        if (args.at(1) == "sichern") {
            const int anzahl = args.value(3).toInt();
            for (int i = 0; i < anzahl; ++i) {
                DatensicherungDurchfuehren(args.value(4), "Hilfsprozess", {});
                out << "gesichert" << Qt::endl;
            }
            return 0;
        }
        Database db = OpenDatabase();
        if (args.at(1) == "sperren") {
            db.ExecuteScript("BEGIN EXCLUSIVE");
            out << "gesperrt" << Qt::endl;
            char puffer[16];
            while (std::fgets(puffer, sizeof puffer, stdin)) {
            }
            db.ExecuteScript("ROLLBACK");
            return 0;
        }
        if (args.at(1) == "journal") {
            Recordset rs =
                db.OpenRecordset("PRAGMA journal_mode = " + args.value(3), dbOpenSnapshot);
            out << rs.Fields(0).toString() << "\n";
            return 0;
        }
        if (args.at(1) == "ziehen") {
            const int anzahl = args.value(3).toInt();
            for (int i = 0; i < anzahl; ++i)
                out << NummerkreisHolen("ReAus", 1) << "\n";
            return 0;
        }
    } catch (const DbError& fehler) {
        out << "Fehler " << fehler.nummer() << " " << fehler.text() << "\n";
        return 1;
    }
    return 2;
}
