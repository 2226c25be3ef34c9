// Another program holding the database: opens the file with the key of its program
// directory and keeps it locked for writing until its standard input closes.
//   sperrprozess <programmverzeichnis>

#include "backend.h"
#include "dberror.h"
#include "programmumgebung.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

using namespace kalvento::data;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    SetzeProgrammverzeichnis(args.at(1));
    QTextStream out(stdout);
    try {
        auto verbindung = openSqlCipher(DatenbankPfad(), DatenbankKennwort());
        verbindung->executeScript("BEGIN EXCLUSIVE");
        out << "gesperrt" << Qt::endl;
        char puffer[16];
        while (std::fgets(puffer, sizeof puffer, stdin)) {
        }
        verbindung->executeScript("ROLLBACK");
        return 0;
    } catch (const DbError& fehler) {
        out << "Fehler " << fehler.nummer() << " " << fehler.text() << Qt::endl;
        return 1;
    }
}
