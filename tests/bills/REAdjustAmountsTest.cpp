/*
 * Checks the arithmetic behind adjusting a real estate bill: discounts and penalties, whole-number
 * boxes, school installments, and which bodies are already settled. The small rules are called
 * alone with tables of cases; the refigure tests then run them together over one set of rates,
 * choices, boxes and held amounts. Boxes carry text as the window shows it, while the held amounts
 * carry money that has no box. No window or database is involved.
 */
#include "bills/REAdjustAmounts.h"

#include <gtest/gtest.h>

namespace {

// The check is not fatal but reports the text, so a mistyped amount in a table shows up as such
// and not just as a wrong sum.
Money dollars(const char* text)
{
    EXPECT_TRUE(IsAdjustNumeric(QString::fromLatin1(text))) << text;
    return boxMoney(QString::fromLatin1(text));
}

BillRecord rateRow(const QVariantMap& columns)
{
    BillRecord r;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        r.set(it.key(), it.value());
    return r;
}

TEST(REAdjustRules, CountyRuleTakesThePerCentToMoneyAtFourPlacesHalvesToEven)
{
    // Two roundings are at work. The per cent is taken at four places with halves to even, but the
    // step to cents takes a half up: 120.785 becomes 120.79, where halves to even would give
    // 120.78.
    const struct { const char* name; const char* face; int d, p; const char* discount; const char* penalty; } cases[] = {
        // 2.469 off, 12.345 on: 135.795 rounds up
        {"half cent up on the penalty", "123.45", 2, 10, "120.98", "135.80"},
        // 2.465 taken to money is 2.465, not 2.47: 120.785 rounds to 120.79
        {"four places before the cents", "123.25", 2, 10, "120.79", "135.58"},
        {"no per cents", "50.00", 0, 0, "50.00", "50.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DiscountPenalty dp = countyRule(dollars(c.face), c.d, c.p);
        EXPECT_EQ(dp.discount, dollars(c.discount));
        EXPECT_EQ(dp.penalty, dollars(c.penalty));
    }
}

// The discount is the smaller of the two amounts, and the penalty is the second amount in both
// cases, even when the first is lower.
TEST(REAdjustRules, CountySpecialIsItsFaceUnlessTheCountyFaceIsSmaller)
{
    DiscountPenalty dp = countySpecialRule(dollars("50.00"), dollars("80.00"));
    EXPECT_EQ(dp.discount, dollars("50.00"));
    EXPECT_EQ(dp.penalty, dollars("80.00"));
    dp = countySpecialRule(dollars("100.00"), dollars("80.00"));
    EXPECT_EQ(dp.discount, dollars("80.00"));
    EXPECT_EQ(dp.penalty, dollars("80.00"));
}

TEST(REAdjustRules, CountyPerCentsAreHeldWholeHalvesToEven)
{
    const QVector<QPair<QString, double>> none;
    // Both 1.5 and 2.5 are held as 2, because a half goes to the even neighbour; 10.6 is no half
    // and goes up to 11. County discounts are then figured on the whole number.
    EXPECT_EQ(adjustRates(rateRow({{"SD", 1.5}, {"SP", 10.4}}), {}, none).CountyDiscountPercent, 2);
    EXPECT_EQ(adjustRates(rateRow({{"SD", 2.5}, {"SP", 10.6}}), {}, none).CountyDiscountPercent, 2);
    EXPECT_EQ(adjustRates(rateRow({{"SD", 2.5}, {"SP", 10.6}}), {}, none).CountyPenaltyPercent, 11);
}

TEST(REAdjustRules, WholeNumbersOfTheAssessmentBoxes)
{
    // Halves go to the even number here too, so 12.5 reads as 12 and 13.5 as 14. The range is that
    // of qint32, and an empty text is not numeric rather than zero.
    const struct { const char* text; WholeNumberCheck check; qint32 value; } cases[] = {
        {"45000", WholeNumberCheck::Ok, 45000},     {"12.5", WholeNumberCheck::Ok, 12},
        {"13.5", WholeNumberCheck::Ok, 14},         {"1.4999", WholeNumberCheck::Ok, 1},
        {"$1,234", WholeNumberCheck::Ok, 1234},     {"2147483647", WholeNumberCheck::Ok, 2147483647},
        {"2147483648", WholeNumberCheck::OutOfRange, 0}, {"-2147483649", WholeNumberCheck::OutOfRange, 0},
        {"", WholeNumberCheck::NotNumeric, 0},      {"12a", WholeNumberCheck::NotNumeric, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        qint32 v = 0;
        EXPECT_EQ(readWholeNumber(QString::fromLatin1(c.text), &v), c.check);
        // The value is compared just for accepted text; what v holds after a refusal is not laid
        // down here.
        if (c.check == WholeNumberCheck::Ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(REAdjustInstallments, PlainSplitWithTheCentPass)
{
    // The three payments add up to the base exactly. For 100.00, three times 33.33 lacks a cent,
    // which the first gets; for 100.01, three times 33.34 is a cent over, which comes off the
    // last. By the same rule -100.00 has its odd cent in the third payment.
    const struct { const char* base; const char* p1; const char* p2; const char* p3; } cases[] = {
        {"100.00", "33.34", "33.33", "33.33"}, {"100.01", "33.34", "33.34", "33.33"},
        {"100.02", "33.34", "33.34", "33.34"}, {"0.21", "0.07", "0.07", "0.07"},
        {"0", "0", "0", "0"},                  {"-100.00", "-33.33", "-33.33", "-33.34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        const Installments s = SplitSchoolInstallments(dollars(c.base), {}, 10);
        EXPECT_EQ(s.payment[0], dollars(c.p1));
        EXPECT_EQ(s.payment[1], dollars(c.p2));
        EXPECT_EQ(s.payment[2], dollars(c.p3));
        // The first installment carries no penalty; the second and third do, as the checks below
        // show.
        EXPECT_EQ(s.penalty[0], Money());
    }
    const Installments s = SplitSchoolInstallments(dollars("100.00"), {}, 10);
    EXPECT_EQ(s.penalty[1], dollars("36.66"));  // 33.33 + 3.333
    EXPECT_EQ(s.penalty[2], dollars("36.66"));
}

TEST(REAdjustInstallments, PaidInstallmentsKeepTheirAmountsAndTakeNoCent)
{
    // What the paid installments leave is split over the open ones. After 100.01 there remain
    // 199.99, giving 100.00 and 99.99; after 100.01 and 100.02 there remain 99.97 for the last.
    // With none paid the shown amounts are ignored and the bill is split afresh.
    const struct {
        const char* name; const char* base; std::array<bool, 3> paid; std::array<const char*, 3> shown;
        std::array<const char*, 3> expected;
    } cases[] = {
        {"first paid, the cent to the second", "300.00", {true, false, false}, {"100.01", "0", "0"},
         {"100.01", "100.00", "99.99"}},
        {"first paid, even rest", "300.01", {true, false, false}, {"100.00", "0", "0"}, {"100.00", "100.01", "100.00"}},
        {"two paid, exact rest", "300.00", {true, true, false}, {"100.01", "100.02", "0"}, {"100.01", "100.02", "99.97"}},
        {"none paid", "300.00", {false, false, false}, {"120.00", "90.00", "90.00"}, {"100.00", "100.00", "100.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaidInstallments carry;
        carry.paid = c.paid;
        for (int i = 0; i < 3; ++i)
            carry.shown[i] = dollars(c.shown[i]);
        const Installments s = SplitSchoolInstallments(dollars(c.base), carry, 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s.payment[i], dollars(c.expected[i])) << "installment " << i + 1;
    }
}

// An installation whose school is figured by millage: 12.345 mills, 2 % off, 10 % on.
class RefigureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first row holds the county's rates, the second those of the township and school. SMR
        // is therefore the county's 10 mills in one and the school's 12.345 mills in the other.
        rates = adjustRates(rateRow({{"SMR", 10.0}, {"SD", 2.0}, {"SP", 10.0}, {"LMR", 0.0}, {"S1MR", 0.0}}),
                            rateRow({{"TMR", 5.0}, {"TD", 2.0}, {"TP", 10.0}, {"SMR", 12.345}, {"SD", 2.0}, {"SP", 10.0},
                                     {"SchoolFormula", "N"}, {"School1Formula", "N"}, {"S1MR", 0.0}}),
                            {});
        choices.county = choices.twp = choices.school = true;
        boxes.AssLand = "20000";
        boxes.AssImpr = "30000";
    }

    REAdjustRates rates;
    REAdjustChoices choices;
    REAdjustBoxes boxes;
    HeldAmounts held;
};

TEST_F(RefigureTest, FacesFromTheAssessmentAndTheExclusion)
{
    choices.hfFlag = true;
    boxes.HSExclusion = "10000";
    ASSERT_TRUE(RefigureREBillFromMillages(boxes, held, rates, choices, {}));
    EXPECT_EQ(boxes.AssTotal, "50000");
    // At 50,000 assessed, 10 mills make 500.00 for the county and 5 mills 250.00 for the township.
    EXPECT_EQ(boxes.face[CountyItem], "$500.00");
    EXPECT_EQ(boxes.face[TwpItem], "$250.00");
    // 617.25 less the exclusion of 10,000 at 12.345 mills (123.45, figured on 123)
    EXPECT_EQ(boxes.ExcFace, "123.45");
    // The per cents are taken on whole dollars: 123 less 2.46 is 120.54, and 123 plus 12.30 is
    // 135.30.
    EXPECT_EQ(held.DExcFace, dollars("120.54"));
    EXPECT_EQ(held.PExcFace, dollars("135.30"));
    EXPECT_EQ(boxes.face[SchoolItem], "$493.80");
    // school discount and penalty on the face before the exclusion
    EXPECT_EQ(boxes.HDiscount, "$604.91");
    EXPECT_EQ(boxes.HPenalty, "$678.98");
    EXPECT_EQ(boxes.STotal, "$493.80");
    // The total takes the school's face after the exclusion: 500.00 + 250.00 + 493.80.
    EXPECT_EQ(boxes.Total, "$1,243.80");
    EXPECT_EQ(boxes.Payment, (std::array<QString, 3>{"$164.60", "$164.60", "$164.60"}));
    // A later installment with its 10 %: 164.60 + 16.46.
    EXPECT_EQ(held.PenPayment[1], dollars("181.06"));
    EXPECT_EQ(held.component[CountyItem].discount, dollars("490.00"));
    EXPECT_EQ(held.component[TwpItem].penalty, dollars("275.00"));
}

TEST_F(RefigureTest, ExclusionsAreCappedAtTheAssessment)
{
    choices.hfFlag = true;
    boxes.HSExclusion = "60000";
    boxes.FSExclusion = "5000";
    ASSERT_TRUE(RefigureREBillFromMillages(boxes, held, rates, choices, {}));
    // The homestead exclusion is served first. Its 60,000 is cut to the assessment of 50,000,
    // which leaves nothing for the second exclusion, so that becomes 0.
    EXPECT_EQ(boxes.HSExclusion, "50000");
    EXPECT_EQ(boxes.FSExclusion, "0");
}

TEST_F(RefigureTest, AssessmentAtTwelveAndAHalfMills)
{
    rates.CountyMills = 12.5;
    boxes.AssLand = "45000";
    // A blank improvement box counts as zero here and is filled with "0", although readWholeNumber
    // by itself calls an empty text not numeric. 45,000 at 12.5 mills is 562.50.
    boxes.AssImpr = "";
    ASSERT_TRUE(RefigureREBillFromMillages(boxes, held, rates, choices, {}));
    EXPECT_EQ(boxes.AssImpr, "0");
    EXPECT_EQ(boxes.face[CountyItem], "$562.50");
}

// Refiguring is all or nothing for these boxes: on a refusal the old county face and the typed
// text stay as they were. Each pass works on a fresh copy of the boxes.
TEST_F(RefigureTest, TextThatIsNoNumberOfItsRangeFiguresNothing)
{
    for (const char* bad : {"12a", "2147483648"}) {
        SCOPED_TRACE(bad);
        REAdjustBoxes b = boxes;
        b.AssImpr = QString::fromLatin1(bad);
        b.face[CountyItem] = "$1.00";
        EXPECT_FALSE(RefigureREBillFromMillages(b, held, rates, choices, {}));
        EXPECT_EQ(b.face[CountyItem], "$1.00");
        EXPECT_EQ(b.AssImpr, QString::fromLatin1(bad));
    }
    REAdjustBoxes b = boxes;
    b.AssLand = "2000000000";
    b.AssImpr = "2000000000";  // each in range, their sum not
    // The sum of 4,000,000,000 is above the 2,147,483,647 a qint32 holds, so it is refused before
    // a total is written.
    EXPECT_FALSE(RefigureREBillFromMillages(b, held, rates, choices, {}));
    EXPECT_TRUE(b.AssTotal.isEmpty());
}

TEST_F(RefigureTest, UntickedBodiesKeepTheirFaces)
{
    choices.county = false;
    boxes.face[CountyItem] = "$77.00";
    ASSERT_TRUE(RefigureREBillFromMillages(boxes, held, rates, choices, {}));
    EXPECT_EQ(boxes.face[CountyItem], "$77.00");
    // The face is not figured again, but the county total still follows from it.
    EXPECT_EQ(boxes.CTotal, "$77.00");
}

TEST_F(RefigureTest, SchoolDiscountWithTheHomesteadAmount)
{
    // The formula decides what the per cents are taken on. With "N" it is the homestead amount: 2
    // % of 400 is 8, giving 992.00, and 10 % is 40, giving 1,040.00. With "Y" it is the full
    // 1,000, giving 980.00 and 1,100.00.
    const struct { const char* formula; const char* discount; const char* penalty; } cases[] = {
        {"N", "$992.00", "$1,040.00"},
        {"Y", "$980.00", "$1,100.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        rates.rateRow.set("SchoolFormula", QString::fromLatin1(c.formula));
        REAdjustBoxes b;
        b.face[SchoolItem] = "$1,000.00";
        b.HFace = "400";
        RefigureREDiscountPenalty(b, held, rates, true);
        EXPECT_EQ(b.HDiscount, QString::fromLatin1(c.discount));
        EXPECT_EQ(b.HPenalty, QString::fromLatin1(c.penalty));
        // The amount typed as "400" is also rewritten in money form.
        EXPECT_EQ(b.HFace, "$400.00");
    }
}

TEST_F(RefigureTest, CalculateSplitsAnAdjustedBillWithPaidInstallmentsByCarryingThemOver)
{
    boxes.STotal = "$300.00";
    PaidInstallments carry;
    carry.paid = {true, false, false};
    carry.shown[0] = dollars("100.01");
    CalculateInstallments(boxes, held, rates, choices, carry);
    EXPECT_EQ(boxes.Payment, (std::array<QString, 3>{"$100.01", "$100.00", "$99.99"}));

    // This choice outranks the paid installments: even the carried 100.01 is shown as zero, which
    // the boxes write as "$.00".
    choices.installmentsNotApplicable = true;
    CalculateInstallments(boxes, held, rates, choices, carry);
    EXPECT_EQ(boxes.Payment, (std::array<QString, 3>{"$.00", "$.00", "$.00"}));
    EXPECT_EQ(held.PenPayment[2], Money());
}

TEST(REAdjustSettled, BodiesLeftToAdjust)
{
    // Builds a master row from the flags in the order county, township, school, then the three
    // installments.
    auto master = [](const char* c, const char* t, const char* s, const char* p1, const char* p2, const char* p3) {
        return rateRow({{"CPayFlag", c}, {"TPayFlag", t}, {"SPayFlag", s}, {"Pay1Flag", p1}, {"Pay2Flag", p2},
                        {"Pay3Flag", p3}});
    };
    const SettledBodies open = settledBodies(master(" ", " ", " ", " ", " ", " "), {});
    EXPECT_FALSE(open.county || open.twp || open.school);
    // "I" means the school is paid by installments, so it is settled just when the three
    // installment flags are set; here the second and third are blank.
    const SettledBodies partly = settledBodies(master("D", " ", "I", "F", " ", " "), {});
    EXPECT_TRUE(partly.county);
    EXPECT_FALSE(partly.school);
    EXPECT_TRUE(settledBodies(master("D", "X", "I", "F", "F", "P"), {}).all());
    // The township's flag is blank, but the false in the second argument takes that body out, so
    // it does not keep the bill open.
    EXPECT_TRUE(settledBodies(master("D", " ", "F", " ", " ", " "), {true, false, true}).all());
    // The flags as stored, nothing trimmed: '' is the blank, an "I " is no installment flag.
    const SettledBodies stored = settledBodies(master("", " ", "I ", "", "", ""), {});
    EXPECT_FALSE(stored.county || stored.twp);
    // "I " with its blank does not match "I", so it counts like other non-blank flags and the
    // empty installment flags are not looked at.
    EXPECT_TRUE(stored.school);
}

} // namespace
