// The catalogue and project rules without a window, alike on the local file and on the
// server: numbering of new modules and positions, one transaction for a header with its
// first line, the overview totals to the cent, and the refusals that write nothing.
#include "dberror.h"
#include "katalogtest.h"
#include "projekte.h"
#include "software.h"

using namespace kalvento;
using namespace kalvento::catalogue;
using kalvento::data::Dezimal;
using kalvento::data::Geld;
using namespace testhilfe;

namespace {

// Parses an amount in German notation, with a dot for thousands and a comma for cents, so "1.000"
// is 1000 and "1.500,10" is 1500.10. The optional is dereferenced unchecked, so callers pass only
// literals that parse.
Geld Euro(const char* text) {
    return *Geld::ausText(QString::fromUtf8(text));
}

// A nummer of 0 asks for a new module. An existing number overwrites that module: in the test
// below, 0 yields 2 and 1 yields 1.
Softwaremodul Modul(const QString& name, const char* kosten, int nummer = 0) {
    Softwaremodul m;
    m.modulID = nummer;
    m.name = name;
    m.beschreibung = name + QStringLiteral(" im Detail");
    m.kosten = Euro(kosten);
    return m;
}

// The header's end lies after its start, so it passes the date check. Software 1 is the open
// product in the tests, and 2 is the one entered as locked.
Projektkopf Kopf(int software = 1) {
    Projektkopf k;
    k.kundenNr = 1;
    k.softwareID = software;
    k.name = QStringLiteral("Einführung");
    k.leiter = QStringLiteral("Administrator");
    k.beginn = QDate(2026, 3, 1);
    k.ende = QDate(2026, 4, 30);
    return k;
}

// Duration is parsed from Latin-1 text with a decimal comma, so "2,5" is two and a half. Cost goes
// through Euro, so "1.100" is 1100.
Projektposition Position(const QString& name, const char* kosten, const char* dauer,
                         int nummer = 0) {
    Projektposition p;
    p.positionID = nummer;
    p.name = name;
    p.kosten = Euro(kosten);
    p.dauer = *Dezimal::ausText(QString::fromLatin1(dauer));
    return p;
}

// The error text of the call, or "" when it did not throw.
template <class F> QString Fehler(F&& aufruf) {
    try {
        aufruf();
    } catch (const data::DbError& fehler) {
        return fehler.text();
    }
    return QString();
}

} // namespace

// Qt Test runs each slot once per row of its _data slot. Four slots take their rows from
// Engines(), and the last builds its own table.
class TestKatalog : public QObject {
    Q_OBJECT

private slots:
    void neueModuleUeberschreibenNichts_data() { Engines(); }
    void neueModuleUeberschreibenNichts();
    void neuePositionenUeberschreibenNichts_data() { Engines(); }
    void neuePositionenUeberschreibenNichts();
    void uebersichtAufDenCent_data() { Engines(); }
    void uebersichtAufDenCent();
    void verweigerungenSchreibenNichts_data() { Engines(); }
    void verweigerungenSchreibenNichts();
    void kopfUndErsteZeileGemeinsam_data();
    void kopfUndErsteZeileGemeinsam();
};

// Trace: creating the software with its first module gives software 1 and module 1, so the next
// number is 2. Saving with number 0 appends 2, saving with number 1 overwrites, and the next
// append is 3, which leaves three rows.
void TestKatalog::neueModuleUeberschreibenNichts() {
    KATALOG_ENGINE(u);
    Softwarekopf kopf{QStringLiteral("Lager"), QStringLiteral("1.0"), {}, {}, {}, {}, false};
    const int id = SoftwareAnlegen(kopf, Modul(QStringLiteral("Basis"), "100"), "Tester");
    QCOMPARE(id, 1);
    QCOMPARE(NaechsteModulNr(id), 2);
    QCOMPARE(SoftwareModulSpeichern(id, Modul(QStringLiteral("Export"), "50")), 2);
    QCOMPARE(SoftwareModulSpeichern(id, Modul(QStringLiteral("Basis neu"), "120", 1)), 1);
    QCOMPARE(SoftwareModulSpeichern(id, Modul(QStringLiteral("Import"), "70")), 3);
    QCOMPARE(Anzahl(QStringLiteral("Softwarepositionen WHERE SoftwareID = 1")), 3);
    QCOMPARE(
        Wert(QStringLiteral("SELECT Name FROM Softwarepositionen WHERE ModulID = 1")).toString(),
        QStringLiteral("Basis neu"));
    // The first delete removes module 2 and returns true. The second finds no row and returns
    // false.
    QVERIFY(SoftwareModulLoeschen(id, 2));
    QVERIFY(!SoftwareModulLoeschen(id, 2));
    QCOMPARE(NaechsteModulNr(id), 4); // a gap is not refilled
    // Saving into missing software throws, while SoftwareAendern on a missing id only returns
    // false.
    QCOMPARE(Fehler([] { SoftwareModulSpeichern(9, Modul(QStringLiteral("X"), "1")); }),
             QStringLiteral("Die Software 9 ist nicht vorhanden."));
    QVERIFY(!SoftwareAendern(9, kopf, "Tester"));
    // Only one software was created, so the circle moved once. The failed calls drew no number.
    QCOMPARE(Nummernstand(QStringLiteral("Sof")), 1);
}

// Trace: creating the project with its first position gives project 1 and position 1. An append
// gets 2, and overwriting position 1 keeps two rows, so the next number is 3.
void TestKatalog::neuePositionenUeberschreibenNichts() {
    KATALOG_ENGINE(u);
    ProduktEintragen(1, QStringLiteral("Lager"));
    const int id = catalogue::ProjektAnlegen(Kopf(), Position("Analyse", "1.000", "3"), "Tester");
    QCOMPARE(id, 1);
    QCOMPARE(ProjektPositionSpeichern(id, Position("Einrichtung", "500", "2,5")), 2);
    QCOMPARE(ProjektPositionSpeichern(id, Position("Analyse genau", "1.100", "4", 1)), 1);
    QCOMPARE(NaechstePositionsNr(id), 3);
    QCOMPARE(Anzahl(QStringLiteral("Projektpositionen WHERE ProjektID = 1")), 2);
    QCOMPARE(Wert(QStringLiteral("SELECT Projektkosten FROM Projektpositionen WHERE PositionID = "
                                 "1"))
                 .toDouble(),
             1100.0);
    QCOMPARE(Fehler([] { ProjektPositionSpeichern(7, Position("X", "1", "1")); }),
             QStringLiteral("Das Projekt 7 ist nicht vorhanden."));
}

// The nine margins of 0,70 € add up to 6,30 €, or 630 cents. The tenth is given -1, reads back as
// an empty Geld, and adds nothing to the total.
void TestKatalog::uebersichtAufDenCent() {
    KATALOG_ENGINE(u);
    ProduktEintragen(1, QStringLiteral("Lager"));
    // Ten modules of 0,10 € are exactly 1,00 €, not a binary 0.9999…
    for (int m = 1; m <= 10; ++m)
        ModulEintragen(1, m, QStringLiteral("Teil %1").arg(m), 0.1, m == 10 ? -1 : 0.7);
    const Softwareuebersicht s = SoftwareuebersichtLesen(1);
    QCOMPARE(s.zeilen.size(), 10);
    QCOMPARE(s.kosten, Geld::ausCent(100));
    QCOMPARE(s.marge, Geld::ausCent(630));
    QCOMPARE(s.zeilen.last().marge, Geld());
    // An id with no rows gives an empty overview and does not throw.
    QVERIFY(SoftwareuebersichtLesen(2).zeilen.isEmpty());

    ProjektEintragen(1, QStringLiteral("Lager bei Muster"));
    ProjektpositionEintragen(1, 1, QStringLiteral("Analyse"), 1000, 100, 3);
    ProjektpositionEintragen(1, 2, QStringLiteral("Einrichtung"), 500, 50, 2.5);
    ProjektpositionEintragen(1, 3, QStringLiteral("Schulung"), 0.1, 0.2, 0.1);
    // Totals over the three positions: cost is 1000 + 500 + 0,10 = 1.500,10, margin is 100 + 50 +
    // 0,20 = 150,20, and duration is 3 + 2,5 + 0,1 = 5,6.
    const Projektuebersicht p = ProjektuebersichtLesen(1);
    QCOMPARE(p.zeilen.size(), 3);
    QCOMPARE(p.kosten, Euro("1.500,10"));
    QCOMPARE(p.marge, Euro("150,20"));
    QCOMPARE(p.dauer.text(), QStringLiteral("5,6"));
    QCOMPARE(p.zeilen.first().status, QStringLiteral("Offen"));
}

void TestKatalog::verweigerungenSchreibenNichts() {
    KATALOG_ENGINE(u);
    ProduktEintragen(1, QStringLiteral("Lager"));
    // Product 2 is entered as locked, so SoftwareAuslesen lists only product 1.
    ProduktEintragen(2, QStringLiteral("Kasse"), true);
    QCOMPARE(SoftwareAuslesen(), QList<int>{1});

    Projektkopf vertauscht = Kopf();
    vertauscht.ende = QDate(2026, 2, 1);
    QCOMPARE(Fehler([&] { catalogue::ProjektAnlegen(vertauscht, std::nullopt, "Tester"); }),
             QStringLiteral("Das geplante Ende (01.02.2026) liegt vor dem Beginn (01.03.2026) des "
                            "Projekts."));
    QCOMPARE(Fehler([&] { catalogue::ProjektAnlegen(Kopf(2), std::nullopt, "Tester"); }),
             QStringLiteral("Die Software 2 ist gesperrt und kann keinem Projekt zugeordnet "
                            "werden."));
    QCOMPARE(
        Fehler([&] { catalogue::ProjektAnlegen(Kopf(), Position("X", "1", "-0,5"), "Tester"); }),
        QStringLiteral("Die Dauer darf nicht negativ sein."));
    // None of the three refusals left a header or drew a project number.
    QCOMPARE(Anzahl(QStringLiteral("ProjektKopf")), 0);
    QCOMPARE(Nummernstand(QStringLiteral("Prj")), 0);

    // A project keeps its own locked product but cannot be moved to another locked one.
    Projektkopf budget = Kopf();
    // With budgetiert false, the given 900 € is not stored, and Budgetkosten reads 0.
    budget.budgetiert = false;
    budget.budget = Euro("900");
    const int id = catalogue::ProjektAnlegen(budget, std::nullopt, "Tester");
    QCOMPARE(Wert(QStringLiteral("SELECT Budgetkosten FROM ProjektKopf")).toDouble(), 0.0);
    QCOMPARE(Fehler([&] { ProjektAendern(id, Kopf(2), "Tester"); }),
             QStringLiteral("Die Software 2 ist gesperrt und kann keinem Projekt zugeordnet "
                            "werden."));
    // Only the opening words are compared, because the rest of the message quotes the dates.
    QCOMPARE(Fehler([&] { ProjektAendern(id, vertauscht, "Tester"); }).left(17),
             QStringLiteral("Das geplante Ende"));
    QCOMPARE(Wert(QStringLiteral("SELECT SoftwareID FROM ProjektKopf")).toInt(), 1);
    // Product 1 is locked directly, behind the catalogue's back. The later change keeps this
    // product and still succeeds.
    Ausfuehren(QStringLiteral("UPDATE SoftwareKopf SET SperreJN = 1 WHERE SoftwareID = 1"));
    Projektkopf geaendert = Kopf();
    geaendert.name = QStringLiteral("Einführung Lager");
    QVERIFY(ProjektAendern(id, geaendert, "Tester"));
    QCOMPARE(Wert(QStringLiteral("SELECT Name FROM ProjektKopf")).toString(),
             QStringLiteral("Einführung Lager"));
}

// Each row names the table whose first line is refused and the number circle that must stay
// untouched.
void TestKatalog::kopfUndErsteZeileGemeinsam_data() {
    QTest::addColumn<QString>("tabelle");
    QTest::addColumn<QString>("kreis");
    QTest::newRow("Software") << "Softwarepositionen"
                              << "Sof";
    QTest::newRow("Projekt") << "Projektpositionen"
                             << "Prj";
}

// Katalogtest is built directly here instead of through KATALOG_ENGINE.
void TestKatalog::kopfUndErsteZeileGemeinsam() {
    QFETCH(QString, tabelle);
    QFETCH(QString, kreis);
    Katalogtest u;
    ProduktEintragen(1, QStringLiteral("Lager"));
    // The first line cannot be written (a trigger of the file refuses it): nothing stays.
    Ausfuehren(QStringLiteral("CREATE TRIGGER ZeileVerweigern BEFORE INSERT ON %1 BEGIN SELECT "
                              "RAISE(ABORT, 'Testfehler'); END")
                   .arg(tabelle));
    const QString fehler = Fehler([&] {
        if (kreis == QStringLiteral("Sof"))
            SoftwareAnlegen({QStringLiteral("Kasse"), QStringLiteral("1.0"), {}, {}, {}, {}, false},
                            Modul(QStringLiteral("Basis"), "100"), "Tester");
        else
            catalogue::ProjektAnlegen(Kopf(), Position("Analyse", "100", "1"), "Tester");
    });
    // The failure must surface as an error text rather than being swallowed.
    QVERIFY(!fehler.isEmpty());
    // The single software header is product 1 from ProduktEintragen, so the new header was rolled
    // back together with its refused line.
    QCOMPARE(Anzahl(QStringLiteral("SoftwareKopf")), 1);
    QCOMPARE(Anzahl(QStringLiteral("ProjektKopf")), 0);
    // The number drawn for the header is rolled back as well, so the circle still reads 0.
    QCOMPARE(Nummernstand(kreis), 0);
}

// Creates the application object and runs every private slot of TestKatalog.
QTEST_MAIN(TestKatalog)
#include "tst_katalog.moc"
