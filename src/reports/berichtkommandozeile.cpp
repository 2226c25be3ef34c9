/*
 * Runs one report without a window. It checks for --bericht, parses the options with German
 * messages, and validates the numbers into Berichtsargumente. It then takes the program directory,
 * makes sure a QGuiApplication exists, builds the report, and writes it as PDF or prints it. Each
 * stage that fails writes to stderr and returns its own Ausgang code, so a script can tell bad
 * arguments from missing data or a failed output. KommandozeileZerlegen must run before
 * ProgrammverzeichnisUebernehmen, because only the first adds the directory option that the second
 * reads.
 */
#include "berichtkommandozeile.h"

#include "berichtsausgabe.h"
#include "berichtskatalog.h"
#include "berichtvorschaudrucken.h"
#include "datenquelle.h"
#include "programmumgebung.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

namespace kalvento::berichte {

namespace {

// These values are the process exit codes, so scripts depend on each number staying as it is.
enum Ausgang {
    Erfolg = 0,
    FalscheArgumente = 2,
    UnbekannterBericht = 3,
    KeineDaten = 4,
    BerichtFehler = 5,
    AusgabeFehler = 6
};

void fehlerAusgeben(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
}

// A whole number in [min, max]; nullopt (and a message) for anything else.
std::optional<int> zahl(const QCommandLineParser& parser, const QString& option, int standard,
                        int min, int max) {
    if (!parser.isSet(option))
        return standard;
    bool ok = false;
    const int wert = parser.value(option).toInt(&ok);
    // Both a non-number and an out-of-range number fail here: with min 0 and max 12, "--monat x"
    // fails toInt and "--monat 13" fails the range test. Either way the message names the allowed
    // range.
    if (!ok || wert < min || wert > max) {
        fehlerAusgeben(QStringLiteral("Ungültiger Wert für --%1: \"%2\" (erlaubt: %3 bis %4).")
                           .arg(option, parser.value(option))
                           .arg(min)
                           .arg(max));
        return std::nullopt;
    }
    return wert;
}

// The fonts need a QGuiApplication; a script has none yet.
void anwendungSicherstellen() {
    // Any existing application is kept, whatever its kind; the caller then checks that it is
    // really a QGuiApplication.
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The counts, argument array and application are static because QGuiApplication keeps
    // referring to argc and argv while it lives, and it has to outlive this call.
    static int argc = 1;
    static char name[] = "kalvento-bericht";
    static char* argv[] = {name, nullptr};
    static QGuiApplication anwendung(argc, argv);
}

QString berichtsnamen() {
    QStringList namen;
    for (const Berichtseintrag& e : Berichtskatalog())
        namen.append(e.name);
    return namen.join(QStringLiteral(", "));
}

} // namespace

QCommandLineOption ProgrammverzeichnisOption() {
    return QCommandLineOption(
        {QStringLiteral("programmverzeichnis"), QStringLiteral("verzeichnis")},
        QStringLiteral("Das Programmverzeichnis (mit DB/Daten.mdb)."),
        QStringLiteral("verzeichnis"));
}

QString KommandozeileZerlegen(QCommandLineParser& parser, QStringList argumente) {
    parser.addOption(ProgrammverzeichnisOption());
    // QCommandLineParser treats the first element as the program name. When the list is empty or
    // starts with an option, a name is put in front so that "--bericht" is not swallowed as the
    // name.
    if (argumente.isEmpty() || argumente.first().startsWith(QLatin1String("--")))
        argumente.prepend(QStringLiteral("kalvento"));
    if (!parser.parse(argumente)) {
        // The parser's own texts are English: say in German what is wrong.
        const QStringList unbekannt = parser.unknownOptionNames();
        if (!unbekannt.isEmpty())
            return QStringLiteral("Unbekannte Angabe: --%1")
                .arg(unbekannt.join(QStringLiteral(", --")));
        // With no unknown option, a trailing option is taken to be the one missing its value: "...
        // --pdf" gives "Nach --pdf fehlt der Wert."
        if (argumente.last().startsWith(QLatin1String("--")))
            return QStringLiteral("Nach %1 fehlt der Wert.").arg(argumente.last());
        return QStringLiteral("Die Angaben sind fehlerhaft (%1).").arg(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unerwartete Angabe: %1").arg(parser.positionalArguments().join(' '));
    return QString();
}

QString ProgrammverzeichnisUebernehmen(const QCommandLineParser& parser) {
    const QCommandLineOption verzeichnis = ProgrammverzeichnisOption();
    if (parser.isSet(verzeichnis))
        data::SetzeProgrammverzeichnis(parser.value(verzeichnis));
    if (data::KonfigurierteDatenquelle().art == data::Datenbankart::Lokal &&
        !QFileInfo(data::DatenbankPfad()).isFile())
        return QStringLiteral("Die Datenbank %1 wurde nicht gefunden. Bitte das "
                              "Programmverzeichnis mit --verzeichnis angeben.")
            .arg(data::DatenbankPfad());
    return QString();
}

QString BerichtKommandozeileHilfe() {
    return QStringLiteral("Aufruf: kalvento --bericht NAME [--nummer N] [--jahr J] [--monat M]\n"
                          "                 [--anwender NAME] [--kopie] [--mahnstufe S]\n"
                          "                 (--pdf DATEI.pdf | --drucken [--anzahl N])\n"
                          "                 [--programmverzeichnis VERZEICHNIS]\n"
                          "(--verzeichnis VERZEICHNIS ist gleichbedeutend mit "
                          "--programmverzeichnis.)\n"
                          "Berichte: ") +
           berichtsnamen() + '\n';
}

std::optional<int> BerichtKommandozeile(const QStringList& arguments) {
    // Cheap check before any parsing, covering both the "--bericht NAME" and "--bericht=NAME"
    // forms. Without either, nullopt leaves the arguments to the caller.
    if (!arguments.contains(QStringLiteral("--bericht")) &&
        !std::any_of(arguments.begin(), arguments.end(),
                     [](const QString& a) { return a.startsWith(QLatin1String("--bericht=")); }))
        return std::nullopt;

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {"bericht", "Name des Berichts", "NAME"},
        {"nummer", "Beleg-, Software- oder Projektnummer", "N"},
        {"jahr", "Jahr", "J"},
        {"monat", "Monat 1 bis 12", "M"},
        {"anwender", "Anwender", "NAME"},
        {"kopie", "als Kopie kennzeichnen"},
        {"mahnstufe", "Mahnstufe 1 bis 3", "S"},
        {"pdf", "PDF-Datei schreiben", "DATEI"},
        {"drucken", "auf dem Standarddrucker drucken"},
        {"anzahl", "Anzahl der Druckaufträge", "N"},
    });
    if (const QString falsch = KommandozeileZerlegen(parser, arguments); !falsch.isEmpty()) {
        fehlerAusgeben(falsch + '\n' + BerichtKommandozeileHilfe());
        return FalscheArgumente;
    }
    // Both set and neither set give equal isSet results, so this single comparison demands exactly
    // one output.
    if (parser.isSet("pdf") == parser.isSet("drucken")) {
        fehlerAusgeben(QStringLiteral("Bitte genau eine Ausgabe angeben: --pdf DATEI oder "
                                      "--drucken.\n") +
                       BerichtKommandozeileHilfe());
        return FalscheArgumente;
    }

    Berichtsargumente a;
    a.berichtsname = parser.value("bericht");
    a.anwender = parser.value("anwender");
    a.kopieSichtbar = parser.isSet("kopie");
    // All five values are read before any is tested, so every bad value prints its own message
    // before the single exit. Nummer and Jahr are limited to the signed 16-bit range, and
    // "--anzahl 0" is accepted and prints nothing.
    const auto nummer = zahl(parser, "nummer", 0, -32768, 32767);
    const auto jahr = zahl(parser, "jahr", 0, -32768, 32767);
    const auto monat = zahl(parser, "monat", 0, 0, 12);
    const auto mahnstufe = zahl(parser, "mahnstufe", 1, 0, 255);
    const auto anzahl = zahl(parser, "anzahl", 1, 0, 255);
    if (!nummer || !jahr || !monat || !mahnstufe || !anzahl)
        return FalscheArgumente;
    a.nummer = *nummer;
    a.jahr = *jahr;
    a.monat = *monat;
    a.mahnstufenID = *mahnstufe;

    // The catalog is checked before any database access, so an unknown name is reported even
    // without a program directory.
    if (!BerichtSuchen(a.berichtsname)) {
        fehlerAusgeben(QStringLiteral("Unbekannter Bericht \"%1\". Bekannte Berichte: %2.")
                           .arg(a.berichtsname, berichtsnamen()));
        return UnbekannterBericht;
    }
    // Without a database there is no error log either; say so instead of pointing to it.
    if (const QString fehlt = ProgrammverzeichnisUebernehmen(parser); !fehlt.isEmpty()) {
        fehlerAusgeben(fehlt);
        return BerichtFehler;
    }
    // The application is created only after all argument checks have passed. If a plain
    // QCoreApplication already exists, no QGuiApplication can be made and the cast below fails.
    anwendungSicherstellen();
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        fehlerAusgeben(QStringLiteral("Berichte brauchen eine grafische Anwendung "
                                      "(QGuiApplication)."));
        return BerichtFehler;
    }

    const Berichtslauf lauf = BerichtErstellen(a);
    switch (lauf.ergebnis) {
    case Berichtsergebnis::Erstellt:
        break;
    case Berichtsergebnis::KeineDaten:
        fehlerAusgeben(QStringLiteral("Für den Bericht %1 wurden keine Daten gefunden "
                                      "(Nummer %2, Jahr %3, Monat %4, Anwender \"%5\", "
                                      "Mahnstufe %6).")
                           .arg(a.berichtsname)
                           .arg(a.nummer)
                           .arg(a.jahr)
                           .arg(a.monat)
                           .arg(a.anwender)
                           .arg(a.mahnstufenID));
        return KeineDaten;
    case Berichtsergebnis::UnbekannterBericht:
        return UnbekannterBericht;
    case Berichtsergebnis::Fehler:
        fehlerAusgeben(QStringLiteral("Der Bericht %1 konnte nicht erstellt werden; der Fehler "
                                      "steht im Logbuch der Datenbank %2.")
                           .arg(a.berichtsname, data::DatenbankPfad()));
        return BerichtFehler;
    }

    try {
        if (parser.isSet("pdf"))
            PdfSchreiben(*lauf.dokument, parser.value("pdf"));
        else
            DokumentDrucken(*lauf.dokument, *anzahl);
    } catch (const Berichtsfehler& fehler) {
        // Only output errors are caught. The table text for the code comes first, with its CRLF
        // turned into newlines for the terminal, followed by the error's own text.
        QString text = BerichtsfehlerMeldung(fehler.code());
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        fehlerAusgeben((text.isEmpty() ? QString() : text + '\n') + fehler.text());
        return AusgabeFehler;
    }
    return Erfolg;
}

} // namespace kalvento::berichte
