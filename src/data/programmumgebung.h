#pragma once
// Where the program lives and what its installation configured: the program directory,
// the database file below it and the database password from the configuration file.

#include <QString>

namespace kalvento::data {

constexpr const char* ProgrammTitel = "Velmar Kalvento 2010 Professional";
constexpr const char* StandardDatenbankKennwort = "kvo2958rbh";

// The per-user settings store: organisation and application name. Without an organisation
// the store would land in a folder named "Unknown Organization".
constexpr const char* EinstellungsOrganisation = "Velmar";
constexpr const char* EinstellungsAnwendung = "Velmar Kalvento 2010";

// The directory of the executable unless set (tests and tools set it), or the environment
// variable KALVENTO_PROGRAMMVERZEICHNIS.
QString Programmverzeichnis();
void SetzeProgrammverzeichnis(const QString& verzeichnis);
QString DatenbankPfad();      // Programmverzeichnis() + "/DB/Daten.mdb"
QString KonfigurationsPfad(); // Programmverzeichnis() + "/kalvento.ini"

// The database password: key "Datenbank/Kennwort" of the configuration file, else the
// installation's default.
QString DatenbankKennwort();
void SchreibeDatenbankKennwort(const QString& kennwort);

} // namespace kalvento::data
