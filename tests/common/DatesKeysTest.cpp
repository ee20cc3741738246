/*
 * Covers reading and writing dates, and the text keys for bills, receipts and distributions. Text
 * that isn't an acceptable date gives an invalid QDate instead of an error, and the writers turn
 * an invalid date into empty text or an SQL Null. The keys have fixed widths, so comparing them as
 * text follows their order.
 */
#include "common/Dates.h"
#include "common/Keys.h"

#include "Printers.h"

#include <gtest/gtest.h>

TEST(TypedDates, ParseStrictFourDigitYear)
{
    // Month and day may have one digit and outer blanks are ignored, but the separator must be a
    // slash and the year must have exactly four digits. The empty braces are a null QDate, the
    // expected result for refused text.
    const struct { const char* text; QDate expected; } cases[] = {
        {"06/30/2014", {2014, 6, 30}}, {"6/3/2014", {2014, 6, 3}}, {" 02/29/2016 ", {2016, 2, 29}},
        {"02/29/2015", {}}, {"13/01/2014", {}}, {"06/30/14", {}}, {"2014-06-30", {}}, {"", {}},
        {"06-30-2014", {}}, {"00/10/2014", {}}, {"06/31/2014", {}}, {"06/30/20140", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseTypedDate(QString::fromLatin1(c.text)), c.expected);
        // The yes-or-no check must agree with the parser on every row, or a field could pass the
        // check and then yield no date.
        EXPECT_EQ(IsTypedDate(QString::fromLatin1(c.text)), c.expected.isValid());
    }
}

TEST(Dates, WrittenForms)
{
    const QDate d(2014, 6, 3);
    EXPECT_EQ(ShowDate(d), "06/03/2014");
    EXPECT_EQ(ShowDate(QDate()), "");
    EXPECT_EQ(SqlDate(d), "'2014-06-03'");
    // Null is written without quotes; in quotes it would be a text value, not an SQL null.
    EXPECT_EQ(SqlDate(QDate()), "Null");
    EXPECT_EQ(CDateSql(d), "cdate('06/03/2014')");
}

TEST(Dates, StoredDateReadsBack)
{
    // A stored date may arrive as ISO text, with or without a time, as month/day/year text, or as
    // a real date.
    EXPECT_EQ(StoredDate(QVariant(QStringLiteral("2014-06-03"))), QDate(2014, 6, 3));
    EXPECT_EQ(StoredDate(QVariant(QStringLiteral("2014-06-03 00:00:00"))), QDate(2014, 6, 3));
    EXPECT_EQ(StoredDate(QVariant(QStringLiteral("06/03/2014"))), QDate(2014, 6, 3));
    EXPECT_EQ(StoredDate(QVariant(QDate(2014, 6, 3))), QDate(2014, 6, 3));
    // A variant typed as QDate but holding no value must read as no date.
    EXPECT_FALSE(StoredDate(QVariant(QMetaType::fromType<QDate>())).isValid());
    EXPECT_FALSE(StoredDate(QVariant(QStringLiteral("garbage"))).isValid());
}

TEST(Keys, BillNumbers)
{
    // Digits lose their leading zeros and are padded with blanks to five characters. A number
    // starting with a letter keeps its zeros, so A0007 stays whole.
    EXPECT_EQ(FormatBillNo("123"), "  123");
    EXPECT_EQ(FormatBillNo("00123"), "  123");
    EXPECT_EQ(FormatBillNo("A0007"), "A0007");
    EXPECT_EQ(AddedBillNo(7), "A0007");
    EXPECT_EQ(AddedBillNo(1234), "A1234");
}

TEST(Keys, ReceiptNumbers)
{
    const QDate day(2014, 6, 3);
    // The number is the day as yyyyMMdd followed by four counter digits, which lets the 0000 and
    // 9999 forms bracket a whole day in a text comparison.
    EXPECT_EQ(MakeReceiptNumber(day, 42), "201406030042");
    EXPECT_EQ(MakeReceiptNumber(day, 9999), "201406039999");
    EXPECT_EQ(ReceiptNumberPrintForm("201406030042"), "2014-06-03-0042");
    // Text that is not a full receipt number is passed through without dashes.
    EXPECT_EQ(ReceiptNumberPrintForm("short"), "short");
    EXPECT_EQ(ReceiptNumberDayStart(day), "201406030000");
    EXPECT_EQ(ReceiptNumberDayEnd(day), "201406039999");
}

// A counter past 9,999 must still give a 12-character number inside its day's range, unique
// among that day's numbers and in date order across days.
TEST(Keys, ReceiptNumberStaysTwelveCharsPast9999)
{
    const QDate day(2014, 6, 3);
    QStringList numbers;
    // Twenty counters across the wrap: the endings run from 9990 to 9999, then 0000 to 0009, so
    // none repeats.
    for (qint64 counter = 9990; counter < 10010; ++counter)
        numbers << MakeReceiptNumber(day, counter);
    for (const QString& n : numbers) {
        EXPECT_EQ(n.size(), 12) << n.toStdString();
        EXPECT_GE(n, ReceiptNumberDayStart(day));
        EXPECT_LE(n, ReceiptNumberDayEnd(day));
    }
    EXPECT_EQ(numbers.removeDuplicates(), 0);
    // The last four digits are kept, so 10000 ends in 0000 and 123456 in 3456. Uniqueness within a
    // day therefore holds for up to 10000 consecutive counters.
    EXPECT_EQ(MakeReceiptNumber(day, 10000), "201406030000");
    EXPECT_EQ(MakeReceiptNumber(day, 123456), "201406033456");
    EXPECT_LT(MakeReceiptNumber(day, 10500), MakeReceiptNumber(day.addDays(1), 10501));
    // The counter part falls from 9999 to 0000 here, yet the later day still sorts after, because
    // the date comes first in the text.
    EXPECT_LT(MakeReceiptNumber(day, 9999), MakeReceiptNumber(day.addDays(1), 10000));
}

TEST(Keys, DistributionKeys)
{
    EXPECT_EQ(FormatDistributionKey("2014", 3), "201403");
    EXPECT_EQ(FormatDistributionKey("2014", 12), "201412");
    // Part 00 sits just before 01, so it cannot collide with a key made for parts 1 to 12.
    EXPECT_EQ(UndistributedRefundKey("2014"), "201400");
    EXPECT_EQ(ReceiptNotDistributed.size(), 6);
    EXPECT_EQ(VoidNotDistributed, " ");
}

TEST(TypedDates, CriteriaDatesTakeTwoDigitYears)
{
    // Unlike ParseTypedDate, this takes two-digit years: 00 to 29 fall in the 2000s and 30 to 99
    // in the 1900s, so 1/1/29 is 2029 but 1/1/30 is 1930. Years of one or three digits are
    // refused.
    const struct { const char* text; QDate expected; } cases[] = {
        {"1/5/2014", {2014, 1, 5}}, {"01/05/2014", {2014, 1, 5}}, {"3/5/14", {2014, 3, 5}}, {"12/31/00", {2000, 12, 31}},
        {"1/1/29", {2029, 1, 1}}, {"1/1/30", {1930, 1, 1}}, {"6/30/99", {1999, 6, 30}}, {" 2/29/16 ", {2016, 2, 29}},
        {"2/29/15", {}}, {"3/5/145", {}}, {"3/5/1", {}}, {"13/1/14", {}}, {"3-5-14", {}}, {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCriteriaDate(QString::fromLatin1(c.text)), c.expected);
    }
    EXPECT_EQ(ShowDate(ParseCriteriaDate("3/5/14")), "03/05/2014");
}

TEST(Dates, MaskedDatesSpeakEnglishWhateverTheLocale)
{
    // The default locale is shared by the whole process, so it is saved here and put back at the
    // end; otherwise later tests would run under German rules.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct { QDate day; const char* mask; const char* expected; } cases[] = {
        {{2014, 12, 5}, "mmmm d, yyyy", "December 5, 2014"},
        {{2015, 1, 31}, "mmmm d, yyyy", "January 31, 2015"},
        {{2014, 3, 7}, "mm/dd/yy", "03/07/14"},
        {{2014, 3, 7}, "mmm d", "Mar 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateMask(c.day, QString::fromLatin1(c.mask)), QString::fromLatin1(c.expected)) << c.mask;
    EXPECT_EQ(FormatDateMask(QDate(), QStringLiteral("mmmm d, yyyy")), QString());
    QLocale::setDefault(before);
}
