#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "VerifyDataFixture.h"

#include "utilities/frmVerifyData.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

// Verify Data Integrity as the collector runs it: one click on Verify. A bill marked paid to the
// county with no receipt behind it has its flag cleared, the repair printed, and every other
// column of the bill left as it was.
class VerifyByHand : public VerifyDataFixture
{
};

TEST_F(VerifyByHand, VerifyClickedRepairsTheBillAndPrintsTheEntry)
{
    database.insert("LKMaster", {{"BillNo", "    7"}, {"Control", "000007"}, {"Name", "DOE JANE"}, {"County", 80.0},
                                 {"CPayFlag", "F"}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    QVariantMap expected = database.row("Select * from LKMaster");
    expected["CPayFlag"] = " ";
    main.resize(1200, 900);
    ASSERT_TRUE(ShownActive(main));

    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    hands::click(w->cmdVerify);

    EXPECT_EQ(dialogs.texts(), QStringList{"Data Integrity Check Completed Succesfully!"});
    ExpectWholeRow(database.row("Select * from LKMaster"), expected);
    EXPECT_EQ(log().printedTexts(), (QStringList{"Real Estate Bill #     7 has an incomplete COUNTY RECEIPT.",
                                                 "Status: REPAIRED",
                                                 "Action required by user: Re-enter the county receipt."}));
    // The run closes the window once it is done.
    EXPECT_FALSE(w);
}

// A bill and a receipt that another tool gave amounts no money column of the program can hold:
// the run reports both, as it reports what it finds, and goes on to its end.
TEST_F(VerifyByHand, AmountsThatAreNoAmountsAreReported)
{
    database.insert("LKMaster", {{"BillNo", "    7"}, {"Control", "000007"}, {"Name", "DOE JANE"}, {"School", 1e16}});
    database.insert("PCReceipt", {{"BillNo", "   12"}, {"Recnum", "201407200001"}, {"Name", "ROE RICHARD"},
                                  {"RDate", "2014-07-20"}, {"CPerCapita", -1e300}});
    main.resize(1200, 900);
    ASSERT_TRUE(ShownActive(main));

    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    hands::click(w->cmdVerify);

    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Real Estate Bill #     7 holds 1e+16 in School, which is not an amount the program can "
                           "hold. Call Support.",
                           "Per Capita Receipt # 2014-07-20-0001 holds -1e+300 in CPerCapita, which is not an amount "
                           "the program can hold. Call Support.",
                           "Data Integrity Check Completed Succesfully!"}));
    EXPECT_FALSE(w);
}
