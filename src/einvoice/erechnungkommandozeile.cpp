/*
 * Runs the e-invoice export as a batch command: it takes over only when "--erechnung" is present,
 * checks the format, number, year and output file, builds the XRechnung XML or ZUGFeRD PDF and
 * saves it. Each failure prints a German message to stderr and returns one value of Ausgang, so a
 * script can tell bad arguments from a missing invoice or a failed write.
 */
#include "erechnungkommandozeile.h"

#include "berichtkommandozeile.h"
#include "dberror.h"
#include "erechnungxml.h"
#include "zugferdpdf.h"

#include <QCommandLineParser>
#include <QSaveFile>
#include <QTextStream>

namespace kalvento::einvoice {

namespace {

// The values are process exit codes; 1 and 3 are not used by this mode.
enum Ausgang {
    Erfolg = 0,
    FalscheArgumente = 2,
    KeineDaten = 4,
    NichtErstellt = 5,
    AusgabeFehler = 6
};

void fehlerAusgeben(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
}

// An option that is missing, not a whole number, or outside -32768..32767 prints the message and
// gives nullopt, so "--jahr 2026x" and "--nummer 70000" are both refused.
std::optional<int> zahl(const QCommandLineParser& parser, const QString& option) {
    bool ok = false;
    const int wert = parser.value(option).toInt(&ok);
    if (!parser.isSet(option) || !ok || wert < -32768 || wert > 32767) {
        fehlerAusgeben(
            QStringLiteral("Bitte --%1 mit einer ganzen Zahl angeben (erhalten: \"%2\").")
                .arg(option, parser.value(option)));
        return std::nullopt;
    }
    return wert;
}

} // namespace

QString ERechnungKommandozeileHilfe() {
    return QStringLiteral("Aufruf: kalvento --erechnung xrechnung|zugferd --nummer N --jahr J\n"
                          "                 --datei DATEI [--programmverzeichnis VERZEICHNIS]\n");
}

std::optional<int> ERechnungKommandozeile(const QStringList& arguments) {
    // Arguments without "--erechnung" or "--erechnung=..." give nullopt, which leaves them to the
    // caller.
    if (!std::any_of(arguments.begin(), arguments.end(), [](const QString& a) {
            return a == QLatin1String("--erechnung") || a.startsWith(QLatin1String("--erechnung="));
        }))
        return std::nullopt;

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {"erechnung", "Format: xrechnung oder zugferd", "FORMAT"},
        {"nummer", "Rechnungs- oder Gutschriftnummer", "N"},
        {"jahr", "Jahr", "J"},
        {"datei", "Ausgabedatei", "DATEI"},
    });
    if (const QString falsch = berichte::KommandozeileZerlegen(parser, arguments);
        !falsch.isEmpty()) {
        fehlerAusgeben(falsch + '\n' + ERechnungKommandozeileHilfe());
        return FalscheArgumente;
    }
    // Compared in lower case, so "XRechnung" and "ZUGFERD" pass, while the message quotes the
    // value as typed.
    const QString format = parser.value("erechnung").toLower();
    if (format != QLatin1String("xrechnung") && format != QLatin1String("zugferd")) {
        fehlerAusgeben(QStringLiteral("Unbekanntes E-Rechnungsformat \"%1\" (erlaubt: "
                                      "xrechnung, zugferd).\n")
                           .arg(parser.value("erechnung")) +
                       ERechnungKommandozeileHilfe());
        return FalscheArgumente;
    }
    // Both options are read before either is checked, so a call lacking both reports both at once.
    const auto nummer = zahl(parser, "nummer");
    const auto jahr = zahl(parser, "jahr");
    if (!nummer || !jahr)
        return FalscheArgumente;
    const QString datei = parser.value("datei");
    if (datei.isEmpty()) {
        fehlerAusgeben(QStringLiteral("Bitte die Ausgabedatei mit --datei angeben.\n") +
                       ERechnungKommandozeileHilfe());
        return FalscheArgumente;
    }
    // A non-empty answer here counts as "not made" (5), not as bad arguments.
    if (const QString fehlt = berichte::ProgrammverzeichnisUebernehmen(parser); !fehlt.isEmpty()) {
        fehlerAusgeben(fehlt);
        return NichtErstellt;
    }

    QByteArray inhalt;
    try {
        // The format is already checked, so anything but "zugferd" here is "xrechnung".
        inhalt = format == QLatin1String("zugferd") ? ZugferdPdf(*nummer, *jahr)
                                                    : XRechnungXml(*nummer, *jahr);
    } catch (const data::DbError& fehler) {
        // A missing invoice is "no data"; anything else (what the e-invoice lacks, a database
        // that cannot be opened) means it was not made.
        fehlerAusgeben(fehler.text());
        return fehler.nummer() == data::Fehlernummer::KeinAktuellerDatensatz ? KeineDaten
                                                                             : NichtErstellt;
    }
    // QSaveFile writes to a temporary file and replaces DATEI only on commit, so a failed or short
    // write leaves an existing file untouched.
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly) || ziel.write(inhalt) != inhalt.size() || !ziel.commit()) {
        fehlerAusgeben(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                           .arg(datei, ziel.errorString()));
        return AusgabeFehler;
    }
    return Erfolg;
}

} // namespace kalvento::einvoice
