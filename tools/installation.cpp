#include "installation.h"

#include "abfragendatei.h"
#include "backend.h"
#include "dberror.h"
#include "kennwort.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>

// Outside any namespace, as the resource system requires. The schema files are compiled
// into the static library, which the linker would otherwise drop.
static void schemaRessourcenLaden() {
    Q_INIT_RESOURCE(schema);
}

namespace kalvento::installation {
namespace {

using data::Connection;
using data::DbError;

void abfragenSpeichern(Connection& verbindung) {
    auto einfuegen =
        verbindung.prepare("INSERT INTO MSysAbfragen (Name, SqlText, Parameter) VALUES (?, ?, ?)");
    for (const GespeicherteAbfrage& abfrage : AbfragenLesen(SchemaDatei("abfragen.sql"))) {
        QSet<QString> deklariert;
        for (const ParameterDeklaration& deklaration : ParameterDeklarationen(abfrage.parameter))
            deklariert.insert(deklaration.name.toLower());
        // Preparing proves tables and columns; the parameters must match the declaration.
        auto probe = verbindung.prepare(abfrage.sqlText);
        QSet<QString> verwendet;
        for (int i = 1; i <= probe->parameterCount(); ++i)
            verwendet.insert(probe->parameterName(i).mid(1).toLower());
        if (verwendet != deklariert)
            throw EinrichtungsFehler("Die Parameter der Abfrage " + abfrage.name +
                                     " stimmen nicht mit ihrer Angabe überein.");
        einfuegen->reset();
        einfuegen->bind(1, abfrage.name);
        einfuegen->bind(2, abfrage.sqlText);
        einfuegen->bind(3, abfrage.parameter);
        einfuegen->step();
    }
}

// The first user holds every right: all yes/no columns of Anwender are set.
void administratorAnlegen(Connection& verbindung, const QString& adminKennwort) {
    QStringList spalten{"Anwender", "Passwort", "DatumAnlage", "Aenderungsanwender"};
    auto info = verbindung.prepare("PRAGMA table_info(Anwender)");
    while (info->step()) {
        if (info->value(2).toString().startsWith("YESNO", Qt::CaseInsensitive))
            spalten.append(info->value(1).toString());
    }
    QStringList platzhalter;
    for (qsizetype i = 0; i < spalten.size(); ++i)
        platzhalter.append("?");
    auto einfuegen = verbindung.prepare("INSERT INTO Anwender (" + spalten.join(", ") +
                                        ") VALUES (" + platzhalter.join(", ") + ")");
    einfuegen->bind(1, QStringLiteral("Administrator"));
    einfuegen->bind(2, data::KennwortHashen(adminKennwort));
    einfuegen->bind(3, QDate::currentDate());
    einfuegen->bind(4, QStringLiteral("Administrator"));
    for (int i = 5; i <= spalten.size(); ++i)
        einfuegen->bind(i, 1);
    einfuegen->step();
}

} // namespace

QString SchemaDatei(const QString& name) {
    schemaRessourcenLaden();
    QFile datei(":/schema/" + name);
    if (!datei.open(QIODevice::ReadOnly))
        throw EinrichtungsFehler("Die Schemadatei " + name + " fehlt im Programm.");
    return QString::fromUtf8(datei.readAll());
}

void SchemaAnlegen(Connection& verbindung, const QString& adminKennwort) {
    verbindung.executeScript(SchemaDatei("tabellen.sql"));
    verbindung.executeScript(SchemaDatei("sichten.sql"));
    abfragenSpeichern(verbindung);
    verbindung.executeScript(SchemaDatei("startdaten.sql"));
    administratorAnlegen(verbindung, adminKennwort);
    verbindung.executeScript(QString("PRAGMA user_version = %1").arg(SchemaVersion));
}

void InstallationsdatenbankErstellen(const QString& dbPfad, const QString& dbKennwort,
                                     const QString& adminKennwort) {
    if (dbKennwort.isEmpty())
        throw EinrichtungsFehler("Das Datenbankkennwort darf nicht leer sein.");
    if (adminKennwort.isEmpty())
        throw EinrichtungsFehler("Das Kennwort des Administrators darf nicht leer sein.");
    if (QFileInfo::exists(dbPfad))
        throw EinrichtungsFehler("Die Datenbankdatei " + dbPfad + " ist bereits vorhanden.");
    try {
        auto verbindung = data::openSqlCipher(dbPfad, dbKennwort, /*create*/ true);
        verbindung->executeScript("BEGIN");
        try {
            SchemaAnlegen(*verbindung, adminKennwort);
            verbindung->executeScript("COMMIT");
        } catch (...) {
            if (verbindung->inTransaction())
                verbindung->executeScript("ROLLBACK");
            throw;
        }
    } catch (...) {
        QFile::remove(dbPfad);
        QFile::remove(dbPfad + "-journal");
        throw;
    }
}

} // namespace kalvento::installation
