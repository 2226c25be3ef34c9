/*
 * Translates SQL written in the file engine's dialect into SQL for the PostgreSQL server, both
 * single statements and whole schema scripts. zerlegen cuts text into tokens that keep their
 * source text, and Uebersetzen walks them once, rewriting dialect forms, renumbering placeholders
 * as $1, $2 … and recording how names are spelled. SkriptUebersetzen splits a script at
 * semicolons, keeping trigger bodies whole, and hands CREATE TABLE, VIEW, INDEX and refusing
 * triggers to their own translators, which fill one Skript with statements and name spellings. The
 * translated SQL relies on domains, tables and functions (kv_ganzzahl, kv_zaehler_nachziehen,
 * kv_schemaversion and others) that Grundausstattung creates, so that script must run on the
 * server first.
 */
#include "postgres_dialekt.h"

#include "dberror.h"

#include <QRegularExpression>
#include <QSet>

namespace kalvento::data::pg {
namespace {

// A piece of SQL: art is its kind and text its exact source text, except that a '?' placeholder
// carries an empty text, which Uebersetzen reads as a parameter without a name.
struct Token {
    enum Art { Wort, Platzhalter, Text, Bezeichner, Leer, Zeichen };
    Art art;
    QString text;
};

// Letters and '_' may start a word or a named placeholder, while digits may only continue one
// (wortZeichen), so "2a" becomes a number token and not a word.
bool wortAnfang(QChar c) {
    return c.isLetter() || c == '_';
}
bool wortZeichen(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

// Splits SQL into words, placeholders, string literals, quoted names, blanks (comments
// included) and single characters. Nothing is lost: the texts joined give the input.
QVector<Token> zerlegen(const QString& sql) {
    QVector<Token> tokens;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const int start = i;
        // A run of blanks becomes one Leer token holding the whole run, so output built from the
        // tokens keeps the original spacing.
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            tokens.push_back({Token::Leer, sql.mid(start, i - start)});
        } else if (c == '-' && i + 1 < n && sql.at(i + 1) == '-') {
            while (i < n && sql.at(i) != '\n')
                ++i;
            tokens.push_back({Token::Leer, sql.mid(start, i - start)});
        } else if (c == '/' && i + 1 < n && sql.at(i + 1) == '*') {
            // An unclosed block comment takes the rest of the input as blank.
            const int ende = int(sql.indexOf("*/", i + 2));
            i = ende < 0 ? n : ende + 2;
            tokens.push_back({Token::Leer, sql.mid(start, i - start)});
        } else if (c == '\'' || c == '"' || c == '[' || c == '`') {
            // Strings and quoted names run to their closing character, and a doubled closer is an
            // escape that stays inside, so 'it''s' is one token. For brackets the first ']' always
            // ends the name. A missing closer makes the token reach the end of the input.
            const QChar schluss = c == '[' ? QChar(']') : c;
            ++i;
            while (i < n) {
                if (sql.at(i) == schluss) {
                    if (schluss != ']' && i + 1 < n && sql.at(i + 1) == schluss) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // Single quotes give a string literal; double quotes, brackets and backticks give a
            // quoted name.
            tokens.push_back(
                {c == '\'' ? Token::Text : Token::Bezeichner, sql.mid(start, i - start)});
        } else if (c == '?') {
            ++i;
            while (i < n && sql.at(i).isDigit())
                ++i;
            tokens.push_back({Token::Platzhalter, QString()});
        } else if ((c == ':' || c == '@' || c == '$') && i + 1 < n && wortAnfang(sql.at(i + 1))) {
            ++i;
            while (i < n && wortZeichen(sql.at(i)))
                ++i;
            tokens.push_back({Token::Platzhalter, sql.mid(start, i - start)});
        } else if (wortAnfang(c)) {
            while (i < n && wortZeichen(sql.at(i)))
                ++i;
            tokens.push_back({Token::Wort, sql.mid(start, i - start)});
        } else if (c.isDigit()) {
            while (i < n && (wortZeichen(sql.at(i)) || sql.at(i) == '.'))
                ++i;
            tokens.push_back({Token::Zeichen, sql.mid(start, i - start)});
        } else {
            ++i;
            tokens.push_back({Token::Zeichen, QString(c)});
        }
    }
    return tokens;
}

// The name inside quotes or brackets.
QString entklammert(const QString& bezeichner) {
    // With fewer than two characters there are no quotes to strip. Only double-quoted names have
    // their doubled quotes unescaped; text in brackets or backticks is taken as it stands.
    if (bezeichner.size() < 2)
        return bezeichner;
    QString innen = bezeichner.mid(1, bezeichner.size() - 2);
    if (bezeichner.startsWith('"'))
        innen.replace("\"\"", "\"");
    return innen;
}

// A name as the server keeps the program's unquoted names: in lower case.
QString serverName(const QString& name) {
    // Kunde becomes "kunde", and a quote inside the name is doubled so the result stays one quoted
    // name.
    return '"' + name.toLower().replace('"', "\"\"") + '"';
}

// Quotes a text as a string literal and doubles any inner single quote: it's gives 'it''s'.
QString literal(const QString& text) {
    return '\'' + QString(text).replace('\'', "''") + '\'';
}

// Matches a word token without regard to case. Quoted names and strings never match, so a quoted
// column named "select" is not taken for the keyword.
bool istWort(const Token& t, const char* wort) {
    return t.art == Token::Wort && t.text.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0;
}

// Index of the next token that is not blank, from i on; size when there is none.
int naechstes(const QVector<Token>& tokens, int i) {
    while (i < tokens.size() && tokens[i].art == Token::Leer)
        ++i;
    return i;
}

// Returns up to anzahl leading words in upper case, skipping blanks and comments and stopping at
// the first token that is not a word. For example, "create unique index" with 3 gives CREATE,
// UNIQUE, INDEX, while "(SELECT" gives an empty list.
QStringList ersteWoerter(const QVector<Token>& tokens, int anzahl) {
    QStringList woerter;
    for (const Token& t : tokens) {
        if (t.art == Token::Leer)
            continue;
        if (t.art != Token::Wort || woerter.size() == anzahl)
            break;
        woerter << t.text.toUpper();
    }
    return woerter;
}

// The range checks of the file test the stored type as well; the server's column types
// refuse a value of the wrong type by themselves.
QString typpruefungenEntfernen(QString text) {
    // Drops a leading "typeof(x) = 'integer' AND " so that only the range remains: CHECK
    // (typeof(menge) = 'integer' AND menge >= 0) becomes CHECK (menge >= 0).
    static const QRegularExpression ganzzahlUnd(
        "typeof\\s*\\(\\s*[\"\\w]+\\s*\\)\\s*=\\s*'integer'\\s+AND\\s+",
        QRegularExpression::CaseInsensitiveOption);
    // A "typeof(x) IN (...)" test becomes TRUE. The list may not hold a ')', because the pattern
    // ends at the first one.
    static const QRegularExpression typListe(
        "typeof\\s*\\(\\s*[\"\\w]+\\s*\\)\\s+IN\\s*\\([^)]*\\)",
        QRegularExpression::CaseInsensitiveOption);
    text.replace(ganzzahlUnd, QString());
    text.replace(typListe, "TRUE");
    return text;
}

QString pragmaUebersetzen(const QVector<Token>& tokens) {
    QStringList woerter;
    QString argument;
    for (const Token& t : tokens) {
        if (t.art == Token::Wort)
            woerter << t.text.toLower();
        else if (t.art == Token::Bezeichner)
            argument = entklammert(t.text);
        else if (t.art == Token::Zeichen && t.text.at(0).isDigit())
            argument = t.text;
    }
    if (argument.isEmpty() && woerter.size() > 2)
        argument = woerter.at(2);
    const QString pragma = woerter.value(1);
    const bool zuweisung = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
        return t.art == Token::Zeichen && t.text == "=";
    });
    if (pragma == "user_version")
        return zuweisung
                   ? "UPDATE kv_schemaversion SET version = " + QString::number(argument.toInt())
                   : QStringLiteral("SELECT version AS user_version FROM kv_schemaversion");
    // The table is looked up by its server name inside a string literal. to_regclass gives NULL
    // for an unknown table, which yields no rows rather than an error. A spelling recorded under
    // art 'c' in kv_schreibweisen replaces the lower-case column name, and server types map back
    // to the dialect's type names.
    if (pragma == "table_info")
        // The columns as the file describes them: position, name, declared type, not null,
        // default, place in the primary key (0 when not a key column).
        return QStringLiteral(
                   "SELECT a.attnum - 1 AS cid, "
                   "COALESCE((SELECT s.name FROM kv_schreibweisen s WHERE s.art = 'c' AND "
                   "s.schluessel = a.attname), a.attname) AS name, "
                   "CASE t.typname WHEN 'citext' THEN 'TEXT' WHEN 'text' THEN 'TEXT' "
                   "WHEN 'datum' THEN 'DATE' WHEN 'datumzeit' THEN 'DATETIME' "
                   "WHEN 'uhrzeit' THEN 'TIME' WHEN 'int8' THEN 'INTEGER' "
                   "WHEN 'float8' THEN 'REAL' WHEN 'bytea' THEN 'BLOB' "
                   "ELSE upper(t.typname) END AS type, "
                   "CASE WHEN a.attnotnull THEN 1 ELSE 0 END AS notnull, "
                   "pg_get_expr(d.adbin, d.adrelid) AS dflt_value, "
                   "COALESCE(array_position(i.indkey::int2[], a.attnum) + 1, 0) AS pk "
                   "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                   "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                   "LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND i.indisprimary "
                   "WHERE a.attrelid = to_regclass(%1) AND a.attnum > 0 AND NOT a.attisdropped "
                   "ORDER BY a.attnum")
            .arg(literal(serverName(argument)));
    // Pragmas that tune the file (foreign keys, journal, cache) mean nothing on the server.
    return QStringLiteral("SELECT NULL WHERE FALSE");
}

// Whether the join starting after token i has an ON condition before the next clause.
bool mitBedingung(const QVector<Token>& tokens, int i) {
    // Scans from just after JOIN at the join's own level and counts parentheses, so an ON inside a
    // nested subquery is ignored. If the enclosing parenthesis closes, or another JOIN, WHERE,
    // GROUP, ORDER, UNION or LIMIT comes first, there is no ON. Thus "CROSS JOIN b ON a.x = b.x"
    // gives true and "CROSS JOIN b WHERE …" gives false.
    int tiefe = 0;
    for (; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.text == "(")
            ++tiefe;
        else if (t.text == ")" && --tiefe < 0)
            return false;
        else if (tiefe == 0 && t.art == Token::Wort) {
            const QString wort = t.text.toUpper();
            if (wort == "ON")
                return true;
            if (wort == "JOIN" || wort == "WHERE" || wort == "GROUP" || wort == "ORDER" ||
                wort == "UNION" || wort == "LIMIT")
                return false;
        }
    }
    return false;
}

// Whether the number at token i stands alone as a condition: right after WHERE, ON or
// HAVING, and followed by the end, the next clause or AND/OR.
bool alsBedingung(const QVector<Token>& tokens, int vorher, int i) {
    // vorher is the last non-blank token before the number. "WHERE 0" at the end and "WHERE 1 AND
    // x = 2" qualify. "WHERE 1 = x" does not, because '=' follows, and neither does a number after
    // any other word.
    static const QStringList davor{"WHERE", "ON", "HAVING"};
    static const QStringList danach{"ORDER", "GROUP", "LIMIT", "AND", "OR", "UNION", "HAVING"};
    if (tokens[vorher].art != Token::Wort || !davor.contains(tokens[vorher].text.toUpper()))
        return false;
    const int folgt = naechstes(tokens, i + 1);
    // Nothing follows the number, so it ends the statement and stands alone.
    if (folgt >= tokens.size())
        return true;
    const Token& t = tokens[folgt];
    return t.text == ")" || t.text == ";" ||
           (t.art == Token::Wort && danach.contains(t.text.toUpper()));
}

// For "CAST ( x AS INTEGER )" opening at token auf: the index of the AS token; else -1.
int zuGanzzahl(const QVector<Token>& tokens, int auf) {
    // Starts at the opening parenthesis (tiefe becomes 1) and looks only at words at that depth.
    // AS is remembered, INTEGER or INT as the next word marks the type, and any other word after
    // AS forgets it. On the matching ')' the AS index is returned only when the type followed it:
    // CAST(x AS INTEGER) gives the AS index and CAST(x AS TEXT) gives -1.
    int tiefe = 0, as = -1, typ = -1;
    for (int i = auf; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.text == "(")
            ++tiefe;
        else if (t.text == ")") {
            if (--tiefe == 0)
                return as >= 0 && typ > as ? as : -1;
        } else if (tiefe == 1 && t.art == Token::Wort) {
            if (istWort(t, "AS"))
                as = i;
            else if (as >= 0 && (istWort(t, "INTEGER") || istWort(t, "INT")))
                typ = i;
            else if (as >= 0)
                as = -1;
        }
    }
    // Without a matching ')' before the end, the CAST is left unchanged.
    return -1;
}

// Whether what follows a subquery's closing parenthesis (from token i) leaves it unnamed.
bool ohneAlias(const QVector<Token>& tokens, int i) {
    // Checks the next non-blank token. The end, ')', ';', ',' or a clause word means no alias was
    // written; anything else, such as AS or a bare name, is taken as the alias.
    static const QStringList klauseln{"WHERE", "ORDER", "GROUP", "JOIN",  "LEFT",  "RIGHT",
                                      "INNER", "CROSS", "FULL",  "LIMIT", "UNION", "HAVING"};
    const int folgt = naechstes(tokens, i);
    if (folgt >= tokens.size())
        return true;
    const Token& t = tokens[folgt];
    return t.text == ")" || t.text == ";" || t.text == "," ||
           (t.art == Token::Wort && klauseln.contains(t.text.toUpper()));
}

// Whether the IS before token i compares two values, not a value with NULL, TRUE, FALSE or
// UNKNOWN.
bool vergleichtWerte(const QVector<Token>& tokens, int i) {
    // i is the token after IS, and a NOT is stepped over. "a IS b" and "a IS ?" compare values,
    // while "a IS NOT NULL" and "a IS DISTINCT FROM b" do not. With nothing after IS the result is
    // false, so the IS passes unchanged.
    if (i < tokens.size() && istWort(tokens[i], "NOT"))
        i = naechstes(tokens, i + 1);
    if (i >= tokens.size())
        return false;
    static const QStringList eigene{"NULL", "TRUE", "FALSE", "UNKNOWN", "DISTINCT"};
    return tokens[i].art != Token::Wort || !eigene.contains(tokens[i].text.toUpper());
}

} // namespace

// Translates one statement in a single pass over its tokens, copying or replacing each one.
// Placeholders become $1, $2 … in order of occurrence. nachLogisch maps each of them to a 1-based
// index into parameterNamen: a named placeholder reuses its first index, and each '?' adds an
// entry. So "a = :x OR b = :x OR c = ?" gives parameterNamen [":x", ""] and nachLogisch [1, 1, 2].
Anweisung Uebersetzen(const QString& sql) {
    Anweisung ergebnis;
    const QVector<Token> tokens = zerlegen(sql);
    const QStringList anfang = ersteWoerter(tokens, 2);
    const QString erstes = anfang.value(0);
    if (erstes == "PRAGMA") {
        ergebnis.sql = pragmaUebersetzen(tokens);
        return ergebnis;
    }
    // Any form of BEGIN, such as BEGIN IMMEDIATE or BEGIN TRANSACTION, becomes plain BEGIN.
    if (erstes == "BEGIN") {
        ergebnis.sql = QStringLiteral("BEGIN"); // the server locks rows, not the database
        return ergebnis;
    }
    ergebnis.schreibend = erstes == "INSERT" || erstes == "UPDATE" || erstes == "DELETE";
    bool mitAuswahl = false, mitWerten = false, mitRueckgabe = false;
    QString aus;
    aus.reserve(sql.size() + 16);
    int vorher = -1; // the last token that is not blank
    // Indexes of tokens to leave out of the output; the CAST rewrite puts its AS and type words
    // here.
    QSet<int> ueberspringen;
    // Alias spellings are kept apart from other names and merged last, so that an alias's spelling
    // wins over the same name written elsewhere.
    QHash<QString, QString> aliase;
    QList<bool> klammern; // per open parenthesis: it opens a subquery in FROM or JOIN
    // Numbers the names given to unnamed subqueries: kv_unterabfrage1, kv_unterabfrage2 and so on.
    int unterabfragen = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (ueberspringen.contains(i))
            continue;
        switch (t.art) {
        case Token::Platzhalter: {
            // A named placeholder seen before reuses its logical number; indexOf gives -1, and
            // hence 0, when the name is new. A '?' has no name and so always gets a new number.
            int logisch = 0;
            if (!t.text.isEmpty())
                logisch = int(ergebnis.parameterNamen.indexOf(t.text)) + 1;
            if (logisch == 0) {
                ergebnis.parameterNamen << t.text;
                logisch = int(ergebnis.parameterNamen.size());
            }
            ergebnis.nachLogisch << logisch;
            const int folgt = naechstes(tokens, i + 1);
            // Marks a placeholder used as a select-list value: it comes after SELECT or ',' and
            // before AS, ',' or FROM, as in "SELECT ? AS n FROM t".
            ergebnis.alsAusgabe << (vorher >= 0 && folgt < tokens.size() &&
                                    (istWort(tokens[vorher], "SELECT") ||
                                     tokens[vorher].text == ",") &&
                                    (istWort(tokens[folgt], "AS") || tokens[folgt].text == "," ||
                                     istWort(tokens[folgt], "FROM")));
            // The server number is the count of placeholders so far, so $N follows the text order
            // even when names repeat.
            aus += '$' + QString::number(ergebnis.nachLogisch.size());
            break;
        }
        case Token::Bezeichner: {
            if (t.text.startsWith('\'')) {
                aus += t.text;
                break;
            }
            // A quoted name is the program's own (quoteIdentifier): it tells no spelling.
            aus += serverName(entklammert(t.text));
            break;
        }
        case Token::Wort: {
            const QString gross = t.text.toUpper();
            const int danach = naechstes(tokens, i + 1);
            // These flags feed the single-insert check after the loop. They are set wherever the
            // words appear, subqueries included.
            if (gross == "SELECT")
                mitAuswahl = true;
            else if (gross == "VALUES")
                mitWerten = true;
            else if (gross == "RETURNING")
                mitRueckgabe = true;
            int schliesst = -1;
            // Only a call is renamed; a column that happens to be named ifnull stays as it is.
            if (gross == "IFNULL" && danach < tokens.size() && tokens[danach].text == "(") {
                aus += "COALESCE";
            } else if (gross == "CAST" && danach < tokens.size() && tokens[danach].text == "(" &&
                       (schliesst = zuGanzzahl(tokens, danach)) >= 0) {
                // The file turns a text that is no number into 0 ("*" for all months); the
                // server's CAST would fail.
                aus += "kv_ganzzahl";
                // The CAST word becomes kv_ganzzahl, the AS and its type word are skipped, and the
                // parentheses and value pass through. CAST(monat AS INTEGER) thus gives
                // "kv_ganzzahl(monat  )".
                ueberspringen.insert(schliesst);
                ueberspringen.insert(naechstes(tokens, schliesst + 1));
            } else if (gross == "COLLATE" && danach < tokens.size() &&
                       istWort(tokens[danach], "NOCASE")) {
                // NOCASE texts are case-insensitive columns (citext) on the server.
                i = danach;
            } else if (gross == "COLLATE" && danach < tokens.size() &&
                       istWort(tokens[danach], "BINARY")) {
                // BINARY becomes the server's "C" collation, and i skips the BINARY word.
                aus += "COLLATE \"C\"";
                i = danach;
            } else if (gross == "CROSS" && danach < tokens.size() &&
                       istWort(tokens[danach], "JOIN") && mitBedingung(tokens, danach + 1)) {
                // The file takes CROSS JOIN ... ON as a join in the written order; the server
                // knows it as an inner join.
                aus += "INNER";
            } else if (gross == "LIMIT" && danach + 2 < tokens.size() &&
                       tokens[danach].text == "-" &&
                       tokens[naechstes(tokens, danach + 1)].text == "1") {
                // Only "LIMIT -1" qualifies: a '-' right after LIMIT and then exactly the token 1.
                // i moves onto the 1, so "LIMIT -1 OFFSET 5" gives "LIMIT ALL OFFSET 5".
                aus += "LIMIT ALL"; // the file's "no limit"
                i = naechstes(tokens, danach + 1);
            } else if (gross == "IS" && vergleichtWerte(tokens, danach)) {
                // The file's IS and IS NOT compare any two values, Null included; the
                // server's take only NULL, TRUE, FALSE and UNKNOWN and call that comparison
                // IS [NOT] DISTINCT FROM.
                const bool nicht = istWort(tokens[danach], "NOT");
                // "a IS b" gives "a IS NOT DISTINCT FROM b", and "a IS NOT b" gives "a IS DISTINCT
                // FROM b". In the second case i moves past the NOT so it is not written again.
                aus += nicht ? "IS DISTINCT FROM" : "IS NOT DISTINCT FROM";
                if (nicht)
                    i = danach;
            } else if (gross == "LIKE") {
                aus += "ILIKE"; // the file's LIKE ignores letter case
            } else if (gross == "REAL" && vorher >= 0 && istWort(tokens[vorher], "AS")) {
                // Only applies to "AS REAL", as in CAST(x AS REAL); REAL anywhere else passes as
                // written.
                aus += "double precision";
            } else {
                // A result column is named as its alias is written, else as the name is
                // first written (the select list comes first).
                auto& ziel =
                    vorher >= 0 && istWort(tokens[vorher], "AS") ? aliase : ergebnis.schreibweisen;
                if (!ziel.contains(t.text.toLower()))
                    ziel.insert(t.text.toLower(), t.text);
                aus += t.text;
            }
            break;
        }
        case Token::Zeichen:
            // Each '(' pushes whether it opens a derived table, meaning it follows FROM or JOIN
            // and is followed by SELECT, as in "FROM (SELECT …)".
            if (t.text == "(") {
                // A subquery in FROM or JOIN: the server wants it named.
                const int folgt = naechstes(tokens, i + 1);
                klammern.push_back(
                    vorher >= 0 &&
                    (istWort(tokens[vorher], "FROM") || istWort(tokens[vorher], "JOIN")) &&
                    folgt < tokens.size() && istWort(tokens[folgt], "SELECT"));
            } else if (t.text == ")" && !klammern.isEmpty()) {
                // The flag is popped even when no alias is added, which keeps the stack in step
                // with the nesting. "FROM (SELECT a FROM t) WHERE …" gets ") AS kv_unterabfrage1",
                // and the break replaces the usual output of ')'.
                const bool abgeleitet = klammern.takeLast();
                if (abgeleitet && ohneAlias(tokens, i + 1)) {
                    aus += ") AS kv_unterabfrage" + QString::number(++unterabfragen);
                    break;
                }
            }
            // Any number token in that position qualifies: 0 and 0.0 give FALSE and any other
            // value gives TRUE, so "WHERE 0" becomes "WHERE FALSE".
            if (t.text.at(0).isDigit() && vorher >= 0 && alsBedingung(tokens, vorher, i)) {
                // The file takes a number as a condition ("WHERE 0"); the server wants a
                // truth value.
                aus += t.text.toDouble() != 0 ? "TRUE" : "FALSE";
                break;
            }
            aus += t.text;
            break;
        default:
            aus += t.text;
        }
        // Skipped tokens never reach this line, so vorher stays on the last token that was kept.
        // After the NOCASE, BINARY, LIMIT and IS NOT jumps, it points at the last token consumed.
        if (t.art != Token::Leer)
            vorher = i;
    }
    // Trailing ';' and blanks are removed, so the statement can be sent alone and " RETURNING *"
    // can be appended.
    while (aus.endsWith(';') || (!aus.isEmpty() && aus.back().isSpace()))
        aus.chop(1);
    // Alias spellings overwrite names that share the same lower-case key.
    ergebnis.schreibweisen.insert(aliase);
    // A single insert is an INSERT with VALUES or DEFAULT VALUES, no SELECT anywhere and no
    // RETURNING of its own. It is made to return the stored row, including any columns the server
    // filled in.
    ergebnis.einzelEinfuegung =
        erstes == "INSERT" && !mitAuswahl && !mitRueckgabe &&
        (mitWerten || sql.contains(QLatin1String("DEFAULT VALUES"), Qt::CaseInsensitive));
    if (ergebnis.einzelEinfuegung)
        aus += " RETURNING *";
    ergebnis.sql = aus;
    return ergebnis;
}

namespace {

// Text types become text, or citext when the column is COLLATE NOCASE. INT16, INT32, BYTE, NUMBER
// and YESNO become the domains of the same lower-case name that Grundausstattung creates, and
// dates and times become the text domains datum, datumzeit and uhrzeit. Any other type, including
// the empty one, passes as written.
QString typFuer(const QString& deklariert, bool ohneGrossKlein) {
    const QString typ = deklariert.toUpper();
    if (typ == "TEXT" || typ == "MEMO" || typ.startsWith("VARCHAR"))
        return ohneGrossKlein ? "citext" : "text";
    if (typ == "INT16" || typ == "INT32" || typ == "BYTE" || typ == "NUMBER" || typ == "YESNO")
        return typ.toLower();
    if (typ == "DATE")
        return "datum";
    if (typ == "DATETIME")
        return "datumzeit";
    if (typ == "TIME")
        return "uhrzeit";
    if (typ == "INTEGER" || typ == "INT")
        return "bigint";
    if (typ == "REAL" || typ == "DOUBLE")
        return "double precision";
    if (typ == "BLOB")
        return "bytea";
    return deklariert;
}

// Splits the text between the outer parentheses of a CREATE TABLE at its top-level commas.
QStringList teileOberhalb(const QString& text) {
    // Splits at commas outside parentheses and string literals. A single quote toggles the literal
    // state, so a doubled '' toggles twice and stays consistent. "a INT, CHECK (b IN (1, 2)), c
    // TEXT" gives three parts. There is always at least one part, an empty one for empty text.
    QStringList teile;
    int tiefe = 0, start = 0;
    bool zitat = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == '\'')
            zitat = !zitat;
        else if (zitat)
            continue;
        else if (c == '(')
            ++tiefe;
        else if (c == ')')
            --tiefe;
        else if (c == ',' && tiefe == 0) {
            teile << text.mid(start, i - start);
            start = i + 1;
        }
    }
    teile << text.mid(start);
    return teile;
}

// Each blank or comment token becomes one space, so a comment cannot hide a '(', ')' or ',' from
// the plain-text searches that follow. The ends are then trimmed.
QString ohneKommentare(const QString& text) {
    QString aus;
    for (const Token& t : zerlegen(text))
        aus += t.art == Token::Leer ? QStringLiteral(" ") : t.text;
    return aus.trimmed();
}

// Rewrites a CREATE TABLE column by column and records the spellings of the table and its columns.
// The table name is the last word or quoted name before the first '(', so in "CREATE TABLE IF NOT
// EXISTS Kunde (" it is Kunde. The column list is the text between the first '(' and the last ')';
// IF NOT EXISTS is not carried into the output.
void tabelleUebersetzen(const QString& mitKommentaren, Skript& skript) {
    const QString anweisung = ohneKommentare(mitKommentaren);
    const int auf = int(anweisung.indexOf('('));
    const int zu = int(anweisung.lastIndexOf(')'));
    const QVector<Token> kopf = zerlegen(anweisung.left(auf));
    QString tabelle;
    for (const Token& t : kopf)
        if (t.art == Token::Wort || t.art == Token::Bezeichner)
            tabelle = t.art == Token::Bezeichner ? entklammert(t.text) : t.text;
    skript.tabellen.insert(tabelle.toLower(), tabelle);
    QStringList spalten;
    QString zaehlerSpalte;
    for (const QString& roh : teileOberhalb(anweisung.mid(auf + 1, zu - auf - 1))) {
        // Comments are removed before the type checks are dropped, and a part that ends up empty
        // is skipped.
        const QString teil = typpruefungenEntfernen(ohneKommentare(roh));
        if (teil.isEmpty())
            continue;
        const QVector<Token> tokens = zerlegen(teil);
        const int erstes = naechstes(tokens, 0);
        static const QStringList bedingungen{"PRIMARY", "UNIQUE", "FOREIGN", "CHECK", "CONSTRAINT"};
        // A table constraint goes through Uebersetzen whole, with no type added.
        if (bedingungen.contains(tokens[erstes].text.toUpper())) {
            spalten << "    " + Uebersetzen(teil).sql;
            continue;
        }
        const QString name = tokens[erstes].art == Token::Bezeichner
                                 ? entklammert(tokens[erstes].text)
                                 : tokens[erstes].text;
        // skript.spalten keeps the first spelling of a column name across all tables, while
        // spaltenJeRelation keeps one spelling per "table.column" key, such as "kunde.name".
        if (!skript.spalten.contains(name.toLower()))
            skript.spalten.insert(name.toLower(), name);
        skript.spaltenJeRelation.insert(tabelle.toLower() + '.' + name.toLower(), name);
        const int typIndex = naechstes(tokens, erstes + 1);
        QString deklariert;
        int restAb = typIndex;
        // The word after the name is its type unless it already begins a constraint, NOT or
        // DEFAULT. A column without a type keeps an empty type.
        if (typIndex < tokens.size() && tokens[typIndex].art == Token::Wort &&
            !bedingungen.contains(tokens[typIndex].text.toUpper()) &&
            !istWort(tokens[typIndex], "NOT") && !istWort(tokens[typIndex], "DEFAULT")) {
            deklariert = tokens[typIndex].text;
            restAb = typIndex + 1;
        }
        QString rest;
        bool ohneGrossKlein = false, schluessel = false;
        // The remaining tokens are copied as they are. COLLATE NOCASE marks a case-insensitive
        // column and is still copied, and the statement translation below then drops it, leaving
        // citext to do the work.
        for (int i = restAb; i < tokens.size(); ++i) {
            if (istWort(tokens[i], "COLLATE")) {
                const int art = naechstes(tokens, i + 1);
                if (art < tokens.size() && istWort(tokens[art], "NOCASE"))
                    ohneGrossKlein = true;
            }
            // The identity below never gives a number twice, as AUTOINCREMENT promises.
            if (istWort(tokens[i], "AUTOINCREMENT"))
                continue;
            if (istWort(tokens[i], "PRIMARY"))
                schluessel = true;
            rest += tokens[i].text;
        }
        QString typ = typFuer(deklariert, ohneGrossKlein);
        // An integer key is numbered by the engine when no value is given, as in the file.
        if (typ == "bigint" && schluessel) {
            typ = "bigint GENERATED BY DEFAULT AS IDENTITY";
            zaehlerSpalte = name.toLower();
        }
        // The rest goes through the statement translation for its defaults and checks, and is
        // trimmed so no double blank appears.
        const QString uebersetzt = Uebersetzen(rest).sql;
        spalten << "    " + serverName(name) + ' ' + typ + (uebersetzt.isEmpty() ? "" : " ") +
                       uebersetzt.trimmed();
    }
    // The column definitions and constraints go one per line into the new CREATE TABLE.
    skript.anweisungen << "CREATE TABLE " + serverName(tabelle) + " (\n" + spalten.join(",\n") +
                              "\n)";
    // The column name is passed as a string argument, which kv_zaehler_nachziehen reads as
    // TG_ARGV[0]. The trigger is named kv_zaehler_ followed by the table name.
    if (!zaehlerSpalte.isEmpty())
        // Rows inserted with their own number (copies, demo data) move the counter past
        // them, so the engine's next number is never taken.
        skript.anweisungen << QString("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH STATEMENT "
                                      "EXECUTE FUNCTION kv_zaehler_nachziehen(%3)")
                                  .arg(serverName("kv_zaehler_" + tabelle), serverName(tabelle),
                                       literal(zaehlerSpalte));
    // Set by every CREATE TABLE that the script contains.
    skript.legtTabellenAn = true;
}

// Records the view's name as a table spelling and the spellings of its columns, then sends the
// statement whole through Uebersetzen. The first name after VIEW is the view. A name after AS or
// '.' is recorded as a column spelling, and one after AS is also recorded under view.alias unless
// that key is already there. For a view Offen, "k.Name AS KundenName" records Name and KundenName,
// and "offen.kundenname" maps to KundenName.
void sichtUebersetzen(const QString& anweisung, Skript& skript) {
    const QVector<Token> tokens = zerlegen(anweisung);
    int vorher = -1;
    bool nameGefunden = false;
    QString sicht;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.art == Token::Leer)
            continue;
        if (t.art == Token::Wort || t.art == Token::Bezeichner) {
            const QString name = t.art == Token::Bezeichner ? entklammert(t.text) : t.text;
            if (!nameGefunden && vorher >= 0 && istWort(tokens[vorher], "VIEW")) {
                skript.tabellen.insert(name.toLower(), name);
                sicht = name.toLower();
                nameGefunden = true;
            } else if (vorher >= 0 &&
                       (istWort(tokens[vorher], "AS") || tokens[vorher].text == ".")) {
                if (!skript.spalten.contains(name.toLower()))
                    skript.spalten.insert(name.toLower(), name);
                // A view's columns are named by their aliases.
                const QString schluessel = sicht + '.' + name.toLower();
                if (istWort(tokens[vorher], "AS") && !skript.spaltenJeRelation.contains(schluessel))
                    skript.spaltenJeRelation.insert(schluessel, name);
            }
        }
        vorher = i;
    }
    skript.anweisungen << Uebersetzen(anweisung).sql;
}

// The server wants an expression in an index in parentheses of its own.
QString indexUebersetzen(const QString& mitKommentaren) {
    // Every index part that is more than a bare column, optionally with COLLATE and ASC or DESC,
    // is wrapped in parentheses of its own: lower(name) becomes (lower(name)), while datum DESC
    // stays. A statement without a parenthesis pair is only translated.
    const QString anweisung = ohneKommentare(mitKommentaren);
    const int auf = int(anweisung.indexOf('('));
    const int zu = int(anweisung.lastIndexOf(')'));
    if (auf < 0 || zu < auf)
        return Uebersetzen(anweisung).sql;
    static const QRegularExpression einfacheSpalte(
        "^\\s*[\\w\"]+(\\s+COLLATE\\s+\\w+)?(\\s+(ASC|DESC))?\\s*$",
        QRegularExpression::CaseInsensitiveOption);
    QStringList teile;
    for (const QString& teil : teileOberhalb(anweisung.mid(auf + 1, zu - auf - 1)))
        teile << (einfacheSpalte.match(teil).hasMatch() ? teil : '(' + teil.trimmed() + ')');
    return Uebersetzen(anweisung.left(auf + 1) + teile.join(", ") + anweisung.mid(zu)).sql;
}

// Stops the translation of a trigger with a syntax error that names the trigger and the one form
// that can be translated. It never returns.
[[noreturn]] void nichtUebersetzbar(const QString& ausloeser) {
    throw DbError(Fehlernummer::SyntaxFehler,
                  "Der Auslöser " + ausloeser +
                      " lässt sich nicht für den Datenbankserver übersetzen: erwartet wird "
                      "\"CREATE TRIGGER … [WHEN …] BEGIN SELECT RAISE(ABORT, '…'); END\".");
}

// One refusal as a function of the server: the condition moves into its body, where it may
// hold subqueries (the server's WHEN may not), and raises the refusal's SQLSTATE.
QString verweigerungsFunktion(const QString& name, const QString& bedingung, const QString& text,
                              const QString& rueckgabe) {
    // text is the string literal token as written, quotes included, so it serves directly as
    // MESSAGE. When the condition is false the function returns rueckgabe. All five values go into
    // one arg call, which fills each placeholder once, so a '%' in the condition or text is not
    // taken as a further placeholder.
    return QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $kv$\n"
                          "BEGIN\n"
                          "  IF %2 THEN\n"
                          "    RAISE EXCEPTION USING ERRCODE = '%3', MESSAGE = %4;\n"
                          "  END IF;\n"
                          "  RETURN %5;\n"
                          "END $kv$")
        .arg(name, bedingung, QLatin1String(RegelVerweigert), text, rueckgabe);
}

// A refusing trigger of the file: CREATE TRIGGER name BEFORE event ON table [FOR EACH ROW]
// [WHEN condition] BEGIN SELECT RAISE(ABORT, 'text'); END. On the server a function per
// trigger does the refusing. A refused DELETE refuses TRUNCATE as well, which empties a
// table without row triggers: when any row meets the condition.
void ausloeserUebersetzen(const QString& mitKommentaren, Skript& skript) {
    // Reads the head up to the first BEGIN outside parentheses. Before WHEN, the word after
    // TRIGGER is the name and the word after ON is the table. BEFORE or AFTER gives the timing,
    // and the first INSERT, UPDATE or DELETE gives the event. The event text runs from the event
    // word up to ON, so "UPDATE OF menge, preis" keeps its columns, joined by single spaces.
    const QVector<Token> tokens = zerlegen(ohneKommentare(mitKommentaren));
    QString name, tabelle, zeitpunkt, ereignis, ereignisText;
    int wann = -1, koerper = -1, tiefe = 0;
    int vorher = -1; // the last token that is not blank
    auto nameAus = [](const Token& t) {
        return t.art == Token::Bezeichner ? entklammert(t.text) : t.text;
    };
    for (int i = 0; i < tokens.size() && koerper < 0; ++i) {
        const Token& t = tokens[i];
        if (t.art == Token::Leer)
            continue;
        if (t.text == "(")
            ++tiefe;
        else if (t.text == ")")
            --tiefe;
        // tiefe is updated before the checks, and only the first WHEN outside parentheses starts
        // the condition, so a later CASE WHEN stays part of it.
        if (tiefe == 0 && wann < 0 && istWort(t, "WHEN")) {
            wann = i;
        } else if (tiefe == 0 && istWort(t, "BEGIN")) {
            koerper = i;
        } else if (wann < 0) {
            if (vorher >= 0 && istWort(tokens[vorher], "TRIGGER"))
                name = nameAus(t);
            else if (vorher >= 0 && istWort(tokens[vorher], "ON"))
                tabelle = nameAus(t);
            else if (istWort(t, "BEFORE") || istWort(t, "AFTER"))
                zeitpunkt = t.text.toUpper();
            else if (ereignis.isEmpty() &&
                     (istWort(t, "INSERT") || istWort(t, "UPDATE") || istWort(t, "DELETE")))
                ereignis = t.text.toUpper();
            // The event as written, with the columns of UPDATE OF.
            if (!ereignis.isEmpty() && tabelle.isEmpty() && !istWort(t, "ON"))
                ereignisText += (ereignisText.isEmpty() ? "" : " ") + t.text;
        }
        vorher = i;
    }
    // The body: exactly SELECT RAISE(ABORT, 'text'); END.
    QStringList koerperTeile;
    QString text;
    // The string literal is taken out as the message. Every other non-blank body token is compared
    // in upper case with the one accepted shape: "SELECT RAISE(ABORT, 'Menge fehlt'); END"
    // matches, but RAISE(FAIL, …) or a second statement does not.
    for (int i = koerper + 1; koerper >= 0 && i < tokens.size(); ++i) {
        if (tokens[i].art == Token::Text)
            text = tokens[i].text;
        else if (tokens[i].art != Token::Leer)
            koerperTeile << tokens[i].text.toUpper();
    }
    // A missing name, table, timing, event or message, or any other body, stops with an error
    // rather than producing a partly translated trigger.
    if (name.isEmpty() || tabelle.isEmpty() || zeitpunkt.isEmpty() || ereignis.isEmpty() ||
        text.isEmpty() ||
        koerperTeile != QStringList{"SELECT", "RAISE", "(", "ABORT", ",", ")", ";", "END"})
        nichtUebersetzbar(name);
    QString bedingung = QStringLiteral("TRUE");
    // The condition is the text between WHEN and BEGIN, translated as an expression. Its NEW. and
    // OLD. references stay, because the trigger function sees the row under these names.
    if (wann >= 0) {
        QString roh;
        for (int i = wann + 1; i < koerper; ++i)
            roh += tokens[i].text;
        bedingung = Uebersetzen(roh.trimmed()).sql;
    }
    const QString funktion = serverName("kv_" + name);
    // A BEFORE row trigger whose function returns NULL skips the row's operation. NEW is not set
    // for a DELETE, so a DELETE must return OLD.
    skript.anweisungen << verweigerungsFunktion(funktion, bedingung, text,
                                                ereignis == "DELETE" ? "OLD" : "NEW");
    // The server trigger keeps the name, timing, event text and table, and calls the function.
    skript.anweisungen << QString(
                              "CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW EXECUTE FUNCTION %5()")
                              .arg(serverName(name), zeitpunkt, ereignisText, serverName(tabelle),
                                   funktion);
    // Only a refused DELETE also needs a guard against TRUNCATE.
    if (ereignis != "DELETE")
        return;
    // The condition over the table's rows: OLD becomes each row in turn.
    QString ueberZeilen;
    // Every OLD followed by '.' becomes the row alias kv_zeile, so "OLD.bezahlt = 0" gives
    // "kv_zeile.bezahlt = 0". Without WHEN the loop does not run, and then any row in the table
    // refuses the TRUNCATE.
    for (int i = wann + 1; wann >= 0 && i < koerper; ++i) {
        const int folgt = naechstes(tokens, i + 1);
        ueberZeilen +=
            istWort(tokens[i], "OLD") && folgt < tokens.size() && tokens[folgt].text == "."
                ? QStringLiteral("kv_zeile")
                : tokens[i].text;
    }
    const QString leeren = serverName("kv_" + name + "_leeren");
    // The return value of a statement-level trigger is ignored, so NULL is returned. The condition
    // asks whether any row would be refused.
    skript.anweisungen << verweigerungsFunktion(
        leeren,
        QString("EXISTS (SELECT 1 FROM %1 AS kv_zeile WHERE (%2))")
            .arg(serverName(tabelle),
                 wann >= 0 ? Uebersetzen(ueberZeilen.trimmed()).sql : QStringLiteral("TRUE")),
        text, "NULL");
    skript.anweisungen << QString("CREATE TRIGGER %1 BEFORE TRUNCATE ON %2 FOR EACH STATEMENT "
                                  "EXECUTE FUNCTION %3()")
                              .arg(serverName(name + "_leeren"), serverName(tabelle), leeren);
}

} // namespace

// Splits a schema script into statements and translates each one, chosen by its first words, into
// skript.anweisungen, along with the spellings the translators record. A ';' ends a statement
// except inside a trigger body, and the last statement needs no ';'.
Skript SkriptUebersetzen(const QString& text) {
    Skript skript;
    QString anweisung;
    // A trigger of the file has a body (BEGIN ... END) with statements of its own; its ';' end
    // the trigger only after END. A trigger in the server's own words (EXECUTE FUNCTION)
    // passes unchanged.
    QStringList anfangsWoerter;
    // Holds the last non-blank token in upper case when it is a word, and is empty otherwise.
    QString letztesWort;
    // Set once a statement that begins with CREATE TRIGGER reaches BEGIN.
    bool mitKoerper = false;
    // Translates the statement collected so far and resets the state for the next one.
    auto abschliessen = [&] {
        const QVector<Token> tokens = zerlegen(anweisung);
        const QStringList anfang = ersteWoerter(tokens, 3);
        // Planner hints of the file (its statistics tables) mean nothing to the server,
        // which gathers its own statistics.
        const bool nurDatei = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
            return t.art == Token::Wort && t.text.startsWith("sqlite_", Qt::CaseInsensitive);
        });
        // A statement with no non-blank token, such as only comments between two ';', or whose
        // first token is not a word, is dropped as well.
        if (!anfang.isEmpty() && !nurDatei) {
            // The third word allows CREATE UNIQUE INDEX. Only a trigger with a BEGIN body goes to
            // the trigger translator; one without a body passes through Uebersetzen.
            if (anfang.value(0) == "CREATE" && anfang.value(1) == "TABLE")
                tabelleUebersetzen(anweisung, skript);
            else if (anfang.value(0) == "CREATE" && anfang.value(1) == "VIEW")
                sichtUebersetzen(anweisung, skript);
            else if (anfang.value(0) == "CREATE" &&
                     (anfang.value(1) == "INDEX" || anfang.value(2) == "INDEX"))
                skript.anweisungen << indexUebersetzen(anweisung);
            else if (anfang.value(0) == "CREATE" && anfang.value(1) == "TRIGGER" && mitKoerper)
                ausloeserUebersetzen(anweisung, skript);
            else
                skript.anweisungen << Uebersetzen(anweisung).sql;
        }
        anweisung.clear();
        anfangsWoerter.clear();
        mitKoerper = false;
    };
    for (const Token& t : zerlegen(text)) {
        // Inside a trigger body a ';' is kept until the last word was END. In "BEGIN SELECT
        // RAISE(ABORT, 'x'); END;" the first ';' follows ')', so it stays, and the one after END
        // closes the trigger.
        const bool imAusloeser = mitKoerper && letztesWort != "END";
        if (t.art == Token::Zeichen && t.text == ";" && !imAusloeser) {
            abschliessen();
            continue;
        }
        anweisung += t.text;
        if (t.art == Token::Leer)
            continue;
        letztesWort = t.art == Token::Wort ? t.text.toUpper() : QString();
        // Only the first two words are kept, which is enough to recognise CREATE TRIGGER.
        if (anfangsWoerter.size() < 2 && t.art == Token::Wort)
            anfangsWoerter << letztesWort;
        mitKoerper = mitKoerper ||
                     (anfangsWoerter == QStringList{"CREATE", "TRIGGER"} && letztesWort == "BEGIN");
    }
    // Translates a last statement that has no closing ';'; if nothing is left it is dropped.
    abschliessen();
    return skript;
}

QString Grundausstattung() {
    // Worked values: kv_ganzzahl('12abc') is 12, kv_ganzzahl('*') is 0 and NULL stays NULL.
    // printf('%05d', 42) matches the zero flag and width 5 and gives 00042. kv_cent(19.99, 3) is
    // 5997. group_concat skips NULL values and joins the rest with ',' unless another separator is
    // given.
    return QStringLiteral(R"SQL(
CREATE EXTENSION IF NOT EXISTS citext;
DO $$
BEGIN
  IF to_regtype('int16') IS NULL THEN
    CREATE DOMAIN int16 AS smallint;
    CREATE DOMAIN int32 AS integer;
    CREATE DOMAIN byte AS smallint CHECK (VALUE BETWEEN 0 AND 255);
    CREATE DOMAIN number AS double precision;
    CREATE DOMAIN yesno AS smallint;
    CREATE DOMAIN datum AS text;
    CREATE DOMAIN datumzeit AS text;
    CREATE DOMAIN uhrzeit AS text;
  END IF;
END $$;
CREATE TABLE IF NOT EXISTS kv_schemaversion (version integer NOT NULL);
INSERT INTO kv_schemaversion SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM kv_schemaversion);
CREATE TABLE IF NOT EXISTS kv_schreibweisen (
  art char(1) NOT NULL, schluessel text NOT NULL, name text NOT NULL,
  PRIMARY KEY (art, schluessel));

-- A date, date-time or time text as a point in time; a time alone falls on 2000-01-01.
CREATE OR REPLACE FUNCTION kv_zeitpunkt(wert text) RETURNS timestamp LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN wert = 'now' THEN localtimestamp(0)
              WHEN wert ~ '^\d{1,2}:\d{2}(:\d{2})?$' THEN ('2000-01-01 ' || wert)::timestamp
              WHEN wert ~ '^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}(:\d{2})?)?$' THEN wert::timestamp
         END $$;
CREATE OR REPLACE FUNCTION kv_format(fmt text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT replace(replace(replace(replace(replace(replace(fmt,
           '%Y', 'YYYY'), '%m', 'MM'), '%d', 'DD'), '%H', 'HH24'), '%M', 'MI'), '%S', 'SS') $$;
-- strftime and date of the file's dialect, for the formats and modifiers the queries use.
CREATE OR REPLACE FUNCTION strftime(fmt text, wert text, modifikator text DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN modifikator IS NULL AND fmt = '%m' AND wert ~ '^\d{4}-\d{2}-\d{2}'
              THEN substr(wert, 6, 2)
              WHEN modifikator IS NULL AND fmt = '%Y' AND wert ~ '^\d{4}-\d{2}-\d{2}'
              THEN substr(wert, 1, 4)
              ELSE to_char(kv_zeitpunkt(wert) + COALESCE(modifikator, '0')::interval, kv_format(fmt))
         END $$;
CREATE OR REPLACE FUNCTION date(wert text, modifikator text DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT to_char(kv_zeitpunkt(wert) + COALESCE(modifikator, '0')::interval, 'YYYY-MM-DD') $$;
-- printf of the file's dialect for whole numbers: %d, %0Nd, %Nd.
CREATE OR REPLACE FUNCTION printf(fmt text, VARIADIC werte bigint[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  ergebnis text := '';
  rest text := fmt;
  teile text[];
  nummer int := 1;
BEGIN
  LOOP
    teile := regexp_match(rest, '^(.*?)%(0?)(\d*)d(.*)$');
    EXIT WHEN teile IS NULL;
    ergebnis := ergebnis || teile[1] ||
      CASE WHEN teile[3] = '' THEN COALESCE(werte[nummer], 0)::text
           ELSE lpad(COALESCE(werte[nummer], 0)::text, teile[3]::int,
                     CASE WHEN teile[2] = '0' THEN '0' ELSE ' ' END) END;
    rest := teile[4];
    nummer := nummer + 1;
  END LOOP;
  RETURN ergebnis || rest;
END $$;
-- CAST(x AS INTEGER) of the file's dialect: the leading whole number of a text, else 0.
CREATE OR REPLACE FUNCTION kv_ganzzahl(wert text) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN wert IS NULL THEN NULL
              ELSE COALESCE((regexp_match(wert, '^\s*([-+]?\d+)'))[1]::bigint, 0) END $$;
CREATE OR REPLACE FUNCTION kv_ganzzahl(wert double precision) RETURNS bigint LANGUAGE sql
IMMUTABLE AS $$ SELECT trunc(wert)::bigint $$;
CREATE OR REPLACE FUNCTION kv_ganzzahl(wert bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
  SELECT wert $$;
-- kv_cent of the file's dialect: the exact decimal product of the factors as whole cents,
-- rounded half away from zero. Each factor is read to 15 significant digits and a product
-- is cut to 20 decimals, as the program's money type does.
CREATE OR REPLACE FUNCTION kv_cent(a double precision, b double precision) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT round(round(a::numeric * b::numeric, 20) * 100)::bigint $$;
CREATE OR REPLACE FUNCTION kv_cent(a double precision, b double precision, c double precision)
RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
  SELECT round(round(round(a::numeric * b::numeric, 20) * c::numeric, 20) * 100)::bigint $$;
CREATE OR REPLACE FUNCTION kv_cent(a double precision, b double precision, c double precision,
                                   d double precision)
RETURNS bigint LANGUAGE sql IMMUTABLE AS $$
  SELECT round(round(round(round(a::numeric * b::numeric, 20) * c::numeric, 20) * d::numeric, 20)
               * 100)::bigint $$;
-- group_concat of the file's dialect: the values joined in the order they come.
CREATE OR REPLACE FUNCTION kv_anhaengen(bisher text, wert text, trenner text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN wert IS NULL THEN bisher WHEN bisher IS NULL THEN wert
              ELSE bisher || trenner || wert END $$;
CREATE OR REPLACE FUNCTION kv_anhaengen(bisher text, wert text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT kv_anhaengen(bisher, wert, ',') $$;
CREATE OR REPLACE AGGREGATE group_concat(text, text) (SFUNC = kv_anhaengen, STYPE = text);
CREATE OR REPLACE AGGREGATE group_concat(text) (SFUNC = kv_anhaengen, STYPE = text);
-- Keeps an identity counter past the numbers rows were inserted with.
CREATE OR REPLACE FUNCTION kv_zaehler_nachziehen() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  folge text := pg_get_serial_sequence(format('%I.%I', TG_TABLE_SCHEMA, TG_TABLE_NAME), TG_ARGV[0]);
  hoechste bigint;
BEGIN
  EXECUTE format('SELECT max(%I) FROM %I.%I', TG_ARGV[0], TG_TABLE_SCHEMA, TG_TABLE_NAME)
    INTO hoechste;
  IF hoechste IS NOT NULL AND hoechste > COALESCE(pg_sequence_last_value(folge::regclass), 0) THEN
    PERFORM setval(folge, hoechste);
  END IF;
  RETURN NULL;
END $$;
)SQL");
}

} // namespace kalvento::data::pg
