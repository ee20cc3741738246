#include "db/WriteGate.h"

#include "db/ColumnLimits.h"
#include "db/SqlTokens.h"

#include <QHash>
#include <QVector>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Token = SqlToken;

// The statement up to its end or its first ';'.
QVector<Token> tokensOf(const QString& sql)
{
    QVector<Token> tokens = sqlTokens(sql);
    for (qsizetype k = 0; k < tokens.size(); ++k)
        if (tokens[k].type == Token::Symbol && tokens[k].text == QLatin1String(";")) {
            tokens.resize(k);
            break;
        }
    return tokens;
}

bool isWord(const Token& t, const char* word)
{
    return t.type == Token::Name && !t.quoted && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token& t, char symbol)
{
    return t.type == Token::Symbol && t.text == QLatin1Char(symbol);
}

// One value a statement writes into a column of the program's: the place of its bound value, or
// for a value written in the statement, its judgement, kept only when it is refused.
struct Judged
{
    const ColumnLimits::Column* limits;
    QString table, column;  // as the statement names them, for the refusal's words
    int parameter;          // -1 for a value written in the statement
    std::optional<QString> refusal;
};

// What a statement text writes, in its order, up to the first value written in it that is refused:
// the values after that one are never judged.
using Shape = std::vector<Judged>;

// Reads a statement text once for what it writes.
class Statement
{
public:
    explicit Statement(const QString& sql) : m_tokens(tokensOf(sql)) {}

    Shape shape()
    {
        if (isWord(at(), "INSERT") || isWord(at(), "REPLACE"))
            insert();
        else if (isWord(at(), "UPDATE"))
            update();
        return std::move(m_shape);
    }

private:
    const Token& at(qsizetype k = 0) const
    {
        static const Token end{Token::Symbol, QString()};
        return m_i + k < m_tokens.size() ? m_tokens[m_i + k] : end;
    }
    bool atEnd() const { return m_i >= m_tokens.size(); }

    // OR REPLACE and the like after INSERT or UPDATE.
    void skipConflictClause()
    {
        if (isWord(at(), "OR"))
            m_i += 2;
    }

    // A table's name, after its schema's.
    QString tableName()
    {
        QString name = at().text;
        ++m_i;
        if (isSymbol(at(), '.')) {
            name = at(1).text;
            m_i += 2;
        }
        return name;
    }

    // The tokens of one expression, up to a ',' or ')' outside its parentheses, or up to a word
    // of stops at its top level.
    QVector<Token> expression(std::initializer_list<const char*> stops = {})
    {
        QVector<Token> e;
        int depth = 0;
        for (; !atEnd(); ++m_i) {
            const Token& t = at();
            if (depth == 0 && (isSymbol(t, ',') || isSymbol(t, ')')))
                break;
            if (depth == 0 && std::any_of(stops.begin(), stops.end(), [&](const char* w) { return isWord(t, w); }))
                break;
            if (isSymbol(t, '('))
                ++depth;
            else if (isSymbol(t, ')'))
                --depth;
            e << t;
        }
        return e;
    }

    // The value an expression writes when it is a text or a number (with its sign) written in the
    // statement; nothing for any other expression.
    static std::optional<QVariant> valueOf(const QVector<Token>& e)
    {
        if (e.size() == 1 && e[0].type == Token::String)
            return QVariant(e[0].text);
        QString number;
        if (e.size() == 1 && e[0].type == Token::Number)
            number = e[0].text;
        else if (e.size() == 2 && e[1].type == Token::Number && (isSymbol(e[0], '-') || isSymbol(e[0], '+')))
            number = e[0].text + e[1].text;
        else
            return std::nullopt;
        bool whole = false;
        const qint64 n = number.toLongLong(&whole);
        if (whole)
            return QVariant(n);
        bool ok = false;
        const double d = number.toDouble(&ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }

    // Keeps what the expression writes into the column; false once a value written in the
    // statement is refused, when nothing after it counts.
    bool judge(const QString& table, const QString& column, const QVector<Token>& e)
    {
        const ColumnLimits::Column* limits = ColumnLimits::columnOf(table, column);
        if (!limits)
            return true;
        if (e.size() == 1 && e[0].type == Token::Parameter) {
            if (e[0].parameter >= 0)  // ?0 binds nothing: SQLite refuses the statement
                m_shape.push_back({limits, table, column, e[0].parameter, std::nullopt});
            return true;
        }
        if (const std::optional<QVariant> v = valueOf(e))
            if (std::optional<QString> refused = ColumnLimits::refusalOf(*limits, table, column, *v)) {
                m_shape.push_back({limits, table, column, -1, std::move(refused)});
                return false;
            }
        return true;
    }

    void insert()
    {
        ++m_i;
        skipConflictClause();
        if (!isWord(at(), "INTO"))
            return;
        ++m_i;
        const QString table = tableName();
        if (isWord(at(), "AS"))
            m_i += 2;
        QStringList columns;
        if (isSymbol(at(), '(')) {
            for (++m_i; !atEnd() && !isSymbol(at(), ')'); ++m_i)
                if (!isSymbol(at(), ','))
                    columns << at().text;
            ++m_i;
        } else {
            columns = ColumnLimits::columnsOf(table);
        }
        // Rows from a query hold what the file holds already.
        if (!isWord(at(), "VALUES"))
            return;
        ++m_i;
        while (isSymbol(at(), '(')) {
            ++m_i;
            for (int k = 0; !atEnd(); ++k) {
                const QVector<Token> e = expression();
                if (k < columns.size() && !judge(table, columns[k], e))
                    return;
                if (!isSymbol(at(), ','))
                    break;
                ++m_i;
            }
            ++m_i;  // ')'
            if (!isSymbol(at(), ','))
                break;
            ++m_i;
        }
    }

    void update()
    {
        ++m_i;
        skipConflictClause();
        const QString table = tableName();
        while (!atEnd() && !isWord(at(), "SET"))
            ++m_i;
        if (atEnd())
            return;
        ++m_i;
        while (!atEnd()) {
            QStringList columns;
            if (isSymbol(at(), '(')) {  // (a, b) = (...): judged as a whole expression, so passed over
                for (++m_i; !atEnd() && !isSymbol(at(), ')'); ++m_i)
                    ;
                ++m_i;
            } else {
                columns << at().text;
                ++m_i;
            }
            if (!isSymbol(at(), '='))
                return;
            ++m_i;
            const QVector<Token> e = expression({"WHERE", "FROM", "RETURNING", "ORDER", "LIMIT"});
            if (columns.size() == 1 && !judge(table, columns[0], e))
                return;
            if (!isSymbol(at(), ','))
                break;
            ++m_i;
        }
    }

    QVector<Token> m_tokens;
    Shape m_shape;
    qsizetype m_i = 0;
};

// The part of a statement that says what it writes: all of it up to its first WHERE outside
// quotes, comments and parentheses. What comes after (the condition, an upsert's) never holds a
// value the statement writes or a place before them, so texts that differ only there (a key
// written in each) have one shape. Found by a scan that keeps only quotes, comments and
// parentheses as sqlTokens reads them: most such texts are written once, and reading all their
// tokens would cost more than the write.
QString judgedPart(const QString& sql)
{
    const qsizetype n = sql.size();
    int depth = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                break;
            i = end + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            for (++i; i < n; ++i)
                if (sql[i] == close) {
                    if (close != QLatin1Char(']') && i + 1 < n && sql[i + 1] == close)
                        ++i;
                    else
                        break;
                }
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            i = sqlNumberEnd(sql, i) - 1;  // a number never holds a word
        } else if (isSqlNameChar(c)) {
            qsizetype j = i;
            while (j < n && isSqlNameChar(sql[j]))
                ++j;
            if (depth == 0 && j - i == 5
                && QStringView(sql).mid(i, 5).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0)
                return sql.left(i);
            i = j - 1;
        }
    }
    return sql;
}

// The shapes of the statement texts a thread wrote with last, by their text: the program writes
// with few texts many times over, and with texts that hold their values once each. The newer
// texts are kept beside the older until the newer are as many again, so a text in use stays
// while one written once gives way.
class Shapes
{
public:
    const Shape& of(const QString& statement)
    {
        const QString sql = judgedPart(statement);
        if (const auto it = m_newer.constFind(sql); it != m_newer.cend())
            return **it;
        std::shared_ptr<const Shape> shape;
        if (const auto it = m_older.constFind(sql); it != m_older.cend())
            shape = *it;
        else
            shape = std::make_shared<const Shape>(Statement(sql).shape());
        if (m_newer.size() >= Kept) {
            m_older = std::move(m_newer);
            m_newer = {};
        }
        m_newer.insert(sql, shape);
        return *shape;
    }

private:
    static constexpr qsizetype Kept = 512;
    QHash<QString, std::shared_ptr<const Shape>> m_newer, m_older;
};

} // namespace

std::optional<QString> refusalOfWrite(const QString& sqlText, const QVariantList& values)
{
    thread_local Shapes shapes;
    for (const Judged& j : shapes.of(sqlText)) {
        if (j.parameter < 0)
            return j.refusal;
        if (j.parameter >= values.size())
            continue;
        if (std::optional<QString> refused = ColumnLimits::refusalOf(*j.limits, j.table, j.column, values[j.parameter]))
            return refused;
    }
    return std::nullopt;
}
