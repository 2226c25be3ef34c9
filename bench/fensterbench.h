#pragma once
// The main of a window benchmark: an offscreen application, the data set options (see
// vollbestand.h), scripted messages so no box ever waits, then the benchmarks.
//
//     int main(int argc, char** argv) { return benchhilfe::FensterBenchmarks(argc, argv); }

#include "fensterverwaltung.h"
#include "sitzung.h"
#include "skriptmeldungen.h"
#include "vollbestand.h"

#include <QApplication>
#include <QMdiArea>
#include <benchmark/benchmark.h>
#include <functional>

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

// The main window's area the windows open in, made on the first call: the data set, the
// user logged in with administrator rights, then vorbereiten (registering the window types,
// adding data) once.
inline QMdiArea& Fensterbereich(const std::function<void()>& vorbereiten,
                                const QString& anwender = QStringLiteral("Administrator")) {
    static QMdiArea* bereich = [&] {
        Umgebung();
        kalvento::AktuellerAnwender = anwender;
        kalvento::AnwenderAdminRechte = true;
        vorbereiten();
        auto* b = new QMdiArea;
        b->resize(1280, 900);
        kalvento::shell::SetzeMdiBereich(b);
        b->show();
        return b;
    }();
    return *bereich;
}

// Closes every window of the area and lets Qt delete them.
inline void FensterSchliessen(QMdiArea& bereich) {
    bereich.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace benchhilfe
