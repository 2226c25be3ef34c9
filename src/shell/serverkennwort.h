#pragma once
// The PostgreSQL server's password lives in the system keyring (kennwortspeicher.h), never
// in kalvento.ini, the database or the log. Its entry is named "Server " + the server's
// bezeichnung() ("anwender@host:port/datenbank"): a user name of the login never holds
// "@", ":" and "/" together with that prefix, so the two kinds of entries cannot meet.

#include "datenquelle.h"

namespace kalvento::shell {

QString ServerKennwortEintrag(const data::Serverzugang& zugang);

// Makes the data layer read the server password from the current keyring when it opens the
// configured server. The keyring is looked up at every call, so a test's in-memory keyring
// is used as well.
void ServerKennwortQuelleInstallieren();

} // namespace kalvento::shell
