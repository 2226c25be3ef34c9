#include "meldungen.h"

#include "programmumgebung.h"

#include <cstdio>

namespace kalvento::data {
namespace {
MeldungsZiel*& ziel() {
    static MeldungsZiel* aktuell = nullptr;
    return aktuell;
}
} // namespace

void SetzeMeldungsZiel(MeldungsZiel* neuesZiel) {
    ziel() = neuesZiel;
}

void MeldungZeigen(const QString& text, MeldungsSymbol symbol, const QString& titel) {
    const QString caption = titel.isEmpty() ? QString(ProgrammTitel) : titel;
    if (ziel()) {
        ziel()->melden(text, caption, symbol);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
}

} // namespace kalvento::data
