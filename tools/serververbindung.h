#pragma once
// The server named on the installation tool's command line: a libpq connection string
// ("host=… port=… dbname=… user=…", or a postgresql:// address) read into the data layer's
// server access, so the tool connects exactly as the program will and can write the same
// address into a program directory's kalvento.ini.

#include "datenquelle.h"

#include <QString>

namespace kalvento::installation {

// Reads host, port, dbname, user, sslmode and (if given) password; host, dbname and user
// must be there. Refuses (EinrichtungsFehler) a text libpq cannot read and a setting the
// program would not keep (the rest comes from libpq's environment variables, PGSSLROOTCERT
// and the like). Without a password libpq looks in PGPASSWORD and ~/.pgpass.
data::Serverzugang ServerzugangAus(const QString& verbindungstext);

} // namespace kalvento::installation
