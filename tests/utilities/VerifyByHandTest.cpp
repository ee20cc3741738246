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
// the run names both, row by row in one box, changes neither, and goes on to its end without
// calling itself a success.
TEST_F(VerifyByHand, AmountsThatAreNoAmountsAreReported)
{
    database.insert("LKMaster", {{"BillNo", "    7"}, {"Control", "000007"}, {"Name", "DOE JANE"}, {"School", 1e16}});
    database.insert("PCReceipt", {{"BillNo", "   12"}, {"Recnum", "201407200001"}, {"Name", "ROE RICHARD"},
                                  {"RDate", "2014-07-20"}, {"CPerCapita", -1e300}});
    const QVariantMap bill = database.row("Select * from LKMaster");
    const QVariantMap receipt = database.row("Select * from PCReceipt");
    main.resize(1200, 900);
    ASSERT_TRUE(ShownActive(main));

    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    hands::click(w->cmdVerify);

    const QString range = "-922,337,203,685,477.50 to 922,337,203,685,477.50";
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"The table LKMaster holds a School of 1.0e+16 in bill 7; the program's School runs from "
                               + range
                               + ".\nThe table PCReceipt holds a CPerCapita of -1.0e+300 in receipt 2014-07-20-0001; "
                                 "the program's CPerCapita runs from "
                               + range + ".\n\nNone of them was changed. Call Support.",
                           "Data Integrity Check Completed. The data file held values beyond what the program writes "
                           "in their columns.\n\n"
                           "Left as they are:\n"
                           "The School of bill 7 in LKMaster, 1.0e+16, was not changed.\n"
                           "The CPerCapita of receipt 2014-07-20-0001 in PCReceipt, -1.0e+300, was not changed.\n\n"
                           "A backup of this file will not restore until they are corrected. Call Support."}));
    EXPECT_EQ(dialogs.shown().back().icon, DialogIcon::Exclamation);
    ExpectWholeRow(database.row("Select * from LKMaster"), bill);
    ExpectWholeRow(database.row("Select * from PCReceipt"), receipt);
    EXPECT_FALSE(w);
}

// One value the run must not change is told in the words of its finding; many (a file another tool
// wrote thousands of) in one box that names twenty and counts the rest, and so the run's last box.
TEST_F(VerifyByHand, ManyValuesLeftAsTheyAreAreToldInOneBox)
{
    const QString range = "-922,337,203,685,477.50 to 922,337,203,685,477.50";
    main.resize(1200, 900);
    ASSERT_TRUE(ShownActive(main));
    database.insert("LKMaster", {{"BillNo", "    1"}, {"Control", "000001"}, {"Name", "DOE JANE"}, {"School", 1e16}});

    QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
    hands::click(w->cmdVerify);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Verify Data");
    EXPECT_EQ(dialogs.shown()[0].text, "The table LKMaster holds a School of 1.0e+16 in bill 1; the program's School "
                                       "runs from " + range + ". It was not changed. Call Support.");

    for (int bill = 2; bill <= 23; ++bill)
        database.insert("LKMaster", {{"BillNo", QStringLiteral("%1").arg(bill, 5)},
                                     {"Control", QStringLiteral("%1").arg(bill, 6, 10, QLatin1Char('0'))},
                                     {"Name", "DOE JANE"}, {"School", 1e16}});
    dialogs.clear();
    w = &ShowWindow<frmVerifyData>();
    hands::click(w->cmdVerify);

    QStringList findings, left;
    for (int bill = 1; bill <= 20; ++bill) {
        findings << QStringLiteral("The table LKMaster holds a School of 1.0e+16 in bill %1; the program's School runs "
                                   "from %2.").arg(bill).arg(range);
        left << QStringLiteral("The School of bill %1 in LKMaster, 1.0e+16, was not changed.").arg(bill);
    }
    EXPECT_EQ(dialogs.texts(),
              (QStringList{findings.join('\n') + "\n... and 3 more.\n\nNone of them was changed. Call Support.",
                           "Data Integrity Check Completed. The data file held values beyond what the program writes "
                           "in their columns.\n\nLeft as they are:\n"
                               + left.join('\n')
                               + "\n... and 3 more.\n\nA backup of this file will not restore until they are "
                                 "corrected. Call Support."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Verify Data");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    EXPECT_EQ(database.count("LKMaster"), 23);
    EXPECT_FALSE(w);
}
