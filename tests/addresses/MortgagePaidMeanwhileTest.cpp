// A mortgage company's record whose bill another workstation pays between the record's look-up
// and its posting.
#include "AddressFixture.h"
#include "DataFileRows.h"
#include "WriterProcess.h"

#include "addresses/MortgageImport.h"

namespace {

// Seeds one unpaid bill whose face amount the record pays exactly. Each test looks the record up,
// lets another copy of the program change the database, and then posts with the now outdated
// look-up result.
class MortgagePaidMeanwhile : public AddressTest
{
protected:
    void SetUp() override
    {
        AddressTest::SetUp();
        seedRates();
        // The next receipt number is 17. A posting that takes it leaves 18 behind, so the counter
        // shows whether a number was used.
        database.exec("Update LKReceiptNum set ReceiptNum=17");
        // County 100, township 60: $160.00 at face.
        reBill("  101", "C101  ",
               {{"County", 100}, {"DCounty", 98}, {"PCounty", 110}, {"Twp", 60}, {"DTwp", 58.8}, {"PTwp", 66},
                {"PayFlag", " "}, {"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}, {"StLtFlag", " "}});
    }

    const MortgageRecord record = readMortgageRecord("C101  00101000016000CHK001HOMETOWN SAVINGS");
    const QDate today{2014, 7, 1};
};

} // namespace

TEST_F(MortgagePaidMeanwhile, ThePostingWritesNothingAndListsTheRecord)
{
    // The look-up has to run before the other copy's change, as h carries what was seen then into
    // the posting.
    MortgageHandling h = matchMortgageRecord(database.db(), record);
    ASSERT_EQ(h.period, Period::Face);
    ASSERT_EQ(changeAtAnotherCopy({"Update LKMaster set CPayFlag = 'D', TPayFlag = 'D' where BillNo = '  101'",
                                   "Insert into LKReceipt (BillNo, Recnum, RDate, CPayFlag, TPayFlag) "
                                   "Values ('  101', '201407010017', '2014-07-01', 'D', 'D')",
                                   "Update LKReceiptNum set ReceiptNum = 18"}),
              "committed");
    // Taken after the other copy has committed, so any difference found later is the posting's own
    // writing.
    const QStringList asTheOtherLeftIt = rowsOf(database.dataFile());

    postMortgageRecord(database.db(), record, h, today, false);
    EXPECT_EQ(h.outcome, MortgageHandling::Outcome::Exception);
    EXPECT_EQ(h.recnum, "");
    EXPECT_EQ(rowsOf(database.dataFile()), asTheOtherLeftIt);
    // The single receipt is the one the other copy inserted, and the counter stays at its 18
    // rather than moving on to 19.
    EXPECT_EQ(database.count("LKReceipt"), 1);
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 18);
}

// The rule every payment of a bill keeps: the bill's flags (the school's too, which the import
// does not pay), its amounts in force and its versions. A change of anything else posts as ever.
TEST_F(MortgagePaidMeanwhile, OnlyAChangeThePostingDoesNotRestOnLetsTheRecordPost)
{
    // The third case bills 66 at face, with 64.68 and 72.6 as the discount and penalty amounts.
    // County and township then make 166, while the record still pays 160.
    const struct { const char* name; QString change; bool posted; } cases[] = {
        {"the bank's code", "Update LKMaster set BankFlag = 'B' where BillNo = '  101'", true},
        {"the school paid at the counter", "Update LKMaster set SPayFlag = 'F' where BillNo = '  101'", false},
        {"the township billed again", "Update LKMaster set Twp = 66, DTwp = 64.68, PTwp = 72.6 where BillNo = '  101'",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database.exec("Delete from LKReceipt");
        database.exec("Update LKReceiptNum set ReceiptNum=17");
        // Puts back each column that a case or a successful posting changes. Without this the
        // flags paid in the first case would spoil the look-up of the next.
        database.exec("Update LKMaster set BankFlag = ' ', CPayFlag = ' ', TPayFlag = ' ', SPayFlag = ' ', Twp = 60, "
                      "DTwp = 58.8, PTwp = 66");
        MortgageHandling h = matchMortgageRecord(database.db(), record);
        ASSERT_EQ(h.period, Period::Face);
        ASSERT_EQ(changeAtAnotherCopy({c.change}), "committed");
        const QStringList asTheOtherLeftIt = rowsOf(database.dataFile());
        postMortgageRecord(database.db(), record, h, today, false);
        if (!c.posted) {
            EXPECT_EQ(h.outcome, MortgageHandling::Outcome::Exception);
            EXPECT_EQ(rowsOf(database.dataFile()), asTheOtherLeftIt);
            continue;
        }
        EXPECT_EQ(h.outcome, MortgageHandling::Outcome::Posted);
        // The posting date 20140701 followed by the receipt number padded to four digits, 0017.
        EXPECT_EQ(h.recnum, "201407010017");
        const QVariantMap bill = row("Select CPayFlag, TPayFlag, BankFlag from LKMaster where BillNo = '  101'");
        EXPECT_EQ(bill["CPayFlag"].toString(), "F");
        EXPECT_EQ(bill["TPayFlag"].toString(), "F");
        // The other copy's bank code must survive, so the posting may not write back the row as it
        // was at look-up.
        EXPECT_EQ(bill["BankFlag"].toString(), "B");
        EXPECT_EQ(database.count("LKReceipt", "Recnum = '201407010017' and PayFlag = 'F'"), 1);
        EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), 18);
    }
}
