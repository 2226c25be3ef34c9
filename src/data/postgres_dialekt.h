#pragma once
// The program writes its SQL once, in the local file's dialect. For the PostgreSQL server
// it is translated here: placeholders, the few functions, collations and declared types
// that differ, and the schema scripts (tables, views, indexes, refusing triggers, the
// version pragma).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvento::data::pg {

// The SQLSTATE of a change a rule of the database refuses (a trigger of sperren.sql); its
// message is the rule's German sentence.
constexpr const char* RegelVerweigert = "KV320";

// A statement for the server. Every occurrence of a placeholder is a $n of its own (so the
// server infers each one's type from its own context); nachLogisch maps $n (0-based) to
// the program's 1-based parameter, as the file numbers them: each "?" is a new one, a
// name keeps its number wherever it appears again.
struct Anweisung {
    QString sql;
    QVector<int> nachLogisch;
    // Per $n: it stands alone in the select list ("SELECT :prmJahr AS Jahr"). The server
    // would give it back as text; its value's own type is given to the server instead.
    QVector<bool> alsAusgabe;
    QStringList parameterNamen; // per program parameter: ":name", or empty for "?"
    // Spellings of the names the statement uses, by lower case: the server folds unquoted
    // names to lower case, the program reads them as written.
    QHash<QString, QString> schreibweisen;
    bool einzelEinfuegung = false; // INSERT ... VALUES/DEFAULT VALUES: the new row is returned
    bool schreibend = false;       // INSERT, UPDATE or DELETE
};

Anweisung Uebersetzen(const QString& sql);

// A schema or data script split into statements, each translated. Names of tables and
// views, and of their columns, are collected in schreibweisen ('t' or 'c' + lower case ->
// spelling) for the server's catalogue of spellings.
struct Skript {
    QStringList anweisungen;
    QHash<QString, QString> tabellen; // lower case -> spelling
    QHash<QString, QString> spalten;
    // "relation.column" in lower case -> spelling of the column in that table or view
    QHash<QString, QString> spaltenJeRelation;
    bool legtTabellenAn = false;
};

Skript SkriptUebersetzen(const QString& skript);

// What a database needs before the first table of the program: the extension for texts
// compared without letter case, the declared types as domains, the functions of the file's
// dialect the stored queries use, the version row and the catalogue of spellings.
QString Grundausstattung();

} // namespace kalvento::data::pg
