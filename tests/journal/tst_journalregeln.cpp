// The journal rules without a window, on the file and (with a test server) on the server:
// the monthly opening balance, the bank takeover (each bank row once, in one transaction,
// with the value date's year, the VAT table's standard rate, the TAN and the cut purpose)
// and the year-end closing.
#include "bankuebernahme.h"
#include "buchungsjournal.h"
#include "journaltest.h"
#include "monatsbestand.h"

using namespace kalvento;
using namespace kalvento::journal;
using namespace testhilfe;

// monatsbestandVormonat_data builds its own server column beside its cases, and the other _data
// slots get theirs from Engines(); JOURNAL_ENGINE then sets up the matching database in each test.
class TestJournalregeln : public QObject {
    Q_OBJECT
private slots:
    void monatsbestandVormonat_data();
    void monatsbestandVormonat();
    void januarFolgtDemDezemberDesVorjahres();
    void bankuebernahmeNimmtJedeZeileEinmal_data() { Engines(); }
    void bankuebernahmeNimmtJedeZeileEinmal();
    void bankuebernahmeGanzOderGarNicht_data();
    void bankuebernahmeGanzOderGarNicht();
    void jahresabschluss_data() { Engines(); }
    void jahresabschluss();
};

void TestJournalregeln::monatsbestandVormonat_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<QVariant>("bestand"); // M, on the month's first entry
    QTest::addColumn<QList<double>>("betraege");
    QTest::addColumn<double>("erwartet");
    // The result is the first entry's opening balance plus the month's amounts, for example 500 -
    // 150 - 50 = 300 and 1000.5 + 200.25 = 1200.75. The rows also expect 0 when balance and
    // amounts are all negative (-100, -20, -30), when the first entry has no opening balance, and
    // for a month without entries.
    const QList<std::tuple<const char*, QVariant, QList<double>, double>> faelle{
        {"500 und -200", 500.0, {-150.0, -50.0}, 300.0},
        {"-100 und 50", -100.0, {50.0}, -50.0},
        {"beide negativ", -100.0, {-20.0, -30.0}, 0.0},
        {"beide positiv", 1000.5, {200.25}, 1200.75},
        {"ohne Anfangsbestand", QVariant(), {80.0}, 0.0},
        {"Monat ohne Buchung", 0.0, {}, 0.0}};
    // Every case runs twice, once on the file and once on the server.
    for (bool server : {false, true})
        for (const auto& [name, bestand, betraege, erwartet] : faelle)
            QTest::newRow(qPrintable(QString::fromUtf8(name) + (server ? " Server" : " Datei")))
                << server << bestand << betraege << erwartet;
}

void TestJournalregeln::monatsbestandVormonat() {
    QFETCH(QVariant, bestand);
    QFETCH(QList<double>, betraege);
    QFETCH(double, erwartet);
    JOURNAL_ENGINE(umgebung);
    for (int i = 0; i < betraege.size(); ++i)
        BuchungEintragen(i + 1, 2026, 4, i == 0 ? bestand : QVariant(777.0), betraege.at(i));
    BuchungEintragen(50, 2026, 5, 1.0, 99.0); // another month counts not
    data::Database db = data::OpenDatabase();
    QCOMPARE(MonatsbestandVormonat(db, 2026, 4), erwartet);
}

// The month before a January is December of the previous year: 500 - 200 = 300 from December 2025,
// not December 2026.
void TestJournalregeln::januarFolgtDemDezemberDesVorjahres() {
    Journaltest umgebung;
    BuchungEintragen(1, 2025, 12, 500.0, -200.0);
    BuchungEintragen(2, 2026, 12, 9000.0, 1.0); // December of the same year is the wrong one
    QCOMPARE(VormonatVon(QDate(2026, 1, 15)).jahr, 2025);
    QCOMPARE(VormonatVon(QDate(2026, 1, 15)).monat, 12);
    QCOMPARE(VormonatVon(QDate(2026, 7, 1)).monat, 6);
    data::Database db = data::OpenDatabase();
    QCOMPARE(MonatsbestandVormonat(db, 2025, 12), 300.0);
    // The stored query's month 0 is the same December.
    QCOMPARE(MonatsbestandVormonat(db, 2026, 0), 300.0);
}

// The bank takeover adds each bank row once: three rows, then none, then the one added later.
void TestJournalregeln::bankuebernahmeNimmtJedeZeileEinmal() {
    JOURNAL_ENGINE(umgebung);
    // The standard rate is the table's highest: changed here so a fixed 16 or 19 shows.
    Ausfuehren(QStringLiteral("UPDATE MwSt SET MwSt = 21 WHERE MwSt = 19"));
    BuchungEintragen(1, 2025, 12, 500.0, -200.0);
    BuchungEintragen(2, 2026, 12, 9000.0, 1.0);
    // With the counter at 2, the takeover draws invoice numbers from 3 onwards, up to 6 after all
    // four rows.
    ZaehlerSetzen(2);
    const QString lang = QStringLiteral("Sammelüberweisung Wartung Lindenfeld und Obertal, "
                                        "Vertragsnummern 4711 bis 4720.");
    // An 80-character purpose is cut to 50 characters in the journal, while Umsatz keeps it whole.
    QCOMPARE(lang.size(), 80);
    // The TAN is taken from "TAN: 123456" in the purpose; the other rows have none and get NULL.
    UmsatzEintragen(1, QDate(2026, 3, 10), "LASTSCHRIFT", "Miete Büro TAN: 123456 Kdnr 9", -45.10);
    UmsatzEintragen(2, QDate(2025, 12, 30), "GUTSCHRIFT", lang, 100.0);
    UmsatzEintragen(3, QDate(2026, 1, 5), "UEBERWEISUNG", QString(), 0.0);

    data::Database db = data::OpenDatabase();
    const QDateTime jetzt(QDate(2027, 2, 1), QTime(9, 30));
    QCOMPARE(BankumsaetzeUebernehmen(db, QStringLiteral("Tester"), jetzt), 3);
    QCOMPARE(BankumsaetzeUebernehmen(db, QStringLiteral("Tester"), jetzt), 0);
    UmsatzEintragen(4, QDate(2026, 3, 11), "LASTSCHRIFT", "Telefon", -20.0);
    QCOMPARE(BankumsaetzeUebernehmen(db, QStringLiteral("Tester"), jetzt), 1);

    // Newest row first; the value date's year; Umsatz as delivered.
    struct Erwartet {
        int umsatz, nr, jahr, monat;
        QDate beleg;
        QString zweck, sollHaben;
        QVariant tan;
        double betrag, bestand;
    };
    // IDs 3, 2, 1 get numbers 3, 4, 5 and the later row 4 gets 6. Negative amounts become S, zero
    // and positive become H. Only the January 2026 row has a previous month with entries (December
    // 2025: 500 - 200 = 300), so its opening balance is 300 and the others get 0.
    const QList<Erwartet> erwartet{
        {3, 3, 2026, 1, QDate(2026, 1, 5), QString(), "H", QVariant(), 0.0, 300.0},
        {2, 4, 2025, 12, QDate(2025, 12, 30), lang.left(50), "H", QVariant(), 100.0, 0.0},
        {1, 5, 2026, 3, QDate(2026, 3, 10), "Miete Büro TAN: 123456 Kdnr 9", "S", "123456", -45.10,
         0.0},
        {4, 6, 2026, 3, QDate(2026, 3, 11), "Telefon", "S", QVariant(), -20.0, 0.0}};
    for (const Erwartet& e : erwartet) {
        const QString wo = QStringLiteral(" FROM Buchungsjournal WHERE RechnungsNr = %1").arg(e.nr);
        // Reads one column of the journal row with that invoice number.
        const auto spalte = [&](const char* name) { return Wert("SELECT " + QString(name) + wo); };
        QCOMPARE(Anzahl(QStringLiteral("UmsatzUebernahme WHERE UmsatzID = ? AND RechnungsNr = ? "
                                       "AND RechnungsJahr = ?"),
                        {e.umsatz, e.nr, e.jahr}),
                 1);
        QCOMPARE(spalte("RechnungsJahr").toInt(), e.jahr);
        QCOMPARE(spalte("Monat").toInt(), e.monat);
        QCOMPARE(spalte("BelegDatum").toDate(), e.beleg);
        QCOMPARE(spalte("WertZustelldatum").toDate(), e.beleg);
        QCOMPARE(spalte("Verwendungszweck1").toString(), e.zweck);
        QCOMPARE(spalte("SollHaben").toString(), e.sollHaben);
        QCOMPARE(spalte("TanNr").isNull(), e.tan.isNull());
        QCOMPARE(spalte("TanNr").toString(), e.tan.toString());
        QCOMPARE(spalte("Betrag").toDouble(), e.betrag);
        QCOMPARE(spalte("MwSt").toDouble(), 21.0);
        QCOMPARE(spalte("ErloeskontoID").toInt(), 3);
        QCOMPARE(spalte("Monatsanfangsbestand").toDouble(), e.bestand);
        QCOMPARE(spalte("DatumAnlage").toDate(), jetzt.date());
    }
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 6);
    QCOMPARE(Anzahl(QStringLiteral("Umsatz")), 4);
    QCOMPARE(Wert(QStringLiteral("SELECT Verwendungszweck FROM Umsatz WHERE ID = 2")).toString(),
             lang);
    QCOMPARE(Zaehler(), 6);
    // The message uses the singular for one row and its own text for none.
    QCOMPARE(UebernahmeMeldung(3), QStringLiteral("3 Bankumsätze übernommen."));
    QCOMPARE(UebernahmeMeldung(1), QStringLiteral("1 Bankumsatz übernommen."));
    QCOMPARE(UebernahmeMeldung(0), QStringLiteral("Keine neuen Bankumsätze vorhanden."));
}

void TestJournalregeln::bankuebernahmeGanzOderGarNicht_data() {
    QTest::addColumn<QString>("vorbereitung");
    QTest::addColumn<QString>("fehlertext");
    // The range ends after two of three rows; the VAT table is empty.
    QTest::newRow("Nummernkreis ausgeschöpft")
        << "UPDATE NummernKreise SET Wert = 32765 WHERE Schluessel = 'ReEin'"
        << "ausgeschöpft";
    QTest::newRow("kein MwSt-Satz") << "DELETE FROM MwSt"
                                    << "kein Mehrwertsteuersatz";
}

// Both failures must throw a DbError and leave nothing behind: no journal rows, no takeover rows
// and the counter unchanged, so the whole takeover is undone.
void TestJournalregeln::bankuebernahmeGanzOderGarNicht() {
    QFETCH(QString, vorbereitung);
    QFETCH(QString, fehlertext);
    Journaltest umgebung;
    for (int id = 1; id <= 3; ++id)
        UmsatzEintragen(id, QDate(2026, 5, id), "LASTSCHRIFT", "Zeile", -1.0 * id);
    Ausfuehren(vorbereitung);
    const int zaehler = Zaehler();
    data::Database db = data::OpenDatabase();
    try {
        BankumsaetzeUebernehmen(db, QStringLiteral("Tester"));
        QFAIL("Die Übernahme hätte abgelehnt werden müssen");
    } catch (const data::DbError& fehler) {
        QVERIFY2(fehler.text().contains(fehlertext), qPrintable(fehler.text()));
    }
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 0);
    QCOMPARE(Anzahl(QStringLiteral("UmsatzUebernahme")), 0);
    QCOMPARE(Zaehler(), zaehler);
}

// Closing 2009 closes its two open entries; a second run closes none, and the 2010 entry stays
// open.
void TestJournalregeln::jahresabschluss() {
    JOURNAL_ENGINE(umgebung);
    BuchungEintragen(1, 2009, 3, 0.0, -10.0);
    BuchungEintragen(2, 2009, 4, 0.0, 20.0);
    BuchungEintragen(3, 2010, 1, 0.0, 30.0);
    data::Database db = data::OpenDatabase();
    QCOMPARE(JahresabschlussDurchfuehren(db, 2009), 2);
    QCOMPARE(JahresabschlussDurchfuehren(db, 2009), 0);
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal WHERE JahresabschlussJN = 1")), 2);
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal WHERE JahresabschlussJN = 0 AND "
                                   "RechnungsJahr = 2010")),
             1);
    // The message reports the count, and for zero it states that nothing was closed in that year.
    QCOMPARE(JahresabschlussMeldung(2009, 2),
             QStringLiteral("Rechnungsjahr erfolgreich abgeschlossen!\n2 Buchungen wurden "
                            "abgeschlossen."));
    QCOMPARE(JahresabschlussMeldung(2009, 0),
             QStringLiteral("Im Rechnungsjahr 2009 gibt es keine offenen Buchungen; es wurde "
                            "nichts abgeschlossen."));
}

QTEST_MAIN(TestJournalregeln)
#include "tst_journalregeln.moc"
