#pragma once
// User passwords are kept as salted Argon2id hashes of the upper-cased password, so the
// login compares them without regard to letter case and no password is stored in the clear.

#include <QString>

namespace kalvento::data {

QString KennwortHashen(const QString& klartext);
bool KennwortPruefen(const QString& klartext, const QString& hash);

} // namespace kalvento::data
