#pragma once
// The full-capacity demo data set the benchmarks run on (32,767 of every document), made
// once per run in a temporary directory (which takes minutes), or an existing program
// directory given as --programmverzeichnis=DIR before the benchmark's own options (or in
// the environment variable KALVENTO_PROGRAMMVERZEICHNIS); its key comes from its
// kalvento.ini. With --anlegen the data set is made in that directory first, for later runs.

#include "database.h"
#include "demodaten.h"
#include "installation.h"
#include "programmumgebung.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace benchhilfe {

inline QString& GegebenesVerzeichnis() {
    static QString verzeichnis;
    return verzeichnis;
}

inline bool& Anlegen() {
    static bool anlegen = false;
    return anlegen;
}

inline void DatenbestandAnlegen(const QString& verzeichnis) {
    using namespace kalvento::data;
    const char* const kennwort = "kvo2958rbh";
    QDir(verzeichnis).mkpath("DB");
    SetzeProgrammverzeichnis(verzeichnis);
    SchreibeDatenbankKennwort(kennwort);
    kalvento::installation::InstallationsdatenbankErstellen(DatenbankPfad(), kennwort, "admin");
    Database db = OpenDatabase();
    kalvento::installation::DemodatenErzeugen(db, 32767);
}

// One installation with full-capacity demo data, made once for all benchmarks (or given).
struct Vollbestand {
    QTemporaryDir verzeichnis;
    QString pfad; // the program directory of the data set
    Vollbestand() {
        if (GegebenesVerzeichnis().isEmpty())
            DatenbestandAnlegen(verzeichnis.path());
        else if (Anlegen())
            DatenbestandAnlegen(GegebenesVerzeichnis());
        else
            kalvento::data::SetzeProgrammverzeichnis(GegebenesVerzeichnis());
        pfad = kalvento::data::Programmverzeichnis();
    }
};

inline Vollbestand& Umgebung() {
    static Vollbestand bestand;
    return bestand;
}

// Takes the program's own options out of argv (they come before the benchmark's). False
// when they do not fit together (a message was written).
inline bool OptionenLesen(int& argc, char** argv) {
    GegebenesVerzeichnis() = qEnvironmentVariable("KALVENTO_PROGRAMMVERZEICHNIS");
    int rest = 1;
    for (int i = 1; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (option.startsWith("--programmverzeichnis="))
            GegebenesVerzeichnis() = option.section('=', 1);
        else if (option == "--anlegen")
            Anlegen() = true;
        else
            argv[rest++] = argv[i];
    }
    argc = rest;
    if (Anlegen() && GegebenesVerzeichnis().isEmpty()) {
        std::fprintf(stderr, "--anlegen braucht --programmverzeichnis=VERZEICHNIS\n");
        return false;
    }
    return true;
}

} // namespace benchhilfe
