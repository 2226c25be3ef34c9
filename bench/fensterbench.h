#pragma once
// The main of a window benchmark: an offscreen application, the data set options (see
// vollbestand.h), scripted messages so no box ever waits, then the benchmarks.
//
//     int main(int argc, char** argv) { return benchhilfe::FensterBenchmarks(argc, argv); }

#include "skriptmeldungen.h"
#include "vollbestand.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace benchhilfe {

// meldungen (if given) receives the scripted message service, for benchmarks that read the
// program's answers.
inline int FensterBenchmarks(int argc, char** argv,
                             kalvento::shell::SkriptMeldungsdienst** meldungen = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!OptionenLesen(argc, argv))
        return 2;
    kalvento::shell::SkriptMeldungsdienst* skript = kalvento::shell::SkriptMeldungenInstallieren();
    if (meldungen)
        *meldungen = skript;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchhilfe
