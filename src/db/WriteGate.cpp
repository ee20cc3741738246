#include "db/WriteGate.h"

#include "db/ColumnLimits.h"

#include <QVector>

namespace {

struct Token
{
    enum Type { Word, String, Number, Parameter, Symbol } type;
    QString text;
    int parameter = -1;  // a '?': its place among the statement's bound values
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 127;
}

// The statement as SQLite reads it, up to its end or its first ';': names (quoted ones without
// their quotes), texts (without theirs), numbers, parameters and single symbols.
QVector<Token> tokensOf(const QString& sql)
{
    QVector<Token> out;
    int parameters = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString quoted;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (sql[j] == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                        quoted += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                quoted += sql[j];
            }
            out.push_back({c == QLatin1Char('\'') ? Token::String : Token::Word, quoted});
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('.')
                             || ((sql[j] == QLatin1Char('+') || sql[j] == QLatin1Char('-'))
                                 && (sql[j - 1] == QLatin1Char('e') || sql[j - 1] == QLatin1Char('E')))))
                ++j;
            out.push_back({Token::Number, sql.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('?')) {
            qsizetype j = i + 1;
            while (j < n && sql[j].isDigit())
                ++j;
            // ?NNN numbers a value itself; the program binds by place.
            const int place = j > i + 1 ? sql.mid(i + 1, j - i - 1).toInt() - 1 : parameters;
            parameters = place + 1;
            out.push_back({Token::Parameter, QStringLiteral("?"), place});
            i = j;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            out.push_back({Token::Word, sql.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char(';')) {
            break;
        } else {
            out.push_back({Token::Symbol, QString(c)});
            ++i;
        }
    }
    return out;
}

bool isWord(const Token& t, const char* word)
{
    return t.type == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token& t, char symbol)
{
    return t.type == Token::Symbol && t.text == QLatin1Char(symbol);
}

class Statement
{
public:
    Statement(const QString& sql, const QVariantList& values) : m_tokens(tokensOf(sql)), m_values(values) {}

    std::optional<QString> refusal()
    {
        if (isWord(at(), "INSERT") || isWord(at(), "REPLACE"))
            return insert();
        if (isWord(at(), "UPDATE"))
            return update();
        return std::nullopt;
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

    // The value an expression writes when it is one the statement gives: a bound value, a text,
    // a number (with its sign); nothing for any other expression.
    std::optional<QVariant> valueOf(const QVector<Token>& e) const
    {
        if (e.size() == 1 && e[0].type == Token::Parameter)
            return e[0].parameter < m_values.size() ? std::optional<QVariant>(m_values[e[0].parameter]) : std::nullopt;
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

    std::optional<QString> judge(const QString& table, const QString& column, const QVector<Token>& e) const
    {
        if (const std::optional<QVariant> v = valueOf(e))
            return ColumnLimits::refusalOf(table, column, *v);
        return std::nullopt;
    }

    std::optional<QString> insert()
    {
        ++m_i;
        skipConflictClause();
        if (!isWord(at(), "INTO"))
            return std::nullopt;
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
            return std::nullopt;
        ++m_i;
        while (isSymbol(at(), '(')) {
            ++m_i;
            for (int k = 0; !atEnd(); ++k) {
                const QVector<Token> e = expression();
                if (k < columns.size())
                    if (std::optional<QString> refused = judge(table, columns[k], e))
                        return refused;
                if (!isSymbol(at(), ','))
                    break;
                ++m_i;
            }
            ++m_i;  // ')'
            if (!isSymbol(at(), ','))
                break;
            ++m_i;
        }
        return std::nullopt;
    }

    std::optional<QString> update()
    {
        ++m_i;
        skipConflictClause();
        const QString table = tableName();
        while (!atEnd() && !isWord(at(), "SET"))
            ++m_i;
        if (atEnd())
            return std::nullopt;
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
                return std::nullopt;
            ++m_i;
            const QVector<Token> e = expression({"WHERE", "FROM", "RETURNING", "ORDER", "LIMIT"});
            if (columns.size() == 1)
                if (std::optional<QString> refused = judge(table, columns[0], e))
                    return refused;
            if (!isSymbol(at(), ','))
                break;
            ++m_i;
        }
        return std::nullopt;
    }

    QVector<Token> m_tokens;
    const QVariantList& m_values;
    qsizetype m_i = 0;
};

} // namespace

std::optional<QString> refusalOfWrite(const QString& sqlText, const QVariantList& values)
{
    return Statement(sqlText, values).refusal();
}
