// The same demo data on the local file and on the server give the same answers: every
// stored query (with parameters of each kind: all months, one month, another user) and
// every view, column by column. The server runs the file's SQL through a translation; this
// is where a function, a collation or a type that differs between the engines shows.

#include "serverdatenbank.h"
#include "testinstallation.h"

#include "database.h"
#include "datenquelle.h"
#include "demodaten.h"
#include "programmumgebung.h"

#include <QDate>
#include <QTest>
#include <QTime>
#include <cmath>

using namespace kalvento::data;

namespace {

// Both the local installation and the server's demo data are built with this value, so the two
// engines hold data of the same extent only while both calls receive it.
constexpr int DemoUmfang = 300;

// One row as comparable texts: numbers by value (the file gives 0 where the server gives
// 0.0), everything else with its type.
QStringList zeilenText(Recordset rs) {
    // The first entry is the field names joined by '|', so a renamed, missing or reordered column
    // differs even when every value matches.
    QStringList zeilen;
    QStringList namen;
    for (int i = 0; i < rs.FieldCount(); ++i)
        namen << rs.FieldName(i);
    zeilen << namen.join('|');
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList werte;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant& wert = rs.Fields(i);
            const int typ = wert.typeId();
            // Int, LongLong and Double all print as a double with six decimals, so integer 3 and
            // double 3.0 both give "3.000000"; any other type keeps its type name in front, so a
            // text "12" and a number 12 still differ, and NULL prints as NULL whatever its type.
            const bool zahl =
                typ == QMetaType::Int || typ == QMetaType::LongLong || typ == QMetaType::Double;
            werte << (wert.isNull() ? QStringLiteral("NULL")
                      : zahl        ? QString::number(wert.toDouble(), 'f', 6)
                                    : QString(wert.typeName()) + ':' + wert.toString());
        }
        zeilen << werte.join('|');
    }
    return zeilen;
}

// The value comes from the lower-cased parameter name and the variant 0..2, checked in this order:
// "Monat" gives "*" for variant 0 and 4 or 8 otherwise; a year runs from two years back (0) to the
// current year (2); only variant 2 picks another user; times are 9:30, 10:30 and 11:30; dates are
// today, 30 and 60 days back. Any other name gets variant + 1.
QVariant parameterWert(const QString& name, int variante) {
    const QString n = name.toLower();
    if (n.contains("jahr"))
        return QDate::currentDate().year() - 2 + variante;
    if (n.contains("monat"))
        return variante == 0 ? QVariant("*") : QVariant(variante * 4);
    if (n.contains("anwender"))
        return variante == 2 ? QStringLiteral("hartmann") : QStringLiteral("Administrator");
    if (n.contains("uhrzeit"))
        return QTime(9 + variante, 30);
    if (n.contains("datum"))
        return QDate::currentDate().addDays(-30 * variante);
    return variante + 1;
}

} // namespace

class TestEngineGleichheit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storedQueriesAnswerAlike_data();
    void storedQueriesAnswerAlike();
    void viewsAnswerAlike_data();
    void viewsAnswerAlike();
    void cleanupTestCase();

private:
    std::unique_ptr<TestInstallation> m_lokal;
    std::unique_ptr<testhilfe::Serverdatenbank> m_server;
    Database m_dateiDb, m_serverDb;
};

// A skip here leaves m_lokal null, which the _data functions check so that they skip as well.
void TestEngineGleichheit::initTestCase() {
    if (!testhilfe::Serverdatenbank::verfuegbar())
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");
    m_lokal = std::make_unique<TestInstallation>(DemoUmfang);
    m_dateiDb = m_lokal->db();
    m_server = std::make_unique<testhilfe::Serverdatenbank>();
    m_server->installieren(TestAdminKennwort);
    m_serverDb = OpenDatabase(m_server->quelle());
    // The server gets its demo data explicitly, with the same count the local installation was
    // given.
    kalvento::installation::DemodatenErzeugen(m_serverDb, DemoUmfang);
}

void TestEngineGleichheit::storedQueriesAnswerAlike_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("variante");
    if (!m_lokal)
        QSKIP("Kein Testserver");
    // The names come from the file only, so a query the server lacks fails at QueryDefs instead of
    // being left out; each name yields three rows, one per variant.
    for (Recordset rs =
             m_dateiDb.OpenRecordset("SELECT Name FROM MSysAbfragen ORDER BY Name", dbOpenSnapshot);
         !rs.Eof(); rs.MoveNext())
        for (int variante = 0; variante < 3; ++variante) {
            const QString name = rs.Fields(0).toString();
            QTest::addRow("%s/%d", qPrintable(name), variante) << name << variante;
        }
}

void TestEngineGleichheit::storedQueriesAnswerAlike() {
    QFETCH(QString, name);
    QFETCH(int, variante);
    QStringList antworten[2];
    Database* datenbanken[2] = {&m_dateiDb, &m_serverDb};
    for (int e = 0; e < 2; ++e) {
        try {
            QueryDef abfrage = datenbanken[e]->QueryDefs(name);
            for (const QString& parameter : abfrage.parameterNames()) {
                try {
                    abfrage.setParameter(parameter, parameterWert(parameter, variante));
                } catch (const DbError&) {
                    abfrage.setParameter(parameter, 1); // a month given as number: January
                }
            }
            antworten[e] = zeilenText(abfrage.OpenRecordset());
        } catch (const DbError& fehler) {
            // e is 0 for the file and 1 for the server, so the message names the engine whose
            // query or parameter failed.
            QFAIL(qPrintable(QString(e ? "Server: " : "Datei: ") + fehler.text()));
        }
    }
    // The server's answer is the actual value and the file's the expected one.
    QCOMPARE(antworten[1], antworten[0]);
}

void TestEngineGleichheit::viewsAnswerAlike_data() {
    QTest::addColumn<QString>("sicht");
    if (!m_lokal)
        QSKIP("Kein Testserver");
    for (const char* sicht :
         {"qryAdressenAnzeigen", "qryArbeitspositionenAnzeigen", "qryFahrkostenAnzeigen",
          "qryKundenAnzeigen", "qryPLZOrt", "qryRechnungsBetraege", "qryRechnungsDaten",
          "qryRechnungsPositionenAnzeigen", "qryRechnungsPositionenNetto",
          "qryRechnungsPositionenUmsatz", "qryRechnungsPositionenWert"})
        QTest::newRow(sicht) << QString(sicht);
}

void TestEngineGleichheit::viewsAnswerAlike() {
    QFETCH(QString, sicht);
    // Checked on the file only; a view the server lacks fails when it is opened.
    QVERIFY(m_dateiDb.TableExists(sicht));
    QStringList server = zeilenText(m_serverDb.OpenRecordset(sicht, dbOpenSnapshot));
    QStringList datei = zeilenText(m_dateiDb.OpenRecordset(sicht, dbOpenSnapshot));
    if (sicht == "qryRechnungsBetraege") { // a view without an order of its own
        // The header line is sorted in with the rows, but it is the same on both sides, so the
        // comparison still holds.
        server.sort();
        datei.sort();
    }
    QCOMPARE(server, datei);
}

void TestEngineGleichheit::cleanupTestCase() {
    // The databases are closed before the objects that own the installation and the server are
    // destroyed.
    m_serverDb.Close();
    m_dateiDb.Close();
    m_server.reset();
    m_lokal.reset();
}

QTEST_GUILESS_MAIN(TestEngineGleichheit)
#include "tst_enginegleichheit.moc"
