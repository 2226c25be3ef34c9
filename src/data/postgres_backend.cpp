// The PostgreSQL engine behind the record layer, for several workstations on one database.
// The program's SQL is the local file's dialect; postgres_dialekt translates it. Values
// travel as text and are read into the same raw values as the file's, so the record layer
// sees the same types on both engines.

#include "backend.h"
#include "dberror.h"
#include "postgres_dialekt.h"
#include "wertumwandlung.h"
#include "zeilenkennung.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <climits>
#include <libpq-fe.h>
#include <memory>

namespace kalvento::data {
namespace {

// The file waits up to 15 s for another workstation's lock; the server waits as long for
// a locked row before it gives up with 3051.
constexpr int SperrWartezeitMs = 15000;

// Type numbers of the server's built-in types (pg_type.oid; fixed in every release).
constexpr Oid OidBool = 16, OidBytea = 17, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23, OidOid = 26,
              OidFloat4 = 700, OidFloat8 = 701, OidNumeric = 1700;

using Ergebnis = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Wraps a result so that PQclear runs when its holder goes out of scope. halten(nullptr) gives an
// empty holder, which mitSicherungspunkt uses as "no result kept yet".
Ergebnis halten(PGresult* res) {
    return Ergebnis(res, &PQclear);
}

// A server failure as the program's error, classified by the SQLSTATE the server sends.
DbError serverFehler(const QString& zustand, const QString& text) {
    // The server's reason and its SQLSTATE stay in the text (and so in the log).
    auto fehler = [&](int nummer, const QString& deutsch) {
        // Puts the server's own text after the German sentence, with the SQLSTATE when there is
        // one. For example, state 23505 with text T gives "Doppelter Schlüssel: der Wert ist
        // bereits vorhanden (T, SQLSTATE 23505)". The rule refusal above is the one case that
        // returns the server's text unwrapped, because that text is already meant for the user.
        return DbError(nummer, deutsch + " (" + text +
                                   (zustand.isEmpty() ? QString() : ", SQLSTATE " + zustand) + ")");
    };
    // A rule of the database (sperren.sql) refused the change; its text is the German
    // sentence for the user.
    if (zustand == QLatin1String(pg::RegelVerweigert))
        return DbError(Fehlernummer::LoeschenVerweigert, text);
    // The states are tested by exact string comparison, top to bottom, and the first match decides
    // the error number. A state that matches nothing falls through to the generic database error
    // at the end.
    if (zustand == "23505")
        return fehler(Fehlernummer::DoppelterSchluessel,
                      "Doppelter Schlüssel: der Wert ist bereits vorhanden");
    // The same state leads to two different numbers. When the server's text contains "is still
    // referenced", the result is LoeschenVerweigert; any other text gives KopfsatzFehlt. Both
    // share the same German sentence.
    if (zustand == "23503")
        return fehler(text.contains("is still referenced") ? Fehlernummer::LoeschenVerweigert
                                                           : Fehlernummer::KopfsatzFehlt,
                      "Ein zugehöriger Datensatz ist erforderlich");
    if (zustand == "23502")
        return fehler(Fehlernummer::PflichtwertFehlt, "Ein Pflichtwert fehlt");
    // A text in a number column fails the file's range check too (the same number).
    if (zustand == "23514" || zustand == "22003" || zustand == "22P02")
        return fehler(Fehlernummer::WertAusserhalbBereich,
                      "Der Wert liegt außerhalb des erlaubten Bereichs");
    // Both of these states share the plain number 3464 and the type-mismatch sentence.
    if (zustand == "22007" || zustand == "22008")
        return fehler(3464, "Datentypen unverträglich");
    // All four states map to the locked-data error, so a caller treats each of them the same way
    // as a lock held by another workstation.
    if (zustand == "55P03" || zustand == "40P01" || zustand == "40001" || zustand == "57014")
        return fehler(Fehlernummer::DateiGesperrt,
                      "Die Daten sind von einer anderen Arbeitsstation gesperrt");
    if (zustand == "42P01")
        return fehler(Fehlernummer::TabelleNichtGefunden, "Tabelle oder Abfrage nicht gefunden");
    if (zustand == "42703")
        return fehler(Fehlernummer::ZuWenigParameter, "Unbekannte Spalte oder fehlender Parameter");
    if (zustand == "42601")
        return fehler(Fehlernummer::SyntaxFehler, "Syntaxfehler in der Abfrage");
    if (zustand == "42501")
        return fehler(Fehlernummer::NichtAktualisierbar,
                      "Die Anmeldung am Datenbankserver hat dafür keine Rechte");
    if (zustand == "28P01" || zustand == "28000")
        return fehler(Fehlernummer::FalschesKennwort,
                      "Die Anmeldung am Datenbankserver wurde abgelehnt");
    // An empty state also lands here. werfen passes an empty state whenever there is no result or
    // the result carries no SQLSTATE, so a missing result is reported as a broken connection. The
    // check matches every state that starts with "08".
    if (zustand.startsWith("08") || zustand == "57P01" || zustand.isEmpty())
        return fehler(Fehlernummer::DateiNichtGefunden,
                      "Die Verbindung zum Datenbankserver ist unterbrochen");
    // Any other state still keeps the server's text and its SQLSTATE in the message.
    return fehler(Fehlernummer::DatenbankFehler, "Datenbankfehler");
}

// Takes the SQLSTATE and the primary message from the result. When there is no result, or the
// result has no message, it uses the connection's last error text instead, trimmed of its trailing
// line break.
[[noreturn]] void werfen(PGconn* conn, const PGresult* res) {
    const char* zustand = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const char* text = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    throw serverFehler(QString::fromLatin1(zustand ? zustand : ""),
                       QString::fromUtf8(text ? text : PQerrorMessage(conn)).trimmed());
}

// A null result counts as a fatal error. Only the two success states pass, so any other status
// throws through werfen.
void pruefen(PGconn* conn, const PGresult* res) {
    const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        werfen(conn, res);
}

// Maps the name of a column's declared type to a kind. A column declared with one of the program's
// domains reports that domain's name, so "datum" gives Datum. A plain type that is not listed,
// such as date or bytea, gives Roh, and roh() then decides from the result's type number alone.
Spaltenart artAusTypname(const QByteArray& typ) {
    if (typ == "int16" || typ == "int32" || typ == "byte" || typ == "int2" || typ == "int4" ||
        typ == "int8")
        return Spaltenart::Ganzzahl;
    if (typ == "number" || typ == "float8" || typ == "float4" || typ == "numeric")
        return Spaltenart::Zahl;
    if (typ == "yesno" || typ == "bool")
        return Spaltenart::JaNein;
    if (typ == "datum")
        return Spaltenart::Datum;
    if (typ == "datumzeit")
        return Spaltenart::DatumZeit;
    if (typ == "uhrzeit")
        return Spaltenart::Uhrzeit;
    if (typ == "citext" || typ == "text" || typ == "varchar" || typ == "bpchar")
        return Spaltenart::Text;
    return Spaltenart::Roh;
}

class PostgresConnection;

// Describes one result column. tabelle and tabellenSpalte come from PQftable and PQftablecol; they
// stay 0 (InvalidOid) when the column is computed rather than taken straight from a table or view.
// typ is the type number the result carries, while art comes from the source column's declared
// type.
struct Spalte {
    QString name;
    Oid tabelle = 0;
    int tabellenSpalte = 0;
    Oid typ = 0;
    Spaltenart art = Spaltenart::Roh;
};

// Holds one statement prepared on the server under a connection-unique name. Parameters are bound
// by their 1-based logical number and kept as QVariants until the first step(). That first call
// sends them, keeps the result, and walks it row by row. reset() drops the result and the bound
// values but keeps the prepared statement for the next run.
class PostgresStatement final : public Statement {
public:
    PostgresStatement(PostgresConnection& verbindung, pg::Anweisung anweisung);
    ~PostgresStatement() override;

    int parameterCount() const override { return int(m_anweisung.parameterNamen.size()); }
    QString parameterName(int index) const override {
        // An index out of range gives an empty name instead of throwing.
        return m_anweisung.parameterNamen.value(index - 1);
    }
    void bind(int index, const QVariant& value) override {
        if (index < 1 || index > parameterCount())
            throw DbError(
                Fehlernummer::DatenbankFehler,
                QString("Datenbankfehler (es gibt keinen Parameter Nummer %1)").arg(index));
        // The value is only stored here. It is turned into text in ausfuehren(), which runs on the
        // first step().
        m_werte[index - 1] = value;
    }
    bool step() override;
    // Resetting the values to invalid QVariants means that a parameter not bound again before the
    // next step() is sent as SQL NULL.
    void reset() override {
        m_ergebnis.reset();
        m_zeile = -1;
        m_ausgefuehrt = false;
        for (QVariant& wert : m_werte)
            wert = QVariant();
    }
    // When the columns are not yet known, asking for a count, name or kind costs a describe round
    // trip to the server before execution.
    int columnCount() const override { return int(spalten().size()); }
    QString columnName(int column) const override { return spalten()[column].name; }
    QString columnTable(int column) const override;
    QString columnOrigin(int column) const override;
    Spaltenart columnKind(int column) const override { return spalten()[column].art; }
    // Reads without a caller's store. Text then points into the current result, and bytes go to
    // the connection's store (see roh).
    QVariant value(int column) const override {
        return RohwertUmwandeln(roh(column, nullptr), spalten()[column].art);
    }
    // Copies each value into the caller's store, so these raw values stay valid after the next
    // step or reset replaces the result.
    void readRawRow(int first, int count, Rohwert* out, Textspeicher& speicher) const override {
        for (int i = 0; i < count; ++i)
            out[i] = roh(first + i, &speicher);
    }

private:
    const std::vector<Spalte>& spalten() const;
    void spaltenLesen(const PGresult* res) const;
    Rohwert roh(int column, Textspeicher* speicher) const;
    void ausfuehren();
    void vorbereiten(const std::vector<Oid>& typen);
    Ergebnis mitSicherungspunkt(PGconn* conn, int anzahl, const char* const* werte,
                                const int* laengen);

    PostgresConnection& m_verbindung;
    // A change in this type list forces a new prepare under a new name (see ausfuehren and
    // vorbereiten).
    std::vector<Oid> m_typen; // as prepared; empty: every parameter's type left to the server
    pg::Anweisung m_anweisung;
    // The server-side name, of the form "kv" followed by a number; it is replaced on every
    // prepare.
    QByteArray m_name;
    std::vector<QVariant> m_werte;
    // Null before the first run, after reset(), and after a single insert. In each of these cases
    // step() returns false.
    Ergebnis m_ergebnis{nullptr, &PQclear};
    // -1 before the first row. step() advances it before it is compared with the row count, so the
    // first step reads row 0.
    int m_zeile = -1;
    bool m_ausgefuehrt = false;
    // Mutable because spalten() fills it lazily from const accessors.
    mutable std::vector<Spalte> m_spalten;
    mutable bool m_spaltenBekannt = false;
};

// Owns the PGconn and closes it in its destructor. It caches primary keys by lower-case table
// name, and column kinds and relation descriptions by type number. executeScript clears all three
// caches. Spelling maps read from kv_schreibweisen give names back in the case the program wrote
// them, while the server keeps them in lower case.
class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(PGconn* conn) : m_conn(conn) {}
    ~PostgresConnection() override { PQfinish(m_conn); }

    bool isServer() const override { return true; }
    PGconn* conn() const { return m_conn; }

    // Reconnects before translating if needed. The statement's constructor prepares on the server
    // at once, so SQL errors surface here rather than at the first step.
    std::unique_ptr<Statement> prepare(const QString& sql) override {
        wiederverbinden();
        return std::make_unique<PostgresStatement>(*this, pg::Uebersetzen(sql));
    }
    // Session settings: locks waited for as long as on the file, ISO dates, exact floats, no
    // compiling of queries (it costs more than the short queries of an office program take).
    void sitzungEinrichten(int sperrWartezeitMs) {
        // Remembered so that wiederverbinden can apply the same settings to a new session. Session
        // settings do not survive a reset.
        m_sperrWartezeitMs = sperrWartezeitMs;
        // The wait is passed without a unit, so the server reads it as milliseconds. The default
        // of 15000 becomes "SET lock_timeout = 15000".
        ausfuehren(
            QString("SET lock_timeout = %1; SET DateStyle = ISO; "
                    "SET extra_float_digits = 1; SET client_min_messages = warning; SET jit = off")
                .arg(sperrWartezeitMs));
    }
    // A connection the server dropped (restart, network) is made again before the next
    // statement, but not while the program's transaction is open: its work is lost, and
    // the statements of its rest must fail rather than run on their own.
    void wiederverbinden() {
        // Acts only when the connection is bad and the program has no transaction open. Inside a
        // transaction it returns at once, and the next statement fails on the dead connection.
        if (PQstatus(m_conn) != CONNECTION_BAD || m_transaktionOffen)
            return;
        // PQreset blocks until the new connection attempt has ended.
        PQreset(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw DbError(Fehlernummer::DateiNichtGefunden,
                          "Der Datenbankserver ist nicht erreichbar (" +
                              QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() + ")");
        // The pending names belonged to the old session. Sending DEALLOCATE for them on the new
        // one would fail.
        m_freizugeben.clear(); // the server forgot the prepared statements
        sitzungEinrichten(m_sperrWartezeitMs);
    }
    // When the script creates tables and kv_schreibweisen is missing, the basic setup runs first,
    // so that the script's spellings have a table to go into. The statements then run one by one,
    // and any failure throws with the rest left unrun.
    void executeScript(const QString& sql) override {
        const pg::Skript skript = pg::SkriptUebersetzen(sql);
        if (skript.legtTabellenAn && !grundausstattungVorhanden())
            ausfuehren(pg::Grundausstattung());
        for (const QString& anweisung : skript.anweisungen)
            ausfuehren(anweisung);
        if (!skript.tabellen.isEmpty() || !skript.spalten.isEmpty()) {
            // Stored first, then reloaded, so the maps hold both the new spellings and the ones
            // already in the table.
            schreibweisenSpeichern('t', skript.tabellen);
            schreibweisenSpeichern('c', skript.spalten);
            schreibweisenSpeichern('r', skript.spaltenJeRelation);
            schreibweisenLaden();
        }
        // The script may have changed tables or columns, so cached keys, kinds and relations are
        // dropped and reread on demand.
        m_schluessel.clear();
        m_arten.clear();
        m_relationen.clear();
    }
    // The count of the last statement run through a PostgresStatement. It is read from
    // PQcmdTuples, which gives 0 for commands that report no count.
    int changes() const override { return m_aenderungen; }
    void setChanges(int anzahl) { m_aenderungen = anzahl; }
    // Asks the server rather than m_transaktionOffen, so a transaction in error state or with a
    // command in progress also counts as open.
    bool inTransaction() const override {
        return PQtransactionStatus(m_conn) != PQTRANS_IDLE &&
               PQtransactionStatus(m_conn) != PQTRANS_UNKNOWN;
    }
    // Gives "user@host:port/database", taken from the connection's own parameters.
    QString path() const override {
        return QString("%1@%2:%3/%4")
            .arg(QString::fromUtf8(PQuser(m_conn)), QString::fromUtf8(PQhost(m_conn)),
                 QString::fromUtf8(PQport(m_conn)), QString::fromUtf8(PQdb(m_conn)));
    }
    QVariant convert(const Rohwert& wert, Spaltenart art) const override {
        return RohwertUmwandeln(wert, art);
    }

    // Looks only in the current schema at tables, views and partitioned tables, comparing against
    // the lower-cased name. It returns the stored spelling, or an empty string when there is no
    // such relation.
    QString relationName(const QString& name) override {
        auto abfrage = einfach("SELECT c.relname FROM pg_class c WHERE c.relnamespace = "
                               "current_schema()::regnamespace AND c.relkind IN ('r', 'v', 'p') "
                               "AND c.relname = lower($1)",
                               {name});
        if (PQntuples(abfrage.get()) == 0)
            return QString();
        return tabellenSchreibweise(QString::fromUtf8(PQgetvalue(abfrage.get(), 0, 0)));
    }
    bool isView(const QString& name) override {
        auto abfrage = einfach("SELECT 1 FROM pg_class c WHERE c.relnamespace = "
                               "current_schema()::regnamespace AND c.relkind = 'v' "
                               "AND c.relname = lower($1)",
                               {name});
        return PQntuples(abfrage.get()) > 0;
    }
    // to_regclass gives NULL for an unknown table, so no rows match and the list is empty.
    // Positive attnums skip system columns, and dropped columns are left out. The order is the
    // declaration order.
    QStringList columnNames(const QString& table) override {
        auto abfrage = einfach("SELECT a.attname FROM pg_attribute a WHERE a.attrelid = "
                               "to_regclass(quote_ident(lower($1))) AND a.attnum > 0 "
                               "AND NOT a.attisdropped ORDER BY a.attnum",
                               {table});
        QStringList namen;
        for (int i = 0; i < PQntuples(abfrage.get()); ++i)
            namen << spaltenSchreibweise(table, QString::fromUtf8(PQgetvalue(abfrage.get(), i, 0)));
        return namen;
    }
    // Cached under the lower-case name, including an empty list for a table without a key. The
    // columns come in their order within the key, not their order in the table.
    QStringList primaryKey(const QString& table) override {
        const QString schluessel = table.toLower();
        if (auto it = m_schluessel.constFind(schluessel); it != m_schluessel.cend())
            return it.value();
        auto abfrage = einfach(
            "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
            "AND a.attnum = ANY (i.indkey) WHERE i.indrelid = to_regclass(quote_ident(lower($1))) "
            "AND i.indisprimary ORDER BY array_position(i.indkey::int2[], a.attnum)",
            {table});
        QStringList namen;
        for (int i = 0; i < PQntuples(abfrage.get()); ++i)
            namen << spaltenSchreibweise(QString::fromUtf8(PQgetvalue(abfrage.get(), i, 0)));
        m_schluessel.insert(schluessel, namen);
        return namen;
    }
    // Lower-cases the name and doubles any quote inside it. For example, Kunde"X becomes
    // "kunde""x".
    QString quoteIdentifier(const QString& name) const override {
        // The program's names were created unquoted: the server keeps them in lower case.
        return '"' + name.toLower().replace('"', "\"\"") + '"';
    }

    std::optional<Zeilenkennung> identifyRows(const QString& sql) override;
    // Looks up each key column, lower-cased, in the row the last single insert returned. A column
    // missing from that row gives an invalid QVariant.
    QVariantList insertedKey(const Zeilenkennung& kennung) override {
        QVariantList schluessel;
        for (const QString& spalte : kennung.keys)
            schluessel << m_letzteEinfuegung.value(spalte.toLower());
        return schluessel;
    }
    // Bytes read without a caller's store stay with the connection until it closes.
    const char* bytesAblegen(const QByteArray& bytes) {
        // The store only grows. Each call adds its bytes for as long as the connection lives.
        return m_bytes.ablegen(bytes.constData(), int(bytes.size()));
    }
    void setLetzteEinfuegung(QHash<QString, QVariant> zeile) {
        m_letzteEinfuegung = std::move(zeile);
    }

    // The flag is ignored. m_transaktionOffen is set only after BEGIN has succeeded.
    void beginTransaction(bool) override {
        ausfuehren("BEGIN");
        m_transaktionOffen = true;
    }
    void commit() override {
        // Cleared before COMMIT is sent, so it is cleared even when COMMIT throws.
        m_transaktionOffen = false;
        auto res = halten(PQexec(m_conn, "COMMIT"));
        pruefen(m_conn, res.get());
        // A transaction that failed earlier ends in ROLLBACK even when COMMIT was asked.
        if (qstrcmp(PQcmdStatus(res.get()), "ROLLBACK") == 0)
            throw DbError(Fehlernummer::KeineTransaktion,
                          "Die Transaktion wurde nach einem Fehler zurückgesetzt; nichts davon "
                          "wurde gespeichert.");
    }
    // Cleared before ROLLBACK is sent, so a failing ROLLBACK still leaves wiederverbinden free to
    // reconnect.
    void rollback() override {
        m_transaktionOffen = false;
        ausfuehren("ROLLBACK");
    }
    // Savepoint names go through quoteIdentifier, so they are lower-cased like every other name.
    void savepoint(const QString& name) override {
        ausfuehren("SAVEPOINT " + quoteIdentifier(name));
    }
    void releaseSavepoint(const QString& name) override {
        ausfuehren("RELEASE SAVEPOINT " + quoteIdentifier(name));
    }
    void rollbackToSavepoint(const QString& name) override {
        ausfuehren("ROLLBACK TO SAVEPOINT " + quoteIdentifier(name));
    }
    // Never throws, and ignores the ROLLBACK's result. It reports success when the server's status
    // is no longer in a transaction, which includes a lost connection (status unknown).
    bool forceRollback() noexcept override {
        m_transaktionOffen = false;
        if (!inTransaction())
            return true;
        PQclear(PQexec(m_conn, "ROLLBACK"));
        return !inTransaction();
    }

    // Views are left out, and so are the program's own kv_ tables. The underscore is escaped
    // because it is a wildcard in LIKE. The list is sorted again after mapping to the stored
    // spellings, because the server sorted the lower-case names.
    QStringList tableNames() override {
        auto abfrage = einfach("SELECT c.relname FROM pg_class c WHERE c.relnamespace = "
                               "current_schema()::regnamespace AND c.relkind IN ('r', 'p') "
                               "AND c.relname NOT LIKE 'kv\\_%' ORDER BY c.relname",
                               {});
        QStringList namen;
        for (int i = 0; i < PQntuples(abfrage.get()); ++i)
            namen << tabellenSchreibweise(QString::fromUtf8(PQgetvalue(abfrage.get(), i, 0)));
        std::sort(namen.begin(), namen.end());
        return namen;
    }
    QString checkIntegrity() override {
        return QString(); // the server keeps its files sound itself
    }
    void backupInto(const QString&, const QString&) override {
        throw DbError(Fehlernummer::UngueltigesArgument,
                      "Eine Serverdatenbank wird auf dem Server gesichert (pg_dump), nicht "
                      "von einem Arbeitsplatz aus.");
    }

    // Runs SQL without parameters (several statements allowed).
    void ausfuehren(const QString& sql) {
        // PQexec with no parameters accepts several statements separated by semicolons. The first
        // failure throws through pruefen.
        auto res = halten(PQexec(m_conn, sql.toUtf8().constData()));
        pruefen(m_conn, res.get());
    }
    // One statement with text parameters, result kept whole.
    Ergebnis einfach(const char* sql, const QStringList& werte) {
        // The UTF-8 texts are all built before any pointer is taken, and they live until
        // PQexecParams returns.
        std::vector<QByteArray> texte;
        std::vector<const char*> zeiger;
        for (const QString& wert : werte)
            texte.push_back(wert.toUtf8());
        for (const QByteArray& text : texte)
            zeiger.push_back(text.constData());
        // No type numbers are given, so the server infers each parameter's type. Both parameters
        // and results travel as text.
        auto res = halten(PQexecParams(m_conn, sql, int(zeiger.size()), nullptr, zeiger.data(),
                                       nullptr, nullptr, 0));
        pruefen(m_conn, res.get());
        return res;
    }

    // Gives "kv1", "kv2" and so on. The counter never restarts on this connection object, not even
    // after a reconnect.
    QByteArray naechsterName() { return "kv" + QByteArray::number(++m_anweisungen); }
    // Deallocation is deferred and batched. Once 64 names have gathered, they are sent in one
    // PQexec and the result is ignored. While the transaction is in error state, the server would
    // refuse them, so nothing is sent and the list keeps growing until a later call happens
    // outside that state.
    void freigeben(const QByteArray& name) {
        m_freizugeben << name;
        if (m_freizugeben.size() >= 64 && PQtransactionStatus(m_conn) != PQTRANS_INERROR) {
            QByteArray sql;
            for (const QByteArray& n : m_freizugeben)
                sql += "DEALLOCATE " + n + ";";
            m_freizugeben.clear();
            PQclear(PQexec(m_conn, sql.constData()));
        }
    }

    // The kind of every column of a table or view, from its declared type (domain).
    const QVector<Spaltenart>& spaltenArten(Oid tabelle) {
        // Cached per table or view until the next script.
        auto it = m_arten.find(tabelle);
        if (it != m_arten.end())
            return it.value();
        auto abfrage = einfach("SELECT a.attnum, t.typname FROM pg_attribute a JOIN pg_type t "
                               "ON t.oid = a.atttypid WHERE a.attrelid = $1::oid AND a.attnum > 0 "
                               "ORDER BY a.attnum",
                               {QString::number(tabelle)});
        QVector<Spaltenart> arten;
        // Indexed by attnum - 1. Numbers the query does not return stay Roh. For example, rows for
        // attnums 1, 2 and 4 give four entries, the third being Roh.
        for (int i = 0; i < PQntuples(abfrage.get()); ++i) {
            const int nummer = QByteArray(PQgetvalue(abfrage.get(), i, 0)).toInt();
            if (arten.size() < nummer)
                arten.resize(nummer, Spaltenart::Roh);
            arten[nummer - 1] = artAusTypname(PQgetvalue(abfrage.get(), i, 1));
        }
        return m_arten.insert(tabelle, arten).value();
    }
    // A table or view as the result columns refer to it: its stored spelling, whether it is a
    // table, and its column spellings by position.
    struct Relation {
        QString name;
        bool tabelle = false;
        QStringList spalten; // by attnum - 1
    };
    // An unknown oid is cached too, as an empty relation that is not a table. Its columns then
    // read as empty names, and columnTable and columnOrigin give empty strings.
    const Relation& relation(Oid oid) {
        auto it = m_relationen.find(oid);
        if (it != m_relationen.end())
            return it.value();
        Relation relation;
        auto kopf = einfach("SELECT relname, relkind FROM pg_class WHERE oid = $1::oid",
                            {QString::number(oid)});
        if (PQntuples(kopf.get()) == 1) {
            relation.name = tabellenSchreibweise(QString::fromUtf8(PQgetvalue(kopf.get(), 0, 0)));
            const char art = *PQgetvalue(kopf.get(), 0, 1);
            // Only plain and partitioned tables count as tables. A view's columns therefore report
            // no origin for updating.
            relation.tabelle = art == 'r' || art == 'p';
            auto spalten = einfach("SELECT attnum, attname FROM pg_attribute WHERE attrelid = "
                                   "$1::oid AND attnum > 0 ORDER BY attnum",
                                   {QString::number(oid)});
            for (int i = 0; i < PQntuples(spalten.get()); ++i) {
                const int nummer = QByteArray(PQgetvalue(spalten.get(), i, 0)).toInt();
                // Gaps in the attnums are filled with empty names, so that positions keep matching
                // attnum - 1.
                while (relation.spalten.size() < nummer)
                    relation.spalten << QString();
                relation.spalten[nummer - 1] = spaltenSchreibweise(
                    relation.name, QString::fromUtf8(PQgetvalue(spalten.get(), i, 1)));
            }
        }
        return m_relationen.insert(oid, relation).value();
    }

    // Unknown names come back unchanged. For example, with the entry kunden → Kunden, "KUNDEN"
    // gives "Kunden", while an unlisted "artikel" stays "artikel".
    QString tabellenSchreibweise(const QString& name) const {
        return m_tabellen.value(name.toLower(), name);
    }
    QString spaltenSchreibweise(const QString& name) const {
        return m_spalten.value(name.toLower(), name);
    }
    // The spelling of a column of one table or view.
    QString spaltenSchreibweise(const QString& relation, const QString& name) const {
        const QString schreibweise =
            m_spaltenJeRelation.value(relation.toLower() + '.' + name.toLower());
        return schreibweise.isEmpty() ? spaltenSchreibweise(name) : schreibweise;
    }

    // The maps are emptied first, so a database without kv_schreibweisen leaves every name as the
    // server gives it.
    void schreibweisenLaden() {
        m_tabellen.clear();
        m_spalten.clear();
        m_spaltenJeRelation.clear();
        if (!grundausstattungVorhanden())
            return;
        auto abfrage = einfach("SELECT art, schluessel, name FROM kv_schreibweisen", {});
        for (int i = 0; i < PQntuples(abfrage.get()); ++i) {
            const char art = *PQgetvalue(abfrage.get(), i, 0);
            // 't' rows are table spellings and 'r' rows are per-relation column spellings. Every
            // other kind goes to the plain column map.
            auto& ziel = art == 't' ? m_tabellen : art == 'r' ? m_spaltenJeRelation : m_spalten;
            ziel.insert(QString::fromUtf8(PQgetvalue(abfrage.get(), i, 1)),
                        QString::fromUtf8(PQgetvalue(abfrage.get(), i, 2)));
        }
    }

private:
    // The server answers the boolean as the text 't' or 'f'.
    bool grundausstattungVorhanden() {
        auto abfrage = einfach("SELECT to_regclass('kv_schreibweisen') IS NOT NULL", {});
        return *PQgetvalue(abfrage.get(), 0, 0) == 't';
    }
    void schreibweisenSpeichern(char art, const QHash<QString, QString>& namen) {
        if (namen.isEmpty())
            return;
        QStringList schluessel, schreibweisen;
        // Both lists are filled in the same pass, so entry n of one belongs to entry n of the
        // other. The two unnest calls in the select list then pair them up row by row.
        for (auto it = namen.cbegin(); it != namen.cend(); ++it) {
            schluessel << it.key();
            schreibweisen << it.value();
        }
        // Arrays as text: {"a","b"} with quotes and backslashes escaped.
        auto feld = [](const QStringList& werte) {
            QStringList teile;
            for (QString wert : werte)
                teile << '"' + wert.replace('\\', "\\\\").replace('"', "\\\"") + '"';
            return '{' + teile.join(',') + '}';
        };
        // A row that conflicts is skipped, so a spelling already stored is kept. The result is not
        // used after pruefen.
        einfach("INSERT INTO kv_schreibweisen (art, schluessel, name) "
                "SELECT $1, unnest($2::text[]), unnest($3::text[]) ON CONFLICT DO NOTHING",
                {QString(QChar(art)), feld(schluessel), feld(schreibweisen)});
    }

    PGconn* m_conn;
    int m_sperrWartezeitMs = SperrWartezeitMs;
    // The program's own record of BEGIN, which is separate from the server's transaction status.
    // Only wiederverbinden reads it.
    bool m_transaktionOffen = false;
    int m_aenderungen = 0;
    quint64 m_anweisungen = 0;
    QList<QByteArray> m_freizugeben;
    QHash<QString, QStringList> m_schluessel;
    QHash<Oid, QVector<Spaltenart>> m_arten;
    QHash<Oid, Relation> m_relationen;
    QHash<QString, QString> m_tabellen, m_spalten, m_spaltenJeRelation;
    // The row returned by the last single insert, keyed by the names the result gave.
    QHash<QString, QVariant> m_letzteEinfuegung;
    Textspeicher m_bytes;
};

// The bound values are sized to the number of logical parameters. The statement is prepared at
// once with every parameter type left to the server.
PostgresStatement::PostgresStatement(PostgresConnection& verbindung, pg::Anweisung anweisung)
    : m_verbindung(verbindung), m_anweisung(std::move(anweisung)),
      m_werte(m_anweisung.parameterNamen.size()) {
    vorbereiten({});
}

// A prepared statement's parameter types cannot change, so a new type list means preparing again
// under a new name. The old name is queued for deallocation. The columns are marked unknown
// because the result types may now differ.
void PostgresStatement::vorbereiten(const std::vector<Oid>& typen) {
    if (!m_name.isEmpty())
        m_verbindung.freigeben(m_name);
    m_name = m_verbindung.naechsterName();
    auto res = halten(PQprepare(m_verbindung.conn(), m_name.constData(),
                                m_anweisung.sql.toUtf8().constData(), int(typen.size()),
                                typen.empty() ? nullptr : typen.data()));
    pruefen(m_verbindung.conn(), res.get());
    m_typen = typen;
    m_spaltenBekannt = false;
}

PostgresStatement::~PostgresStatement() {
    m_verbindung.freigeben(m_name);
}

// Describes the prepared statement only when the columns are not known yet. After a run,
// ausfuehren has usually filled them from the result itself.
const std::vector<Spalte>& PostgresStatement::spalten() const {
    if (!m_spaltenBekannt) {
        auto res = halten(PQdescribePrepared(m_verbindung.conn(), m_name.constData()));
        pruefen(m_verbindung.conn(), res.get());
        spaltenLesen(res.get());
    }
    return m_spalten;
}

// A single insert reports no columns; its returned row goes to the connection as the last
// insertion instead.
void PostgresStatement::spaltenLesen(const PGresult* res) const {
    m_spalten.clear();
    const int anzahl = m_anweisung.einzelEinfuegung ? 0 : PQnfields(res);
    for (int i = 0; i < anzahl; ++i) {
        Spalte spalte;
        const QString name = QString::fromUtf8(PQfname(res, i));
        spalte.tabelle = PQftable(res, i);
        spalte.tabellenSpalte = PQftablecol(res, i);
        // As written in the statement; else as its table or view names it.
        spalte.name = m_anweisung.schreibweisen.value(name);
        if (spalte.name.isEmpty() && spalte.tabelle != InvalidOid && spalte.tabellenSpalte > 0)
            spalte.name =
                m_verbindung.relation(spalte.tabelle).spalten.value(spalte.tabellenSpalte - 1);
        if (spalte.name.isEmpty())
            spalte.name = m_verbindung.spaltenSchreibweise(name);
        spalte.typ = PQftype(res, i);
        // Only columns taken straight from a table or view get a kind. Computed columns stay Roh,
        // and roh() then reads them by their result type alone.
        if (spalte.tabelle != InvalidOid && spalte.tabellenSpalte > 0) {
            const auto& arten = m_verbindung.spaltenArten(spalte.tabelle);
            spalte.art = arten.value(spalte.tabellenSpalte - 1, Spaltenart::Roh);
        }
        m_spalten.push_back(spalte);
    }
    m_spaltenBekannt = true;
}

QString PostgresStatement::columnTable(int column) const {
    const Spalte& spalte = spalten()[column];
    if (spalte.tabelle == InvalidOid)
        return QString();
    const auto& relation = m_verbindung.relation(spalte.tabelle);
    return relation.tabelle ? relation.name : QString();
}

QString PostgresStatement::columnOrigin(int column) const {
    const Spalte& spalte = spalten()[column];
    if (spalte.tabelle == InvalidOid || spalte.tabellenSpalte <= 0)
        return QString();
    const auto& relation = m_verbindung.relation(spalte.tabelle);
    return relation.tabelle ? relation.spalten.value(spalte.tabellenSpalte - 1) : QString();
}

void PostgresStatement::ausfuehren() {
    // nachLogisch maps each server placeholder position to a 1-based logical parameter. A
    // parameter used twice therefore fills two positions with the same value.
    const int anzahl = int(m_anweisung.nachLogisch.size());
    std::vector<QByteArray> texte(static_cast<size_t>(anzahl));
    std::vector<const char*> werte(size_t(anzahl), nullptr);
    std::vector<int> laengen(size_t(anzahl), 0);
    for (int i = 0; i < anzahl; ++i) {
        const QVariant& wert = m_werte[size_t(m_anweisung.nachLogisch[i] - 1)];
        // An unset or null value leaves a null pointer at its position, which is sent as SQL NULL.
        if (!wert.isValid() || wert.isNull())
            continue;
        QByteArray& text = texte[size_t(i)];
        switch (wert.typeId()) {
        case QMetaType::Bool:
            // Booleans go as "1" and "0".
            text = wert.toBool() ? "1" : "0";
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // The shortest text that reads back as the same double. For example, 0.1 is sent as
            // "0.1".
            text = QByteArray::number(wert.toDouble(), 'g', QLocale::FloatingPointShortest);
            break;
        case QMetaType::QDate:
            text = wert.toDate().toString(Qt::ISODate).toUtf8();
            break;
        case QMetaType::QDateTime:
            // Milliseconds and any time zone are dropped.
            text = wert.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8();
            break;
        case QMetaType::QTime: {
            const QTime zeit = wert.toTime();
            // A time with zero seconds is sent without them. For example, 09:30:00 becomes
            // "09:30", while 09:30:15 stays "09:30:15".
            text = zeit.toString(zeit.second() ? "HH:mm:ss" : "HH:mm").toUtf8();
            break;
        }
        case QMetaType::QByteArray:
            // The hex text form of bytea: a backslash, an x, then two hex digits per byte.
            text = "\\x" + wert.toByteArray().toHex(); // bytea's text form
            break;
        default:
            text = wert.toString().toUtf8();
        }
        werte[size_t(i)] = text.constData();
        laengen[size_t(i)] = int(text.size());
    }
    // A parameter standing alone in the select list gets its value's type (see alsAusgabe).
    std::vector<Oid> typen;
    for (int i = 0; i < anzahl; ++i) {
        if (!m_anweisung.alsAusgabe.value(i))
            continue;
        typen.resize(size_t(anzahl), 0);
        const QVariant& wert = m_werte[size_t(m_anweisung.nachLogisch[i] - 1)];
        const int typ = wert.isNull() ? QMetaType::UnknownType : wert.typeId();
        // Integer, boolean and short values are typed as int8, and doubles as float8. Any other
        // value, including null, is left with 0 for the server to decide.
        typen[size_t(i)] = typ == QMetaType::Int || typ == QMetaType::LongLong ||
                                   typ == QMetaType::Bool || typ == QMetaType::Short
                               ? OidInt8
                           : typ == QMetaType::Double ? OidFloat8
                                                      : 0;
    }
    // A list of nothing but zeros is emptied, so that it equals the list of the constructor's
    // prepare and causes no new prepare. A parameter that switches from an int to a double between
    // runs does prepare again.
    if (std::all_of(typen.begin(), typen.end(), [](Oid t) { return t == 0; }))
        typen.clear();
    if (typen != m_typen)
        vorbereiten(typen);
    PGconn* conn = m_verbindung.conn();
    // Inside a transaction a failed statement undoes only itself, as on the file: the
    // server would otherwise refuse everything up to the rollback.
    const bool einzelnZuruecknehmbar = m_anweisung.schreibend && m_verbindung.inTransaction();
    Ergebnis res = einzelnZuruecknehmbar
                       ? mitSicherungspunkt(conn, anzahl, werte.data(), laengen.data())
                       : halten(PQexecPrepared(conn, m_name.constData(), anzahl, werte.data(),
                                               laengen.data(), nullptr, 0));
    pruefen(conn, res.get());
    // Any statement run here, a select included, updates the connection's change count.
    m_verbindung.setChanges(QByteArray(PQcmdTuples(res.get())).toInt());
    // A single insert's returned row is kept on the connection, with integers as int when they fit
    // and as qlonglong otherwise, and everything else as text. The result is dropped, so step()
    // returns false and there are no rows to walk.
    if (m_anweisung.einzelEinfuegung) {
        QHash<QString, QVariant> zeile;
        if (PQntuples(res.get()) == 1) {
            m_spaltenBekannt = false;
            for (int i = 0; i < PQnfields(res.get()); ++i) {
                const Oid typ = PQftype(res.get(), i);
                const QByteArray text(PQgetvalue(res.get(), 0, i));
                QVariant wert;
                if (PQgetisnull(res.get(), 0, i))
                    wert = QVariant();
                else if (typ == OidInt2 || typ == OidInt4 || typ == OidInt8)
                    wert = text.toLongLong() >= INT_MIN && text.toLongLong() <= INT_MAX
                               ? QVariant(text.toInt())
                               : QVariant(text.toLongLong());
                else
                    wert = QString::fromUtf8(text);
                zeile.insert(QString::fromUtf8(PQfname(res.get(), i)), wert);
            }
        }
        m_verbindung.setLetzteEinfuegung(std::move(zeile));
        m_ergebnis.reset();
        return;
    }
    // Reading the columns from the result itself saves the describe round trip.
    if (!m_spaltenBekannt)
        spaltenLesen(res.get());
    m_ergebnis = std::move(res);
}

// The statement between a savepoint and its release, sent together in one round trip; when
// it fails, the savepoint is rolled back, so the transaction goes on without it.
Ergebnis PostgresStatement::mitSicherungspunkt(PGconn* conn, int anzahl, const char* const* werte,
                                               const int* laengen) {
    // Sends one statement without parameters into the pipeline and reports whether sending
    // succeeded.
    const auto einfach = [conn](const char* sql) {
        return PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    };
    Ergebnis ergebnis = halten(nullptr);
    // The && chain stops at the first step that fails to send. When nothing is sent, no results
    // are read and ergebnis stays empty.
    const bool gesendet =
        PQenterPipelineMode(conn) == 1 && einfach("SAVEPOINT kv_anweisung") &&
        PQsendQueryPrepared(conn, m_name.constData(), anzahl, werte, laengen, nullptr, 0) == 1 &&
        einfach("RELEASE SAVEPOINT kv_anweisung") && PQpipelineSync(conn) == 1;
    if (gesendet) {
        // One result (and a null) per statement, then the sync.
        int anweisung = 0;
        // PQgetResult gives a null after each statement's results, so counting the nulls numbers
        // them: 0 for the savepoint, 1 for the statement, 2 for the release. The sync result ends
        // the loop.
        for (;;) {
            PGresult* teil = PQgetResult(conn);
            if (!teil) {
                ++anweisung;
                continue;
            }
            const ExecStatusType status = PQresultStatus(teil);
            if (status == PGRES_PIPELINE_SYNC) {
                PQclear(teil);
                break;
            }
            const bool fehler = status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
            // The statement's own result, or the savepoint's failure before it.
            if (!ergebnis && (anweisung == 1 || fehler))
                ergebnis = halten(teil);
            else
                PQclear(teil);
        }
    }
    // Left in every case, including when sending failed part way.
    PQexitPipelineMode(conn);
    const ExecStatusType status = ergebnis ? PQresultStatus(ergebnis.get()) : PGRES_FATAL_ERROR;
    // On failure, the transaction goes back to the savepoint and drops it, so that only this
    // statement is undone and its result is ignored. The caller's pruefen then throws with the
    // kept result, or with the connection's message when none was kept.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        PQclear(PQexec(conn, "ROLLBACK TO SAVEPOINT kv_anweisung; RELEASE SAVEPOINT kv_anweisung"));
    return ergebnis;
}

bool PostgresStatement::step() {
    // Runs only on the first call after construction or reset(). Later calls only advance through
    // the kept rows.
    if (!m_ausgefuehrt) {
        m_ausgefuehrt = true;
        m_zeile = -1;
        ausfuehren();
    }
    if (!m_ergebnis)
        return false;
    ++m_zeile;
    return m_zeile < PQntuples(m_ergebnis.get());
}

// A missing result, a row outside the result, or NULL all give a default-constructed value. It
// reads m_spalten directly, which ausfuehren filled before any row was reached.
Rohwert PostgresStatement::roh(int column, Textspeicher* speicher) const {
    Rohwert wert;
    if (!m_ergebnis || m_zeile < 0 || m_zeile >= PQntuples(m_ergebnis.get()) ||
        PQgetisnull(m_ergebnis.get(), m_zeile, column))
        return wert;
    const char* text = PQgetvalue(m_ergebnis.get(), m_zeile, column);
    const int laenge = PQgetlength(m_ergebnis.get(), m_zeile, column);
    const Spalte& spalte = m_spalten[size_t(column)];
    const Spaltenart art = spalte.art;
    // Columns of these kinds keep their text whatever the result type is, so for example a Datum
    // column's value passes on as its ISO text.
    const bool alsText = art == Spaltenart::Text || art == Spaltenart::Datum ||
                         art == Spaltenart::DatumZeit || art == Spaltenart::Uhrzeit;
    const Oid typ = spalte.typ;
    if (!alsText && (typ == OidInt2 || typ == OidInt4 || typ == OidInt8 || typ == OidOid)) {
        wert.art = Rohwert::Ganzzahl;
        wert.ganzzahl = QByteArray::fromRawData(text, laenge).toLongLong();
    } else if (!alsText && typ == OidBool) {
        wert.art = Rohwert::Ganzzahl;
        // The server sends booleans as 't' or 'f'; 't' gives 1 and anything else gives 0.
        wert.ganzzahl = *text == 't' ? 1 : 0;
    } else if (!alsText && (typ == OidFloat4 || typ == OidFloat8 || typ == OidNumeric)) {
        const QByteArray zahl = QByteArray::fromRawData(text, laenge);
        // A sum of whole numbers comes as numeric without a point: a whole number, as
        // the file gives it.
        if (typ == OidNumeric && !zahl.contains('.')) {
            wert.art = Rohwert::Ganzzahl;
            wert.ganzzahl = zahl.toLongLong();
        } else {
            wert.art = Rohwert::Gleitkomma;
            wert.gleitkomma = zahl.toDouble();
        }
    } else {
        wert.art = typ == OidBytea ? Rohwert::Bytes : Rohwert::Text;
        if (typ == OidBytea) {
            // Bytes arrive escaped in text form; kept unescaped by the result's own copy.
            size_t ausLaenge = 0;
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &ausLaenge);
            const QByteArray kopie(reinterpret_cast<const char*>(bytes), qsizetype(ausLaenge));
            PQfreemem(bytes);
            wert.laenge = int(kopie.size());
            // The decoded bytes go into the caller's store when there is one, and otherwise into
            // the connection's store until it closes.
            wert.daten = speicher ? speicher->ablegen(kopie.constData(), wert.laenge)
                                  : m_verbindung.bytesAblegen(kopie);
            return wert;
        }
        wert.laenge = laenge;
        // Without a store the pointer leads into m_ergebnis, so it holds only until the next run,
        // reset() or destruction of the statement.
        wert.daten = speicher ? speicher->ablegen(text, laenge) : text;
    }
    return wert;
}

// The server has no row identity that survives an update: a writable result needs the
// table's declared key (every table of the program has one).
std::optional<Zeilenkennung> PostgresConnection::identifyRows(const QString& sql) {
    // The third argument is an empty QString.
    return ZeilenkennungErmitteln(*this, sql, QString());
}

} // namespace

std::unique_ptr<Connection> openPostgres(const QString& verbindungstext, int lockWaitMs) {
    // The connection string is passed as it stands, in UTF-8.
    PGconn* conn = PQconnectdb(verbindungstext.toUtf8().constData());
    if (!conn)
        throw DbError(Fehlernummer::DateiNichtGefunden,
                      "Der Datenbankserver ist nicht erreichbar.");
    // Taken into ownership before the status is checked, so that every throw below still closes
    // the connection.
    auto verbindung = std::make_unique<PostgresConnection>(conn);
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString grund = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        // The failure is classified by phrases in the English text of the connection error.
        // Anything not matched is reported as an unreachable server.
        if (grund.contains("password") || grund.contains("authentication") ||
            grund.contains("no pg_hba.conf entry"))
            throw DbError(Fehlernummer::FalschesKennwort,
                          "Die Anmeldung am Datenbankserver wurde abgelehnt (" + grund + ")");
        if (grund.contains("database") && grund.contains("does not exist"))
            throw DbError(Fehlernummer::DateiNichtGefunden,
                          "Die Datenbank gibt es auf dem Server nicht (" + grund + ")");
        throw DbError(Fehlernummer::DateiNichtGefunden,
                      "Der Datenbankserver ist nicht erreichbar (" + grund + ")");
    }
    // Every text this file sends or reads is UTF-8, so the session is switched to it before
    // anything else.
    PQsetClientEncoding(conn, "UTF8");
    // A negative wait selects the default of 15000 ms.
    verbindung->sitzungEinrichten(lockWaitMs >= 0 ? lockWaitMs : SperrWartezeitMs);
    // Loaded once here, and again after each script that defines tables or columns.
    verbindung->schreibweisenLaden();
    return verbindung;
}

} // namespace kalvento::data
