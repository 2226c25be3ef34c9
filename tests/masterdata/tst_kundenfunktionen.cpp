// The shared customer lookups the document editors call, the customer search's matching,
// the reading of typed numbers and the in-use check of master-data rows.
#include "dberror.h"
#include "eingabepruefung.h"
#include "frmsuchen.h"
#include "kunden.h"
#include "kundenfunktionen.h"
#include "stammdatentest.h"
#include "verwendung.h"

#include <QDate>
#include <QLabel>
#include <functional>

using namespace kalvento;
using namespace kalvento::masterdata;
using namespace kalvento::shell;
using testhilfe::Anzahl;
using testhilfe::Ausfuehren;
using testhilfe::Stammdatentest;
using testhilfe::Wert;

namespace {

// Inserts a customer straight into Kunden by SQL, with Vorname always "Vor" and Strasse always
// "Weg 1". The defaults of 0 for AnredeID and ZahlungsbedingungID and empty PLZ and Ort let a test
// create a minimal customer from a number and a name.
void KundeAnlegen(int nr, const QString& name, int anredeID = 0, int zahlungID = 0,
                  const QString& plz = QString(), const QString& ort = QString()) {
    // The placeholders are bound by position, so the value list must keep the same order as the
    // column list.
    Ausfuehren(
        QStringLiteral("INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, "
                       "plz, Ort, ZahlungsbedingungID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {nr, anredeID, name, QStringLiteral("Vor"), QStringLiteral("Weg 1"), plz, ort, zahlungID});
}

using Abfrage = std::function<QVariant()>;

} // namespace

// Registering the std::function alias lets QTest data columns hold one lambda per row. The data
// slots only store the call, and the test slot runs it after Stammdatentest has built the
// database.
Q_DECLARE_METATYPE(Abfrage)

class TestKundenfunktionen : public QObject {
    Q_OBJECT

private slots:
    void kundeAnzeigenFuelltPufferBeschriftungUndZahlung();
    void kundeAnzeigenOhneTrefferLeertNurDenPuffer();
    // Each _data slot supplies the rows for the slot of the same name without the suffix, as
    // QtTest requires.
    void suchenOhneTrefferGibtLeereErgebnisseOhneLogbuch_data();
    void suchenOhneTrefferGibtLeereErgebnisseOhneLogbuch();
    void zahlungsbedingungNullSchreibtLogbuch();
    void vorwahlMitSchraegstrich();
    void fehlerWerdenProtokolliert_data();
    void fehlerWerdenProtokolliert();
    void lookupsOhneBehandlungGebenFehlerWeiter();
    void listenInTabellenfolge();
    void plzOrtFuelltBeideListenUndBehaeltText();
    void suchkriterien_data();
    void suchkriterien();
    void zahlenLesen_data();
    void zahlenLesen();
    void verwendungNenntAlleVerweise();
    void kundenregelnOhneFenster();
};

// KundeAnzeigen reads customer 17 into the global KundenAdresse buffer. It builds the label text
// as "Anrede Name Vorname; Strasse; PLZ Ort" and selects the payment term text matching the
// customer's ZahlungsbedingungID in the combo.
void TestKundenfunktionen::kundeAnzeigenFuelltPufferBeschriftungUndZahlung() {
    Stammdatentest umgebung;
    // The apostrophe and the ampersand in the name check that the text reaches the query and the
    // label unchanged. AnredeID 1 and ZahlungsbedingungID 2 resolve to "Herr" and "14 Tage netto",
    // as asserted below.
    KundeAnlegen(17, QStringLiteral("O'Brien & Söhne"), 1, 2, QStringLiteral("50667"),
                 QStringLiteral("Köln"));
    QLabel adresse;
    QComboBox zahlung;
    // The combo is filled with the payment term texts first, so that one of them can become its
    // current text.
    zahlung.addItems(ZahlungsbedingungenAnzeigen());
    int nr = 17;
    KundeAnzeigen(nr, &adresse, &zahlung);
    // nr is passed by reference and stays 17 when a customer is found.
    QCOMPARE(nr, 17);
    QCOMPARE(KundenAdresse.Anrede, QStringLiteral("Herr"));
    QCOMPARE(KundenAdresse.Name, QStringLiteral("O'Brien & Söhne"));
    QCOMPARE(KundenAdresse.Ort, QStringLiteral("Köln"));
    QCOMPARE(adresse.text(), QStringLiteral("Herr O'Brien & Söhne Vor; Weg 1; 50667 Köln"));
    QCOMPARE(zahlung.currentText(), QStringLiteral("14 Tage netto"));
    QCOMPARE(FindeKundenName(17), QStringLiteral("O'Brien & Söhne"));
    // The match also ignores case for the non-ASCII letter, since "SÖHNE" finds "Söhne".
    QCOMPARE(FindeKundenNr(QStringLiteral("o'brien & SÖHNE")), 17); // letter case ignored
}

// When no customer matches, KundeAnzeigen clears the whole KundenAdresse buffer, still filled from
// the previous hit. It leaves the passed label untouched, and nr keeps the value 0.
void TestKundenfunktionen::kundeAnzeigenOhneTrefferLeertNurDenPuffer() {
    Stammdatentest umgebung;
    KundeAnlegen(3, QStringLiteral("Meier"));
    int nr = 3;
    // This first call without widgets fills the buffer with Meier, so that clearing it afterwards
    // can be observed.
    KundeAnzeigen(nr);
    QCOMPARE(KundenAdresse.Name, QStringLiteral("Meier"));
    QLabel adresse(QStringLiteral("vorher"));
    nr = 0;
    KundeAnzeigen(nr, &adresse);
    QCOMPARE(nr, 0);
    QVERIFY(KundenAdresse.Name.isEmpty() && KundenAdresse.Strasse.isEmpty());
    QCOMPARE(adresse.text(), QStringLiteral("vorher"));
}

// Each row pairs a lookup with the empty value it must return on a miss. Text lookups give an
// empty QString, and number or ID lookups give 0.
void TestKundenfunktionen::suchenOhneTrefferGibtLeereErgebnisseOhneLogbuch_data() {
    QTest::addColumn<Abfrage>("abfrage");
    QTest::addColumn<QVariant>("leer");
    QTest::newRow("FindeKundenName")
        << Abfrage([] { return QVariant(FindeKundenName(999)); }) << QVariant(QString());
    QTest::newRow("FindeKundenNr")
        << Abfrage([] { return QVariant(FindeKundenNr(QStringLiteral("Niemand"))); })
        << QVariant(0);
    QTest::newRow("FindeAnredeID")
        << Abfrage([] { return QVariant(FindeAnredeID(QStringLiteral("Exzellenz"))); })
        << QVariant(0);
    QTest::newRow("FindeAnredeText")
        << Abfrage([] { return QVariant(FindeAnredeText(99)); }) << QVariant(QString());
    QTest::newRow("FindeZahlungsbedingungID")
        << Abfrage([] { return QVariant(FindeZahlungsbedingungID(QStringLiteral("Nie"))); })
        << QVariant(0);
    QTest::newRow("FindeZahlungsbedingungText")
        << Abfrage([] { return QVariant(FindeZahlungsbedingungText(99)); }) << QVariant(QString());
    QTest::newRow("FindeOrt") << Abfrage([] { return QVariant(FindeOrt(QStringLiteral("00000"))); })
                              << QVariant(QString());
    QTest::newRow("FindePLZ") << Abfrage([] {
        return QVariant(FindePLZ(QStringLiteral("Nirgendwo")));
    }) << QVariant(QString());
    QTest::newRow("FindeVorwahl") << Abfrage([] {
        return QVariant(FindeVorwahl(QStringLiteral("00000")));
    }) << QVariant(QString());
    QTest::newRow("FindeSchulKlassenID")
        << Abfrage([] { return QVariant(FindeSchulKlassenID(1, QStringLiteral("5a"))); })
        << QVariant(0);
}

// On the bare fixture a miss is not treated as an error. The lookup returns its empty value, no
// Logbuch row is written and the fixture's skript counter stays at zero.
void TestKundenfunktionen::suchenOhneTrefferGibtLeereErgebnisseOhneLogbuch() {
    QFETCH(Abfrage, abfrage);
    QFETCH(QVariant, leer);
    Stammdatentest umgebung;
    QCOMPARE(abfrage(), leer);
    QCOMPARE(Anzahl(QStringLiteral("Logbuch")), 0);
    QCOMPARE(umgebung.skript->anzahl(), 0);
}

// ID 0 is the one case where a miss is logged. FindeZahlungsbedingungText returns an empty string
// and writes one Logbuch row whose Funktionsname is FindeZahlungsbedingungID rather than the
// called function, with Anwender "Tester" from the fixture.
void TestKundenfunktionen::zahlungsbedingungNullSchreibtLogbuch() {
    Stammdatentest umgebung;
    QCOMPARE(FindeZahlungsbedingungText(0), QString());
    // Joining the three columns with "|" in SQL lets one comparison check them all.
    QCOMPARE(Wert(QStringLiteral("SELECT Beschreibung || '|' || Funktionsname || '|' || Anwender "
                                 "FROM Logbuch"))
                 .toString(),
             QStringLiteral("Keine ZahlungsbedingungID konnte Übergeben werden|"
                            "FindeZahlungsbedingungID|Tester"));
}

// FindeVorwahl appends "/" to a stored dialling code, so "0221" becomes "0221/". A NULL Vorwahl
// gives an empty string without the slash. FindePLZ matches the town regardless of case, as "KÖLN"
// shows.
void TestKundenfunktionen::vorwahlMitSchraegstrich() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO PLZ (plz, Ort, Vorwahl) VALUES "
                              "('50667', 'Köln', '0221'), ('99999', 'Ohnevorwahl', NULL)"));
    QCOMPARE(FindeVorwahl(QStringLiteral("50667")), QStringLiteral("0221/"));
    QCOMPARE(FindeVorwahl(QStringLiteral("99999")), QString());
    QCOMPARE(FindeOrt(QStringLiteral("50667")), QStringLiteral("Köln"));
    QCOMPARE(FindePLZ(QStringLiteral("KÖLN")), QStringLiteral("50667"));
}

// Each row names one SQL statement that removes or renames what the lookup reads, so the query
// fails. The row then gives the empty result the lookup must still return, and the Logbuch text
// and function name expected for that failure.
void TestKundenfunktionen::fehlerWerdenProtokolliert_data() {
    QTest::addColumn<QString>("entfernen"); // makes the lookup fail
    QTest::addColumn<Abfrage>("abfrage");
    QTest::addColumn<QVariant>("leer");
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QString>("funktion");
    const QString anreden = QStringLiteral("ALTER TABLE Anreden RENAME TO AnredenWeg");
    const QString plzOrt = QStringLiteral("DROP VIEW qryPLZOrt");
    // Renaming Anreden breaks all three Anrede lookups. FindeAnredeText logs the text and function
    // name of FindeAnredeID, as its row expects.
    QTest::newRow("AnredenAnzeigen")
        << anreden << Abfrage([] { return QVariant(AnredenAnzeigen()); }) << QVariant(QStringList())
        << "Fehler beim ermitteln der Anredetexte."
        << "AnredenAnzeigen";
    QTest::newRow("FindeAnredeID")
        << anreden << Abfrage([] { return QVariant(FindeAnredeID(QStringLiteral("Herr"))); })
        << QVariant(0) << "Fehler beim ermitteln der AnredeID."
        << "FindeAnredeID";
    QTest::newRow("FindeAnredeText")
        << anreden << Abfrage([] { return QVariant(FindeAnredeText(1)); }) << QVariant(QString())
        << "Fehler beim ermitteln der AnredeID."
        << "FindeAnredeID";
    // Dropping Zahlungsbedingungen logs the same message and function name as passing ID 0.
    QTest::newRow("FindeZahlungsbedingungText")
        << QStringLiteral("DROP TABLE Zahlungsbedingungen")
        << Abfrage([] { return QVariant(FindeZahlungsbedingungText(1)); }) << QVariant(QString())
        << "Keine ZahlungsbedingungID konnte Übergeben werden"
        << "FindeZahlungsbedingungID";
    QTest::newRow("FindeOrt") << plzOrt
                              << Abfrage([] { return QVariant(FindeOrt(QStringLiteral("1"))); })
                              << QVariant(QString()) << "Fehler beim Ermitteln der PLZ."
                              << "FindeOrt";
    QTest::newRow("FindePLZ") << plzOrt
                              << Abfrage([] { return QVariant(FindePLZ(QStringLiteral("Ort"))); })
                              << QVariant(QString()) << "Fehler beim Ermitteln der PLZ."
                              << "FindePLZ";
    QTest::newRow("FindeVorwahl") << plzOrt << Abfrage([] {
        return QVariant(FindeVorwahl(QStringLiteral("1")));
    }) << QVariant(QString()) << "Fehler beim Ermitteln der Vorwahl."
                                  << "FindeVorwahl";
    // PLZOrt fills two combos. On failure both stay empty, so the sum of their counts is 0, and
    // this row breaks it by renaming the PLZ table rather than dropping the view.
    QTest::newRow("PLZOrt") << QStringLiteral("ALTER TABLE PLZ RENAME TO PLZWeg") << Abfrage([] {
        QComboBox plz, ort;
        PLZOrt(&plz, &ort);
        return QVariant(plz.count() + ort.count());
    }) << QVariant(0) << "Fehler beim Ermitteln der Postleitzahlen und Orte."
                            << "PLZOrt";
    QTest::newRow("FindeSchulKlassenID")
        << QStringLiteral("DROP TABLE Schulklassen")
        << Abfrage([] { return QVariant(FindeSchulKlassenID(1, QStringLiteral("5a"))); })
        << QVariant(0) << "Fehler beim ermitteln der KlassenID. Übergabe der Klasse"
        << "FindeSchulKlassenID";
}

// The breaking statement runs after the fixture is built and before the lookup, so exactly one
// Logbuch row is expected. It carries the fixture's user "Tester" and a FehlerNr other than 0.
void TestKundenfunktionen::fehlerWerdenProtokolliert() {
    QFETCH(QString, entfernen);
    QFETCH(Abfrage, abfrage);
    QFETCH(QVariant, leer);
    QFETCH(QString, beschreibung);
    QFETCH(QString, funktion);
    Stammdatentest umgebung;
    Ausfuehren(entfernen);
    QCOMPARE(abfrage(), leer);
    QCOMPARE(Anzahl(QStringLiteral("Logbuch")), 1);
    QCOMPARE(Wert(QStringLiteral("SELECT Beschreibung FROM Logbuch")).toString(), beschreibung);
    QCOMPARE(Wert(QStringLiteral("SELECT Funktionsname FROM Logbuch")).toString(), funktion);
    QCOMPARE(Wert(QStringLiteral("SELECT Anwender FROM Logbuch")).toString(),
             QStringLiteral("Tester"));
    QVERIFY(Wert(QStringLiteral("SELECT FehlerNr FROM Logbuch")).toInt() != 0);
    QCOMPARE(umgebung.skript->anzahl(), 0); // lookups log silently
}

// The customer lookups do not handle failures themselves. With the qryKundenAnzeigen view dropped,
// each call throws data::DbError to its caller, and no Logbuch row is written, unlike the lookups
// above.
void TestKundenfunktionen::lookupsOhneBehandlungGebenFehlerWeiter() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("DROP VIEW qryKundenAnzeigen"));
    QVERIFY_THROWS_EXCEPTION(data::DbError, FindeKundenName(1));
    QVERIFY_THROWS_EXCEPTION(data::DbError, FindeKundenNr(QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(data::DbError, KundenNrAnzeigen());
    int nr = 1;
    QVERIFY_THROWS_EXCEPTION(data::DbError, KundeAnzeigen(nr));
    QCOMPARE(Anzahl(QStringLiteral("Logbuch")), 0);
}

// The lists do not follow insertion order. Customers inserted as 30, 4 and 12 come back as 4, 12,
// 30, and the names follow that same order, which here is also alphabetical. The Anreden come in
// the fixture's order Herr, Frau, Firma.
void TestKundenfunktionen::listenInTabellenfolge() {
    Stammdatentest umgebung;
    KundeAnlegen(30, QStringLiteral("Zander"));
    KundeAnlegen(4, QStringLiteral("Adam"));
    KundeAnlegen(12, QStringLiteral("Müller"));
    QCOMPARE(KundenNrAnzeigen(), QStringList({"4", "12", "30"}));
    QCOMPARE(KundenNamenAnzeigen(), QStringList({"Adam", "Müller", "Zander"}));
    QCOMPARE(AnredenAnzeigen(), QStringList({"Herr", "Frau", "Firma"}));
    QCOMPARE(ZahlungsbedingungenAnzeigen().first(), QStringLiteral("Sofort ohne Abzug"));
}

// PLZOrt puts all three postal codes into the plz combo but each town only once into ort, so Köln
// appears once. It keeps the text already typed into both editable combos and leaves no override
// cursor behind.
void TestKundenfunktionen::plzOrtFuelltBeideListenUndBehaeltText() {
    Stammdatentest umgebung;
    Ausfuehren(QStringLiteral("INSERT INTO PLZ (plz, Ort) VALUES ('53111', 'Bonn'), "
                              "('50667', 'Köln'), ('50668', 'Köln')"));
    QComboBox plz, ort;
    plz.setEditable(true);
    ort.setEditable(true);
    plz.setEditText(QStringLiteral("12345"));
    ort.setEditText(QStringLiteral("Bonn"));
    PLZOrt(&plz, &ort);
    QCOMPARE(plz.count(), 3);
    QCOMPARE(ort.count(), 2); // each town once
    QCOMPARE(plz.currentText(), QStringLiteral("12345"));
    QCOMPARE(ort.currentText(), QStringLiteral("Bonn"));
    QVERIFY(!QApplication::overrideCursor());
}

// Rows drive frmSuchen::Treffer over eight customers numbered 1 to 8 in the order of namen in
// suchkriterien. A name search without aehnlich needs the whole name, ignoring case. With aehnlich
// any part matches, and %, _ and backslash count as plain characters: "A_B" finds only 5, not 6
// "AxB Technik". A number search trims the text and ignores aehnlich.
void TestKundenfunktionen::suchkriterien_data() {
    QTest::addColumn<QString>("kriterium");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("aehnlich");
    QTest::addColumn<QList<int>>("erwartet");
    const QString name = QStringLiteral("Kundenname");
    const QString nummer = QStringLiteral("Kunden Nr.");
    QTest::newRow("gleicher Name, andere Schreibung") << name << "MÜLLER" << false << QList<int>{1};
    QTest::newRow("Teil eines Namens genügt nicht") << name << "Müll" << false << QList<int>{};
    // "ller" occurs in both Müller (1) and Mueller-Lüdenscheidt (2).
    QTest::newRow("ähnlich: irgendwo im Namen") << name << "ller" << true << QList<int>{1, 2};
    QTest::newRow("ähnlich: Anfang") << name << "mü" << true << QList<int>{1};
    QTest::newRow("ähnlich: Apostroph") << name << "'" << true << QList<int>{3};
    QTest::newRow("ähnlich: Prozent wörtlich") << name << "%" << true << QList<int>{4};
    QTest::newRow("ähnlich: Unterstrich wörtlich") << name << "A_B" << true << QList<int>{5};
    QTest::newRow("ähnlich: Rückstrich wörtlich") << name << "C\\D" << true << QList<int>{8};
    QTest::newRow("ähnlich: nichts") << name << "xyz" << true << QList<int>{};
    QTest::newRow("Nummer") << nummer << "3" << false << QList<int>{3};
    QTest::newRow("Nummer mit Leerzeichen") << nummer << " 7 " << false << QList<int>{7};
    QTest::newRow("Nummer mit Buchstaben") << nummer << "abc" << false << QList<int>{};
    QTest::newRow("Nummer zu groß") << nummer << "99999" << false << QList<int>{};
    // Only customer 1 is found; names are not searched, so customer 4, whose name "100% Service"
    // contains "1", is not a hit.
    QTest::newRow("Nummer: ähnlich zählt nicht") << nummer << "1" << true << QList<int>{1};
}

void TestKundenfunktionen::suchkriterien() {
    QFETCH(QString, kriterium);
    QFETCH(QString, text);
    QFETCH(bool, aehnlich);
    QFETCH(QList<int>, erwartet);
    Stammdatentest umgebung;
    const QStringList namen = {"Müller",      "Mueller-Lüdenscheidt", "O'Brien", "100% Service",
                               "A_B Technik", "AxB Technik",          "Schmidt", "C\\D Beratung"};
    for (int i = 0; i < namen.size(); ++i)
        KundeAnlegen(i + 1, namen.at(i));
    QList<int> gefunden;
    // Treffer yields number and customer pairs. Collecting the numbers in the returned order means
    // the comparison checks the order as well, here ascending.
    for (const auto& [nr, kunde] : frmSuchen::Treffer(kriterium, text, aehnlich))
        gefunden << nr;
    QCOMPARE(gefunden, erwartet);
}

// Both parsers return an optional, and an invalid QVariant in a column means no value is expected.
// Both accept surrounding spaces and a minus sign. The decimal parser takes comma or point and a
// bare fraction (",5" gives 0.5), but refuses thousands separators, exponents, "inf", trailing
// letters and empty text. The integer parser refuses any fraction.
void TestKundenfunktionen::zahlenLesen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("ganzzahl");
    QTest::addColumn<QVariant>("dezimal");
    QTest::newRow("ganz") << "12" << QVariant(12LL) << QVariant(12.0);
    QTest::newRow("Leerzeichen") << " 12 " << QVariant(12LL) << QVariant(12.0);
    QTest::newRow("negativ") << "-5" << QVariant(-5LL) << QVariant(-5.0);
    QTest::newRow("Komma") << "7,5" << QVariant() << QVariant(7.5);
    QTest::newRow("Punkt") << "7.5" << QVariant() << QVariant(7.5);
    QTest::newRow("nur Nachkomma") << ",5" << QVariant() << QVariant(0.5);
    QTest::newRow("Tausenderpunkt") << "1.234,5" << QVariant() << QVariant();
    QTest::newRow("Buchstaben") << "abc" << QVariant() << QVariant();
    QTest::newRow("Zahl mit Buchstaben") << "12a" << QVariant() << QVariant();
    QTest::newRow("Exponent") << "1e3" << QVariant() << QVariant();
    QTest::newRow("unendlich") << "inf" << QVariant() << QVariant();
    QTest::newRow("leer") << "" << QVariant() << QVariant();
}

void TestKundenfunktionen::zahlenLesen() {
    QFETCH(QString, text);
    QFETCH(QVariant, ganzzahl);
    QFETCH(QVariant, dezimal);
    // The integer result is compared with toLongLong, which matches the 12LL stored in the row.
    const auto g = GanzzahlAusText(text);
    QCOMPARE(g.has_value(), ganzzahl.isValid());
    if (g)
        QCOMPARE(*g, ganzzahl.toLongLong());
    const auto d = DezimalzahlAusText(text);
    QCOMPARE(d.has_value(), dezimal.isValid());
    if (d)
        QCOMPARE(*d, dezimal.toDouble());
}

// Verwendungstext counts, for one customer, the rows in each table listed by KundenVerweise, and
// joins the counts with ", " and " und ", in singular or plural. Customer 5 has 2 Arbeitskopf
// rows, 1 RechnungsKopf row and 1 Termine row, while an unused customer gives an empty string.
void TestKundenfunktionen::verwendungNenntAlleVerweise() {
    Stammdatentest umgebung;
    KundeAnlegen(5, QStringLiteral("Benutzt"));
    KundeAnlegen(6, QStringLiteral("Frei"));
    Ausfuehren(QStringLiteral("INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, KundenNr) VALUES "
                              "(1, 2025, 5), (2, 2025, 5)"));
    Ausfuehren(QStringLiteral(
        "INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, KundenNr) VALUES (1, 2025, 5)"));
    Ausfuehren(QStringLiteral("INSERT INTO Termine (TerminID, KundenNr) VALUES (1, 5)"));
    QCOMPARE(Verwendungstext(KundenVerweise(), 5),
             QStringLiteral("2 Arbeitsberichte, 1 Rechnung und 1 Termin"));
    QCOMPARE(Verwendungstext(KundenVerweise(), 6), QString());
    // A single ProjektKopf row is enough to make customer 6 count as used.
    Ausfuehren(QStringLiteral("INSERT INTO ProjektKopf (ProjektID, KundenNr) VALUES (1, 6)"));
    QCOMPARE(Verwendungstext(KundenVerweise(), 6), QStringLiteral("1 Projekt"));
}

// The customer rules hold without a window: a customer that a work report refers to keeps
// its number and is not deleted; nothing is written when a rule refuses.
void TestKundenfunktionen::kundenregelnOhneFenster() {
    Stammdatentest umgebung;
    // New rows record AktuellerAnwender in Anwender, and DatumAnlage records today's date in ISO
    // form, as the check below shows.
    AktuellerAnwender = QStringLiteral("Regel");
    data::Database db = data::OpenDatabase();
    // The rules work on an open dynaset recordset ordered by KundenNr, not on a form.
    data::Recordset kunden =
        db.OpenRecordset(QStringLiteral("SELECT * FROM Kunden ORDER BY KundenNr"),
                         data::dbOpenDynaset, data::dbSeeChanges);
    Kunde k;
    k.kundenNr = 7;
    k.name = QStringLiteral("O'Brien");
    // Given a recordset and a Kunde, this call resolves to the library's KundeAnlegen, not to the
    // SQL helper in this test.
    KundeAnlegen(kunden, k);
    QCOMPARE(Wert(QStringLiteral("SELECT Name || '|' || Anwender || '|' || DatumAnlage FROM Kunden "
                                 "WHERE KundenNr = 7"))
                 .toString(),
             QStringLiteral("O'Brien|Regel|") + QDate::currentDate().toString(Qt::ISODate));
    try {
        // Adding number 7 a second time throws DbError with DoppelterSchluessel. The pending
        // addition is cancelled before the recordset is used again.
        KundeAnlegen(kunden, k);
        QFAIL("Eine vergebene Kundennummer wurde angenommen");
    } catch (const data::DbError& fehler) {
        QCOMPARE(fehler.nummer(), data::Fehlernummer::DoppelterSchluessel);
        kunden.CancelUpdate();
    }

    Ausfuehren(QStringLiteral(
        "INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, KundenNr) VALUES (1, 2025, 7)"));
    // Requery refreshes the recordset after the direct SQL insert, and FindFirst with the bound
    // number makes customer 7 the current record for the edits below.
    kunden.Requery();
    QVERIFY(kunden.FindFirst(QStringLiteral("KundenNr = ?"), {7}));
    Kunde neu = KundeLesen(kunden);
    QCOMPARE(neu.name, QStringLiteral("O'Brien"));
    neu.kundenNr = 8;
    neu.name = QStringLiteral("Umbenannt");
    try {
        // Changing the number of a customer that one work report refers to is refused with
        // LoeschenVerweigert, and the message names the old number and the count. Bookmark
        // identifies the row to change.
        KundeAendern(db, kunden, kunden.Bookmark(), neu);
        QFAIL("Die Nummer eines verwendeten Kunden wurde geändert");
    } catch (const data::DbError& fehler) {
        QCOMPARE(fehler.nummer(), data::Fehlernummer::LoeschenVerweigert);
        QCOMPARE(fehler.text(),
                 QStringLiteral("Die Kundennummer 7 kann nicht geändert werden, da "
                                "noch 1 Arbeitsbericht auf diesen Kunden verweisen."));
    }
    // The name is also still the old one, so the refused change wrote neither the new number nor
    // the new name.
    QCOMPARE(Anzahl(QStringLiteral("Kunden WHERE KundenNr = 7 AND Name = 'O''Brien'")), 1);
    try {
        // Deleting the referenced customer is refused with the same error number, and the table
        // still holds exactly one customer.
        KundeLoeschen(db, kunden);
        QFAIL("Ein verwendeter Kunde wurde gelöscht");
    } catch (const data::DbError& fehler) {
        QCOMPARE(fehler.nummer(), data::Fehlernummer::LoeschenVerweigert);
    }
    QCOMPARE(Anzahl(QStringLiteral("Kunden")), 1);

    // with its number kept the change goes through
    neu.kundenNr = 7;
    // The same edit with the number kept at 7 goes through and stores the new name.
    KundeAendern(db, kunden, kunden.Bookmark(), neu);
    QCOMPARE(Anzahl(QStringLiteral("Kunden WHERE KundenNr = 7 AND Name = 'Umbenannt'")), 1);
}

// QTEST_MAIN provides main and runs the private slots. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestKundenfunktionen)
#include "tst_kundenfunktionen.moc"
