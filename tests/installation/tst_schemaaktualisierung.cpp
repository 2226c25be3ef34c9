// Upgrading a database of schema version 1 or 3 (kept in tests/installation/daten) to the
// current version: keys, relations, views, stored queries and the rules that keep issued
// invoices as in a new installation, every row kept, a checked copy beside the file,
// nothing done twice, a newer file refused and left alone.

#include "backend.h"
#include "dberror.h"
#include "schemaaktualisierung.h"
#include "testinstallation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kalvento;
using data::Connection;

namespace {

// The kept databases of older versions, made by the installation tool of their version.
struct Altbestand {
    // Schema version the kept file holds; it is the expected return of SchemaAktualisieren and
    // goes into the backup name Daten-v%1.mdb.bak.
    int version;
    // Only ever copied by AlteInstallation, so the kept file itself is never changed by a test.
    const char* datei;
    const char* kennwort;
};
// Version1 is the default of AlteInstallation, so tests that name no version upgrade from 1.
const Altbestand Version1{1, ALTDATENBANK, "schema1-test"};
const Altbestand Version3{3, ALTDATENBANK_V3, "schema3-test"};

QStringList liste(Connection& verbindung, const QString& sql, int spalte = 0) {
    QStringList werte;
    for (auto anweisung = verbindung.prepare(sql); anweisung->step();)
        werte.append(anweisung->value(spalte).toString());
    return werte;
}

// Leaves out SQLite's own tables such as sqlite_sequence and sorts by name, so the lists of two
// files compare directly.
QStringList tabellen(Connection& verbindung) {
    return liste(verbindung, "SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                             "NOT LIKE 'sqlite%' ORDER BY name");
}

// Everything about a table the program relies on: columns with type, key and default,
// relations, indexes with their columns.
QStringList aufbau(Connection& verbindung, const QString& tabelle) {
    QStringList zeilen;
    // One line per column as name|type|notnull|default|pk, taken from table_info fields 1 to 5 in
    // declared order.
    for (auto info = verbindung.prepare("PRAGMA table_info(\"" + tabelle + "\")"); info->step();)
        zeilen.append(QStringList{info->value(1).toString(), info->value(2).toString(),
                                  info->value(3).toString(), info->value(4).toString(),
                                  info->value(5).toString()}
                          .join('|'));
    // One line per foreign key as referenced table|from|to|on_update|on_delete, from
    // foreign_key_list fields 2 to 6.
    for (auto fk = verbindung.prepare("PRAGMA foreign_key_list(\"" + tabelle + "\")"); fk->step();)
        zeilen.append("FK " + QStringList{fk->value(2).toString(), fk->value(3).toString(),
                                          fk->value(4).toString(), fk->value(5).toString(),
                                          fk->value(6).toString()}
                                  .join('|'));
    // Indexes as name:sql; an index SQLite makes itself has no sql and becomes "name:". Sorted
    // because the order in sqlite_master may differ between an upgraded and a new file.
    QStringList indizes =
        liste(verbindung, "SELECT name || ':' || IFNULL(sql, '') FROM sqlite_master WHERE "
                          "type = 'index' AND tbl_name = '" +
                              tabelle + "'");
    indizes.sort();
    return zeilen + indizes;
}

// The content of every table over the given columns, row by row in stored order.
QHash<QString, QByteArray> inhalt(Connection& verbindung,
                                  const QHash<QString, QStringList>& spalten) {
    QHash<QString, QByteArray> ergebnis;
    for (auto it = spalten.cbegin(); it != spalten.cend(); ++it) {
        // One SHA-256 per table over every value followed by '|', so the rows ("a","b") and
        // ("ab","") give different hashes.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QStringList namen;
        for (const QString& spalte : it.value())
            namen.append('"' + spalte + '"');
        // Only the columns the caller names are read, so columns the upgrade adds are ignored;
        // ORDER BY rowid fixes the row order for the comparison.
        auto zeilen = verbindung.prepare("SELECT " + namen.join(", ") + " FROM \"" + it.key() +
                                         "\" ORDER BY rowid");
        while (zeilen->step())
            for (int i = 0; i < zeilen->columnCount(); ++i)
                hash.addData((zeilen->value(i).toString() + '|').toUtf8());
        ergebnis.insert(it.key(), hash.result());
    }
    return ergebnis;
}

QHash<QString, QStringList> spaltenAllerTabellen(Connection& verbindung) {
    QHash<QString, QStringList> spalten;
    for (const QString& tabelle : tabellen(verbindung))
        spalten.insert(tabelle, liste(verbindung, "PRAGMA table_info(\"" + tabelle + "\")", 1));
    return spalten;
}

// Gives an empty array when the file cannot be opened, which differs from any real hash, so a
// missing file fails the comparison.
QByteArray dateiHash(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Sha256);
}

int zahl(Connection& verbindung, const QString& sql) {
    auto anweisung = verbindung.prepare(sql);
    // First column of the first row as int, or -1 when the query returns no row, which keeps it
    // apart from a real count of 0.
    return anweisung->step() ? anweisung->value(0).toInt() : -1;
}

// A program directory holding a copy of an older database (version 1 unless named).
class AlteInstallation {
public:
    // The temporary directory is new, so the copy only fails when the source is missing.
    // QFile::copy keeps the source's permissions, which may be read-only, so owner read and write
    // are set for the upgrade to write the file.
    explicit AlteInstallation(const Altbestand& alt = Version1) : m_alt(alt) {
        QDir(m_verzeichnis.path()).mkpath("DB");
        if (!QFile::copy(alt.datei, pfad()))
            qFatal("Die alte Testdatenbank fehlt: %s", alt.datei);
        QFile::setPermissions(pfad(), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Same layout as a program directory: the database lies in DB/Daten.mdb.
    QString pfad() const { return m_verzeichnis.filePath("DB/Daten.mdb"); }
    QString kennwort() const { return QString::fromLatin1(m_alt.kennwort); }
    QString sicherung() const {
        // Expected backup name, e.g. version 1 gives DB/Daten-v1.mdb.bak beside the database.
        return m_verzeichnis.filePath(QString("DB/Daten-v%1.mdb.bak").arg(m_alt.version));
    }
    // Sorted file names in DB, used to prove that a run left no extra or missing files.
    QStringList dateien() const {
        return QDir(m_verzeichnis.filePath("DB")).entryList(QDir::Files, QDir::Name);
    }

private:
    Altbestand m_alt;
    // QTemporaryDir removes the directory with the database and its backups when the installation
    // goes out of scope.
    QTemporaryDir m_verzeichnis;
};

// Rows for both kept versions; altbestand turns the fetched number back into its file.
void altbestaende() {
    QTest::addColumn<int>("version");
    QTest::newRow("Version 1") << 1;
    QTest::newRow("Version 3") << 3;
}

// Any number other than 1 gives Version3.
const Altbestand& altbestand(int version) {
    return version == 1 ? Version1 : Version3;
}

} // namespace

class SchemaaktualisierungTest : public QObject {
    Q_OBJECT

private slots:
    void aelteDatenbankWieNeueInstallation_data() { altbestaende(); }
    void aelteDatenbankWieNeueInstallation();
    void alleZeilenBleiben_data() { altbestaende(); }
    void alleZeilenBleiben();
    void regelnGeltenFuerVorhandeneRechnungen();
    void vorhandenesProtokollBleibt();
    void sicherungskopieBleibt();
    void zweiterLaufAendertNichts();
    void neuereVersionWirdAbgelehnt();
    void verwaisteZeilenWerdenNichtVerworfen();
    void sicherungUeberschreibtKeineAeltere();
};

void SchemaaktualisierungTest::aelteDatenbankWieNeueInstallation() {
    QFETCH(int, version);
    AlteInstallation alt(altbestand(version));
    // Before the upgrade the file reports its own version; SchemaAktualisieren returns the version
    // it found, and afterwards the file reads as current.
    QCOMPARE(data::SchemaVersionLesen(alt.pfad(), alt.kennwort()), version);
    QCOMPARE(data::SchemaAktualisieren(alt.pfad(), alt.kennwort()), version);
    QCOMPARE(data::SchemaVersionLesen(alt.pfad(), alt.kennwort()), data::AktuelleSchemaVersion);

    // A freshly installed file is the reference: tables, their structure, views, stored queries,
    // triggers and shared tables must match it line by line.
    TestInstallation neu;
    auto aktualisiert = data::openSqlCipher(alt.pfad(), alt.kennwort());
    auto vorlage = data::openSqlCipher(neu.pfad(), TestDbKennwort);
    QCOMPARE(tabellen(*aktualisiert), tabellen(*vorlage));
    for (const QString& tabelle : tabellen(*vorlage))
        QCOMPARE(aufbau(*aktualisiert, tabelle), aufbau(*vorlage, tabelle));
    const QString sichten = "SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name";
    QCOMPARE(liste(*aktualisiert, sichten), liste(*vorlage, sichten));
    // Counting the rows of each view makes SQLite run it, so a view that names a column the
    // upgrade removed fails here and not only when the program uses it.
    for (const QString& sicht : liste(*aktualisiert, sichten))
        QVERIFY(zahl(*aktualisiert, "SELECT COUNT(*) FROM \"" + sicht + "\"") >= 0);
    // Views and stored queries compute as in a new installation (invoice amounts in cents).
    const QString sichtTexte =
        "SELECT name || ':' || sql FROM sqlite_master WHERE type = 'view' ORDER BY name";
    QCOMPARE(liste(*aktualisiert, sichtTexte), liste(*vorlage, sichtTexte));
    const QString abfragen = "SELECT Name || ':' || SqlText || ':' || IFNULL(Parameter, '') "
                             "FROM MSysAbfragen ORDER BY Name";
    QCOMPARE(liste(*aktualisiert, abfragen), liste(*vorlage, abfragen));
    // The rules that keep issued invoices, and the tables shared on a server.
    const QString ausloeser =
        "SELECT name || ':' || sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name";
    // Guards against both lists being empty, which would make the comparison pass without checking
    // any rule.
    QVERIFY(!liste(*vorlage, ausloeser).isEmpty());
    QCOMPARE(liste(*aktualisiert, ausloeser), liste(*vorlage, ausloeser));
    const QString geteilt = "SELECT Tabelle FROM STAMMDATEN ORDER BY Tabelle";
    QCOMPARE(liste(*aktualisiert, geteilt), liste(*vorlage, geteilt));

    // The new relations work on the upgraded rows: a work report takes its parts along.
    QVERIFY(zahl(*aktualisiert, "SELECT COUNT(*) FROM ArbeitsPositionen WHERE ArbeitsNr = 1 "
                                "AND ArbeitsJahr = (SELECT ArbeitsJahr FROM Arbeitskopf WHERE "
                                "ArbeitsNr = 1)") > 0);
    // Deleting header 1 must take its positions along; the insert for invoice 999/1999 has no
    // header and must be refused by the relation.
    aktualisiert->executeScript("DELETE FROM Arbeitskopf WHERE ArbeitsNr = 1");
    QCOMPARE(zahl(*aktualisiert, "SELECT COUNT(*) FROM ArbeitsPositionen WHERE ArbeitsNr = 1"), 0);
    QVERIFY_THROWS_EXCEPTION(
        data::DbError,
        aktualisiert->executeScript("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr) "
                                    "VALUES (999, 1999)"));
}

void SchemaaktualisierungTest::alleZeilenBleiben() {
    QFETCH(int, version);
    AlteInstallation alt(altbestand(version));
    QHash<QString, QStringList> spalten;
    QHash<QString, QByteArray> vorher;
    QHash<QString, int> zahlen;
    QString firma;
    {
        auto verbindung = data::openSqlCipher(alt.pfad(), alt.kennwort());
        spalten = spaltenAllerTabellen(*verbindung);
        // The stored queries are the program's, renewed by the upgrade, and the list of
        // shared tables gains the new ones (both checked above).
        QVERIFY(spalten.remove("MSysAbfragen"));
        QVERIFY(spalten.remove("STAMMDATEN"));
        vorher = inhalt(*verbindung, spalten);
        for (const QString& tabelle : spalten.keys())
            zahlen.insert(tabelle, zahl(*verbindung, "SELECT COUNT(*) FROM \"" + tabelle + "\""));
        firma = liste(*verbindung, "SELECT Name FROM Adressen").value(0);
    }
    // Guards that the snapshot covers filled tables, so an unchanged hash means kept rows and not
    // two empty tables.
    QVERIFY(zahlen.value("ArbeitsPositionen") > 0);
    QVERIFY(zahlen.value("RechnungsPositionen") > 0);
    QVERIFY(!firma.isEmpty());

    data::SchemaAktualisieren(alt.pfad(), alt.kennwort());
    auto verbindung = data::openSqlCipher(alt.pfad(), alt.kennwort());
    // Hashes over the columns from before the upgrade: new columns are ignored, but every old
    // value must match in rowid order.
    QCOMPARE(inhalt(*verbindung, spalten), vorher);
    for (auto it = zahlen.cbegin(); it != zahlen.cend(); ++it)
        QCOMPARE(zahl(*verbindung, "SELECT COUNT(*) FROM \"" + it.key() + "\""), it.value());
    QCOMPARE(liste(*verbindung, "SELECT Name FROM Adressen WHERE ID = 1"), QStringList{firma});
    // The old row ids became the identities, and new rows continue after them.
    QCOMPARE(zahl(*verbindung, "SELECT MAX(ID) FROM Adressen"), 1);
    verbindung->executeScript("INSERT INTO Adressen (Name) VALUES ('Zweite')");
    QCOMPARE(zahl(*verbindung, "SELECT ID FROM Adressen WHERE Name = 'Zweite'"), 2);
}

// The rules hold for the invoices the file had: a printed one keeps its positions and its
// customer, one still being written does not.
void SchemaaktualisierungTest::regelnGeltenFuerVorhandeneRechnungen() {
    AlteInstallation alt(Version3);
    data::SchemaAktualisieren(alt.pfad(), alt.kennwort());
    auto verbindung = data::openSqlCipher(alt.pfad(), alt.kennwort());
    // Gives the WHERE clause for the first invoice that meets the condition and has at least one
    // position; a file without one stops the run with qFatal.
    auto rechnung = [&](const char* bedingung) {
        auto anweisung = verbindung->prepare(
            QString("SELECT k.RechnungsNr, k.RechnungsJahr FROM RechnungsKopf k WHERE %1 AND "
                    "EXISTS (SELECT 1 FROM RechnungsPositionen p WHERE p.RechnungsNr = "
                    "k.RechnungsNr AND p.RechnungsJahr = k.RechnungsJahr)")
                .arg(bedingung));
        if (!anweisung->step())
            qFatal("Die Testdatenbank hat keine Rechnung mit %s", bedingung);
        return QString("RechnungsNr = %1 AND RechnungsJahr = %2")
            .arg(anweisung->value(0).toInt())
            .arg(anweisung->value(1).toInt());
    };
    const QString gedruckt = rechnung("k.Verarbeitungsstatus = 20");
    for (const QString& sql :
         {"DELETE FROM RechnungsPositionen WHERE " + gedruckt,
          "UPDATE RechnungsKopf SET KundenNr = KundenNr + 1 WHERE " + gedruckt}) {
        // Each statement must throw DbError with LoeschenVerweigert; reaching QFAIL means the
        // change was accepted.
        try {
            verbindung->executeScript(sql);
            QFAIL(qPrintable("Angenommen: " + sql));
        } catch (const data::DbError& fehler) {
            QCOMPARE(fehler.nummer(), data::Fehlernummer::LoeschenVerweigert);
        }
    }
    const QString erfasst = rechnung("k.Verarbeitungsstatus < 20 AND k.GedrucktJN = 0");
    // An invoice with a status below 20 and GedrucktJN = 0 may lose its positions.
    verbindung->executeScript("DELETE FROM RechnungsPositionen WHERE " + erfasst);
    QCOMPARE(zahl(*verbindung, "SELECT COUNT(*) FROM RechnungsPositionen WHERE " + erfasst), 0);
}

// A file the installation tool wrote while the history was in its schema already and the
// version still 3 keeps its history.
void SchemaaktualisierungTest::vorhandenesProtokollBleibt() {
    AlteInstallation alt(Version3);
    // The history table exists before the upgrade while the version is still 3, so the upgrade
    // must keep the table and its row instead of creating it again.
    data::openSqlCipher(alt.pfad(), alt.kennwort())
        ->executeScript("CREATE TABLE RechnungsProtokoll (ID INTEGER PRIMARY KEY "
                        "AUTOINCREMENT, RechnungsNr INT16 NOT NULL, RechnungsJahr INT16 NOT NULL, "
                        "Ereignis TEXT NOT NULL COLLATE NOCASE); INSERT INTO RechnungsProtokoll "
                        "(RechnungsNr, RechnungsJahr, Ereignis) VALUES (3, 2025, 'Gedruckt')");
    data::SchemaAktualisieren(alt.pfad(), alt.kennwort());
    auto verbindung = data::openSqlCipher(alt.pfad(), alt.kennwort());
    QCOMPARE(liste(*verbindung, "SELECT Ereignis FROM RechnungsProtokoll"),
             QStringList{"Gedruckt"});
    QCOMPARE(data::SchemaVersionLesen(*verbindung), data::AktuelleSchemaVersion);
}

void SchemaaktualisierungTest::sicherungskopieBleibt() {
    AlteInstallation alt;
    // Hash taken before the upgrade; the backup must match it byte for byte, give no read rights
    // to group or others, and still read as version 1.
    const QByteArray original = dateiHash(alt.pfad());
    data::SchemaAktualisieren(alt.pfad(), alt.kennwort());
    QVERIFY(QFile::exists(alt.sicherung()));
    QCOMPARE(dateiHash(alt.sicherung()), original);
    QCOMPARE(QFile::permissions(alt.sicherung()) & (QFile::ReadGroup | QFile::ReadOther),
             QFileDevice::Permissions());
    QCOMPARE(data::SchemaVersionLesen(alt.sicherung(), alt.kennwort()), 1);
}

void SchemaaktualisierungTest::zweiterLaufAendertNichts() {
    AlteInstallation alt;
    data::SchemaAktualisieren(alt.pfad(), alt.kennwort());
    // After the first run the file list and hash are kept; a second run returns the current
    // version and changes neither the file nor the directory.
    const QStringList dateien = alt.dateien();
    const QByteArray danach = dateiHash(alt.pfad());
    QCOMPARE(data::SchemaAktualisieren(alt.pfad(), alt.kennwort()), data::AktuelleSchemaVersion);
    QCOMPARE(dateiHash(alt.pfad()), danach);
    QCOMPARE(alt.dateien(), dateien);
}

void SchemaaktualisierungTest::neuereVersionWirdAbgelehnt() {
    AlteInstallation alt;
    // Raises user_version one above the current schema version to give the file a version the
    // program does not know.
    data::openSqlCipher(alt.pfad(), alt.kennwort())
        ->executeScript(QString("PRAGMA user_version = %1").arg(data::AktuelleSchemaVersion + 1));
    const QByteArray vorher = dateiHash(alt.pfad());
    try {
        data::SchemaAktualisieren(alt.pfad(), alt.kennwort());
        QFAIL("Eine neuere Datenbank wurde angenommen.");
    } catch (const data::SchemaFehler& fehler) {
        QCOMPARE(fehler.nummer(), data::SchemaNichtAktualisierbar);
        QVERIFY2(fehler.text().contains("neuer als dieses Programm"), qPrintable(fehler.text()));
    }
    // The file stays byte-identical and no backup is written, so DB holds only Daten.mdb.
    QCOMPARE(dateiHash(alt.pfad()), vorher);
    QCOMPARE(alt.dateien(), QStringList{"Daten.mdb"});
}

// Rows the new relations would forbid stop the upgrade; the file stays at version 1 with
// every row, and the message names the table.
void SchemaaktualisierungTest::verwaisteZeilenWerdenNichtVerworfen() {
    AlteInstallation alt;
    // A position for work report 999/1999 without a header, which the new relations forbid.
    data::openSqlCipher(alt.pfad(), alt.kennwort())
        ->executeScript("INSERT INTO ArbeitsPositionen (ArbeitsNr, ArbeitsJahr, Position) "
                        "VALUES (999, 1999, 1)");
    const QByteArray vorher = dateiHash(alt.pfad());
    try {
        data::SchemaAktualisieren(alt.pfad(), alt.kennwort());
        QFAIL("Die Aktualisierung verwarf eine Position ohne Kopf oder nahm sie an.");
    } catch (const data::SchemaFehler& fehler) {
        // The message gives the number of offending rows and the table, here 1 row in
        // ArbeitsPositionen.
        QVERIFY2(fehler.text().contains("1 Zeilen in ArbeitsPositionen"),
                 qPrintable(fehler.text()));
    }
    QCOMPARE(data::SchemaVersionLesen(alt.pfad(), alt.kennwort()), 1);
    auto verbindung = data::openSqlCipher(alt.pfad(), alt.kennwort());
    QCOMPARE(zahl(*verbindung, "SELECT COUNT(*) FROM ArbeitsPositionen WHERE ArbeitsNr = 999"), 1);
    // Same number of views as the backup, so no part of the upgrade is left in the file; the
    // backup still equals the file as it was before the run.
    QCOMPARE(zahl(*verbindung, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'view'"),
             zahl(*data::openSqlCipher(alt.sicherung(), alt.kennwort()),
                  "SELECT COUNT(*) FROM sqlite_master WHERE type = 'view'"));
    QCOMPARE(dateiHash(alt.sicherung()), vorher);
}

void SchemaaktualisierungTest::sicherungUeberschreibtKeineAeltere() {
    AlteInstallation alt;
    // A backup with the expected name already exists and must stay as it is; the new one is then
    // written as Daten-v1-2.mdb.bak.
    QFile vorhanden(alt.sicherung());
    QVERIFY(vorhanden.open(QIODevice::WriteOnly));
    vorhanden.write("eine frühere Sicherung");
    vorhanden.close();
    data::SchemaAktualisieren(alt.pfad(), alt.kennwort());
    QCOMPARE(dateiHash(alt.sicherung()),
             QCryptographicHash::hash("eine frühere Sicherung", QCryptographicHash::Sha256));
    QVERIFY(alt.dateien().contains("Daten-v1-2.mdb.bak"));
}

// QTEST_GUILESS_MAIN builds a main with a QCoreApplication; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_GUILESS_MAIN(SchemaaktualisierungTest)
#include "tst_schemaaktualisierung.moc"
