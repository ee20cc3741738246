#include "common/CommaSeparated.h"

#include "common/Format.h"
#include "common/Text.h"
#include "common/Windows1252.h"

void CommaLine::field(const QString& f)
{
    if (!m_first)
        m_line += QLatin1Char(',');
    m_first = false;
    m_line += f;
}

CommaLine& CommaLine::text(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('"'), QLatin1Char('\''));
    field(QLatin1Char('"') + v + QLatin1Char('"'));
    return *this;
}

CommaLine& CommaLine::number(qint64 value)
{
    field(QString::number(value));
    return *this;
}

CommaLine& CommaLine::amount(std::optional<Currency> value)
{
    field(value ? FormatByMask(*value, QStringLiteral("######.00")) : QString());
    return *this;
}

QByteArray CommaFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        // A tab, an escape or a line break in a stored name would end or split the county's field.
        bytes += ToWindows1252(oneLine(line));
        bytes += "\r\n";
    }
    return bytes;
}
