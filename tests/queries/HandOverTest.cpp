/*
 * Checks that a query window passes the bill it stands on to a payment window. A test stores
 * bills, opens a list or browser through the window registry, searches, presses its payment
 * button, then reads the payment window fetched from the same registry. CalledFromREQuery and
 * CalledFromPCQuery are globals that mark a hand-over in progress, and they must be false again
 * once the click returns. The registry holds the windows rather than the fixture, so TearDown
 * closes them before the base class resets the program state.
 */
#include "QueryFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/PaymentWindows.h"
#include "payments/frmREReceivePayment.h"
#include "queries/HandOverTargets.h"
#include "queries/frmPCQueryLK.h"
#include "queries/frmREQueryIndividual.h"
#include "queries/frmREQueryLK.h"

namespace {

class HandOverTest : public QueryTest
{
protected:
    void SetUp() override
    {
        // The base class resets the program state, so it has to run before seedRates, which sets
        // CurrentTaxYear.
        QueryTest::SetUp();
        seedRates();
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        QueryTest::TearDown();
    }
    // Records the hand-over flag each time the target's bill box changes.
    template <class Target>
    void watchFlag(Target& target, const bool& flag)
    {
        // The flag is captured by reference, so what is recorded is its value at the moment the
        // text changes, not at the time of connecting. The bill box is also the context object,
        // which ends the connection when the box is destroyed.
        QObject::connect(target.txtBillNo, &QLineEdit::textChanged, target.txtBillNo,
                         [this, &flag] { m_seen.append(flag); });
    }
    const QList<bool>& seen() const { return m_seen; }
    frmREQueryLK& reListOn(const QString& name)
    {
        frmREQueryLK& list = windows().show<frmREQueryLK>();
        list.Form_Activate();
        list.txtName->setText(name);
        list.cmdSearch_Click();
        return list;
    }

    QList<bool> m_seen;
};

TEST_F(HandOverTest, ListHandsTheBillToReceivePaymentWhichLooksItUpWithoutItsChecks)
{
    reBill("  101", "C101", "DOE JOHN", "01", "002", "0003");
    frmREQueryLK& list = reListOn("DOE");
    // Fetched before the click, so that the watcher is already connected when the bill number
    // arrives.
    frmREReceivePayment& pay = windows().window<frmREReceivePayment>();
    watchFlag(pay, CalledFromREQuery);
    ASSERT_TRUE(list.cmdPayment->isEnabled());
    list.cmdPayment->click();
    EXPECT_FALSE(CalledFromREQuery);
    // An empty record would also contain no false, so the next check means something only once a
    // change has been seen.
    ASSERT_FALSE(seen().isEmpty());
    EXPECT_FALSE(seen().contains(false));
    EXPECT_EQ(pay.txtBillNo->text(), "  101");
    EXPECT_EQ(pay.txtName->text(), "DOE JOHN");
    EXPECT_FALSE(pay.txtBillNo->isEnabled());
    EXPECT_TRUE(dialogs.shown().empty());
    // The list keeps its row.
    EXPECT_EQ(list.currentCell("Bill #"), "  101");
}

TEST_F(HandOverTest, PaidInFullBillShowsThePaymentWindowsMessageAndClearsTheFlag)
{
    reBill("  102", "C102", "PAID UP", {}, {}, {}, {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "D"}});
    frmREQueryLK& list = reListOn("");
    list.cmdPayment_Click();
    EXPECT_FALSE(CalledFromREQuery);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "This Account has already been paid in full. You cannot receive a payment on this account.");
}

TEST_F(HandOverTest, BrowserHandsTheBillShown)
{
    reBill("  101", "C101", "DOE JOHN");
    reBill("  102", "C102", "ROE JANE");
    frmREQueryIndividual& browser = windows().show<frmREQueryIndividual>();
    browser.Form_Activate();
    // ROE JANE is the second bill, so a hand-over that took the first bill instead of the one
    // shown would fail here.
    browser.txtName->setText("roe");
    browser.cmdSearch_Click();
    ASSERT_EQ(browser.txtPBillNo->text(), "  102");
    browser.cmdPayment_Click();
    EXPECT_FALSE(CalledFromREQuery);
    EXPECT_EQ(windows().window<frmREReceivePayment>().txtName->text(), "ROE JANE");
    EXPECT_EQ(browser.txtPBillNo->text(), "  102");
}

TEST_F(HandOverTest, EveryHandOverButtonIsEnabledOnARow)
{
    reBill("  101", "C101", "DOE JOHN");
    frmREQueryLK& list = reListOn("");
    for (QPushButton* b : {list.cmdPayment, list.cmdAdjust, list.cmdAddress, list.cmdPrintTaxBill, list.cmdPaymentInfo})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
}

TEST_F(HandOverTest, PostingFromAHandedBillRefreshesTheOpenList)
{
    pcBill("  101", "C101", "DOE JANE");
    frmPCQueryLK& list = windows().show<frmPCQueryLK>();
    list.Form_Activate();
    list.txtName->setText("DOE");
    list.cmdSearch_Click();
    EXPECT_EQ(list.currentCell("C Pd").trimmed(), "");
    list.cmdPayment_Click();
    EXPECT_FALSE(CalledFromPCQuery);
    frmPCReceivePayment& pay = windows().window<frmPCReceivePayment>();
    ASSERT_EQ(pay.txtBillNo->text(), "  101");
    pay.chkPrintReceipt->setChecked(false);
    pay.txtPayor->setText("DOE JANE");
    // setText moves no focus, so the handlers that run on leaving a box are called by hand.
    pay.txtPayor_LostFocus();
    pay.txtChecknum->setText("1001");
    pay.txtChecknum_LostFocus();
    dialogs.answer(DialogAnswer::Yes);
    pay.cmdAccept_MouseDown();
    pay.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts().last(), "Payment Received");
    // The test itself never requeries the list; the new flag can only have come from the posting.
    EXPECT_NE(list.currentCell("C Pd").trimmed(), "");
    EXPECT_EQ(list.currentCell("Bill #"), "  101");
}

TEST_F(HandOverTest, ClosedListIsNotRefreshed)
{
    reBill("  101", "C101", "DOE JOHN");
    frmREQueryLK& list = reListOn("");
    list.cmdExit_Click();
    EXPECT_FALSE(REQueryOpen);
    refreshOpenList<frmREQueryLK>(REQueryOpen, "Receive A Payment");  // nothing to refresh, nothing fails
    // Also shows that the refresh did not load a new list in place of the closed one.
    EXPECT_FALSE(windows().isLoaded<frmREQueryLK>());
}

} // namespace
