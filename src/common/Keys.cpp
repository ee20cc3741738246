#include "common/Keys.h"

#include "common/Format.h"

namespace {

QString fourDigits(qint64 n)
{
    return QString::number(n).rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString FormatBillNo(const QString& typed)
{
    return FormatRightAligned(typed, QStringLiteral("####0"));
}

QString AddedBillNo(qint64 counter)
{
    return QLatin1Char('A') + fourDigits(counter);
}

// The counter never resets, so past 9,999 it keeps only its last four digits: the number stays
// 12 characters, every day's numbers stay between yyyymmdd0000 and yyyymmdd9999 (which the
// distribution cut-off and the date ranges rely on), and it stays unique unless one day takes
// 10,000 receipts of one kind. Only within the day on which the counter passes a multiple of
// 10,000 do later receipts sort before earlier ones.
QString MakeReceiptNumber(QDate entryDate, qint64 counter)
{
    const qint64 lastFour = ((counter % 10000) + 10000) % 10000;
    return entryDate.toString(QStringLiteral("yyyyMMdd")) + fourDigits(lastFour);
}

QString ReceiptNumberDayStart(QDate entryDate)
{
    return entryDate.toString(QStringLiteral("yyyyMMdd")) + QLatin1String("0000");
}

QString ReceiptNumberDayEnd(QDate entryDate)
{
    return entryDate.toString(QStringLiteral("yyyyMMdd")) + QLatin1String("9999");
}

QString ReceiptNumberPrintForm(const QString& recnum)
{
    if (recnum.size() != 12)
        return recnum;
    return recnum.left(4) + QLatin1Char('-') + recnum.mid(4, 2) + QLatin1Char('-') + recnum.mid(6, 2)
        + QLatin1Char('-') + recnum.mid(8, 4);
}

QString FormatDistributionKey(const QString& taxYear, int number)
{
    return taxYear + QString::number(number).rightJustified(2, QLatin1Char('0'));
}

QString UndistributedRefundKey(const QString& taxYear)
{
    return taxYear + QLatin1String("00");
}
