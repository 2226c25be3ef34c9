// The installation database: every table, view and stored query with the columns the
// program reads, the keys, the relations of positions and travel costs to their header, the
// range checks, the defaults and the initial rows.

#include "tst_schema.h"

#include "backend.h"
#include "dberror.h"
#include "einrichtungsfehler.h"
#include "installation.h"
#include "kennwort.h"
#include "testinstallation.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace kalvento;
using data::dbOpenSnapshot;

namespace {

// Checks only that each listed column is present (FieldIndex >= 0), not that the recordset has no
// other columns. QVERIFY2 returns from this helper on the first missing column, so later columns
// go unchecked, but the calling test is still marked failed and the message names the column.
void spaltenPruefen(const data::Recordset& rs, const QStringList& spalten) {
    for (const QString& spalte : spalten)
        QVERIFY2(rs.FieldIndex(spalte) >= 0, qPrintable("Spalte fehlt: " + spalte));
}

// Splits on single spaces and drops empty parts, so a doubled space between concatenated literals
// yields no empty column name; for example "Name  Ort" gives {"Name", "Ort"}.
QStringList worte(const char* text) {
    return QString::fromUtf8(text).split(' ', Qt::SkipEmptyParts);
}

} // namespace

// Runs once, before the first test function and before any TestInstallation is built.
void SchemaTest::initTestCase() {
    TESTHILFE_ENGINE_BEREIT();
}

// Each row names a table, a view or a parameterless stored query, and the columns it must at least
// offer when opened as a snapshot.
void SchemaTest::tabellenSpalten_data() {
    QTest::addColumn<QString>("quelle");
    QTest::addColumn<QStringList>("spalten");
    // Holds 23 rights column names. Every literal piece but the last ends in one space, so the
    // plain split(' ') below yields no empty names. Together with AdminRechte these are the 24
    // rights that the administrator test counts.
    const QString rechte =
        "ErstellenArbeitsbericht ErstellenRechnungen ErstellenReAusArbeitsbericht "
        "ErstellenRechnungBuchen ErstellenMahnungen ErstellenEingangsrechnungen ErstellenTermine "
        "ErstellenSoftware ErstellenProjekte NachdruckArbeitsbericht NachdruckRechnungen "
        "ErstellenNummernkreise StammdatenMwSt StammdatenFirmenstamm StammdatenKunden "
        "StammdatenKopfFusstexte StammdatenMahntexte StammdatenZahlungskonditionen "
        "StammdatenErloeskonten StammdatenBanken StammdatenPostleitzahlen "
        "StatistikArbeitsberichte StatistikRechnungen";
    // The user table must hold its own columns followed by all 23 rights columns.
    QTest::newRow("Anwender") << "Anwender"
                              << (worte("Anwender Passwort AdminRechte DatumAnlage DatumAenderung "
                                        "Aenderungsanwender") +
                                  rechte.split(' '));
    QTest::newRow("AnwenderLogin")
        << "AnwenderLogin"
        << worte("ID Anwender Datum UhrzeitEingeloggt Uhrzeitausgeloggt Computer");
    QTest::newRow("Logbuch") << "Logbuch"
                             << worte("ID FehlerNr Beschreibung Description Funktionsname Datum "
                                      "Anwender");
    QTest::newRow("NummernKreise")
        << "NummernKreise" << worte("Schluessel Bezeichnung Wert DatumAenderung");
    // STAMMDATEN lists table names in its single column; stammdatenNennenVorhandeneTabellen
    // compares that list with the tables that actually exist.
    QTest::newRow("STAMMDATEN") << "STAMMDATEN" << worte("Tabelle");
    QTest::newRow("Adressen") << "Adressen"
                              << worte("ID Anrede Name Strasse Ortsteil plz Ort Postfach Region "
                                       "Telefon Telefax EMail Internet Bank Blz Konto UStNr logo "
                                       "Bemerkungen BranchenID");
    QTest::newRow("Kunden") << "Kunden"
                            << worte("KundenNr AnredeID Name Vorname Strasse plz Ort Telefon "
                                     "Telefax Bemerkung ZahlungsbedingungID DatumAnlage "
                                     "DatumAenderung Anwender ERechnungJN ElektronischeAdresse "
                                     "Kaeuferreferenz UStIdNr EMail Land");
    QTest::newRow("Anreden") << "Anreden" << worte("AnredeID Anrede");
    QTest::newRow("Schulklassen") << "Schulklassen" << worte("KundenNr KlassenID Klasse");
    QTest::newRow("Branchen") << "Branchen"
                              << worte(
                                     "BranchenID Bezeichnung DatumAnlage DatumAenderung Anwender");
    QTest::newRow("PLZ") << "PLZ"
                         << worte("plz Ort Vorwahl DatumAnlage DatumAenderung Anwender "
                                  "Aenderungsanwender");
    QTest::newRow("BLZ") << "BLZ"
                         << worte("Blz Name Kuerzel Kuerzel1 DatumAnlage DatumAenderung Anwender "
                                  "Aenderungsanwender");
    QTest::newRow("MwSt") << "MwSt" << worte("MwStID MwSt DatumAnlage DatumAenderung Anwender");
    QTest::newRow("Erloeskonten")
        << "Erloeskonten"
        << worte("ErloeskontoID Erloeskonto Bemerkung DatumAnlage DatumAenderung Anwender");
    QTest::newRow("Zahlungsbedingungen")
        << "Zahlungsbedingungen"
        << worte("ZahlungsbedingungID Zahlungsbedingung Skontotage Skonto1 Skonto2 Bemerkung "
                 "DatumAnlage DatumAenderung Anwender");
    QTest::newRow("Kopftexte") << "Kopftexte"
                               << worte("Kopftext DatumAnlage DatumAenderung Anwender");
    QTest::newRow("Fusstexte") << "Fusstexte"
                               << worte("Fusstext DatumAnlage DatumAenderung Anwender");
    QTest::newRow("Arbeitskopf")
        << "Arbeitskopf"
        << worte("ArbeitsNr ArbeitsJahr Monat KundenNr Bemerkung EintaegigJN MehrtaegigJN "
                 "DatumVon DatumBis AngebotsJN ProgrammierungJN ProgrammtestJN SchulungJN "
                 "InstallationJN FahrkostenJN Kopftext Fusstext Verarbeitungsstatus GedrucktJN "
                 "DatumAnlage DatumAenderung Anwender");
    QTest::newRow("ArbeitsPositionen")
        << "ArbeitsPositionen"
        << worte("ArbeitsNr ArbeitsJahr Position Datum Beginn Ende AnzahlStunden Kostenmit "
                 "KostenOhne Taetigkeit Stundenlohn KlassenID ProjektID PositionID");
    // The travel costs of a work report carry the same columns as those of an invoice; only the
    // key columns differ.
    QTest::newRow("ArbeitsFahrkosten")
        << "ArbeitsFahrkosten"
        << worte("ArbeitsNr ArbeitsJahr AnzahlFahrten Kilometerbetrag GefahreneKilometer "
                 "Positionstext Tag Monat");
    QTest::newRow("RechnungsKopf")
        << "RechnungsKopf"
        << worte("RechnungsNr RechnungsJahr Monat KundenNr ArbeitsNr ZahlungsbedingungID "
                 "FahrtkostenJN MwStJN MwSt GutschriftJN TagesPauschaleJN GedrucktJN GebuchtJN "
                 "Buchungsdatum Verarbeitungsstatus Bemerkung Kopftext Fusstext DatumAnlage "
                 "DatumAenderung Anwender");
    QTest::newRow("RechnungsPositionen")
        << "RechnungsPositionen"
        << worte("RechnungsNr RechnungsJahr Position AnzahlStunden Stundenlohn Tagespauschale "
                 "TagesPauschaleJN Rabatt Waehrung Taetigkeit MwSt OhneBerechnung");
    // Fahrkosten has no Position column, so teilEinfuegen inserts one row per invoice header here.
    QTest::newRow("Fahrkosten") << "Fahrkosten"
                                << worte("RechnungsNr RechnungsJahr AnzahlFahrten Kilometerbetrag "
                                         "GefahreneKilometer Positionstext Tag Monat");
    QTest::newRow("Mahnstufen") << "Mahnstufen"
                                << worte("MahnstufenID Bezeichnung Mahntage Mahngebuehr Nachfrist "
                                         "Kopftext Fusstext DatumAnlage DatumAenderung Anwender");
    QTest::newRow("Mahnvorschlag")
        << "Mahnvorschlag"
        << worte("KundenNr RechnungsNr RechnungsJahr MahnstufenID DatumFK DatumBU GedrucktJN "
                 "DatumAnlage Anwender");
    QTest::newRow("RechnungsProtokoll")
        << "RechnungsProtokoll"
        << worte("ID RechnungsNr RechnungsJahr Ereignis StatusAlt StatusNeu MahnstufenID Grund "
                 "Anwender Zeitpunkt");
    QTest::newRow("Buchungsjournal")
        << "Buchungsjournal"
        << worte("RechnungsNr RechnungsJahr Monat ErloeskontoID Monatsanfangsbestand BelegNr "
                 "BelegDatum WertZustelldatum Verwendungszweck1 Verwendungszweck2 Bemerkungen "
                 "Betrag MwSt SollHaben TanNr JahresabschlussJN DatumAnlage DatumAenderung "
                 "Anwender");
    QTest::newRow("Umsatz") << "Umsatz"
                            << worte("ID ValutaDatum Buchungstext Verwendungszweck Betrag");
    QTest::newRow("UmsatzUebernahme")
        << "UmsatzUebernahme"
        << worte("UmsatzID RechnungsNr RechnungsJahr DatumUebernahme Anwender");
    QTest::newRow("UmsatzHerkunft")
        << "UmsatzHerkunft" << worte("UmsatzID Konto Referenz Datei DatumImport Anwender");
    QTest::newRow("EingangsrechnungDatei")
        << "EingangsrechnungDatei"
        << worte("RechnungsNr RechnungsJahr Dateiname Format Inhalt DatumImport Anwender");
    QTest::newRow("Termine") << "Termine"
                             << worte("TerminID Terminjahr Monat KundenNr Grund Ort DatumBeginn "
                                      "DatumEnde ZeitBeginn ZeitEnde ErinnerungJN "
                                      "ErinnerungsIntervall Ansprechpartner TelefonVorOrt "
                                      "TelefaxVorOrt Memo DatumAnlage DatumAenderung Anwender");
    QTest::newRow("SoftwareKopf")
        << "SoftwareKopf"
        << worte("SoftwareID Name Version Beschreibung Betriebsysteme PC Softwarevoraussetzung "
                 "SperreJN DatumAnlage DatumAenderung Anwender");
    QTest::newRow("Softwarepositionen")
        << "Softwarepositionen"
        << worte("SoftwareID ModulID Name ModulBeschreibung Modulkosten Marge SperreJN");
    QTest::newRow("ProjektKopf")
        << "ProjektKopf"
        << worte("ProjektID Name KundenNr SoftwareID Beschreibung Leiter Beginn Ende BudgetJN "
                 "Budgetkosten SperreJN AbgeschlossenJN DatumAnlage DatumAenderung Anwender "
                 "Aenderungsanwender");
    QTest::newRow("Projektpositionen")
        << "Projektpositionen"
        << worte("ProjektID PositionID Name Beschreibung Dauer Projektkosten Marge SperreJN "
                 "AbgeschlossenJN");
    // Names the program spells in more than one way reach the same table.
    QTest::newRow("Rechnungskopf") << "Rechnungskopf" << worte("RechnungsNr RechnungsJahr");
    // Differs from "Arbeitskopf" only in letter case. Both rows must open, and QTest row names
    // must be unique, which the differing case also satisfies.
    QTest::newRow("ArbeitsKopf") << "ArbeitsKopf" << worte("ArbeitsNr ArbeitsJahr");
    QTest::newRow("Mwst") << "Mwst" << worte("MwStID MwSt");
    QTest::newRow("ErloesKonten") << "ErloesKonten" << worte("ErloeskontoID Erloeskonto");
    QTest::newRow("Nummernkreise") << "Nummernkreise" << worte("Schluessel Wert");
    // Stored queries without parameters.
    QTest::newRow("qryKundenAnzeigen")
        << "qryKundenAnzeigen"
        << worte("KundenNr Anrede Name Vorname Strasse plz Ort Zahlungsbedingung");
    QTest::newRow("qryPLZOrt") << "qryPLZOrt" << worte("plz Ort Vorwahl");
    QTest::newRow("qryAdressenAnzeigen")
        << "qryAdressenAnzeigen"
        << worte("Anrede Name Strasse Ortsteil plz Ort Postfach Region Telefon Telefax EMail "
                 "Internet Bank Blz Konto UStNr logo Bemerkungen Bezeichnung Zahlungsbedingung");
    QTest::newRow("qryArbeitspositionenAnzeigen")
        << "qryArbeitspositionenAnzeigen"
        << worte("ArbeitsNr ArbeitsJahr Position AnzahlStunden Stundenlohn Taetigkeit Kostenmit "
                 "KostenOhne");
    QTest::newRow("qryRechnungsPositionenAnzeigen")
        << "qryRechnungsPositionenAnzeigen"
        << worte("RechnungsNr RechnungsJahr Position AnzahlStunden Stundenlohn Taetigkeit Rabatt "
                 "Gesamt MwStJN MwSt");
    // RechnungsNr1 is also the column that the raw SQL row in abfragenLesenUeberIndizes_data
    // filters on.
    QTest::newRow("qryRechnungsDaten")
        << "qryRechnungsDaten"
        << worte("RechnungsNr1 KundenNr Anrede Name Vorname Strasse plz Ort");
}

// Each row builds its own TestInstallation, so no row sees what another row did.
void SchemaTest::tabellenSpalten() {
    QFETCH(QString, quelle);
    QFETCH(QStringList, spalten);
    TestInstallation inst;
    data::Recordset rs = inst.db().OpenRecordset(quelle, dbOpenSnapshot);
    spaltenPruefen(rs, spalten);
}

// The size of the parameter map must equal the query's own parameter count, and every entry is
// bound by name before the query is opened.
void SchemaTest::gespeicherteAbfragen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("parameter");
    QTest::addColumn<QStringList>("spalten");
    // Shared by the three statistics queries that take a year and a user name.
    const QVariantMap jahrAnwender{{"prmJahr", 2025}, {"prmAnwender", "Administrator"}};
    QTest::newRow("qryArbeitsKopf")
        << "qryArbeitsKopf"
        << QVariantMap{{"prmArbeitsJahr", 2025}, {"prmAnwender", "Administrator"}}
        << worte("ArbeitsNr ArbeitsJahr KundenNr Bemerkung EintaegigJN MehrtaegigJN DatumVon "
                 "DatumBis AngebotsJN ProgrammierungJN ProgrammtestJN SchulungJN InstallationJN "
                 "FahrkostenJN Kopftext Fusstext Verarbeitungsstatus GedrucktJN DatumAnlage "
                 "Anwender Anrede Name Vorname Strasse plz Ort AnzahlFahrten Kilometerbetrag "
                 "GefahreneKilometer Tag Monat Positionstext");
    QTest::newRow("qryprmArbeitsuebersicht")
        << "qryprmArbeitsuebersicht"
        << QVariantMap{{"prmAnwender", "Administrator"}, {"prmJahr", 2025}, {"prmMonat", "*"}}
        << worte("ArbeitsNr DatumAnlage KundenNr Name AngebotsJN ProgrammierungJN ProgrammtestJN "
                 "SchulungJN InstallationJN FahrkostenJN Status");
    QTest::newRow("qryRechnungsKopf")
        << "qryRechnungsKopf"
        << QVariantMap{{"prmAnwender", "Administrator"}, {"prmRechnungsJahr", 2025}}
        << worte("RechnungsNr RechnungsJahr DatumAnlage ArbeitsNr KundenNr ZahlungsbedingungID "
                 "FahrtkostenJN TagesPauschaleJN GutschriftJN MwStJN Bemerkung Kopftext Fusstext "
                 "Verarbeitungsstatus AnzahlFahrten Kilometerbetrag GefahreneKilometer Tag Monat "
                 "Positionstext");
    QTest::newRow("qryprmRechnungsUebersicht")
        << "qryprmRechnungsUebersicht" << QVariantMap{{"prmJahr", 2025}, {"prmMonat", "*"}}
        << worte("RechnungsNr KundenNr Name DatumAnlage Skontotage Brutto Fahrpreis MwSt Netto "
                 "GedrucktJN GebuchtJN Buchungsdatum GutschriftJN Status");
    QTest::newRow("qryrptMonatsStatistikRechnungenBuchung")
        << "qryrptMonatsStatistikRechnungenBuchung" << jahrAnwender
        << worte("Monat AnzahlStunden VorSteuer GesamtUmsatz MwSt");
    QTest::newRow("qryprmMonatsBestandVormonat")
        << "qryprmMonatsBestandVormonat" << QVariantMap{{"prmJahr", 2025}, {"prmMonat", 3}}
        << worte("Monatsanfangsbestand Betrag");
    QTest::newRow("qryprmTermine")
        << "qryprmTermine"
        << QVariantMap{{"prmJahr", 2025}, {"prmMonat", 3}, {"prmAnwender", "Administrator"}}
        << worte("TerminID KundenNr Grund Memo Ort DatumBeginn DatumEnde ZeitBeginn ZeitEnde");
    QTest::newRow("qryprmTermineIntervall") << "qryprmTermineIntervall"
                                            << QVariantMap{{"prmDatum", QDate(2025, 3, 4)},
                                                           {"prmUhrZeit", QTime(10, 15)},
                                                           {"prmAnwender", "Administrator"}}
                                            << worte("ZeitBeginn ZeitEnde ErinnerungsIntervall");
    // This row and the next call the same query and differ only in the case of one letter of the
    // number parameter. Both must pass the count check and open, so either spelling has to fill
    // the same parameter.
    QTest::newRow("qryrptRechnungAnzeigen, prmRechnungsNr")
        << "qryrptRechnungAnzeigen"
        << QVariantMap{{"prmRechnungsNr", 1}, {"prmRechnungsJahr", 2025}}
        << worte("Position AnzahlStunden Stundenlohn Rabatt Taetigkeit MwSt PositionsWert "
                 "RechnungsNr RechnungsJahr DatumAnlage Anrede Name Vorname Strasse plz Ort "
                 "Kopftext Fusstext MwStJN FahrtkostenJN Zahlungsbedingung Skontotage "
                 "AnzahlFahrten KilometerBetrag GefahreneKilometer Positionstext FahrPreis");
    QTest::newRow("qryrptRechnungAnzeigen, prmRechnungsnr")
        << "qryrptRechnungAnzeigen"
        << QVariantMap{{"prmRechnungsnr", 1}, {"prmRechnungsJahr", 2025}}
        << worte("Position PositionsWert FahrPreis");
    QTest::newRow("qryrptArbeitsberichtAnzeigen")
        << "qryrptArbeitsberichtAnzeigen"
        << QVariantMap{{"prmArbeitsNr", 1}, {"prmArbeitsJahr", 2025}}
        << worte("Position Beginn Ende Taetigkeit KostenMit KostenOhne ArbeitszeitGesamt "
                 "Stundenlohn ArbeitsNr ArbeitsJahr Name Ort DatumVon DatumBis EintaegigJN "
                 "AngebotsJN ProgrammierungJN ProgrammtestJN SchulungJN InstallationJN "
                 "TagesPauschaleJN Kopftext Fusstext FahrkostenJN AnzahlFahrten Kilometerbetrag "
                 "GefahreneKilometer");
    QTest::newRow("qryrptArbeitsberichtAnzeigenSchule")
        << "qryrptArbeitsberichtAnzeigenSchule"
        << QVariantMap{{"prmArbeitsNr", 1}, {"prmArbeitsJahr", 2025}}
        << worte("Position Beginn Ende Taetigkeit KostenMit KostenOhne ArbeitszeitGesamt "
                 "Stundenlohn ArbeitsNr ArbeitsJahr Name Ort DatumVon DatumBis EintaegigJN "
                 "AngebotsJN ProgrammierungJN ProgrammtestJN SchulungJN InstallationJN "
                 "TagesPauschaleJN Kopftext Fusstext Datum Raum Klasse");
    // prmRechnungsjahr is written here with a lower-case j, while other rows use prmRechnungsJahr.
    QTest::newRow("qryrptMahnungen")
        << "qryrptMahnungen"
        << QVariantMap{{"prmRechnungsNr", 1}, {"prmRechnungsjahr", 2025}, {"prmMahnstufenID", 1}}
        << worte("RechnungsNr RechnungsJahr DatumAnlage Anrede Name Vorname Strasse plz Ort "
                 "MahnstufenID Bezeichnung Nachfrist Mahngebuehr Kopftext Fusstext");
    QTest::newRow("qryrptBuchungsjournal")
        << "qryrptBuchungsjournal" << QVariantMap{{"prmJahr", 2025}, {"prmMonat", 3}}
        << worte("BelegDatum WertzustellDatum BelegNr Verwendungszweck1 Verwendungszweck2 "
                 "Bemerkungen Betrag TanNr SollHaben");
    QTest::newRow("qryBuchungsJounalMonatsbestandSH")
        << "qryBuchungsJounalMonatsbestandSH" << QVariantMap{{"prmJahr", 2025}, {"prmMonat", 3}}
        << worte("Anzahl Monatsanfangsbestand SWert");
    QTest::newRow("qryrptMonatsStatistikRechnungen")
        << "qryrptMonatsStatistikRechnungen" << jahrAnwender
        << worte("Anwender RechnungsJahr Monat AnzahlStunden VorSteuer GesamtUmsatz MwSt");
    QTest::newRow("qryrptMonatsStatistikArbeitsberichte")
        << "qryrptMonatsStatistikArbeitsberichte" << jahrAnwender
        << worte("Anwender Monat AnzahlStunden Kostenmit KostenOhne");
    QTest::newRow("qryrptTermineAnzeigen")
        << "qryrptTermineAnzeigen"
        << QVariantMap{{"prmTerminjahr", 2025}, {"prmMonat", 3}, {"prmAnwender", "Administrator"}}
        << worte("Anwender KundenNr Name Strasse KundeOrt DatumBeginn DatumEnde ZeitBeginn "
                 "ZeitEnde Memo Monat");
    QTest::newRow("qryrptSoftwareAnzeigen")
        << "qryrptSoftwareAnzeigen" << QVariantMap{{"prmSoftwareID", 1}}
        << worte("SoftwareID SoftwareName Version ModulID ModulName Modulbeschreibung "
                 "Modulkosten Marge Status");
    QTest::newRow("qryrptProjektAnzeigen")
        << "qryrptProjektAnzeigen" << QVariantMap{{"prmProjektID", 1}}
        << worte("ProjektID ProjektName SoftwareName Softwareversion Leiter Beginn Ende Dauer "
                 "BudgetJN Budgetkosten Memo Name plz Ort PositionID PositionsName Beschreibung "
                 "Positionskosten Positionsmarge Status");
}

// The parameter count is compared before anything is bound. A query that gains or loses a
// parameter therefore fails here even if its columns still match.
void SchemaTest::gespeicherteAbfragen() {
    QFETCH(QString, name);
    QFETCH(QVariantMap, parameter);
    QFETCH(QStringList, spalten);
    TestInstallation inst;
    data::QueryDef abfrage = inst.db().QueryDefs(name);
    // Checks the count only; a wrongly spelled key still leaves the sizes equal and shows up when
    // setParameter or OpenRecordset runs.
    QCOMPARE(abfrage.parameterNames().size(), parameter.size());
    for (auto it = parameter.cbegin(); it != parameter.cend(); ++it)
        abfrage.setParameter(it.key(), it.value());
    data::Recordset rs = abfrage.OpenRecordset();
    spaltenPruefen(rs, spalten);
}

// The statistics query takes two parameters (see jahrAnwender). Opening it with none bound must
// throw a DbError numbered ZuWenigParameter; reaching QFAIL means the query ran anyway.
void SchemaTest::abfrageOhneParameterWirdVerweigert() {
    TestInstallation inst;
    try {
        inst.db().QueryDefs("qryrptMonatsStatistikRechnungen").OpenRecordset();
        QFAIL("Die Abfrage lief ohne ihre Parameter.");
    } catch (const data::DbError& fehler) {
        QCOMPARE(fehler.nummer(), data::Fehlernummer::ZuWenigParameter);
    }
}

// Rows without a space are taken as stored query names, and rows with spaces as SQL text;
// abfragenLesenUeberIndizes tells them apart by that space.
void SchemaTest::abfragenLesenUeberIndizes_data() {
    QTest::addColumn<QString>("sql"); // a stored query's name or an SQL text
    // Each name serves as both the QTest row name and the data value.
    for (const char* name :
         {"qryprmRechnungsUebersicht", "qryrptMonatsStatistikRechnungen",
          "qryrptMonatsStatistikRechnungenBuchung", "qryrptMonatsStatistikArbeitsberichte",
          "qryRechnungsKopf", "qryArbeitsKopf", "qryprmArbeitsuebersicht", "qryprmTermine",
          "qryprmTermineIntervall", "qryrptTermineAnzeigen", "qryrptBuchungsjournal",
          "qryprmMonatsBestandVormonat", "qryrptRechnungAnzeigen", "qryrptArbeitsberichtAnzeigen",
          "qryrptMahnungen"})
        QTest::newRow(name) << name;
    // Rows with raw SQL filter the views on the columns the program searches by, so that the plan
    // of such a lookup is checked as well.
    QTest::newRow("Rechnung nach Jahr-Nr")
        << "SELECT * FROM qryRechnungsDaten WHERE RechnungsNr1 = '2010-12'";
    QTest::newRow("Kunde nach Name") << "SELECT * FROM qryKundenAnzeigen WHERE Name = 'Pütz'";
    QTest::newRow("Positionen einer Rechnung")
        << "SELECT * FROM qryRechnungsPositionenAnzeigen WHERE RechnungsJahr = 2025 AND "
           "RechnungsNr = 7";
}

// The test only inspects the query plan and never runs the query, so parameters inside stored SQL
// stay unbound.
void SchemaTest::abfragenLesenUeberIndizes() {
    TESTHILFE_NUR_DATEI("der Abfrageplan der Datei; die Dauer auf dem Server misst bench_daten");
    QFETCH(QString, sql);
    TestInstallation inst;
    // A stored query name is replaced by its SQL text from MSysAbfragen. An unknown name yields an
    // empty text, which the next check rejects.
    if (!sql.contains(' '))
        sql = inst.wert("SELECT SqlText FROM MSysAbfragen WHERE Name = ?", {sql}).toString();
    QVERIFY(!sql.isEmpty());
    // No query over documents walks a whole table; lists read through their indexes.
    auto plan = inst.db().Prepare("EXPLAIN QUERY PLAN " + sql);
    int schritte = 0;
    while (plan->step()) {
        // Column 3 of an EXPLAIN QUERY PLAN row is the detail text of the step; the failure
        // message shows that text.
        const QString schritt = plan->value(3).toString();
        QVERIFY2(!schritt.startsWith("SCAN TABLE"), qPrintable(schritt));
        ++schritte;
    }
    // An empty plan would pass the loop without any check, so at least one step must be reported.
    QVERIFY(schritte > 0);
}

// Each statement succeeds on an untouched installation and must hit a unique key when it runs a
// second time.
void SchemaTest::doppelterSchluessel_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("Mahnvorschlag gleiche Rechnung und Stufe")
        << "INSERT INTO Mahnvorschlag (KundenNr, RechnungsNr, RechnungsJahr, MahnstufenID, "
           "DatumFK) VALUES (5, 12, 2010, 1, '2010-05-10')";
    QTest::newRow("Kunden KundenNr") << "INSERT INTO Kunden (KundenNr, Name) VALUES (7, 'Pütz')";
    QTest::newRow("RechnungsKopf Nummer und Jahr")
        << "INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr) VALUES (3, 2024)";
    QTest::newRow("Arbeitskopf Nummer und Jahr")
        << "INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr) VALUES (3, 2024)";
    QTest::newRow("Buchungsjournal Nummer und Jahr")
        << "INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr) VALUES (3, 2024)";
    QTest::newRow("Termine TerminID") << "INSERT INTO Termine (TerminID) VALUES (9)";
    // The first run finds no MwStID 77 and inserts 77 with rate 16.5, which is not among the
    // initial rates. The second run finds 77 and inserts 78 with the same 16.5. The ids differ, so
    // the expected duplicate error must come from a unique rate.
    QTest::newRow("MwSt gleicher Satz")
        << "INSERT INTO MwSt (MwStID, MwSt) VALUES (CASE WHEN (SELECT COUNT(*) FROM MwSt "
           "WHERE MwStID = 77) = 0 THEN 77 ELSE 78 END, 16.5)";
    QTest::newRow("PLZ") << "INSERT INTO PLZ (plz, Ort) VALUES ('34567', 'Lindenfeld')";
    QTest::newRow("Softwarepositionen Modul")
        << "INSERT INTO Softwarepositionen (SoftwareID, ModulID, Name) VALUES (1, 1, 'Basis')";
}

// Both runs use the same installation. The first must return 0 and the second must return
// DoppelterSchluessel, so a key that does not exist on a fresh installation fails the first
// comparison.
void SchemaTest::doppelterSchluessel() {
    QFETCH(QString, sql);
    TestInstallation inst;
    QCOMPARE(inst.fehlerNummer(sql), 0);
    QCOMPARE(inst.fehlerNummer(sql), data::Fehlernummer::DoppelterSchluessel);
}

// Stage 1 and then stage 2 of invoice 12/2010 are both accepted, and stage 1 again is refused, so
// the key spans number, year and stage. No invoice header is inserted, so these rows must be
// accepted without one.
void SchemaTest::mahnvorschlagAndereStufeErlaubt() {
    TestInstallation inst;
    const QString sql = "INSERT INTO Mahnvorschlag (RechnungsNr, RechnungsJahr, MahnstufenID) "
                        "VALUES (12, 2010, ?)";
    QCOMPARE(inst.fehlerNummer(sql, {1}), 0);
    QCOMPARE(inst.fehlerNummer(sql, {2}), 0);
    QCOMPARE(inst.fehlerNummer(sql, {1}), data::Fehlernummer::DoppelterSchluessel);
}

// The installation already holds "Administrator". Inserting the upper-case spelling must clash, so
// user names compare without regard to case.
void SchemaTest::anwenderOhneGrossKlein() {
    TestInstallation inst;
    QCOMPARE(inst.fehlerNummer("INSERT INTO Anwender (Anwender) VALUES ('ADMINISTRATOR')"),
             data::Fehlernummer::DoppelterSchluessel);
    QCOMPARE(inst.fehlerNummer("INSERT INTO Kunden (KundenNr, Name) VALUES (1, 'Müller')"), 0);
    // Finding "Müller" by "MÜLLER" needs case folding that also covers the umlaut, not just ASCII
    // letters.
    QCOMPARE(inst.wert("SELECT KundenNr FROM qryKundenAnzeigen WHERE Name = ?", {"MÜLLER"}),
             QVariant(1));
}

void SchemaTest::jedeTabelleHatEinenSchluessel() {
    TestInstallation inst;
    auto verbindung = inst.verbindung();
    const QStringList tabellen = verbindung->tableNames();
    // The count covers every table, including STAMMDATEN and MSysAbfragen; adding or dropping a
    // table means changing 37.
    QCOMPARE(tabellen.size(), 37);
    for (const QString& tabelle : tabellen) {
        bool schluessel = false;
        for (auto info = verbindung->prepare("PRAGMA table_info(\"" + tabelle + "\")");
             info->step();)
            schluessel = schluessel || info->value(5).toInt() > 0;
        QVERIFY2(schluessel, qPrintable("ohne Primärschlüssel: " + tabelle));
    }
}

// Each row names a table with an ID column and a text column that the insert fills, so that the
// new row can be found again.
void SchemaTest::kennungWirdNichtWiederVergeben_data() {
    QTest::addColumn<QString>("tabelle");
    QTest::addColumn<QString>("spalte");
    QTest::newRow("AnwenderLogin") << "AnwenderLogin"
                                   << "Anwender";
    QTest::newRow("Logbuch") << "Logbuch"
                             << "Beschreibung";
    QTest::newRow("Adressen") << "Adressen"
                              << "Name";
}

// A deleted last row's identity is not given to the next row, so a row remembered by its
// identity is never confused with a newer one.
void SchemaTest::kennungWirdNichtWiederVergeben() {
    QFETCH(QString, tabelle);
    QFETCH(QString, spalte);
    TestInstallation inst;
    inst.db().Execute("INSERT INTO " + tabelle + " (" + spalte + ") VALUES ('erste')");
    // MAX(ID) right after the first insert is the id of that row.
    const int erste = inst.wert("SELECT MAX(ID) FROM " + tabelle).toInt();
    inst.db().Execute("DELETE FROM " + tabelle + " WHERE ID = ?", {erste});
    inst.db().Execute("INSERT INTO " + tabelle + " (" + spalte + ") VALUES ('zweite')");
    // With a first id of 5 the row is deleted and the next insert must get 6. A reused 5 fails the
    // comparison.
    QCOMPARE(inst.wert("SELECT ID FROM " + tabelle + " WHERE " + spalte + " = 'zweite'").toInt(),
             erste + 1);
}

// Columns: header table, its number and year columns, the part table, and how many part rows each
// header gets. With 3, rows carry Position 1 to 3; with 1, a single row without a Position column.
void SchemaTest::belegteileTabelle() {
    QTest::addColumn<QString>("kopf");
    QTest::addColumn<QString>("nummer");
    QTest::addColumn<QString>("jahr");
    QTest::addColumn<QString>("teil");
    QTest::addColumn<int>("anzahl"); // rows per header; with more than one they are positions
    QTest::newRow("Rechnungspositionen") << "RechnungsKopf"
                                         << "RechnungsNr"
                                         << "RechnungsJahr"
                                         << "RechnungsPositionen" << 3;
    QTest::newRow("Rechnungsfahrkosten") << "RechnungsKopf"
                                         << "RechnungsNr"
                                         << "RechnungsJahr"
                                         << "Fahrkosten" << 1;
    QTest::newRow("Arbeitspositionen") << "Arbeitskopf"
                                       << "ArbeitsNr"
                                       << "ArbeitsJahr"
                                       << "ArbeitsPositionen" << 3;
    QTest::newRow("Arbeitsfahrkosten") << "Arbeitskopf"
                                       << "ArbeitsNr"
                                       << "ArbeitsJahr"
                                       << "ArbeitsFahrkosten" << 1;
}

namespace {
// Inserts row "zeile" of a document part; returns the engine error number or 0.
int teilEinfuegen(TestInstallation& inst, const QString& teil, const QString& nummer,
                  const QString& jahr, int nr, int belegjahr, int anzahl, int zeile) {
    // Only position tables get the Position column, filled with zeile. For travel costs zeile is
    // ignored. Example: RechnungsPositionen, 42, 2025, anzahl 3, zeile 1 gives INSERT INTO
    // RechnungsPositionen (RechnungsNr, RechnungsJahr, Position) VALUES (42, 2025, 1).
    if (anzahl > 1)
        return inst.fehlerNummer("INSERT INTO " + teil + " (" + nummer + ", " + jahr +
                                     ", Position) VALUES (?, ?, ?)",
                                 {nr, belegjahr, zeile});
    return inst.fehlerNummer(
        "INSERT INTO " + teil + " (" + nummer + ", " + jahr + ") VALUES (?, ?)", {nr, belegjahr});
}
} // namespace

// A position or travel-cost row needs its header (3201); a header of another year does not
// count.
void SchemaTest::belegteilOhneKopf() {
    QFETCH(QString, kopf);
    QFETCH(QString, nummer);
    QFETCH(QString, jahr);
    QFETCH(QString, teil);
    QFETCH(int, anzahl);
    TestInstallation inst;
    // No header exists yet, so the part must be refused.
    QCOMPARE(teilEinfuegen(inst, teil, nummer, jahr, 42, 2025, anzahl, 1),
             data::Fehlernummer::KopfsatzFehlt);
    // A count of 0 shows that the refused insert left no row behind.
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM " + teil), QVariant(0));
    const QString kopfEinfuegen =
        "INSERT INTO " + kopf + " (" + nummer + ", " + jahr + ") VALUES (?, ?)";
    // Header 42 exists for 2024 only, so the part for 42/2025 must still be refused: both number
    // and year have to match.
    QCOMPARE(inst.fehlerNummer(kopfEinfuegen, {42, 2024}), 0);
    QCOMPARE(teilEinfuegen(inst, teil, nummer, jahr, 42, 2025, anzahl, 1),
             data::Fehlernummer::KopfsatzFehlt);
    QCOMPARE(inst.fehlerNummer(kopfEinfuegen, {42, 2025}), 0);
    // Now header 42/2025 exists and the same part insert returns 0.
    QCOMPARE(teilEinfuegen(inst, teil, nummer, jahr, 42, 2025, anzahl, 1), 0);
    // Renumbering a header to one without rows is refused for the part as well.
    QCOMPARE(inst.fehlerNummer("UPDATE " + teil + " SET " + nummer + " = 43"),
             data::Fehlernummer::KopfsatzFehlt);
}

// Renumbering a header takes its rows along; deleting it deletes them, and only them.
void SchemaTest::belegteileFolgenIhremKopf() {
    QFETCH(QString, kopf);
    QFETCH(QString, nummer);
    QFETCH(QString, jahr);
    QFETCH(QString, teil);
    QFETCH(int, anzahl);
    TestInstallation inst;
    // Headers 5 and 7 of 2025 each get anzahl part rows, so the later checks can tell the
    // renumbered header's rows apart from an untouched header's.
    for (int nr : {5, 7}) {
        inst.db().Execute("INSERT INTO " + kopf + " (" + nummer + ", " + jahr + ") VALUES (?, ?)",
                          {nr, 2025});
        for (int zeile = 1; zeile <= anzahl; ++zeile)
            QCOMPARE(teilEinfuegen(inst, teil, nummer, jahr, nr, 2025, anzahl, zeile), 0);
    }
    // Renumbering header 5 to 6 must carry its part rows along, so anzahl rows then carry number
    // 6.
    inst.db().Execute("UPDATE " + kopf + " SET " + nummer + " = 6 WHERE " + nummer + " = 5");
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM " + teil + " WHERE " + nummer + " = 6"),
             QVariant(anzahl));
    // Deleting header 6 must remove its rows, while the rows of header 7 stay intact, which the
    // last comparison checks.
    inst.db().Execute("DELETE FROM " + kopf + " WHERE " + nummer + " = 6");
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM " + teil + " WHERE " + nummer + " = 6"), QVariant(0));
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM " + teil + " WHERE " + nummer + " = 7"),
             QVariant(anzahl));
}

// Each statement binds one value that lies outside its column's range or type and must fail with
// WertAusserhalbBereich. The matching boundary values are accepted in grenzwerteWerdenAngenommen.
void SchemaTest::wertebereich_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("wert");
    // KundenNr holds 16-bit values: 32767 is accepted and 32768 is not, and likewise -32768 and
    // -32769.
    QTest::newRow("int16 32768") << "INSERT INTO Kunden (KundenNr) VALUES (?)" << QVariant(32768);
    QTest::newRow("int16 -32769") << "INSERT INTO Kunden (KundenNr) VALUES (?)" << QVariant(-32769);
    QTest::newRow("int16 Buchstaben")
        << "INSERT INTO Kunden (KundenNr) VALUES (?)" << QVariant("zwölf");
    // The number range counter is bounded to 16 bits as well.
    QTest::newRow("Zähler über 32767")
        << "UPDATE NummernKreise SET Wert = ? WHERE Schluessel = 'ReAus'" << QVariant(32768);
    // No invoice header 1/2025 exists here, yet the expected error is the range error, so the
    // value check must be reported before the missing header.
    QTest::newRow("number Buchstaben") << "INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, "
                                          "Kilometerbetrag) VALUES (1, 2025, ?)"
                                       << QVariant("abc");
    QTest::newRow("number Dauer Buchstaben")
        << "INSERT INTO Projektpositionen (ProjektID, PositionID, Dauer) VALUES (1, 1, ?)"
        << QVariant("zwei Tage");
    // ErinnerungsIntervall is a byte: 255 is accepted and 256 is refused.
    QTest::newRow("byte 256")
        << "INSERT INTO Termine (TerminID, ErinnerungsIntervall) VALUES (1, ?)" << QVariant(256);
    // 2147483648 is one above the largest 32-bit value and does not fit an int, so it is passed as
    // qint64.
    QTest::newRow("int32 2147483648")
        << "INSERT INTO SoftwareKopf (SoftwareID) VALUES (?)" << QVariant(qint64(2147483648LL));
    QTest::newRow("yes/no 2")
        << "INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr, FahrkostenJN) VALUES (1, 2025, ?)"
        << QVariant(2);
    // MahnstufenID 4 is refused; startdaten expects exactly stages 1 to 3.
    QTest::newRow("Mahnstufe 4")
        << "INSERT INTO Mahnstufen (MahnstufenID, Bezeichnung) VALUES (?, 'Vierte')" << QVariant(4);
    // Dunning texts are limited to 400 characters, so 401 is one too many.
    QTest::newRow("Mahntext über 400 Zeichen")
        << "UPDATE Mahnstufen SET Kopftext = ? WHERE MahnstufenID = 1"
        << QVariant(QString(401, 'x'));
    // The character lies above U+007F and takes two bytes in UTF-8. The 200 such characters
    // accepted in grenzwerteWerdenAngenommen are 400 bytes, so the limit of 200 counts characters,
    // not bytes.
    QTest::newRow("Positionstext über 200 Zeichen")
        << "INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, Positionstext) VALUES (1, 2025, ?)"
        << QVariant(QString(201, QChar(0x00FC)));
}

void SchemaTest::wertebereich() {
    QFETCH(QString, sql);
    QFETCH(QVariant, wert);
    TestInstallation inst;
    // The single bound value is the row's wert, so each statement has exactly one placeholder.
    QCOMPARE(inst.fehlerNummer(sql, {wert}), data::Fehlernummer::WertAusserhalbBereich);
}

// Every value here sits exactly on a limit that wertebereich crosses by one.
void SchemaTest::grenzwerteWerdenAngenommen() {
    TestInstallation inst;
    QCOMPARE(inst.fehlerNummer("INSERT INTO Kunden (KundenNr) VALUES (?)", {32767}), 0);
    QCOMPARE(inst.fehlerNummer("INSERT INTO Kunden (KundenNr) VALUES (?)", {-32768}), 0);
    QCOMPARE(inst.fehlerNummer("INSERT INTO Termine (TerminID, ErinnerungsIntervall) "
                               "VALUES (1, 255)"),
             0);
    // travel costs need their invoice
    QCOMPARE(inst.fehlerNummer("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr) "
                               "VALUES (1, 2025)"),
             0);
    // Succeeds only because header 1/2025 was inserted by the previous statement.
    QCOMPARE(inst.fehlerNummer("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, "
                               "Positionstext) VALUES (1, 2025, ?)",
                               {QString(200, QChar(0x00FC))}),
             0);
}

// Inserts rows that give only their keys and then reads what the schema fills in. The header comes
// first because the positions and travel costs require it.
void SchemaTest::vorgabewerte() {
    TestInstallation inst;
    data::Database& db = inst.db();
    db.Execute("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr) VALUES (1, 2025)");
    db.Execute("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position) "
               "VALUES (1, 2025, 1)");
    db.Execute("INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr) VALUES (1, 2025)");
    db.Execute("INSERT INTO Mahnvorschlag (RechnungsNr, RechnungsJahr, MahnstufenID) "
               "VALUES (1, 2025, 1)");
    db.Execute("INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr) VALUES (1, 2025)");
    db.Execute("INSERT INTO Arbeitskopf (ArbeitsNr, ArbeitsJahr) VALUES (1, 2025)");
    db.Execute("INSERT INTO ArbeitsFahrkosten (ArbeitsNr, ArbeitsJahr) VALUES (1, 2025)");
    db.Execute("INSERT INTO Anwender (Anwender) VALUES ('Neu')");

    // A snapshot opens on its first row. This installation's RechnungsKopf starts empty, so Fields
    // reads the row just inserted.
    data::Recordset kopf = db.OpenRecordset("RechnungsKopf", dbOpenSnapshot);
    QCOMPARE(kopf.Fields("Verarbeitungsstatus"), QVariant(0));
    QCOMPARE(kopf.Fields("GedrucktJN"), QVariant(false));
    QCOMPARE(kopf.Fields("GebuchtJN"), QVariant(false));
    QCOMPARE(kopf.Fields("ZahlungsbedingungID"), QVariant(0));
    // The header's rate is expected as the text "19" and the position's as the number 19.0. In Qt
    // 6, QVariant comparison treats a string and a number as unequal, so the two columns must
    // return different types.
    QCOMPARE(kopf.Fields("MwSt"), QVariant("19"));
    data::Recordset position = db.OpenRecordset("RechnungsPositionen", dbOpenSnapshot);
    QCOMPARE(position.Fields("Waehrung"), QVariant("€"));
    QCOMPARE(position.Fields("MwSt"), QVariant(19.0));
    QCOMPARE(position.Fields("Rabatt"), QVariant(0.0));
    QCOMPARE(position.Fields("Tagespauschale"), QVariant(0.0));
    QCOMPARE(position.Fields("TagesPauschaleJN"), QVariant(false));
    QCOMPARE(position.Fields("OhneBerechnung"), QVariant(0.0));
    // The invoice travel costs return a double 1.0 and the work report travel costs an integer 1;
    // these types are kept apart in the same way.
    QCOMPARE(inst.wert("SELECT AnzahlFahrten FROM Fahrkosten"), QVariant(1.0));
    QCOMPARE(inst.wert("SELECT AnzahlFahrten FROM ArbeitsFahrkosten"), QVariant(1));
    QCOMPARE(inst.wert("SELECT GedrucktJN FROM Mahnvorschlag"), QVariant(false));
    QCOMPARE(inst.wert("SELECT JahresabschlussJN FROM Buchungsjournal"), QVariant(false));
    // A new work report starts with status 10, while a new invoice starts with 0.
    QCOMPARE(inst.wert("SELECT Verarbeitungsstatus FROM Arbeitskopf"), QVariant(10));
    // A new user gets no admin rights but may create work reports by default.
    QCOMPARE(inst.wert("SELECT AdminRechte FROM Anwender WHERE Anwender = 'Neu'"), QVariant(false));
    QCOMPARE(inst.wert("SELECT ErstellenArbeitsbericht FROM Anwender WHERE Anwender = 'Neu'"),
             QVariant(true));
    // ArbeitsNr 1 was inserted above, yet the counter is still 0, so inserting rows directly never
    // advances a number range.
    QCOMPARE(inst.wert("SELECT Wert FROM NummernKreise WHERE Schluessel = 'Arb'"), QVariant(0));
}

// Columns: range key, expected start value, and a query for the highest number already used in the
// range's table.
void SchemaTest::nummernkreise_data() {
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<int>("wert");
    QTest::addColumn<QString>("hoechsteNummer"); // the rows already numbered from the range
    QTest::newRow("Arb") << "Arb" << 0 << "SELECT MAX(ArbeitsNr) FROM Arbeitskopf";
    QTest::newRow("ReAus") << "ReAus" << 0 << "SELECT MAX(RechnungsNr) FROM RechnungsKopf";
    QTest::newRow("ReEin") << "ReEin" << 0 << "SELECT MAX(RechnungsNr) FROM Buchungsjournal";
    QTest::newRow("term") << "term" << 0 << "SELECT MAX(TerminID) FROM Termine";
    QTest::newRow("Sof") << "Sof" << 0 << "SELECT MAX(SoftwareID) FROM SoftwareKopf";
    QTest::newRow("Prj") << "Prj" << 0 << "SELECT MAX(ProjektID) FROM ProjektKopf";
    // The initial four VAT rates and one industry row already use up ids 1 to 4 and 1, so their
    // counters start there.
    QTest::newRow("MwSt") << "MwSt" << 4 << "SELECT MAX(MwStID) FROM MwSt";
    QTest::newRow("Branche") << "Branche" << 1 << "SELECT MAX(BranchenID) FROM Branchen";
}

void SchemaTest::nummernkreise() {
    QFETCH(QString, schluessel);
    QFETCH(int, wert);
    QFETCH(QString, hoechsteNummer);
    TestInstallation inst;
    data::Recordset rs =
        inst.db().OpenRecordset("SELECT Wert, Bezeichnung FROM NummernKreise WHERE Schluessel = ?",
                                dbOpenSnapshot, 0, {schluessel});
    // Exactly one row per key.
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields("Wert"), QVariant(wert));
    QVERIFY(!rs.Fields("Bezeichnung").toString().isEmpty());
    // On an empty table MAX returns NULL, and toInt() turns that into 0, which matches a start
    // value of 0. For MwSt, four rows give 4.
    QCOMPARE(inst.wert(hoechsteNummer).toInt(), wert);
    // The eight rows of the data table are all the keys the table may hold.
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM NummernKreise"), QVariant(8));
}

void SchemaTest::startdaten() {
    TestInstallation inst;
    data::Recordset saetze =
        inst.db().OpenRecordset("SELECT * FROM MwSt ORDER BY MwStID", dbOpenSnapshot);
    QList<double> erwartet{19.0, 7.0, 16.0, 0.0};
    // MoveNext runs in the loop increment, so after four rows the snapshot must stand at Eof,
    // meaning there is no fifth rate.
    for (int id = 1; id <= 4; ++id, saetze.MoveNext()) {
        QCOMPARE(saetze.Fields("MwStID"), QVariant(id));
        QCOMPARE(saetze.Fields("MwSt").toDouble(), erwartet.at(id - 1));
    }
    QVERIFY(saetze.Eof());

    data::Recordset stufen =
        inst.db().OpenRecordset("SELECT * FROM Mahnstufen ORDER BY MahnstufenID", dbOpenSnapshot);
    // Fees for stages 1, 2 and 3 in that order.
    QList<double> gebuehren{0.0, 5.0, 10.0};
    for (int stufe = 1; stufe <= 3; ++stufe, stufen.MoveNext()) {
        QCOMPARE(stufen.Fields("MahnstufenID"), QVariant(stufe));
        QVERIFY(!stufen.Fields("Bezeichnung").toString().isEmpty());
        QCOMPARE(stufen.Fields("Mahngebuehr").toDouble(), gebuehren.at(stufe - 1));
        QVERIFY(stufen.Fields("Nachfrist").toInt() > 0);
        QVERIFY(stufen.Fields("Mahntage").toInt() < 100);
        QVERIFY(!stufen.Fields("Kopftext").toString().isEmpty());
        QVERIFY(!stufen.Fields("Fusstext").toString().isEmpty());
    }
    // Checked after the loop, so a missing stage fails on its fields first.
    QCOMPARE(stufen.RecordCount(), 3);

    QVariant anreden;
    // A query failure is turned into its message text, so that QCOMPARE shows the engine's error
    // in place of the list rather than aborting with an exception.
    try {
        anreden = inst.wert("SELECT group_concat(Anrede, ',') FROM (SELECT Anrede FROM Anreden "
                            "ORDER BY AnredeID)");
    } catch (const data::DbError& fehler) {
        anreden = fehler.text();
    }
    QCOMPARE(anreden, QVariant("Herr,Frau,Firma"));
    QVERIFY(inst.wert("SELECT COUNT(*) FROM Zahlungsbedingungen").toInt() >= 2);
    QVERIFY(inst.wert("SELECT COUNT(*) FROM Erloeskonten").toInt() >= 1);
    // The bank takeover books to revenue account 3.
    QVERIFY(inst.wert("SELECT Erloeskonto FROM Erloeskonten WHERE ErloeskontoID = 3").isValid());

    // The company address view must yield exactly one row whose industry name comes from
    // BranchenID 1.
    data::Recordset firma = inst.db().OpenRecordset("qryAdressenAnzeigen", dbOpenSnapshot);
    QCOMPARE(firma.RecordCount(), 1);
    QVERIFY(!firma.Fields("Name").toString().isEmpty());
    QCOMPARE(firma.Fields("Bezeichnung"),
             inst.wert("SELECT Bezeichnung FROM Branchen WHERE BranchenID = 1"));
    // The stored schema version must equal the one the installation code writes.
    QCOMPARE(inst.wert("PRAGMA user_version"), QVariant(installation::SchemaVersion));
}

void SchemaTest::administrator() {
    TestInstallation inst;
    data::Recordset admin = inst.db().OpenRecordset(
        "SELECT * FROM Anwender WHERE Anwender = 'Administrator'", dbOpenSnapshot);
    QCOMPARE(admin.RecordCount(), 1);
    // The administrator is the only user of a new installation.
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM Anwender"), QVariant(1));
    int rechte = 0;
    // Counts columns by name, so a new rights column with one of these prefixes raises the
    // expected 24. Each counted right must be true.
    for (int i = 0; i < admin.FieldCount(); ++i) {
        const QString name = admin.FieldName(i);
        if (name == "AdminRechte" || name.startsWith("Erstellen") || name.startsWith("Nachdruck") ||
            name.startsWith("Stammdaten") || name.startsWith("Statistik")) {
            QVERIFY2(admin.Fields(i).toBool(), qPrintable(name));
            ++rechte;
        }
    }
    QCOMPARE(rechte, 24);
    const QString passwort = admin.Fields("Passwort").toString();
    // The stored value must not contain the password in any letter case.
    QVERIFY(!passwort.contains(TestAdminKennwort, Qt::CaseInsensitive));
    QVERIFY(data::KennwortPruefen(TestAdminKennwort, passwort));
    // The lower-cased password must also be accepted, so password checking ignores case.
    QVERIFY(data::KennwortPruefen(QString(TestAdminKennwort).toLower(), passwort));
    QVERIFY(!data::KennwortPruefen("falsch", passwort));
}

void SchemaTest::stammdatenNennenVorhandeneTabellen() {
    TestInstallation inst;
    // The table names minus STAMMDATEN and MSysAbfragen must match STAMMDATEN's rows exactly.
    // removeOne drops only the first match.
    QStringList vorhanden = inst.verbindung()->tableNames();
    vorhanden.removeOne("STAMMDATEN");
    vorhanden.removeOne("MSysAbfragen");
    data::Recordset liste =
        inst.db().OpenRecordset("SELECT Tabelle FROM STAMMDATEN", dbOpenSnapshot);
    QStringList gelistet;
    for (; !liste.Eof(); liste.MoveNext())
        gelistet.append(liste.Fields(0).toString());
    // Both lists are sorted without regard to case so that the order agrees; QCOMPARE then still
    // compares the names with their case.
    gelistet.sort(Qt::CaseInsensitive);
    vorhanden.sort(Qt::CaseInsensitive);
    QCOMPARE(gelistet, vorhanden);
}

// Creating a database over an existing file must throw, leave the file size unchanged and keep the
// single user.
void SchemaTest::vorhandeneDateiWirdNichtUeberschrieben() {
    TESTHILFE_NUR_DATEI("die Datenbankdatei");
    TestInstallation inst;
    const qint64 groesse = QFileInfo(inst.pfad()).size();
    QVERIFY_THROWS_EXCEPTION(installation::EinrichtungsFehler,
                             installation::InstallationsdatenbankErstellen(
                                 inst.pfad(), TestDbKennwort, TestAdminKennwort));
    QCOMPARE(QFileInfo(inst.pfad()).size(), groesse);
    QCOMPARE(inst.wert("SELECT COUNT(*) FROM Anwender"), QVariant(1));
}

// An empty admin password and an empty database password must each throw before a file is created,
// so no file may exist afterwards.
void SchemaTest::leeresKennwortWirdVerweigert() {
    TESTHILFE_NUR_DATEI("das Kennwort der Datenbankdatei");
    QTemporaryDir verzeichnis;
    const QString pfad = verzeichnis.filePath("Daten.mdb");
    QVERIFY_THROWS_EXCEPTION(
        installation::EinrichtungsFehler,
        installation::InstallationsdatenbankErstellen(pfad, TestDbKennwort, ""));
    QVERIFY_THROWS_EXCEPTION(
        installation::EinrichtungsFehler,
        installation::InstallationsdatenbankErstellen(pfad, "", TestAdminKennwort));
    QVERIFY(!QFile::exists(pfad));
}

void SchemaTest::falschesKennwortOeffnetNicht() {
    TESTHILFE_NUR_DATEI("die Verschlüsselung der Datei");
    TestInstallation inst;
    // The file is read inside its own scope, so it is closed before openSqlCipher opens the same
    // path.
    QByteArray kopf;
    {
        QFile datei(inst.pfad());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        kopf = datei.read(16);
    }
    // A plain SQLite file begins with the text "SQLite format 3", so this prefix must not show in
    // the encrypted file.
    QVERIFY(!kopf.startsWith("SQLite format 3"));
    try {
        // Opening with a wrong password must throw a DbError numbered FalschesKennwort; reaching
        // QFAIL means the file opened.
        data::openSqlCipher(inst.pfad(), "falsch");
        QFAIL("Die Datei ließ sich mit einem falschen Kennwort öffnen.");
    } catch (const data::DbError& fehler) {
        QCOMPARE(fehler.nummer(), data::Fehlernummer::FalschesKennwort);
    }
}
