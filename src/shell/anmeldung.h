#pragma once
// The login check and the login log (AnwenderLogin).

#include <QString>

namespace kalvento::shell {

// Checks user and password against Anwender: the user name without regard to letter case,
// the password against the stored Argon2id hash of its upper-cased form. A failed login
// writes one Logbuch row ("Fehler beim Anmelden", "AnwenderLogin") with the typed user
// name in its Anwender column; the password is never written anywhere.
// adminRechte receives the user's AdminRechte when the check succeeds.
bool AnmeldungPruefen(const QString& anwender, const QString& kennwort,
                      bool* adminRechte = nullptr);

// Appends the login row of the logged-in user (AktuellerAnwender, AktuellerComputer).
// Errors are logged ("Fehler beim Einloggen", "KXAnwenderLogin") and never stop the login.
void AnwenderLoginSchreiben();

// Adds the logout time to the user's last login row of today on this computer. Errors are
// logged ("Fehler beim Ausloggen", "KXAnwenderLogout") and never stop the exit.
void AnwenderLogout(const QString& anwender);

// The workstation's name as the login shows it (at most 15 characters).
QString Computername();

} // namespace kalvento::shell
