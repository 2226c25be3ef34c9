#pragma once
// Writing or printing a report from the command line, for batch use and scripts, with the
// same runner as the windows:
//
//   kalvento --bericht rptRechnung --nummer 17 --jahr 2009 [--kopie] [--monat M]
//            [--anwender NAME] [--mahnstufe S] --pdf out.pdf
//
// (--drucken [--anzahl N] prints on the default printer instead; --programmverzeichnis DIR,
// or its alias --verzeichnis DIR, names the program directory with the database.) No
// window opens.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <optional>

namespace kalvento::berichte {

// nullopt when the arguments hold no "--bericht"; otherwise runs the export and returns
// the exit code: 0 done, 2 bad arguments, 3 unknown report, 4 no data, 5 the report could
// not be made (logged), 6 the output failed. Messages go to stderr in German. Needs a
// QGuiApplication for the fonts; creates an offscreen one when no application exists.
std::optional<int> BerichtKommandozeile(const QStringList& arguments);

// The program directory option, the same in the windowed program and the report mode:
// --programmverzeichnis DIR, with --verzeichnis DIR as its alias.
QCommandLineOption ProgrammverzeichnisOption();

// The usage text.
QString BerichtKommandozeileHilfe();

// Parses the arguments of one of the program's windowless modes (--bericht, --erechnung,
// --bankimport) with the program directory option added and a program name put in front
// when it is missing. Returns the German reason when they cannot be taken (an unknown option,
// a missing value, a stray argument), else an empty text.
QString KommandozeileZerlegen(QCommandLineParser& parser, QStringList argumente);

// Takes the program directory given with --programmverzeichnis and checks that a local
// database file is there (a server named in kalvento.ini answers for itself when opened).
// Returns the German reason when it is missing, else an empty text.
QString ProgrammverzeichnisUebernehmen(const QCommandLineParser& parser);

} // namespace kalvento::berichte
