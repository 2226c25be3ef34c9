/*
 * Runs the bank statement import from the command line, without a window. It parses --bankimport
 * and --anwender, checks that the database can be opened and holds UmsatzHerkunft, then takes the
 * password from the environment or from one line of standard input. After login and a rights check
 * it imports through BankauszugEinlesen and prints the result, and each outcome returns its own
 * Bankimportausgang code. Console input and output come through Bankimportkonsole; the
 * one-argument overload wires it to stdout, stderr and KennwortzeileLesen.
 */
#include "bankimportkommandozeile.h"

#include "anmeldung.h"
#include "bankimport.h"
#include "berichtkommandozeile.h"
#include "database.h"
#include "logbuch.h"
#include "programmumgebung.h"
#include "sitzung.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

using namespace kalvento::data;

namespace kalvento::journal {

namespace {

// When this variable is set, its value is used as the password even if empty, and standard input
// is never read.
const QString Kennwortvariable = QStringLiteral("KALVENTO_KENNWORT");

// One line of standard input; at a terminal asked for on stderr and not shown while typed.
std::optional<QString> KennwortzeileLesen(const QString& anwender) {
#ifdef Q_OS_UNIX
    // Only at a terminal are the prompt shown and echo switched off; piped input is read as it
    // comes, without a prompt.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios vorher{};
    if (terminal) {
        std::fprintf(stderr, "%s", qPrintable(QStringLiteral("Kennwort für %1: ").arg(anwender)));
        std::fflush(stderr);
        if (::tcgetattr(STDIN_FILENO, &vorher) == 0) {
            termios ohneEcho = vorher;
            ohneEcho.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &ohneEcho);
        }
    }
#endif
    std::string zeile;
    // std::getline drops the line's '\n'; the password never appears on screen.
    const bool gelesen = bool(std::getline(std::cin, zeile));
#ifdef Q_OS_UNIX
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &vorher);
        // The newline stands in for the Enter that was not echoed, so later output starts on a
        // fresh line.
        std::fputs("\n", stderr);
    }
#endif
    // nullopt only when input ended before any character; an empty line gives an empty password,
    // which the login then judges.
    if (!gelesen && zeile.empty())
        return std::nullopt;
    // A '\r' left by a Windows line end would otherwise become part of the password.
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.pop_back();
    return QString::fromStdString(zeile);
}

// The user's name as stored, when the user may record incoming invoices and bank turnover
// (or is an administrator); nullopt otherwise.
std::optional<QString> BerechtigterAnwender(const QString& anwender) {
    Database db = OpenDatabase();
    // COLLATE NOCASE lets "tester" match "Tester"; the stored spelling is returned so the log and
    // UmsatzHerkunft record the name as it stands in Anwender.
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Anwender, ErstellenEingangsrechnungen, AdminRechte FROM Anwender "
                       "WHERE Anwender = ? COLLATE NOCASE"),
        dbOpenSnapshot, 0, {anwender});
    // The first matching row with either right decides; rows without both rights are passed over.
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Fields(1).toBool() || rs.Fields(2).toBool())
            return rs.Fields(0).toString();
    return std::nullopt;
}

} // namespace

bool IstBankimportAufruf(const QStringList& argumente) {
    // Import mode is recognised anywhere among the arguments, in both forms "--bankimport DATEI"
    // and "--bankimport=DATEI".
    return std::any_of(argumente.begin(), argumente.end(), [](const QString& a) {
        return a == QLatin1String("--bankimport") || a.startsWith(QLatin1String("--bankimport="));
    });
}

QString BankimportKommandozeileHilfe() {
    return QStringLiteral("Aufruf: kalvento --bankimport DATEI --anwender NAME\n"
                          "                 [--programmverzeichnis VERZEICHNIS]\n"
                          "Das Kennwort steht in der Umgebungsvariablen KALVENTO_KENNWORT oder "
                          "wird als Zeile\n"
                          "von der Standardeingabe gelesen.\n");
}

int BankimportKommandozeile(const QStringList& argumente, Bankimportkonsole& konsole) {
    using namespace Bankimportausgang;
    const auto fehler = [&](const QString& text) { konsole.fehler << text << Qt::endl; };

    QCommandLineParser parser;
    // ParseAsLongOptions makes "-bankimport" read the same as "--bankimport".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {"bankimport", "Kontoauszug (camt.053) oder ZIP-Datei mit Kontoauszügen", "DATEI"},
        {"anwender", "Anwender, der sich anmeldet", "NAME"},
    });
    const QCommandLineOption verzeichnis = berichte::ProgrammverzeichnisOption();
    // A non-empty result is the parser's complaint; it is shown together with the usage text.
    if (const QString falsch = berichte::KommandozeileZerlegen(parser, argumente);
        !falsch.isEmpty()) {
        fehler(falsch + '\n' + BankimportKommandozeileHilfe());
        return FalscheArgumente;
    }
    const QString datei = parser.value(QStringLiteral("bankimport"));
    // Trimming makes a name of blanks count as missing.
    const QString anwender = parser.value(QStringLiteral("anwender")).trimmed();
    if (datei.isEmpty()) {
        fehler(QStringLiteral("Bitte die Datei des Kontoauszugs angeben.\n") +
               BankimportKommandozeileHilfe());
        return FalscheArgumente;
    }
    if (anwender.isEmpty()) {
        fehler(QStringLiteral("Das Einlesen speichert Daten und braucht eine Anmeldung: bitte den "
                              "Anwender mit --anwender NAME angeben.\n") +
               BankimportKommandozeileHilfe());
        return FalscheArgumente;
    }
    // The directory must be set before the first OpenDatabase below, which would otherwise look in
    // the default place.
    if (parser.isSet(verzeichnis))
        SetzeProgrammverzeichnis(parser.value(verzeichnis));

    // Without a database there is no login and no log: say so instead of refusing the user.
    try {
        // This database is opened only for the check and closes at the end of the block, before
        // login opens its own.
        Database db = OpenDatabase();
        // A database without UmsatzHerkunft cannot take the import, so the user is sent to start
        // the program once with its window.
        if (!db.TableExists(QStringLiteral("UmsatzHerkunft"))) {
            fehler(QStringLiteral("Die Datenbank ist älter als dieses Programm. Bitte das Programm "
                                  "einmal mit Fenster starten, damit es die Datenbank "
                                  "aktualisiert."));
            return DatenbankFehlt;
        }
    } catch (const DbError& f) {
        fehler(QStringLiteral("Die Datenbank kann nicht geöffnet werden: %1 Bitte das "
                              "Programmverzeichnis mit --verzeichnis angeben.")
                   .arg(f.text()));
        return DatenbankFehlt;
    }

    std::optional<QString> kennwort;
    if (qEnvironmentVariableIsSet(qPrintable(Kennwortvariable)))
        kennwort = qEnvironmentVariable(qPrintable(Kennwortvariable));
    else
        kennwort = konsole.kennwortzeile(anwender);
    if (!kennwort) {
        fehler(QStringLiteral("Kein Kennwort angegeben: bitte in der Umgebungsvariablen %1 oder "
                              "als Zeile auf der Standardeingabe.")
                   .arg(Kennwortvariable));
        return KeinZugang;
    }
    // The rights are checked only after a successful login, so a wrong password never reveals
    // whether the user may import.
    if (!shell::AnmeldungPruefen(anwender, *kennwort)) {
        fehler(QStringLiteral("Anmeldung abgelehnt: Anwender oder Kennwort ungültig."));
        return KeinZugang;
    }
    const std::optional<QString> berechtigt = BerechtigterAnwender(anwender);
    if (!berechtigt) {
        fehler(QStringLiteral("Der Anwender „%1“ hat kein Recht, Eingangsrechnungen und "
                              "Bankumsätze zu erfassen.")
                   .arg(anwender));
        return KeinZugang;
    }
    // These are set only after login and the rights check, before the import, so any error it logs
    // is attributed to this user and computer.
    AktuellerAnwender = *berechtigt; // for the log
    AktuellerComputer = shell::Computername();

    try {
        Database db = OpenDatabase();
        // The stored spelling of the name, not the one typed, is written as Anwender into
        // UmsatzHerkunft.
        const BankimportErgebnis ergebnis = BankauszugEinlesen(db, datei, *berechtigt);
        konsole.ausgabe << BankimportMeldung(ergebnis) << Qt::endl;
        return Erfolg;
    } catch (const DbError& f) {
        // A refused file is the user's input, not a fault of the program; the engine's
        // failures go into the log.
        if (f.engineCode() != 0)
            FehlerProtokollieren(f, QStringLiteral("Fehler beim Einlesen des Kontoauszugs"),
                                 QStringLiteral("BankauszugEinlesen"));
        fehler(f.text() + QStringLiteral("\nEs wurde nichts gespeichert."));
        return DateiAbgewiesen;
    }
}

int BankimportKommandozeile(const QStringList& argumente) {
    QTextStream ausgabe(stdout);
    QTextStream fehler(stderr);
    // KennwortzeileLesen is passed as the password reader; the two-argument overload accepts any
    // other reader with the same signature.
    Bankimportkonsole konsole{ausgabe, fehler, KennwortzeileLesen};
    return BankimportKommandozeile(argumente, konsole);
}

} // namespace kalvento::journal
