#include "db/WriteGate.h"

#include "db/ColumnLimits.h"
#include "db/SqlTokens.h"

#include <QVector>

#include <algorithm>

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
