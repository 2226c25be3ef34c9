/*
 * Routes messages, yes/no questions and save dialogs to the one installed MeldungsZiel. When none
 * is set, they go to stderr with default answers. An empty title is replaced by the program title
 * before it reaches either path.
 */
#include "meldungen.h"

#include "programmumgebung.h"

#include <cstdio>

namespace kalvento::data {
namespace {
MeldungsZiel*& ziel() {
    // Kept in a function-local static. SetzeMeldungsZiel only stores the pointer and never deletes
    // it, so the sink must stay alive while it is installed.
    static MeldungsZiel* aktuell = nullptr;
    return aktuell;
}
QString titelOderProgramm(const QString& titel) {
    return titel.isEmpty() ? QString::fromUtf8(ProgrammTitel) : titel;
}

void aufStderr(const QString& titel, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", titel.toUtf8().constData(), text.toUtf8().constData());
}

} // namespace

// Nobody to ask: the default button, as pressing Enter would.
bool MeldungsZiel::fragen(const QString& text, const QString& titel, bool neinVorbelegt) {
    aufStderr(titel, text);
    return !neinVorbelegt;
}

// The default chooses no file, which callers see the same as a cancelled dialog.
QString MeldungsZiel::dateiSpeichern(const QString&, const QString&, const QString&) {
    return QString();
}

void SetzeMeldungsZiel(MeldungsZiel* neuesZiel) {
    ziel() = neuesZiel;
}

void MeldungZeigen(const QString& text, MeldungsSymbol symbol, const QString& titel) {
    const QString caption = titelOderProgramm(titel);
    if (ziel()) {
        ziel()->melden(text, caption, symbol);
        return;
    }
    aufStderr(caption, text);
}

bool FrageStellen(const QString& text, bool neinVorbelegt, const QString& titel) {
    const QString caption = titelOderProgramm(titel);
    if (ziel())
        return ziel()->fragen(text, caption, neinVorbelegt);
    // Without a sink the question is printed and its default answer returned, the same as
    // MeldungsZiel::fragen does.
    aufStderr(caption, text);
    return !neinVorbelegt;
}

QString SpeicherdateiWaehlen(const QString& titel, const QString& vorschlag,
                             const QString& filter) {
    // Without a sink no file is chosen and nothing is printed.
    return ziel() ? ziel()->dateiSpeichern(titelOderProgramm(titel), vorschlag, filter) : QString();
}

} // namespace kalvento::data
