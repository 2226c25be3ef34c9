#pragma once
// Backup and restore of the working database without ever putting it at risk.
//
// Every file this writes is first written beside its target under a temporary name,
// checked (opens with the key, the engine's integrity check, the row count of every table)
// and only then renamed into place and synced, so a failure or a kill at any moment leaves
// the previous file of that name complete. The working file "DB/Daten.mdb" is only read by
// a backup; a restore keeps it as a dated copy before the checked backup takes its name.

#include "dberror.h"

#include <QString>
#include <functional>

namespace kalvento::data {

// The file is open in a window of this program or locked by another workstation.
constexpr int DatenbankInBenutzung = Fehlernummer::DateiGesperrt;
// A file chosen for a restore that is no sound database of this program.
constexpr int KeineGueltigeSicherung = 3049;

// How many dated backups the backup folder keeps besides "Daten.tmp".
constexpr int SicherungsGenerationen = 10;
// The name of the copy into a folder of the user's choice.
constexpr const char* KopieDateiname = "Kalvento-2003.mdb";

struct Sicherungsergebnis {
    QString sicherung;  // "Backup/Daten.tmp"
    QString generation; // the dated backup of this run
    QString kopie;      // the copy in the chosen folder, empty without one
};

// Backs up the working database into Programmverzeichnis()/Backup (created when missing):
// "Daten.tmp", a dated generation "Daten_JJJJ-MM-TT_hh-mm-ss.mdb" (the oldest beyond
// SicherungsGenerationen removed), the old name "Daten.mdb" removed, and with kopierziel
// a copy "Kalvento-2003.mdb" there; then appends the history line for anwender to
// "Backup.txt". schritt is told the step that begins. Throws DbError: DatenbankInBenutzung
// (nothing changed), or another number with a German text.
Sicherungsergebnis DatensicherungDurchfuehren(const QString& kopierziel, const QString& anwender,
                                              const std::function<void(const QString&)>& schritt);

// The history line without its line break.
QString SicherungsprotokollZeile(const QString& anwender);

// Puts the backup file quelle in place of the working database. The file is checked first
// (KeineGueltigeSicherung with a German text when it does not open with the key, fails the
// integrity check or is no database of this program); the working file is kept as
// "DB/Daten_vor_Ruecksicherung_JJJJ-MM-TT_hh-mm-ss.mdb", whose path is returned. Refused
// with DatenbankInBenutzung while a handle of this process is open or another workstation
// holds the file. The program must be restarted afterwards.
QString DatensicherungZurueckspielen(const QString& quelle);

} // namespace kalvento::data
