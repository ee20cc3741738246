/*
 * Checks the payment arithmetic without a window or database, on bill records made up in memory.
 * One bill with the same amounts for each item feeds the tests of amounts due, so expected totals
 * are item counts times a fixed price; the refund test works from a table of entries instead. The
 * amounts at periods are tested for both kinds of bill, the ticked payment and the refund entry
 * once each.
 */
#include "payments/PCPosting.h"

#include <gtest/gtest.h>

namespace {

Money dollars(double d) { return Money::fromDouble(d); }

// Every item of the kind at face 10.00, discount 9.80, penalty 11.00.
template <class Kind>
BillRecord evenBill()
{
    // Discount lies 0.20 below face and penalty 1.00 above, so a mixed-up period shows in the
    // difference.
    BillRecord r;
    for (const QStringList& items : Kind::bodyItems()) {
        for (const QString& item : items) {
            r.set(item, 10.0);
            r.set(discountColumn(item), 9.8);
            r.set(penaltyColumn(item), 11.0);
        }
    }
    return r;
}

} // namespace

template <class Kind>
class AmountsAtPeriodsOfBothKinds : public ::testing::Test
{
};
using Kinds = ::testing::Types<RealEstate, PerCapita>;
TYPED_TEST_SUITE(AmountsAtPeriodsOfBothKinds, Kinds);

TYPED_TEST(AmountsAtPeriodsOfBothKinds, EachBodyAtItsOwnPeriod)
{
    // One period for each body, in the order county, municipal, school.
    const auto due = amountsAtPeriods<TypeParam>(evenBill<TypeParam>(),
                                                 {Period::Discount, Period::Face, Period::Penalty});
    const auto& bodies = TypeParam::bodyItems();
    ASSERT_EQ(due.items.size(), bodies[0].size() + bodies[1].size() + bodies[2].size());
    for (const ItemAmount& i : due.items) {
        SCOPED_TRACE(i.item.toStdString());
        EXPECT_EQ(i.face, dollars(10));
        // Face plus the two differences is what the period shows.
        EXPECT_EQ(i.face + i.discountDiff + i.penaltyDiff, i.shown);
        switch (i.body) {
        case CountyBody: EXPECT_EQ(i.discountDiff, dollars(-0.2)); EXPECT_TRUE(i.penaltyDiff.isZero()); break;
        case MunicipalBody: EXPECT_TRUE(i.discountDiff.isZero()); EXPECT_TRUE(i.penaltyDiff.isZero()); break;
        default: EXPECT_EQ(i.penaltyDiff, dollars(1)); EXPECT_TRUE(i.discountDiff.isZero()); break;
        }
    }
    // With two county items, say, this would be 19.60.
    EXPECT_EQ(due.bodyTotals[CountyBody], dollars(9.8 * bodies[0].size()));
    EXPECT_EQ(due.bodyTotals[SchoolBody], dollars(11.0 * bodies[2].size()));
    EXPECT_EQ(due.grandTotal, due.bodyTotals[0] + due.bodyTotals[1] + due.bodyTotals[2]);
}

TEST(PCPosting, PaymentOfTickedSkipsBodiesWithAPayFlag)
{
    const auto due = amountsAtPeriods<PerCapita>(evenBill<PerCapita>(), {Period::Face, Period::Face, Period::Face});
    BillRecord master;
    master.set("CPayFlag", " ");
    master.set("TPayFlag", "F");
    master.set("SPayFlag", "");
    // Blank and empty flags both count as unpaid, so only the municipal body drops out; the 40.00
    // left is four items at face.
    EXPECT_EQ(paymentOfTicked(due, master, {true, true, true}), dollars(40));
    // The one ticked body carries a flag, so nothing is due.
    EXPECT_EQ(paymentOfTicked(due, master, {false, true, false}), Money());
}

TEST(PCPosting, RefundEntryChecksInOrder)
{
    // Rows two and three also lack a reason, yet the amount's refusal is expected, which pins the
    // order. The last row shows that refunding exactly what is left is allowed.
    const struct { const char* amount; double left; const char* reason; const char* text; } cases[] = {
        {"", 5, "X", "Invalid Refund Amount"},
        {"$5.01", 5, "", "Refund Amount Cannot Be Greater Than Amount Left To Refund"},
        {"0", 5, "", "Refund Amount Must Be Greater Than Zero"},
        {"$1,000.00", 2000, " ", "Reason for refund must be specified"},
        {"5", 5, "OVERPAID", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        Money amount;
        const auto refusal = checkRefundEntry(c.amount, dollars(c.left), c.reason, &amount);
        // A null QString equals an empty one, so acceptance matches the "" in the table.
        EXPECT_EQ(refusal ? refusal->text : QString(), QString(c.text));
        if (!refusal) {
            EXPECT_EQ(amount, dollars(5));
        }
    }
}
