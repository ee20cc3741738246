/*
 * Drives the two void-receipt windows through their own widgets and handlers, then checks the
 * captions, messages and database rows that result. Each test posts a receipt through the payment
 * code, puts its number in the window, which looks it up at twelve characters, and presses Accept
 * to void it. Bill, clock, recorded dialogs and program state come from the fixtures, while open
 * windows sit in a shared registry and have to be closed before a fixture goes away. Two tests
 * start from the receipt list instead, to cover the hand-over of the number and the refresh of the
 * list afterwards.
 */
#include "PCPaymentFixture.h"
#include "PaymentFixture.h"

#include "receipts/frmPCVoidReceipt.h"
#include "receipts/frmREVoidReceipt.h"

#include "platform/ProgramState.h"
#include "platform/ScanOpener.h"
#include "platform/WindowRegistry.h"
#include "queries/frmPCQueryReceipts.h"
#include "queries/frmREQueryReceipts.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// The amounts used here, such as 115.5 and 114.5, are exact in binary, so no rounding enters the
// comparisons.
Money dollars(double d) { return Money::fromDouble(d); }

// Sends a key press carrying only its text, so the box's key handling runs; setText would go round
// it. The key code is 0, so a handler has to judge by the text.
void typeKey(QLineEdit* box, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    // sendEvent delivers before it returns, which lets the event live on the stack and the caller
    // check the box at once. postEvent would take ownership and need a heap object.
    QCoreApplication::sendEvent(box, &press);
}

} // namespace

class REVoidWindow : public PaymentTest
{
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        ResetProgramState();
        // Set after the reset, so that the reset cannot undo it.
        CurrentTaxYear = "2014";
        // Bill numbers are padded on the left to five characters; the same padded text is the
        // default bill of countyReceipt().
        insertBill("  101");
    }
    void TearDown() override
    {
        // Runs while the fixture's dialogs and clock still exist, since TearDown comes before
        // their destruction. A window left open would carry its contents into the next test.
        windows().closeAllExcept();
        // A test's opener may hold references to its local variables, so it must not outlast the
        // test.
        ScanOpener::setOpener(nullptr);
        ResetProgramState();
    }

    frmREVoidReceipt& window() { return windows().show<frmREVoidReceipt>(); }

    // Posts a payment of the county part alone and returns its receipt number. The county part of
    // the test bill comes to 100.00 + 5.00 + 10.00 = 115.00, so an amount of 145 leaves 30 over
    // for refunds. The date, 05/15/2014, differs from the fixture's clock, which keeps receipt
    // date and void date apart in the checks.
    QString countyReceipt(std::optional<Money> amount = std::nullopt, const QVector<RefundEntry>& refunds = {},
                          const QString& billNo = "  101")
    {
        REPaymentChoice county;
        county.bodies = {true, false, false};
        return postREPayment(billNo, QDate(2014, 5, 15), county, amount, refunds).posted.recnum;
    }

    ScriptedDialogs dialogs;
    // Today for the windows: the source of each 07/20/2014 expected as a void date below.
    FixedClock clock{QDate(2014, 7, 20)};
};

TEST_F(REVoidWindow, LoadTakesItsCaptionsFromTheRates)
{
    frmREVoidReceipt& w = window();
    EXPECT_EQ(w.windowTitle(), "Void Receipt");
    EXPECT_EQ(w.lblTDisbnum->text(), "Township Distribution #:");
    EXPECT_EQ(w.lblTwp->text(), "Township:");
    EXPECT_EQ(w.lblC1Face->text(), "DEBT:");
    // isHidden() reads the widget's own flag, whereas isVisible() would also depend on its parents
    // being on screen.
    EXPECT_FALSE(w.lblC1Face->isHidden());
    EXPECT_FALSE(w.txtLibrary->isHidden());
    EXPECT_EQ(w.SpecialTaxCount, 3);
    EXPECT_EQ(w.lblSpecFace[1]->text(), "HYDRANT:");
    EXPECT_EQ(w.lblSpecFace[3]->text(), "ST LIGHT:");
    EXPECT_FALSE(w.txtSpecFace[3]->isHidden());
    EXPECT_TRUE(w.txtSch1Face->isHidden());
    EXPECT_FALSE(w.cmdAccept->isEnabled());
}

TEST_F(REVoidWindow, TwelveCharactersShowTheReceiptAndItsNote)
{
    // Against the 115.00 due, these two are .50 over and .50 under.
    const QString over = countyReceipt(dollars(115.5));
    const QString under = countyReceipt(dollars(114.5));
    insertBill("  102");
    const QString exact = countyReceipt(std::nullopt, {}, "  102");
    frmREVoidReceipt& w = window();
    w.txtReason->setText("TYPED FIRST");
    // The look-up overwrites this date with the clock's but leaves the reason alone, as the checks
    // further down show.
    w.txtVDate->setText("01/01/2014");
    w.txtRecnum->setText(over);  // the twelfth character looks it up
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.txtControl->text(), "000101");
    EXPECT_EQ(w.txtBillNo->text(), "  101");
    EXPECT_EQ(w.txtAdjNo->text(), "0");
    EXPECT_EQ(w.txtMap3->text() + "-" + w.txtMap4->text() + "-" + w.txtMap5->text(), "01-002-0003");
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    EXPECT_EQ(w.txtDate->text(), "05/15/2014");
    EXPECT_EQ(w.txtPayor->text(), "DOE JOHN");
    EXPECT_EQ(w.txtChecknum->text(), "1001");
    // A receipt not yet distributed shows six blanks here, not an empty text.
    EXPECT_EQ(w.txtCDisbnum->text(), "      ");
    EXPECT_EQ(w.txtAmount->text(), "$115.50");
    EXPECT_EQ(w.lblTendered->text(), "***  Overpayment of .50 tendered  ***");
    EXPECT_EQ(w.txtCounty->text(), "$100.00");
    EXPECT_EQ(w.txtLibrary->text(), "$5.00");
    EXPECT_EQ(w.txtC1Face->text(), "$10.00");
    EXPECT_EQ(w.txtCTotal->text(), "$115.00");
    // A part that was not paid reads $0.00; an empty box means that no receipt is shown.
    EXPECT_EQ(w.txtTwp->text(), "$0.00");
    EXPECT_EQ(w.txtTTotal->text(), "$0.00");
    EXPECT_EQ(w.txtTotal->text(), "$115.00");
    EXPECT_EQ(w.txtReason->text(), "TYPED FIRST");
    EXPECT_EQ(w.txtVDate->text(), "07/20/2014");
    EXPECT_TRUE(w.cmdAccept->isEnabled());

    // Written straight over the previous number, without clearing, so each look-up has to replace
    // everything the last one showed.
    w.txtRecnum->setText(under);
    EXPECT_EQ(w.lblTendered->text(), "***  Underpayment of .50 tendered  ***");
    EXPECT_EQ(w.txtAmount->text(), "$114.50");
    // A receipt without an overage leaves no note of the one before.
    w.txtRecnum->setText(exact);
    EXPECT_EQ(w.lblTendered->text(), "");
}

TEST_F(REVoidWindow, AcceptVoidsWarnsOfRefundsAndClears)
{
    // The refunds of 10 and 20 use up the whole overage: 145 - 115 = 30.
    const QString recnum = countyReceipt(dollars(145), {{{"DOE JOHN", "", "", "", "", "", ""}, "OVERPAID", dollars(10)},
                                                        {{"DOE JOHN", "", "", "", "", "", ""}, "OVERPAID", dollars(20)}});
    frmREVoidReceipt& w = window();
    w.txtRecnum->setText(recnum);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Void Receipt");
    EXPECT_EQ(dialogs.shown()[0].text, "There are refunds with this receipt. Refunds will be removed.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    // This flag decides what Accept does with the refunds: false here, and they are deleted; true
    // in the next test, and they stay.
    EXPECT_FALSE(w.DistributedRefundFound);
    dialogs.clear();

    // The apostrophe would end a quoted SQL text early if it were pasted in unescaped; the reason
    // must come back whole from the table.
    w.txtReason->setText("O'NEIL PAID TWICE");
    // A real click sends the mouse press first, so both handlers are called in that order.
    w.cmdAccept_MouseDown();
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Receipt Voided");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::None);
    EXPECT_EQ(database.count("LKRefund"), 0);
    EXPECT_EQ(row("Select Reason from LKVoidReceipt")["Reason"].toString(), "O'NEIL PAID TWICE");
    EXPECT_EQ(w.txtRecnum->text(), "");
    EXPECT_EQ(w.txtReason->text(), "");
    EXPECT_EQ(w.txtCounty->text(), "");
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    // Left set, the flag would make the next void date check be skipped.
    EXPECT_FALSE(w.ButtonPressed);

    // A second look-up is refused and empties the window.
    dialogs.clear();
    // The same number again, in the window that Accept has just cleared: the void is found in the
    // database, not remembered by the window.
    w.txtRecnum->setText(recnum);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Receipt Has Already Been Voided on 07/20/2014");
    EXPECT_EQ(w.txtRecnum->text(), "");
}

TEST_F(REVoidWindow, ADistributedRefundIsKeptAndSaidSo)
{
    const QString recnum = countyReceipt(dollars(145), {{{"DOE JOHN", "", "", "", "", "", ""}, "OVERPAID", dollars(30)}});
    // A distribution number on the refund is all that makes it a distributed one.
    database.exec("Update LKRefund set DisbNum = '201401'");
    frmREVoidReceipt& w = window();
    w.txtRecnum->setText(recnum);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "There are DISTRIBUTED REFUNDS with this receipt. Refunds will NOT be removed.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(w.DistributedRefundFound);
    // The warning does not block the void: the receipt is voided and the refund row stays, as the
    // two counts below confirm.
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    w.txtReason->setText("ERROR");
    w.cmdAccept_Click();
    EXPECT_EQ(database.count("LKRefund"), 1);
    EXPECT_EQ(database.count("LKVoidReceipt"), 1);
}

TEST_F(REVoidWindow, AcceptChecksReasonAndDateAndOnlyVoidsTheReceiptShown)
{
    const QString first = countyReceipt();
    frmREVoidReceipt& w = window();
    w.txtRecnum->setText(first);
    // Blanks alone count as no reason. The date below is bad as well, yet the first click reports
    // only the reason, because that check comes first and stops there; the second click gets as
    // far as the date.
    w.txtReason->setText("   ");
    // Has to follow the look-up, which writes today's date into this box.
    w.txtVDate->setText("13/45/2014");
    w.cmdAccept_Click();
    w.txtReason->setText("ERROR");
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Enter Reason");
    EXPECT_EQ(dialogs.shown()[0].text, "Reason must be specified");
    EXPECT_EQ(dialogs.shown()[1].title, "Void Receipt");
    EXPECT_EQ(dialogs.shown()[1].text, "Invalid Date Voided");
    EXPECT_EQ(database.count("LKVoidReceipt"), 0);
    dialogs.clear();

    // A number half retyped is not the receipt shown: Accept neither voids it nor the one before.
    w.txtVDate->setText("07/18/2014");
    // One character short of the twelve that trigger a look-up, so the window still holds the old
    // receipt's details while the number no longer matches them.
    w.txtRecnum->setText(first.left(11));
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    // Leaving the box with a valid date must not enable Accept again for an unmatched number.
    w.txtVDate_LostFocus();
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    // A direct call gets past the disabled button, so this proves that the handler itself refuses.
    w.cmdAccept_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(database.count("LKVoidReceipt"), 0);

    // The void date check: not a date is refused, also while nothing is shown; skipped after a press.
    w.txtVDate->setText("");
    w.txtVDate_LostFocus();
    // The press comes before the focus loss, as with a real mouse. The second check therefore
    // stays silent, and the list below holds one message, not two.
    w.cmdClearScreen_MouseDown();
    w.txtVDate_LostFocus();
    EXPECT_EQ(dialogs.texts(), QStringList{"Invalid Date Voided"});
    w.cmdClearScreen_Click();
    EXPECT_FALSE(w.ButtonPressed);

    // Leaving an empty box does nothing.
    dialogs.clear();
    w.txtRecnum->setText("  ");
    w.txtRecnum_LostFocus();
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(REVoidWindow, RefusedLookUpsClearOrCloseTheWindow)
{
    const QString recnum = countyReceipt();
    frmREVoidReceipt& w = window();
    w.txtReason->setText("KEPT?");
    // Only eleven characters, so setting the text looks nothing up; leaving the box does, whatever
    // the length.
    w.txtRecnum->setText("20140720999");
    w.txtRecnum_LostFocus();
    ASSERT_EQ(dialogs.texts(), QStringList{"Receipt Number Not On File"});
    EXPECT_EQ(w.txtRecnum->text(), "");
    EXPECT_EQ(w.txtReason->text(), "");

    dialogs.clear();
    // Moves the bill to another number, so the receipt is found but its bill is not.
    database.exec("Update LKMaster set BillNo = '  999'");
    w.txtRecnum->setText(recnum);
    ASSERT_EQ(dialogs.texts(), QStringList{"Bill Number Not On File"});
    EXPECT_EQ(dialogs.shown()[0].title, "Void Receipt");
    EXPECT_EQ(w.txtControl->text(), "");
    EXPECT_FALSE(w.cmdAccept->isEnabled());

    dialogs.clear();
    // The bill can be found again, but its adjustment flag now makes the look-up fail as an
    // integrity error. That closes the window instead of clearing it, so the registry is asked
    // afterwards and w is no longer used.
    database.exec("Update LKMaster set BillNo = '  101', AdjFlag = 'A'");
    w.txtRecnum->setText(recnum);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Database Integrity Error");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_FALSE(windows().isLoaded<frmREVoidReceipt>());
}

TEST_F(REVoidWindow, AFailedVoidIsShownAndChangesNothing)
{
    const QString recnum = countyReceipt();
    frmREVoidReceipt& w = window();
    w.txtRecnum->setText(recnum);
    w.txtReason->setText("ERROR");
    // In SQLite, Raise(Fail) stops the statement but neither undoes its earlier changes nor ends
    // the transaction. The trigger is created after the receipt is posted, so it can only hit the
    // void.
    database.exec("Create Trigger NoVoidMark Before Update On LKReceipt Begin Select Raise(Fail, 'locked'); End");
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Void Receipt");
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("The receipt was not voided: "));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_EQ(row("Select CPayFlag from LKMaster")["CPayFlag"].toString(), "F");
    EXPECT_EQ(database.count("LKVoidReceipt"), 0);
    // Still shown, to try again.
    EXPECT_EQ(w.txtRecnum->text(), recnum);
    EXPECT_TRUE(w.cmdAccept->isEnabled());
}

TEST_F(REVoidWindow, AStarInTheEmptyBoxOpensTheScanWindow)
{
    int opened = 0;
    // Counts the calls in place of opening a real scan window.
    ScanOpener::setOpener([&] { ++opened; });
    frmREVoidReceipt& w = window();
    typeKey(w.txtRecnum, "*");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w.txtRecnum->text(), "");
    typeKey(w.txtRecnum, "2");
    // Only a star typed into an empty box is a command and is swallowed. After the 2 it is plain
    // text, and the letter that follows is turned into a capital.
    typeKey(w.txtRecnum, "*");
    typeKey(w.txtRecnum, "a");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(w.txtRecnum->text(), "2*A");
}

TEST_F(REVoidWindow, TheReceiptListHandsOverAndIsRefreshed)
{
    const QString recnum = countyReceipt();
    frmREQueryReceipts& list = windows().show<frmREQueryReceipts>();
    list.Form_Activate();
    list.txtRecNum->setText(recnum);
    list.cmdSearch_Click();
    ASSERT_TRUE(list.cmdVoidReceipt->isEnabled());
    list.cmdVoidReceipt_Click();
    EXPECT_FALSE(CalledFromREQuery);
    // Fetches the window the list has opened; show() could open one itself and hide a failed
    // hand-over.
    frmREVoidReceipt& w = windows().window<frmREVoidReceipt>();
    EXPECT_EQ(w.txtRecnum->text(), recnum);
    EXPECT_EQ(w.txtCounty->text(), "$100.00");
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    w.txtReason->setText("ERROR");
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Receipt Voided"});
    // No new search is made here: voiding the receipt has refreshed the list's row.
    EXPECT_EQ(list.gridModel().cellText(0, "Voided"), "07/20/2014");
}

// ---- per capita

class PCVoidWindow : public PCPaymentTest
{
protected:
    // The base constructor has already run at this point, so its database is ready for the bill.
    PCVoidWindow() { insertBill("  101"); }
    // Closes the windows before the base class and its members are destroyed, as a derived
    // destructor runs first.
    ~PCVoidWindow() override { windows().closeAllExcept(); }

    // A county payment with an overage of 2.00 refunded in two parts.
    QString receiptWithRefunds()
    {
        // The two parts of 1.00 add up to the 2.00 set as the refund of the posting below.
        const QVector<RefundEntry> refunds = {{{"DOE JANE", "", "", "", "", "", ""}, "OVERPAID", dollars(1)},
                                              {{"DOE JANE", "", "", "", "", "", ""}, "OVERPAID", dollars(1)}};
        PostingRows rows;
        rows.billNo = "  101";
        rows.control = "C101";
        rows.billFlags = {{"CPayFlag", "P"}};
        // Face and penalty columns are added up per row by the window: 5.00 + 0.50 = 5.50 and
        // 10.00 + 1.00 = 11.00, together 16.50.
        rows.receiptColumns = {{"Control", "C101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"Recnum", {}}, {"Name", "DOE JANE"},
                               {"RDate", "2014-07-20"}, {"CPerCapita", 5.0}, {"PCPerCapita", 0.5}, {"COccupation", 10.0},
                               {"PCOccupation", 1.0}};
        appendPaymentColumns(rows.receiptColumns, {"DOE JANE", "", "", "", "", "", ""}, "CASH");
        rows.receiptColumns << qMakePair(QStringLiteral("CPayFlag"), QVariant("P"))
                            << qMakePair(QStringLiteral("TPayFlag"), QVariant(" "))
                            << qMakePair(QStringLiteral("SPayFlag"), QVariant(" "));
        rows.refund = dollars(2);
        return postPayment<PerCapita>(database.db(), rows, refunds, QDate(2014, 7, 20), "2014").recnum;
    }
};

TEST_F(PCVoidWindow, LoadShowsTheRowsOfTheRatesInUse)
{
    // Changed before the window is shown, because the rows are chosen while it loads. Only the per
    // capita row goes; the occupation rows stay.
    database.exec("Update Millfile set SPC = 0 where District = '00'");
    frmPCVoidReceipt& w = windows().show<frmPCVoidReceipt>();
    EXPECT_TRUE(w.txtCPerCapita->isHidden());
    EXPECT_FALSE(w.txtCOccupation->isHidden());
    EXPECT_FALSE(w.txtSOccupation->isHidden());
    EXPECT_EQ(w.lblTDisbnum->text(), "Township Distribution #:");
}

TEST_F(PCVoidWindow, TheListHandsOverAndTheLookUpRunsTwice)
{
    const QString recnum = receiptWithRefunds();
    frmPCQueryReceipts& list = windows().show<frmPCQueryReceipts>();
    list.Form_Activate();
    list.txtRecNum->setText(recnum);
    list.cmdSearch_Click();
    list.cmdVoidReceipt_Click();
    EXPECT_FALSE(CalledFromPCQuery);
    // Written at twelve characters and called again: both look-ups speak.
    EXPECT_EQ(dialogs.texts(), QStringList({"There are refunds with this receipt. Refunds will be removed.",
                                            "There are refunds with this receipt. Refunds will be removed."}));
    frmPCVoidReceipt& w = windows().window<frmPCVoidReceipt>();
    EXPECT_EQ(w.txtCPerCapita->text(), "$5.50");
    EXPECT_EQ(w.txtCOccupation->text(), "$11.00");
    EXPECT_EQ(w.txtCTotal->text(), "$16.50");
    EXPECT_EQ(w.txtTotal->text(), "$16.50");
    EXPECT_EQ(w.txtAmount->text(), "$16.50");
    EXPECT_EQ(w.lblTendered->text(), "");
    dialogs.clear();
    w.txtReason->setText("ERROR");
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Receipt Voided"});
    EXPECT_EQ(database.count("PCRefund"), 0);
    // Voiding takes the bill's county flag from P back to a blank, so the bill counts as unpaid
    // again.
    expectColumns(row("Select * from PCMaster"), {{"CPayFlag", " "}});
    EXPECT_EQ(list.gridModel().cellText(0, "Voided"), "07/20/2014");
}
