/*
 * Splits an SQL text into tokens in one pass from left to right, each branch of the loop moving
 * the index past what it read. The order of the branches matters: comments are tested before
 * symbols, and numbers before names, since a digit is also a name character. Nothing is refused:
 * an unclosed quote or comment runs to the end of the text.
 */
#include "db/SqlTokens.h"

bool isSqlNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 127;
}

qsizetype sqlNumberEnd(const QString& sql, qsizetype i)
{
    // With its exponent's sign: 1e-5.
    qsizetype j = i;
    // i must stand on a digit or a point, as sqlTokens sees to, so that looking one character back
    // stays inside the number. In 2-5 no 'e' comes before the sign, so the number ends after 2.
    while (j < sql.size() && (isSqlNameChar(sql[j]) || sql[j] == QLatin1Char('.')
                              || ((sql[j] == QLatin1Char('+') || sql[j] == QLatin1Char('-'))
                                  && (sql[j - 1] == QLatin1Char('e') || sql[j - 1] == QLatin1Char('E')))))
        ++j;
    return j;
}

QVector<SqlToken> sqlTokens(const QString& sql)
{
    QVector<SqlToken> out;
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
                    // 'it''s' gives it's; a bracketed name has no such doubling and ends at its
                    // first ']'.
                    if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                        quoted += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                quoted += sql[j];
            }
            if (c == QLatin1Char('\''))
                out.push_back({SqlToken::String, quoted});
            else
                out.push_back({SqlToken::Name, quoted, true});
            // With no closing quote j is n, so i passes the end and the loop stops.
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            const qsizetype j = sqlNumberEnd(sql, i);
            out.push_back({SqlToken::Number, sql.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('?')) {
            qsizetype j = i + 1;
            while (j < n && sql[j].isDigit())
                ++j;
            // ?NNN numbers its value itself; the next '?' takes the place after it, as in SQLite.
            const int place = j > i + 1 ? sql.mid(i + 1, j - i - 1).toInt() - 1 : parameters;
            // For "? ?5 ?" the places are 0, 4 and 5; a lower number later, such as ?2, does not
            // move the count back.
            parameters = std::max(parameters, place + 1);
            out.push_back({SqlToken::Parameter, QStringLiteral("?"), false, place});
            i = j;
        } else if (isSqlNameChar(c)) {
            qsizetype j = i;
            while (j < n && isSqlNameChar(sql[j]))
                ++j;
            out.push_back({SqlToken::Name, sql.mid(i, j - i)});
            i = j;
        } else {
            out.push_back({SqlToken::Symbol, QString(c)});
            ++i;
        }
    }
    return out;
}
