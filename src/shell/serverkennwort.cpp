/*
 * Names the keyring entry of a server login and gives the data layer a callback that reads it.
 */
#include "serverkennwort.h"

#include "kennwortspeicher.h"

namespace kalvento::shell {

QString ServerKennwortEintrag(const data::Serverzugang& zugang) {
    return QStringLiteral("Server ") + zugang.bezeichnung();
}

void ServerKennwortQuelleInstallieren() {
    data::SetzeServerKennwortQuelle([](const data::Serverzugang& zugang) {
        // A missing entry yields an empty password rather than no value.
        return AktuellerKennwortspeicher().lesen(ServerKennwortEintrag(zugang)).value_or(QString());
    });
}

} // namespace kalvento::shell
