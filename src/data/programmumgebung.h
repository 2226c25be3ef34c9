#pragma once
// Where the program lives and what its installation configured: the program directory,
// the database file below it and the database password from the configuration file.

#include <QString>

namespace kalvento::data {

constexpr const char* ProgrammTitel = "Velmar Kalvento 2010 Professional";
// The key of installations made before each installation got its own random key. A
// configuration file without a key still opens such a file with it.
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
// old installations' default.
QString DatenbankKennwort();
QString DatenbankKennwortAus(const QString& konfigurationsPfad);

// Stores the password in the configuration file (readable by the owner only); false when it
// could not be written and read back.
bool SchreibeDatenbankKennwort(const QString& kennwort);
bool DatenbankKennwortSpeichern(const QString& konfigurationsPfad, const QString& kennwort);

// A new random database key: 32 random bytes, written as 64 hexadecimal digits.
QString ZufaelligesDatenbankKennwort();

} // namespace kalvento::data
