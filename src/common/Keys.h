#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// A typed bill number in its stored form: a number right-aligned in five characters ("  123"),
// any other text (an added bill, A0007) unchanged.
QString FormatBillNo(const QString& typed);

// The number of a bill added by the collector: "A" and the counter as four digits.
QString AddedBillNo(qint64 counter);
// Added bill numbers are "A" and four digits: bill numbers have five characters.
inline constexpr qint64 LastAddedBillCounter = 9999;

// The 12-character receipt number: the entry date as yyyymmdd and the counter as four digits.
QString MakeReceiptNumber(QDate entryDate, qint64 counter);
// The receipt counters (LKReceiptNum, PCReceiptNum) are long integers, of 32 bits: from 0 to
// this. A posting writes back the counter it read plus one, so the last counter it numbers a
// receipt from is the one before this.
inline constexpr qint64 LastReceiptCounter = 2147483647;
// The bounds of one day's receipt numbers, for range conditions.
QString ReceiptNumberDayStart(QDate entryDate);
QString ReceiptNumberDayEnd(QDate entryDate);
// The printed form yyyy-mm-dd-nnnn; a text that is no receipt number comes back unchanged.
QString ReceiptNumberPrintForm(const QString& recnum);

// The six-character distribution key: the tax year and the distribution number as two digits.
QString FormatDistributionKey(const QString& taxYear, int number);
// The key of a refund not yet distributed: the tax year and "00".
QString UndistributedRefundKey(const QString& taxYear);

// Distribution stamps of rows not yet distributed to a body (readers test them after trimming).
inline const QString ReceiptNotDistributed = QStringLiteral("      ");
inline const QString VoidNotDistributed = QStringLiteral(" ");
