/*
 * Walks the statement once from left to right and copies it to the output, putting double quotes
 * around the three names where they are called. At each position it takes a quoted stretch, a
 * whole word or a single character, and moves past what it took.
 */
#include "db/JetSql.h"

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

QString translateJetSql(const QString& sql)
{
    static const QString names[] = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("isnull")};
    QString out;
    out.reserve(sql.size() + 16);
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            // Copy a literal or a quoted name whole; a doubled quote stays inside it.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    // In 'it''s' the second quote is followed by a third, so both are stepped over
                    // and the literal goes on. A bracketed name ends at its first closing bracket.
                    if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Without a closing quote j stops at n; qMin keeps the copy within the text, and i
            // then ends the loop.
            out += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        // A letter after a digit or underscore begins no word, so the end of my_left( is not taken
        // for a call.
        if (c.isLetter() && (i == 0 || !isWordChar(sql[i - 1]))) {
            int j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            // Looks ahead only: i goes on from j, so the spaces are still copied. Left (a, 2)
            // becomes "Left" (a, 2), while left join stays a keyword.
            int k = j;
            while (k < n && sql[k].isSpace())
                ++k;
            bool call = false;
            if (k < n && sql[k] == QLatin1Char('(')) {
                for (const QString& name : names) {
                    if (word.compare(name, Qt::CaseInsensitive) == 0)
                        call = true;
                }
            }
            if (call)
                out += QLatin1Char('"') + word.toString() + QLatin1Char('"');
            else
                out += word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}
