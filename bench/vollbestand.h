#pragma once
// The full-capacity demo data set (32,767 customers, invoices, work reports, journal entries
// and appointments) the data and window benchmarks run on.
//
// Without options the data set is made once in a temporary directory (which takes
// minutes). An existing program directory with such a data set is used instead when given
// as --programmverzeichnis=DIR before the benchmark's own options (or in the environment
// variable KALVENTO_PROGRAMMVERZEICHNIS); its key comes from its kalvento.ini. With
// --anlegen the data set is made in that directory first, for later runs.
//
//     int main(int argc, char** argv) {
//         QCoreApplication app(argc, argv);
//         if (!vollbestand::OptionenLesen(argc, argv))
//             return 2;
//         benchmark::Initialize(&argc, argv);   ...
//     }
//     void BM_X(benchmark::State& state) { vollbestand::Umgebung(); ... }

#include "database.h"
#include "demodaten.h"
#include "installation.h"
#include "programmumgebung.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace vollbestand {

inline const char* const Kennwort = "kvo2958rbh";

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
    QDir(verzeichnis).mkpath("DB");
    SetzeProgrammverzeichnis(verzeichnis);
    SchreibeDatenbankKennwort(Kennwort);
    kalvento::installation::InstallationsdatenbankErstellen(DatenbankPfad(), Kennwort, "admin");
    Database db = OpenDatabase();
    kalvento::installation::DemodatenErzeugen(db, 32767);
}

// One installation with full-capacity demo data, made once for all benchmarks (or given).
struct Bestand {
    QTemporaryDir verzeichnis;
    Bestand() {
        if (GegebenesVerzeichnis().isEmpty()) {
            DatenbestandAnlegen(verzeichnis.path());
        } else if (Anlegen()) {
            DatenbestandAnlegen(GegebenesVerzeichnis());
        } else {
            kalvento::data::SetzeProgrammverzeichnis(GegebenesVerzeichnis());
        }
    }
};

inline Bestand& Umgebung() {
    static Bestand bestand;
    return bestand;
}

// Takes the program's own options out of argv before the benchmark library reads it.
// False (with a message) when they do not fit together.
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

} // namespace vollbestand
