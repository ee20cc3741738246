/*
 * Checks how numbers, amounts, texts and variants are laid out by picture masks. FormatByMask
 * applies a mask literally; FormatRightAligned adds blanks up to the mask's width and treats a
 * mask ending in ".##" specially. FitsMask answers beforehand whether a value can be shown within
 * its mask, since the formatting itself does not cut off digits.
 */
#include "common/Format.h"

#include "Printers.h"

#include <gtest/gtest.h>

namespace {

// Spells out the expected padding as a count, so that blanks plus visible characters can be added
// up against the mask's length.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

TEST(FormatRightAligned, MoneyMasks)
{
    // Under ".##" zero gives a fully blank field, while other values show two decimals: 5 becomes
    // 8 blanks and "5.00", filling the 12 characters of the mask. With ".00" zero stays visible.
    // The minus goes before the dollar sign, and -0.001 loses it because it rounds to zero. Halves
    // round by their decimal form: 2.675 is stored slightly below that value as a double, yet must
    // show as 2.68.
    const struct { double value; const char* mask; QString expected; } cases[] = {
        {0, "#,###,###.##", blanks(12)},
        {5, "#,###,###.##", blanks(8) + "5.00"},
        {0.5, "#,###,###.##", blanks(9) + ".50"},
        {0, "$###,###,##0.00", blanks(10) + "$0.00"},
        {1234.5, "$###,###,##0.00", blanks(6) + "$1,234.50"},
        {0, "#,###,###.00", blanks(9) + ".00"},
        {0.45, "#,###,###.00", blanks(9) + ".45"},
        {-25.5, "#,###,###.00", blanks(6) + "-25.50"},
        {0, "$#,###,###.00", blanks(9) + "$.00"},
        {0.05, "$#,###,###.00", blanks(9) + "$.05"},
        {123.45, "$#,###,###.00", blanks(6) + "$123.45"},
        {-150, "$###,###,##0.00", blanks(7) + "-$150.00"},
        {-1234.56, "$###,###,##0.00", blanks(5) + "-$1,234.56"},
        {1234567, "$###,###,##0.00", blanks(2) + "$1,234,567.00"},
        {999999999.99, "$###,###,##0.00", "$999,999,999.99"},
        {0, "###.000", blanks(3) + ".000"},
        {1.0005, "###.000", blanks(2) + "1.001"},
        {2.675, "####.00", blanks(3) + "2.68"},
        {-0.001, "#,###,###.00", blanks(9) + ".00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatRightAligned(c.value, QString::fromLatin1(c.mask)), c.expected);
    }
}

TEST(FormatRightAligned, CountsAndNumbers)
{
    // Literal characters such as parentheses count toward the width, so "(7)" gets 6 blanks under
    // a mask of 9. Zero vanishes when the mask has no 0 place, as with "##".
    const struct { qint64 value; const char* mask; QString expected; } cases[] = {
        {12, "###0", blanks(2) + "12"},
        {7, "(###,##0)", blanks(6) + "(7)"},
        {0, "(###,##0)", blanks(6) + "(0)"},
        {0, "###,##0", blanks(6) + "0"},
        {1234, "###,##0", blanks(2) + "1,234"},
        {-5, "###,##0", blanks(5) + "-5"},
        {3, "00", "03"},
        {0, "##", blanks(2)},
        {123456789012, "###,###,###,###", "123,456,789,012"},
        {12345, "###0", "12345"},   // wider than the mask: shown whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(FormatRightAligned(c.value, QString::fromLatin1(c.mask)), c.expected);
    }
    EXPECT_EQ(FormatRightAligned(12, "###0"), blanks(2) + "12");   // an int literal picks a whole-number overload
    // size() returns Qt's own size type, so this also shows that a container's count can be passed
    // without a cast.
    EXPECT_EQ(FormatRightAligned(QStringList{"a", "b"}.size(), "###,##0"), blanks(6) + "2");
}

TEST(FormatRightAligned, CurrencyFormatsItsExactValue)
{
    EXPECT_EQ(FormatRightAligned(Currency::fromCents(123450), "$###,###,##0.00"), blanks(6) + "$1,234.50");
    EXPECT_EQ(FormatRightAligned(Currency(), "#,###,###.##"), blanks(12));
    EXPECT_EQ(FormatRightAligned(Currency::fromCents(-5), "#,###,###.##"), blanks(8) + "-.05");
    // 12345 units are 1.2345, shown as 1.23 once the last two decimals are rounded off.
    EXPECT_EQ(FormatRightAligned(Currency::fromUnits(12345), "###.##"), blanks(2) + "1.23");
}

TEST(FormatRightAligned, TextValues)
{
    // Text that reads as a plain number is formatted as one, so "00123" loses its zeros and "0"
    // goes blank under ".##". Other text is only right-aligned: "A0001" keeps its zeros, and "1e5"
    // is not taken for 100000.
    const struct { const char* value; const char* mask; QString expected; } cases[] = {
        {"123", "####0", blanks(2) + "123"},
        {"00123", "####0", blanks(2) + "123"},
        {"  123", "####0", blanks(2) + "123"},
        {"7", "####0", blanks(4) + "7"},
        {"0123", "####0", blanks(2) + "123"},
        {"A0001", "####0", "A0001"},
        {"X12", "####0", blanks(2) + "X12"},
        {"", "####0", blanks(5)},
        {"12.5", "#,###,###.##", blanks(7) + "12.50"},
        {"0", "#,###,###.##", blanks(12)},
        {"1e5", "####0", blanks(2) + "1e5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " '" + c.value + "'");
        EXPECT_EQ(FormatRightAligned(c.value, QString::fromLatin1(c.mask)), c.expected);
    }
}

TEST(FormatRightAligned, VariantValues)
{
    EXPECT_EQ(FormatRightAligned(QVariant(1234.5), "$###,###,##0.00"), blanks(6) + "$1,234.50");
    EXPECT_EQ(FormatRightAligned(QVariant(qint64(7)), "####0"), blanks(4) + "7");
    EXPECT_EQ(FormatRightAligned(QVariant(QStringLiteral("A0007")), "####0"), "A0007");
    // A variant typed as double but holding no value gives blanks across the mask's width, not a
    // 0.
    EXPECT_EQ(FormatRightAligned(QVariant(QMetaType::fromType<double>()), "###0"), blanks(4));
}

// The ".##" mask shows ".00" only for this call; the caller's mask stays as given.
TEST(FormatRightAligned, DotHashMaskIsNotChangedForLaterCalls)
{
    const QString mask = QStringLiteral("###,###.##");
    EXPECT_EQ(FormatRightAligned(5.0, mask), blanks(6) + "5.00");
    // Had the first call altered the mask to end in ".00", this zero would show as ".00" instead
    // of ten blanks.
    EXPECT_EQ(FormatRightAligned(0.0, mask), blanks(10));
    EXPECT_EQ(mask, QStringLiteral("###,###.##"));
}

// More than 20 blanks are never put in front.
TEST(FormatRightAligned, AtMostTwentyBlanks)
{
    // The mask is 31 wide, so one digit would need 30 blanks; with the limit, the result is 21
    // characters and falls short of the mask's width.
    const QString mask = QString(30, QLatin1Char('#')) + QStringLiteral("0");
    EXPECT_EQ(FormatRightAligned(qint64(5), mask), blanks(20) + "5");
}

TEST(FormatByMask, RawMaskRules)
{
    // Without the right-aligning step, # places with no digit vanish but the point stays, which
    // leaves a lone "." for zero and "5." for five.
    EXPECT_EQ(FormatByMask(0.0, "#,###.##"), ".");
    EXPECT_EQ(FormatByMask(5.0, "#.##"), "5.");
    EXPECT_EQ(FormatByMask(1.5, "#.0#"), "1.5");
    EXPECT_EQ(FormatByMask(1.25, "#.0#"), "1.25");
    // Digits beyond the mask's places are kept, and the comma in the next mask repeats every three
    // digits however long the number is.
    EXPECT_EQ(FormatByMask(1234567.0, "#"), "1234567");
    EXPECT_EQ(FormatByMask(1234567.0, "#,##0"), "1,234,567");
    EXPECT_EQ(FormatByMask(9.995, "0.00"), "10.00");
    EXPECT_EQ(FormatByMask(0.5, "0"), "1");
    // Halves round away from zero on both sides, so -0.5 gives -1 just as 0.5 gives 1.
    EXPECT_EQ(FormatByMask(-0.5, "0"), "-1");
    EXPECT_EQ(FormatByMask(1e-7, "0.00"), "0.00");
    EXPECT_EQ(FormatByMask(3.0, "00"), "03");
}

TEST(FormatPercentText, Rates)
{
    // The value is multiplied by 100 and unused decimals are dropped together with a bare point,
    // so 0.02 is "2%" and not "2.%". Two decimals are the limit: 0.00125 is 0.125 percent, rounded
    // to 0.13.
    const struct { double value; const char* expected; } cases[] = {
        {0.02, "2%"}, {0.015, "1.5%"}, {0.1025, "10.25%"}, {0, "0%"}, {0.10, "10%"}, {1.0, "100%"},
        {0.00125, "0.13%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatPercentText(c.value, "#0.##%"), QString::fromLatin1(c.expected));
    }
}

TEST(IsNumericText, Forms)
{
    for (const char* yes : {"123", " 123 ", "00123", "-5", "+5", "1.5", ".5", "5."})
        EXPECT_TRUE(IsNumericText(QString::fromLatin1(yes))) << yes;
    // Grouping commas are refused, and a sign or point needs at least one digit beside it.
    for (const char* no : {"", " ", "A0007", "12a", ".", "1.2.3", "1,234", "-"})
        EXPECT_FALSE(IsNumericText(QString::fromLatin1(no))) << no;
}

TEST(FitsMask, SignAndWholePlaces)
{
    // The size test uses the rounded value, after scaling for a percent mask: 0.99996 becomes
    // 99.996, rounds to 100.00 and needs a third place. The sign test looks at the value before
    // rounding, so -0.0001 is refused although it would print as zero. Negative values pass when
    // the mask brings its own minus or parentheses.
    const struct { double value; const char* mask; bool fits; } cases[] = {
        {999.999, "###.000", true},
        {999.9996, "###.000", false},   // rounds to 1000.000
        {0, "###.000", true},
        {-0.5, "###.000", false},
        {-0.0001, "###.000", false},    // shows as .000, but is no millage
        {1e20, "###.000", false},
        {0.9999, "#0.##%", true},       // 99.99%
        {0.99996, "#0.##%", false},
        {1, "#0.##%", false},
        {99999999.99, "#######0.00", true},
        {100000000, "#######0.00", false},
        {-5, "-$###,###,###,##0.00", true},   // the mask writes a sign of its own
        {-5, "(###,##0)", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitsMask(c.value, QString::fromLatin1(c.mask)), c.fits) << c.value << " " << c.mask;
    // Nine whole places hold up to 999,999,999.99; one cent more needs a tenth. Even minus one
    // cent is refused here, whereas parseAmountForMask accepts negative amounts under a similar
    // dollar mask.
    EXPECT_TRUE(FitsMask(Currency::fromCents(99999999999), "$###,###,###.00"));
    EXPECT_FALSE(FitsMask(Currency::fromCents(100000000000), "$###,###,###.00"));
    EXPECT_FALSE(FitsMask(Currency::fromCents(-1), "$###,###,###.00"));
    EXPECT_TRUE(FitsMask(Currency(), "$###,###,###.00"));
}
