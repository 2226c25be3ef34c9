/*
 * Reads the data source from kalvento.ini, writes it back and checks what was written, and opens
 * one-off connections to test a source. Serverzugang builds the libpq connection string with each
 * user value quoted, and the name shown for a server. The server password comes from one
 * process-wide callback that SetzeServerKennwortQuelle replaces; it is asked only when the
 * configured kind is server. DatenquellePruefen and SchemaVersionPruefen each open their own
 * connection, which is released when they return.
 */
#include "datenquelle.h"

#include "backend.h"
#include "database.h"
#include "dberror.h"
#include "programmumgebung.h"
#include "schemaaktualisierung.h"

#include <QFile>
#include <QSettings>

namespace kalvento::data {
namespace {

// A value of a libpq connection string: quoted, with backslash and quote escaped, so no
// value can add a parameter of its own.
QString verbindungswert(const QString& wert) {
    QString ergebnis = wert;
    ergebnis.replace('\\', "\\\\").replace('\'', "\\'");
    return '\'' + ergebnis + '\'';
}

ServerKennwortQuelle& kennwortQuelle() {
    // A function-local static, built on first use; it stays empty until SetzeServerKennwortQuelle
    // installs a callback.
    static ServerKennwortQuelle quelle;
    return quelle;
}

std::unique_ptr<Connection> verbinden(const Datenquelle& quelle) {
    // Only the fields of the chosen kind are used: pfad and kennwort for the local file, server
    // for PostgreSQL.
    return quelle.art == Datenbankart::Server ? openPostgres(quelle.server.verbindungstext())
                                              : openSqlCipher(quelle.pfad, quelle.kennwort);
}

// A newer schema than the program's is refused; so is an older one on the server, whose
// schema only the installation tool writes.
void versionPruefen(int version, const Datenquelle& quelle) {
    if (version > AktuelleSchemaVersion)
        throw SchemaFehler(SchemaNichtAktualisierbar,
                           QString("Die Datenbank hat die Schemaversion %1; dieses Programm kennt "
                                   "nur Versionen bis %2. Bitte verwenden Sie eine neuere "
                                   "Programmversion.")
                               .arg(version)
                               .arg(AktuelleSchemaVersion));
    // A local source with an older version passes here; only the server's older schema is refused.
    if (version < AktuelleSchemaVersion && quelle.art == Datenbankart::Server)
        throw SchemaFehler(SchemaNichtAktualisierbar,
                           QString("Die Serverdatenbank hat die ältere Schemaversion %1; dieses "
                                   "Programm braucht Version %2.")
                               .arg(version)
                               .arg(AktuelleSchemaVersion));
}

} // namespace

QString Serverzugang::verbindungstext() const {
    QStringList teile;
    // The fixed parts, application_name and connect_timeout, are literals and need no escaping. An
    // empty sslModus falls back to "prefer".
    teile << "host=" + verbindungswert(host) << "port=" + QString::number(port)
          << "dbname=" + verbindungswert(datenbank) << "user=" + verbindungswert(anwender)
          << "sslmode=" + verbindungswert(sslModus.isEmpty() ? QStringLiteral("prefer") : sslModus)
          << "application_name='Kalvento'"
          << "connect_timeout=10";
    // With no password, none is put in the string, so libpq can look for one itself.
    if (!kennwort.isEmpty())
        teile << "password=" + verbindungswert(kennwort);
    return teile.join(' ');
}

QString Serverzugang::bezeichnung() const {
    // The two-argument arg fills %1 and %2, then port and database fill %3 and %4, e.g.
    // "anna@db:5432/kalvento".
    return QString("%1@%2:%3/%4").arg(anwender, host).arg(port).arg(datenbank);
}

bool Serverzugang::vollstaendig() const {
    // The port must lie between 1 and 65535. A host of blanks only counts as missing.
    return !host.trimmed().isEmpty() && !datenbank.trimmed().isEmpty() &&
           !anwender.trimmed().isEmpty() && port > 0 && port < 65536;
}

Datenquelle KonfigurierteDatenquelle() {
    const QSettings konfiguration(KonfigurationsPfad(), QSettings::IniFormat);
    Datenquelle quelle;
    quelle.pfad = DatenbankPfad();
    quelle.kennwort = DatenbankKennwort();
    const QString art = konfiguration.value("Datenbank/Art", "lokal").toString().trimmed();
    // Any value other than "server", with case and surrounding blanks ignored, selects the local
    // file, including a misspelt one.
    quelle.art = art.compare("server", Qt::CaseInsensitive) == 0 ? Datenbankart::Server
                                                                 : Datenbankart::Lokal;
    Serverzugang& server = quelle.server;
    server.host = konfiguration.value("Server/Host").toString();
    server.port = konfiguration.value("Server/Port", 5432).toInt();
    server.datenbank = konfiguration.value("Server/Datenbank").toString();
    server.anwender = konfiguration.value("Server/Anwender").toString();
    server.sslModus = konfiguration.value("Server/SslModus", "prefer").toString();
    if (quelle.art == Datenbankart::Server)
        server.kennwort = ServerKennwort(server);
    return quelle;
}

bool DatenquelleSpeichern(const Datenquelle& quelle) {
    const QString pfad = KonfigurationsPfad();
    {
        QSettings konfiguration(pfad, QSettings::IniFormat);
        const bool server = quelle.art == Datenbankart::Server;
        konfiguration.setValue("Datenbank/Art", server ? "server" : "lokal");
        if (server) {
            konfiguration.setValue("Server/Host", quelle.server.host);
            konfiguration.setValue("Server/Port", quelle.server.port);
            konfiguration.setValue("Server/Datenbank", quelle.server.datenbank);
            konfiguration.setValue("Server/Anwender", quelle.server.anwender);
            konfiguration.setValue("Server/SslModus", quelle.server.sslModus);
        }
        konfiguration.sync();
        if (konfiguration.status() != QSettings::NoError)
            return false;
    }
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Datenquelle gelesen = KonfigurierteDatenquelle();
    // The file is read back to check the save. The kind must match, and for a server the user,
    // host, port and database, but not the SSL mode.
    return gelesen.art == quelle.art &&
           (quelle.art == Datenbankart::Lokal ||
            gelesen.server.bezeichnung() == quelle.server.bezeichnung());
}

void SetzeServerKennwortQuelle(ServerKennwortQuelle quelle) {
    kennwortQuelle() = std::move(quelle);
}

QString ServerKennwort(const Serverzugang& zugang) {
    // Without an installed source the password is empty.
    return kennwortQuelle() ? kennwortQuelle()(zugang) : QString();
}

void DatenquellePruefen(const Datenquelle& quelle) {
    std::unique_ptr<Connection> verbindung = verbinden(quelle);
    // An empty relation name means the table is missing, so the source holds none of the program's
    // tables.
    if (verbindung->relationName("Anwender").isEmpty())
        throw DbError(Fehlernummer::TabelleNichtGefunden,
                      "Die Datenbank enthält die Tabellen des Programms nicht.");
    auto anwender = verbindung->prepare("SELECT COUNT(*) FROM Anwender");
    // step() returning false means no row came back, which counts the same as zero users.
    if (!anwender->step() || anwender->value(0).toInt() < 1)
        throw DbError(Fehlernummer::KeinAktuellerDatensatz,
                      "Die Datenbank enthält keinen Anwender.");
    // The version is checked last, only once the tables and a user are known to exist.
    versionPruefen(SchemaVersionLesen(*verbindung), quelle);
}

void SchemaVersionPruefen(const Datenquelle& quelle) {
    std::unique_ptr<Connection> verbindung = verbinden(quelle);
    versionPruefen(SchemaVersionLesen(*verbindung), quelle);
}

} // namespace kalvento::data
