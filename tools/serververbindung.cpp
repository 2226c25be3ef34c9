/*
 * Parses a libpq connection string with PQconninfoParse into a data::Serverzugang. Only host,
 * port, dbname, user, password and sslmode are accepted, any other given keyword is refused, the
 * port must lie in 1–65535, and the result must pass vollstaendig() before it is returned.
 */
#include "serververbindung.h"

#include "einrichtungsfehler.h"

#include <QSet>
#include <libpq-fe.h>
#include <memory>

namespace kalvento::installation {

data::Serverzugang ServerzugangAus(const QString& verbindungstext) {
    char* fehler = nullptr;
    // The unique_ptr frees the option array with PQconninfoFree on every exit, including the
    // throws in the loop.
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> optionen(
        PQconninfoParse(verbindungstext.toUtf8().constData(), &fehler), &PQconninfoFree);
    // When parsing fails, libpq returns null and may hand back a message, which must be freed with
    // PQfreemem. If there is no message, grund stays empty.
    if (!optionen) {
        const QString grund = fehler ? QString::fromUtf8(fehler).trimmed() : QString();
        PQfreemem(fehler);
        throw EinrichtungsFehler("Die Serververbindung \"" + verbindungstext +
                                 "\" ist nicht lesbar: " + grund);
    }
    static const QSet<QString> bekannt{"host", "port", "dbname", "user", "password", "sslmode"};
    data::Serverzugang zugang;
    // The array holds every keyword libpq knows and ends at an entry with a null keyword. Keywords
    // that were not given have a null val and are skipped, so only settings actually written are
    // checked against bekannt.
    for (const PQconninfoOption* option = optionen.get(); option->keyword; ++option) {
        if (!option->val)
            continue;
        const QString schluessel = QString::fromLatin1(option->keyword);
        const QString wert = QString::fromUtf8(option->val);
        if (!bekannt.contains(schluessel))
            throw EinrichtungsFehler("Die Angabe " + schluessel +
                                     " in der Serververbindung wird nicht unterstützt. Erlaubt "
                                     "sind host, port, dbname, user und sslmode; alles Weitere "
                                     "über die Umgebungsvariablen von libpq (PGSSLROOTCERT …).");
        if (schluessel == "host")
            zugang.host = wert;
        else if (schluessel == "dbname")
            zugang.datenbank = wert;
        else if (schluessel == "user")
            zugang.anwender = wert;
        else if (schluessel == "password")
            zugang.kennwort = wert;
        else if (schluessel == "sslmode")
            zugang.sslModus = wert;
        else if (schluessel == "port") {
            bool zahl = false;
            // Example: "5432" is accepted, while "abc" (no number) or "70000" (out of range) is
            // refused.
            zugang.port = wert.toInt(&zahl);
            if (!zahl || zugang.port < 1 || zugang.port > 65535)
                throw EinrichtungsFehler("Der Port " + wert +
                                         " der Serververbindung ist keine gültige Portnummer.");
        }
    }
    if (!zugang.vollstaendig())
        throw EinrichtungsFehler("Die Serververbindung muss host, dbname und user nennen, z. B. "
                                 "\"host=server dbname=kalvento user=kalvento\".");
    return zugang;
}

} // namespace kalvento::installation
