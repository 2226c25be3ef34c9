// kalvento-einrichten on a PostgreSQL server (the test cluster): the same schema, stored
// queries and initial rows as the file; a workstation's local database copied with every
// row, or not at all; a database that holds the program's tables is never touched.

#include "backend.h"
#include "datenquelle.h"
#include "dberror.h"
#include "programmumgebung.h"
#include "testinstallation.h"
#include "zeilenzahlen.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace kalvento;
using testhilfe::Testserver;
using testhilfe::Testserverdatenbank;

namespace {

// The demo data set copied: every table filled, in a few seconds (the full capacity, 688,270
// rows, takes about a minute and is copied by bench_daten).
constexpr int UebernahmeUmfang = 2000;

struct Programmlauf {
    int rueckgabe = -1;
    QString ausgabe;
    QString fehlertext;
};

Programmlauf einrichten(const QStringList& argumente,
                        const QProcessEnvironment& umgebung = Testserver::prozessumgebung()) {
    QProcess prozess;
    prozess.setProcessEnvironment(umgebung);
    prozess.start(EINRICHTEN_PROGRAMM, argumente);
    if (!prozess.waitForFinished(300000))
        return {};
    return {prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1,
            QString::fromUtf8(prozess.readAllStandardOutput()),
            QString::fromUtf8(prozess.readAllStandardError())};
}

// The connection string a firm would give: no password (that comes from PGPASSWORD).
QString verbindung(const Testserverdatenbank& db) {
    return QString("host=%1 port=%2 dbname=%3 user=%4 sslmode=disable")
        .arg(Testserver::angabe("host"), Testserver::angabe("port"), db.name(),
             Testserver::angabe("user"));
}

Testserverdatenbank leereDatenbank() {
    return Testserverdatenbank(QString(), [](data::Connection&) {});
}

// Every row of a table as text, in a fixed order, without the given columns.
QStringList zeilen(data::Connection& verbindung, const QString& tabelle,
                   const QStringList& ohne = {}) {
    QStringList spalten;
    for (const QString& spalte : verbindung.columnNames(tabelle))
        if (!ohne.contains(spalte, Qt::CaseInsensitive))
            spalten.append(spalte);
    auto lesen = verbindung.prepare("SELECT " + spalten.join(", ") + " FROM " + tabelle);
    QStringList ergebnis;
    while (lesen->step()) {
        QStringList werte;
        for (int i = 0; i < spalten.size(); ++i) {
            const QVariant wert = lesen->value(i);
            werte.append(wert.isValid()
                             ? QString::fromLatin1(wert.typeName()) + ":" + wert.toString()
                             : QStringLiteral("Null"));
        }
        ergebnis.append(werte.join('|'));
    }
    ergebnis.sort(); // the engines order texts that differ only in letter case differently
    return ergebnis;
}

// The declared columns of a table: name, type, position in the key, and whether a column
// outside the key is required (the server makes every key column required).
QStringList spaltenangaben(data::Connection& verbindung, const QString& tabelle) {
    QStringList angaben;
    for (auto info = verbindung.prepare("PRAGMA table_info(" + tabelle + ")"); info->step();) {
        const int schluessel = info->value(5).toInt();
        angaben.append(QString("%1 %2 Schlüssel %3%4")
                           .arg(info->value(1).toString(), info->value(2).toString().toUpper())
                           .arg(schluessel)
                           .arg(schluessel == 0 && info->value(3).toInt() ? " Pflicht" : ""));
    }
    return angaben;
}

// The names of the triggers of a database, in lower case (the server's spelling).
QStringList ausloeser(data::Connection& verbindung) {
    auto liste = verbindung.prepare(
        verbindung.isServer() ? "SELECT tgname FROM pg_trigger WHERE NOT tgisinternal"
                              : "SELECT lower(name) FROM sqlite_master WHERE type = 'trigger'");
    QStringList namen;
    while (liste->step())
        namen.append(liste->value(0).toString());
    namen.sort();
    return namen;
}

} // namespace

class ServereinrichtungTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TESTHILFE_SERVER_BEREIT(); }
    void gleichesSchemaWieDieDatei();
    void lokaleDatenbankWirdVollstaendigUebernommen();
    void gescheiterteUebernahmeLaesstDenServerLeer();
    void belegteDatenbankBleibtUnveraendert();
    void ungueltigeAngaben_data();
    void ungueltigeAngaben();
};

// Tables, columns with their declared types, views, stored queries and initial rows are
// those of a freshly installed file.
void ServereinrichtungTest::gleichesSchemaWieDieDatei() {
    testhilfe::Grundumgebung datei;
    datei.installationAnlegen(QString::fromLatin1(data::StandardDatenbankKennwort), "Anfang#2024");
    auto lokal = datei.eigeneVerbindung();
    Testserverdatenbank db = leereDatenbank();
    const Programmlauf lauf =
        einrichten({"--server", verbindung(db), "--admin-kennwort", "Anfang#2024"});
    QVERIFY2(lauf.rueckgabe == 0, qPrintable(lauf.fehlertext));
    auto server = db.verbinden();

    const QStringList tabellen = lokal->tableNames();
    QCOMPARE(tabellen.size(), 37);
    QStringList aufDemServer = server->tableNames();
    aufDemServer.sort(Qt::CaseInsensitive);
    QStringList inDerDatei = tabellen;
    inDerDatei.sort(Qt::CaseInsensitive);
    QCOMPARE(aufDemServer, inDerDatei);
    QStringList spaltenServer, spaltenDatei;
    for (const QString& tabelle : tabellen) {
        spaltenServer += spaltenangaben(*server, tabelle);
        spaltenDatei += spaltenangaben(*lokal, tabelle);
        QCOMPARE(server->primaryKey(tabelle), lokal->primaryKey(tabelle));
        // The initial rows; the salted hash of the administrator's password differs.
        QCOMPARE(zeilen(*server, tabelle, {"Passwort"}), zeilen(*lokal, tabelle, {"Passwort"}));
    }
    for (const char* sicht : {"qryKundenAnzeigen", "qryRechnungsDaten", "qryPLZOrt"}) {
        QVERIFY2(server->isView(sicht), sicht);
        QCOMPARE(server->columnNames(sicht), lokal->columnNames(sicht));
    }
    QVERIFY(!zeilen(*server, "MSysAbfragen").isEmpty());
    QCOMPARE(data::SchemaVersionLesen(*server), data::SchemaVersionLesen(*lokal));
    QCOMPARE(spaltenServer, spaltenDatei);
    // The rules that keep issued invoices: each trigger of the file is one of the server's.
    const QStringList regeln = ausloeser(*lokal);
    QVERIFY(!regeln.isEmpty());
    const QStringList aufDemServerRegeln = ausloeser(*server);
    for (const QString& regel : regeln)
        QVERIFY2(aufDemServerRegeln.contains(regel), qPrintable(regel));
}

// The full demo data set of a workstation arrives with every row and value; the server
// continues the identities after the copied ones; the program directory named with
// --verzeichnis is linked to the server and passes the program's connection test.
void ServereinrichtungTest::lokaleDatenbankWirdVollstaendigUebernommen() {
    TestInstallation lokal(UebernahmeUmfang);
    lokal.db().Execute("INSERT INTO Logbuch (Beschreibung) VALUES ('gelöscht')");
    lokal.db().Execute("DELETE FROM Logbuch");
    lokal.db().Close();
    const QString quellverzeichnis = data::Programmverzeichnis();
    Testserverdatenbank db = leereDatenbank();
    QTemporaryDir arbeitsplatz;
    const Programmlauf lauf = einrichten({"--server", verbindung(db), "--uebernehmen",
                                          quellverzeichnis, "--verzeichnis", arbeitsplatz.path()});
    QVERIFY2(lauf.rueckgabe == 0, qPrintable(lauf.fehlertext));
    QVERIFY2(lauf.ausgabe.contains("nachgezählt"), qPrintable(lauf.ausgabe));

    auto datei = lokal.verbindung();
    auto server = db.verbinden();
    const data::Zeilenzahlen zahlen = data::ZeilenJeTabelle(*datei);
    QVERIFY(zahlen.value("RechnungsPositionen") > 8 * UebernahmeUmfang);
    for (auto it = zahlen.cbegin(); it != zahlen.cend(); ++it)
        QCOMPARE(zeilen(*server, it.key()), zeilen(*datei, it.key()));
    QCOMPARE(data::SchemaVersionLesen(*server), data::SchemaVersionLesen(*datei));
    // Printed invoices arrived before their positions; the rules hold from then on.
    try {
        server->executeScript("DELETE FROM RechnungsPositionen WHERE EXISTS (SELECT 1 FROM "
                              "RechnungsKopf k WHERE k.RechnungsNr = RechnungsPositionen."
                              "RechnungsNr AND k.RechnungsJahr = RechnungsPositionen."
                              "RechnungsJahr AND k.Verarbeitungsstatus = 20)");
        QFAIL("Die Positionen gedruckter Rechnungen ließen sich löschen.");
    } catch (const data::DbError& fehler) {
        QCOMPARE(fehler.nummer(), data::Fehlernummer::LoeschenVerweigert);
    }

    // The next identity follows the highest one the file ever gave.
    auto vergeben = datei->prepare("SELECT seq FROM sqlite_sequence WHERE name = 'Logbuch'");
    QVERIFY(vergeben->step());
    server->executeScript("INSERT INTO Logbuch (Beschreibung) VALUES ('neu')");
    auto kennung = server->prepare("SELECT ID FROM Logbuch WHERE Beschreibung = 'neu'");
    QVERIFY(kennung->step());
    QCOMPARE(kennung->value(0).toInt(), vergeben->value(0).toInt() + 1);

    data::SetzeProgrammverzeichnis(arbeitsplatz.path());
    data::Datenquelle quelle = data::KonfigurierteDatenquelle();
    QCOMPARE(quelle.art, data::Datenbankart::Server);
    QCOMPARE(quelle.server.bezeichnung(), db.zugang().bezeichnung());
    QVERIFY(!QFile::exists(arbeitsplatz.filePath("DB")));
    QFile ini(data::KonfigurationsPfad());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains(Testserver::kennwort().toUtf8()));
    quelle.server.kennwort = Testserver::kennwort();
    data::DatenquellePruefen(quelle);

    // Another workstation joins: only linked, nothing on the server changes.
    QTemporaryDir zweiter;
    const Programmlauf verknuepfen =
        einrichten({"--server", verbindung(db), "--verzeichnis", zweiter.path()});
    QVERIFY2(verknuepfen.rueckgabe == 0, qPrintable(verknuepfen.fehlertext));
    data::SetzeProgrammverzeichnis(zweiter.path());
    QCOMPARE(data::KonfigurierteDatenquelle().server.bezeichnung(), db.zugang().bezeichnung());
    QCOMPARE(data::ZeilenJeTabelle(*server), [&] {
        data::Zeilenzahlen erwartet = zahlen;
        erwartet["Logbuch"] += 1; // the row inserted above
        return erwartet;
    }());
}

// A row the server refuses (an invoice position whose invoice is missing in a damaged
// file) stops the copy: the server database is left without any table.
void ServereinrichtungTest::gescheiterteUebernahmeLaesstDenServerLeer() {
    TestInstallation lokal(20);
    lokal.db().Close();
    lokal.verbindung()->executeScript(
        "PRAGMA foreign_keys = OFF; INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
        "Position) VALUES (999, 1999, 1)");
    Testserverdatenbank db = leereDatenbank();
    const Programmlauf lauf =
        einrichten({"--server", verbindung(db), "--uebernehmen", data::Programmverzeichnis()});
    QCOMPARE(lauf.rueckgabe, 1);
    QVERIFY2(lauf.fehlertext.contains("3201"), qPrintable(lauf.fehlertext));
    QCOMPARE(db.verbinden()->tableNames(), QStringList());
}

void ServereinrichtungTest::belegteDatenbankBleibtUnveraendert() {
    Testserverdatenbank db = leereDatenbank();
    QCOMPARE(
        einrichten({"--server", verbindung(db), "--admin-kennwort", "a", "--demo", "5"}).rueckgabe,
        0);
    auto server = db.verbinden();
    const data::Zeilenzahlen vorher = data::ZeilenJeTabelle(*server);
    TestInstallation lokal(5);
    lokal.db().Close();
    for (const QStringList& argumente :
         {QStringList{"--admin-kennwort", "b"},
          QStringList{"--uebernehmen", data::Programmverzeichnis()}}) {
        const Programmlauf lauf = einrichten(QStringList{"--server", verbindung(db)} + argumente);
        QCOMPARE(lauf.rueckgabe, 1);
        QVERIFY2(lauf.fehlertext.contains("enthält bereits Tabellen des Programms"),
                 qPrintable(lauf.fehlertext));
    }
    QCOMPARE(data::ZeilenJeTabelle(*server), vorher);
}

void ServereinrichtungTest::ungueltigeAngaben_data() {
    QTest::addColumn<QString>("verbindung"); // %1: a database of the cluster, %2: its port
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("kennwort"); // PGPASSWORD
    QTest::addColumn<QString>("meldung");
    const QString richtig = "host=127.0.0.1 port=%2 dbname=%1 user=kalvento_test sslmode=disable";
    const QStringList admin{"--admin-kennwort", "a"};
    QTest::newRow("ohne Datenbank") << "host=127.0.0.1 user=kalvento_test" << admin << "richtig"
                                    << "host, dbname und user";
    QTest::newRow("unlesbar") << "host" << admin << "richtig"
                              << "nicht lesbar";
    QTest::newRow("fremde Angabe") << richtig + " sslrootcert=/tmp/x" << admin << "richtig"
                                   << "sslrootcert in der Serververbindung wird nicht unterstützt";
    QTest::newRow("ohne Administratorkennwort") << richtig << QStringList() << "richtig"
                                                << "Administrators";
    QTest::newRow("Demodaten bei der Übernahme")
        << richtig << QStringList{"--uebernehmen", "/tmp", "--demo", "5"} << "richtig"
        << "gelten dann nicht";
    QTest::newRow("nur verknüpfen, Datenbank leer")
        << richtig << QStringList{"--verzeichnis", QDir::temp().filePath("kvtest-nie-angelegt")}
        << "richtig"
        << "enthält die Tabellen des Programms nicht";
    QTest::newRow("Kennwort falsch") << richtig << admin << "falsch"
                                     << "Datenbankfehler 3031";
    QTest::newRow("Datenbank fehlt") << "host=127.0.0.1 port=%2 dbname=gibt_es_nicht "
                                        "user=kalvento_test sslmode=disable"
                                     << admin << "richtig"
                                     << "Datenbankfehler 3024";
}

void ServereinrichtungTest::ungueltigeAngaben() {
    QFETCH(QString, verbindung);
    QFETCH(QStringList, argumente);
    QFETCH(QString, kennwort);
    QFETCH(QString, meldung);
    Testserverdatenbank db = leereDatenbank();
    QProcessEnvironment umgebung = Testserver::prozessumgebung();
    if (kennwort != "richtig")
        umgebung.insert("PGPASSWORD", kennwort);
    verbindung.replace("%1", db.name()).replace("%2", Testserver::angabe("port"));
    const Programmlauf lauf = einrichten(QStringList{"--server", verbindung} + argumente, umgebung);
    QCOMPARE(lauf.rueckgabe, 1);
    QVERIFY2(lauf.fehlertext.contains(meldung), qPrintable(lauf.fehlertext));
    QCOMPARE(db.verbinden()->tableNames(), QStringList());
    QVERIFY(!QFileInfo::exists(QDir::temp().filePath("kvtest-nie-angelegt")));
}

QTEST_GUILESS_MAIN(ServereinrichtungTest)
#include "tst_servereinrichtung.moc"
