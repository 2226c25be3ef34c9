#pragma once
// Reading an account statement from the command line, for scripts that fetch the bank's
// daily statements, with the same rules as the journal window and without any window:
//
//   KALVENTO_KENNWORT=… kalvento --bankimport auszug.xml --anwender NAME
//                       [--programmverzeichnis VERZEICHNIS]
//
// Writing data needs a login: the user's password comes from the environment variable
// KALVENTO_KENNWORT or, when it is not set, as one line from standard input (not shown
// while typed at a terminal); never from the command line, where every process could read
// it. The user needs the right to record incoming invoices (ErstellenEingangsrechnungen)
// or administrator rights.

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace kalvento::journal {

namespace Bankimportausgang {
constexpr int Erfolg = 0;
constexpr int FalscheArgumente = 2;
constexpr int KeinZugang = 7;      // login refused or no right
constexpr int DateiAbgewiesen = 8; // nothing was written
constexpr int DatenbankFehlt = 1;  // no usable database, as at the program's start
} // namespace Bankimportausgang

// Where the command talks to: the result line, the German errors, and the password line
// for the named user (nullopt when the input ended without one).
struct Bankimportkonsole {
    QTextStream& ausgabe;
    QTextStream& fehler;
    std::function<std::optional<QString>(const QString& anwender)> kennwortzeile;
};

// Whether the arguments ask for the statement import ("--bankimport").
bool IstBankimportAufruf(const QStringList& argumente);

// Runs the import the arguments describe (the first argument is the program's name) and
// returns the exit code of Bankimportausgang.
int BankimportKommandozeile(const QStringList& argumente, Bankimportkonsole& konsole);
// The same on the process's standard output, error and input.
int BankimportKommandozeile(const QStringList& argumente);

// The usage lines for the program's help.
QString BankimportKommandozeileHilfe();

} // namespace kalvento::journal
