/*
 * Gives record-layer tests a throwaway database, either as an encrypted file or as a database on
 * the server. Testdatenbank runs the one TestSchema script in its constructor, so the tables and
 * seed rows exist before any test code opens the database through the program. On the file path,
 * the schema is written over a connection of its own, and the test key is handed to
 * SchreibeDatenbankKennwort afterwards. MeldungsRekorder is used alongside it: while one exists,
 * it catches the messages meant for the user in three lists that are filled in step.
 */
#pragma once
// A temporary program directory with a small encrypted database in the installation's
// conventions (declared types, range checks, NOCASE texts, a declared key in every table,
// the position→header relation), so the record layer is tested without the whole installation. On
// the server engine (KALVENTO_TEST_ENGINE=server) the same script makes a database of the test
// cluster.

#include "../gemeinsam/grundumgebung.h"
#include "backend.h"
#include "database.h"
#include "meldungen.h"
#include "programmumgebung.h"

#include <QDir>

namespace testhilfe {

// The file is encrypted with this key when it is created, and the same key is passed on in the
// constructor after the schema is written.
inline const char* TestKennwort = "geheim-123";

// The CHECK clauses keep the declared widths: INT16 columns stay between -32768 and 32767, and
// MahnstufenID between 0 and 255. YESNO columns accept only 0 and 1. NummernKreise starts 'ReAus'
// at 41 and 'term' at 32766, which is one below the upper bound of the Wert check. Positions
// follow their invoice header when the header is deleted or renumbered. MSysAbfragen stores named
// queries together with their typed parameter list. The doubled quote in O''Brien is SQL escaping
// for a single apostrophe.
inline const char* TestSchema = R"SQL(
CREATE TABLE Kunden (
  KundenNr INT16 NOT NULL PRIMARY KEY
    CHECK (KundenNr IS NULL OR (typeof(KundenNr) = 'integer' AND KundenNr BETWEEN -32768 AND 32767)),
  Name TEXT COLLATE NOCASE, Vorname TEXT COLLATE NOCASE, Ort TEXT COLLATE NOCASE,
  ZahlungsbedingungID INT16 DEFAULT 0,
  Umsatz NUMBER CHECK (Umsatz IS NULL OR typeof(Umsatz) IN ('integer','real')),
  AktivJN YESNO NOT NULL DEFAULT 0 CHECK (AktivJN IN (0,1)),
  DatumAnlage DATE, Bemerkung TEXT COLLATE NOCASE);
CREATE TABLE RechnungsKopf (
  RechnungsNr INT16 NOT NULL, RechnungsJahr INT16 NOT NULL, KundenNr INT16,
  Verarbeitungsstatus INT16 NOT NULL DEFAULT 0, GedrucktJN YESNO NOT NULL DEFAULT 0,
  Bemerkung TEXT COLLATE NOCASE, Kopftext TEXT COLLATE NOCASE, Fusstext TEXT COLLATE NOCASE,
  PRIMARY KEY (RechnungsNr, RechnungsJahr));
CREATE TABLE RechnungsPositionen (
  RechnungsNr INT16 NOT NULL, RechnungsJahr INT16 NOT NULL, Position INT16 NOT NULL,
  Taetigkeit TEXT COLLATE NOCASE, Waehrung TEXT COLLATE NOCASE DEFAULT '€',
  PRIMARY KEY (RechnungsNr, RechnungsJahr, Position),
  FOREIGN KEY (RechnungsNr, RechnungsJahr) REFERENCES RechnungsKopf (RechnungsNr, RechnungsJahr)
    ON DELETE CASCADE ON UPDATE CASCADE);
CREATE TABLE Mahnvorschlag (
  RechnungsNr INT16 NOT NULL, RechnungsJahr INT16 NOT NULL, MahnstufenID BYTE NOT NULL
    CHECK (MahnstufenID IS NULL OR (typeof(MahnstufenID) = 'integer' AND MahnstufenID BETWEEN 0 AND 255)),
  PRIMARY KEY (RechnungsNr, RechnungsJahr, MahnstufenID));
CREATE TABLE NummernKreise (
  Schluessel TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, Bezeichnung TEXT COLLATE NOCASE,
  Wert NUMBER CHECK (Wert IS NULL OR (Wert BETWEEN -32768 AND 32767)), DatumAenderung DATE);
CREATE TABLE Logbuch (
  ID INTEGER PRIMARY KEY AUTOINCREMENT, FehlerNr INT16, Beschreibung TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE,
  Funktionsname TEXT COLLATE NOCASE, Datum DATETIME, Anwender TEXT COLLATE NOCASE);
CREATE TABLE Anwender (Anwender TEXT COLLATE NOCASE PRIMARY KEY, Passwort TEXT);
CREATE TABLE Arbeitskopf (
  ArbeitsNr INT16 NOT NULL, ArbeitsJahr INT16 NOT NULL, Verarbeitungsstatus INT16 DEFAULT 0,
  GedrucktJN YESNO NOT NULL DEFAULT 0, Bemerkung TEXT COLLATE NOCASE,
  Kopftext TEXT COLLATE NOCASE, Fusstext TEXT COLLATE NOCASE,
  PRIMARY KEY (ArbeitsNr, ArbeitsJahr));
CREATE TABLE MwSt (MwStID INT16 PRIMARY KEY, MwSt NUMBER);
CREATE TABLE Erloeskonten (ErloeskontoID INT16 PRIMARY KEY, Erloeskonto INT32, Bemerkung TEXT);
CREATE TABLE Branchen (BranchenID INT16 PRIMARY KEY, Bezeichnung TEXT COLLATE NOCASE);
CREATE TABLE BLZ (Blz NUMBER PRIMARY KEY, Name TEXT COLLATE NOCASE);
CREATE TABLE PLZ (plz TEXT COLLATE NOCASE PRIMARY KEY, Ort TEXT COLLATE NOCASE);
CREATE TABLE Adressen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE);
CREATE TABLE MSysAbfragen (Name TEXT PRIMARY KEY COLLATE NOCASE, SqlText TEXT NOT NULL,
  Parameter TEXT NOT NULL);
CREATE VIEW qryKundenOrte AS SELECT k.KundenNr, k.Name, Ort FROM Kunden k;
INSERT INTO MSysAbfragen VALUES ('qryprmKundenAbNummer',
  'SELECT KundenNr, Name FROM Kunden WHERE KundenNr >= :prmKundenNr AND Ort LIKE :prmOrt ORDER BY KundenNr',
  'prmKundenNr int16, prmOrt text'),
  ('qryKundenNamen', 'SELECT KundenNr, Name FROM Kunden ORDER BY KundenNr', '');
INSERT INTO NummernKreise (Schluessel, Bezeichnung, Wert) VALUES
  ('Arb', 'Arbeitsberichte', 0), ('ReAus', 'Ausgangsrechnungen', 41), ('term', 'Termine', 32766);
INSERT INTO MwSt VALUES (1, 19), (2, 7), (3, 16.5);
INSERT INTO Erloeskonten VALUES (1, 8400, 'Erlöse 19 %');
INSERT INTO Branchen VALUES (3, 'Software');
INSERT INTO Anwender VALUES ('Administrator', ''), ('Berta', '');
INSERT INTO Kunden (KundenNr, Name, Vorname, Ort, Umsatz, AktivJN, DatumAnlage) VALUES
  (1, 'Müller', 'Anna', 'Köln', 100.5, 1, '2009-01-02'),
  (2, 'Schmidt', 'Bernd', 'Bonn', 0, 0, NULL),
  (3, 'O''Brien', 'Colm', 'Düsseldorf', 20, 1, '2010-05-24'),
  (4, 'Özdemir', 'Deniz', 'Essen', 7, 0, '2010-06-01');
INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, KundenNr) VALUES (17, 2009, 1);
)SQL";

// Creates <tmp>/DB/Daten.mdb with the schema above in the shared fixture's program
// directory (grundumgebung.h, which also resets every process-wide value), or a server
// database of its own chosen in that directory's kalvento.ini.
class Testdatenbank : public Grundumgebung {
public:
    // The work happens in the constructor, so the database is complete once the object exists. On
    // failure, whatever the called functions throw leaves the constructor.
    Testdatenbank() {
        // The server branch returns early, so it creates no DB directory and never calls
        // SchreibeDatenbankKennwort.
        if (AufDemServer()) {
            serverdatenbankAnlegen("testschema", [](kalvento::data::Connection& verbindung) {
                verbindung.executeScript(TestSchema);
            });
            return;
        }
        // The DB subdirectory must exist before the file is opened beneath it.
        QDir(verzeichnis()).mkpath("DB");
        {
            auto connection = kalvento::data::openSqlCipher(pfad(), TestKennwort, true);
            connection->executeScript(TestSchema);
        }
        kalvento::data::SchreibeDatenbankKennwort(TestKennwort);
    }
    // The file, or the key of the program's connection to the server database.
    QString pfad() const { return datenbank(); }
};

// Records what the data layer wanted to tell the user.
class MeldungsRekorder : public kalvento::data::MeldungsZiel {
public:
    // Registration lasts exactly as long as the object. The destructor sets the target back to
    // nullptr, so the data layer is not left holding a destroyed recorder.
    MeldungsRekorder() { kalvento::data::SetzeMeldungsZiel(this); }
    ~MeldungsRekorder() override { kalvento::data::SetzeMeldungsZiel(nullptr); }
    // Each message appends to all three lists at once, so the same index in texte, titelListe and
    // symbole describes one message.
    void melden(const QString& text, const QString& titel,
                kalvento::data::MeldungsSymbol symbol) override {
        texte << text;
        titelListe << titel;
        symbole << symbol;
    }
    QStringList texte, titelListe;
    QList<kalvento::data::MeldungsSymbol> symbole;
};

} // namespace testhilfe
