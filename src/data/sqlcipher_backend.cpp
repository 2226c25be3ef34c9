// The SQLCipher engine behind the record layer: opening with the key and fixed cipher
// parameters, value conversion by declared type, and engine errors mapped to the
// program's error numbers.

#include "backend.h"
#include "dberror.h"
#include "geld.h"
#include "textvergleich.h"
#include "wertumwandlung.h"
#include "zeilenkennung.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace kalvento::data {
namespace {

// How long an operation waits for another process to release the file before it gives up
// with 3051. Long enough for another workstation's write to end, short enough that a
// stuck lock is reported.
constexpr int BusyWartezeitMs = 15000;
// The first pauses are short, so a lock released quickly is taken at once; they grow to a
// cap, so a long wait does not keep the processor busy. The cap stays small: a waiter
// that sleeps long misses the gaps of a process writing in quick succession.
constexpr int ErstePauseMs = 1;
constexpr int LaengstePauseMs = 8;

int pauseFor(int tries) {
    return tries >= 3 ? LaengstePauseMs : std::min(ErstePauseMs << tries, LaengstePauseMs);
}

// Waiting for another process's lock with backoff. The waited time is counted from the
// pauses so far (tries is the number of earlier calls for the same lock).
int waitForLock(void*, int tries) {
    int gewartet = 0;
    for (int i = 0; i < std::min(tries, 3); ++i)
        gewartet += pauseFor(i);
    if (tries > 3)
        gewartet += (tries - 3) * LaengstePauseMs;
    if (gewartet >= BusyWartezeitMs)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseFor(tries)));
    return 1;
}

QString engineText(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// An engine failure as the program's error: classified by the engine's result codes. Only
// where the engine gives one code for several causes (SQLITE_ERROR for a missing table, a
// missing column and a syntax error alike) does its message text tell them apart.
DbError engineError(int extended, const QString& text) {
    const int primary = extended & 0xff;
    auto fehler = [&](int nummer, const QString& deutsch) {
        return DbError(nummer, deutsch + " (" + text + ")", primary, extended);
    };
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return fehler(Fehlernummer::DoppelterSchluessel,
                      "Doppelter Schlüssel: der Wert ist bereits vorhanden");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return fehler(Fehlernummer::KopfsatzFehlt, "Ein zugehöriger Datensatz ist erforderlich");
    case SQLITE_CONSTRAINT_NOTNULL:
        return fehler(Fehlernummer::PflichtwertFehlt, "Ein Pflichtwert fehlt");
    case SQLITE_CONSTRAINT_CHECK:
        return fehler(Fehlernummer::WertAusserhalbBereich,
                      "Der Wert liegt außerhalb des erlaubten Bereichs");
    case SQLITE_CONSTRAINT_TRIGGER:
        // A rule of the database (sperren.sql) refused the change; its text is the German
        // sentence for the user.
        return DbError(Fehlernummer::LoeschenVerweigert, text, primary, extended);
    default:
        break;
    }
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return fehler(Fehlernummer::DateiGesperrt,
                      "Die Datenbank ist von einem anderen Prozess gesperrt");
    case SQLITE_NOTADB:
        return DbError(Fehlernummer::FalschesKennwort,
                       "Das Datenbankkennwort ist falsch oder die Datei ist keine Datenbank",
                       primary, extended);
    case SQLITE_CANTOPEN:
        return fehler(Fehlernummer::DateiGesperrt, "Die Datenbankdatei kann nicht geöffnet werden");
    case SQLITE_CONSTRAINT:
        return fehler(Fehlernummer::GueltigkeitsregelVerletzt,
                      "Eine Gültigkeitsregel wurde verletzt");
    case SQLITE_READONLY:
        return fehler(Fehlernummer::NichtAktualisierbar, "Die Datenbank ist schreibgeschützt");
    case SQLITE_MISMATCH:
        return fehler(3464, "Datentypen unverträglich");
    case SQLITE_TOOBIG:
        return fehler(Fehlernummer::WertAusserhalbBereich, "Der Wert ist zu groß");
    case SQLITE_ERROR:
        if (text.startsWith("no such table"))
            return fehler(Fehlernummer::TabelleNichtGefunden,
                          "Tabelle oder Abfrage nicht gefunden");
        if (text.startsWith("no such column"))
            return fehler(Fehlernummer::ZuWenigParameter,
                          "Unbekannte Spalte oder fehlender Parameter");
        if (text.contains("syntax error") || text.contains("incomplete input"))
            return fehler(Fehlernummer::SyntaxFehler, "Syntaxfehler in der Abfrage");
        break;
    default:
        break;
    }
    return fehler(Fehlernummer::DatenbankFehler, "Datenbankfehler");
}

[[noreturn]] void throwEngineError(sqlite3* db, int rc) {
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    throw engineError(extended, db ? engineText(db) : QString::fromUtf8(sqlite3_errstr(rc)));
}

class SqlCipherStatement final : public Statement {
public:
    SqlCipherStatement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {
        const int n = sqlite3_column_count(stmt);
        m_kinds.reserve(n);
        for (int i = 0; i < n; ++i)
            m_kinds.push_back(ArtAusDeklariertemTyp(sqlite3_column_decltype(stmt, i)));
    }
    ~SqlCipherStatement() override { sqlite3_finalize(m_stmt); }

    int parameterCount() const override { return sqlite3_bind_parameter_count(m_stmt); }
    QString parameterName(int index) const override {
        return QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, index));
    }
    void bind(int index, const QVariant& value) override {
        int rc = SQLITE_OK;
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::UChar:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
                break;
            case QMetaType::QDate:
                rc = bindText(index, value.toDate().toString(Qt::ISODate));
                break;
            case QMetaType::QDateTime:
                rc = bindText(index, value.toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
                break;
            case QMetaType::QTime: {
                const QTime t = value.toTime();
                rc = bindText(index, t.toString(t.second() ? "HH:mm:ss" : "HH:mm"));
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            default:
                rc = bindText(index, value.toString());
            }
        }
        if (rc != SQLITE_OK)
            throwEngineError(m_db, rc);
    }
    bool step() override {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        sqlite3_reset(m_stmt);
        throwEngineError(m_db, rc);
    }
    void reset() override {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    int columnCount() const override { return int(m_kinds.size()); }
    QString columnName(int column) const override {
        return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
    }
    QString columnTable(int column) const override {
        return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
    }
    QString columnOrigin(int column) const override {
        return QString::fromUtf8(sqlite3_column_origin_name(m_stmt, column));
    }
    Spaltenart columnKind(int column) const override { return m_kinds[column]; }

    QVariant value(int column) const override {
        return RohwertUmwandeln(roh(column, nullptr), m_kinds[column]);
    }
    void readRawRow(int first, int count, Rohwert* out, Textspeicher& speicher) const override {
        for (int i = 0; i < count; ++i)
            out[i] = roh(first + i, &speicher);
    }

private:
    // The stored value; a text or bytes point into the engine's buffer unless speicher
    // keeps a copy.
    Rohwert roh(int column, Textspeicher* speicher) const {
        Rohwert wert;
        int type = sqlite3_column_type(m_stmt, column);
        // Texts, dates and times are read as text whatever was stored, as the engine
        // renders it (a number in a text column reads as its digits).
        const Spaltenart art = m_kinds[column];
        if (type != SQLITE_NULL && (art == Spaltenart::Text || art == Spaltenart::Datum ||
                                    art == Spaltenart::DatumZeit || art == Spaltenart::Uhrzeit))
            type = SQLITE_TEXT;
        switch (type) {
        case SQLITE_INTEGER:
            wert.art = Rohwert::Ganzzahl;
            wert.ganzzahl = sqlite3_column_int64(m_stmt, column);
            break;
        case SQLITE_FLOAT:
            wert.art = Rohwert::Gleitkomma;
            wert.gleitkomma = sqlite3_column_double(m_stmt, column);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = type == SQLITE_TEXT;
            const void* daten = text ? static_cast<const void*>(sqlite3_column_text(m_stmt, column))
                                     : sqlite3_column_blob(m_stmt, column);
            wert.art = text ? Rohwert::Text : Rohwert::Bytes;
            wert.laenge = sqlite3_column_bytes(m_stmt, column);
            wert.daten = static_cast<const char*>(daten);
            if (speicher)
                wert.daten = speicher->ablegen(wert.daten, wert.laenge);
            break;
        }
        default:
            break;
        }
        return wert;
    }

    int bindText(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
    std::vector<Spaltenart> m_kinds;
};

// Collation NOCASE replaced: letter case is folded for umlauts too ("müller" = "Müller").
int nocaseCollation(void*, int lenA, const void* a, int lenB, const void* b) {
    return TexteVergleichen(static_cast<const char*>(a), lenA, static_cast<const char*>(b), lenB);
}

// LIKE with the same case folding; "%" any run, "_" one character, optional ESCAPE.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (!pattern || !text) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const auto* esc = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        const QString escText = QString::fromUtf8(esc ? esc : "");
        if (escText.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escText.at(0);
    }
    sqlite3_result_int(
        ctx, MusterPasst(QString::fromUtf8(pattern), QString::fromUtf8(text), escape) ? 1 : 0);
}

// kv_cent(a, b, ...): the exact decimal product of the factors as whole cents, rounded once
// half away from zero (Geld::produkt). The stored queries value invoices with it, so a
// total in SQL has the same cents as the invoicing code. Null when a factor is Null.
void centFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc > 6) {
        sqlite3_result_error(ctx, "kv_cent: at most six factors", -1);
        return;
    }
    Dezimal faktoren[6];
    try {
        for (int i = 0; i < argc; ++i) {
            switch (sqlite3_value_numeric_type(argv[i])) {
            case SQLITE_NULL:
                sqlite3_result_null(ctx);
                return;
            case SQLITE_INTEGER:
                faktoren[i] = Dezimal(sqlite3_value_int64(argv[i]));
                break;
            case SQLITE_FLOAT:
                faktoren[i] = Dezimal::ausDouble(sqlite3_value_double(argv[i]));
                break;
            default:
                sqlite3_result_error(ctx, "kv_cent: factor is not a number", -1);
                return;
            }
        }
        const Geld ergebnis = Geld::produkt(std::span<const Dezimal>(faktoren, std::size_t(argc)));
        sqlite3_result_int64(ctx, ergebnis.cent());
    } catch (const std::exception& fehler) {
        sqlite3_result_error(ctx, fehler.what(), -1);
    }
}

void applyCipherSettings(sqlite3* db);

class SqlCipherConnection final : public Connection {
public:
    SqlCipherConnection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}
    ~SqlCipherConnection() override { sqlite3_close_v2(m_db); }

    std::unique_ptr<Statement> prepare(const QString& sql) override {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
        if (rc != SQLITE_OK)
            throwEngineError(m_db, rc);
        if (!stmt)
            throw DbError(Fehlernummer::SyntaxFehler, "Leere SQL-Anweisung");
        return std::make_unique<SqlCipherStatement>(m_db, stmt);
    }
    void executeScript(const QString& sql) override {
        m_keys.clear(); // a script may change the schema
        char* message = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        sqlite3_free(message);
        if (rc != SQLITE_OK)
            throwEngineError(m_db, rc);
    }
    int changes() const override { return sqlite3_changes(m_db); }
    bool inTransaction() const override { return sqlite3_get_autocommit(m_db) == 0; }
    QString path() const override { return m_path; }
    QVariant convert(const Rohwert& wert, Spaltenart art) const override {
        return RohwertUmwandeln(wert, art);
    }

    QString relationName(const QString& name) override {
        auto lookup = prepare("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                              "AND name = ? COLLATE NOCASE");
        lookup->bind(1, name);
        return lookup->step() ? lookup->value(0).toString() : QString();
    }
    bool isView(const QString& name) override {
        auto lookup =
            prepare("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE");
        lookup->bind(1, name);
        return lookup->step();
    }
    QStringList columnNames(const QString& table) override {
        QStringList names;
        auto info = prepare("PRAGMA table_info(" + quoteIdentifier(table) + ")");
        while (info->step())
            names << info->value(1).toString();
        return names;
    }
    QStringList primaryKey(const QString& table) override {
        const QString cacheKey = table.toLower();
        if (auto it = m_keys.constFind(cacheKey); it != m_keys.cend())
            return it.value();
        QMap<int, QString> byPosition;
        auto info = prepare("PRAGMA table_info(" + quoteIdentifier(table) + ")");
        while (info->step()) {
            const int position = info->value(5).toInt();
            if (position > 0)
                byPosition.insert(position, info->value(1).toString());
        }
        const QStringList keys = byPosition.values();
        m_keys.insert(cacheKey, keys);
        return keys;
    }
    QString quoteIdentifier(const QString& name) const override {
        return '"' + QString(name).replace('"', "\"\"") + '"';
    }

    std::optional<Zeilenkennung> identifyRows(const QString& sql) override {
        return ZeilenkennungErmitteln(*this, sql, QStringLiteral("_rowid_"));
    }
    QVariantList insertedKey(const Zeilenkennung& kennung) override {
        const qint64 rowid = sqlite3_last_insert_rowid(m_db);
        if (kennung.keys.isEmpty())
            return {rowid};
        QStringList columns;
        for (const QString& key : kennung.keys)
            columns << quoteIdentifier(key);
        auto select = prepare("SELECT " + columns.join(", ") + " FROM " +
                              quoteIdentifier(kennung.table) + " WHERE _rowid_ = ?");
        select->bind(1, rowid);
        QVariantList key;
        if (select->step())
            for (int i = 0; i < columns.size(); ++i)
                key << select->value(i);
        return key;
    }

    void beginTransaction(bool write) override {
        executeStatement(write ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    void commit() override { executeStatement("COMMIT"); }
    void rollback() override { executeStatement("ROLLBACK"); }
    void savepoint(const QString& name) override {
        executeStatement("SAVEPOINT " + quoteIdentifier(name));
    }
    void releaseSavepoint(const QString& name) override {
        executeStatement("RELEASE SAVEPOINT " + quoteIdentifier(name));
    }
    void rollbackToSavepoint(const QString& name) override {
        executeStatement("ROLLBACK TO SAVEPOINT " + quoteIdentifier(name));
    }
    bool forceRollback() noexcept override {
        if (sqlite3_get_autocommit(m_db))
            return true;
        if (sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        // Statements still running hold the transaction: stop them all, then try again.
        for (sqlite3_stmt* stmt = sqlite3_next_stmt(m_db, nullptr); stmt;
             stmt = sqlite3_next_stmt(m_db, stmt))
            sqlite3_reset(stmt);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return sqlite3_get_autocommit(m_db) != 0;
    }

    QStringList tableNames() override {
        QStringList namen;
        auto stmt = prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                            "substr(name, 1, 7) <> 'sqlite_' ORDER BY name");
        while (stmt->step())
            namen << stmt->value(0).toString();
        return namen;
    }

    QString checkIntegrity() override {
        QStringList befund;
        auto stmt = prepare("PRAGMA integrity_check");
        while (stmt->step())
            befund << stmt->value(0).toString();
        return befund == QStringList{"ok"} ? QString() : befund.join('\n');
    }

    void backupInto(const QString& targetPath, const QString& password) override {
        sqlite3* ziel = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(targetPath).constData(), &ziel,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        // Closes the target on every way out; the caller removes a half-written file.
        std::unique_ptr<sqlite3, int (*)(sqlite3*)> schliessen(ziel, sqlite3_close_v2);
        if (rc != SQLITE_OK)
            throwEngineError(ziel, rc);
        const QByteArray key = password.toUtf8();
        sqlite3_key(ziel, key.constData(), int(key.size()));
        applyCipherSettings(ziel);
        // A new file that only counts once it was checked and renamed: it needs no journal,
        // and the caller syncs it before the rename.
        rc = sqlite3_exec(ziel, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr,
                          nullptr, nullptr);
        if (rc != SQLITE_OK)
            throwEngineError(ziel, rc);
        sqlite3_backup* sicherung = sqlite3_backup_init(ziel, "main", m_db, "main");
        if (!sicherung)
            throwEngineError(ziel, sqlite3_errcode(ziel));
        rc = sqlite3_backup_step(sicherung, -1);
        const int ende = sqlite3_backup_finish(sicherung);
        if (rc != SQLITE_DONE)
            throwEngineError(ziel, rc);
        if (ende != SQLITE_OK)
            throwEngineError(ziel, ende);
        // The copy is this process's own file: compacting it cannot disturb anybody. It is
        // compacted when the free pages make up a twentieth of it or more; below that the
        // rebuild would cost more time than it saves space.
        const auto zahl = [ziel](const char* pragma) {
            sqlite3_stmt* stmt = nullptr;
            qint64 wert = 0;
            if (sqlite3_prepare_v2(ziel, pragma, -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                wert = sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
            return wert;
        };
        if (zahl("PRAGMA freelist_count") * 20 >= zahl("PRAGMA page_count")) {
            rc = sqlite3_exec(ziel, "VACUUM", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                throwEngineError(ziel, rc);
        }
        rc = sqlite3_close(schliessen.release());
        if (rc != SQLITE_OK)
            throw DbError(Fehlernummer::DatenbankFehler,
                          "Die Sicherungsdatei kann nicht geschlossen werden: " + targetPath);
    }

private:
    void executeStatement(const QString& sql) {
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throwEngineError(m_db, rc);
    }
    sqlite3* m_db;
    QString m_path;
    QHash<QString, QStringList> m_keys; // primary key per lower-case table name
};

void applyCipherSettings(sqlite3* db) {
    // Fixed cipher parameters, so that a newer SQLCipher opens the same file
    // (unknown pragmas are ignored by the older one).
    sqlite3_exec(db,
                 "PRAGMA cipher_page_size = 4096;"
                 "PRAGMA kdf_iter = 64000;"
                 "PRAGMA cipher_hmac_algorithm = HMAC_SHA1;"
                 "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;",
                 nullptr, nullptr, nullptr);
}

} // namespace

std::unique_ptr<Connection> openSqlCipher(const QString& path, const QString& password, bool create,
                                          int lockWaitMs) {
    if (!create && !QFileInfo(path).isFile())
        throw DbError(Fehlernummer::DateiNichtGefunden,
                      "Die Datenbankdatei wurde nicht gefunden: " + path);
    if (password.isEmpty())
        throw DbError(Fehlernummer::FalschesKennwort, "Es wurde kein Datenbankkennwort angegeben");
    sqlite3* db = nullptr;
    // The program works on one thread: the engine's per-call locking is not needed.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw DbError(Fehlernummer::DateiGesperrt,
                      "Die Datenbankdatei kann nicht geöffnet werden: " + path);
    }
    auto connection = std::make_unique<SqlCipherConnection>(db, path);
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    applyCipherSettings(db);
    if (lockWaitMs >= 0)
        sqlite3_busy_timeout(db, lockWaitMs);
    else
        sqlite3_busy_handler(db, waitForLock, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, nocaseCollation);
    const int fn = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, fn, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, fn, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "kv_cent", -1, fn, nullptr, centFunction, nullptr, nullptr);
    // Reading the schema proves the key; a wrong password reads as "not a database".
    // 32 MB of page cache keep the stored queries' indexes decrypted between calls.
    rc = sqlite3_exec(db,
                      "SELECT count(*) FROM sqlite_master; PRAGMA foreign_keys = ON;"
                      "PRAGMA cache_size = -32768;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwEngineError(db, rc);
    return connection;
}

} // namespace kalvento::data
