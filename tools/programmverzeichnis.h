#pragma once
// Setting up a program directory: the database file DB/Daten.mdb (with demo data if asked)
// and the database password in the program's configuration file.

#include <QString>

namespace kalvento::installation {

struct Einrichtungsauftrag {
    QString verzeichnis;   // the program directory
    QString adminKennwort; // password of the user "Administrator"
    QString dbKennwort;    // password of the database file
    int demoUmfang = 0;    // 0: no demo data
    bool ersetzen = false; // overwrite an existing database file
};

// Writes <verzeichnis>/DB/Daten.mdb and stores the database password in
// <verzeichnis>/kalvento.ini. The file is built beside the target and moved into place only
// when complete, so a failure leaves an existing database untouched. Without ersetzen an
// existing database is refused. Returns the path of the database file. Throws
// EinrichtungsFehler (refusals, German text) or DbError (engine failures).
QString ProgrammverzeichnisEinrichten(const Einrichtungsauftrag& auftrag);

} // namespace kalvento::installation
