// kalvento-bericht: writes or prints one report without opening a window.

#include "berichtkommandozeile.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

// The offscreen platform warns about a missing runtime directory, which a script run
// from cron typically lacks; that is of no concern to a report export.
void meldungFiltern(QtMsgType art, const QMessageLogContext& kontext, const QString& text) {
    if (art == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths:")))
        return;
    QTextStream(stderr) << qFormatLogMessage(art, kontext, text) << Qt::endl;
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(meldungFiltern);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    const auto ausgang = kalvento::berichte::BerichtKommandozeile(anwendung.arguments());
    if (!ausgang) {
        QTextStream(stderr) << kalvento::berichte::BerichtKommandozeileHilfe();
        return 2;
    }
    return *ausgang;
}
