#include "CollectorHands.h"
#include "DataFileRows.h"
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
protected:
    // The main window shown, Verify opened from it and its button clicked: the whole run.
    QPointer<frmVerifyData> verifyClicked()
    {
        main.resize(1200, 900);
        EXPECT_TRUE(ShownActive(main));
        QPointer<frmVerifyData> w = &ShowWindow<frmVerifyData>();
        hands::click(w->cmdVerify);
        return w;
    }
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

    EXPECT_EQ(dialogs.texts(), QStringList{"Data Integrity Check Completed Succesfully!\n\nRepaired, as the log shows:\n"
                                           "Real Estate Bill #     7 has an incomplete COUNTY RECEIPT."});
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

// Every pass's repairs, as the file holds them after the run: an adjustment flag and a county flag
// with no rows behind them, a per capita address flag likewise, and the adjustment rows of a bill
// not flagged as adjusted. The last box tells each change in the words of the log's entry, in the
// log's order, and the rows are as those words say.
TEST_F(VerifyByHand, TheLastMessageTellsEveryRepairTheLogPrints)
{
    database.insert("LKMaster", {{"BillNo", "    7"}, {"Control", "000007"}, {"Name", "DOE JANE"}, {"AdjFlag", "A"},
                                 {"CPayFlag", "F"}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    database.insert("LKMaster", {{"BillNo", "    8"}, {"Control", "000008"}, {"Name", "ROE RICHARD"}, {"AdjFlag", " "},
                                 {"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    for (int adjNo : {1, 2})
        database.insert("LKAdjust", {{"BillNo", "    8"}, {"Control", "000008"}, {"AdjNo", adjNo},
                                     {"AdjDate", "2014-05-01"}, {"Name", "ROE RICHARD"}});
    database.insert("PCMaster", {{"BillNo", "   12"}, {"Control", "000012"}, {"Name", "POE EDGAR"}, {"CAddrFlag", "A"},
                                 {"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    QVariantMap bill7 = database.row("Select * from LKMaster where BillNo = '    7'");
    bill7["AdjFlag"] = " ";
    bill7["CPayFlag"] = " ";
    const QVariantMap bill8 = database.row("Select * from LKMaster where BillNo = '    8'");
    QVariantMap bill12 = database.row("Select * from PCMaster");
    bill12["CAddrFlag"] = " ";

    const QPointer<frmVerifyData> w = verifyClicked();

    EXPECT_EQ(log().printedTexts(), (QStringList{"Bill #     7 has an incomplete ADJUSTMENT.",
                                                 "Status: REPAIRED",
                                                 "Action required by user: Re-enter the adjustment.",
                                                 "Real Estate Bill #     7 has an incomplete COUNTY RECEIPT.",
                                                 "Status: REPAIRED",
                                                 "Action required by user: Re-enter the county receipt.",
                                                 "Per Capita Bill #    12 has an incomplete ADDRESS CHANGE.",
                                                 "Status: REPAIRED",
                                                 "Action required by user: Re-enter the address change.",
                                                 "Real Estate Bill #     8 has an incomplete ADJUSTMENT.",
                                                 "Status: REPAIRED",
                                                 "Action required by user: Re-enter the adjustment."}));
    EXPECT_EQ(dialogs.texts(), QStringList{"Data Integrity Check Completed Succesfully!\n\nRepaired, as the log shows:\n"
                                           "Bill #     7 has an incomplete ADJUSTMENT.\n"
                                           "Real Estate Bill #     7 has an incomplete COUNTY RECEIPT.\n"
                                           "Per Capita Bill #    12 has an incomplete ADDRESS CHANGE.\n"
                                           "Real Estate Bill #     8 has an incomplete ADJUSTMENT."});
    ExpectWholeRow(database.row("Select * from LKMaster where BillNo = '    7'"), bill7);
    ExpectWholeRow(database.row("Select * from LKMaster where BillNo = '    8'"), bill8);
    ExpectWholeRow(database.row("Select * from PCMaster"), bill12);
    EXPECT_EQ(database.count("LKAdjust"), 0);
    EXPECT_FALSE(w);
}

// The orphaned versions of a bill not flagged as adjusted, one holding a county special tax that
// is no amount: the judgement names that value as left as it is, and so the rows are not deleted
// (their deletion would change it); the collector is told why. The bill's rows are as they were.
TEST_F(VerifyByHand, OrphanedVersionsHoldingAValueLeftAsItIsAreKept)
{
    database.insert("LKMaster", {{"BillNo", "    9"}, {"Control", "000009"}, {"Name", "DOE JANE"}, {"AdjFlag", " "},
                                 {"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    database.insert("LKAdjust", {{"BillNo", "    9"}, {"Control", "000009"}, {"AdjNo", 1}, {"AdjDate", "2014-05-01"},
                                 {"Name", "DOE JANE"}, {"C1Face", "abc"}});
    database.insert("LKAdjust", {{"BillNo", "    9"}, {"Control", "000009"}, {"AdjNo", 2}, {"AdjDate", "2014-06-01"},
                                 {"Name", "DOE JANE"}});
    const std::vector<QStringList> versions =
        directRows(database.dataFile(), "select AdjNo, quote(C1Face) from LKAdjust order by AdjNo");
    ASSERT_EQ(versions, (std::vector<QStringList>{{"1", "'abc'"}, {"2", "0.0"}}));

    const QPointer<frmVerifyData> w = verifyClicked();

    const QString held = "The table LKAdjust holds a C1Face of 'abc' in bill 9; the program's C1Face holds a number.";
    EXPECT_EQ(dialogs.texts(),
              (QStringList{held + " It was not changed. Call Support.",
                           "Real Estate Bill #     9 has an incomplete ADJUSTMENT. Its rows were not deleted: " + held
                               + " Call Support.",
                           "Data Integrity Check Completed. The data file held values beyond what the program writes "
                           "in their columns.\n\nLeft as they are:\n"
                           "The C1Face of bill 9 in LKAdjust, 'abc', was not changed.\n\n"
                           "A backup of this file will not restore until they are corrected. Call Support."}));
    EXPECT_EQ(log().printedTexts(), QStringList());
    EXPECT_EQ(directRows(database.dataFile(), "select AdjNo, quote(C1Face) from LKAdjust order by AdjNo"), versions);
    EXPECT_FALSE(w);
}

// A table another tool added to the data file, its columns declared optional and holding nulls:
// the judgement reads only the program's tables, so the field defaults fill these nulls, and Verify
// tells each fill in a log and in its last message as it tells the nulls it mends itself.
TEST_F(VerifyByHand, NullsTheFieldDefaultsFillInAnotherTablesColumnsAreTold)
{
    database.execDirect("Create table Notes (Remark VARCHAR(255), Amount DOUBLE); Insert into Notes values (NULL, NULL); "
                        "Insert into Notes values (NULL, 5); Insert into Notes values ('KEPT', NULL); "
                        "Insert into Notes values (NULL, 2)");

    const QPointer<frmVerifyData> w = verifyClicked();

    EXPECT_EQ(directRows(database.dataFile(), "select quote(Remark), quote(Amount) from Notes order by rowid"),
              (std::vector<QStringList>{{"''", "0.0"}, {"''", "5.0"}, {"'KEPT'", "0.0"}, {"''", "2.0"}}));
    EXPECT_EQ(log().printedTexts(),
              (QStringList{"The table Notes held no Remark in 3 rows.", "Status: REPAIRED",
                           "Action required by user: Check the Remark of 3 rows in Notes, changed from NULL to a blank.",
                           "The table Notes held no Amount in 2 rows.", "Status: REPAIRED",
                           "Action required by user: Check the Amount of 2 rows in Notes, changed from NULL to 0."}));
    ASSERT_FALSE(log().documents().isEmpty());
    EXPECT_TRUE(log().documents().last().finished);
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Data Integrity Check Completed. The data file held values beyond what the program writes in "
                          "their columns.\n\nMended, as the log shows:\n"
                          "The Remark of 3 rows in Notes was changed from NULL to a blank.\n"
                          "The Amount of 2 rows in Notes was changed from NULL to 0."});
    EXPECT_FALSE(w);
}
