/*
 * Drives the four distribution windows with real mouse clicks and key presses and compares what is
 * left behind with rows, stamps, files and dialog texts worked out by hand. Each of the two
 * parameterized suites has one body that runs for real estate and for per capita, and the case
 * supplies the window, the tables and the expected output. Receipts or refunds go into the data
 * file before the window opens, because the window reads its proposed numbers from there. After
 * the click on the button the posted deletions are delivered, and then the dialogs and the tables
 * are checked.
 */
#include "CollectorHands.h"
#include "PrintedByHand.h"
#include "DistributionFixture.h"

#include "platform/WindowRegistry.h"
#include "distribution/frmPCDistributeReceipts.h"
#include "distribution/frmREDistributeReceipts.h"
#include "distribution/frmPCDistributeRefunds.h"
#include "distribution/frmREDistributeRefunds.h"

#include <QApplication>
#include <QTest>
#include <functional>

// Distribute Receipts as the collector runs it: the county ticked with the mouse, its date and
// number typed over what the window proposed, Tab, a click on Distribute.
namespace {

// The stamp of a body that has not distributed the receipt yet: six blanks, as wide as a key such
// as "201403".
const QString Six = QStringLiteral("      ");

// What differs between the two kinds of tax; the steps in the test body are the same for both.
struct ReceiptsCase
{
    const char* name;
    // A function and not a window, because the cases are built when the suite is registered,
    // before a test has a data file or a window. The window opens when the test calls it.
    std::function<DistributeReceiptsWindow&()> open;
    const char* receiptTable;
    const char* distributionTable;
    const char* file;
    // The whole expected file, line end included, so an extra line or a changed amount format
    // fails the comparison.
    QByteArray fileBytes;
};

// GoogleTest finds this through the namespace of its argument, so it must stay in the same
// namespace as the struct. Without it a failing case would be printed as a dump of the object's
// bytes.
void PrintTo(const ReceiptsCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class DistributeReceiptsByHand : public DistributionTest, public ::testing::WithParamInterface<ReceiptsCase>
{
protected:
    // Gives each kind two receipts on either side of the typed cut-off and one earlier county
    // distribution, so both cases start from the same position.
    void SetUp() override
    {
        DistributionTest::SetUp();
        database.exec("Update Millfile set SPC = 10 where District = '00'");
        // Paid on the 17th at discount; one of the 28th, after the typed cut-off of the 25th.
        insertReceipt("LKReceipt", "201403170001",
                      {{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 1}, {"Name", "O'NEIL, ANN"},
                       {"Map3", "01"}, {"Map4", "002"}, {"Map5", "0003"}, {"County", 100.0}, {"DCounty", -2.0},
                       {"Library", 5.0}, {"DLibrary", -0.1}, {"CPayFlag", "D"}});
        // The record number starts with the day, 20140328, three days past 03/25/2014. It is
        // before the proposed 03/31/2014, so it would be taken if the typed date were ignored.
        insertReceipt("LKReceipt", "201403280001", {{"BillNo", "  102"}, {"County", 50.0}, {"CPayFlag", "F"}});
        insertReceipt("PCReceipt", "201403170001",
                      {{"Control", "000123"}, {"BillNo", "  123"}, {"AdjNo", 1}, {"Name", "DOE, JANE"},
                       {"CPerCapita", 10.0}, {"DCPerCapita", -0.2}, {"CPayFlag", "D"}});
        insertReceipt("PCReceipt", "201403280001", {{"BillNo", "  124"}, {"CPerCapita", 10.0}, {"CPayFlag", "F"}});
        // The county's last distribution of both kinds: number 2 of the end of February.
        for (const char* kind : {"RE", "PC"})
            database.insert("tbl_DisbDates", {{"DisbNum", 2}, {"DisbDate", "2014-02-28"}, {"CTS", "C"}, {"DisbType", kind}});
    }
    // A failed ASSERT leaves the test body early with the window still open. Closing it here,
    // before the base class tears down, keeps it from reaching the next case.
    void TearDown() override
    {
        windows().closeAllExcept();
        DistributionTest::TearDown();
    }
    ScriptedDialogs dialogs;
};

TEST_P(DistributeReceiptsByHand, CountyTickedTypedAndDistributedWritesItsWholeRow)
{
    const ReceiptsCase& c = GetParam();
    DistributeReceiptsWindow& w = c.open();
    ASSERT_TRUE(ShownActive(w));

    // Ticking the county enables its frame and shows its last distribution, number 2 of February
    // 28, from the row SetUp inserted.
    hands::click(w.chkCounty);
    ASSERT_TRUE(w.chkCounty->isChecked());
    ASSERT_TRUE(w.fraCounty->isEnabled());
    EXPECT_EQ(w.txtCPrevDisbNum->text(), "02");
    EXPECT_EQ(w.txtCPrevDisbDate->text(), "02/28/2014");
    // The tenth character of the date moves on to the number.
    EXPECT_EQ(w.txtCDisbDate->text(), "03/31/2014");
    hands::clickAndType(w.txtCDisbDate, "03/25/2014");
    ASSERT_TRUE(w.txtCDisbNum->hasFocus());
    // Typed without a leading zero: the row in tbl_DisbDates holds 3, the key pads it to two
    // digits, "201403".
    hands::typeOver(w.txtCDisbNum, "3");
    hands::tab();
    hands::click(w.cmdDistribute);
    // Qt holds back deleteLater until control returns to the event loop, which does not happen
    // inside a test body. Delivering those events here lets the closed window go before isLoaded
    // is asked, so w must not be used below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(dialogs.texts(), QStringList{"Distibution Complete."});
    EXPECT_FALSE(windows().isLoaded<frmREDistributeReceipts>());
    EXPECT_FALSE(windows().isLoaded<frmPCDistributeReceipts>());

    // The receipt of the 17th, and only it, in the county's distribution number 3.
    ASSERT_EQ(database.count(c.distributionTable), 1);
    // Starting from the table's defaults puts the columns this run should leave alone into the
    // comparison too.
    QVariantMap e = defaults(c.distributionTable);
    e["CTS"] = "C";
    e["Recnum"] = "201403170001";
    e["AdjNo"] = 1;
    e["CPayFlag"] = "D";
    e["TPayFlag"] = e["SPayFlag"] = " ";
    e["CDisbNum"] = "201403";
    // The county alone was ticked, so the other two bodies' stamps stay blank.
    e["TDisbNum"] = e["SDisbNum"] = Six;
    if (QLatin1String(c.receiptTable) == QLatin1String("LKReceipt")) {
        e["Control"] = "000101";
        e["BillNo"] = "  101";
        e["Name"] = "O'NEIL, ANN";
        e["Map3"] = "01";
        e["Map4"] = "002";
        e["Map5"] = "0003";
        e["County"] = 100.0;
        e["DCounty"] = -2.0;
        e["Library"] = 5.0;
        e["DLibrary"] = -0.1;
        e["Pay1Flag"] = e["Pay2Flag"] = e["Pay3Flag"] = " ";
    } else {
        e["Control"] = "000123";
        e["BillNo"] = "  123";
        e["Name"] = "DOE, JANE";
        e["CPerCapita"] = 10.0;
        e["DCPerCapita"] = -0.2;
    }
    expectRow(e, row(QStringLiteral("Select * from %1").arg(QLatin1String(c.distributionTable))));

    const QString receipts = QLatin1String(c.receiptTable);
    EXPECT_EQ(database.scalar("Select CDisbNum from " + receipts + " where Recnum = '201403170001'").toString(), "201403");
    EXPECT_EQ(database.scalar("Select CDisbNum from " + receipts + " where Recnum = '201403280001'").toString(), Six);
    // The typed 03/25/2014 is stored as 2014-03-25, and the kind follows from the table's prefix:
    // LK gives RE, otherwise PC.
    expectRow(QVariantMap{{"DisbNum", 3}, {"DisbDate", "2014-03-25"}, {"CTS", "C"},
                          {"DisbType", receipts.startsWith(QLatin1String("LK")) ? "RE" : "PC"}},
              row("Select * from tbl_DisbDates where DisbNum = 3"));
    // Two rows from SetUp, one for each kind, and the new one: the other kind's distributions are
    // not touched.
    EXPECT_EQ(database.count("tbl_DisbDates"), 3);
    EXPECT_EQ(fileBytes(distFile(QLatin1String(c.file))), c.fileBytes);
}

// In the expected lines texts are quoted and amounts are bare, with two decimals and no zero
// before the point: -0.1 becomes -.10 and an amount of nothing .00.
INSTANTIATE_TEST_SUITE_P(
    BothKinds, DistributeReceiptsByHand,
    ::testing::Values(
        ReceiptsCase{"RealEstate", [] () -> DistributeReceiptsWindow& { return windows().show<frmREDistributeReceipts>(); },
                     "LKReceipt", "LKDistribution", "RE14County201403.txt",
                     "\"14\",\"1\",\"000101\",\"  101\",1,\"201403170001\",\"O'NEIL, ANN\",\"01\",\"002\",\"0003\","
                     "100.00,-2.00,5.00,-.10,.00,.00,\"D\",\"201403\"\r\n"},
        ReceiptsCase{"PerCapita", [] () -> DistributeReceiptsWindow& { return windows().show<frmPCDistributeReceipts>(); },
                     "PCReceipt", "PCDistribution", "PC14County201403.txt",
                     "\"14\",\"1\",\"000123\",\"  123\",1,\"201403170001\",\"DOE, JANE\",10.00,-.20,.00,.00,\"D\",\"201403\"\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Distribute Refunds as the collector runs it: a click on the button, Yes to the first refund and
// No to the second; only the first carries the window's refund distribution number.
struct RefundsCase
{
    const char* name;
    std::function<DistributeRefundsWindow&()> open;
    const char* table;
    // Tells refund() whether the table has the three Map columns.
    bool realEstate;
};

void PrintTo(const RefundsCase& c, std::ostream* os)
{
    *os << c.name;
}

class DistributeRefundsByHand : public DistributionTest, public ::testing::WithParamInterface<RefundsCase>
{
protected:
    void TearDown() override
    {
        windows().closeAllExcept();
        DistributionTest::TearDown();
    }
    // Builds both the row to insert and the row to expect. With the same arguments except disbNum,
    // a comparison proves that the stamp is the one thing that changed.
    QVariantMap refund(const QString& recnum, const QString& name, double amount, const QString& disbNum) const
    {
        QVariantMap r{{"Control", "000101"}, {"BillNo", "  101"}, {"AdjNo", 1}, {"RecNum", recnum}, {"RecNumID", 1},
                      {"Name", name}, {"Addr1", "12 OAK LANE"}, {"Addr2", ""}, {"City", "ANYTOWN"}, {"State", "PA"},
                      {"ZipCode", "12345"}, {"ZipCode2", ""}, {"Desc1", "OVERPAID"}, {"Refund", amount},
                      {"DisbNum", disbNum}, {"RDate", "2014-03-01"}};
        if (GetParam().realEstate) {
            r["Map3"] = "01";
            r["Map4"] = "002";
            r["Map5"] = "0003";
        }
        return r;
    }
    ScriptedDialogs dialogs;
};

// Key "201400", number 00 of the year, marks a refund still to be distributed. The one already
// under "201402" must not be offered, but it makes the window propose 03.
TEST_P(DistributeRefundsByHand, YesToTheFirstNoToTheSecond)
{
    const RefundsCase& c = GetParam();
    const QString table = QLatin1String(c.table);
    database.insert(table, refund("201403010001", "DOE JOHN", 12.5, "201400"));
    database.insert(table, refund("201403020001", "ROE JANE", 7.25, "201400"));
    database.insert(table, refund("201402010001", "EARLIER ONE", 3.0, "201402"));
    DistributeRefundsWindow& w = c.open();
    ASSERT_TRUE(ShownActive(w));
    EXPECT_EQ(w.txtDisbNum->text(), "03");

    // Queued before the click, since the dialogs come up while the click is still being handled.
    // The two questions have an answer each; the other three texts are plain messages.
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::No);
    hands::click(w.cmDistributeRefunds);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.texts(), (QStringList{"Do you want to distribute this refund?",
                                            "Refund Distributed in Refund Distribution # 03.",
                                            "Do you want to distribute this refund?", "Refund NOT Distributed!",
                                            "There are no more refunds to distribute."}));
    expectRow(refund("201403010001", "DOE JOHN", 12.5, "201403"),
              row("Select * from " + table + " where RecNum = '201403010001'"));
    // After No the refund keeps "201400", so it still counts as waiting.
    expectRow(refund("201403020001", "ROE JANE", 7.25, "201400"),
              row("Select * from " + table + " where RecNum = '201403020001'"));
    expectRow(refund("201402010001", "EARLIER ONE", 3.0, "201402"),
              row("Select * from " + table + " where RecNum = '201402010001'"));
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, DistributeRefundsByHand,
    ::testing::Values(
        RefundsCase{"RealEstate", [] () -> DistributeRefundsWindow& { return windows().show<frmREDistributeRefunds>(); },
                    "LKRefund", true},
        RefundsCase{"PerCapita", [] () -> DistributeRefundsWindow& { return windows().show<frmPCDistributeRefunds>(); },
                    "PCRefund", false}),
    [](const auto& info) { return std::string(info.param.name); });
