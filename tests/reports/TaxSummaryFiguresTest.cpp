/*
 * Checks the figures behind the balance summaries straight from the database, with no window and
 * no printing. Each test writes bills, versions or receipts through the fixture, calls one of the
 * figure functions and compares its counts and sums with amounts worked out by hand. The real
 * estate tables serve throughout. Bill numbers, flags and zero amounts decide where a row is
 * counted, so most rows here exist to fall on one side of such a rule.
 */
#include "SummaryFixture.h"

#include "db/Amounts.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "reports/TaxSummary.h"

namespace {

Money dollars(double d) { return Money::fromDouble(d); }

} // namespace

// Both walks over one bill billed County 100.00 and Library 10.00, case by case.
TEST_F(SummaryTest, WalksOverTheVersionsOfABill)
{
    struct Version
    {
        const char* flag;
        double county;
    };
    // Each case is one bill with its versions in order; the expected values are for the county
    // share alone.
    const struct
    {
        const char* name;
        double billed;
        std::vector<Version> versions;
        // The last version less the amount billed: 100 billed with versions 120 and 90 gives -10,
        // the sum of the steps +20 and -30.
        double adjustment;
        // Counts versions, not bills.
        int count;
        // 1 when a share billed at other than zero ends at zero. The last version decides, so a
        // share zeroed and then restored is not counted, and one zeroed twice counts once.
        int exonerated;
        // The amount billed with its own sign, not the adjustment: -20 billed and adjusted to 0
        // gives -20 here and +20 as adjustment.
        double exoneratedAmount;
    } cases[] = {
        {"adjusted twice", 100, {{"A", 120}, {"A", 90}}, -10, 2, 0, 0},
        // Exoneration versions are read like the others: the bill leaves the net duplicate.
        {"adjusted, then an exoneration version", 100, {{"A", 120}, {"X", 0}}, -100, 2, 1, 100},
        {"exonerated, then restored", 100, {{"X", 0}, {"A", 120}}, 20, 2, 0, 0},
        {"only an exoneration version", 100, {{"X", 0}}, -100, 1, 1, 100},
        {"an ordinary version zeroing the share", 100, {{"A", 0}}, -100, 1, 1, 100},
        {"zero in two versions, counted once", 100, {{"A", 0}, {"A", 0}}, -100, 2, 1, 100},
        {"billed 0 is never exonerated", 0, {{"A", 0}}, 0, 1, 0, 0},
        {"a negative billed amount", -20, {{"A", 0}}, 20, 1, 1, -20},
        {"a version changing only the owner", 100, {{"A", 100}}, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses bill 1 again, so the rows of the case before must go first.
        database.exec("Delete from LKMaster");
        database.exec("Delete from LKAdjust");
        master("    1", {{"County", c.billed}, {"Library", 10.0}, {"AdjFlag", "A"}});
        // Versions are numbered from 1 in the order listed, which makes the last one listed the
        // one in force.
        int adjNo = 0;
        for (const Version& v : c.versions)
            version("    1", ++adjNo, v.flag, {{"County", v.county}, {"Library", 10.0}});
        const WalkTotals w = walkAdjustments(database.db(), RealEstateSummary());
        EXPECT_EQ(w.adjustmentCount, c.count);
        EXPECT_EQ(w.adjustment["County"], dollars(c.adjustment));
        EXPECT_EQ(w.exoneratedBills["County"], c.exonerated);
        EXPECT_EQ(w.exoneratedAmount["County"], dollars(c.exoneratedAmount));
        // Each component by itself: the library kept its 10.00.
        EXPECT_EQ(w.adjustment["Library"], Money());
        EXPECT_EQ(w.exoneratedBills["Library"], 0);
    }
}

TEST_F(SummaryTest, WalksAddUpBillsInBillNumberOrderWhateverTheirKind)
{
    // These bills keep a blank AdjFlag, yet their versions count: the walk goes by the rows in
    // LKAdjust.
    master("    2", {{"School", 300.0}, {"Twp", 30.0}});
    master("A0001", {{"School", 50.0}});
    master("X0001", {{"School", 70.0}});
    master("    3", {{"School", 40.0}});  // no versions
    version("A0001", 1, "A", {{"School", 55.0}});
    version("    2", 2, "A", {{"School", 250.0}, {"Twp", 35.0}});  // AdjNo order, not insertion order
    version("    2", 1, "A", {{"School", 0.0}, {"Twp", 0.0}});
    version("X0001", 1, "X", {{"School", 0.0}});
    const WalkTotals w = walkAdjustments(database.db(), RealEstateSummary());
    EXPECT_EQ(w.adjustmentCount, 4);
    // Bill 2 goes from 300 to 250, A0001 from 50 to 55 and X0001 from 70 to 0, -115 in all. Taking
    // bill 2's versions in insertion order would end it at 0 and give -300 for it instead of -50.
    EXPECT_EQ(w.adjustment["School"], dollars(-50 + 5 - 70));
    EXPECT_EQ(w.adjustment["Twp"], dollars(5));
    // Only X0001 ends at zero; bill 2 passes through zero in its first version and comes back.
    EXPECT_EQ(w.exoneratedBills["School"], 1);
    EXPECT_EQ(w.exoneratedAmount["School"], dollars(70));
    EXPECT_EQ(w.exoneratedBills["Twp"], 0);
}

TEST_F(SummaryTest, AVersionWithoutItsBillIsNamed)
{
    master("    1", {{"County", 100.0}});
    version("    1", 1, "A", {{"County", 90.0}});
    // The bill before it is complete, so the walk has to get past a good match before it meets the
    // lone version.
    version("   77", 1, "A", {{"County", 90.0}});
    try {
        walkAdjustments(database.db(), RealEstateSummary());
        // Reached only if the walk returns normally; FAIL then ends the test.
        FAIL() << "no error";
    } catch (const MissingRowError& e) {
        // The bill number appears here with its leading blanks, as stored.
        EXPECT_EQ(e.text(), "Bill    77 has adjustment versions in LKAdjust but no row in LKMaster.");
    }
}

// A billed or adjusted amount that no amount can be stops the walk, the bill and column named.
TEST_F(SummaryTest, AnAmountThatIsNoAmountIsNamed)
{
    // One bad amount sits in the master row and one in the version, so both reads are checked. The
    // message names the bill without its blanks, and the column.
    const struct { const char* name; double billed; double adjusted; const char* told; } cases[] = {
        {"billed", 1e16, 90, "Bill 1 holds 1e+16 in County"},
        {"adjusted", 100, -1e300, "Bill 1 holds -1e+300 in County"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database.exec("Delete from LKMaster");
        database.exec("Delete from LKAdjust");
        master("    1", {{"County", c.billed}, {"AdjFlag", "A"}});
        version("    1", 1, "A", {{"County", c.adjusted}});
        try {
            walkAdjustments(database.db(), RealEstateSummary());
            // Unlike FAIL this does not leave the test, so the second case still runs.
            ADD_FAILURE() << "no error";
        } catch (const AmountOutOfRange& e) {
            EXPECT_EQ(e.text().toStdString(), std::string(c.told) + ", which is not an amount the program can hold.");
        }
    }
}

TEST_F(SummaryTest, DuplicateFiguresSplitByTheBillNumber)
{
    master("    1", {{"County", 100.0}, {"School", 10.0}});
    master("    2", {{"County", 200.0}});
    // The first character sorts the bills: X is non-taxable, A is added, and the plain numbers are
    // taxable.
    master("X0001", {{"County", 5.0}});
    master("A0001", {{"County", 40.0}});
    const DuplicateFigures d = openDuplicateFigures(database.db(), RealEstateSummary());
    EXPECT_EQ(d.taxable.bills, 2);
    // 100 and 200 from the two plain numbers; the 5 of X0001 and the 40 of A0001 stay out.
    EXPECT_EQ(d.taxable.face("County"), dollars(300));
    EXPECT_EQ(d.taxable.face("School"), dollars(10));
    EXPECT_EQ(d.nonTaxable.bills, 1);
    EXPECT_EQ(d.added.bills, 1);
    EXPECT_EQ(d.added.face("County"), dollars(40));

    // An SQL sum over no rows is null while the count is 0, so the empty table needs a check of
    // its own.
    database.exec("Delete from LKMaster");
    const DuplicateFigures none = openDuplicateFigures(database.db(), RealEstateSummary());
    EXPECT_EQ(none.taxable.bills, 0);
    EXPECT_EQ(none.added.bills, 0);
    EXPECT_TRUE(none.added.sums.isEmpty());  // the null sums are never read
}

// Receipts of each period, a zero-value receipt and void, a receipt distributed, voided and the
// void distributed, for the county group and the school group.
TEST_F(SummaryTest, CollectionFiguresOfABodyGroup)
{
    // Discounts are stored as negative amounts; the void of this receipt below turns every sign
    // round.
    row("LKReceipt", "    1", {{"CPayFlag", "D"}, {"County", 100.0}, {"DCounty", -2.0}, {"Library", 5.0}});
    row("LKReceipt", "    2", {{"CPayFlag", "F"}, {"County", 50.0}});
    row("LKReceipt", "    3", {{"CPayFlag", "P"}, {"County", 40.0}, {"PCounty", 4.0}});
    row("LKReceipt", "    4", {{"CPayFlag", "F"}});  // zero value, counted at face too
    row("LKReceipt", "    5", {{"CPayFlag", "F"}});
    row("LKVoidReceipt", "    5", {{"CPayFlag", "F"}});
    row("LKVoidReceipt", "    1", {{"CPayFlag", "D"}, {"County", -100.0}, {"DCounty", 2.0}, {"Library", -5.0}});
    // CTS tells whose distribution the row is: C goes with the county's flag here, S with the
    // school's in InstallmentFigures.
    row("LKDistribution", "    1", {{"CTS", "C"}, {"CPayFlag", "D"}, {"County", 100.0}, {"DCounty", -2.0}});
    row("LKVoidDistribution", "    1", {{"CTS", "C"}, {"CPayFlag", "D"}, {"County", -100.0}, {"DCounty", 2.0}});
    row("LKReceipt", "    6", {{"SPayFlag", "F"}, {"School", 80.0}});

    const SummaryTables& re = RealEstateSummary();
    // A group is its pay flag and the columns added up under it. The flag picks the rows and their
    // period, so bill 6, with a blank CPayFlag, is in none of these figures.
    const CollectionFigures c = openCollectionFigures(database.db(), re, {"CPayFlag", {"County", "Library", "C1Face"}});
    // Bills 2, 4 and 5. The two without amounts raise the count but not the sum, which stays 50.
    EXPECT_EQ(c.receipts[AtFace].bills, 3);
    EXPECT_EQ(c.receipts[AtFace].face("County"), dollars(50));
    EXPECT_EQ(c.receipts[AtDiscount].bills, 1);
    EXPECT_EQ(c.receipts[AtDiscount].discount("County"), dollars(-2));
    EXPECT_EQ(c.receipts[AtDiscount].face("Library"), dollars(5));
    EXPECT_EQ(c.receipts[AtPenalty].penalty("County"), dollars(4));
    EXPECT_EQ(c.voids[AtFace].bills, 1);
    EXPECT_EQ(c.voids[AtDiscount].face("County"), dollars(-100));
    EXPECT_EQ(c.voids[AtDiscount].discount("County"), dollars(2));
    EXPECT_EQ(c.zeroValueReceipts.bills, 2);
    EXPECT_EQ(c.zeroValueVoids.bills, 1);
    // Receipts less voids: 2 - 1. Bill 5 was voided, which leaves bill 4.
    EXPECT_EQ(c.zeroValueCount(), 1);
    EXPECT_EQ(c.distributed[AtDiscount].bills, 1);
    EXPECT_EQ(c.voidDistributed[AtDiscount].face("County"), dollars(-100));
    EXPECT_EQ(c.distributed[AtFace].bills, 0);

    // The same rows read for the school: only bill 6 has a school flag.
    const CollectionFigures s = openCollectionFigures(database.db(), re, {"SPayFlag", {"School", "Sch1Face"}});
    EXPECT_EQ(s.receipts[AtFace].bills, 1);
    EXPECT_EQ(s.receipts[AtFace].face("School"), dollars(80));
    EXPECT_EQ(s.zeroValueReceipts.bills, 0);  // blank school flags are not zero-value receipts
}

TEST_F(SummaryTest, InstallmentFigures)
{
    // Installments 1 and 2 at face on one receipt, 3 at penalty on another: the bill paid in full.
    master("    1", {{"School", 300.0}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Pay3Flag", "P"}});
    // Only the first installment is flagged, so this bill must not count as paid in full.
    master("    2", {{"School", 300.0}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}});
    master("    3", {});                      // nothing billed to the school, unpaid
    master("    4", {{"AdjFlag", "A"}});      // adjusted: left out
    master("A0001", {});                      // added: left out
    // One receipt paying two installments counts once under each of them.
    row("LKReceipt", "    1",
        {{"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Payment1", 100.0}, {"Payment2", 100.0}});
    row("LKReceipt", "    1", {{"SPayFlag", "I"}, {"Pay3Flag", "P"}, {"Payment3", 100.0}, {"PenPayment3", 10.0}});
    row("LKReceipt", "    2", {{"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Payment1", 100.0}});
    row("LKVoidReceipt", "    2", {{"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Payment1", -100.0}});
    row("LKDistribution", "    1", {{"CTS", "S"}, {"SPayFlag", "I"}, {"Pay3Flag", "P"}, {"Payment3", 100.0},
                                    {"PenPayment3", 10.0}});
    const InstallmentFigures f = openInstallmentFigures(database.db());
    // Index 0 is installment 1. The receipts of bills 1 and 2 both count, though the second was
    // voided: voids are kept apart and not taken off here.
    EXPECT_EQ(f.receiptsAtFace[0].bills, 2);
    EXPECT_EQ(f.receiptsAtFace[0].face("School"), dollars(200));
    EXPECT_EQ(f.receiptsAtFace[1].bills, 1);
    EXPECT_EQ(f.receiptsAtFace[2].bills, 0);
    EXPECT_EQ(f.receiptsAtPenalty[2].bills, 1);
    // For an installment, face comes from its Payment column and penalty from its PenPayment
    // column, both asked for under the name School.
    EXPECT_EQ(f.receiptsAtPenalty[2].face("School"), dollars(100));
    EXPECT_EQ(f.receiptsAtPenalty[2].penalty("School"), dollars(10));
    EXPECT_EQ(f.voidsAtFace[0].bills, 1);
    EXPECT_EQ(f.voidsAtFace[0].face("School"), dollars(-100));
    EXPECT_EQ(f.distributedAtPenalty[2].penalty("School"), dollars(10));
    EXPECT_EQ(f.voidDistributedAtFace[0].bills, 0);
    // Bill 1 alone has all three installment flags set, at face or at penalty.
    EXPECT_EQ(f.paidInFull.bills, 1);
    // Bill 3 alone: bills 1 and 2 are billed 300, bill 4 is adjusted and A0001 is an added bill.
    EXPECT_EQ(f.zeroValueSchoolBills.bills, 1);
}
