// The work report rules without a window, alike on the local file and on the server:
// numbering with the first position, positions, travel costs and texts, the lock after
// printing, the status after printing, discarding, the overview totals and the lookups for
// the invoice from a work report.
#include "arbeitsbericht.h"
#include "arbeitskopfanzeigen.h"
#include "arbeitspositionen.h"
#include "datenbankwert.h"
#include "datenquelle.h"
#include "grundumgebung.h"
#include "serverdatenbank.h"

#include <QLabel>
#include <QTest>

using namespace kalvento;
using namespace kalvento::workreports;

namespace {

// The data of the test on the file or, with a test server, in a database of its own there.
class Engine {
public:
    explicit Engine(bool server) {
        m_umgebung.installationAnlegen();
        if (server) {
            m_server.emplace();
            m_server->installieren(QStringLiteral("admin"));
            qputenv("PGPASSWORD", m_server->zugang().kennwort.toUtf8());
            if (!data::DatenquelleSpeichern(m_server->quelle()))
                qFatal("Die Serververbindung kann nicht eingetragen werden.");
        }
        AktuellerAnwender = QStringLiteral("Tester");
        data::Database db = data::OpenDatabase();
        db.Execute(QStringLiteral("INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, "
                                  "plz, Ort) VALUES (1, 1, 'Muster GmbH', 'Max', 'Weg 1', "
                                  "'54321', 'Birkenau')"));
    }
    // The body runs before any member is destroyed, so both connections are released while the
    // server database and the environment still exist; clearing PGPASSWORD makes the next row
    // start without it.
    ~Engine() {
        data::VerbindungFreigeben(m_umgebung.datenbank());
        if (m_server) // the server's database can be dropped only without our connection
            data::VerbindungFreigeben(QStringLiteral("server:") + m_server->zugang().bezeichnung());
        qunsetenv("PGPASSWORD");
    }

private:
    testhilfe::Grundumgebung m_umgebung;
    std::optional<testhilfe::Serverdatenbank> m_server;
};

// Returns the first column of the first row, or an invalid QVariant when the query yields no row;
// the values in werte are bound to the placeholders in order.
QVariant Wert(const QString& sql, const QVariantList& werte = {}) {
    data::Database db = data::OpenDatabase();
    data::Recordset rs = db.OpenRecordset(sql, data::dbOpenSnapshot, 0, werte);
    return rs.Eof() ? QVariant() : rs.Fields(0);
}

// The argument is appended after FROM, so callers pass the table with an optional WHERE clause and
// its bound values, for example "ArbeitsPositionen WHERE ArbeitsNr = 1".
int Anzahl(const QString& tabelleUndBedingung, const QVariantList& werte = {}) {
    return Wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelleUndBedingung, werte).toInt();
}

// Unbilled hours are derived as hours minus billed hours. For example, Position(1, 8, 7.5, ...)
// gives kostenOhne 0.5. The day, the times and the rate of 85 are the same for every position.
Arbeitsposition Position(int nr, double stunden, double mit, const QString& taetigkeit) {
    Arbeitsposition p;
    p.position = nr;
    p.datum = QDate(2026, 5, 24);
    p.beginn = QStringLiteral("08:00");
    p.ende = QStringLiteral("16:30");
    p.anzahlStunden = stunden;
    p.kostenMit = mit;
    p.kostenOhne = stunden - mit;
    p.stundenlohn = 85;
    p.taetigkeit = taetigkeit;
    return p;
}

// The remark holds a single quote, so the later check with the doubled quote in SQL shows the
// value was stored unchanged; eintaegig set is why the first test finds DatumBis empty.
Arbeitskopf Kopf() {
    Arbeitskopf k;
    k.kundenNr = 1;
    k.bemerkung = QStringLiteral("O'Brien rief an");
    k.eintaegig = true;
    k.datumVon = QDate(2026, 5, 24);
    k.programmierung = true;
    return k;
}

} // namespace

class TestArbeitsbericht : public QObject {
    Q_OBJECT

    void engines() {
        // Gives each test that calls engines() one row for the local file and one for the server;
        // ENGINE_WAEHLEN skips the server row when no test server is available.
        QTest::addColumn<bool>("server");
        QTest::newRow("Datei") << false;
        QTest::newRow("Server") << true;
    }
// Declares the local engine, so the test data exists for the rest of the test function and is torn
// down when it returns; other QFETCH lines may come before it, as in druckUndSperre.
#define ENGINE_WAEHLEN()                                                                           \
    QFETCH(bool, server);                                                                          \
    if (server && !testhilfe::Serverdatenbank::verfuegbar())                                       \
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");                                           \
    Engine engine(server)

private slots:
    void anlegenBearbeitenUndLesen_data() {
        engines();
    }
    void anlegenBearbeitenUndLesen() {
        ENGINE_WAEHLEN();
        // The first report of the year gets number 1, the 'Arb' counter moves to 1, and a new
        // report starts with status 10.
        const int nr = ArbeitsberichtAnlegen(2026, Kopf(), Position(1, 8, 7.5, "Programmierung"),
                                             QStringLiteral("Tester"));
        QCOMPARE(nr, 1);
        QCOMPARE(Wert("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Arb'").toInt(), 1);
        QCOMPARE(ArbeitsberichtStatus(1, 2026), std::optional<int>(10));
        QCOMPARE(Wert("SELECT Bemerkung FROM Arbeitskopf").toString(),
                 QStringLiteral("O'Brien rief an"));
        QCOMPARE(Wert("SELECT DatumVon FROM Arbeitskopf").toDate(), QDate(2026, 5, 24));
        QVERIFY(!Wert("SELECT DatumBis FROM Arbeitskopf").isValid());

        ArbeitsPositionSpeichern(1, 2026, Position(2, 4, 4, "Schulung"));
        ArbeitsPositionSpeichern(1, 2026, Position(2, 3, 2, "Schulung kürzer")); // overwrites
        Fahrkosten f;
        f.anzahlFahrten = 2;
        f.kilometerbetrag = 0.3;
        f.gefahreneKilometer = 42;
        f.positionstext = QStringLiteral("Fahrt");
        f.tag = QStringLiteral("Montag");
        f.monat = QStringLiteral("Mai");
        FahrkostenSpeichern(1, 2026, f);
        f.anzahlFahrten = 3;
        FahrkostenSpeichern(1, 2026, f); // the one row is changed
        // An empty footer is stored as a single blank, which the Fusstext = ' ' condition below
        // checks.
        ArbeitsberichtTexteSpeichern(1, 2026, QStringLiteral("Kopf"), QString());
        Arbeitskopf geaendert = Kopf();
        geaendert.schulung = true;
        geaendert.fahrkosten = true;
        geaendert.kundenNr = 99; // the customer of a stored report stays
        // Only the user who created the report finds it: for another user the call returns
        // NichtGefunden and writes nothing.
        QCOMPARE(ArbeitsKopfAendern(1, 2026, geaendert, QStringLiteral("Tester")),
                 Aenderung::Geaendert);
        QCOMPARE(ArbeitsKopfAendern(1, 2026, geaendert, QStringLiteral("Andere")),
                 Aenderung::NichtGefunden);

        // Two position rows remain because the second save of position 2 replaced the first one by
        // its number, and one travel cost row now holds 3 trips.
        QCOMPARE(Anzahl("ArbeitsPositionen"), 2);
        QCOMPARE(Anzahl("ArbeitsFahrkosten WHERE AnzahlFahrten = 3"), 1);
        QCOMPARE(Anzahl("Arbeitskopf WHERE FahrkostenJN = 1 AND SchulungJN = 1 AND KundenNr = 1 "
                        "AND Kopftext = 'Kopf' AND Fusstext = ' '"),
                 1);
        // Position 1 has 8 hours with 7.5 billed, and position 2 after the overwrite has 3 with 2
        // billed. Together they give 11 hours, 9.5 billed and 0.5 + 1 = 1.5 unbilled, written with
        // a decimal comma and two places.
        const Positionsuebersicht u = ArbeitsPositionenLesen(1, 2026);
        QCOMPARE(u.zeilen.size(), 2);
        QCOMPARE(u.zeilen.at(1).taetigkeit, QStringLiteral("Schulung kürzer"));
        QCOMPARE(GesamtstundenText(u), QStringLiteral("Gesamtstunden: 11,00 Std."));
        QCOMPARE(SummenText(u),
                 QStringLiteral("Mit Berechnung: 9,50 Std.\r\nOhne Berechnung: 1,50 Std."));
        // The lookups for the invoice take the report as year, dash and number, and list each
        // position as number, colon and activity.
        QCOMPARE(ArbeitsPositionenEintraege(QStringLiteral("2026-1")),
                 (QStringList{"1: Programmierung", "2: Schulung kürzer"}));
        // ArbeitsKopfAnzeigen fills eight labels in a fixed order, with the customer name in label
        // 2 and the place in label 7; the labels have no parent, so qDeleteAll frees them.
        QList<QLabel*> labels;
        for (int i = 0; i < 8; ++i)
            labels.append(new QLabel);
        ArbeitsKopfAnzeigen(QStringLiteral("2026-1"), labels);
        QCOMPARE(labels.at(2)->text(), QStringLiteral("Muster GmbH"));
        QCOMPARE(labels.at(7)->text(), QStringLiteral("Birkenau"));
        qDeleteAll(labels);

        // Deleting reports whether a row went away: true for the existing position 2, false the
        // second time.
        QVERIFY(ArbeitsPositionLoeschen(1, 2026, 2));
        QVERIFY(!ArbeitsPositionLoeschen(1, 2026, 2));
        QCOMPARE(Anzahl("ArbeitsPositionen"), 1);
    }

    void druckUndSperre_data() {
        QTest::addColumn<bool>("server");
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("nachher");
        for (bool server : {false, true}) {
            const char* engine = server ? "Server" : "Datei";
            QTest::addRow("%s erfasst", engine) << server << 10 << 20;
            QTest::addRow("%s gedruckt", engine) << server << 20 << 20;
            QTest::addRow("%s abgerechnet", engine) << server << 50 << 50;
        }
    }
    // Each row sets its starting status straight in the table before printing. Printing moves 10
    // to 20 and leaves 20 and 50 as they are, while every row gets GedrucktJN set and keeps its
    // remark.
    void druckUndSperre() {
        QFETCH(int, vorher);
        QFETCH(int, nachher);
        ENGINE_WAEHLEN();
        ArbeitsberichtAnlegen(2026, Kopf(), Position(1, 8, 8, "Arbeit"), QStringLiteral("Tester"));
        data::Database db = data::OpenDatabase();
        db.Execute("UPDATE Arbeitskopf SET Verarbeitungsstatus = ?", {vorher});
        db.Close();
        ArbeitsberichtGedrucktSetzen(1, 2026);
        QCOMPARE(ArbeitsberichtStatus(1, 2026), std::optional<int>(nachher));
        QCOMPARE(Anzahl("Arbeitskopf WHERE GedrucktJN = 1 AND Bemerkung = 'O''Brien rief an'"), 1);

        // Printed: nothing of it can be changed or discarded.
        QVERIFY_THROWS_EXCEPTION(data::DbError,
                                 ArbeitsPositionSpeichern(1, 2026, Position(2, 1, 1, "Neu")));
        QVERIFY_THROWS_EXCEPTION(data::DbError, ArbeitsPositionLoeschen(1, 2026, 1));
        QVERIFY_THROWS_EXCEPTION(data::DbError, FahrkostenSpeichern(1, 2026, Fahrkosten{}));
        QVERIFY_THROWS_EXCEPTION(data::DbError,
                                 ArbeitsberichtTexteSpeichern(1, 2026, "Kopf", "Fuß"));
        // The header change is refused through the Gesperrt result and the discard through false,
        // not by exceptions; the counts after it show the position kept and still no travel costs.
        QCOMPARE(ArbeitsKopfAendern(1, 2026, Kopf(), QStringLiteral("Tester")),
                 Aenderung::Gesperrt);
        QVERIFY(!ArbeitsberichtVerwerfen(1, 2026));
        QCOMPARE(Anzahl("ArbeitsPositionen"), 1);
        QCOMPARE(Anzahl("ArbeitsFahrkosten"), 0);
        QCOMPARE(ArbeitsberichtStatus(1, 2026), std::optional<int>(nachher));
    }

    void verwerfenEntferntAlles_data() {
        engines();
    }
    // Two reports of the same year get numbers 1 and 2. Discarding report 1 removes its header,
    // its positions and its travel costs, while report 2 keeps its own position.
    void verwerfenEntferntAlles() {
        ENGINE_WAEHLEN();
        ArbeitsberichtAnlegen(2026, Kopf(), Position(1, 8, 8, "Arbeit"), QStringLiteral("Tester"));
        ArbeitsberichtAnlegen(2026, Kopf(), Position(1, 2, 2, "Bleibt"), QStringLiteral("Tester"));
        ArbeitsPositionSpeichern(1, 2026, Position(2, 1, 1, "Auch weg"));
        FahrkostenSpeichern(1, 2026, Fahrkosten{});
        QVERIFY(ArbeitsberichtVerwerfen(1, 2026));
        QCOMPARE(Anzahl("Arbeitskopf"), 1);
        QCOMPARE(Anzahl("ArbeitsPositionen WHERE ArbeitsNr = 1"), 0);
        QCOMPARE(Anzahl("ArbeitsFahrkosten"), 0);
        QCOMPARE(Anzahl("ArbeitsPositionen WHERE ArbeitsNr = 2"), 1);
        QVERIFY(!ArbeitsberichtVerwerfen(1, 2026)); // gone already
        // A missing report takes no position.
        QVERIFY_THROWS_EXCEPTION(data::DbError,
                                 ArbeitsPositionSpeichern(1, 2026, Position(1, 1, 1, "x")));
    }

    void berichtstext_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("nummer");
        QTest::newRow("2010-12") << "2010-12" << true << 2010 << 12;
        QTest::newRow("2026-7") << "2026-7" << true << 2026 << 7;
        QTest::newRow("ohne Nummer") << "2010-" << false << 0 << 0;
        QTest::newRow("Buchstaben") << "20a0-12" << false << 0 << 0;
        QTest::newRow("falsches Zeichen") << "2010/12" << false << 0 << 0;
    }
    // Parses year, dash and number; jahr and nummer are compared only for valid rows, since the
    // failing rows are not meant to set them.
    void berichtstext() {
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        int jahr = 0, nummer = 0;
        QCOMPARE(BerichtstextZerlegen(text, jahr, nummer), gueltig);
        if (gueltig) {
            QTEST(jahr, "jahr");
            QTEST(nummer, "nummer");
        }
    }
};

QTEST_MAIN(TestArbeitsbericht)
#include "tst_arbeitsbericht.moc"
