/*
 * Pins down the edges of Currency, a 64-bit count of ten-thousandths, and the mask check applied
 * to typed amounts. Conversions and sums outside the range give an empty optional or throw
 * CurrencyRangeError.
 */
#include "common/Currency.h"

#include <gtest/gtest.h>

#include <limits>

// Currency refuses what it cannot hold instead of wrapping round.
TEST(Currency, RefusesAmountsItCannotHold)
{
    // In units this is 900000000000005000, past the point where a double holds every whole number.
    // Multiplying by 10000 in plain double arithmetic would give 900000000000004992, so the
    // scaling has to be exact.
    EXPECT_EQ(Currency::fromDouble(90000000000000.5), Currency::fromCents(9000000000000050));
    EXPECT_FALSE(Currency::tryFromDouble(1e16).has_value());
    EXPECT_FALSE(Currency::tryFromDouble(-1e16).has_value());
    EXPECT_FALSE(Currency::tryFromDouble(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(Currency::tryFromDouble(std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_THROW(Currency::fromDouble(1e20), CurrencyRangeError);

    const Currency most = Currency::fromUnits(std::numeric_limits<qint64>::max());
    EXPECT_THROW(most + Currency::fromUnits(1), CurrencyRangeError);
    // The negative side reaches one unit further: -most - 1 is still the smallest qint64, so it
    // takes 2 to overflow.
    EXPECT_THROW(-most - Currency::fromUnits(2), CurrencyRangeError);
    // One cent is 100 units, so a tenth of the maximum already overflows when scaled.
    EXPECT_THROW(Currency::fromCents(std::numeric_limits<qint64>::max() / 10), CurrencyRangeError);
    Currency sum = Currency::fromCents(1);
    EXPECT_THROW(sum += most, CurrencyRangeError);
    EXPECT_EQ(sum, Currency::fromCents(1));  // left as it was
    EXPECT_EQ(Currency::fromUnits(std::numeric_limits<qint64>::min()).toSqlText(), "-922337203685477.5808");
}

TEST(Currency, MaskPlacesBoundTheAmount)
{
    // The digit places before the point set the limit: nine in the first mask, so 999999999.99 is
    // the largest that fits. A minus sign uses up no place.
    const struct { const char* mask; const char* text; bool fits; } cases[] = {
        {"$###,###,##0.00", "999999999.99", true},
        {"$###,###,##0.00", "1000000000", false},
        {"$###,###,##0.00", "-999999999.99", true},
        {"$###,###,##0.00", "-1000000000.00", false},
        {"#,##0.00", "9999.99", true},
        {"#,##0.00", "10000", false},
        {"###0", "9999.49", true},
        {"###0", "10000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.text);
        EXPECT_EQ(parseAmountForMask(c.text, c.mask, nullptr), c.fits);
    }
}
