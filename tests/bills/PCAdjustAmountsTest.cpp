/*
 * Tests the arithmetic of the per capita adjustment in two layers. The PCAdjustRules tests need no
 * database: they fill in rates by hand, in the order county, municipality, school, and follow them
 * through faces, discounts, penalties, totals and the texts for the boxes. The PCRatesTest tests
 * seed an installation and check that readPCAdjustSetup delivers rates of that same form, with the
 * right bodies marked as millage, or refuses a stored rate that is out of range.
 */
#include "PCAdjustFixture.h"
#include "db/ColumnCheck.h"

#include "bills/PCAdjustAmounts.h"
#include "bills/PCAdjustRecording.h"
#include "db/Amounts.h"

#include "common/Format.h"

namespace {

Money dollars(double d)
{
    return Money::fromDouble(d);
}

TEST(PCAdjustRules, DiscountAndPenaltyByPercent)
{
    // The same percentage is taken off the face for the discount and added for the penalty, and
    // the result is rounded to the cent with halves going up: 5.00 at 2.5 gives 4.875 and 5.125,
    // so 4.88 and 5.13.
    const struct { const char* name; double face; double percent; double discount; double penalty; } cases[] = {
        {"county 2 and 10", 10.00, 2, 9.80, 10.20},
        {"school keeps its fraction", 10.00, 2.5, 9.75, 10.25},
        {"4.875 rounds half up", 5.00, 2.5, 4.88, 5.13},
        {"no percentage: the face", 12.34, 0, 12.34, 12.34},
        {"zero", 0, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pcDiscountAmount(dollars(c.face), c.percent), dollars(c.discount));
        EXPECT_EQ(pcPenaltyAmount(dollars(c.face), c.percent), dollars(c.penalty));
    }
    EXPECT_EQ(pcPenaltyAmount(dollars(10.00), 10), dollars(11.00));
}

TEST(PCAdjustRules, CountyPercentagesAreHeldWholeHalvesToEven)
{
    // The fraction is lost before any amount is figured. A stored county discount of 2.5 is held
    // as 2, so a face of 10.00 comes to 9.80, where the school's 2.5 gives 9.75.
    const struct { double stored; int held; } cases[] = {{2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}, {0, 0}, {10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(heldCountyPercent(c.stored), c.held);
    }
}

TEST(PCAdjustRules, OccupationValueAsA32BitWholeNumber)
{
    // Halves go to the even number here too: 150.5 gives 150 and 151.5 gives 152. Blanks around
    // the number are accepted, a thousands comma or dollar sign is not, and one past the largest
    // 32-bit value gives no value instead of wrapping. An empty text is no value, which is not the
    // same as 0: figureFromRates sets millage amounts to zero for 0 and leaves them alone for no
    // value.
    const struct { const char* text; std::optional<qint32> value; } cases[] = {
        {"2000", 2000}, {"2000.5", 2000}, {"150.5", 150}, {"151.5", 152}, {" 75 ", 75}, {"-5", -5},
        {"0", 0}, {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"", std::nullopt},
        {"ABC", std::nullopt}, {"1,000", std::nullopt}, {"$100", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(occupationValueOf(QString::fromLatin1(c.text)), c.value);
    }
}

TEST(PCAdjustRules, FacesFromTheRatesForTickedBodies)
{
    PCRates rates;
    rates[0] = {0, 1.5, 2, 10, true};     // district 37: the county's occupation is a millage
    rates[1] = {10, 2.0, 2, 10, true};    // so is the municipality's
    rates[2] = {5, 15, 2.5, 10, false};   // the school's is a flat amount
    // Under the millage rule the occupation amount is value times rate over 1,000: 2,000 at 1.5
    // gives 3.00, at 2.0 it gives 4.00. The school's rate is flat, so its 15.00 is expected in
    // every case, even for a value of 0.
    const struct { const char* name; std::optional<qint32> value; double county; double twp; } cases[] = {
        {"2,000", 2000, 3.00, 4.00},
        {"2,000.5 counts as 2,000", occupationValueOf("2000.5"), 3.00, 4.00},
        {"0", 0, 0, 0},
        {"1,003 rounds half up", 1003, 1.50, 2.01},  // 1.5045 -> 1.50, 2.006 -> 2.01
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PCFaces faces;
        figureFromRates({true, true, true}, c.value, rates, faces);
        EXPECT_EQ(faces[COccupation], dollars(c.county));
        EXPECT_EQ(faces[TOccupation], dollars(c.twp));
        EXPECT_EQ(faces[CPerCapita], dollars(0));
        EXPECT_EQ(faces[TPerCapita], dollars(10));
        EXPECT_EQ(faces[SPerCapita], dollars(5));
        EXPECT_EQ(faces[SOccupation], dollars(15));
    }

    // No usable value: the millage amounts stay; an unticked body is not touched.
    PCFaces faces{dollars(1), dollars(7.77), dollars(2), std::nullopt, dollars(3), dollars(4)};
    // The county is ticked but has no value to multiply, so its 7.77 stays while its per capita
    // face is still set from the rate. The school's flat 15 needs no value. The township is
    // unticked and keeps both its 2.00 and its empty box.
    figureFromRates({true, false, true}, std::nullopt, rates, faces);
    EXPECT_EQ(faces[COccupation], dollars(7.77));
    EXPECT_EQ(faces[CPerCapita], dollars(0));
    EXPECT_EQ(faces[TPerCapita], dollars(2));
    EXPECT_FALSE(faces[TOccupation].has_value());
    EXPECT_EQ(faces[SOccupation], dollars(15));
}

TEST(PCAdjustRules, HeldAmountsFollowOnlyBoxesWithNumbers)
{
    PCRates rates;
    rates[0] = {5, 0, 2, 10, false};
    rates[1] = {10, 20, 2, 10, false};
    rates[2] = {5, 15, 2.5, 10, false};
    PCHeldAmounts held;
    // Amounts that no rate here would produce, so it shows that the empty township occupation box
    // leaves what was held before.
    held.discount[TOccupation] = dollars(1.23);
    held.penalty[TOccupation] = dollars(4.56);
    refigureDiscountPenalty({dollars(10), dollars(0), dollars(10), std::nullopt, dollars(5), dollars(15)}, rates, held);
    EXPECT_EQ(held.discount[CPerCapita], dollars(9.80));
    EXPECT_EQ(held.penalty[CPerCapita], dollars(11.00));
    EXPECT_EQ(held.discount[TPerCapita], dollars(9.80));
    EXPECT_EQ(held.discount[TOccupation], dollars(1.23));
    EXPECT_EQ(held.penalty[TOccupation], dollars(4.56));
    EXPECT_EQ(held.discount[SPerCapita], dollars(4.88));
    // 15.00 less 2.5 percent is 14.625, rounded up to 14.63.
    EXPECT_EQ(held.discount[SOccupation], dollars(14.63));
    EXPECT_EQ(held.penalty[SOccupation], dollars(16.50));

    // An empty box adds nothing to its body: the township's total is its per capita 10 alone, and
    // 10 + 10 + 20 makes 40.
    const PCTotals t = pcTotals({dollars(10), dollars(0), dollars(10), std::nullopt, dollars(5), dollars(15)});
    EXPECT_EQ(t.bodies[0], dollars(10));
    EXPECT_EQ(t.bodies[1], dollars(10));
    EXPECT_EQ(t.bodies[2], dollars(20));
    EXPECT_EQ(t.grand, dollars(40));
}

TEST(PCAdjustRules, AddActionTexts)
{
    // A zero amount through the mask has no digit before the point. That tells the two zeros below
    // apart: "$.00" is a ticked body whose millage cannot be shown as an amount, "$0.00" an
    // unticked one, whatever its rates.
    EXPECT_EQ(FormatByMask(Money(), PCAmountMask), "$.00");
    const PCBodyRates flat{10, 1234.5, 2, 10, false};
    const PCBodyRates millage{10, 1.5, 2, 10, true};
    const struct { const char* name; PCBodyRates rates; bool ticked; const char* perCapita; const char* occupation; } cases[] = {
        {"flat rates", flat, true, "$10.00", "$1,234.50"},
        {"a millage is no amount", millage, true, "$10.00", "$.00"},
        {"unticked", flat, false, "$0.00", "$0.00"},
        {"unticked under the rule", millage, false, "$0.00", "$0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PCBodyTexts t = addActionTexts(c.rates, c.ticked);
        EXPECT_EQ(t.perCapita, c.perCapita);
        EXPECT_EQ(t.occupation, c.occupation);
    }
}

class PCRatesTest : public PCAdjustTest
{
};

TEST_F(PCRatesTest, MillageRuleByDistrictAndBySchoolName)
{
    // Two separate conditions set the rule: district 37 sets it for county and municipality
    // together, and the school's name, matched with its case, sets it for the school alone.
    // Neither affects the other, as the last row shows.
    const struct { const char* district; const char* school; bool countyAndTwp; bool school_; } cases[] = {
        {"12", "NORTH SD", false, false},
        {"37", "NORTH SD", true, false},
        {"12", "Quorrow", false, true},
        {"12", "QUORROW", false, false},  // exactly the name
        {"37", "Quorrow", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.district) + " " + c.school);
        seedInstallation(c.district, c.school, 5.0, 0.0);
        const PCAdjustSetup s = readPCAdjustSetup(database.db());
        EXPECT_EQ(s.rates[0].millageRule, c.countyAndTwp);
        EXPECT_EQ(s.rates[1].millageRule, c.countyAndTwp);
        EXPECT_EQ(s.rates[2].millageRule, c.school_);
        EXPECT_EQ(s.rates[0].discountPercent, 2);  // 2.5 held as 2
        EXPECT_EQ(s.rates[2].discountPercent, 2.5);
        EXPECT_EQ(s.rates[1].perCapita, 10);
        EXPECT_EQ(s.states, QStringList({"PA", "NJ", "OH"}));
    }
}

// A rate in dollars that no amount can be is told with its row and column; the occupation rate
// under the millage rule is mills, read as the row holds it.
// A rate that is no amount is refused as the judgement of the file tells it, wherever the rate row
// holds it: the reader reads the whole county row.
TEST_F(PCRatesTest, ARateInDollarsThatIsNoAmountIsNamed)
{
    // The values lie beyond both ends of the range. The district 37 row is refused as well,
    // although its occupation rate is in mills and not in dollars.
    const struct { const char* district; const char* column; const char* stored; } cases[] = {
        {"12", "SPC", "1.0e+300"},
        {"12", "SMO", "-1.0e+300"},
        {"37", "SMO", "1.0e+300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.district) + " " + c.column);
        seedInstallation(c.district, "NORTH SD", 5.0, 0.0);
        database.exec(QStringLiteral("Update Millfile set %1 = %2 where District = '00'")
                          .arg(QLatin1String(c.column), QLatin1String(c.stored)));
        // The message names the row, so its rowid is read back instead of being assumed.
        const QString row = database.scalar("Select rowid from Millfile where District = '00'").toString();
        try {
            (void)readPCAdjustSetup(database.db());
            // Reached only when the read returns normally; without it a rate that is accepted
            // would pass the test unnoticed.
            ADD_FAILURE() << "not refused";
        } catch (const ColumnCheck::BeyondTheTable& e) {
            // The text repeats the column and the value as stored, so it tells which of the rates
            // to correct.
            EXPECT_EQ(e.text(), QStringLiteral("The table Millfile holds an %1 of %2 in row %3; the program's %1 runs from "
                                               "-922,337,203,685,477.50 to 922,337,203,685,477.50.")
                                    .arg(QLatin1String(c.column), QLatin1String(c.stored), row));
        }
    }
}

} // namespace
