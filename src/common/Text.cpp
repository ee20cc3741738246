/*
 * Small text helpers for SQL literals, single-line values and capitalised names, each returning a
 * new value and leaving its argument unchanged.
 */
#include "common/Text.h"

QString SqlQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return quoted;
}

QString SqlLiteral(const QString& text)
{
    return QLatin1Char('\'') + SqlQuote(text) + QLatin1Char('\'');
}

QString oneLine(const QString& text)
{
    QString line = text;
    // Pairs go first, or each CR LF would become two blanks.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return line;
}

QVariant NullToText(const QVariant& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : value;
}

QString ProperCase(const QString& text)
{
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1) == QLatin1Char(' '))
        --length;
    QString result = text.left(length);
    bool startOfWord = true;
    for (QChar& c : result) {
        c = startOfWord ? c.toUpper() : c.toLower();
        // Stays true through a run of blanks, so the next letter is still upper-cased.
        startOfWord = c == QLatin1Char(' ');
    }
    return result;
}
