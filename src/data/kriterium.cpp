/*
 * Turns a criteria text into a tree of Knoten once, then tests cached rows against it. Leser first
 * splits the text into tokens, then builds the tree by recursive descent: OR binds loosest, then
 * AND, then NOT and parentheses, then single comparisons. Column names become indices and each ?
 * takes its parameter while parsing, so evaluation only reads row values through the callback.
 * WerteVergleichen is the shared ordering rule that evaluate uses for =, <>, <, <=, > and >=.
 */
#include "kriterium.h"

#include "dberror.h"
#include "textvergleich.h"

#include <QDate>
#include <QDateTime>
#include <vector>

namespace kalvento::data {

// Und and Oder use links and rechts, while Nicht uses only links. The other kinds are leaves,
// where a column index of -1 means the matching wert holds a literal instead.
struct Kriterium::Knoten {
    enum Art { Und, Oder, Nicht, Vergleich, IstNull, Wie } art = Vergleich;
    QString op;
    bool negiert = false;
    std::unique_ptr<Knoten> links, rechts;
    int spalteLinks = -1, spalteRechts = -1;
    QVariant wertLinks, wertRechts;
};

namespace {

// Bool counts as numeric, so True and False compare as 1 and 0 against numbers.
bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Tries the first ten characters as an ISO date, then dd.MM.yyyy, then MM/dd/yyyy. It returns an
// invalid QDate when none of them fits.
QDate asDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s, "dd.MM.yyyy");
    if (!d.isValid())
        d = QDate::fromString(s, "MM/dd/yyyy");
    return d;
}

struct Token {
    enum Art { Name, Text, Zahl, Datum, Parameter, Operator, Klammer, Ende } art;
    QString text;
};

class Leser {
public:
    Leser(const QString& text, const QVariantList& params,
          const std::function<int(const QString&)>& columnIndex)
        : m_params(params), m_columnIndex(columnIndex) {
        // Tokenising in the constructor means a bad character or an unclosed bracket, quote or #
        // throws before any parsing starts.
        tokenize(text);
    }

    std::unique_ptr<Kriterium::Knoten> parse() {
        auto node = orExpr();
        // Leftover tokens, such as an unmatched ")", make the whole text invalid.
        if (peek().art != Token::Ende)
            fail();
        return node;
    }

private:
    [[noreturn]] void fail() const {
        throw DbError(Fehlernummer::SyntaxFehler, "Syntaxfehler im Suchkriterium: " + m_source);
    }

    void tokenize(const QString& s) {
        m_source = s;
        int i = 0;
        const int n = int(s.size());
        while (i < n) {
            const QChar c = s.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (c == '[') {
                // Everything up to the next ']' is one name, spaces included.
                const int end = int(s.indexOf(']', i));
                if (end < 0)
                    fail();
                m_tokens.push_back({Token::Name, s.mid(i + 1, end - i - 1)});
                i = end + 1;
            } else if (c == '\'' || c == '"') {
                QString text;
                int j = i + 1;
                for (;; ++j) {
                    if (j >= n)
                        fail();
                    if (s.at(j) == c) {
                        // A doubled quote inside a string stands for one quote, so 'a''b' reads as
                        // a'b.
                        if (j + 1 < n && s.at(j + 1) == c) {
                            text += c;
                            ++j;
                            continue;
                        }
                        break;
                    }
                    text += s.at(j);
                }
                m_tokens.push_back({Token::Text, text});
                i = j + 1;
            } else if (c == '#') {
                const int end = int(s.indexOf('#', i + 1));
                if (end < 0)
                    fail();
                m_tokens.push_back({Token::Datum, s.mid(i + 1, end - i - 1)});
                i = end + 1;
            } else if (c == '?') {
                m_tokens.push_back({Token::Parameter, QString()});
                ++i;
            } else if (c == '(' || c == ')') {
                m_tokens.push_back({Token::Klammer, QString(c)});
                ++i;
            } else if (c == '=' || c == '<' || c == '>') {
                QString op(c);
                // A following '=', or a '>' after '<', joins the first character into one operator
                // token.
                if (i + 1 < n && (s.at(i + 1) == '=' || (c == '<' && s.at(i + 1) == '>')))
                    op += s.at(++i);
                m_tokens.push_back({Token::Operator, op});
                ++i;
            } else if (c.isDigit() ||
                       ((c == '-' || c == '.') && i + 1 < n && s.at(i + 1).isDigit())) {
                // A '-' or '.' starts a number only when a digit follows it. Digits and dots are
                // then taken greedily, so "-3.5" is one token.
                int j = i + 1;
                while (j < n && (s.at(j).isDigit() || s.at(j) == '.'))
                    ++j;
                m_tokens.push_back({Token::Zahl, s.mid(i, j - i)});
                i = j;
            } else if (c.isLetter() || c == '_') {
                int j = i + 1;
                // Names may contain '.', so a qualified name like T.Feld stays one token.
                while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == '_' || s.at(j) == '.'))
                    ++j;
                m_tokens.push_back({Token::Name, s.mid(i, j - i)});
                i = j;
            } else {
                fail();
            }
        }
        // The Ende sentinel lets peek look ahead without a bounds check. Since operand throws on
        // it, m_pos never moves past it.
        m_tokens.push_back({Token::Ende, QString()});
    }

    const Token& peek() const { return m_tokens[m_pos]; }
    // Any Name token counts, bracketed or not, compared without regard to case.
    bool keyword(const char* word) const {
        return peek().art == Token::Name && peek().text.compare(word, Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<Kriterium::Knoten> orExpr() {
        auto left = andExpr();
        // Builds left-associative chains: "a OR b OR c" becomes Oder(Oder(a, b), c). Because each
        // side comes from andExpr, "a OR b AND c" becomes Oder(a, Und(b, c)).
        while (keyword("OR")) {
            ++m_pos;
            auto node = std::make_unique<Kriterium::Knoten>();
            node->art = Kriterium::Knoten::Oder;
            node->links = std::move(left);
            node->rechts = andExpr();
            left = std::move(node);
        }
        return left;
    }
    std::unique_ptr<Kriterium::Knoten> andExpr() {
        auto left = notExpr();
        while (keyword("AND")) {
            ++m_pos;
            auto node = std::make_unique<Kriterium::Knoten>();
            node->art = Kriterium::Knoten::Und;
            node->links = std::move(left);
            node->rechts = notExpr();
            left = std::move(node);
        }
        return left;
    }
    std::unique_ptr<Kriterium::Knoten> notExpr() {
        if (keyword("NOT")) {
            ++m_pos;
            auto node = std::make_unique<Kriterium::Knoten>();
            node->art = Kriterium::Knoten::Nicht;
            // Recursing allows NOT NOT x. NOT binds tighter than AND, so "NOT a AND b" is
            // Und(Nicht(a), b).
            node->links = notExpr();
            return node;
        }
        if (peek().art == Token::Klammer && peek().text == "(") {
            ++m_pos;
            // Parentheses restart at the loosest level, so any full expression may sit inside
            // them.
            auto inner = orExpr();
            if (!(peek().art == Token::Klammer && peek().text == ")"))
                fail();
            ++m_pos;
            return inner;
        }
        return comparison();
    }

    void operand(int& column, QVariant& value) {
        const Token t = peek();
        ++m_pos;
        switch (t.art) {
        case Token::Name:
            // True, False and Null are taken as literals before any column lookup is tried.
            if (t.text.compare("True", Qt::CaseInsensitive) == 0) {
                value = true;
            } else if (t.text.compare("False", Qt::CaseInsensitive) == 0) {
                value = false;
            } else if (t.text.compare("Null", Qt::CaseInsensitive) == 0) {
                value = QVariant();
            } else {
                column = m_columnIndex(t.text);
                if (column < 0)
                    throw DbError(3070, "Das Feld " + t.text + " ist im Suchkriterium unbekannt");
            }
            break;
        case Token::Text:
            value = t.text;
            break;
        case Token::Zahl:
            // A dot makes the number a double; without one it is a 64-bit integer.
            // WerteVergleichen compares numbers as doubles, so 5 and 5.0 are equal.
            value =
                t.text.contains('.') ? QVariant(t.text.toDouble()) : QVariant(t.text.toLongLong());
            break;
        case Token::Datum:
            value = asDate(t.text);
            break;
        case Token::Parameter:
            // Parameters bind in the order of the ? marks, left to right. Surplus parameters are
            // never checked and stay unused.
            if (m_nextParam >= m_params.size())
                throw DbError(Fehlernummer::ZuWenigParameter, "Zu wenige Werte zum Suchkriterium");
            value = m_params.at(m_nextParam++);
            break;
        default:
            fail();
        }
    }

    std::unique_ptr<Kriterium::Knoten> comparison() {
        auto node = std::make_unique<Kriterium::Knoten>();
        operand(node->spalteLinks, node->wertLinks);
        // After IS only NULL or NOT NULL is accepted. Either operand of any comparison may be a
        // column or a literal.
        if (keyword("IS")) {
            ++m_pos;
            node->art = Kriterium::Knoten::IstNull;
            if (keyword("NOT")) {
                ++m_pos;
                node->negiert = true;
            }
            if (!keyword("NULL"))
                fail();
            ++m_pos;
            return node;
        }
        if (keyword("LIKE")) {
            ++m_pos;
            node->art = Kriterium::Knoten::Wie;
        } else if (peek().art == Token::Operator) {
            node->op = peek().text;
            ++m_pos;
        } else {
            fail();
        }
        operand(node->spalteRechts, node->wertRechts);
        return node;
    }

    QString m_source;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    // These members are references, valid only while the constructor's arguments live. Leser is
    // used only inside Kriterium's constructor.
    const QVariantList& m_params;
    int m_nextParam = 0;
    const std::function<int(const QString&)>& m_columnIndex;
};

// Reads row values only through value(index). Und and Oder stop at the first side that decides the
// result.
bool evaluate(const Kriterium::Knoten& k, const std::function<QVariant(int)>& value) {
    using K = Kriterium::Knoten;
    switch (k.art) {
    case K::Und:
        return evaluate(*k.links, value) && evaluate(*k.rechts, value);
    case K::Oder:
        return evaluate(*k.links, value) || evaluate(*k.rechts, value);
    case K::Nicht:
        return !evaluate(*k.links, value);
    default:
        break;
    }
    const QVariant left = k.spalteLinks >= 0 ? value(k.spalteLinks) : k.wertLinks;
    if (k.art == K::IstNull)
        return (!left.isValid() || left.isNull()) != k.negiert;
    const QVariant right = k.spalteRechts >= 0 ? value(k.spalteRechts) : k.wertRechts;
    if (k.art == K::Wie) {
        // A Null on either side of LIKE never matches.
        if (!left.isValid() || !right.isValid())
            return false;
        QString pattern = right.toString();
        // '*' becomes '%', so both wildcard spellings reach MusterPasst in the same form.
        pattern.replace('*', '%');
        return MusterPasst(pattern, left.toString());
    }
    bool comparable = false;
    const int c = WerteVergleichen(left, right, &comparable);
    // Null satisfies no operator, not even <>. Such a row matches only through a NOT around the
    // comparison.
    if (!comparable)
        return false;
    if (k.op == "=")
        return c == 0;
    if (k.op == "<>")
        return c != 0;
    if (k.op == "<")
        return c < 0;
    if (k.op == "<=")
        return c <= 0;
    if (k.op == ">")
        return c > 0;
    return c >= 0; // ">="
}

} // namespace

// Numbers come first: when either side is numeric and both convert, they compare as doubles. So
// Int 5 against the text "12" gives -1, where text order would put "12" first. Otherwise a date on
// either side sends both through asDate, and only when that fails too do both compare as text.
int WerteVergleichen(const QVariant& a, const QVariant& b, bool* vergleichbar) {
    *vergleichbar = a.isValid() && !a.isNull() && b.isValid() && !b.isNull();
    if (!*vergleichbar)
        return 0;
    if (isNumeric(a) || isNumeric(b)) {
        bool okA = false, okB = false;
        const double x = a.typeId() == QMetaType::Bool ? (a.toBool() ? 1 : 0) : a.toDouble(&okA);
        const double y = b.typeId() == QMetaType::Bool ? (b.toBool() ? 1 : 0) : b.toDouble(&okB);
        // A side that will not convert, such as the text "abc" against 5, drops out of the numeric
        // branch.
        if ((a.typeId() == QMetaType::Bool || okA) && (b.typeId() == QMetaType::Bool || okB))
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    const bool dateA = a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime;
    const bool dateB = b.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDateTime;
    if (dateA || dateB) {
        const QDate x = asDate(a), y = asDate(b);
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    return TexteVergleichen(a.toString(), b.toString());
}

// A parse error throws from the constructor, so every Kriterium holds a complete tree.
Kriterium::Kriterium(const QString& text, const QVariantList& params,
                     const std::function<int(const QString&)>& columnIndex) {
    Leser leser(text, params, columnIndex);
    m_wurzel = leser.parse();
}
// Defined here because std::unique_ptr<Knoten> needs Knoten complete for its deleter, and it is
// complete only in this file.
Kriterium::~Kriterium() = default;

bool Kriterium::passt(const std::function<QVariant(int)>& value) const {
    return evaluate(*m_wurzel, value);
}

} // namespace kalvento::data
