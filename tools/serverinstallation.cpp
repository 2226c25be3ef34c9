/*
 * Sets up the program's database on a server, or fills it with a copy of a program directory's
 * local file. ServerdatenbankEinrichten and DatenbankAufServerUebernehmen both open the shared
 * connection through Serververbindung. Both refuse a database that already holds program tables,
 * then do their work inside one transaction. The copy reads the local file inside a single read
 * transaction and orders its tables by their foreign keys. It creates the schema, copies the rows
 * in batches through Stapeleinfueger, moves the server's identity sequences on, adds sperren.sql
 * last and compares row counts before the commit.
 */
#include "serverinstallation.h"

#include "backend.h"
#include "database.h"
#include "demodaten.h"
#include "einrichtungsfehler.h"
#include "installation.h"
#include "programmumgebung.h"
#include "schemaaktualisierung.h"
#include "stapeleinfueger.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace kalvento::installation {
namespace {

using data::Connection;
using data::Database;

// The program's shared connection to the server, let go of when the work is done.
class Serververbindung {
public:
    explicit Serververbindung(const data::Serverzugang& zugang) {
        data::Datenquelle quelle;
        quelle.art = data::Datenbankart::Server;
        quelle.server = zugang;
        m_db = data::OpenDatabase(quelle);
        // The path serves as the key of the shared connection, so the destructor can release it
        // under the same name it was opened with.
        m_schluessel = m_db.path();
    }
    // Runs on every exit from the functions that hold a Serververbindung, including throws, so the
    // connection is closed first and then released.
    ~Serververbindung() {
        m_db.Close();
        data::VerbindungFreigeben(m_schluessel);
    }
    // Copying is forbidden because two copies would close and release the same connection twice.
    Serververbindung(const Serververbindung&) = delete;
    Serververbindung& operator=(const Serververbindung&) = delete;
    Database& db() { return m_db; }

private:
    Database m_db;
    QString m_schluessel;
};

// Tables in an order in which every table comes after the tables its relations refer to.
QStringList nachBeziehungen(Connection& quelle, const QStringList& tabellen) {
    // Column 2 of foreign_key_list is the referenced table. A self-reference is skipped so that a
    // table is never waiting on itself, and duplicates from multi-column keys are dropped.
    QHash<QString, QStringList> verweise; // table -> tables it refers to (lower case)
    for (const QString& tabelle : tabellen) {
        auto liste =
            quelle.prepare("PRAGMA foreign_key_list(" + quelle.quoteIdentifier(tabelle) + ")");
        while (liste->step()) {
            const QString ziel = liste->value(2).toString().toLower();
            if (ziel != tabelle.toLower() && !verweise[tabelle.toLower()].contains(ziel))
                verweise[tabelle.toLower()].append(ziel);
        }
    }
    QStringList reihenfolge;
    QStringList offen = tabellen;
    // Each pass moves every table whose referenced tables are already placed, or are not being
    // copied at all. Example: the list is [C, B, A] with C→B and B→A; pass 1 takes A, pass 2 takes
    // B, pass 3 takes C.
    while (!offen.isEmpty()) {
        const qsizetype vorher = offen.size();
        for (auto it = offen.begin(); it != offen.end();) {
            const QStringList& braucht = verweise.value(it->toLower());
            const bool bereit =
                std::all_of(braucht.cbegin(), braucht.cend(), [&](const QString& t) {
                    return reihenfolge.contains(t, Qt::CaseInsensitive) ||
                           !tabellen.contains(t, Qt::CaseInsensitive);
                });
            if (bereit) {
                reihenfolge.append(*it);
                it = offen.erase(it);
            } else {
                ++it;
            }
        }
        // A pass that places nothing means the remaining tables refer to each other in a cycle, so
        // this throws instead of looping forever.
        if (offen.size() == vorher)
            throw EinrichtungsFehler("Die Beziehungen der Tabellen " + offen.join(", ") +
                                     " verweisen im Kreis aufeinander; sie lassen sich nicht "
                                     "der Reihe nach übernehmen.");
    }
    return reihenfolge;
}

// Holds the column names in table order, which are used both for reading and for the insert, and
// the key column whose counter must be continued.
struct Tabellenbau {
    QStringList spalten;
    QString kennung; // the column numbered by the engine (INTEGER PRIMARY KEY), if any
};

// In table_info, column 1 is the name, column 2 the declared type and column 5 the column's
// position in the primary key (0 when it is not in the key). kennung is set only for a
// single-column key declared exactly INTEGER; a composite key or a BIGINT key leaves it empty.
Tabellenbau tabellenbau(Connection& quelle, const QString& tabelle) {
    Tabellenbau bau;
    QStringList schluessel;
    QString typ;
    auto info = quelle.prepare("PRAGMA table_info(" + quelle.quoteIdentifier(tabelle) + ")");
    while (info->step()) {
        bau.spalten.append(info->value(1).toString());
        if (info->value(5).toInt() > 0) {
            schluessel.append(info->value(1).toString());
            typ = info->value(2).toString();
        }
    }
    if (schluessel.size() == 1 && typ.compare("INTEGER", Qt::CaseInsensitive) == 0)
        bau.kennung = schluessel.first();
    return bau;
}

void tabelleKopieren(Connection& quelle, Database& ziel, const QString& tabelle,
                     const QStringList& spalten) {
    QStringList gequotet;
    for (const QString& spalte : spalten)
        gequotet.append(quelle.quoteIdentifier(spalte));
    // Selects the columns in the order of spalten, so value i always belongs to column i of the
    // insert.
    auto lesen = quelle.prepare("SELECT " + gequotet.join(", ") + " FROM " +
                                quelle.quoteIdentifier(tabelle));
    // Up to 250 rows a statement: the server takes many more values than the file.
    Stapeleinfueger schreiben(ziel, tabelle, spalten, 20000);
    const int anzahl = int(spalten.size());
    while (lesen->step()) {
        QVariantList werte;
        werte.reserve(anzahl);
        for (int i = 0; i < anzahl; ++i)
            werte.append(lesen->value(i));
        schreiben.zeile(std::move(werte));
    }
    // Writes the last, partly filled batch; without this call any rows short of a full batch would
    // be lost.
    schreiben.abschliessen();
}

// The server numbers identities with a sequence: it continues after the highest ID copied,
// or after the highest the file ever gave (a deleted last row's ID is not given again).
void kennungFortsetzen(Connection& quelle, Database& ziel, const QString& tabelle,
                       const QString& spalte) {
    qint64 hoechste = 0;
    // Takes the maximum from the copied rows in the target. An empty table gives NULL, which reads
    // as 0.
    auto hoechsteId = ziel.Prepare("SELECT MAX(" + spalte + ") FROM " + tabelle);
    if (hoechsteId->step())
        hoechste = hoechsteId->value(0).toLongLong();
    // sqlite_sequence exists only when some table uses AUTOINCREMENT. Its seq can be above MAX:
    // with rows 1–8 copied and seq 10, the counter is set to 10, so the next ID is 11.
    if (!quelle.relationName("sqlite_sequence").isEmpty()) {
        auto vergeben = quelle.prepare("SELECT seq FROM sqlite_sequence WHERE name = ?");
        vergeben->bind(1, tabelle);
        if (vergeben->step())
            hoechste = qMax(hoechste, vergeben->value(0).toLongLong());
    }
    // Without any positive ID there is nothing to continue.
    if (hoechste <= 0)
        return;
    auto setzen = ziel.Prepare("SELECT setval(pg_get_serial_sequence(?, ?), ?)");
    // Names are lower-cased because the server stores unquoted identifiers in lower case, and that
    // is how pg_get_serial_sequence looks them up.
    setzen->bind(1, tabelle.toLower());
    setzen->bind(2, spalte.toLower());
    setzen->bind(3, hoechste);
    setzen->step();
}

qint64 zeilenImZiel(Database& ziel, const QString& tabelle) {
    auto zaehlen = ziel.Prepare("SELECT COUNT(*) FROM " + tabelle);
    // -1 when the count yields no row; it never equals a real count, so it shows up as a
    // difference.
    return zaehlen->step() ? zaehlen->value(0).toLongLong() : -1;
}

} // namespace

QStringList ProgrammTabellen() {
    // Matches each line that starts with CREATE TABLE, allowing an optional IF NOT EXISTS and
    // opening bracket, and captures the name's word characters in file order.
    static const QRegularExpression tabelle(
        "^\\s*CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?\\[?(\\w+)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList namen;
    for (auto treffer = tabelle.globalMatch(SchemaDatei("tabellen.sql")); treffer.hasNext();)
        namen.append(treffer.next().captured(1));
    return namen;
}

void LeereDatenbankVerlangen(Database& db, const QString& bezeichnung) {
    QStringList vorhanden;
    for (const QString& tabelle : ProgrammTabellen())
        if (db.TableExists(tabelle))
            vorhanden.append(tabelle);
    // The message names at most five of the tables found, followed by an ellipsis.
    if (!vorhanden.isEmpty())
        throw EinrichtungsFehler(
            "Die Datenbank " + bezeichnung + " enthält bereits Tabellen des Programms (" +
            vorhanden.mid(0, 5).join(", ") + (vorhanden.size() > 5 ? ", …" : "") +
            "). Eingerichtet und übernommen wird nur in eine leere Datenbank; sie bleibt "
            "unverändert.");
}

void ServerdatenbankEinrichten(const data::Serverzugang& zugang, const QString& adminKennwort,
                               int demoUmfang) {
    // The arguments are checked before any connection is opened, so bad input never reaches the
    // server.
    if (adminKennwort.isEmpty())
        throw EinrichtungsFehler(
            "Bitte geben Sie das Kennwort des Administrators an (--admin-kennwort).");
    if (demoUmfang < 0 || demoUmfang > MaximalerDemoUmfang)
        throw EinrichtungsFehler(QString("Der Umfang der Demodaten muss zwischen 0 und %1 liegen.")
                                     .arg(MaximalerDemoUmfang));
    Serververbindung server(zugang);
    // The emptiness check runs before the transaction starts, so a refused database is never
    // written to.
    LeereDatenbankVerlangen(server.db(), zugang.bezeichnung());
    data::Transaktion transaktion(server.db());
    SchemaAnlegen(server.db(), adminKennwort);
    if (demoUmfang > 0)
        DemodatenErzeugen(server.db(), demoUmfang);
    // The commit comes only after the schema and the demo data have been written.
    transaktion.commit();
}

data::Zeilenzahlen DatenbankUebernehmen(const QString& programmverzeichnis, Database& ziel,
                                        bool zielIstServer) {
    const QDir verzeichnis(programmverzeichnis);
    const QString pfad = verzeichnis.absoluteFilePath("DB/Daten.mdb");
    if (!QFileInfo(pfad).isFile())
        throw EinrichtungsFehler("Im Programmverzeichnis " + programmverzeichnis +
                                 " gibt es keine lokale Datenbank DB/Daten.mdb.");
    // The key comes from the kalvento.ini of the same directory as the file.
    auto quelle = data::openSqlCipher(
        pfad, data::DatenbankKennwortAus(verzeichnis.absoluteFilePath("kalvento.ini")));
    const int version = data::SchemaVersionLesen(*quelle);
    // The version must match exactly. An older file should first be updated by the program, and a
    // newer one needs the newer tool.
    if (version != SchemaVersion)
        throw EinrichtungsFehler(
            QString("Die lokale Datenbank %1 hat die Schemaversion %2, übernommen wird Version "
                    "%3. %4")
                .arg(pfad)
                .arg(version)
                .arg(SchemaVersion)
                .arg(version < SchemaVersion
                         ? "Bitte starten Sie das Programm einmal mit dieser Datenbank, damit es "
                           "sie aktualisiert, und übernehmen Sie sie dann."
                         : "Bitte verwenden Sie das Einrichtungswerkzeug des neueren Programms."));

    // One read transaction: the counts and the rows are of the same moment.
    quelle->beginTransaction(false);
    // A guard that rolls back the read transaction on every exit, success included. Only reads
    // happened, so nothing is lost.
    struct Lesesperre {
        Connection& verbindung;
        ~Lesesperre() { verbindung.forceRollback(); }
    } lesesperre{*quelle};
    const data::Zeilenzahlen zahlen = data::ZeilenJeTabelle(*quelle);
    // The tables come from the counted ones, in an order that respects their relations.
    const QStringList tabellen = nachBeziehungen(*quelle, zahlen.keys());
    const QStringList schema = ProgrammTabellen();
    // An unknown table is refused before anything is written to the target.
    for (const QString& tabelle : tabellen)
        if (!schema.contains(tabelle, Qt::CaseInsensitive))
            throw EinrichtungsFehler("Die lokale Datenbank enthält die Tabelle " + tabelle +
                                     ", die das Programm nicht kennt; sie wird nicht übernommen.");

    data::Transaktion transaktion(ziel);
    ziel.ExecuteScript(SchemaDatei("tabellen.sql"));
    ziel.ExecuteScript(SchemaDatei("sichten.sql"));
    for (const QString& tabelle : tabellen) {
        const Tabellenbau bau = tabellenbau(*quelle, tabelle);
        tabelleKopieren(*quelle, ziel, tabelle, bau.spalten);
        // The identity counter is continued only on a server, and only for a single INTEGER key.
        if (zielIstServer && !bau.kennung.isEmpty())
            kennungFortsetzen(*quelle, ziel, tabelle, bau.kennung);
    }
    // Only now: the rules refuse positions of an invoice already printed.
    ziel.ExecuteScript(SchemaDatei("sperren.sql"));
    // Stamps the target with the file's schema version, which the check above has made equal to
    // SchemaVersion.
    ziel.ExecuteScript(QString("PRAGMA user_version = %1").arg(version));

    QStringList abweichungen;
    // Every table is compared before throwing, so the message lists every mismatch. The throw
    // comes before the commit.
    for (auto it = zahlen.cbegin(); it != zahlen.cend(); ++it) {
        const qint64 kopiert = zeilenImZiel(ziel, it.key());
        if (kopiert != it.value())
            abweichungen.append(
                QString("%1: %2 statt %3").arg(it.key()).arg(kopiert).arg(it.value()));
    }
    if (!abweichungen.isEmpty())
        throw EinrichtungsFehler(
            "Die Zeilenzahlen der Kopie weichen von der lokalen Datenbank ab (" +
            abweichungen.join("; ") + "). Es wurde nichts übernommen.");
    transaktion.commit();
    return zahlen;
}

data::Zeilenzahlen DatenbankAufServerUebernehmen(const QString& programmverzeichnis,
                                                 const data::Serverzugang& zugang) {
    // The target is checked for program tables before the copy; DatenbankUebernehmen itself does
    // not check this.
    Serververbindung server(zugang);
    LeereDatenbankVerlangen(server.db(), zugang.bezeichnung());
    return DatenbankUebernehmen(programmverzeichnis, server.db(), true);
}

} // namespace kalvento::installation
