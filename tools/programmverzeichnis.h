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
// <verzeichnis>/kalvento.ini; the folder DB and both files are for the owner only (0700,
// 0600). Database and configuration are built beside their targets and moved into place
// with rename() only when complete, so a failure (also: the key cannot be stored) leaves an
// existing database and configuration untouched. Without ersetzen an existing database is
// refused; with it, a database another process holds locked is refused as well. Returns the
// path of the database file. Throws EinrichtungsFehler (refusals, German text) or DbError
// (engine failures).
QString ProgrammverzeichnisEinrichten(const Einrichtungsauftrag& auftrag);

} // namespace kalvento::installation
