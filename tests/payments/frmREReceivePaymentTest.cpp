/*
 * Drives the payment window frmREReceivePayment by filling its boxes and calling its event
 * handlers directly, then checks what was asked, stored and printed. A fixture gives the tests a
 * database with one payable bill, a fixed date, scripted dialogs and recording printers. Most
 * tests look a bill up, queue the answers that Accept will ask for, click Accept and read back the
 * dialog texts and the LKReceipt row. Windows that must be found again or reported as unloaded
 * come from the windows() registry, while the others are plain local objects. Registry windows,
 * the modal runner and program state outlive a test body, so TearDown clears them.
 */
#include "PaymentFixture.h"
#include "FakePrinters.h"
#include "HeldWriteLock.h"
#include "LongPayorReceipts.h"
#include "SmallFileSystem.h"
#include "WholeRows.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "payments/frmREReceivePayment.h"
#include "payments/frmRERefund.h"
#include "queries/frmREQueryLK.h"

// The amounts repeated below come from the standard bill on the fixed date: county 100.00 + 5.00 +
// 10.00 = 115.00, township 60.00 + 20.00 = 80.00, school 400.00 less 8.00 discount = 392.00,
// together 587.00. Changing the bill or the date changes the expected values in nearly all the
// tests.
class ReceivePaymentWindow : public PaymentTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the inserts below need its database. The state row
        // serves the state lists, and the printer row ties the "Receipt" type to the device name
        // under which the tests look up the recorded output.
        PaymentTest::SetUp();
        insertBill("  101");
        database.insert("tbl_States", {{"State", "PA"}});
        database.insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", "Receipt Printer"}});
    }
    void TearDown() override
    {
        // The modal runner is dropped before the windows are closed, so that a function set by one
        // test cannot run during the clean-up or in the next test.
        windows().setModalRunner(nullptr);
        windows().closeAllExcept();
        ResetProgramState();
    }

    // The bill looked up and the payor and check number entered, as the collector does.
    void lookUp(frmREReceivePayment& w, const QString& billNo = "101")
    {
        // setText moves no focus, so the lost-focus handlers are called by hand. The bill must
        // come first: "o" in the payor box is replaced by the name and address of the owner of the
        // bill just looked up, and "c" in the check number box becomes "CASH".
        w.txtBillNo->setText(billNo);
        w.txtBillNo_LostFocus();
        w.txtPayor->setText("o");
        w.txtPayor_LostFocus();
        w.txtChecknum->setText("c");
        w.txtChecknum_LostFocus();
    }

    // On this date the county is at face and the school still in discount, so one payment covers
    // two different periods. It also supplies the date part of the receipt numbers.
    FixedClock clock{QDate(2014, 5, 15)};
    // Answers are queued before the click that needs them and used in order; the texts shown are
    // kept, so comparing the whole list also catches an extra, missing or reordered dialog.
    ScriptedDialogs dialogs;
    FakePrinters printers;
};

TEST_F(ReceivePaymentWindow, PostsPrintsAndClears)
{
    frmREReceivePayment w;
    w.Form_Load();
    EXPECT_EQ(w.txtDate->text(), "05/15/2014");
    EXPECT_EQ(w.lblCPeriod->text(), "FACE");
    EXPECT_EQ(w.lblSPeriod->text(), "DISCOUNT");
    lookUp(w);
    // The typed "101" is replaced by the stored form, padded on the left to five characters, and
    // the box is locked while the bill is on screen.
    EXPECT_EQ(w.txtBillNo->text(), "  101");
    EXPECT_FALSE(w.txtBillNo->isEnabled());
    EXPECT_EQ(w.txtPayor->text(), "DOE JOHN");
    EXPECT_EQ(w.txtPAddr1->text(), "12 OAK LANE");
    EXPECT_EQ(w.txtChecknum->text(), "CASH");
    // Only the county part is $115.00; the amount box is filled in advance with the total of all
    // three taxes, $587.00.
    EXPECT_EQ(w.txtCTotal->text(), "$115.00");
    EXPECT_EQ(w.txtTotal->text(), "$587.00");
    EXPECT_EQ(w.txtAmount->text(), "$587.00");
    w.chkPrintReceipt->setChecked(true);

    // The Yes goes to the confirmation and the "1" to the number of receipts, which is asked
    // because the print box is ticked.
    dialogs.answer(DialogAnswer::Yes).type("1");
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?", "Enter the number of receipts to print:",
                                            "Payment Received"}));
    EXPECT_EQ(database.count("LKReceipt"), 1);
    const QVariantMap rc = row("Select * from LKReceipt");
    EXPECT_EQ(rc["Checknum"].toString(), "CASH");
    // The flags record the period at which each tax was paid: F for the county at face, D for the
    // school at discount. A later test shows P for penalty.
    EXPECT_EQ(rc["CPayFlag"].toString(), "F");
    EXPECT_EQ(rc["SPayFlag"].toString(), "D");
    const RecordingCanvas& printed = printers.recorder("Receipt Printer");
    EXPECT_EQ(printed.pageCount(), 1);
    EXPECT_TRUE(printed.find("Receipt #: 2014-05-15-0000"));
    EXPECT_TRUE(printed.find("Check #/Cash: CASH"));
    // Cleared for the next bill, the previous payor kept.
    EXPECT_TRUE(w.txtBillNo->isEnabled());
    EXPECT_EQ(w.txtName->text(), "");
    EXPECT_FALSE(w.cmdAccept->isEnabled());
    w.cmdPrevPayor_Click();
    EXPECT_EQ(w.txtPayor->text(), "DOE JOHN");
}

TEST_F(ReceivePaymentWindow, NewDateTypedThenAcceptWithTheMousePostsThatDate)
{
    frmREReceivePayment w;
    w.Form_Load();
    lookUp(w);
    // The date box is locked until this button is clicked, and locks again once a valid date has
    // been taken.
    w.cmdDate_Click();
    w.txtDate->setText("07/15/2014");
    w.txtAmount->setText("606.50");  // what is due on that date
    // No lost-focus handler is called for the date or the amount here, so Accept itself has to
    // take up the typed date and work out the total again before comparing the amount.
    w.SkipLostFocus = true;           // the mouse-down on Accept
    dialogs.answer(DialogAnswer::Yes);
    w.cmdAccept_Click();
    // $606.50 is $19.50 more than the May total. Had Accept still used $587.00, it would have
    // found an overpayment and asked about a refund; the two dialogs and the zero overage show
    // that it used the July total.
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?", "Payment Received"}));
    const QVariantMap rc = row("Select * from LKReceipt");
    EXPECT_EQ(rc["RDate"].toString(), "2014-07-15");
    EXPECT_EQ(rc["CPayFlag"].toString(), "P");
    EXPECT_DOUBLE_EQ(rc["PCounty"].toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(rc["Overage"].toDouble(), 0.0);
    // The new date stays for the next bill.
    EXPECT_EQ(w.lblCPeriod->text(), "PENALTY");
}

TEST_F(ReceivePaymentWindow, TypedDatesAreMonthFirst)
{
    frmREReceivePayment w;
    w.Form_Load();
    w.cmdDate_Click();
    // Read day first this would be 13 January. Month 13 must be refused and not swapped round, and
    // the period stays FACE because the old date remains in force.
    w.txtDate->setText("13/01/2014");
    w.txtDate_LostFocus();
    ASSERT_EQ(dialogs.texts(), QStringList{"Invalid Date Received"});
    EXPECT_EQ(dialogs.shown()[0].title, "Enter Date Received");
    EXPECT_EQ(w.lblCPeriod->text(), "FACE");
    w.txtDate->setText("04/30/2014");
    w.txtDate_LostFocus();
    EXPECT_EQ(w.lblCPeriod->text(), "DISCOUNT");
    EXPECT_FALSE(w.txtDate->isEnabled());
}

TEST_F(ReceivePaymentWindow, OverpaymentRefundWindowLeftEarly)
{
    frmREReceivePayment w;
    w.Form_Load();
    lookUp(w);
    // Leaving out township and school brings the amount due down to the county's $115.00, so the
    // $145 typed below is $30.00 too much.
    w.chkTwp->setChecked(false);
    w.chkSchool->setChecked(false);
    EXPECT_EQ(w.txtAmount->text(), "$115.00");
    w.txtAmount->setText("145");
    w.txtAmount_LostFocus();
    // Takes the place of the modal loop: the function runs inside cmdAccept_Click when the refund
    // window is shown, so it has to be set before Accept. The cast relies on the refund window
    // being the one modal window that this path opens.
    windows().setModalRunner([](QWidget& shown) {
        auto& r = static_cast<frmRERefund&>(shown);
        EXPECT_EQ(r.txtRefundLeft->text(), "$30.00");
        EXPECT_EQ(r.txtName->text(), "DOE JOHN");
        EXPECT_EQ(r.txtMap4->text(), "002");
        EXPECT_EQ(r.txtAdjNo->text(), "0");
        // A wrong name is put in first, so that finding DOE JOHN afterwards proves the button
        // restored the owner and did not merely leave the box alone.
        r.txtName->setText("SOMEONE ELSE");
        r.cmdDisplayOwnersAddress_Click();
        EXPECT_EQ(r.txtName->text(), "DOE JOHN");
        EXPECT_EQ(r.txtAddr1->text(), "12 OAK LANE");
        r.txtRefund->setText("10");
        r.txtDesc1->setText("OVERPAID");
        r.cmdApplyRefund_Click();
        EXPECT_EQ(r.txtRefundLeft->text(), "$20.00");
        r.close();  // the close box, with 20.00 not yet refunded
    });
    // The first Yes confirms the payment and the second accepts the refund of $30.00, which opens
    // the refund window.
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::Yes);
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                            "Do you want to apply a refund of $30.00 ?", "Payment Received"}));
    const QVariantMap rc = row("Select * from LKReceipt");
    // The $30.00 is split by what was really applied: $10.00 refunded, and the $20.00 left at
    // closing kept as overage. Closing early does not cancel the payment or the refund already
    // applied.
    EXPECT_DOUBLE_EQ(rc["Refund"].toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(rc["Overage"].toDouble(), 20.0);
    ASSERT_EQ(database.count("LKRefund"), 1);
    const QVariantMap refund = row("Select * from LKRefund");
    // The refund is tied to its receipt by the record number, and carries the bill's map number in
    // its parts: "01", "002" and "0003".
    EXPECT_EQ(refund["RecNum"].toString(), rc["Recnum"].toString());
    EXPECT_EQ(refund["Map3"].toString() + refund["Map4"].toString() + refund["Map5"].toString(), "010020003");
    EXPECT_EQ(refund["Addr1"].toString(), "12 OAK LANE");
}

TEST_F(ReceivePaymentWindow, RefusedBills)
{
    // All three taxes of this bill already carry a paid flag, so nothing is left to receive on it.
    insertBill("  102", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "D"}});
    insertBill("  103", {{"AdjFlag", "A"}});
    // Taken from the registry, not made as a local, because the last bill makes the window unload
    // itself and the registry is what can report that.
    frmREReceivePayment& w = windows().window<frmREReceivePayment>();
    w.txtBillNo->setText("999");
    w.txtBillNo_LostFocus();
    w.txtBillNo->setText("102");
    w.txtBillNo_LostFocus();
    EXPECT_TRUE(w.txtBillNo->isEnabled());
    EXPECT_EQ(w.txtBillNo->text(), "");
    w.txtBillNo->setText("103");
    // This lookup ends with the window unloaded, so w must not be used after it. The checks below
    // read the recorded dialogs and the registry instead.
    w.txtBillNo_LostFocus();
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].text, "Bill Number Not On File");
    EXPECT_EQ(dialogs.shown()[1].text,
              "This Account has already been paid in full. You cannot receive a payment on this account.");
    EXPECT_EQ(dialogs.shown()[1].title, "Receive A Payment");
    EXPECT_EQ(dialogs.shown()[2].title, "Database Integrity Error");
    EXPECT_EQ(dialogs.shown()[2].icon, DialogIcon::Critical);
    EXPECT_FALSE(windows().isLoaded<frmREReceivePayment>());
}

TEST_F(ReceivePaymentWindow, AcceptChecksAndTolerance)
{
    frmREReceivePayment w;
    w.Form_Load();
    lookUp(w);
    // An empty payor is refused before the confirmation is asked, which is why no answer is queued
    // for this first click.
    w.txtPayor->clear();
    w.cmdAccept_Click();
    w.txtPayor->setText("X");
    w.txtAmount->setText("586.00");  // one dollar short: within the tolerance
    // Yes to receiving the payment, then No to the $1.00 underage, which leaves the payment
    // unposted and the window ready for another try.
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::No);
    w.cmdAccept_Click();
    // $1.01 short is over the limit, so Accept refuses after the confirmation without offering an
    // underage.
    w.txtAmount->setText("585.99");
    dialogs.answer(DialogAnswer::Yes);
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Payor Must Be Specified", "Are you sure you want to receive this payment?",
                                            "Do you want to apply an underage of  -$1.00 ?", "Payment NOT applied.",
                                            "Are you sure you want to receive this payment?",
                                            "Payment must be within $1.00 of total due."}));
    EXPECT_EQ(database.count("LKReceipt"), 0);
}

TEST_F(ReceivePaymentWindow, QueryOpensTheTaxpayerListWhichShowsThePostedPayment)
{
    // The list hands its bill back to this window and is refreshed by its Accept, so the window
    // has to be the registered one.
    frmREReceivePayment& w = windows().window<frmREReceivePayment>();
    w.cmdQuery_Click();
    frmREQueryLK* list = windows().find<frmREQueryLK>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(REQueryOpen);
    // The skip flag must be down again after the button's work, or the lost-focus checks of the
    // boxes would stay switched off.
    EXPECT_FALSE(w.SkipLostFocus);
    list->optName->setChecked(true);
    list->txtName->setText("DOE");
    list->cmdSearch_Click();
    ASSERT_EQ(list->currentCell("Bill #"), "  101");
    // Blank before the payment, so the "F" found at the end can only come from the list having
    // read the bill again.
    EXPECT_EQ(list->currentCell("C Pd").trimmed(), "");

    // Query again brings the same list forward as it was.
    w.cmdQuery_Click();
    // The same pointer means that the window was reused; a new one would have lost the search and
    // its rows.
    EXPECT_EQ(windows().find<frmREQueryLK>(), list);
    EXPECT_TRUE(list->listShown());

    // The bill comes back from the list, is paid, and the list re-reads it.
    list->cmdPayment_Click();
    ASSERT_EQ(w.txtName->text(), "DOE JOHN");
    w.txtPayor->setText("o");
    w.txtPayor_LostFocus();
    w.txtChecknum->setText("c");
    w.txtChecknum_LostFocus();
    dialogs.answer(DialogAnswer::Yes);
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?", "Payment Received"}));
    EXPECT_EQ(list->currentCell("Bill #"), "  101");
    EXPECT_EQ(list->currentCell("C Pd"), "F");
    EXPECT_EQ(list->currentCell("M Pd"), "F");
    EXPECT_EQ(list->currentCell("S Pd"), "D");
}

TEST_F(ReceivePaymentWindow, PostingWithTheListClosedLoadsNoList)
{
    insertBill("  102");
    frmREReceivePayment& w = windows().window<frmREReceivePayment>();
    w.cmdQuery_Click();
    // Unloading the list also lowers REQueryOpen, so the first payment is posted with flag and
    // registry in agreement.
    windows().unload(windows().find<frmREQueryLK>());
    EXPECT_FALSE(REQueryOpen);
    lookUp(w, "102");
    dialogs.answer(DialogAnswer::Yes);
    w.cmdAccept_Click();
    EXPECT_EQ(database.count("LKReceipt"), 1);
    // A flag left set without its window is not taken for an open list either.
    REQueryOpen = true;
    // Here the flag says open while no list is loaded. Posting must go by the loaded window, since
    // asking the registry for one by type could create it.
    lookUp(w);
    dialogs.answer(DialogAnswer::Yes);
    w.cmdAccept_Click();
    EXPECT_EQ(database.count("LKReceipt"), 2);
    EXPECT_FALSE(windows().isLoaded<frmREQueryLK>());
}

TEST_F(ReceivePaymentWindow, PrintScreenDrawsTheWindowOnTheCurrentPrinter)
{
    frmREReceivePayment w;
    w.Form_Load();
    lookUp(w);
    // Print screen goes to the current printer, not to one looked up by type; the check on "Office
    // Laser" below makes sure nothing strays to another device.
    setCurrentPrinterName("Receipt Printer");
    RecordingCanvas& current = printers.recorder("Receipt Printer");
    // Italic and underline are set as if left over from an earlier print job, to show that the
    // print puts both back to plain.
    current.setFontItalic(true);
    current.setFontUnderline(true);
    w.cmdPrintScreen_Click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(currentPrinterName(), "Receipt Printer");
    ASSERT_EQ(current.documents().size(), 1);
    EXPECT_EQ(current.documents()[0].pages, 1);
    EXPECT_TRUE(current.documents()[0].finished);
    ASSERT_EQ(current.pictures().size(), 1);
    const QRectF image = current.pictures()[0].rect;
    EXPECT_EQ(image.topLeft(), QPointF(0, 0));
    // The window (13845 x 10050 twips) is wider than the page: shrunk to its width, shape kept.
    EXPECT_NEAR(image.width(), current.scaleWidth(), 1);
    // 13845 / 10050 is about 1.378. The small tolerance leaves room for rounding to whole pixels.
    EXPECT_NEAR(image.width() / image.height(), 13845.0 / 10050.0, 0.02);
    EXPECT_FALSE(current.fontItalic());
    EXPECT_FALSE(current.fontUnderline());
    EXPECT_TRUE(printers.recorder("Office Laser").documents().isEmpty());
    // The bill on screen is untouched.
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    EXPECT_FALSE(w.SkipLostFocus);
}

// Typed amounts through the one reader and the amount box: a text that is not a number, or does
// not fit the box's mask ($999,999,999.99 at most), is "Invalid Payment Amount"; Currency never
// wraps a huge entry round into some other amount.
TEST_F(ReceivePaymentWindow, TypedAmountsMustFitTheMask)
{
    frmREReceivePayment w;
    w.Form_Load();
    lookUp(w);
    const QString invalid = "Invalid Payment Amount", notAboveZero = "Payment Amount Must Be Greater Than Zero";
    // The rows cover both sides of the limits. Rounding to cents comes before the mask check:
    // 999,999,999.994 rounds down to the largest amount that fits, while 999999999.995 rounds up
    // to 1,000,000,000.00 and is refused. Zero and -$5 pass both readers and are stopped by the
    // amount box's own test for more than zero.
    const struct
    {
        const char* typed;
        bool number;        // parseAmount: a number Currency holds
        qint64 cents;       // its value
        bool fitsMask;      // parseAmountForMask with the payment mask
        QString message;    // the amount box's warning, if any
        const char* shown;  // the box afterwards (when no warning)
    } cases[] = {
        {"587", true, 58700, true, "", "$587.00"},
        {" $1,234.5 ", true, 123450, true, "", "$1,234.50"},
        {"2.675", true, 268, true, "", "$2.68"},
        {"999999999.99", true, 99999999999, true, "", "$999,999,999.99"},
        {"999,999,999.994", true, 99999999999, true, "", "$999,999,999.99"},
        {"999999999.995", true, 100000000000, false, invalid, ""},
        {"1000000000", true, 100000000000, false, invalid, ""},
        {"10000000000000000", false, 0, false, invalid, ""},
        {"99999999999999999999", false, 0, false, invalid, ""},
        {"1e5", false, 0, false, invalid, ""},
        {"12,34", false, 0, false, invalid, ""},
        {"abc", false, 0, false, invalid, ""},
        {"", false, 0, false, invalid, ""},
        {"0", true, 0, true, notAboveZero, ""},
        {"-$5", true, -500, true, notAboveZero, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts at a value that no row expects, so a reader that returned true without setting
        // the amount would be noticed, even for "0".
        Money amount = Money::fromCents(-1);
        EXPECT_EQ(parseAmount(c.typed, &amount), c.number);
        if (c.number) {
            EXPECT_EQ(amount, Money::fromCents(c.cents));
        }
        EXPECT_EQ(parseAmountForMask(c.typed, "$###,###,##0.00", nullptr), c.fitsMask);

        // Without this the warnings of earlier rows would still be in the list and the comparisons
        // below would fail.
        dialogs.clear();
        w.txtAmount->setText(c.typed);
        w.txtAmount_LostFocus();
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialogs.texts(), QStringList());
            EXPECT_EQ(w.txtAmount->text(), c.shown);
        } else {
            ASSERT_EQ(dialogs.texts(), QStringList{c.message});
            EXPECT_EQ(dialogs.shown()[0].title, "Enter Payment Amount");
        }
    }
}

// The "O" payor takes the owner's state from the bill, and the receipt shows it in both city lines.
TEST_F(ReceivePaymentWindow, OwnersStateReachesPayorRefundAndReceipt)
{
    frmREReceivePayment w;
    w.Form_Load();
    lookUp(w);
    EXPECT_EQ(w.cboState->currentText(), "PA");
    EXPECT_EQ(w.cboPState->currentText(), "PA");
    w.chkTwp->setChecked(false);
    w.chkSchool->setChecked(false);
    w.txtAmount->setText("145");
    w.txtAmount_LostFocus();
    w.chkPrintReceipt->setChecked(true);
    windows().setModalRunner([](QWidget& shown) {
        auto& r = static_cast<frmRERefund&>(shown);
        // The state is blanked first, so the "PA" checked next must have been brought back from
        // the owner by the button.
        r.cboState->setEditText("");
        r.cmdDisplayOwnersAddress_Click();
        EXPECT_EQ(r.cboState->currentText(), "PA");
        r.txtDesc1->setText("OVERPAID");
        r.cmdApplyRefund_Click();
    });
    // In order: receive the payment, apply the refund of $30.00, and print one receipt.
    dialogs.answer(DialogAnswer::Yes).answer(DialogAnswer::Yes).type("1");
    w.cmdAccept_Click();
    EXPECT_EQ(row("Select PState from LKReceipt")["PState"].toString(), "PA");
    EXPECT_EQ(row("Select State from LKRefund")["State"].toString(), "PA");
    const RecordingCanvas& printed = printers.recorder("Receipt Printer");
    // The payor's city line and the owner's city line.
    EXPECT_EQ(printed.printedTexts().count("ANYTOWN, PA.  12345"), 2);
}

// A box's length binds what the collector types, not what the window shows: a stored address
// longer than its box is shown whole. Copied into the payor's box, it is shown as the receipt
// will hold it, at the 50 characters of its column.
TEST_F(ReceivePaymentWindow, StoredTextLongerThanItsBoxIsShownWhole)
{
    const QString addr1 = QStringLiteral("RURAL ROUTE 4 BOX 1187 ALONG THE OLD TURNPIKE NEAR THE MILL");
    // Guards the test itself: if the sample were shortened to 50 characters or fewer, the checks
    // below would pass without proving anything. It is 59 long, and its first 50 end at "NEAR".
    ASSERT_GT(addr1.size(), 50);
    insertBill("  104", {{"Addr1", addr1}});
    frmREReceivePayment& w = windows().window<frmREReceivePayment>();
    lookUp(w, "104");
    EXPECT_EQ(w.txtAddr1->text(), addr1);
    EXPECT_EQ(w.txtPAddr1->text(), QStringLiteral("RURAL ROUTE 4 BOX 1187 ALONG THE OLD TURNPIKE NEAR"));
}

// The payor's name and address boxes take 50 characters, the city 25, the check number 80. On the
// receipt each line stays in its column, left of the separator and clear of "DATE: " and the bar
// code, a point or two smaller where it must be and cut only then; the receipt row keeps every
// character as typed. A long owner stays in the owner's column.
TEST_F(ReceivePaymentWindow, LongPayorLinesStayInTheirColumnAndWholeInTheReceiptRow)
{
    frmREReceivePayment w;
    w.Form_Load();
    // A reference to the live recorder, taken once; it is emptied before each Accept so that a
    // receipt is not checked against lines of the one before.
    RecordingCanvas& printed = printers.recorder("Receipt Printer");
    int counter = 0;
    for (const LongPayor& p : longPayors()) {
        SCOPED_TRACE(p.name);
        // Bills run "  201", "  202" and so on, in the padded form the table stores; the
        // collector's typed form is the trimmed one.
        const QString billNo = QStringLiteral("  %1").arg(201 + counter);
        insertBill(billNo, p.owner);
        w.txtBillNo->setText(billNo.trimmed());
        w.txtBillNo_LostFocus();
        enterLongPayor(w, p);
        printed.clearRecording();
        dialogs.clear();
        dialogs.answer(DialogAnswer::Yes).type("1");
        w.cmdAccept_Click();
        ASSERT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                                "Enter the number of receipts to print:", "Payment Received"}));

        // Paid on 05/15/2014: county and township at face, the school at its discount.
        QVariantMap expected{{"Control", "000" + billNo.trimmed()}, {"BillNo", billNo}, {"AdjNo", 0},
                             {"Recnum", QStringLiteral("20140515%1").arg(counter, 4, 10, QLatin1Char('0'))},
                             {"Name", p.owner.value("Name", "DOE JOHN")}, {"Map3", "01"}, {"Map4", "002"},
                             {"Map5", "0003"}, {"RDate", "2014-05-15"}};
        // Sets the plain, discount (D) and penalty (P) column of each item to zero, then the few
        // that are not zero are filled in below, so that an amount posted to a wrong column shows
        // up.
        for (const char* item : {"County", "Library", "C1Face", "Twp", "S1Face", "S2Face", "S3Face", "School", "Sch1Face"}) {
            expected[item] = 0.0;
            expected[QStringLiteral("D") + item] = 0.0;
            expected[QStringLiteral("P") + item] = 0.0;
        }
        expected["County"] = 100.0;
        expected["Library"] = 5.0;
        expected["C1Face"] = 10.0;
        expected["Twp"] = 60.0;
        expected["S3Face"] = 20.0;
        expected["School"] = 400.0;
        // Discounts are stored as negative amounts beside the full tax: 400.00 and -8.00 make the
        // 392.00 paid for the school.
        expected["DSchool"] = -8.0;
        for (const char* column : {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3",
                                   "Overage", "Refund"})
            expected[column] = 0.0;
        expected.insert(payorColumns(p));
        // Blank flags and numbers are compared exactly: some columns hold spaces, some an empty
        // text, and VDate is null.
        expected.insert({{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "D"}, {"CDisbNum", "      "},
                         {"TDisbNum", "      "}, {"SDisbNum", "      "}, {"Pay1Flag", " "}, {"Pay2Flag", " "},
                         {"Pay3Flag", " "}, {"VDate", QVariant()}, {"Map", ""}, {"PayFlag", ""}, {"DisbNum", ""}});
        expectWholeRow(row("Select * from LKReceipt where BillNo = '" + billNo + "'"), expected);

        expectLongPayorReceipt(printed, p, {"DOE JOHN", "12 OAK LANE", "ANYTOWN, PA.  12345", "Check #/Cash: CASH"});
        ++counter;
    }
}

namespace {

// Makes the small file system's free room exactly what is asked, with a filler file.
void leaveFree(SmallFileSystem& fs, qint64 bytes)
{
    QFile filler(fs.path() + "/filler");
    // Unbuffered, so that what is written takes room on the disk at once and available() can be
    // trusted inside the loop.
    ASSERT_TRUE(filler.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    if (fs.available() > bytes) {
        filler.seek(filler.size());
        // Real bytes are written because merely lengthening the file could leave a hole that uses
        // no room. Each piece is at most 4096 bytes and never more than the excess; a failed write
        // ends the loop, and the check at the end reports a wrong result.
        while (fs.available() > bytes && filler.write(QByteArray(int(std::min<qint64>(4096, fs.available() - bytes)), 'f')) > 0) {
        }
    } else {
        // Gives back just what is lacking. With 4,096 bytes free and 16,384 wanted, the filler is
        // cut by 12,288 bytes, though never below zero length.
        ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - (bytes - fs.available()))));
    }
    EXPECT_EQ(fs.available(), bytes);
}

} // namespace

// The data file on a disk that is full, then has room again, then almost none: each Accept says
// what it did, the payment is stored whole or not at all, and the one after a failure is whole,
// with its receipt printed.
TEST_F(ReceivePaymentWindow, PaymentsOnAFullDiskAreWholeOrAbsentAsTheWindowSays)
{
    insertBill("  102");
    insertBill("  104");
    // The data file is read and then replaced by a copy on the small disk under the same path, so
    // the connection must not hold the old file open meanwhile.
    Connection().close();
    QFile original(database.dataFile());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray contents = original.readAll();
    original.close();
    // Sized to the data file plus 2048 units of 1024 bytes, leaving spare room for the filler to
    // take up or give back.
    SmallFileSystem disk(int(contents.size() / 1024) + 2048, database.folder());
    // Where such a disk cannot be set up, the test is skipped with the reason and not failed.
    if (!disk.ok())
        GTEST_SKIP() << disk.why().toStdString();
    {
        QFile onDisk(database.dataFile());
        ASSERT_TRUE(onDisk.open(QIODevice::WriteOnly));
        ASSERT_EQ(onDisk.write(contents), contents.size());
    }
    QString error;
    ASSERT_TRUE(Connection().open(database.dataSourceName(), &error)) << error.toStdString();

    frmREReceivePayment w;
    w.Form_Load();
    // The counter is compared with its starting value throughout: a payment that was not recorded
    // must not use up a receipt number.
    const int counter = database.scalar("Select ReceiptNum from LKReceiptNum").toInt();
    auto receiptsOf = [&](const char* billNo) { return database.count("LKReceipt", QString("BillNo = '%1'").arg(billNo)); };
    auto flagsOf = [&](const char* billNo) {
        return database.scalar(QString("Select CPayFlag || TPayFlag || SPayFlag from LKMaster where BillNo = '%1'").arg(billNo))
            .toString();
    };
    // Accept on the bill, its receipt printed when print is ticked.
    auto accept = [&](const char* billNo, bool print) {
        // Each call starts with no old dialogs and a cleared window, so a bill left over from a
        // failed Accept cannot affect the next one. billNo is the stored form, such as "  102",
        // and is trimmed for typing.
        dialogs.clear();
        w.cmdClearScreen_Click();
        lookUp(w, QString(billNo).trimmed());
        w.chkPrintReceipt->setChecked(print);
        dialogs.answer(DialogAnswer::Yes);
        if (print)
            dialogs.type("1");
        w.cmdAccept_Click();
        return dialogs.texts();
    };
    const QStringList received{"Are you sure you want to receive this payment?", "Payment Received"};
    const QStringList receivedAndPrinted{"Are you sure you want to receive this payment?",
                                         "Enter the number of receipts to print:", "Payment Received"};

    // With no room at all, the failure must leave no receipt, no paid flags and an unchanged
    // counter; a change in just one of them would mean a half-stored payment.
    leaveFree(disk, 0);
    EXPECT_EQ(accept("  102", false), (QStringList{"Are you sure you want to receive this payment?",
                                            "The payment was not recorded: The disk that holds the data file is "
                                            "full. Make room on it, then try again."}));
    dialogs.clear();
    EXPECT_EQ(receiptsOf("  102"), 0);
    EXPECT_EQ(flagsOf("  102").trimmed(), "");
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), counter);

    leaveFree(disk, 1024 * 1024);
    EXPECT_EQ(accept("  102", true), receivedAndPrinted);
    EXPECT_EQ(receiptsOf("  102"), 1);
    EXPECT_EQ(flagsOf("  102"), "FFD");
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), counter + 1);
    // Number 0000 is printed although an Accept failed before it, so the failed try left no gap.
    EXPECT_TRUE(printers.recorder("Receipt Printer").find("Receipt #: 2014-05-15-0000"));

    // Whether 16 KB is enough is left open. The dialogs decide which outcome is expected, and the
    // tables must then agree: counter + 2 with flags FFD if recorded, counter + 1 with blank flags
    // if not.
    leaveFree(disk, 16 * 1024);
    const QStringList said = accept("  104", false);
    const bool recorded = said == received;
    if (!recorded) {
        EXPECT_EQ(said.value(1).left(30), "The payment was not recorded: ") << said.join(" / ").toStdString();
    }
    EXPECT_EQ(receiptsOf("  104"), recorded ? 1 : 0);
    EXPECT_EQ(flagsOf("  104").trimmed(), recorded ? "FFD" : "");
    EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), counter + (recorded ? 2 : 1));
    if (!recorded) {
        // After a failure, room is made and the same bill is paid again, which must succeed fully
        // and bring the counter to the same + 2.
        leaveFree(disk, 1024 * 1024);
        EXPECT_EQ(accept("  104", false), received);
        EXPECT_EQ(receiptsOf("  104"), 1);
        EXPECT_EQ(flagsOf("  104"), "FFD");
        EXPECT_EQ(database.scalar("Select ReceiptNum from LKReceiptNum").toInt(), counter + 2);
    }
    dialogs.clear();
    // Window and connection are closed while disk still exists, so the data file is no longer in
    // use when disk goes out of scope.
    w.close();
    Connection().close();
}
