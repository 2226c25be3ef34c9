// The demo data set (deterministic, consistent, its counters at the highest numbers used,
// every processing status over several years) and the tool kalvento-einrichten.

#include "backend.h"
#include "dberror.h"
#include "demodaten.h"
#include "einrichtungsfehler.h"
#include "kennwort.h"
#include "programmumgebung.h"
#include "testinstallation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTest>

using namespace kalvento;
using data::dbOpenSnapshot;

namespace {

// A hash over every row of every table; the users' salted password hashes and the
// installation day of the first user are left out.
QByteArray fingerabdruck(TestInstallation& inst) {
    // SHA-256 takes each table's name and then every field's text followed by a separator. A
    // changed value, a changed row order or an added or removed table therefore changes the
    // result.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Tables are sorted by name so the hashing order is fixed. SQLite's internal sqlite_ tables
    // are left out.
    data::Recordset tabellen = inst.db().OpenRecordset(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
        "ORDER BY name",
        dbOpenSnapshot);
    for (; !tabellen.Eof(); tabellen.MoveNext()) {
        const QString tabelle = tabellen.Fields(0).toString();
        // ORDER BY rowid fixes the row order. Two installations with the same rows inserted in a
        // different order would give different fingerprints.
        data::Recordset zeilen =
            inst.db().OpenRecordset("SELECT * FROM " + tabelle + " ORDER BY rowid", dbOpenSnapshot);
        // The table name goes in even when the table has no rows, so an added empty table still
        // changes the fingerprint.
        hash.addData(tabelle.toUtf8());
        for (; !zeilen.Eof(); zeilen.MoveNext()) {
            for (int i = 0; i < zeilen.FieldCount(); ++i) {
                // Skipped columns add neither their value nor a separator, so any difference in
                // them is invisible to the fingerprint.
                if (tabelle == "Anwender" &&
                    (zeilen.FieldName(i) == "Passwort" || zeilen.FieldName(i) == "DatumAnlage"))
                    continue;
                hash.addData(zeilen.Fields(i).toString().toUtf8());
                // The separator keeps neighbouring values apart. For example, the fields "ab","c"
                // hash differently from "a","bc".
                hash.addData("|");
            }
        }
    }
    return hash.result();
}

// Reads the first value of a query through TestInstallation::wert. toInt turns a NULL, such as MAX
// over an empty table, into 0.
int zahl(TestInstallation& inst, const QString& sql, const QVariantList& werte = {}) {
    return inst.wert(sql, werte).toInt();
}

// The key a program directory's configuration names.
QString schluessel(const QString& verzeichnis) {
    return data::DatenbankKennwortAus(verzeichnis + "/kalvento.ini");
}

// Returns an empty array when the file cannot be opened. Tests use it to prove a file stayed byte
// for byte the same across a failed run.
QByteArray dateiHash(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Sha256);
}

QFileDevice::Permissions rechte(const QString& pfad) {
    // the owner's, group's and others' bits only (Qt adds the current user's)
    return QFile::permissions(pfad) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Result of one run of the setup tool. rueckgabe stays -1 when the run timed out or did not exit
// normally, and fehlertext holds its standard error.
struct Programmlauf {
    int rueckgabe = -1;
    QString fehlertext;
};

// Runs the tool at EINRICHTEN_PROGRAMM with the given arguments and waits at most 120000 ms, that
// is two minutes.
Programmlauf einrichten(const QStringList& argumente) {
    QProcess prozess;
    prozess.start(EINRICHTEN_PROGRAMM, argumente);
    // On timeout the default Programmlauf comes back with -1 and no text, so every test expecting
    // 0 or 1 fails.
    if (!prozess.waitForFinished(120000))
        return {};
    // The exit code counts only on a normal exit; a crash is reported as -1 like a timeout.
    return {prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1,
            QString::fromUtf8(prozess.readAllStandardError())};
}

} // namespace

// Checks the generated demo data. Each slot builds its own TestInstallation with the size it
// needs; the default-constructed one is used where the test calls DemodatenErzeugen itself.
class DemodatenTest : public QObject {
    Q_OBJECT

private slots:
    void gleicherUmfangGleicheDaten();
    void umfang();
    void zaehlerStehenAufHoechsterNummer_data();
    void zaehlerStehenAufHoechsterNummer();
    void jedeStatusstufeInMehrerenJahren();
    void belegePassenZusammen();
    void monatsanfangsbestaendeSchliessenAn();
    void namenMitUmlautUndApostroph();
    void jederDemoAnwenderMitEigenemSalz();
    void kleinsterUmfang();
    void verweigerteUmfaenge_data();
    void verweigerteUmfaenge();
    void nurInNeueDatenbank();
    void groessterUmfang();
};

// Two installations of size 150 must hash the same, and size 151 must hash differently. This shows
// the data is deterministic and depends on the size.
void DemodatenTest::gleicherUmfangGleicheDaten() {
    TestInstallation erste(150);
    TestInstallation zweite(150);
    QCOMPARE(fingerabdruck(erste), fingerabdruck(zweite));
    TestInstallation andere(151);
    QVERIFY(fingerabdruck(andere) != fingerabdruck(erste));
}

// With size 200, customers, invoices, work reports, journal entries and appointments each have
// exactly that many rows.
void DemodatenTest::umfang() {
    TestInstallation inst(200);
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM Kunden"), 200);
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM RechnungsKopf"), 200);
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM Arbeitskopf"), 200);
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM Buchungsjournal"), 200);
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM Termine"), 200);
    // About ten positions per invoice and five per work report.
    QCOMPARE(zahl(inst, "SELECT MIN(n) FROM (SELECT COUNT(*) AS n FROM RechnungsPositionen "
                        "GROUP BY RechnungsJahr, RechnungsNr)"),
             8);
    // A minimum of 8 and a maximum of 12 positions per invoice bound the "about ten" to 10±2.
    QCOMPARE(zahl(inst, "SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM RechnungsPositionen "
                        "GROUP BY RechnungsJahr, RechnungsNr)"),
             12);
    // Work positions are checked only in total: with 200 reports the count must lie between 600
    // and 1400, that is 3 to 7 per report on average.
    const int arbeitspositionen = zahl(inst, "SELECT COUNT(*) FROM ArbeitsPositionen");
    QVERIFY(arbeitspositionen >= 3 * 200 && arbeitspositionen <= 7 * 200);
    QVERIFY(zahl(inst, "SELECT COUNT(*) FROM Mahnvorschlag") > 0);
    // The bank transactions are fixed at 10 whatever the size. At least one must carry "TAN: " in
    // its purpose text and at least one must be longer than 50 characters.
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM Umsatz"), 10);
    QVERIFY(zahl(inst, "SELECT COUNT(*) FROM Umsatz WHERE Verwendungszweck LIKE '%TAN: %'") > 0);
    QVERIFY(zahl(inst, "SELECT COUNT(*) FROM Umsatz WHERE length(Verwendungszweck) > 50") > 0);
    QVERIFY(zahl(inst, "SELECT COUNT(*) FROM Softwarepositionen") >= 3);
    QVERIFY(zahl(inst, "SELECT COUNT(*) FROM Projektpositionen") >= 3);
    QVERIFY(zahl(inst, "SELECT COUNT(*) FROM Schulklassen") > 0);
    // Exactly four users, only one of them with admin rights.
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM Anwender"), 4);
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM Anwender WHERE AdminRechte = 1"), 1);
    // Every document belongs to one of the users.
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM RechnungsKopf WHERE Anwender NOT IN "
                        "(SELECT Anwender FROM Anwender)"),
             0);
}

// Each row pairs a NummernKreise key with the query for the highest number used in the table that
// counter belongs to.
void DemodatenTest::zaehlerStehenAufHoechsterNummer_data() {
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("hoechsteNummer");
    QTest::newRow("Arb") << "Arb"
                         << "SELECT MAX(ArbeitsNr) FROM Arbeitskopf";
    QTest::newRow("ReAus") << "ReAus"
                           << "SELECT MAX(RechnungsNr) FROM RechnungsKopf";
    QTest::newRow("ReEin") << "ReEin"
                           << "SELECT MAX(RechnungsNr) FROM Buchungsjournal";
    QTest::newRow("term") << "term"
                          << "SELECT MAX(TerminID) FROM Termine";
    QTest::newRow("Sof") << "Sof"
                         << "SELECT MAX(SoftwareID) FROM SoftwareKopf";
    QTest::newRow("Prj") << "Prj"
                         << "SELECT MAX(ProjektID) FROM ProjektKopf";
    QTest::newRow("MwSt") << "MwSt"
                          << "SELECT MAX(MwStID) FROM MwSt";
    QTest::newRow("Branche") << "Branche"
                             << "SELECT MAX(BranchenID) FROM Branchen";
}

// The counter must equal the table's maximum exactly. The separate check for a positive value
// catches an empty table, whose NULL maximum zahl turns into 0 and would otherwise match a counter
// of 0.
void DemodatenTest::zaehlerStehenAufHoechsterNummer() {
    QFETCH(QString, schluessel);
    QFETCH(QString, hoechsteNummer);
    TestInstallation inst(250);
    const int wert =
        zahl(inst, "SELECT Wert FROM NummernKreise WHERE Schluessel = ?", {schluessel});
    QVERIFY(wert > 0);
    QCOMPARE(wert, zahl(inst, hoechsteNummer));
}

void DemodatenTest::jedeStatusstufeInMehrerenJahren() {
    // Size 600 must produce invoices in each of 2024 to 2026 for all five status values (15
    // combinations), and work reports for three values in each year (9 combinations).
    TestInstallation inst(600);
    for (int jahr = 2024; jahr <= 2026; ++jahr) {
        // belegePassenZusammen ties status 50 to the booked flag and status 20 and above to the
        // printed flag.
        for (int status : {0, 10, 20, 50, 200})
            QVERIFY2(zahl(inst,
                          "SELECT COUNT(*) FROM RechnungsKopf WHERE RechnungsJahr = ? AND "
                          "Verarbeitungsstatus = ?",
                          {jahr, status}) > 0,
                     qPrintable(QString("Rechnungen %1 mit Status %2").arg(jahr).arg(status)));
        for (int status : {10, 20, 50})
            QVERIFY(zahl(inst,
                         "SELECT COUNT(*) FROM Arbeitskopf WHERE ArbeitsJahr = ? AND "
                         "Verarbeitungsstatus = ?",
                         {jahr, status}) > 0);
    }
    // Credit notes must show at least three different status values and appear in at least two
    // invoice years.
    QVERIFY(zahl(inst, "SELECT COUNT(DISTINCT Verarbeitungsstatus) FROM RechnungsKopf WHERE "
                       "GutschriftJN = 1") >= 3);
    QVERIFY(zahl(inst, "SELECT COUNT(DISTINCT RechnungsJahr) FROM RechnungsKopf WHERE "
                       "GutschriftJN = 1") >= 2);
}

// Each query counts rows that break one rule of consistent documents; every count must be 0 at
// size 400.
void DemodatenTest::belegePassenZusammen() {
    TestInstallation inst(400);
    // SQLite comparisons give 0 or 1, so GebuchtJN <> (status = 50) catches both a flag without
    // the status and the status without the flag. Comparing FahrtkostenJN with a row count allows
    // one travel cost row when the flag is 1 and none when it is 0. The hours check allows 0.001
    // for rounding of stored decimals.
    const QStringList widersprueche{
        // references
        "SELECT COUNT(*) FROM RechnungsKopf WHERE KundenNr NOT IN (SELECT KundenNr FROM Kunden)",
        "SELECT COUNT(*) FROM Arbeitskopf WHERE KundenNr NOT IN (SELECT KundenNr FROM Kunden)",
        "SELECT COUNT(*) FROM ProjektKopf WHERE SoftwareID NOT IN (SELECT SoftwareID FROM "
        "SoftwareKopf)",
        // processing status and its marks
        "SELECT COUNT(*) FROM RechnungsKopf WHERE GebuchtJN <> (Verarbeitungsstatus = 50)",
        "SELECT COUNT(*) FROM RechnungsKopf WHERE GedrucktJN <> (Verarbeitungsstatus >= 20)",
        "SELECT COUNT(*) FROM RechnungsKopf WHERE GebuchtJN = 1 AND (Buchungsdatum IS NULL OR "
        "Buchungsdatum < DatumAnlage)",
        "SELECT COUNT(*) FROM RechnungsKopf WHERE Monat <> CAST(strftime('%m', DatumAnlage) AS "
        "INTEGER) OR RechnungsJahr <> CAST(strftime('%Y', DatumAnlage) AS INTEGER)",
        // travel costs exactly where the header says so
        "SELECT COUNT(*) FROM RechnungsKopf k WHERE FahrtkostenJN <> (SELECT COUNT(*) FROM "
        "Fahrkosten f WHERE f.RechnungsJahr = k.RechnungsJahr AND f.RechnungsNr = k.RechnungsNr)",
        "SELECT COUNT(*) FROM Arbeitskopf k WHERE FahrkostenJN <> (SELECT COUNT(*) FROM "
        "ArbeitsFahrkosten f WHERE f.ArbeitsJahr = k.ArbeitsJahr AND f.ArbeitsNr = k.ArbeitsNr)",
        // dunning only for printed, unpaid invoices, level by level
        "SELECT COUNT(*) FROM Mahnvorschlag m JOIN RechnungsKopf k ON k.RechnungsJahr = "
        "m.RechnungsJahr AND k.RechnungsNr = m.RechnungsNr WHERE k.Verarbeitungsstatus <> 20",
        "SELECT COUNT(*) FROM Mahnvorschlag m WHERE MahnstufenID > 1 AND NOT EXISTS (SELECT 1 "
        "FROM Mahnvorschlag v WHERE v.RechnungsJahr = m.RechnungsJahr AND v.RechnungsNr = "
        "m.RechnungsNr AND v.MahnstufenID = m.MahnstufenID - 1)",
        "SELECT COUNT(*) FROM Mahnvorschlag m JOIN Mahnstufen s ON s.MahnstufenID = "
        "m.MahnstufenID WHERE m.DatumBU <> date(m.DatumFK, '+' || s.Nachfrist || ' days')",
        // hours of work positions
        "SELECT COUNT(*) FROM ArbeitsPositionen WHERE abs(AnzahlStunden - Kostenmit - "
        "KostenOhne) > 0.001",
        // a debit is negative, a credit positive
        "SELECT COUNT(*) FROM Buchungsjournal WHERE (SollHaben = 'S') <> (Betrag < 0)",
        // school classes only for school customers' work
        "SELECT COUNT(*) FROM ArbeitsPositionen p JOIN Arbeitskopf k ON k.ArbeitsJahr = "
        "p.ArbeitsJahr AND k.ArbeitsNr = p.ArbeitsNr WHERE p.KlassenID <> 0 AND NOT EXISTS "
        "(SELECT 1 FROM Schulklassen s WHERE s.KundenNr = k.KundenNr AND s.KlassenID = "
        "p.KlassenID)"};
    // Each rule runs on its own so a failure message shows the exact SQL. QVERIFY2 leaves the test
    // at the first rule that fails.
    for (const QString& sql : widersprueche)
        QVERIFY2(zahl(inst, sql) == 0, qPrintable(sql));
}

void DemodatenTest::monatsanfangsbestaendeSchliessenAn() {
    TestInstallation inst(300);
    // The opening balance of each month is the closing balance of the month before, as the
    // journal computes it (also from December into January).
    data::Recordset monate = inst.db().OpenRecordset(
        "SELECT RechnungsJahr, Monat, MIN(Monatsanfangsbestand) AS Anfang, "
        "MAX(Monatsanfangsbestand) AS Kontrolle FROM Buchungsjournal GROUP BY RechnungsJahr, "
        "Monat ORDER BY RechnungsJahr, Monat",
        dbOpenSnapshot);
    // At least 30 year and month groups are needed, sorted by year and then month, so each row
    // follows its previous month.
    QVERIFY(monate.RecordCount() >= 30);
    // The first month is skipped because there is no earlier month in the journal to check it
    // against.
    monate.MoveNext();
    for (; !monate.Eof(); monate.MoveNext()) {
        const int jahr = monate.Fields("RechnungsJahr").toInt();
        const int monat = monate.Fields("Monat").toInt();
        // MIN equal to MAX means every journal row of the month carries the same opening balance.
        QCOMPARE(monate.Fields("Anfang"), monate.Fields("Kontrolle"));
        // For January this passes month 0 with the same year. The test relies on the stored query
        // to reach December of the previous year, as the comment above requires.
        data::QueryDef vormonat = inst.db().QueryDefs("qryprmMonatsBestandVormonat");
        vormonat.setParameter("prmJahr", jahr);
        vormonat.setParameter("prmMonat", monat - 1);
        data::Recordset rs = vormonat.OpenRecordset();
        // Exactly one row is expected: the previous month's opening balance and the sum of its
        // amounts.
        QCOMPARE(rs.RecordCount(), 1);
        // Closing balance is opening plus amount. For example, 1000.00 plus -250.50 gives 749.50,
        // which must be the next month's opening balance.
        const double ende =
            rs.Fields("Monatsanfangsbestand").toDouble() + rs.Fields("Betrag").toDouble();
        // Both sides are compared as text with two decimals, so small binary errors in the summed
        // doubles do not cause a failure.
        QCOMPARE(QString::number(ende, 'f', 2),
                 QString::number(monate.Fields("Anfang").toDouble(), 'f', 2));
    }
}

// Size 50 must give customer 2 the name O'Brien and customer 1 the name Müller. The apostrophe
// goes in as a bound parameter, not inside the SQL text.
void DemodatenTest::namenMitUmlautUndApostroph() {
    TestInstallation inst(50);
    QCOMPARE(inst.wert("SELECT KundenNr FROM qryKundenAnzeigen WHERE Name = ?", {"O'Brien"}),
             QVariant(2));
    QCOMPARE(inst.wert("SELECT Name FROM qryKundenAnzeigen WHERE KundenNr = 1"),
             QVariant("Müller"));
    // The upper-case spelling must also find at least one row in the display query.
    QVERIFY(zahl(inst, "SELECT COUNT(*) FROM qryKundenAnzeigen WHERE Name = ?", {"MÜLLER"}) >= 1);
    // More than five customer names must contain ä, ö, ü or ß.
    QVERIFY(zahl(inst, "SELECT COUNT(*) FROM Kunden WHERE Name LIKE '%ä%' OR Name LIKE '%ö%' "
                       "OR Name LIKE '%ü%' OR Name LIKE '%ß%'") > 5);
}

// Every demo user except Administrator must accept the password "demo", and no two may share a
// salt.
void DemodatenTest::jederDemoAnwenderMitEigenemSalz() {
    TestInstallation inst(5);
    data::Recordset anwender = inst.db().OpenRecordset(
        "SELECT Passwort FROM Anwender WHERE Anwender <> 'Administrator'", dbOpenSnapshot);
    QVERIFY(anwender.RecordCount() >= 2);
    QSet<QString> salze;
    for (; !anwender.Eof(); anwender.MoveNext()) {
        const QString hash = anwender.Fields(0).toString();
        QVERIFY(data::KennwortPruefen("demo", hash));
        // "$argon2id$v=19$m=...,t=...,p=...$<salt>$<hash>"
        salze.insert(hash.split('$').value(4));
    }
    // A set as large as the number of users means every salt occurred once.
    QCOMPARE(salze.size(), anwender.RecordCount());
}

// Size 1 must give one customer, counters ReAus and Sof at 1, and one invoice belonging to
// customer 1.
void DemodatenTest::kleinsterUmfang() {
    TestInstallation inst(1);
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM Kunden"), 1);
    QCOMPARE(zahl(inst, "SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReAus'"), 1);
    QCOMPARE(zahl(inst, "SELECT Wert FROM NummernKreise WHERE Schluessel = 'Sof'"), 1);
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM RechnungsKopf WHERE KundenNr = 1"), 1);
}

// 32768 is one above 32767, the invoice count that groessterUmfang expects at the largest size.
void DemodatenTest::verweigerteUmfaenge_data() {
    QTest::addColumn<int>("umfang");
    QTest::newRow("0") << 0;
    QTest::newRow("-5") << -5;
    QTest::newRow("32768") << 32768;
}

// DemodatenErzeugen must throw EinrichtungsFehler for each rejected size. Afterwards there are no
// customers and only one user.
void DemodatenTest::verweigerteUmfaenge() {
    QFETCH(int, umfang);
    TestInstallation inst;
    QVERIFY_THROWS_EXCEPTION(installation::EinrichtungsFehler,
                             installation::DemodatenErzeugen(inst.db(), umfang));
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM Kunden"), 0);
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM Anwender"), 1);
}

// A second run on a database already holding demo data must throw and leave every hashed value as
// it was, so nothing is partly written.
void DemodatenTest::nurInNeueDatenbank() {
    TestInstallation inst(20);
    const QByteArray vorher = fingerabdruck(inst);
    QVERIFY_THROWS_EXCEPTION(installation::EinrichtungsFehler,
                             installation::DemodatenErzeugen(inst.db(), 20));
    QCOMPARE(fingerabdruck(inst), vorher);
}

// At the largest size the counters Arb, ReAus, ReEin and term all reach 32767, as do the invoice
// count and the highest customer number.
void DemodatenTest::groessterUmfang() {
    TestInstallation inst(installation::MaximalerDemoUmfang);
    for (const char* schluessel : {"Arb", "ReAus", "ReEin", "term"})
        QCOMPARE(zahl(inst, "SELECT Wert FROM NummernKreise WHERE Schluessel = ?", {schluessel}),
                 32767);
    QCOMPARE(zahl(inst, "SELECT COUNT(*) FROM RechnungsKopf"), 32767);
    QCOMPARE(zahl(inst, "SELECT MAX(KundenNr) FROM Kunden"), 32767);
    QVERIFY(zahl(inst, "SELECT COUNT(*) FROM RechnungsPositionen") > 300000);
    // The overview query for 2025, with "*" passed as month, must return more than 10000 rows at
    // this size.
    data::QueryDef uebersicht = inst.db().QueryDefs("qryprmRechnungsUebersicht");
    uebersicht.setParameter("prmJahr", 2025);
    uebersicht.setParameter("prmMonat", "*");
    QVERIFY(uebersicht.OpenRecordset().RecordCount() > 10000);
}

// Runs the setup tool as a separate process through einrichten. Each test gets a fresh temporary
// directory that is removed when the test ends.
class EinrichtenTest : public QObject {
    Q_OBJECT

private slots:
    void neuesProgrammverzeichnis();
    void vorhandeneDatenbankBleibtOhneErsetzen();
    void eigenesDatenbankkennwort();
    void jedeInstallationMitEigenemSchluessel();
    void ersetzenWaehrendBenutzungVerweigert();
    void ersetzenScheitertOhneAenderung_data();
    void ersetzenScheitertOhneAenderung();
    void ungueltigeAngaben_data();
    void ungueltigeAngaben();
};

// The program directory "Kalvento" does not exist yet inside the temporary directory, so the tool
// has to create it.
void EinrichtenTest::neuesProgrammverzeichnis() {
    QTemporaryDir verzeichnis;
    const QString programm = verzeichnis.filePath("Kalvento");
    const Programmlauf lauf =
        einrichten({"--verzeichnis", programm, "--admin-kennwort", "Start!1", "--demo", "20"});
    QCOMPARE(lauf.rueckgabe, 0);
    const QString pfad = programm + "/DB/Daten.mdb";
    QVERIFY(QFile::exists(pfad));
    // No ".neu" file may be left next to the finished database.
    QVERIFY(!QFile::exists(pfad + ".neu"));
    // A random key of its own, kept in the configuration; folder and files for the owner only.
    const QString kennwort = schluessel(programm);
    // The generated key must have 64 characters and differ from the standard database key.
    QCOMPARE(kennwort.size(), 64);
    QVERIFY(kennwort != data::StandardDatenbankKennwort);
    // rechte drops the current user's bits, so these comparisons demand exactly the owner bits and
    // nothing for group or others: rwx on the DB folder, rw on the files.
    QCOMPARE(rechte(programm + "/DB"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(rechte(pfad), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(rechte(programm + "/kalvento.ini"), QFile::ReadOwner | QFile::WriteOwner);
    {
        // The block ends the Database and Recordset before VerbindungFreigeben releases the
        // connection for the path.
        data::Database db = data::OpenDatabase(pfad, kennwort);
        data::Recordset rs = db.OpenRecordset("SELECT COUNT(*) FROM Kunden", dbOpenSnapshot);
        QCOMPARE(rs.Fields(0).toInt(), 20);
    }
    data::VerbindungFreigeben(pfad);
}

// Three runs in turn: plain setup, then a run with --demo that must refuse and keep key and data,
// then --ersetzen, which must bring a new key and an empty customer table.
void EinrichtenTest::vorhandeneDatenbankBleibtOhneErsetzen() {
    QTemporaryDir verzeichnis;
    const QStringList argumente{"--verzeichnis", verzeichnis.path(), "--admin-kennwort", "Start!1"};
    QCOMPARE(einrichten(argumente).rueckgabe, 0);
    const QString pfad = verzeichnis.filePath("DB/Daten.mdb");
    const QString bisher = schluessel(verzeichnis.path());
    {
        data::Database db = data::OpenDatabase(pfad, bisher);
        db.Execute("INSERT INTO Kunden (KundenNr, Name) VALUES (1, 'Bestand')");
    }
    data::VerbindungFreigeben(pfad);

    // Without --ersetzen an existing database stays untouched. The tool exits with 1 and an error
    // text containing "bereits vorhanden".
    const Programmlauf abgelehnt = einrichten(argumente + QStringList{"--demo", "5"});
    QCOMPARE(abgelehnt.rueckgabe, 1);
    QVERIFY2(abgelehnt.fehlertext.contains("bereits vorhanden"), qPrintable(abgelehnt.fehlertext));
    QCOMPARE(schluessel(verzeichnis.path()), bisher);
    {
        data::Database db = data::OpenDatabase(pfad, bisher);
        data::Recordset rs = db.OpenRecordset("SELECT Name FROM Kunden", dbOpenSnapshot);
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(0), QVariant("Bestand"));
    }
    data::VerbindungFreigeben(pfad);

    // --ersetzen without --demo gives a new database with no customers.
    QCOMPARE(einrichten(argumente + QStringList{"--ersetzen"}).rueckgabe, 0);
    QVERIFY(schluessel(verzeichnis.path()) != bisher);
    QCOMPARE(rechte(pfad), QFile::ReadOwner | QFile::WriteOwner);
    {
        data::Database db = data::OpenDatabase(pfad, schluessel(verzeichnis.path()));
        data::Recordset rs = db.OpenRecordset("SELECT COUNT(*) FROM Kunden", dbOpenSnapshot);
        QCOMPARE(rs.Fields(0).toInt(), 0);
    }
    data::VerbindungFreigeben(pfad);
    // Only Daten.mdb may remain in DB; any helper file left by the replacement would fail this.
    QCOMPARE(QDir(verzeichnis.filePath("DB")).entryList(QDir::Files), QStringList{"Daten.mdb"});
}

// A database password given with --db-kennwort, containing an umlaut, a space and an apostrophe,
// must be stored as given and used for encryption.
void EinrichtenTest::eigenesDatenbankkennwort() {
    QTemporaryDir verzeichnis;
    QCOMPARE(einrichten({"--verzeichnis", verzeichnis.path(), "--admin-kennwort", "Start!1",
                         "--db-kennwort", "Rübe 7'x"})
                 .rueckgabe,
             0);
    // DatenbankKennwort reads the key of the program directory set here.
    data::SetzeProgrammverzeichnis(verzeichnis.path());
    QCOMPARE(data::DatenbankKennwort(), QString("Rübe 7'x"));
    const QString pfad = verzeichnis.filePath("DB/Daten.mdb");
    try {
        // Opening with the standard key must throw DbError with FalschesKennwort; if it opens
        // instead, QFAIL ends the test.
        data::openSqlCipher(pfad, data::StandardDatenbankKennwort);
        QFAIL("Die Datei ließ sich mit dem Standardkennwort öffnen.");
    } catch (const data::DbError& fehler) {
        QCOMPARE(fehler.nummer(), data::Fehlernummer::FalschesKennwort);
    }
    QVERIFY(data::openSqlCipher(pfad, "Rübe 7'x") != nullptr);
}

// Two separate installations must get different keys. The second database opens with its own key
// and throws DbError with the first one's.
void EinrichtenTest::jedeInstallationMitEigenemSchluessel() {
    QTemporaryDir erste, zweite;
    for (const QTemporaryDir* verzeichnis : {&erste, &zweite})
        QCOMPARE(
            einrichten({"--verzeichnis", verzeichnis->path(), "--admin-kennwort", "a"}).rueckgabe,
            0);
    QVERIFY(schluessel(erste.path()) != schluessel(zweite.path()));
    QVERIFY(data::openSqlCipher(zweite.filePath("DB/Daten.mdb"), schluessel(zweite.path())));
    QVERIFY_THROWS_EXCEPTION(data::DbError, data::openSqlCipher(zweite.filePath("DB/Daten.mdb"),
                                                                schluessel(erste.path())));
}

// Another process holds the file: the installation replaces nothing and says so.
void EinrichtenTest::ersetzenWaehrendBenutzungVerweigert() {
    // The tool is run with --ersetzen while a helper process holds the database.
    QTemporaryDir verzeichnis;
    const QStringList argumente{"--verzeichnis", verzeichnis.path(), "--admin-kennwort", "a"};
    QCOMPARE(einrichten(argumente).rueckgabe, 0);
    const QString pfad = verzeichnis.filePath("DB/Daten.mdb");
    const QString bisher = schluessel(verzeichnis.path());
    const QByteArray inhalt = dateiHash(pfad);

    QProcess sperre;
    // SPERRPROZESS gets the program directory and prints "gesperrt" once it holds the file; the
    // test waits up to 10 s for that line.
    sperre.start(SPERRPROZESS, {verzeichnis.path()});
    QVERIFY(sperre.waitForReadyRead(10000));
    QCOMPARE(sperre.readLine().trimmed(), QByteArray("gesperrt"));
    const Programmlauf lauf = einrichten(argumente + QStringList{"--ersetzen"});
    // Its input is closed only after the tool has finished, so the lock is held for the whole run.
    // The helper must then exit with 0 within 10 s.
    sperre.closeWriteChannel();
    QVERIFY(sperre.waitForFinished(10000));
    QCOMPARE(sperre.exitCode(), 0);

    QCOMPARE(lauf.rueckgabe, 1);
    QVERIFY2(lauf.fehlertext.contains("von einem anderen Programm verwendet"),
             qPrintable(lauf.fehlertext));
    // Database bytes, key and DB folder contents must be unchanged, and no kalvento.ini.neu may be
    // left.
    QCOMPARE(dateiHash(pfad), inhalt);
    QCOMPARE(schluessel(verzeichnis.path()), bisher);
    QCOMPARE(QDir(verzeichnis.filePath("DB")).entryList(QDir::Files), QStringList{"Daten.mdb"});
    QVERIFY(!QFile::exists(verzeichnis.filePath("kalvento.ini.neu")));
}

// Each row names a path where a folder is put in the way of a file the tool writes, and the text
// expected in its error message.
void EinrichtenTest::ersetzenScheitertOhneAenderung_data() {
    QTest::addColumn<QString>("imWeg"); // a folder in the way of this file
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Kennwort nicht speicherbar") << "kalvento.ini.neu"
                                                << "Datenbankkennwort";
    QTest::newRow("neue Datenbank nicht erstellbar") << "DB/Daten.mdb.neu"
                                                     << "bereits vorhanden";
    QTest::newRow("unterbrochene Einrichtung") << "DB/Daten.mdb.alt"
                                               << "unterbrochenen Einrichtung";
}

// When the new file cannot be built or its key cannot be stored, the tool fails with a
// message, and the old database and configuration stay as they were.
void EinrichtenTest::ersetzenScheitertOhneAenderung() {
    QFETCH(QString, imWeg);
    QFETCH(QString, meldung);
    QTemporaryDir verzeichnis;
    const QStringList argumente{"--verzeichnis", verzeichnis.path(), "--admin-kennwort", "a"};
    QCOMPARE(einrichten(argumente).rueckgabe, 0);
    const QString pfad = verzeichnis.filePath("DB/Daten.mdb");
    const QString konfiguration = verzeichnis.filePath("kalvento.ini");
    const QByteArray datenbank = dateiHash(pfad);
    const QByteArray einstellungen = dateiHash(konfiguration);
    // mkpath creates the blocking folder together with a subfolder "belegt", so the folder in the
    // way is not empty.
    QVERIFY(QDir(verzeichnis.path()).mkpath(imWeg + "/belegt"));

    // The replacement with three demo records must fail with exit code 1.
    const Programmlauf lauf = einrichten(argumente + QStringList{"--ersetzen", "--demo", "3"});
    QCOMPARE(lauf.rueckgabe, 1);
    QVERIFY2(lauf.fehlertext.contains(meldung), qPrintable(lauf.fehlertext));
    QCOMPARE(dateiHash(pfad), datenbank);
    QCOMPARE(dateiHash(konfiguration), einstellungen);
    // The old key must still open the old file. isFile ignores the folder the third row puts at
    // ".alt" and fails only on a real file left there.
    QVERIFY(data::openSqlCipher(pfad, schluessel(verzeichnis.path())));
    QVERIFY(!QFileInfo(pfad + ".alt").isFile());
}

// Each row lists arguments that follow --verzeichnis and a fragment of the expected message. The
// rows cover a missing admin password, demo sizes 0, text and 32768, an empty database password
// and an unknown argument.
void EinrichtenTest::ungueltigeAngaben_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("ohne Administratorkennwort") << QStringList{} << "Administrators";
    QTest::newRow("Demo 0") << QStringList{"--admin-kennwort", "a", "--demo", "0"} << "Demodaten";
    QTest::newRow("Demo Text") << QStringList{"--admin-kennwort", "a", "--demo", "viele"}
                               << "Demodaten";
    QTest::newRow("Demo zu groß") << QStringList{"--admin-kennwort", "a", "--demo", "32768"}
                                  << "Demodaten";
    QTest::newRow("leeres Datenbankkennwort")
        << QStringList{"--admin-kennwort", "a", "--db-kennwort", ""} << "Datenbankkennwort";
    QTest::newRow("unbekannte Angabe")
        << QStringList{"--admin-kennwort", "a", "sonstwas"} << "Unbekannte Angabe";
}

// A rejected call must exit with 1 and create neither the database nor the configuration.
void EinrichtenTest::ungueltigeAngaben() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, meldung);
    QTemporaryDir verzeichnis;
    const Programmlauf lauf =
        einrichten(QStringList{"--verzeichnis", verzeichnis.path()} + argumente);
    QCOMPARE(lauf.rueckgabe, 1);
    QVERIFY2(lauf.fehlertext.contains(meldung), qPrintable(lauf.fehlertext));
    QVERIFY(!QFile::exists(verzeichnis.filePath("DB/Daten.mdb")));
    QVERIFY(!QFile::exists(verzeichnis.filePath("kalvento.ini")));
}

// Runs both test classes in turn with the same arguments and returns the sum of their results, so
// any failure gives a nonzero exit code. Each object lives in its own block and is destroyed
// before the next class runs.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int fehler = 0;
    {
        DemodatenTest demodaten;
        fehler += QTest::qExec(&demodaten, argc, argv);
    }
    {
        EinrichtenTest einrichten;
        fehler += QTest::qExec(&einrichten, argc, argv);
    }
    return fehler;
}

#include "tst_demodaten.moc"
