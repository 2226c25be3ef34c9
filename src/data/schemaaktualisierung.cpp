#include "schemaaktualisierung.h"

#include "backend.h"
#include "schemadateien.h"
#include "zeilenzahlen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <iterator>

namespace kalvento::data {
namespace {

// ---- Engine SQL of the upgrade: every statement specific to the engine is in this block.

constexpr const char* VersionLesen = "PRAGMA user_version";
constexpr const char* VersionSchreiben = "PRAGMA user_version = %1";
constexpr const char* SchreibsperreNehmen = "BEGIN IMMEDIATE";
constexpr const char* Festschreiben = "COMMIT";
constexpr const char* Zuruecknehmen = "ROLLBACK";
constexpr const char* BeziehungenAus = "PRAGMA foreign_keys = OFF";
constexpr const char* BeziehungenEin = "PRAGMA foreign_keys = ON";
// A file in write-ahead mode holds committed rows outside the main file; moved in first so
// a copy of the main file is complete. In rollback-journal mode this does nothing.
constexpr const char* ProtokollEinarbeiten = "PRAGMA wal_checkpoint(TRUNCATE)";
constexpr const char* BeziehungenPruefen = "PRAGMA foreign_key_check";
constexpr const char* Sichten =
    "SELECT name, sql FROM sqlite_master WHERE type = 'view' ORDER BY rowid";
constexpr const char* AbhaengigeObjekte =
    "SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ? "
    "AND sql IS NOT NULL ORDER BY rowid";
constexpr const char* Spalten = "PRAGMA table_info(%1)"; // column 1: the name
constexpr const char* ZeilenZaehlen = "SELECT COUNT(*) FROM %1";
constexpr const char* TabelleAnlegen = "CREATE TABLE %1 (%2)";
constexpr const char* ZeilenUebernehmen = "INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid";
constexpr const char* TabelleEntfernen = "DROP TABLE %1";
constexpr const char* TabelleUmbenennen = "ALTER TABLE %1 RENAME TO %2";
constexpr const char* SichtEntfernen = "DROP VIEW %1";
constexpr const char* AbfragenLeeren = "DELETE FROM MSysAbfragen";
constexpr const char* AbfrageSpeichern =
    "INSERT INTO MSysAbfragen (Name, SqlText, Parameter) VALUES (?, ?, ?)";

// Fills the placeholders in one pass, so a filled-in text is never read as a placeholder.
template <typename... Werte> QString sql(const char* vorlage, const Werte&... werte) {
    return QString::fromLatin1(vorlage).arg(werte...);
}

// A table rebuilt with a new definition (SQLite's procedure for changes ALTER TABLE cannot
// make): the new table is made under a temporary name and gets every row, the old one is
// dropped and the new one renamed; indexes and triggers are made again afterwards. The
// columns of the old table are copied by name; zusatzSpalte (if any) takes zusatzWert.
struct Neuaufbau {
    const char* tabelle;
    const char* zusatzSpalte;
    const char* zusatzWert;
    const char* definition; // the column list of CREATE TABLE
};

// Version 2: the tables without a key get a lasting identity (their old row id), work
// report positions and both travel-cost tables are tied to their header.
const Neuaufbau Version2[] = {
    {"AnwenderLogin", "ID", "rowid",
     R"sql(
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Anwender TEXT COLLATE NOCASE,
    Datum DATE,
    UhrzeitEingeloggt TEXT COLLATE NOCASE,
    Uhrzeitausgeloggt TEXT COLLATE NOCASE,
    Computer TEXT COLLATE NOCASE
)sql"},
    {"Logbuch", "ID", "rowid",
     R"sql(
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FehlerNr INT16 CHECK (FehlerNr IS NULL OR (typeof(FehlerNr) = 'integer' AND FehlerNr BETWEEN -32768 AND 32767)),
    Beschreibung TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    Funktionsname TEXT COLLATE NOCASE,
    Datum DATETIME,
    Anwender TEXT COLLATE NOCASE
)sql"},
    {"Adressen", "ID", "rowid",
     R"sql(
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
    BranchenID BYTE CHECK (BranchenID IS NULL OR (typeof(BranchenID) = 'integer' AND BranchenID BETWEEN 0 AND 255))
)sql"},
    {"ArbeitsPositionen", "", "",
     R"sql(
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
)sql"},
    {"ArbeitsFahrkosten", "", "",
     R"sql(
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
)sql"},
    {"Fahrkosten", "", "",
     R"sql(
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
)sql"},
};

// Version 3: the service period and the credit note's invoice on the invoice header; tax
// number, IBAN, BIC and the reason printed without VAT in the company record.
const char* const Version3[] = {
    "ALTER TABLE RechnungsKopf ADD COLUMN LeistungVon DATE",
    "ALTER TABLE RechnungsKopf ADD COLUMN LeistungBis DATE",
    "ALTER TABLE RechnungsKopf ADD COLUMN BezugRechnung TEXT COLLATE NOCASE",
    "ALTER TABLE Adressen ADD COLUMN Steuernummer TEXT COLLATE NOCASE",
    "ALTER TABLE Adressen ADD COLUMN IBAN TEXT COLLATE NOCASE",
    "ALTER TABLE Adressen ADD COLUMN BIC TEXT COLLATE NOCASE",
    "ALTER TABLE Adressen ADD COLUMN Steuerbefreiung TEXT COLLATE NOCASE DEFAULT "
    "'Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.'",
};

// Version 4: the history of invoices, a table shared on the server like the invoices. A file
// the installation tool wrote while the table was already in its schema but the version
// still 3 has it (empty) already.
const char* const Version4[] = {
    R"sql(CREATE TABLE IF NOT EXISTS RechnungsProtokoll (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    Ereignis TEXT NOT NULL COLLATE NOCASE,
    StatusAlt INT16 CHECK (StatusAlt IS NULL OR (typeof(StatusAlt) = 'integer' AND StatusAlt BETWEEN -32768 AND 32767)),
    StatusNeu INT16 CHECK (StatusNeu IS NULL OR (typeof(StatusNeu) = 'integer' AND StatusNeu BETWEEN -32768 AND 32767)),
    MahnstufenID BYTE CHECK (MahnstufenID IS NULL OR (typeof(MahnstufenID) = 'integer' AND MahnstufenID BETWEEN 0 AND 255)),
    Grund TEXT COLLATE NOCASE,
    Anwender TEXT COLLATE NOCASE,
    Zeitpunkt DATETIME
))sql",
    "CREATE INDEX IF NOT EXISTS RechnungsProtokoll_Rechnung ON RechnungsProtokoll "
    "(RechnungsJahr, RechnungsNr, ID)",
    "INSERT INTO STAMMDATEN (Tabelle) SELECT 'RechnungsProtokoll' WHERE NOT EXISTS "
    "(SELECT 1 FROM STAMMDATEN WHERE Tabelle = 'RechnungsProtokoll')",
};

// Version 5: the bank turnover rows the takeover has journalled, and where the rows read
// from account statements came from.
const char* const Version5[] = {
    R"sql(CREATE TABLE UmsatzUebernahme (
    UmsatzID INTEGER NOT NULL PRIMARY KEY,
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    DatumUebernahme DATETIME,
    Anwender TEXT COLLATE NOCASE
))sql",
    R"sql(CREATE TABLE UmsatzHerkunft (
    UmsatzID INTEGER NOT NULL PRIMARY KEY,
    Konto TEXT NOT NULL COLLATE NOCASE,
    Referenz TEXT COLLATE NOCASE,
    Datei TEXT COLLATE NOCASE,
    DatumImport DATETIME,
    Anwender TEXT COLLATE NOCASE
))sql",
    "CREATE UNIQUE INDEX UmsatzHerkunft_Referenz ON UmsatzHerkunft (Konto, Referenz)",
    "INSERT INTO STAMMDATEN (Tabelle) SELECT 'UmsatzUebernahme' WHERE NOT EXISTS "
    "(SELECT 1 FROM STAMMDATEN WHERE Tabelle = 'UmsatzUebernahme')",
    "INSERT INTO STAMMDATEN (Tabelle) SELECT 'UmsatzHerkunft' WHERE NOT EXISTS "
    "(SELECT 1 FROM STAMMDATEN WHERE Tabelle = 'UmsatzHerkunft')",
};

// Version 6: what e-invoices need of the company and the customers, and the archive of the
// original files of incoming e-invoices.
const char* const Version6[] = {
    "ALTER TABLE Adressen ADD COLUMN Ansprechpartner TEXT COLLATE NOCASE",
    "ALTER TABLE Adressen ADD COLUMN ElektronischeAdresse TEXT COLLATE NOCASE",
    "ALTER TABLE Adressen ADD COLUMN Land TEXT COLLATE NOCASE DEFAULT 'DE'",
    "ALTER TABLE Kunden ADD COLUMN ERechnungJN YESNO NOT NULL DEFAULT 0 CHECK (ERechnungJN IN "
    "(0,1))",
    "ALTER TABLE Kunden ADD COLUMN ElektronischeAdresse TEXT COLLATE NOCASE",
    "ALTER TABLE Kunden ADD COLUMN Kaeuferreferenz TEXT COLLATE NOCASE",
    "ALTER TABLE Kunden ADD COLUMN UStIdNr TEXT COLLATE NOCASE",
    "ALTER TABLE Kunden ADD COLUMN EMail TEXT COLLATE NOCASE",
    "ALTER TABLE Kunden ADD COLUMN Land TEXT COLLATE NOCASE DEFAULT 'DE'",
    R"sql(CREATE TABLE EingangsrechnungDatei (
    RechnungsNr INT16 NOT NULL CHECK (RechnungsNr IS NULL OR (typeof(RechnungsNr) = 'integer' AND RechnungsNr BETWEEN -32768 AND 32767)),
    RechnungsJahr INT16 NOT NULL CHECK (RechnungsJahr IS NULL OR (typeof(RechnungsJahr) = 'integer' AND RechnungsJahr BETWEEN -32768 AND 32767)),
    Dateiname TEXT COLLATE NOCASE,
    Format TEXT COLLATE NOCASE,
    Inhalt BLOB NOT NULL,
    DatumImport DATETIME,
    Anwender TEXT COLLATE NOCASE,
    PRIMARY KEY (RechnungsJahr, RechnungsNr)
))sql",
    "INSERT INTO STAMMDATEN (Tabelle) SELECT 'EingangsrechnungDatei' WHERE NOT EXISTS "
    "(SELECT 1 FROM STAMMDATEN WHERE Tabelle = 'EingangsrechnungDatei')",
};

// ---- End of the engine SQL.

std::unique_ptr<Statement> abfrage(Connection& verbindung, const QString& sql,
                                   const QVariantList& werte = {}) {
    auto anweisung = verbindung.prepare(sql);
    for (int i = 0; i < werte.size(); ++i)
        anweisung->bind(i + 1, werte.at(i));
    return anweisung;
}

int versionLesen(Connection& verbindung) {
    auto anweisung = abfrage(verbindung, VersionLesen);
    return anweisung->step() ? anweisung->value(0).toInt() : 0;
}

qint64 zeilenZahl(Connection& verbindung, const QString& tabelle) {
    auto anweisung = abfrage(verbindung, sql(ZeilenZaehlen, verbindung.quoteIdentifier(tabelle)));
    return anweisung->step() ? anweisung->value(0).toLongLong() : 0;
}

QString zuNeu(int version) {
    return QStringLiteral("Die Datenbank hat die Version %1 und ist neuer als dieses Programm "
                          "(Version %2). Bitte verwenden Sie die neuere Programmversion, mit "
                          "der die Datenbank zuletzt bearbeitet wurde.")
        .arg(version)
        .arg(AktuelleSchemaVersion);
}

void versionPruefen(int version) {
    if (version > AktuelleSchemaVersion)
        throw SchemaFehler(SchemaNichtAktualisierbar, zuNeu(version));
    if (version < 1)
        throw SchemaFehler(SchemaNichtAktualisierbar,
                           QStringLiteral("Die Datenbank hat keine bekannte Version (%1) und "
                                          "kann nicht aktualisiert werden.")
                               .arg(version));
}

// Reads the whole file through a descriptor opened before the engine's connection. Opening
// and closing another descriptor of the file now would drop the engine's locks on it (they
// belong to the process, not to a descriptor).
bool kopieren(QFile& original, const QString& ziel) {
    QFile kopie(ziel);
    if (!kopie.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    kopie.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    bool vollstaendig = original.isOpen() && original.seek(0);
    while (vollstaendig) {
        const QByteArray teil = original.read(1 << 20);
        if (teil.isEmpty()) {
            vollstaendig = original.atEnd() && kopie.flush();
            break;
        }
        vollstaendig = kopie.write(teil) == teil.size();
    }
    if (!vollstaendig)
        kopie.remove(); // only a copy begun here
    return vollstaendig;
}

// Copies the file while the caller holds the write lock, opens the copy with the key and
// checks it: intact, and every table with as many rows as the original.
void sichern(Connection& verbindung, QFile& original, const QString& kennwort, int version) {
    const QString sicherung = SicherungsPfad(original.fileName(), version);
    const QString nichtGesichert =
        QStringLiteral("Vor der Aktualisierung der Datenbank konnte keine geprüfte "
                       "Sicherungskopie %1 angelegt werden")
            .arg(sicherung);
    if (!kopieren(original, sicherung))
        throw SchemaFehler(SchemaNichtAktualisierbar, nichtGesichert + '.');
    QString mangel;
    try {
        auto kopie = openSqlCipher(sicherung, kennwort);
        if (!kopie->checkIntegrity().isEmpty())
            mangel = QStringLiteral("die Kopie ist beschädigt");
        else if (ZeilenJeTabelle(*kopie) != ZeilenJeTabelle(verbindung))
            mangel = QStringLiteral("die Kopie enthält nicht alle Zeilen");
    } catch (const DbError& fehler) {
        mangel = fehler.text();
    }
    if (!mangel.isEmpty()) {
        QFile::remove(sicherung);
        throw SchemaFehler(SchemaNichtAktualisierbar, nichtGesichert + ": " + mangel + '.');
    }
}

void neuAufbauen(Connection& verbindung, const Neuaufbau& neu) {
    const QString tabelle = QString::fromUtf8(neu.tabelle);
    const QString vorlaeufig = tabelle + QStringLiteral("_neu");
    QStringList abhaengige;
    for (auto objekte = abfrage(verbindung, AbhaengigeObjekte, {tabelle}); objekte->step();)
        abhaengige.append(objekte->value(0).toString());
    QStringList spalten;
    for (auto info = abfrage(verbindung, sql(Spalten, verbindung.quoteIdentifier(tabelle)));
         info->step();)
        spalten.append(verbindung.quoteIdentifier(info->value(1).toString()));
    QStringList ziel = spalten;
    QStringList quelle = spalten;
    if (*neu.zusatzSpalte) {
        ziel.prepend(QString::fromUtf8(neu.zusatzSpalte));
        quelle.prepend(QString::fromUtf8(neu.zusatzWert));
    }
    verbindung.executeScript(sql(TabelleAnlegen, verbindung.quoteIdentifier(vorlaeufig),
                                 QString::fromUtf8(neu.definition)));
    verbindung.executeScript(sql(ZeilenUebernehmen, verbindung.quoteIdentifier(vorlaeufig),
                                 ziel.join(", "), quelle.join(", "),
                                 verbindung.quoteIdentifier(tabelle)));
    if (zeilenZahl(verbindung, vorlaeufig) != zeilenZahl(verbindung, tabelle))
        throw SchemaFehler(
            SchemaNichtAktualisierbar,
            QStringLiteral("Beim Umbau der Tabelle %1 gingen Zeilen verloren.").arg(tabelle));
    verbindung.executeScript(sql(TabelleEntfernen, verbindung.quoteIdentifier(tabelle)));
    verbindung.executeScript(sql(TabelleUmbenennen, verbindung.quoteIdentifier(vorlaeufig),
                                 verbindung.quoteIdentifier(tabelle)));
    for (const QString& sql : abhaengige)
        verbindung.executeScript(sql);
}

// Views name the rebuilt tables; they are dropped before and made again after the rebuild.
template <typename Umbau> void ohneSichten(Connection& verbindung, Umbau umbau) {
    QList<QPair<QString, QString>> sichten;
    for (auto liste = abfrage(verbindung, Sichten); liste->step();)
        sichten.append({liste->value(0).toString(), liste->value(1).toString()});
    for (const auto& sicht : sichten)
        verbindung.executeScript(sql(SichtEntfernen, verbindung.quoteIdentifier(sicht.first)));
    umbau();
    for (const auto& sicht : sichten)
        verbindung.executeScript(sicht.second);
}

void aufVersion2(Connection& verbindung) {
    ohneSichten(verbindung, [&] {
        for (const Neuaufbau& neu : Version2)
            neuAufbauen(verbindung, neu);
    });
}

// Version 3: invoice amounts in exact cents by the invoicing's money rule (the views and
// stored queries are renewed after the last step) and the new columns of the printed
// invoice's legal details.
void aufVersion3(Connection& verbindung) {
    for (const char* anweisung : Version3)
        verbindung.executeScript(QString::fromUtf8(anweisung));
}

// The views and stored queries of this program replace the file's, so an upgraded file
// computes exactly as a new installation. Runs in the transaction of the last step.
void sichtenUndAbfragenErneuern(Connection& verbindung) {
    QStringList sichten;
    for (auto liste = abfrage(verbindung, Sichten); liste->step();)
        sichten.append(liste->value(0).toString());
    for (const QString& sicht : sichten)
        verbindung.executeScript(sql(SichtEntfernen, verbindung.quoteIdentifier(sicht)));
    verbindung.executeScript(SchemaDatei(QStringLiteral("sichten.sql")));
    verbindung.executeScript(AbfragenLeeren);
    auto speichern = verbindung.prepare(AbfrageSpeichern);
    for (const GespeicherteAbfrage& gespeichert : AbfragenLesen(SchemaDatei("abfragen.sql"))) {
        speichern->reset();
        speichern->bind(1, gespeichert.name);
        speichern->bind(2, gespeichert.sqlText);
        speichern->bind(3, gespeichert.parameter);
        speichern->step();
    }
}

// Rows that break a declared relation: the step is refused, so none is lost.
void beziehungenPruefen(Connection& verbindung) {
    QHash<QString, int> verwaist;
    for (auto pruefung = abfrage(verbindung, BeziehungenPruefen); pruefung->step();)
        ++verwaist[pruefung->value(0).toString()];
    if (verwaist.isEmpty())
        return;
    QStringList angaben;
    for (auto it = verwaist.cbegin(); it != verwaist.cend(); ++it)
        angaben.append(QStringLiteral("%1 Zeilen in %2").arg(it.value()).arg(it.key()));
    angaben.sort();
    throw SchemaFehler(SchemaNichtAktualisierbar,
                       QStringLiteral("Die Datenbank kann nicht aktualisiert werden: %1 "
                                      "gehören zu keinem vorhandenen Beleg.")
                           .arg(angaben.join(", ")));
}

// Version 4: the history of invoices, and the rules that keep issued invoices as they were
// printed. The rows already there are not checked: the rules refuse changes, not states.
void aufVersion4(Connection& verbindung) {
    for (const char* anweisung : Version4)
        verbindung.executeScript(QString::fromUtf8(anweisung));
    verbindung.executeScript(SchemaDatei(QStringLiteral("sperren.sql")));
}

void aufVersion5(Connection& verbindung) {
    for (const char* anweisung : Version5)
        verbindung.executeScript(QString::fromUtf8(anweisung));
}

void aufVersion6(Connection& verbindung) {
    for (const char* anweisung : Version6)
        verbindung.executeScript(QString::fromUtf8(anweisung));
}

using Schritt = void (*)(Connection&);

// The step from version i to i + 1 is Schritte[i - 1].
const Schritt Schritte[] = {aufVersion2, aufVersion3, aufVersion4, aufVersion5, aufVersion6};
static_assert(std::size(Schritte) == AktuelleSchemaVersion - 1,
              "every version needs its step from the one before");

// One step in one transaction. Returns the version the file has afterwards; another
// workstation may have upgraded it meanwhile.
int schrittAusfuehren(Connection& verbindung, QFile& original, const QString& kennwort,
                      bool& gesichert) {
    verbindung.executeScript(SchreibsperreNehmen);
    try {
        const int version = versionLesen(verbindung);
        if (version >= AktuelleSchemaVersion) {
            verbindung.executeScript(Festschreiben);
            versionPruefen(version);
            return version;
        }
        versionPruefen(version);
        if (!gesichert) {
            sichern(verbindung, original, kennwort, version);
            gesichert = true;
        }
        Schritte[version - 1](verbindung);
        if (version + 1 == AktuelleSchemaVersion)
            sichtenUndAbfragenErneuern(verbindung);
        beziehungenPruefen(verbindung);
        verbindung.executeScript(QString::fromLatin1(VersionSchreiben).arg(version + 1));
        verbindung.executeScript(Festschreiben);
        return version + 1;
    } catch (...) {
        if (verbindung.inTransaction())
            verbindung.executeScript(Zuruecknehmen);
        throw;
    }
}

} // namespace

QString SicherungsPfad(const QString& pfad, int version) {
    const QFileInfo datei(pfad);
    const QString stamm = datei.dir().filePath(datei.completeBaseName());
    const QString endung = datei.suffix().isEmpty() ? QString() : '.' + datei.suffix();
    QString kandidat = QStringLiteral("%1-v%2%3.bak").arg(stamm).arg(version).arg(endung);
    for (int nr = 2; QFileInfo::exists(kandidat); ++nr)
        kandidat = QStringLiteral("%1-v%2-%3%4.bak").arg(stamm).arg(version).arg(nr).arg(endung);
    return kandidat;
}

int SchemaVersionLesen(const QString& pfad, const QString& kennwort) {
    auto verbindung = openSqlCipher(pfad, kennwort);
    return versionLesen(*verbindung);
}

int SchemaVersionLesen(Connection& verbindung) {
    return versionLesen(verbindung);
}

int SchemaAktualisieren(const QString& pfad, const QString& kennwort) {
    // Opened before and closed after the connection: see kopieren().
    QFile original(pfad);
    original.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    auto verbindung = openSqlCipher(pfad, kennwort);
    const int vorher = versionLesen(*verbindung);
    if (vorher == AktuelleSchemaVersion)
        return vorher;
    try {
        versionPruefen(vorher);
        abfrage(*verbindung, ProtokollEinarbeiten)->step();
        verbindung->executeScript(BeziehungenAus);
        bool gesichert = false;
        for (int version = vorher; version < AktuelleSchemaVersion;)
            version = schrittAusfuehren(*verbindung, original, kennwort, gesichert);
        verbindung->executeScript(BeziehungenEin);
    } catch (const SchemaFehler&) {
        throw;
    } catch (const DbError& fehler) {
        throw SchemaFehler(fehler.nummer(),
                           QStringLiteral("Die Datenbank konnte nicht auf die Version %1 "
                                          "gebracht werden: %2")
                               .arg(AktuelleSchemaVersion)
                               .arg(fehler.text()));
    }
    return vorher;
}

} // namespace kalvento::data
