/*
 * Drives the per capita list window directly, without the window registry: SetUp builds it and
 * calls its load and activate handlers, and the tests then set its boxes, call its click handlers
 * and read the grid or the scripted dialogs. Bills are added after the window has loaded, which
 * works because the rows are read when Search is pressed.
 */
#include "QueryFixture.h"

#include "platform/ProgramState.h"
#include "queries/frmPCQueryLK.h"

namespace {

class PCQueryLKTest : public QueryTest
{
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        w = std::make_unique<frmPCQueryLK>();
        w->Form_Load();
        w->Form_Activate();
    }
    void TearDown() override
    {
        // The window goes first, while the program state it was loaded under still stands.
        w.reset();
        QueryTest::TearDown();
    }
    std::unique_ptr<frmPCQueryLK> w;
};

TEST_F(PCQueryLKTest, NameSearchRightAfterLoading)
{
    pcBill("    1", "P00001", "ADAMS JOHN");
    pcBill("    2", "P00002", "BAKER MARY");
    EXPECT_TRUE(PCQueryOpen);
    EXPECT_TRUE(w->optName->isChecked());
    EXPECT_TRUE(w->fraName->isEnabled());
    EXPECT_FALSE(w->cmdForward->isEnabled());
    EXPECT_FALSE(w->cmdBackward->isEnabled());
    w->txtName->setText("baker");
    w->cmdSearch_Click();
    EXPECT_EQ(w->currentCell("Name"), "BAKER MARY");
    EXPECT_TRUE(w->cmdForward->isEnabled());
    EXPECT_TRUE(w->cmdBackward->isEnabled());
    w->cmdClearScreen_Click();
    EXPECT_FALSE(w->cmdForward->isEnabled());
    EXPECT_FALSE(w->cmdBackward->isEnabled());
    w->Form_Unload();
    EXPECT_FALSE(PCQueryOpen);
}

TEST_F(PCQueryLKTest, BillNumberKeepsLeadingZerosUntilSearch)
{
    pcBill("    5", "P00005", "ONE");
    pcBill("    7", "P00007", "TWO");
    pcBill("    9", "P00009", "THREE");
    w->optBillNo->setChecked(true);
    w->txtBillNo->setText("007");
    w->txtBillNo_LostFocus();
    // Leaving the box only pads to five characters, so 007 becomes two blanks and 007. The search
    // then turns it into the stored form, four blanks and 7.
    EXPECT_EQ(w->txtBillNo->text(), "  007");
    w->cmdSearch_Click();
    EXPECT_EQ(w->txtBillNo->text(), "    7");
    EXPECT_EQ(w->currentCell("Bill #"), "    7");
}

TEST_F(PCQueryLKTest, AddressChangeNameListedWithTheBillsAmounts)
{
    pcBill("    1", "P00001", "ADAMS JOHN", {{"CPayFlag", "F"}});
    pcAddress("    1", "P00001", "ZIMMER ANN");
    w->cmdSearch_Click();
    // One bill gives two rows, one under its own name and one under the name in its address
    // change.
    ASSERT_EQ(w->list()->recordCount(), 2);
    const auto& m = w->gridModel();
    EXPECT_EQ(m.cellText(1, "Name"), "ZIMMER ANN");
    // Face is three times 5.00 and Discount three times 4.90, from the defaults in pcBill. The
    // address row holds no amounts of its own, so row 1 must show the bill's.
    EXPECT_EQ(m.cellText(0, "Face"), "15.00");
    EXPECT_EQ(m.cellText(1, "Face"), "15.00");
    EXPECT_EQ(m.cellText(1, "Discount"), "14.70");
    EXPECT_EQ(m.cellText(1, "C Pd"), "F");
}

TEST_F(PCQueryLKTest, PaymentInfoWithoutPaymentsUnderReceivePayments)
{
    pcBill("    1", "P00001", "ADAMS JOHN");
    w->cmdSearch_Click();
    w->cmdPaymentInfo_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Receive Payments");
    EXPECT_EQ(dialogs.shown()[0].text, "There have been no payments made on this account");
}

} // namespace

TEST_F(PCQueryLKTest, OptionClicksChooseTheirSearchType)
{
    // Name stands last because it is already checked after loading; clicked first, it would change
    // nothing.
    expectOptionClicksChooseTheirType(*w, {{"bill", w->optBillNo, w->fraBillNo, w->txtBillNo},
                                           {"control", w->optControl, w->fraControl, w->txtControl},
                                           {"name", w->optName, w->fraName, w->txtName}});
}
