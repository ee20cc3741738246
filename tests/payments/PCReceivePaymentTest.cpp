/*
 * Drives the per capita payment window through its handlers, with scripted dialogs, and compares
 * the outcome with the rows in the test database. A typical test inserts a bill, looks it up,
 * enters payor and check, accepts, then checks the dialogs in order and the columns of PCReceipt
 * and PCMaster. Many expectations share one sum: on 07/20/2014 the default bill owes the county
 * 16.50 at penalty, the municipality 29.40 and the school 19.60 at discount, 65.50 in all. Rates
 * are read when the window loads, so a test that changes Millfile does so before its first call of
 * window(). The refund window and the copies prompt are also tested on their own.
 */
#include "EveryWriteFailing.h"
#include "PCPaymentFixture.h"
#include "LongPayorReceipts.h"
#include "WholeRows.h"

#include "payments/PCPosting.h"
#include "payments/PaymentPrompts.h"
#include "payments/frmPCRefund.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

Money dollars(double d) { return Money::fromDouble(d); }

} // namespace

TEST_F(PCPaymentTest, LoadingPicksEachBodysPeriodForToday)
{
    frmPCReceivePayment& f = window();
    EXPECT_EQ(f.txtDate->text(), "07/20/2014");
    EXPECT_TRUE(f.txtDate->isEnabled());
    // The county is billed early and is past its penalty date; the others are late bills.
    EXPECT_EQ(f.lblCPeriod->text(), "PENALTY");
    EXPECT_EQ(f.lblTPeriod->text(), "DISCOUNT");
    EXPECT_EQ(f.lblSPeriod->text(), "DISCOUNT");
    // The period codes are kept apart from the labels and end up in the receipt's pay flags, so
    // both are checked: P for the county, D for the municipality and the school.
    EXPECT_EQ(f.CPeriod + f.TPeriod + f.SPeriod, "PDD");
    EXPECT_EQ(f.CountyTick + f.TwpTick + f.SchoolTick, 3);
    EXPECT_FALSE(f.cmdAccept->isEnabled());
    EXPECT_EQ(f.cboPState->count(), 2);
    EXPECT_EQ(f.windowTitle(), "Receive Payment");
}

TEST_F(PCPaymentTest, CountyBlockHiddenWithoutCountyRates)
{
    // The county's rates sit in the SPC and SMO columns of district '00'. With both at zero the
    // county takes no part, so its block is hidden and its tick is 0 from the start.
    database.exec("Update Millfile set SPC = 0, SMO = 0 where District = '00'");
    insertBill("  101", {{"TPayFlag", "F"}, {"SPayFlag", "F"}});
    frmPCReceivePayment& f = window();
    // isHidden tells whether the control itself was hidden. isVisible would not do here: in Qt it
    // is false for any child of a window that has not been shown.
    EXPECT_TRUE(f.chkCounty->isHidden());
    EXPECT_FALSE(f.chkCounty->isChecked());
    EXPECT_EQ(f.CountyTick, 0);
    // The county's blank flag does not count: the bill is paid in full.
    lookUp("101");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Receive A Payment");
    EXPECT_EQ(dialogs.shown()[0].text,
              "This Account has already been paid in full. You cannot receive a payment on this account.");
    EXPECT_TRUE(f.txtBillNo->isEnabled());
    EXPECT_TRUE(f.txtBillNo->text().isEmpty());
}

TEST_F(PCPaymentTest, LookUpShowsTheAmountsOfEachPeriod)
{
    insertBill("  101");
    lookUp("101");
    frmPCReceivePayment& f = *w;
    EXPECT_TRUE(dialogs.shown().empty());
    // The typed number is padded on the left to five characters, the form in which BillNo is
    // stored. A look-up that succeeds locks the box until the screen is cleared.
    EXPECT_EQ(f.txtBillNo->text(), "  101");
    EXPECT_FALSE(f.txtBillNo->isEnabled());
    EXPECT_TRUE(f.cmdAccept->isEnabled());
    EXPECT_FALSE(f.cmdQuery->isEnabled());
    EXPECT_EQ(f.txtControl->text(), "C101");
    EXPECT_EQ(f.txtName->text(), "DOE JANE");
    EXPECT_EQ(f.txtOccuDesc->text(), "CLERK");
    EXPECT_EQ(f.txtAdjNo->text(), "");
    // The county shows penalty amounts: 5.00 and 10.00 at face become 5.50 and 11.00, together
    // 16.50. The municipality shows discount amounts: 9.80 out of 10.00, and 29.40 for both its
    // taxes. With the school's 19.60 the bill comes to 65.50, which is also put into the amount
    // box as the proposed payment.
    EXPECT_EQ(f.txtCPerCapita->text(), "$5.50");
    EXPECT_EQ(f.txtCOccupation->text(), "$11.00");
    EXPECT_EQ(f.txtCTotal->text(), "$16.50");
    EXPECT_EQ(f.txtTPerCapita->text(), "$9.80");
    EXPECT_EQ(f.txtTTotal->text(), "$29.40");
    EXPECT_EQ(f.txtSTotal->text(), "$19.60");
    EXPECT_EQ(f.txtTotal->text(), "$65.50");
    EXPECT_EQ(f.txtAmount->text(), "$65.50");
    EXPECT_TRUE(f.lblPaymentReceived->isHidden());

    // Unticking every body leaves nothing to pay; ticking one back asks its total.
    f.chkCounty->setChecked(false);
    f.chkTwp->setChecked(false);
    f.chkSchool->setChecked(false);
    EXPECT_EQ(f.txtAmount->text(), "$0.00");
    f.chkTwp->setChecked(true);
    EXPECT_EQ(f.txtAmount->text(), "$29.40");
    EXPECT_EQ(f.TwpTick, 1);
    EXPECT_EQ(f.CountyTick, 0);
}

TEST_F(PCPaymentTest, RefusedBills)
{
    insertBill("  201", {{"CPayFlag", "X"}, {"TPayFlag", "X"}, {"SPayFlag", "X"}});
    // Mixes paid and exonerated bodies. An X counts as settled, so nothing is left to pay; but
    // since not all three are X, the message is the one for a paid bill, not for an exonerated
    // one.
    insertBill("  202", {{"CPayFlag", "D"}, {"TPayFlag", "X"}, {"SPayFlag", "F"}});
    const struct { const char* name; const char* typed; const char* title; const char* text; } cases[] = {
        {"not on file", "999", "Receive Payment", "Bill Number Not On File"},
        {"exonerated", "201", "Receive A Payment",
         "This tax bill has been exonerated. You cannot receive a payment on this account."},
        {"paid in full", "202", "Receive A Payment",
         "This Account has already been paid in full. You cannot receive a payment on this account."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // The same window serves all the cases, so it is cleared before each look-up and nothing
        // from the last case is carried over.
        window().cmdClearScreen_Click();
        lookUp(c.typed);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        EXPECT_TRUE(w->txtBillNo->isEnabled());
        EXPECT_FALSE(w->cmdAccept->isEnabled());
    }
    EXPECT_EQ(database.count("PCReceipt"), 0);
}

TEST_F(PCPaymentTest, IncompleteVersionsOrAddressChangesCloseTheWindow)
{
    // The flags announce an adjustment for bill 301 and an address change for bill 302, but no row
    // is put into PCAdjust or PCAddress. The look-up has to notice the gap and must not fall back
    // on the bill's own values.
    insertBill("  301", {{"AdjFlag", "A"}});
    insertBill("  302", {{"CAddrFlag", "A"}});
    const struct { const char* typed; const char* text; } cases[] = {
        {"301", IncompleteAdjustmentText}, {"302", IncompleteAddressChangeText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        // The look-up closes the window, so each case needs a new one. It is shown first because
        // isVisible would be false for a window that was never open, and the check below would
        // then prove nothing.
        w.reset();
        window().show();
        lookUp(c.typed);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Database Integrity Error");
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->bill().has_value());
    }
}

TEST_F(PCPaymentTest, AdjustedBillWithAddressChangeShowsBothAndPostsTheVersion)
{
    insertBill("  401", {{"AdjFlag", "A"}, {"CAddrFlag", "A"}});
    // In a version, the plain column is the face amount, the D column the full amount at discount
    // and the P column the full amount at penalty. PCReceipt uses the same letters for differences
    // from face, as the last check of this test shows.
    QVariantMap version{{"Control", "C401"}, {"BillNo", "  401"}, {"AdjNo", 1}, {"Name", "DOE JANE"}, {"AdjDate", "2014-06-01"},
                        {"OccuDesc", "TEACHER"}};
    for (const char* item : {"CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"}) {
        version[item] = 1.0;
        version[QString("D") + item] = 0.5;
        version[QString("P") + item] = 2.0;
    }
    database.insert("PCAdjust", version);
    // The second version differs from the first in SOccupation and its discount amount, so the
    // $2.50 expected below can come from version 2 but not from version 1, which would give $0.50.
    version["AdjNo"] = 2;
    version["SOccupation"] = 3.0;
    version["DSOccupation"] = 2.5;
    database.insert("PCAdjust", version);
    database.insert("PCAddress", {{"Control", "C401"}, {"BillNo", "  401"}, {"AddrID", 1}, {"Name", "ROE RICHARD"}, {"ADate", "2014-06-02"},
                                  {"Addr1", "9 ELM ST"}, {"City", "OTHERTON"}, {"State", "NJ"}, {"ZipCode", "07001"}});
    lookUp("401");
    frmPCReceivePayment& f = *w;
    EXPECT_TRUE(dialogs.shown().empty());
    // With both an adjustment and an address change on the bill, the adjustment label is the one
    // shown. The name and address still come from the address change, although the version has a
    // name of its own.
    EXPECT_FALSE(f.lblAdjustment->isHidden());
    EXPECT_TRUE(f.lblAddressChange->isHidden());
    EXPECT_EQ(f.txtAdjNo->text(), "2");
    EXPECT_EQ(f.txtOccuDesc->text(), "TEACHER");
    EXPECT_EQ(f.txtName->text(), "ROE RICHARD");
    EXPECT_EQ(f.txtCity->text(), "OTHERTON");
    EXPECT_EQ(f.txtSOccupation->text(), "$2.50");

    // Shortcuts: "o" copies the owner's name and address, here those of the address change, and
    // "c" becomes CASH.
    enter("o", "c");
    EXPECT_EQ(f.txtPayor->text(), "ROE RICHARD");
    EXPECT_EQ(f.txtPAddr1->text(), "9 ELM ST");
    EXPECT_EQ(f.txtChecknum->text(), "CASH");
    accept();
    // Differences are posted, not the amounts shown: the school's discount is 2.50 - 3.00 = -0.50
    // and the county's penalty 2.00 - 1.00 = 1.00, with the face amounts beside them.
    expectColumns(row("Select * from PCReceipt"),
                  {{"AdjNo", 2}, {"Name", "ROE RICHARD"}, {"Payor", "ROE RICHARD"}, {"PState", "NJ"},
                   {"Checknum", "CASH"}, {"SOccupation", 3.0}, {"DSOccupation", -0.5}, {"CPerCapita", 1.0},
                   {"PCPerCapita", 1.0}});
}

TEST_F(PCPaymentTest, EarlyAndLateBodiesPostedColumnByColumn)
{
    insertBill("  101");
    lookUp("101");
    enter("DOE JANE", "1001");
    accept();
    ASSERT_EQ(dialogs.texts(), QStringList({"Are you sure you want to receive this payment?", "Payment Received"}));
    // For each tax the receipt holds face, discount as a negative difference and penalty as a
    // positive one, and the column that does not apply is 0. Example: the municipality's
    // occupation tax is 20.00 at face and 19.60 at discount, so TOccupation is 20.0, DTOccupation
    // -0.4 and PTOccupation 0.0. The pay flags go into the receipt and, in the next check, into
    // PCMaster as well.
    expectColumns(row("Select * from PCReceipt"),
                  {{"Control", "C101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"Recnum", "201407200000"},
                   {"Name", "DOE JANE"}, {"RDate", "2014-07-20"},
                   {"CPerCapita", 5.0}, {"DCPerCapita", 0.0}, {"PCPerCapita", 0.5},
                   {"COccupation", 10.0}, {"DCOccupation", 0.0}, {"PCOccupation", 1.0},
                   {"TPerCapita", 10.0}, {"DTPerCapita", -0.2}, {"PTPerCapita", 0.0},
                   {"TOccupation", 20.0}, {"DTOccupation", -0.4}, {"PTOccupation", 0.0},
                   {"SPerCapita", 5.0}, {"DSPerCapita", -0.1}, {"PSPerCapita", 0.0},
                   {"SOccupation", 15.0}, {"DSOccupation", -0.3}, {"PSOccupation", 0.0},
                   {"Overage", 0.0}, {"Refund", 0.0}, {"Payor", "DOE JANE"}, {"Checknum", "1001"},
                   {"CPayFlag", "P"}, {"TPayFlag", "D"}, {"SPayFlag", "D"},
                   {"CDisbNum", "      "}, {"TDisbNum", "      "}, {"SDisbNum", "      "}});
    EXPECT_TRUE(row("Select * from PCReceipt")["VDate"].isNull());
    expectColumns(row("Select * from PCMaster"), {{"CPayFlag", "P"}, {"TPayFlag", "D"}, {"SPayFlag", "D"}});
    // The receipt takes the counter's current value, 0 and so the ending 0000, and leaves the next
    // free number behind.
    EXPECT_EQ(database.scalar("Select ReceiptNum from PCReceiptNum").toInt(), 1);

    // The window is cleared for the next bill, the date and the Previous values kept.
    EXPECT_TRUE(w->txtBillNo->isEnabled());
    EXPECT_TRUE(w->txtPayor->text().isEmpty());
    EXPECT_EQ(w->txtDate->text(), "07/20/2014");
    EXPECT_EQ(QString(w->PrevChecknum), "1001");
    EXPECT_FALSE(w->SkipFocusChecks);
}

// The per capita receipt prints the payor's and the owner's lines as the real estate one does; the
// receipt row keeps every character as typed.
TEST_F(PCPaymentTest, LongPayorLinesStayInTheirColumnAndWholeInTheReceiptRow)
{
    RecordingCanvas& printed = printers.recorder("Receipt Printer");
    int counter = 0;
    for (const LongPayor& p : longPayors()) {
        SCOPED_TRACE(p.name);
        const QString billNo = QStringLiteral("  %1").arg(201 + counter);
        insertBill(billNo, p.owner);
        lookUp(billNo.trimmed());
        enterLongPayor(*w, p);
        // The recorder collects the printing of the whole test. Without clearing it, the texts of
        // the previous payor would still be there when this one's receipt is checked.
        printed.clearRecording();
        dialogs.clear();
        dialogs.type("1");
        accept();
        ASSERT_EQ(dialogs.texts(), (QStringList{"Are you sure you want to receive this payment?",
                                                "Enter the number of receipts to print:", "Payment Received"}));

        // Paid on 07/20/2014: the county at penalty, township and school at their discount.
        QVariantMap expected{
            {"Control", "C" + billNo.trimmed()}, {"BillNo", billNo}, {"AdjNo", 0},
            {"Recnum", QStringLiteral("20140720%1").arg(counter, 4, 10, QLatin1Char('0'))},
            {"Name", p.owner.value("Name", "DOE JANE")}, {"RDate", "2014-07-20"},
            {"CPerCapita", 5.0}, {"DCPerCapita", 0.0}, {"PCPerCapita", 0.5},
            {"COccupation", 10.0}, {"DCOccupation", 0.0}, {"PCOccupation", 1.0},
            {"TPerCapita", 10.0}, {"DTPerCapita", -0.2}, {"PTPerCapita", 0.0},
            {"TOccupation", 20.0}, {"DTOccupation", -0.4}, {"PTOccupation", 0.0},
            {"SPerCapita", 5.0}, {"DSPerCapita", -0.1}, {"PSPerCapita", 0.0},
            {"SOccupation", 15.0}, {"DSOccupation", -0.3}, {"PSOccupation", 0.0},
            {"Overage", 0.0}, {"Refund", 0.0}, {"CPayFlag", "P"}, {"TPayFlag", "D"}, {"SPayFlag", "D"},
            {"CDisbNum", "      "}, {"TDisbNum", "      "}, {"SDisbNum", "      "}, {"VDate", QVariant()}};
        // Adds the payor's columns to the fixed ones. The comparison that follows covers the whole
        // row, so a column with an unexpected value fails even if this test has no special
        // interest in it.
        expected.insert(payorColumns(p));
        expectWholeRow(row("Select * from PCReceipt where BillNo = '" + billNo + "'"), expected);

        expectLongPayorReceipt(printed, p, {"DOE JANE", "12 OAK LANE", "ANYTOWN, PA.  12345", "Check #/Cash: CASH"});
        ++counter;
    }
}

TEST_F(PCPaymentTest, EveryBodyAtFaceAndAtPenalty)
{
    const struct { const char* date; const char* flag; double pc; double ppc; } cases[] = {
        // Between the county's discount and penalty dates, after the late discount date.
        {"10/15/2014", "F", 0.0, 0.0},
        {"12/05/2014", "P", 0.0, 0.5},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const QString billNo = QString("  5%1").arg(n++, 2, 10, QChar('0'));
        insertBill(billNo);
        // The date box is locked while it holds an accepted date. The button opens it, and leaving
        // the box with a valid date locks it again. This is needed in the second round too,
        // because clearing the screen keeps the date.
        window().cmdDate_Click();
        w->txtDate->setText(c.date);
        w->txtDate_LostFocus();
        EXPECT_FALSE(w->txtDate->isEnabled());
        lookUp(billNo);
        enter("DOE JANE", "1001");
        accept();
        const QVariantMap r = row("Select * from PCReceipt where BillNo = '" + billNo + "'");
        // Penalty is a tenth of the face amount: 0.50 on the school's 5.00 and 1.00 on the
        // municipality's 10.00, hence ppc * 2. RDate follows the typed date.
        expectColumns(r, {{"TPayFlag", c.flag}, {"SPayFlag", c.flag}, {"TPerCapita", 10.0},
                          {"DTPerCapita", 0.0}, {"PTPerCapita", c.ppc * 2}, {"SPerCapita", 5.0},
                          {"PSPerCapita", c.ppc}, {"RDate", QDate::fromString(c.date, "MM/dd/yyyy").toString("yyyy-MM-dd")}});
    }
    // Receipts entered the same day take consecutive numbers.
    EXPECT_EQ(database.scalar("Select max(Recnum) from PCReceipt").toString(), "201407200001");
}

// Changing the date and pressing Accept with the mouse skips the date box's own check; Accept
// still posts with the new date's periods and amounts.
TEST_F(PCPaymentTest, DateChangedBeforeAMouseAcceptPostsWithItsPeriods)
{
    insertBill("  101");
    lookUp("101");
    enter("DOE JANE", "1001");
    w->cmdDate_Click();
    // The bill was looked up with the county at penalty, and the new date puts it at discount. The
    // amount box has to be worked out again along with the periods: a payment amount left over
    // from the penalty period would no longer match the total due, and Overage would not be 0.
    w->txtDate->setText("04/15/2014");
    accept();
    expectColumns(row("Select * from PCReceipt"),
                  {{"RDate", "2014-04-15"}, {"CPayFlag", "D"}, {"DCPerCapita", -0.1}, {"PCPerCapita", 0.0},
                   {"Overage", 0.0}});
    EXPECT_EQ(w->lblCPeriod->text(), "DISCOUNT");
}

TEST_F(PCPaymentTest, TypedDatesAreMonthFirst)
{
    window();
    // Read month first, this is December 1 and in the penalty period. Read day first it would be
    // January 12, and the label would not say PENALTY.
    w->txtDate->setText("12/01/2014");
    w->txtDate_LostFocus();
    EXPECT_EQ(w->lblTPeriod->text(), "PENALTY");
    w->cmdDate_Click();
    for (const char* bad : {"13/01/2014", "", "01/12/14x"}) {
        SCOPED_TRACE(bad);
        dialogs.clear();
        w->txtDate->setText(bad);
        w->txtDate_LostFocus();
        ASSERT_EQ(dialogs.texts(), QStringList{"Invalid Date Received"});
        EXPECT_EQ(dialogs.shown()[0].title, "Enter Date Received");
        // A refused date changes nothing: the periods of the last valid date remain, and the box
        // stays open for another try.
        EXPECT_EQ(w->lblTPeriod->text(), "PENALTY");
        EXPECT_TRUE(w->txtDate->isEnabled());
    }
}

TEST_F(PCPaymentTest, EntryChecksStopAcceptAndWriteNothing)
{
    insertBill("  101");
    lookUp("101");
    // Each case spoils one entry and leaves the others good, so the message shows which check
    // stopped Accept. The good amount is written with its dollar sign, as the window itself shows
    // it, so it has to be accepted in that form.
    const struct { const char* name; const char* payor; const char* check; const char* amount; const char* text; } cases[] = {
        {"payor", "", "1001", "$65.50", "Payor Must Be Specified"},
        {"check", "DOE", "  ", "$65.50", "Check Number/Cash Must Be Specified"},
        {"letters", "DOE", "1001", "abc", "Invalid Payment Amount"},
        {"zero", "DOE", "1001", "0", "Payment Amount Must Be Greater Than Zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        w->txtPayor->setText(c.payor);
        w->txtChecknum->setText(c.check);
        w->txtAmount->setText(c.amount);
        w->cmdAccept_MouseDown();
        w->cmdAccept_Click();
        ASSERT_EQ(dialogs.texts(), QStringList{c.text});
        // Pressing the mouse on Accept comes before the click, and an Accept that stops early must
        // still leave this flag down. If it stayed up, the boxes would go on skipping their own
        // checks when left.
        EXPECT_FALSE(w->SkipFocusChecks);
    }
    dialogs.clear();
    w->chkCounty->setChecked(false);
    w->chkTwp->setChecked(false);
    w->chkSchool->setChecked(false);
    w->cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"County, Twp/Boro/City and/or School Payment must be checked"});

    dialogs.clear();
    w->chkCounty->setChecked(true);
    enter("DOE", "1001");
    dialogs.answer(DialogAnswer::No);
    w->cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Are you sure you want to receive this payment?", "Payment NOT received."}));
    // Answering No comes before the Previous values are stored, so they stay blank. Compare the
    // refused underpayment, where the answer was yes and they are already filled.
    EXPECT_EQ(QString(w->PrevChecknum), "");
    EXPECT_EQ(database.count("PCReceipt"), 0);
    expectColumns(row("Select * from PCMaster"), {{"CPayFlag", " "}});
}

TEST_F(PCPaymentTest, PartialPaymentOfTwoBodiesKeepsItsUnderage)
{
    insertBill("  101");
    lookUp("101");
    w->chkTwp->setChecked(false);
    // Without the municipality, 16.50 + 19.60 = 36.10 is due. The 35.60 entered below is 0.50
    // short, which is within the tolerance of $1.00, so it is offered as an underage and not
    // refused.
    EXPECT_EQ(w->txtAmount->text(), "$36.10");
    enter("DOE JANE", "1001", "35.60");
    dialogs.answer(DialogAnswer::Yes);  // the underage
    accept();
    EXPECT_EQ(dialogs.texts(), QStringList({"Are you sure you want to receive this payment?",
                                            "Do you want to apply an underage of  -$0.50 ?", "Payment Received"}));
    // The shortfall is stored as a negative Overage, and the county and school still count as
    // paid. The body that was not ticked gets zero amounts and a blank flag, which keeps it open
    // in PCMaster.
    expectColumns(row("Select * from PCReceipt"),
                  {{"Overage", -0.5}, {"Refund", 0.0}, {"TPayFlag", " "}, {"TPerCapita", 0.0}, {"DTPerCapita", 0.0},
                   {"TOccupation", 0.0}, {"DTOccupation", 0.0}, {"CPayFlag", "P"}, {"SPayFlag", "D"}});
    expectColumns(row("Select * from PCMaster"), {{"CPayFlag", "P"}, {"TPayFlag", " "}, {"SPayFlag", "D"}});

    // The municipality is still open: the next look-up ticks it alone.
    lookUp("101");
    EXPECT_FALSE(w->chkCounty->isEnabled());
    EXPECT_FALSE(w->chkCounty->isChecked());
    EXPECT_TRUE(w->chkTwp->isEnabled());
    EXPECT_FALSE(w->lblPaymentReceived->isHidden());
    dialogs.clear();
    w->cmdPaymentInfo_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Payment Information");
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("The COUNTY portion of this bill has been paid in full at PENALTY."));
    // The total is the tax that was settled, 36.10, and not the 35.60 received; the underage is
    // not taken off.
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith("TOTAL PAID: $36.10"));
}

TEST_F(PCPaymentTest, UnderpaymentBeyondTheToleranceIsRefused)
{
    insertBill("  101");
    lookUp("101");
    // One cent past the limit: 65.50 - 64.49 = 1.01.
    enter("DOE JANE", "1001", "64.49");
    accept();
    EXPECT_EQ(dialogs.texts(), QStringList({"Are you sure you want to receive this payment?",
                                            "Payment must be within $1.00 of total due."}));
    EXPECT_EQ(database.count("PCReceipt"), 0);
    // The refusal comes before a receipt number is used up, so the sequence gets no gap. The bill
    // stays loaded and the amount can be corrected.
    EXPECT_EQ(database.scalar("Select ReceiptNum from PCReceiptNum").toInt(), 0);
    // The Previous values already hold this payor.
    EXPECT_EQ(QString(w->PrevPayor).trimmed(), "DOE JANE");
    EXPECT_FALSE(w->txtBillNo->isEnabled());
}

TEST_F(PCPaymentTest, OverpaymentRefundedToTwoPayees)
{
    insertBill("  101");
    lookUp("101");
    // 78.00 - 65.50 leaves 12.50 to refund.
    enter("DOE JANE", "1001", "78.00");
    dialogs.answer(DialogAnswer::Yes);  // the refund
    // Runs in place of the modal refund window and acts as the collector. It has to be set before
    // accept(), because the window opens in the middle of the posting sequence and the receipt is
    // completed from what was applied here.
    windows().setModalRunner([&](QWidget& window) {
        auto& r = static_cast<frmPCRefund&>(window);
        EXPECT_EQ(r.txtRefund->text(), "$12.50");
        EXPECT_EQ(r.txtRefundLeft->text(), "$12.50");
        EXPECT_EQ(r.txtName->text(), "DOE JANE");
        EXPECT_EQ(r.txtAdjNo->text(), "0");
        r.txtRefund->setText("10");
        r.txtDesc1->setText("OVERPAID");
        r.cmdApplyRefund_Click();
        EXPECT_EQ(r.txtRefundLeft->text(), "$2.50");
        EXPECT_TRUE(r.txtName->text().isEmpty());
        r.txtRefund->setText("2.50");
        r.cmdDisplayOwnersAddress_Click();
        // The apostrophe is there to show that the text reaches the database unharmed; put
        // straight into an SQL string it would end the literal.
        r.txtDesc1->setText("O'NEILL ESCROW");
        r.cmdApplyRefund_Click();
    });
    accept();
    EXPECT_EQ(dialogs.texts(), QStringList({"Are you sure you want to receive this payment?",
                                            "Do you want to apply a refund of $12.50 ?",
                                            "There is still $2.50 left to refund. Please continue.",
                                            "The total amount of the refund has been applied.", "Payment Received"}));
    // Both refunds were applied, 10.00 + 2.50 = 12.50, so nothing remains as overage. The two
    // PCRefund rows are told apart by RecNumID.
    expectColumns(row("Select * from PCReceipt"), {{"Overage", 0.0}, {"Refund", 12.5}});
    ASSERT_EQ(database.count("PCRefund"), 2);
    expectColumns(row("Select * from PCRefund where RecNumID = 1"),
                  {{"Control", "C101"}, {"BillNo", "  101"}, {"AdjNo", 0}, {"RecNum", "201407200000"},
                   {"Name", "DOE JANE"}, {"Desc1", "OVERPAID"}, {"Refund", 10.0}, {"DisbNum", "201400"},
                   {"RDate", "2014-07-20"}});
    expectColumns(row("Select * from PCRefund where RecNumID = 2"),
                  {{"Name", "DOE JANE"}, {"Addr1", "12 OAK LANE"}, {"City", "ANYTOWN"}, {"Desc1", "O'NEILL ESCROW"},
                   {"Refund", 2.5}});
}

// The refund window may be closed before the whole refund is applied; what is left stays with the
// receipt as its overage, so the receipt and its refund rows agree.
TEST_F(PCPaymentTest, RefundLeftUnfinishedStaysWithTheReceipt)
{
    insertBill("  101");
    lookUp("101");
    enter("DOE JANE", "1001", "78.00");
    dialogs.answer(DialogAnswer::Yes);
    windows().setModalRunner([&](QWidget& window) {
        auto& r = static_cast<frmPCRefund&>(window);
        r.txtRefund->setText("4.00");
        r.txtDesc1->setText("OVERPAID");
        r.cmdApplyRefund_Click();
        // Leaves after 4.00 of the 12.50. The remaining 8.50 must turn up as Overage, so that
        // Overage and Refund on the receipt still add up to the excess paid.
        window.close();
    });
    accept();
    expectColumns(row("Select * from PCReceipt"), {{"Overage", 8.5}, {"Refund", 4.0}});
    EXPECT_EQ(database.scalar("Select sum(Refund) from PCRefund").toDouble(), 4.0);
}

TEST_F(PCPaymentTest, RefundWindowRefusals)
{
    // The refund window takes its input from shared state, so the test fills it before Form_Load
    // in place of the payment window. The hand-over is reset first, since values from an earlier
    // use could otherwise stay in it.
    RefundAmount = dollars(12.5);
    refundHandOver() = RefundHandOver{};
    refundHandOver().control = "C101";
    refundHandOver().billNo = "  101";
    refundHandOver().payor.name = "DOE JANE";
    frmPCRefund r;
    r.Form_Load();
    // The amounts lie just outside what is allowed: one cent over the 12.50 left, exactly zero,
    // and below zero. The last case has a good amount, so that the reason, made of spaces only, is
    // what gets refused.
    const struct { const char* amount; const char* reason; const char* title; const char* text; } cases[] = {
        {"", "X", "Enter Refund Amount", "Invalid Refund Amount"},
        {"12.51", "X", "Enter Refund Amount", "Refund Amount Cannot Be Greater Than Amount Left To Refund"},
        {"0", "X", "Enter Refund Amount", "Refund Amount Must Be Greater Than Zero"},
        {"-1", "X", "Enter Refund Amount", "Refund Amount Must Be Greater Than Zero"},
        {"5", "  ", "Enter Reason For Refund", "Reason for refund must be specified"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs.clear();
        r.txtRefund->setText(c.amount);
        r.txtDesc1->setText(c.reason);
        r.cmdApplyRefund_Click();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(r.RefundRowCount, 0);
        EXPECT_EQ(r.txtRefundLeft->text(), "$12.50");
    }
    EXPECT_TRUE(refundHandOver().applied.isEmpty());
    EXPECT_EQ(r.windowTitle(), "Apply Per Capita Refunds");
}

TEST_F(PCPaymentTest, ReceiptCounterPastNineThousandNineHundredNinetyNine)
{
    insertBill("  101");
    insertBill("  102");
    // The first payment takes 9999, the last value that fits four digits, and the second takes
    // 10000. Both numbers must still have twelve characters and differ from each other; the
    // counter itself goes on to 10001 and does not start again.
    database.exec("Update PCReceiptNum set ReceiptNum=9999");
    for (const char* bill : {"101", "102"}) {
        lookUp(bill);
        enter("DOE JANE", "1001");
        accept();
    }
    EXPECT_EQ(database.count("PCReceipt"), 2);
    const QVariant a = database.scalar("Select min(Recnum) from PCReceipt");
    const QVariant b = database.scalar("Select max(Recnum) from PCReceipt");
    EXPECT_EQ(a.toString().size(), 12);
    EXPECT_EQ(b.toString().size(), 12);
    EXPECT_NE(a, b);
    EXPECT_EQ(database.scalar("Select ReceiptNum from PCReceiptNum").toInt(), 10001);
}

TEST_F(PCPaymentTest, FailedPostingLeavesTheDataFileAsItWas)
{
    insertBill("  101");
    // The receipt number the posting takes already exists.
    database.insert("PCReceipt", {{"Recnum", "201407200000"}, {"BillNo", "  999"}, {"RDate", "2014-07-01"}});
    // Makes the insert of the receipt fail, because counter 0 on this day gives the number of the
    // row just added. Without the index the duplicate could be stored and there would be no
    // failure to test.
    database.exec("Create unique index PCReceiptRecnumTest on PCReceipt (Recnum)");
    lookUp("101");
    enter("DOE JANE", "1001");
    accept();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith("The payment was not recorded: "));
    // Nothing of the attempt may remain: the pay flags are still blank, the counter has not moved,
    // and the one receipt is the row planted above. The bill stays loaded, so the payment can be
    // tried again.
    expectColumns(row("Select * from PCMaster"), {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}});
    EXPECT_EQ(database.scalar("Select ReceiptNum from PCReceiptNum").toInt(), 0);
    EXPECT_EQ(database.count("PCReceipt"), 1);
    EXPECT_FALSE(w->txtBillNo->isEnabled());
}

TEST_F(PCPaymentTest, EntryAids)
{
    // Shortcuts are matched without regard to case or surrounding spaces, but only as a whole
    // entry: "cash" is not a shortcut and comes back as typed.
    EXPECT_EQ(expandChecknumShortcuts(" c "), "CASH");
    EXPECT_EQ(expandChecknumShortcuts("Ch"), "CHECK # ");
    EXPECT_EQ(expandChecknumShortcuts("mo"), "MONEY ORDER ");
    EXPECT_EQ(expandChecknumShortcuts("cash"), "cash");

    insertBill("  101");
    lookUp("101");
    // Previous values before any payment are blank.
    w->cmdPrevPayor_Click();
    w->cmdPrevComments_Click();
    EXPECT_EQ(w->txtPayor->text(), "");
    EXPECT_EQ(w->txtChecknum->text(), "");
    // While a query window hands a bill over, the shortcuts stand aside.
    {
        // The flag is meant to hold for this block only. It has to be down again before accept()
        // below, which is expected to expand the same "o" that is left alone here.
        HandOverFlag handOver(CalledFromPCQuery);
        w->txtPayor->setText("o");
        w->txtPayor_LostFocus();
        EXPECT_EQ(w->txtPayor->text(), "o");
    }
    // Accept expands the owner shortcut to the name alone.
    w->txtChecknum->setText("C");
    // Typed before Accept to show the difference from leaving the payor box: there "o" brings the
    // owner's address along, while Accept fills in the name and keeps the address already typed.
    w->txtPAddr1->setText("PO BOX 1");
    accept();
    expectColumns(row("Select * from PCReceipt"), {{"Payor", "DOE JANE"}, {"PAddr1", "PO BOX 1"}, {"Checknum", "CASH"}});

    // Brings up the paid in full message, which the clear below discards. Bill 102 then shows that
    // the Previous values outlast a refused look-up.
    lookUp("101");  // paid in full now
    dialogs.clear();
    insertBill("  102");
    lookUp("102");
    w->cmdPrevPayor_Click();
    w->cmdPrevComments_Click();
    EXPECT_EQ(w->txtPayor->text(), "DOE JANE");
    EXPECT_EQ(w->txtPAddr1->text(), "PO BOX 1");
    EXPECT_EQ(w->txtChecknum->text(), "CASH");
    dialogs.clear();
    w->cmdPaymentInfo_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Receive Payments");
    EXPECT_EQ(dialogs.shown()[0].text, "There have been no payments made on this account");
}

TEST(PCCopiesPrompt, AsksUntilTheAnswerIsUsable)
{
    ScriptedDialogs dialogs;
    // The script in order: prompt cancelled, cancelling not confirmed, not a number, too high, too
    // low, then 3. Each unusable answer brings the prompt back, which is why the prompt is
    // expected five times.
    dialogs.type(std::nullopt).answer(DialogAnswer::No).type("x").type("10").type("-1").type("3");
    EXPECT_EQ(AskReceiptCopies(), 3);
    EXPECT_EQ(dialogs.texts(), QStringList({"Enter the number of receipts to print:",
                                            "Are you sure you want to cancel the printing of this receipt?",
                                            "Enter the number of receipts to print:",
                                            "Number Of Receipts Must Be Numeric.",
                                            "Enter the number of receipts to print:",
                                            "Invalid Number Of Receipts. Number must be between 0 and 9.",
                                            "Enter the number of receipts to print:",
                                            "Invalid Number Of Receipts. Number must be between 0 and 9.",
                                            "Enter the number of receipts to print:"}));
    dialogs.clear();
    // An empty entry is treated like a cancelled prompt. Once confirmed the result is -1, which
    // keeps it apart from 0, a count that may be typed.
    dialogs.type("").answer(DialogAnswer::Yes);
    EXPECT_EQ(AskReceiptCopies(), -1);
    EXPECT_EQ(dialogs.texts().last(), "Receipt NOT printed.");
}

TEST(PCCopiesPrompt, FractionsGoToTheNearestWholeNumberHalvesToTheEvenOne)
{
    // A half goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. The range is applied
    // after rounding: 8.5 becomes 8 and passes, while 9.5 below becomes 10 and is refused.
    const struct { const char* typed; int copies; } cases[] = {{"2.5", 2}, {"3.5", 4}, {"1.4", 1}, {"8.5", 8}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        ScriptedDialogs dialogs;
        dialogs.type(k.typed);
        EXPECT_EQ(AskReceiptCopies(), k.copies);
    }
    ScriptedDialogs dialogs;
    dialogs.type("9.5").type("0");
    // Starts from a value other than 0, so that the 0 checked afterwards must have been written by
    // the call. A count of 0 is valid but means there is nothing to print, hence the false.
    ReceiptCopies = 5;
    EXPECT_FALSE(AskReceiptCopiesToPrint());
    EXPECT_EQ(ReceiptCopies, 0);
    EXPECT_EQ(dialogs.texts()[1], "Invalid Number Of Receipts. Number must be between 0 and 9.");
}

TEST_F(PCPaymentTest, MissingRateRowIsNamedAndTheWindowCloses)
{
    // Must come before window(), which looks for the district's rates while loading. The message
    // has to name the district, so that the missing row can be found.
    database.exec("Delete from Millfile where District = '12'");
    window();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Receive Payment");
    EXPECT_TRUE(dialogs.shown()[0].text.contains("district 12"));
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
}

// Through the controls: keys typed in the bill box, Tab out of it, then a new date typed and
// Accept clicked with the mouse (whose press comes before the date box's own check).
TEST_F(PCPaymentTest, KeysTabAndAMouseAcceptThroughTheControls)
{
    insertBill("   12");
    frmPCReceivePayment& f = window();
    f.show();
    // Focus follows the active window in Qt. Without this, focusWidget() could be null and the
    // focus checks below would fail for reasons unrelated to the form.
    QApplication::setActiveWindow(&f);
    f.txtBillNo->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), f.txtBillNo);
    auto type = [](QWidget* box, const QString& text) {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(box, &press);
        }
    };
    type(f.txtBillNo, "*");
    EXPECT_EQ(f.txtBillNo->text(), "");  // the asterisk never stays first
    type(f.txtBillNo, "12");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Leaving the box by Tab runs the look-up. That disables the bill box while focus is on the
    // move, and focus must still arrive at the payor box.
    QCoreApplication::sendEvent(f.txtBillNo, &tab);
    EXPECT_EQ(QApplication::focusWidget(), f.txtPayor);
    EXPECT_EQ(f.txtBillNo->text(), "   12");
    ASSERT_TRUE(f.bill().has_value());
    EXPECT_FALSE(f.txtBillNo->isEnabled());

    type(f.txtPayor, "o");
    f.txtChecknum->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.txtPayor->text(), "DOE JANE");
    type(f.txtChecknum, "c");
    f.cmdDate->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.txtChecknum->text(), "CASH");

    f.cmdDate_Click();
    ASSERT_EQ(QApplication::focusWidget(), f.txtDate);
    f.txtDate->selectAll();
    type(f.txtDate, "12/05/2014");
    // This test clicks the real button and does not use accept(), so it supplies the answer to the
    // confirmation itself.
    dialogs.answer(DialogAnswer::Yes);
    const QPointF centre = QRectF(f.cmdAccept->rect()).center();
    // Press and release are sent separately, both at the centre, because a Qt button counts a
    // click when the release falls inside it. The press reaches the window before the date box has
    // handled its new text, and that order is what this test is about.
    QMouseEvent press(QEvent::MouseButtonPress, centre, f.cmdAccept->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.cmdAccept, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, f.cmdAccept->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.cmdAccept, &release);
    EXPECT_EQ(dialogs.texts(), QStringList({"Are you sure you want to receive this payment?", "Payment Received"}));
    // December 5 is past the penalty date, so the municipality's 10.00 gets 1.00 of penalty. An
    // Overage of 0 shows that the amount followed the new date as well.
    expectColumns(row("Select * from PCReceipt"), {{"Payor", "DOE JANE"}, {"Checknum", "CASH"}, {"RDate", "2014-12-05"},
                                                   {"TPayFlag", "P"}, {"PTPerCapita", 1.0}, {"Overage", 0.0}});
    f.hide();
}

// A box's length binds what the collector types, not what the window shows.
TEST_F(PCPaymentTest, StoredTextLongerThanItsBoxIsShownWhole)
{
    const QString addr1 = QStringLiteral("RURAL ROUTE 4 BOX 1187 ALONG THE OLD TURNPIKE NEAR THE MILL");
    // Guards the premise: with a shorter text the test would pass without showing anything.
    ASSERT_GT(addr1.size(), 50);
    insertBill("  101", {{"Addr1", addr1}});
    lookUp("101");
    EXPECT_EQ(w->txtAddr1->text(), addr1);
}

// Accept failed at each write of its posting, on a full disk and on a failing one: the window says
// "Payment Received" exactly when the posting is whole, and the next Accept is whole and says so.
TEST_F(PCPaymentTest, EveryFailingWriteOfAcceptIsSaidAsItIs)
{
    insertBill("  101");
    // Opens the window before the writes start to fail, so that the failures hit the posting and
    // not the loading.
    window();
    ExpectWholeOrAbsentAtEveryWrite(database, [&] {
        dialogs.clear();
        // A failed Accept leaves its bill loaded and the bill box locked, so the screen is cleared
        // before the look-up is repeated.
        w->cmdClearScreen_Click();
        lookUp("101");
        enter("DOE JANE", "1001");
        accept();
        const QStringList said = dialogs.texts();
        EXPECT_EQ(said.size(), 2);
        // The return value is what the window claimed, true for a recorded payment, and the helper
        // holds it against the database. value(1) gives an empty string when the second dialog is
        // missing, so that case is reported as a failed check and not as an index out of range.
        if (said.value(1) == "Payment Received")
            return true;
        EXPECT_TRUE(said.value(1).startsWith("The payment was not recorded: ")) << said.value(1).toStdString();
        return false;
    });
}
