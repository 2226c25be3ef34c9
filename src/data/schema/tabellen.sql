-- Tables of the installation database Daten.mdb.
--
-- Declared types (the record layer converts values by the first word of the type):
--   INT16, INT32, BYTE  integers with a range check, so a value out of range or a text is
--                       refused, never wrapped or stored as text
--   NUMBER              amounts, rates, hours (REAL)
--   YESNO               0/1, never Null
--   DATE 'YYYY-MM-DD', DATETIME 'YYYY-MM-DD HH:MM:SS', TIME 'HH:MM'  (text)
--   TEXT                text and memo; NOCASE folds letter case, umlauts included
-- Every table has a declared primary key; key columns are NOT NULL; documents numbered per
-- year are keyed by year and number. Positions and travel costs go with their header.
-- Each index names the lists and queries that read through it.

-- Users, log and counters ------------------------------------------------------------------

-- Users and their rights. A new user gets every right (the program never writes the right
-- columns) but no administrator flag.
CREATE TABLE Anwender (
    Anwender TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Passwort TEXT COLLATE NOCASE,
    AdminRechte YESNO NOT NULL DEFAULT 0 CHECK (AdminRechte IN (0,1)),
    ErstellenArbeitsbericht YESNO NOT NULL DEFAULT 1 CHECK (ErstellenArbeitsbericht IN (0,1)),
    ErstellenRechnungen YESNO NOT NULL DEFAULT 1 CHECK (ErstellenRechnungen IN (0,1)),
    ErstellenReAusArbeitsbericht YESNO NOT NULL DEFAULT 1 CHECK (ErstellenReAusArbeitsbericht IN (0,1)),
    ErstellenRechnungBuchen YESNO NOT NULL DEFAULT 1 CHECK (ErstellenRechnungBuchen IN (0,1)),
    ErstellenMahnungen YESNO NOT NULL DEFAULT 1 CHECK (ErstellenMahnungen IN (0,1)),
    ErstellenEingangsrechnungen YESNO NOT NULL DEFAULT 1 CHECK (ErstellenEingangsrechnungen IN (0,1)),
    ErstellenTermine YESNO NOT NULL DEFAULT 1 CHECK (ErstellenTermine IN (0,1)),
    ErstellenSoftware YESNO NOT NULL DEFAULT 1 CHECK (ErstellenSoftware IN (0,1)),
    ErstellenProjekte YESNO NOT NULL DEFAULT 1 CHECK (ErstellenProjekte IN (0,1)),
    NachdruckArbeitsbericht YESNO NOT NULL DEFAULT 1 CHECK (NachdruckArbeitsbericht IN (0,1)),
    NachdruckRechnungen YESNO NOT NULL DEFAULT 1 CHECK (NachdruckRechnungen IN (0,1)),
    ErstellenNummernkreise YESNO NOT NULL DEFAULT 1 CHECK (ErstellenNummernkreise IN (0,1)),
    StammdatenMwSt YESNO NOT NULL DEFAULT 1 CHECK (StammdatenMwSt IN (0,1)),
    StammdatenFirmenstamm YESNO NOT NULL DEFAULT 1 CHECK (StammdatenFirmenstamm IN (0,1)),
    StammdatenKunden YESNO NOT NULL DEFAULT 1 CHECK (StammdatenKunden IN (0,1)),
    StammdatenKopfFusstexte YESNO NOT NULL DEFAULT 1 CHECK (StammdatenKopfFusstexte IN (0,1)),
    StammdatenMahntexte YESNO NOT NULL DEFAULT 1 CHECK (StammdatenMahntexte IN (0,1)),
    StammdatenZahlungskonditionen YESNO NOT NULL DEFAULT 1 CHECK (StammdatenZahlungskonditionen IN (0,1)),
    StammdatenErloeskonten YESNO NOT NULL DEFAULT 1 CHECK (StammdatenErloeskonten IN (0,1)),
    StammdatenBanken YESNO NOT NULL DEFAULT 1 CHECK (StammdatenBanken IN (0,1)),
    StammdatenPostleitzahlen YESNO NOT NULL DEFAULT 1 CHECK (StammdatenPostleitzahlen IN (0,1)),
    StatistikArbeitsberichte YESNO NOT NULL DEFAULT 1 CHECK (StatistikArbeitsberichte IN (0,1)),
    StatistikRechnungen YESNO NOT NULL DEFAULT 1 CHECK (StatistikRechnungen IN (0,1)),
    DatumAnlage DATE,
    DatumAenderung DATE,
    Aenderungsanwender TEXT COLLATE NOCASE
);

-- Login log: rows are appended at login and completed at logout. ID identifies a row for
-- good: AUTOINCREMENT never gives the number of a deleted row to a new one.
CREATE TABLE AnwenderLogin (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Anwender TEXT COLLATE NOCASE,
    Datum DATE,
    UhrzeitEingeloggt TEXT COLLATE NOCASE,
    Uhrzeitausgeloggt TEXT COLLATE NOCASE,
    Computer TEXT COLLATE NOCASE
);
-- the logout finds the user's open row of the day
CREATE INDEX AnwenderLogin_Anwender ON AnwenderLogin (Anwender, Datum);

-- Error log.
CREATE TABLE Logbuch (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FehlerNr INT16 CHECK (FehlerNr IS NULL OR (typeof(FehlerNr) = 'integer' AND FehlerNr BETWEEN -32768 AND 32767)),
    Beschreibung TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    Funktionsname TEXT COLLATE NOCASE,
    Datum DATETIME,
    Anwender TEXT COLLATE NOCASE
);

-- Number ranges; Wert is the last number given out.
CREATE TABLE NummernKreise (
    Schluessel TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Bezeichnung TEXT COLLATE NOCASE,
    Wert INT16 NOT NULL DEFAULT 0 CHECK (Wert IS NULL OR (typeof(Wert) = 'integer' AND Wert BETWEEN -32768 AND 32767)),
    DatumAenderung DATE
);

-- Names of the tables kept in a shared server database; always local.
CREATE TABLE STAMMDATEN (
    Tabelle TEXT NOT NULL COLLATE NOCASE PRIMARY KEY
);

-- Company and master data -------------------------------------------------------------------

-- The company's own record (one row).
CREATE TABLE Adressen (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Anrede TEXT COLLATE NOCASE,
    Name TEXT COLLATE NOCASE,
    Strasse TEXT COLLATE NOCASE,
    Ortsteil TEXT COLLATE NOCASE,
    plz TEXT COLLATE NOCASE,
    Ort TEXT COLLATE NOCASE,
    Postfach TEXT COLLATE NOCASE,
    Region TEXT COLLATE NOCASE,
    Telefon TEXT COLLATE NOCASE,
    Telefax TEXT COLLATE NOCASE,
    EMail TEXT COLLATE NOCASE,
    Internet TEXT COLLATE NOCASE,
    Bank TEXT COLLATE NOCASE,
    Blz TEXT COLLATE NOCASE,
    Konto TEXT COLLATE NOCASE,
    UStNr TEXT COLLATE NOCASE,
    logo TEXT COLLATE NOCASE,
    Bemerkungen TEXT COLLATE NOCASE,
    BranchenID BYTE CHECK (BranchenID IS NULL OR (typeof(BranchenID) = 'integer' AND BranchenID BETWEEN 0 AND 255)),
    -- the tax number printed when no VAT identification number (UStNr) is kept
    Steuernummer TEXT COLLATE NOCASE,
    IBAN TEXT COLLATE NOCASE,
    BIC TEXT COLLATE NOCASE,
    -- the reason printed on an invoice without VAT
    Steuerbefreiung TEXT COLLATE NOCASE DEFAULT 'Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.',
    -- e-invoices: the seller's contact person, the electronic address invoices are answered
    -- to (an e-mail address or an identifier with its scheme, "0204:…") and the ISO country code
    Ansprechpartner TEXT COLLATE NOCASE,
    ElektronischeAdresse TEXT COLLATE NOCASE,
    Land TEXT COLLATE NOCASE DEFAULT 'DE'
);

CREATE TABLE Kunden (
    KundenNr INT16 NOT NULL PRIMARY KEY CHECK (KundenNr IS NULL OR (typeof(KundenNr) = 'integer' AND KundenNr BETWEEN -32768 AND 32767)),
    AnredeID INT16 CHECK (AnredeID IS NULL OR (typeof(AnredeID) = 'integer' AND AnredeID BETWEEN -32768 AND 32767)),
    Name TEXT COLLATE NOCASE,
    Vorname TEXT COLLATE NOCASE,
    Strasse TEXT COLLATE NOCASE,
    plz TEXT COLLATE NOCASE,
    Ort TEXT COLLATE NOCASE,
    Telefon TEXT COLLATE NOCASE,
    Telefax TEXT COLLATE NOCASE,
    Bemerkung TEXT COLLATE NOCASE,
    ZahlungsbedingungID INT16 CHECK (ZahlungsbedingungID IS NULL OR (typeof(ZahlungsbedingungID) = 'integer' AND ZahlungsbedingungID BETWEEN -32768 AND 32767)),
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE,
    -- e-invoices: whether the customer receives them, the buyer's electronic address (an
    -- e-mail address or "0204:" and a Leitweg-ID), the buyer reference a public customer
    -- requires (Leitweg-ID), the customer's VAT identification number, ISO country code
    ERechnungJN YESNO NOT NULL DEFAULT 0 CHECK (ERechnungJN IN (0,1)),
    ElektronischeAdresse TEXT COLLATE NOCASE,
    Kaeuferreferenz TEXT COLLATE NOCASE,
    UStIdNr TEXT COLLATE NOCASE,
    EMail TEXT COLLATE NOCASE,
    Land TEXT COLLATE NOCASE DEFAULT 'DE'
);
-- customer search and lookup by name
CREATE INDEX Kunden_Name ON Kunden (Name);
-- customer names for long lists of documents, read from this narrow index instead of the
-- rows (see the planner hint at the end of this file)
CREATE INDEX Kunden_NrName ON Kunden (KundenNr, Name);

CREATE TABLE Anreden (
    AnredeID INT16 NOT NULL PRIMARY KEY CHECK (AnredeID IS NULL OR (typeof(AnredeID) = 'integer' AND AnredeID BETWEEN -32768 AND 32767)),
    Anrede TEXT COLLATE NOCASE
);

-- Classes of a school customer; Raum is the class's room, printed on the school work report.
CREATE TABLE Schulklassen (
    KundenNr INT16 NOT NULL CHECK (KundenNr IS NULL OR (typeof(KundenNr) = 'integer' AND KundenNr BETWEEN -32768 AND 32767)),
    KlassenID INT16 NOT NULL CHECK (KlassenID IS NULL OR (typeof(KlassenID) = 'integer' AND KlassenID BETWEEN -32768 AND 32767)),
    Klasse TEXT COLLATE NOCASE,
    Raum TEXT COLLATE NOCASE,
    PRIMARY KEY (KundenNr, KlassenID)
);

-- Sectors. The number comes from the range "Branche" and is read back as a byte (the
-- company record keeps it in a byte column), so it is limited to 0..255.
CREATE TABLE Branchen (
    BranchenID BYTE NOT NULL PRIMARY KEY CHECK (BranchenID IS NULL OR (typeof(BranchenID) = 'integer' AND BranchenID BETWEEN 0 AND 255)),
    Bezeichnung TEXT COLLATE NOCASE,
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE
);

CREATE TABLE PLZ (
    plz TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    Ort TEXT COLLATE NOCASE,
    Vorwahl TEXT COLLATE NOCASE,
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE,
    Aenderungsanwender TEXT COLLATE NOCASE
);
-- postcode lookup by town
CREATE INDEX PLZ_Ort ON PLZ (Ort);

CREATE TABLE BLZ (
    Blz NUMBER NOT NULL PRIMARY KEY CHECK (Blz IS NULL OR typeof(Blz) IN ('integer','real')),
    Name TEXT COLLATE NOCASE,
    Kuerzel TEXT COLLATE NOCASE,
    Kuerzel1 TEXT COLLATE NOCASE,
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE,
    Aenderungsanwender TEXT COLLATE NOCASE
);

-- VAT rates; a rate exists only once.
CREATE TABLE MwSt (
    MwStID INT16 NOT NULL PRIMARY KEY CHECK (MwStID IS NULL OR (typeof(MwStID) = 'integer' AND MwStID BETWEEN -32768 AND 32767)),
    MwSt NUMBER UNIQUE CHECK (MwSt IS NULL OR typeof(MwSt) IN ('integer','real')),
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE
);

CREATE TABLE Erloeskonten (
    ErloeskontoID INT16 NOT NULL PRIMARY KEY CHECK (ErloeskontoID IS NULL OR (typeof(ErloeskontoID) = 'integer' AND ErloeskontoID BETWEEN -32768 AND 32767)),
    Erloeskonto INT32 CHECK (Erloeskonto IS NULL OR (typeof(Erloeskonto) = 'integer' AND Erloeskonto BETWEEN -2147483648 AND 2147483647)),
    Bemerkung TEXT COLLATE NOCASE,
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE
);
-- lookup of the ID by account number (journal)
CREATE INDEX Erloeskonten_Erloeskonto ON Erloeskonten (Erloeskonto);

CREATE TABLE Zahlungsbedingungen (
    ZahlungsbedingungID INT16 NOT NULL PRIMARY KEY CHECK (ZahlungsbedingungID IS NULL OR (typeof(ZahlungsbedingungID) = 'integer' AND ZahlungsbedingungID BETWEEN -32768 AND 32767)),
    Zahlungsbedingung TEXT COLLATE NOCASE,
    Skontotage INT16 CHECK (Skontotage IS NULL OR (typeof(Skontotage) = 'integer' AND Skontotage BETWEEN -32768 AND 32767)),
    Skonto1 NUMBER CHECK (Skonto1 IS NULL OR typeof(Skonto1) IN ('integer','real')),
    Skonto2 NUMBER CHECK (Skonto2 IS NULL OR typeof(Skonto2) IN ('integer','real')),
    Bemerkung TEXT COLLATE NOCASE,
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE
);

-- Stock of header and footer texts; the key is the engine's own counter and never shown.
CREATE TABLE Kopftexte (
    KopftextID INTEGER PRIMARY KEY,
    Kopftext TEXT COLLATE NOCASE,
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE
);

CREATE TABLE Fusstexte (
    FusstextID INTEGER PRIMARY KEY,
    Fusstext TEXT COLLATE NOCASE,
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE
);

-- Work reports ------------------------------------------------------------------------------

-- Work report header. TagesPauschaleJN marks a report charged by day rate (printed as the
-- "Tagespauschale:" line); the editor leaves it at its default.
CREATE TABLE Arbeitskopf (
    ArbeitsNr INT16 NOT NULL CHECK (ArbeitsNr IS NULL OR (typeof(ArbeitsNr) = 'integer' AND ArbeitsNr BETWEEN -32768 AND 32767)),
    ArbeitsJahr INT16 NOT NULL CHECK (ArbeitsJahr IS NULL OR (typeof(ArbeitsJahr) = 'integer' AND ArbeitsJahr BETWEEN -32768 AND 32767)),
    Monat INT16 CHECK (Monat IS NULL OR (typeof(Monat) = 'integer' AND Monat BETWEEN -32768 AND 32767)),
    KundenNr INT16 CHECK (KundenNr IS NULL OR (typeof(KundenNr) = 'integer' AND KundenNr BETWEEN -32768 AND 32767)),
    Bemerkung TEXT COLLATE NOCASE,
    EintaegigJN YESNO NOT NULL DEFAULT 0 CHECK (EintaegigJN IN (0,1)),
    MehrtaegigJN YESNO NOT NULL DEFAULT 0 CHECK (MehrtaegigJN IN (0,1)),
    DatumVon DATE,
    DatumBis DATE,
    AngebotsJN YESNO NOT NULL DEFAULT 0 CHECK (AngebotsJN IN (0,1)),
    ProgrammierungJN YESNO NOT NULL DEFAULT 0 CHECK (ProgrammierungJN IN (0,1)),
    ProgrammtestJN YESNO NOT NULL DEFAULT 0 CHECK (ProgrammtestJN IN (0,1)),
    SchulungJN YESNO NOT NULL DEFAULT 0 CHECK (SchulungJN IN (0,1)),
    InstallationJN YESNO NOT NULL DEFAULT 0 CHECK (InstallationJN IN (0,1)),
    FahrkostenJN YESNO NOT NULL DEFAULT 0 CHECK (FahrkostenJN IN (0,1)),
    TagesPauschaleJN YESNO NOT NULL DEFAULT 0 CHECK (TagesPauschaleJN IN (0,1)),
    Kopftext TEXT COLLATE NOCASE,
    Fusstext TEXT COLLATE NOCASE,
    Verarbeitungsstatus INT16 NOT NULL DEFAULT 10 CHECK (Verarbeitungsstatus IS NULL OR (typeof(Verarbeitungsstatus) = 'integer' AND Verarbeitungsstatus BETWEEN -32768 AND 32767)),
    GedrucktJN YESNO NOT NULL DEFAULT 0 CHECK (GedrucktJN IN (0,1)),
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE,
    PRIMARY KEY (ArbeitsJahr, ArbeitsNr)
);
-- a user's reports of a year in number order (editor list, overview, statistics)
CREATE INDEX Arbeitskopf_Anwender ON Arbeitskopf (Anwender, ArbeitsJahr, ArbeitsNr);
-- printed reports of a customer offered for invoicing
CREATE INDEX Arbeitskopf_Status ON Arbeitskopf (Verarbeitungsstatus, KundenNr);

-- Work report positions; a position needs its header (3201) and goes with it.
CREATE TABLE ArbeitsPositionen (
    ArbeitsNr INT16 NOT NULL CHECK (ArbeitsNr IS NULL OR (typeof(ArbeitsNr) = 'integer' AND ArbeitsNr BETWEEN -32768 AND 32767)),
    ArbeitsJahr INT16 NOT NULL CHECK (ArbeitsJahr IS NULL OR (typeof(ArbeitsJahr) = 'integer' AND ArbeitsJahr BETWEEN -32768 AND 32767)),
    Position INT16 NOT NULL CHECK (Position IS NULL OR (typeof(Position) = 'integer' AND Position BETWEEN -32768 AND 32767)),
    Datum DATE,
    Beginn TIME,
    Ende TIME,
    AnzahlStunden NUMBER CHECK (AnzahlStunden IS NULL OR typeof(AnzahlStunden) IN ('integer','real')),
    Kostenmit NUMBER CHECK (Kostenmit IS NULL OR typeof(Kostenmit) IN ('integer','real')),
    KostenOhne NUMBER CHECK (KostenOhne IS NULL OR typeof(KostenOhne) IN ('integer','real')),
    Taetigkeit TEXT COLLATE NOCASE,
    Stundenlohn NUMBER CHECK (Stundenlohn IS NULL OR typeof(Stundenlohn) IN ('integer','real')),
    KlassenID INT16 DEFAULT 0 CHECK (KlassenID IS NULL OR (typeof(KlassenID) = 'integer' AND KlassenID BETWEEN -32768 AND 32767)),
    ProjektID INT32 CHECK (ProjektID IS NULL OR (typeof(ProjektID) = 'integer' AND ProjektID BETWEEN -2147483648 AND 2147483647)),
    PositionID INT32 CHECK (PositionID IS NULL OR (typeof(PositionID) = 'integer' AND PositionID BETWEEN -2147483648 AND 2147483647)),
    PRIMARY KEY (ArbeitsJahr, ArbeitsNr, Position),
    FOREIGN KEY (ArbeitsNr, ArbeitsJahr) REFERENCES Arbeitskopf (ArbeitsNr, ArbeitsJahr) ON DELETE CASCADE ON UPDATE CASCADE
);

-- Travel costs of a work report, at most one row per report; tied to the header like the
-- positions.
CREATE TABLE ArbeitsFahrkosten (
    ArbeitsNr INT16 NOT NULL CHECK (ArbeitsNr IS NULL OR (typeof(ArbeitsNr) = 'integer' AND ArbeitsNr BETWEEN -32768 AND 32767)),
    ArbeitsJahr INT16 NOT NULL CHECK (ArbeitsJahr IS NULL OR (typeof(ArbeitsJahr) = 'integer' AND ArbeitsJahr BETWEEN -32768 AND 32767)),
    AnzahlFahrten INT16 DEFAULT 1 CHECK (AnzahlFahrten IS NULL OR (typeof(AnzahlFahrten) = 'integer' AND AnzahlFahrten BETWEEN -32768 AND 32767)),
    Kilometerbetrag NUMBER CHECK (Kilometerbetrag IS NULL OR typeof(Kilometerbetrag) IN ('integer','real')),
    GefahreneKilometer NUMBER CHECK (GefahreneKilometer IS NULL OR typeof(GefahreneKilometer) IN ('integer','real')),
    Positionstext TEXT COLLATE NOCASE CHECK (Positionstext IS NULL OR length(Positionstext) <= 200),
    Tag TEXT COLLATE NOCASE,
    Monat TEXT COLLATE NOCASE,
    PRIMARY KEY (ArbeitsJahr, ArbeitsNr),
    FOREIGN KEY (ArbeitsNr, ArbeitsJahr) REFERENCES Arbeitskopf (ArbeitsNr, ArbeitsJahr) ON DELETE CASCADE ON UPDATE CASCADE
);

-- Invoicing and dunning ---------------------------------------------------------------------

-- Invoice and credit-note header. MwSt is the header's VAT rate in percent (text); invoices
-- made from work reports do not write it, so its default is the standard rate.
CREATE TABLE RechnungsKopf (
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    Monat INT16 CHECK (Monat IS NULL OR (typeof(Monat) = 'integer' AND Monat BETWEEN -32768 AND 32767)),
    KundenNr INT16 CHECK (KundenNr IS NULL OR (typeof(KundenNr) = 'integer' AND KundenNr BETWEEN -32768 AND 32767)),
    ArbeitsNr TEXT COLLATE NOCASE,
    ZahlungsbedingungID INT16 DEFAULT 0 CHECK (ZahlungsbedingungID IS NULL OR (typeof(ZahlungsbedingungID) = 'integer' AND ZahlungsbedingungID BETWEEN -32768 AND 32767)),
    FahrtkostenJN YESNO NOT NULL DEFAULT 0 CHECK (FahrtkostenJN IN (0,1)),
    MwStJN YESNO NOT NULL DEFAULT 0 CHECK (MwStJN IN (0,1)),
    MwSt TEXT COLLATE NOCASE DEFAULT '19',
    GutschriftJN YESNO NOT NULL DEFAULT 0 CHECK (GutschriftJN IN (0,1)),
    TagesPauschaleJN YESNO NOT NULL DEFAULT 0 CHECK (TagesPauschaleJN IN (0,1)),
    GedrucktJN YESNO NOT NULL DEFAULT 0 CHECK (GedrucktJN IN (0,1)),
    GebuchtJN YESNO NOT NULL DEFAULT 0 CHECK (GebuchtJN IN (0,1)),
    Buchungsdatum DATE,
    Verarbeitungsstatus INT16 NOT NULL DEFAULT 0 CHECK (Verarbeitungsstatus IS NULL OR (typeof(Verarbeitungsstatus) = 'integer' AND Verarbeitungsstatus BETWEEN -32768 AND 32767)),
    Bemerkung TEXT COLLATE NOCASE,
    Kopftext TEXT COLLATE NOCASE,
    Fusstext TEXT COLLATE NOCASE,
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE,
    -- the date or period of the service (empty: the invoice date)
    LeistungVon DATE,
    LeistungBis DATE,
    -- the invoice a credit note refers to, as "Jahr-Nr" (e.g. 2009-17)
    BezugRechnung TEXT COLLATE NOCASE,
    PRIMARY KEY (RechnungsJahr, RechnungsNr)
);
-- a user's invoices of a year in number order (editor list, statistics)
CREATE INDEX RechnungsKopf_Anwender ON RechnungsKopf (Anwender, RechnungsJahr, RechnungsNr);
-- invoices offered for dunning and cancellation (by status)
CREATE INDEX RechnungsKopf_Status ON RechnungsKopf (Verarbeitungsstatus);
-- statistics by posting date
CREATE INDEX RechnungsKopf_Buchungsdatum ON RechnungsKopf (Anwender, Buchungsdatum);
-- the invoice text "Jahr-Nr" by which posting, cancellation and dunning find an invoice
CREATE INDEX RechnungsKopf_RechnungsNr1 ON RechnungsKopf (CAST(RechnungsJahr AS TEXT) || '-' || CAST(RechnungsNr AS TEXT));

-- Invoice positions; a position needs its header (3201) and goes with it.
CREATE TABLE RechnungsPositionen (
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    Position INT16 NOT NULL CHECK (Position IS NULL OR (typeof(Position) = 'integer' AND Position BETWEEN -32768 AND 32767)),
    AnzahlStunden NUMBER CHECK (AnzahlStunden IS NULL OR typeof(AnzahlStunden) IN ('integer','real')),
    Stundenlohn NUMBER CHECK (Stundenlohn IS NULL OR typeof(Stundenlohn) IN ('integer','real')),
    Tagespauschale NUMBER DEFAULT 0 CHECK (Tagespauschale IS NULL OR typeof(Tagespauschale) IN ('integer','real')),
    TagesPauschaleJN YESNO NOT NULL DEFAULT 0 CHECK (TagesPauschaleJN IN (0,1)),
    Rabatt NUMBER DEFAULT 0 CHECK (Rabatt IS NULL OR typeof(Rabatt) IN ('integer','real')),
    Waehrung TEXT COLLATE NOCASE DEFAULT '€',
    Taetigkeit TEXT COLLATE NOCASE,
    MwSt NUMBER DEFAULT 19 CHECK (MwSt IS NULL OR typeof(MwSt) IN ('integer','real')),
    OhneBerechnung NUMBER DEFAULT 0 CHECK (OhneBerechnung IS NULL OR typeof(OhneBerechnung) IN ('integer','real')),
    PRIMARY KEY (RechnungsJahr, RechnungsNr, Position),
    FOREIGN KEY (RechnungsNr, RechnungsJahr) REFERENCES RechnungsKopf (RechnungsNr, RechnungsJahr) ON DELETE CASCADE ON UPDATE CASCADE
);
-- the values an invoice total needs, read without touching the rows (overview, statistics)
CREATE INDEX RechnungsPositionen_Werte ON RechnungsPositionen
    (RechnungsJahr, RechnungsNr, Position, AnzahlStunden, Stundenlohn, Tagespauschale, TagesPauschaleJN, Rabatt, MwSt);

-- Travel costs of an invoice, at most one row per invoice; tied to the header like the
-- positions.
CREATE TABLE Fahrkosten (
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    AnzahlFahrten NUMBER DEFAULT 1 CHECK (AnzahlFahrten IS NULL OR typeof(AnzahlFahrten) IN ('integer','real')),
    Kilometerbetrag NUMBER CHECK (Kilometerbetrag IS NULL OR typeof(Kilometerbetrag) IN ('integer','real')),
    GefahreneKilometer NUMBER CHECK (GefahreneKilometer IS NULL OR typeof(GefahreneKilometer) IN ('integer','real')),
    Positionstext TEXT COLLATE NOCASE CHECK (Positionstext IS NULL OR length(Positionstext) <= 200),
    Tag TEXT COLLATE NOCASE,
    Monat TEXT COLLATE NOCASE,
    PRIMARY KEY (RechnungsJahr, RechnungsNr),
    FOREIGN KEY (RechnungsNr, RechnungsJahr) REFERENCES RechnungsKopf (RechnungsNr, RechnungsJahr) ON DELETE CASCADE ON UPDATE CASCADE
);

-- The three dunning levels (1 to 3).
CREATE TABLE Mahnstufen (
    MahnstufenID BYTE NOT NULL PRIMARY KEY CHECK (MahnstufenID IS NULL OR (typeof(MahnstufenID) = 'integer' AND MahnstufenID BETWEEN 0 AND 255)) CHECK (MahnstufenID BETWEEN 1 AND 3),
    Bezeichnung TEXT COLLATE NOCASE,
    Mahntage INT16 CHECK (Mahntage IS NULL OR (typeof(Mahntage) = 'integer' AND Mahntage BETWEEN -32768 AND 32767)),
    Mahngebuehr NUMBER CHECK (Mahngebuehr IS NULL OR typeof(Mahngebuehr) IN ('integer','real')),
    Nachfrist INT16 CHECK (Nachfrist IS NULL OR (typeof(Nachfrist) = 'integer' AND Nachfrist BETWEEN -32768 AND 32767)),
    Kopftext TEXT COLLATE NOCASE CHECK (Kopftext IS NULL OR length(Kopftext) <= 400),
    Fusstext TEXT COLLATE NOCASE CHECK (Fusstext IS NULL OR length(Fusstext) <= 400),
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE
);

-- Dunning entries: one per invoice and level.
CREATE TABLE Mahnvorschlag (
    KundenNr INT16 CHECK (KundenNr IS NULL OR (typeof(KundenNr) = 'integer' AND KundenNr BETWEEN -32768 AND 32767)),
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    MahnstufenID BYTE NOT NULL CHECK (MahnstufenID IS NULL OR (typeof(MahnstufenID) = 'integer' AND MahnstufenID BETWEEN 0 AND 255)),
    DatumFK DATE,
    DatumBU DATE,
    GedrucktJN YESNO NOT NULL DEFAULT 0 CHECK (GedrucktJN IN (0,1)),
    DatumAnlage DATE,
    Anwender TEXT COLLATE NOCASE,
    PRIMARY KEY (RechnungsJahr, RechnungsNr, MahnstufenID)
);

-- The history of every invoice after it was written: each status change (printed, posted,
-- cancelled) and each dunning step (entry created, printed, deleted) with the user, the
-- moment and the reason. Rows are only ever added; the database refuses to change or
-- delete them. No relation to the header: the history outlives anything.
CREATE TABLE RechnungsProtokoll (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    -- "Gedruckt", "Gebucht", "Storniert", "Mahnung erzeugt", "Mahnung gedruckt", "Mahnung gelöscht"
    Ereignis TEXT NOT NULL COLLATE NOCASE,
    StatusAlt INT16 CHECK (StatusAlt IS NULL OR (typeof(StatusAlt) = 'integer' AND StatusAlt BETWEEN -32768 AND 32767)),
    StatusNeu INT16 CHECK (StatusNeu IS NULL OR (typeof(StatusNeu) = 'integer' AND StatusNeu BETWEEN -32768 AND 32767)),
    MahnstufenID BYTE CHECK (MahnstufenID IS NULL OR (typeof(MahnstufenID) = 'integer' AND MahnstufenID BETWEEN 0 AND 255)),
    Grund TEXT COLLATE NOCASE,
    Anwender TEXT COLLATE NOCASE,
    Zeitpunkt DATETIME
);
-- an invoice's history in order
CREATE INDEX RechnungsProtokoll_Rechnung ON RechnungsProtokoll (RechnungsJahr, RechnungsNr, ID);

-- Booking journal ---------------------------------------------------------------------------

-- Incoming invoices and bank bookings. Debit ("S") amounts are negative.
CREATE TABLE Buchungsjournal (
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    Monat BYTE CHECK (Monat IS NULL OR (typeof(Monat) = 'integer' AND Monat BETWEEN 0 AND 255)),
    ErloeskontoID INT16 CHECK (ErloeskontoID IS NULL OR (typeof(ErloeskontoID) = 'integer' AND ErloeskontoID BETWEEN -32768 AND 32767)),
    Monatsanfangsbestand NUMBER CHECK (Monatsanfangsbestand IS NULL OR typeof(Monatsanfangsbestand) IN ('integer','real')),
    BelegNr TEXT COLLATE NOCASE,
    BelegDatum DATE,
    WertZustelldatum DATE,
    Verwendungszweck1 TEXT COLLATE NOCASE,
    Verwendungszweck2 TEXT COLLATE NOCASE,
    Bemerkungen TEXT COLLATE NOCASE,
    Betrag NUMBER CHECK (Betrag IS NULL OR typeof(Betrag) IN ('integer','real')),
    MwSt NUMBER CHECK (MwSt IS NULL OR typeof(MwSt) IN ('integer','real')),
    SollHaben TEXT COLLATE NOCASE CHECK (SollHaben IS NULL OR length(SollHaben) <= 1),
    TanNr TEXT COLLATE NOCASE,
    JahresabschlussJN YESNO NOT NULL DEFAULT 0 CHECK (JahresabschlussJN IN (0,1)),
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE,
    PRIMARY KEY (RechnungsJahr, RechnungsNr)
);
-- the entries of one month (journal report, monthly balances)
CREATE INDEX Buchungsjournal_Monat ON Buchungsjournal (RechnungsJahr, Monat, RechnungsNr);

-- Bank turnover waiting to be taken into the journal; filled from outside the program.
CREATE TABLE Umsatz (
    ID INTEGER PRIMARY KEY,
    ValutaDatum DATE,
    Buchungstext TEXT COLLATE NOCASE,
    Verwendungszweck TEXT COLLATE NOCASE,
    Betrag NUMBER CHECK (Betrag IS NULL OR typeof(Betrag) IN ('integer','real'))
);

-- The bank turnover rows the takeover has journalled, so that no row is taken twice; Umsatz
-- itself stays as it was delivered.
CREATE TABLE UmsatzUebernahme (
    UmsatzID INTEGER NOT NULL PRIMARY KEY,
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    DatumUebernahme DATETIME,
    Anwender TEXT COLLATE NOCASE
);

-- Where a bank turnover row read from an account statement came from: the account (IBAN)
-- and the bank's reference of the entry (none when the bank gives none), so that an entry
-- read twice is recognised.
CREATE TABLE UmsatzHerkunft (
    UmsatzID INTEGER NOT NULL PRIMARY KEY,
    Konto TEXT NOT NULL COLLATE NOCASE,
    Referenz TEXT COLLATE NOCASE,
    Datei TEXT COLLATE NOCASE,
    DatumImport DATETIME,
    Anwender TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX UmsatzHerkunft_Referenz ON UmsatzHerkunft (Konto, Referenz);

-- The original file of an incoming e-invoice, kept unchanged with its journal entry (the law
-- requires the original to be archived). Rows stay when the entry is deleted.
CREATE TABLE EingangsrechnungDatei (
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    Dateiname TEXT COLLATE NOCASE,
    Format TEXT COLLATE NOCASE,
    Inhalt BLOB NOT NULL,
    DatumImport DATETIME,
    Anwender TEXT COLLATE NOCASE,
    PRIMARY KEY (RechnungsJahr, RechnungsNr)
);

-- Appointments ------------------------------------------------------------------------------

CREATE TABLE Termine (
    TerminID INT16 NOT NULL PRIMARY KEY CHECK (TerminID IS NULL OR (typeof(TerminID) = 'integer' AND TerminID BETWEEN -32768 AND 32767)),
    Terminjahr INT16 CHECK (Terminjahr IS NULL OR (typeof(Terminjahr) = 'integer' AND Terminjahr BETWEEN -32768 AND 32767)),
    Monat INT16 CHECK (Monat IS NULL OR (typeof(Monat) = 'integer' AND Monat BETWEEN -32768 AND 32767)),
    KundenNr INT16 DEFAULT 0 CHECK (KundenNr IS NULL OR (typeof(KundenNr) = 'integer' AND KundenNr BETWEEN -32768 AND 32767)),
    Grund TEXT COLLATE NOCASE,
    Ort TEXT COLLATE NOCASE,
    DatumBeginn DATE,
    DatumEnde DATE,
    ZeitBeginn TIME,
    ZeitEnde TIME,
    ErinnerungJN YESNO NOT NULL DEFAULT 0 CHECK (ErinnerungJN IN (0,1)),
    ErinnerungsIntervall BYTE CHECK (ErinnerungsIntervall IS NULL OR (typeof(ErinnerungsIntervall) = 'integer' AND ErinnerungsIntervall BETWEEN 0 AND 255)),
    Ansprechpartner TEXT COLLATE NOCASE,
    TelefonVorOrt TEXT COLLATE NOCASE,
    TelefaxVorOrt TEXT COLLATE NOCASE,
    Memo TEXT COLLATE NOCASE,
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE
);
-- a user's appointments by day (overview, appointment list, reminder check)
CREATE INDEX Termine_Anwender ON Termine (Anwender, DatumBeginn);

-- Software and projects ---------------------------------------------------------------------

CREATE TABLE SoftwareKopf (
    SoftwareID INT32 NOT NULL PRIMARY KEY CHECK (SoftwareID IS NULL OR (typeof(SoftwareID) = 'integer' AND SoftwareID BETWEEN -2147483648 AND 2147483647)),
    Name TEXT COLLATE NOCASE,
    Version TEXT COLLATE NOCASE,
    Beschreibung TEXT COLLATE NOCASE,
    Betriebsysteme TEXT COLLATE NOCASE,
    PC TEXT COLLATE NOCASE,
    Softwarevoraussetzung TEXT COLLATE NOCASE,
    SperreJN YESNO NOT NULL DEFAULT 0 CHECK (SperreJN IN (0,1)),
    DatumAnlage DATE,
    DatumAenderung DATE,
    Anwender TEXT COLLATE NOCASE
);

CREATE TABLE Softwarepositionen (
    SoftwareID INT32 NOT NULL CHECK (SoftwareID IS NULL OR (typeof(SoftwareID) = 'integer' AND SoftwareID BETWEEN -2147483648 AND 2147483647)),
    ModulID INT32 NOT NULL CHECK (ModulID IS NULL OR (typeof(ModulID) = 'integer' AND ModulID BETWEEN -2147483648 AND 2147483647)),
    Name TEXT COLLATE NOCASE,
    ModulBeschreibung TEXT COLLATE NOCASE,
    Modulkosten NUMBER CHECK (Modulkosten IS NULL OR typeof(Modulkosten) IN ('integer','real')),
    Marge NUMBER CHECK (Marge IS NULL OR typeof(Marge) IN ('integer','real')),
    SperreJN YESNO NOT NULL DEFAULT 0 CHECK (SperreJN IN (0,1)),
    PRIMARY KEY (SoftwareID, ModulID)
);

CREATE TABLE ProjektKopf (
    ProjektID INT32 NOT NULL PRIMARY KEY CHECK (ProjektID IS NULL OR (typeof(ProjektID) = 'integer' AND ProjektID BETWEEN -2147483648 AND 2147483647)),
    Name TEXT COLLATE NOCASE,
    KundenNr INT16 CHECK (KundenNr IS NULL OR (typeof(KundenNr) = 'integer' AND KundenNr BETWEEN -32768 AND 32767)),
    SoftwareID INT32 CHECK (SoftwareID IS NULL OR (typeof(SoftwareID) = 'integer' AND SoftwareID BETWEEN -2147483648 AND 2147483647)),
    Beschreibung TEXT COLLATE NOCASE,
    Leiter TEXT COLLATE NOCASE,
    Beginn DATE,
    Ende DATE,
    BudgetJN YESNO NOT NULL DEFAULT 0 CHECK (BudgetJN IN (0,1)),
    Budgetkosten NUMBER DEFAULT 0 CHECK (Budgetkosten IS NULL OR typeof(Budgetkosten) IN ('integer','real')),
    SperreJN YESNO NOT NULL DEFAULT 0 CHECK (SperreJN IN (0,1)),
    AbgeschlossenJN YESNO NOT NULL DEFAULT 0 CHECK (AbgeschlossenJN IN (0,1)),
    DatumAnlage DATETIME,
    DatumAenderung DATETIME,
    Anwender TEXT COLLATE NOCASE,
    Aenderungsanwender TEXT COLLATE NOCASE
);
-- the projects of a customer (work report editor)
CREATE INDEX ProjektKopf_KundenNr ON ProjektKopf (KundenNr);

CREATE TABLE Projektpositionen (
    ProjektID INT32 NOT NULL CHECK (ProjektID IS NULL OR (typeof(ProjektID) = 'integer' AND ProjektID BETWEEN -2147483648 AND 2147483647)),
    PositionID INT32 NOT NULL CHECK (PositionID IS NULL OR (typeof(PositionID) = 'integer' AND PositionID BETWEEN -2147483648 AND 2147483647)),
    Name TEXT COLLATE NOCASE,
    Beschreibung TEXT COLLATE NOCASE,
    Dauer NUMBER CHECK (Dauer IS NULL OR typeof(Dauer) IN ('integer','real')),
    Projektkosten NUMBER CHECK (Projektkosten IS NULL OR typeof(Projektkosten) IN ('integer','real')),
    Marge NUMBER CHECK (Marge IS NULL OR typeof(Marge) IN ('integer','real')),
    SperreJN YESNO NOT NULL DEFAULT 0 CHECK (SperreJN IN (0,1)),
    AbgeschlossenJN YESNO NOT NULL DEFAULT 0 CHECK (AbgeschlossenJN IN (0,1)),
    PRIMARY KEY (ProjektID, PositionID)
);

-- Stored queries with parameters -------------------------------------------------------------

-- SqlText uses named parameters (":prmJahr"); Parameter lists their declarations
-- ("prmJahr int16, prmAnwender text").
CREATE TABLE MSysAbfragen (
    Name TEXT PRIMARY KEY COLLATE NOCASE,
    SqlText TEXT NOT NULL,
    Parameter TEXT NOT NULL
);

-- Planner hints ------------------------------------------------------------------------------

-- Tells the query planner that KundenNr is unique within Kunden_NrName, so lists that show
-- customer names take them from that small index rather than from the customer rows (the
-- invoice overview of a year reads thousands of them). ANALYZE creates sqlite_stat1.
ANALYZE sqlite_master;
INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('Kunden', 'Kunden_NrName', '32767 1 1');
