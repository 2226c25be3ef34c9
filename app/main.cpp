// Placeholder start-up: shows what the installation database holds.
#include "database.h"
#include "programmumgebung.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

using namespace kalvento::data;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (!QFile::exists(DatenbankPfad())) {
        out << "Datenbank fehlt: " << DatenbankPfad() << "\n";
        return 1;
    }
    try {
        Database db = OpenDatabase();
        Recordset tabellen = db.OpenRecordset(
            "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", dbOpenSnapshot);
        for (; !tabellen.Eof(); tabellen.MoveNext()) {
            const QString name = tabellen.Fields(0).toString();
            Recordset anzahl = db.OpenRecordset(
                QString("SELECT COUNT(*) FROM \"%1\"").arg(name), dbOpenSnapshot);
            out << name << ": " << anzahl.Fields(0).toInt() << "\n";
        }
    } catch (const DbError& fehler) {
        out << "Fehler " << fehler.nummer() << ": " << fehler.text() << "\n";
        return 1;
    }
    return 0;
}
