/*
 * Pins down how money is rounded, held and written, using tables of worked cases. The first tests
 * take two rounding functions on plain doubles, one sending halves away from zero, the other to
 * the even neighbour. The rest take Currency from fromDouble through sums and products to its SQL
 * text. Rounded doubles are compared for exact equality, so a result must be the very double its
 * decimal literal gives.
 */
#include "common/Currency.h"
#include "common/Rounding.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RoundHalfUp, TwoPlaces)
{
    // 1.005, 2.675 and 0.285 are stored in binary slightly below the half, so rounding the stored
    // value as it is would give 1.00, 2.67 and 0.28. 0.994999 and 1.2349999 are truly below it and
    // must stay down.
    const struct { double x; double expected; } cases[] = {
        {0.125, 0.13}, {12.5, 12.5}, {0, 0}, {0.994999, 0.99},
        {1.005, 1.01}, {2.675, 2.68}, {0.285, 0.29}, {1.2349999, 1.23},
        {135.795, 135.80}, {1234.565, 1234.57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundHalfUp(c.x, 2), c.expected);
    }
}

TEST(RoundHalfUp, OtherPlaces)
{
    EXPECT_EQ(RoundHalfUp(2.5, 0), 3);
    EXPECT_EQ(RoundHalfUp(2.4999, 0), 2);
    EXPECT_EQ(RoundHalfUp(0.0005, 3), 0.001);
}

// Halves of a negative amount (voids outweighing receipts) go away from zero, as positive ones do.
TEST(RoundHalfUp, NegativeIsSymmetric)
{
    const struct { double x; double expected; } cases[] = {
        {-0.125, -0.13}, {-1.005, -1.01}, {-2.675, -2.68}, {-1.236, -1.24}, {-1.235, -1.24},
        {-1.234, -1.23}, {-0.004, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundHalfUp(c.x, 2), c.expected);
        EXPECT_EQ(RoundHalfUp(c.x, 2), -RoundHalfUp(-c.x, 2));
    }
    // -0.0 equals 0 under EXPECT_EQ, so the table would accept it; only the sign bit tells the two
    // apart.
    EXPECT_FALSE(std::signbit(RoundHalfUp(-0.004, 2)));
}

// Halves go to the even neighbour; the 15 significant digits decide what a half is.
TEST(RoundHalfEven, HalvesToTheEvenNeighbour)
{
    // At a half the last kept digit decides: 0.125 goes down to 0.12 because 2 is even, 0.135 up
    // to 0.14 because 3 is odd. 2.5000001 is past the half and goes up to 3.
    const struct { double x; int n; double expected; } cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {1.5, 0, 2}, {2000.5, 0, 2000}, {2.5000001, 0, 3}, {2.4999, 0, 2},
        {0.125, 2, 0.12}, {0.135, 2, 0.14}, {2.675, 2, 2.68}, {1.005, 2, 1.0}, {0.994999, 2, 0.99},
        {123.25 * 0.98, 4, 120.785}, {1.00005, 4, 1.0}, {1.00015, 4, 1.0002}, {0.99999999, 2, 1.0},
        {-2.5, 0, -2}, {-0.135, 2, -0.14}, {-0.004, 2, 0}, {0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.n);
        EXPECT_EQ(RoundHalfEven(c.x, c.n), c.expected);
    }
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.004, 2)));
}

TEST(Currency, FromDoubleRoundsToCents)
{
    // 99999999.99 makes 9,999,999,999 cents, more than 32 bits hold, hence the qint64.
    const struct { double x; qint64 cents; } cases[] = {
        {1.005, 101}, {0.285, 29}, {2.675, 268}, {-2.675, -268}, {0, 0}, {0.004999, 0}, {0.005, 1},
        {1234.5, 123450}, {-0.125, -13}, {99999999.99, 9999999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Currency::fromDouble(c.x), Currency::fromCents(c.cents));
    }
}

TEST(Currency, SqlTextIsPlainCLocaleDecimal)
{
    // A unit is a ten-thousandth, so 12345 units read 1.2345 and one cent is 100 units. Trailing
    // zeros are dropped: 123450 cents read 1234.5.
    const struct { Currency value; const char* text; } cases[] = {
        {Currency::fromCents(123450), "1234.5"}, {Currency::fromCents(123456), "1234.56"},
        {Currency::fromCents(100), "1"}, {Currency(), "0"}, {Currency::fromCents(-5), "-0.05"},
        {Currency::fromCents(-123400), "-1234"}, {Currency::fromUnits(12345), "1.2345"},
        {Currency::fromCents(123456789012), "1234567890.12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toSqlText(), QString::fromLatin1(c.text));
}

TEST(Currency, ArithmeticAndComparison)
{
    constexpr Currency a = Currency::fromCents(1050);
    constexpr Currency b = Currency::fromCents(-250);
    static_assert(a + b == Currency::fromCents(800));
    static_assert(a - b == Currency::fromCents(1300));
    static_assert(-a == Currency::fromCents(-1050));
    static_assert(b < a && a > Currency() && Currency().isZero());
    Currency sum;
    sum += a;
    sum -= b;
    EXPECT_EQ(sum, Currency::fromCents(1300));
    EXPECT_DOUBLE_EQ(a.toDouble(), 10.5);
}

// A sum of many receipts kept in Currency matches the hand total exactly, where doubles drift.
TEST(Currency, ManyReceiptsSumExactly)
{
    Currency total;
    double drifting = 0;
    for (int i = 0; i < 10000; ++i) {
        total += Currency::fromDouble(0.10);
        drifting += 0.10;
    }
    EXPECT_EQ(total, Currency::fromCents(100000));
    EXPECT_NE(drifting, 1000.0);
}

TEST(Currency, TimesRoundsHalfUpToCents)
{
    // 2.469 would fit in Currency's four decimals, yet the product is brought to whole cents,
    // 2.47.
    EXPECT_EQ(Currency::fromCents(12345).timesRoundedToCents(0.02), Currency::fromCents(247));   // 2.469
    EXPECT_EQ(Currency::fromCents(1250).timesRoundedToCents(0.5), Currency::fromCents(625));
    EXPECT_EQ(Currency::fromCents(125).timesRoundedToCents(0.1), Currency::fromCents(13));       // 0.125
    EXPECT_EQ(Currency::fromCents(-125).timesRoundedToCents(0.1), Currency::fromCents(-13));
}
