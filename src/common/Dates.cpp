/*
 * Reads dates from typed text and database values and writes them for display, SQL and format
 * masks. The readers share one convention: text that does not fit the pattern, or names a day that
 * does not exist, gives an invalid QDate. ShowDate, SqlDate and FormatDateMask accept that invalid
 * date and give an empty text or Null for it.
 */
#include "common/Dates.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

QDate ParseTypedDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return QDate();
    // The pattern checks only the shape, so 02/30/2024 gets this far; QDate then finds it invalid.
    const QDate date(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
    return date.isValid() ? date : QDate();
}

QDate ParseCriteriaDate(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return QDate();
    int year = match.captured(3).toInt();
    // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930. Four digits are taken as
    // typed, so 0029 stays the year 29.
    if (match.captured(3).size() == 2)
        year += year < 30 ? 2000 : 1900;
    const QDate date(year, match.captured(1).toInt(), match.captured(2).toInt());
    return date.isValid() ? date : QDate();
}

bool IsTypedDate(const QString& text)
{
    return ParseTypedDate(text).isValid();
}

QString ShowDate(QDate date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString SqlDate(QDate date)
{
    // Null goes out without quotes, so SQL reads it as no value rather than as a text.
    if (!date.isValid())
        return QStringLiteral("Null");
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString CDateSql(QDate date)
{
    return QStringLiteral("cdate('") + date.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("')");
}

QDate StoredDate(const QVariant& value)
{
    if (value.isNull())
        return QDate();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T].*)?$"));
    // A time after the date is dropped: "2024-3-5 10:00" gives March 5, 2024. A text of this shape
    // with an impossible day ends here and is not tried as a slash date.
    if (const auto match = iso.match(text); match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        return date.isValid() ? date : QDate();
    }
    return ParseTypedDate(text);
}

QString FormatDateMask(QDate date, const QString& mask)
{
    if (!date.isValid())
        return {};
    // The C locale gives English month names whatever the user's regional settings are.
    const QLocale english = QLocale::c();
    QString out;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar ch = mask.at(i).toLower();
        qsizetype run = 1;
        // Equal letters count as one run regardless of case, and the run's length picks the form.
        // For March 5, 2024, "mmm d, yyyy" gives "Mar 5, 2024" and "MM/dd/yy" gives "03/05/24".
        while (i + run < mask.size() && mask.at(i + run).toLower() == ch)
            ++run;
        if (ch == QLatin1Char('m')) {
            out += run >= 4 ? english.monthName(date.month(), QLocale::LongFormat)
                 : run == 3 ? english.monthName(date.month(), QLocale::ShortFormat)
                 : run == 2 ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))
                            : QString::number(date.month());
        } else if (ch == QLatin1Char('d')) {
            out += run >= 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString::number(date.day());
        } else if (ch == QLatin1Char('y')) {
            out += run >= 3 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                            : QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
        } else {
            // Other characters are copied from the mask itself, not from the lowered ch, so they
            // keep their case.
            out += mask.mid(i, run);
        }
        i += run;
    }
    return out;
}
