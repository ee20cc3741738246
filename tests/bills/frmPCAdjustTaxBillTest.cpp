/*
 * Tests the window that adjusts per capita tax bills and adds new ones, from the look-up to the
 * rows that Accept writes. A test puts a bill on screen through the fixture's lookUp or chooseAdd,
 * changes boxes, and then either calls the window's handlers directly or sends real key and mouse
 * events. It compares the recorded dialogs, the boxes and the database rows with what it expects.
 * The dialogs pile up during a test, so tests with several rounds clear them in between. Added
 * bills draw on a counter in the database, which the window reads when the action is chosen and
 * moves on only when the bill is recorded.
 */
#include "PCAdjustFixture.h"

#include "bills/AddedBills.h"
#include "bills/BillAccept.h"

#include "platform/ProgramState.h"
#include "platform/ScanOpener.h"
#include "platform/WindowRegistry.h"
#include "bills/frmPCPrintTaxBills.h"
#include "queries/HandOverTargets.h"
#include "queries/frmPCQueryIndividual.h"
#include "queries/frmPCQueryLK.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

class PCAdjustWindow : public PCAdjustTest
{
protected:
    // The counter holds the number of the next added bill: at 7 the window offers bill A0007 with
    // control number A00007, and after a recorded Accept the counter stands at 8.
    void setCounter(int n) { database.exec(QStringLiteral("Update PCBillNum set BillNum = %1").arg(n)); }
    int counter() { return database.scalar("Select BillNum from PCBillNum").toInt(); }
    // The number must be given as stored, padded with blanks to five characters: "   12" finds the
    // bill, "12" does not.
    QVariantMap master(const QString& billNo)
    {
        return row(QStringLiteral("Select * from PCMaster where BillNo = '%1'").arg(billNo));
    }
    // The window shown and active, so that the focus moves between its controls.
    frmPCAdjustTaxBill& shownWindow()
    {
        frmPCAdjustTaxBill& w = window();
        w.show();
        w.activateWindow();
        // A widget reports hasFocus() only inside the active window. activateWindow merely asks
        // the window system for that, while this call makes Qt treat the window as active at once.
        QApplication::setActiveWindow(w.window());
        return w;
    }
    // Sends each character as a key press of its own, carrying the text but no key code. The
    // events go straight to the given box, even if a handler moves the focus on halfway, and each
    // is fully handled before the next one is sent.
    static void type(QWidget* box, const QString& text)
    {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(box, &press);
        }
    }
    // Holds only for a test that has inserted bill 12 and no other, set the counter to 7 and read
    // the bill's row before the action. The row comparison also catches an AdjFlag that was set
    // without a version being written.
    void expectNothingWritten(const QVariantMap& billBefore)
    {
        expectRow(master("   12"), billBefore);
        EXPECT_EQ(database.count("PCMaster"), 1);
        EXPECT_EQ(database.count("PCAdjust"), 0);
        EXPECT_EQ(database.count("PCAdds"), 0);
        EXPECT_EQ(counter(), 7);
    }
    // The state with no action chosen: only the action list and the query button can be used. The
    // window must come back to it after a failed look-up and after a recorded bill, with both of
    // its event flags down, since the same window serves the next bill.
    void expectIdle(frmPCAdjustTaxBill& w)
    {
        EXPECT_TRUE(w.cboAction->isEnabled());
        EXPECT_EQ(w.cboAction->currentIndex(), -1);
        EXPECT_FALSE(w.txtBillNo->isEnabled());
        EXPECT_EQ(w.txtBillNo->text(), "");
        EXPECT_FALSE(w.cmdAccept->isEnabled());
        EXPECT_FALSE(w.cmdPaymentInfo->isEnabled());
        EXPECT_TRUE(w.cmdQuery->isEnabled());
        EXPECT_FALSE(w.IgnoreEvents);
        EXPECT_FALSE(w.AcceptPressed);
    }
    // The row an adjustment of bill 12 writes when only the township occupation changed to 25.00.
    QVariantMap adjustedVersion(const QVariant& birthdate)
    {
        return {{"Control", "000012"}, {"BillNo", "   12"}, {"AdjNo", 1}, {"Name", "DOE, JOHN A"}, {"Prefix", ""},
                {"LName", "DOE"}, {"FName", "JOHN"}, {"MName", "A"}, {"Suffix", ""}, {"Relationship", "HEAD"},
                {"Addr1", ""}, {"Addr2", "12 OAK LANE"}, {"StreetNumber", "12"}, {"StreetName", "OAK LANE"},
                {"City", "ANYTOWN"}, {"State", "PA"}, {"ZipCode", "17011"}, {"ZipCode2", ""}, {"OccuCode", "TAX"},
                {"OccuDesc", "CLERK"}, {"OccuValue", 2000.0}, {"Birthdate", birthdate},
                {"CPerCapita", 5.0}, {"DCPerCapita", 4.9}, {"PCPerCapita", 5.5},
                {"COccupation", 0.0}, {"DCOccupation", 0.0}, {"PCOccupation", 0.0},
                {"TPerCapita", 10.0}, {"DTPerCapita", 9.8}, {"PTPerCapita", 11.0},
                {"TOccupation", 25.0}, {"DTOccupation", 24.5}, {"PTOccupation", 27.5},
                {"SPerCapita", 5.0}, {"DSPerCapita", 4.88}, {"PSPerCapita", 5.5},
                {"SOccupation", 15.0}, {"DSOccupation", 14.63}, {"PSOccupation", 16.5},
                {"AdjDate", "2014-07-20"}, {"Reason", "NEW JOB"}, {"AdjFlag", "A"}};
    }
};

// ---- the look-up and the walk

TEST_F(PCAdjustWindow, WalksTheBillAndEveryVersionEndingOnTheLast)
{
    insertBill("   12", {{"AdjFlag", "A"}});
    // Version 2 goes in before version 1, so that the order of insertion cannot pass for the order
    // of the versions. A walk in table order would end on version 1 and show $22.00 instead of
    // $24.00.
    insertVersion("   12", 2, {{"TOccupation", 24.0}, {"OccuDesc", "MANAGER"}});
    insertVersion("   12", 1, {{"TOccupation", 22.0}});
    frmPCAdjustTaxBill& w = lookUp("12");
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Original Bill Before Adjustment", "Adjustment Encountered", "Adjustment Encountered"}));
    for (const auto& box : dialogs.shown()) {
        EXPECT_EQ(box.title, "Adjust Tax Bill");
        EXPECT_EQ(box.icon, DialogIcon::None);
    }
    EXPECT_EQ(w.txtBillNo->text(), "   12");
    EXPECT_EQ(w.txtAdjNo->text(), "2");
    // One more than the highest version found; Accept gives this number to the new version.
    EXPECT_EQ(w.NextAdjNo, 3);
    EXPECT_EQ(w.txtTOccupation->text(), "$24.00");
    EXPECT_EQ(w.txtOccuDesc->text(), "MANAGER");
    // The township's 10.00 per capita and 24.00 occupation make 34.00; with 5.00 for the county
    // and 20.00 for the school the whole comes to 59.00.
    EXPECT_EQ(w.txtTTotal->text(), "$34.00");
    EXPECT_EQ(w.txtTotal->text(), "$59.00");
    // The parts did not change from the bill to its versions, so the version's own Name stays.
    EXPECT_EQ(w.txtName->text(), "DOE JOHN A");
    EXPECT_EQ(w.txtPrintName->text(), "JOHN A DOE");
    // Adjusting: only the adjustable boxes are open.
    EXPECT_FALSE(w.cboAction->isEnabled());
    EXPECT_FALSE(w.txtBillNo->isEnabled());
    EXPECT_TRUE(w.txtReason->isEnabled());
    EXPECT_TRUE(w.txtOccuValue->isEnabled());
    EXPECT_FALSE(w.txtFName->isEnabled());
    EXPECT_FALSE(w.txtControl->isEnabled());
    EXPECT_TRUE(w.txtTOccupation->isEnabled());
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    EXPECT_TRUE(w.cmdPaymentInfo->isEnabled());
    EXPECT_FALSE(w.cmdQuery->isEnabled());
    EXPECT_TRUE(w.chkPrintBill->isEnabled());
    EXPECT_FALSE(w.IgnoreEvents);
}

TEST_F(PCAdjustWindow, VersionsComeBeforeAddressChangesWhichReplaceOnlyNameAndAddress)
{
    // Both flags are set, so the look-up has to read both tables. The version changes the
    // occupation and the address change the name and address, which shows afterwards which of the
    // two supplied each box.
    insertBill("   12", {{"AdjFlag", "A"}, {"CAddrFlag", "A"}});
    insertVersion("   12", 1, {{"TOccupation", 22.0}, {"OccuDesc", "MANAGER"}});
    insertAddressChange("   12", 1, {{"Name", "SMITH JANE"}, {"LName", "SMITH"}, {"FName", "JANE"}, {"MName", ""},
                                     {"StreetNumber", "9"}, {"StreetName", "ELM ST"}, {"Addr2", "9 ELM ST"},
                                     {"City", "CARLISLE"}, {"ZipCode", "17013"}});
    frmPCAdjustTaxBill& w = lookUp("12");
    EXPECT_EQ(dialogs.texts(), QStringList({"Original Bill Before Adjustment", "Adjustment Encountered",
                                            "Address Change Encountered"}));
    // The name parts differ from the bill's, so the name is put together anew, with a comma, and
    // the row's own "SMITH JANE" is not used. When the parts stay the same, the stored name is
    // kept.
    EXPECT_EQ(w.txtName->text(), "SMITH, JANE");
    EXPECT_EQ(w.txtPrintName->text(), "JANE SMITH");
    EXPECT_EQ(w.txtAddr2->text(), "9 ELM ST");
    EXPECT_EQ(w.cboCity->currentText(), "CARLISLE");
    EXPECT_EQ(w.txtZipCode->text(), "17013");
    EXPECT_EQ(w.txtOccuDesc->text(), "MANAGER");
    EXPECT_EQ(w.txtTOccupation->text(), "$22.00");
    EXPECT_EQ(w.txtAdjNo->text(), "1");
    EXPECT_EQ(w.NextAdjNo, 2);
}

TEST_F(PCAdjustWindow, OnlyAnAddressChange)
{
    insertBill("   12", {{"CAddrFlag", "A"}});
    insertAddressChange("   12", 1, {{"City", "CARLISLE"}});
    frmPCAdjustTaxBill& w = lookUp("12");
    EXPECT_EQ(dialogs.texts(), QStringList({"Original Bill Before Address Change", "Address Change Encountered"}));
    // Address changes have a numbering of their own: change 1 leaves the adjustment number empty,
    // and the first adjustment will still be version 1.
    EXPECT_EQ(w.txtAdjNo->text(), "");
    EXPECT_EQ(w.NextAdjNo, 1);
    EXPECT_EQ(w.cboCity->currentText(), "CARLISLE");
    EXPECT_TRUE(w.cmdAccept->isEnabled());
}

TEST_F(PCAdjustWindow, BillNotOnFileClearsTheWindow)
{
    frmPCAdjustTaxBill& w = lookUp("99");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Bill Number Not On File");
    EXPECT_EQ(dialogs.shown()[0].title, "Adjust Tax Bill");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    expectIdle(w);
}

TEST_F(PCAdjustWindow, IncompleteVersionsOrAddressChangesCloseTheWindow)
{
    // Each flag says that the bill has versions or address changes, but no such row is inserted.
    // The look-up shows the original bill first and finds the gap only when it goes on to the next
    // step.
    const struct { const char* flag; const char* first; const char* text; } cases[] = {
        {"AdjFlag", "Original Bill Before Adjustment", IncompleteAdjustmentText},
        {"CAddrFlag", "Original Bill Before Address Change", IncompleteAddressChangeText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        // Clears away the bill of the round before, since bill 12 is inserted again with the other
        // flag.
        database.exec("Delete from PCMaster");
        insertBill("   12", {{c.flag, "A"}});
        dialogs.clear();
        // The returned reference is left alone on purpose: this look-up closes the window, and
        // nothing may be read from it afterwards.
        lookUp("12");
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[0].text, c.first);
        EXPECT_EQ(dialogs.shown()[1].title, "Database Integrity Error");
        EXPECT_EQ(dialogs.shown()[1].text, c.text);
        EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
        EXPECT_FALSE(windows().isLoaded<frmPCAdjustTaxBill>());
    }
}

TEST_F(PCAdjustWindow, PaidInFullCountsOnlyTheBodiesShown)
{
    // No county per capita or occupation tax: the county column is hidden and its flag does not count.
    seedInstallation("12", "NORTH SD", 0.0, 0.0);
    // Flags are given for the township and the school only, and that is enough for the refusal
    // once the county taxes nothing.
    insertBill("   12", {{"TPayFlag", "F"}, {"SPayFlag", "X"}});
    frmPCAdjustTaxBill& w = lookUp("12");
    // isHidden tells whether the control itself was hidden. isVisible would also be false for
    // every control of a window that is not on screen.
    EXPECT_TRUE(w.chkCounty->isHidden());
    EXPECT_TRUE(w.txtCPerCapita->isHidden());
    // The payments are shown first and the refusal follows; the bill is then cleared away, so that
    // Accept cannot be reached for it.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Payment Information");
    EXPECT_EQ(dialogs.shown()[1].title, "Adjust A Tax Bill");
    EXPECT_EQ(dialogs.shown()[1].text,
              "This account has already been paid in full. You cannot do an adjustment on this account.");
    EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Exclamation);
    expectIdle(w);
}

TEST_F(PCAdjustWindow, APaidBodyIsUntickedAndClosedTheOthersFollowTheirTicks)
{
    insertBill("   12", {{"CPayFlag", "D"}});
    frmPCAdjustTaxBill& w = lookUp("12");
    EXPECT_FALSE(w.chkCounty->isChecked());
    EXPECT_FALSE(w.chkCounty->isEnabled());
    EXPECT_FALSE(w.txtCPerCapita->isEnabled());
    EXPECT_TRUE(w.chkTwp->isEnabled());
    EXPECT_TRUE(w.txtTPerCapita->isEnabled());
    EXPECT_TRUE(w.txtSOccupation->isEnabled());
    // In the adjust action a tick only opens or closes the body's boxes.
    w.chkTwp->setChecked(false);
    EXPECT_FALSE(w.txtTPerCapita->isEnabled());
    EXPECT_EQ(w.txtTPerCapita->text(), "$10.00");
    // The closed boxes keep their amounts and still count: 5.00 for the county, 30.00 for the
    // township and 20.00 for the school. In the add action, by contrast, taking a tick away sets
    // the body's amounts to zero.
    EXPECT_EQ(w.txtTotal->text(), "$55.00");
}

TEST_F(PCAdjustWindow, PaymentInfoWithoutPayments)
{
    insertBill("   12");
    frmPCAdjustTaxBill& w = lookUp("12");
    w.cmdPaymentInfo_Click();
    // One message in all, so the look-up itself said nothing about payments; on a bill with a
    // payment flag it shows them unasked.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "There have been no payments made on this account");
    EXPECT_EQ(dialogs.shown()[0].title, "Receive Payments");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Information);
}

// ---- the hand-overs

TEST_F(PCAdjustWindow, BothQueryWindowsHandTheBillOverAndTheLookUpChoosesTheFirstAction)
{
    insertBill("   12");
    // Another surname, so that the search for DOE below cannot bring up this bill.
    insertBill("   13", {{"Control", "000013"}, {"LName", "ROE"}, {"Name", "ROE JOHN A"}});
    // A bill already on screen is cleared first.
    lookUp("13");

    frmPCQueryLK& list = windows().show<frmPCQueryLK>();
    list.Form_Activate();
    list.txtName->setText("DOE");
    list.cmdSearch_Click();
    ASSERT_TRUE(list.cmdAdjust->isEnabled());
    list.cmdAdjust_Click();
    frmPCAdjustTaxBill& w = window();
    // The flag announces the hand-over and must be down again once the bill has arrived; a second
    // hand-over follows in this test and has to raise it anew.
    EXPECT_FALSE(CalledFromPCQuery);
    EXPECT_EQ(w.cboAction->currentIndex(), 0);
    EXPECT_EQ(w.txtBillNo->text(), "   12");
    EXPECT_EQ(w.txtName->text(), "DOE, JOHN A");
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    EXPECT_TRUE(dialogs.shown().empty());

    // The window is emptied so that the second hand-over cannot pass on the bill that the first
    // one left there.
    w.cmdClearScreen_Click();
    frmPCQueryIndividual& one = windows().show<frmPCQueryIndividual>();
    one.Form_Activate();
    one.cmdSearch_Click();
    ASSERT_EQ(one.txtPBillNo->text(), "   12");
    one.cmdAdjust_Click();
    EXPECT_FALSE(CalledFromPCQuery);
    EXPECT_EQ(w.cboAction->currentIndex(), 0);
    EXPECT_EQ(w.txtBillNo->text(), "   12");
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    EXPECT_TRUE(dialogs.shown().empty());
}

// What the scan window does with a scanned bill: the first action, the bill number, then the
// bill box's look-up, which repeats the look-up the five characters started.
TEST_F(PCAdjustWindow, AScannedBillIsLookedUpTwice)
{
    insertBill("   12", {{"AdjFlag", "A"}});
    insertVersion("   12", 1);
    frmPCAdjustTaxBill& w = window();
    w.cboAction->setCurrentIndex(0);
    // Setting all five characters at once already runs the first look-up; the call below runs the
    // second, which is why each message is expected twice.
    w.txtBillNo->setText("   12");
    w.txtBillNo_LostFocus();
    EXPECT_EQ(dialogs.texts(), QStringList({"Original Bill Before Adjustment", "Adjustment Encountered",
                                            "Original Bill Before Adjustment", "Adjustment Encountered"}));
    // The second look-up starts from the bill again. Had it carried on from the first, the one
    // version would have been counted twice and the next number would be 3.
    EXPECT_EQ(w.NextAdjNo, 2);
    EXPECT_TRUE(w.cmdAccept->isEnabled());
}

TEST_F(PCAdjustWindow, TheBillBoxAsTyped)
{
    insertBill("A0007", {{"Control", "A00007"}});
    int scans = 0;
    // Stands in for the real scan window and counts how often the window asks for it.
    ScanOpener::setOpener([&scans] { ++scans; });
    frmPCAdjustTaxBill& w = shownWindow();
    type(w.cboAction, "*");
    EXPECT_EQ(scans, 1);
    // Choosing the action opens the bill box and moves the focus into it, so that the number can
    // be typed straight away.
    w.cboAction->setCurrentIndex(0);
    ASSERT_TRUE(w.txtBillNo->hasFocus());
    type(w.txtBillNo, "*");
    EXPECT_EQ(scans, 2);
    // The asterisk is a command, not input: it calls the scan opener from either box and must not
    // stay in the bill number.
    EXPECT_EQ(w.txtBillNo->text(), "");
    // Upper case as typed; the fifth character starts the look-up.
    type(w.txtBillNo, "a000");
    EXPECT_EQ(w.txtBillNo->text(), "A000");
    // Four characters are not yet a bill number, so nothing has been looked up.
    EXPECT_FALSE(w.bill().has_value());
    type(w.txtBillNo, "7");
    EXPECT_EQ(w.txtBillNo->text(), "A0007");
    ASSERT_TRUE(w.bill().has_value());
    EXPECT_EQ(w.txtControl->text(), "A00007");
    EXPECT_TRUE(w.txtReason->hasFocus());
    // The opener refers to the local count, so it is taken out before that variable goes out of
    // scope.
    ScanOpener::setOpener({});
    w.hide();
}

// ---- amounts in the window

TEST_F(PCAdjustWindow, LeavingAnAmountBox)
{
    insertBill("   12");
    frmPCAdjustTaxBill& w = lookUp("12");
    // Traced for 0.75: 2 percent off gives 0.735 and 10 percent on gives 0.825, which round to
    // 0.74 and 0.83. An empty box counts as zero, and an amount already formatted with dollar sign
    // and comma is read back without complaint.
    const struct { const char* typed; const char* shown; double discount; double penalty; } cases[] = {
        {"12.5", "$12.50", 12.25, 13.75}, {"1234", "$1,234.00", 1209.32, 1357.40}, {"0.75", "$.75", 0.74, 0.83},
        {"", "$.00", 0, 0}, {"$2,000.00", "$2,000.00", 1960, 2200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.txtTPerCapita->setText(c.typed);
        w.txtTPerCapita_LostFocus();
        EXPECT_EQ(w.txtTPerCapita->text(), c.shown);
        EXPECT_EQ(w.AdjAmounts.discount[TPerCapita], Money::fromDouble(c.discount));
        EXPECT_EQ(w.AdjAmounts.penalty[TPerCapita], Money::fromDouble(c.penalty));
    }
    EXPECT_TRUE(dialogs.shown().empty());

    w.txtTPerCapita->setText("ABC");
    w.txtTPerCapita_LostFocus();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Township/Borough/City Per Capita Amounts must be numeric");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::None);
    EXPECT_EQ(w.txtTPerCapita->text(), "ABC");
    // The refused text changes nothing behind the box: the discount is still that of the last good
    // entry, $2,000.00 less 2 percent.
    EXPECT_EQ(w.AdjAmounts.discount[TPerCapita], Money::fromDouble(1960));
    // A button pressed: no message.
    w.cmdClearScreen_MouseDown();
    // The box still holds ABC, so a message count that stays at one shows that the check was
    // skipped, not that it passed.
    w.txtTPerCapita_LostFocus();
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(PCAdjustWindow, LeavingTheOccupationValuePutsTheRatesBackIntoTickedBodies)
{
    insertBill("   12");
    frmPCAdjustTaxBill& w = lookUp("12");
    // With the school unticked, its 88.00 typed below must stay, while the township's 99.00 gives
    // way to the rate.
    w.chkSchool->setChecked(false);
    w.txtTOccupation->setText("$99.00");
    w.txtSOccupation->setText("$88.00");
    w.txtOccuValue->setText("");
    w.txtOccuValue_LostFocus();
    EXPECT_EQ(dialogs.texts(), QStringList({"Occupation value must be numeric"}));
    EXPECT_EQ(w.txtOccuValue->text(), "0");
    EXPECT_EQ(w.txtTOccupation->text(), "$20.00");
    EXPECT_EQ(w.txtSOccupation->text(), "$88.00");
    // County 5.00, township 10.00 and 20.00, school 5.00 and 88.00: the unticked school still
    // counts in the total.
    EXPECT_EQ(w.txtTotal->text(), "$128.00");
    EXPECT_EQ(w.AdjAmounts.discount[TOccupation], Money::fromDouble(19.60));
}

TEST_F(PCAdjustWindow, TheAddPresetAndTicksUnderTheMillageRule)
{
    // In this installation the county and township occupation taxes are figured in mills on the
    // occupation value, while the school's stays a flat 15.00. With no value entered yet, the two
    // millage amounts begin at zero.
    seedInstallation("37", "NORTH SD", 5.0, 1.5);
    setCounter(7);
    frmPCAdjustTaxBill& w = chooseAdd();
    EXPECT_EQ(w.txtBillNo->text(), "A0007");
    EXPECT_EQ(w.txtControl->text(), "A00007");
    // The number is only offered at this point; the counter must not move before Accept, or a
    // cleared screen would use up a number.
    EXPECT_EQ(counter(), 7);
    EXPECT_EQ(w.txtCPerCapita->text(), "$5.00");
    EXPECT_EQ(w.txtCOccupation->text(), "$.00");
    EXPECT_EQ(w.txtTPerCapita->text(), "$10.00");
    EXPECT_EQ(w.txtTOccupation->text(), "$.00");
    EXPECT_EQ(w.txtSOccupation->text(), "$15.00");
    EXPECT_EQ(w.txtTotal->text(), "$35.00");
    EXPECT_TRUE(w.txtFName->isEnabled());
    EXPECT_FALSE(w.cmdPaymentInfo->isEnabled());
    EXPECT_TRUE(w.cmdAccept->isEnabled());

    w.chkTwp->setChecked(false);
    // Unticking writes "$0.00", whereas an amount figured as zero is shown as "$.00". The two
    // spellings tell which path filled the box.
    EXPECT_EQ(w.txtTPerCapita->text(), "$0.00");
    EXPECT_EQ(w.txtTOccupation->text(), "$0.00");
    EXPECT_EQ(w.txtTotal->text(), "$25.00");
    w.chkTwp->setChecked(true);
    EXPECT_EQ(w.txtTPerCapita->text(), "$10.00");
    EXPECT_EQ(w.txtTOccupation->text(), "$.00");

    // The fraction is dropped before the mills are applied: 20 mills on 2,000 give 40.00, where
    // 2,000.50 would have given 40.01.
    w.txtOccuValue->setText("2000.5");
    w.txtOccuValue_LostFocus();
    EXPECT_EQ(w.txtCOccupation->text(), "$3.00");   // 1.5 mills on 2,000
    EXPECT_EQ(w.txtTOccupation->text(), "$40.00");  // 20 mills on 2,000
    EXPECT_EQ(w.txtSOccupation->text(), "$15.00");
    // County 5.00 and 3.00, township 10.00 and 40.00, school 5.00 and 15.00.
    EXPECT_EQ(w.txtTotal->text(), "$78.00");

    w.txtOccuValue->setText("");
    w.txtOccuValue_LostFocus();
    EXPECT_EQ(w.txtOccuValue->text(), "0");
    EXPECT_EQ(w.txtCOccupation->text(), "$.00");
    EXPECT_EQ(w.txtTOccupation->text(), "$.00");

    // A value that is no number leaves the millage amounts as they are.
    w.txtOccuValue->setText("1000");
    w.txtOccuValue_LostFocus();
    w.txtOccuValue->setText("LOTS");
    w.txtOccuValue_LostFocus();
    // These are the amounts figured from the 1,000 entered before: 1.5 mills give 1.50 and 20
    // mills give 20.00.
    EXPECT_EQ(w.txtCOccupation->text(), "$1.50");
    EXPECT_EQ(w.txtTOccupation->text(), "$20.00");
}

TEST_F(PCAdjustWindow, NoAddedBillPastA9999)
{
    // An added bill is an A and four digits, so 9999 is the last that fits the five characters of
    // a bill number.
    setCounter(10000);
    frmPCAdjustTaxBill& w = chooseAdd();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, AddedBillsUsedUpText);
    EXPECT_EQ(dialogs.shown()[0].title, "Adjust Tax Bill");
    // The add action is given up altogether, with no bill left on screen, and the counter stays
    // where it was.
    expectIdle(w);
    EXPECT_EQ(counter(), 10000);
}

// ---- name and address

TEST_F(PCAdjustWindow, ZipCodeLookUp)
{
    frmPCAdjustTaxBill& w = chooseAdd();
    // The checks run from empty to numeric to form to the file. "12.34" is a number of five
    // characters and still refused, as five digits are wanted. Only a well-formed code that is not
    // on file empties the box; the others stay for correction. The last message and title are
    // spelled differently and compared exactly.
    const struct { const char* zip; const char* message; const char* title; const char* after; } refusals[] = {
        {"", "Zip Code Must Be Specified", "Enter Zip Code", ""},
        {"12A45", "Zip Code Must Be Numeric", "Enter Zip Code", "12A45"},
        {"1234", "Invalid Zip Code", "Enter Zip Code", "1234"},
        {"12.34", "Invalid Zip Code", "Enter Zip Code", "12.34"},
        {"99999", "Invalid Zipcode", "Enter Zipcode", ""},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.zip);
        dialogs.clear();
        w.txtZipCode->setText(r.zip);
        w.txtZipCode_LostFocus();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, r.message);
        EXPECT_EQ(dialogs.shown()[0].title, r.title);
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
        EXPECT_EQ(w.txtZipCode->text(), r.after);
    }
    dialogs.clear();
    w.txtZipCode->setText("17011");
    w.txtZipCode_LostFocus();
    EXPECT_TRUE(dialogs.shown().empty());
    // One ZIP code can belong to several cities; all are offered and the first is chosen.
    ASSERT_EQ(w.cboCity->count(), 2);
    EXPECT_EQ(w.cboCity->itemText(1), "LEMOYNE");
    EXPECT_EQ(w.cboCity->currentText(), "CAMP HILL");
    EXPECT_EQ(w.cboState->currentText(), "PA");
    // Leaving the box again puts the first city back.
    w.cboCity->setCurrentIndex(1);
    w.txtZipCode_LostFocus();
    EXPECT_EQ(w.cboCity->currentText(), "CAMP HILL");
}

TEST_F(PCAdjustWindow, TypingTheFifthZipDigitLooksItUpAndMovesOnToTheStatusCode)
{
    frmPCAdjustTaxBill& w = shownWindow();
    w.cboAction->setCurrentIndex(1);
    w.txtZipCode->setFocus();
    ASSERT_TRUE(w.txtZipCode->hasFocus());
    type(w.txtZipCode, "17013");
    EXPECT_EQ(w.cboCity->currentText(), "CARLISLE");
    EXPECT_TRUE(w.cboOccuCode->hasFocus());
    // Built texts are not cut to the typing limit.
    type(w.txtLName, QString(45, QLatin1Char('L')));
    w.txtFName->setText("MARY ELIZABETH");
    // 45 letters, a comma and a blank, and the 14 characters of the first name make 61.
    EXPECT_EQ(w.txtName->text().size(), 61);
    type(w.txtLName, "OVER THE LIMIT");
    // The box held 45 characters and takes just five more of those typed.
    EXPECT_EQ(w.txtLName->text().size(), 50);
    w.hide();
}

// ---- Accept: an adjustment

TEST_F(PCAdjustWindow, AnAdjustmentWritesTheFlagAndTheWholeNewVersion)
{
    const struct { const char* name; const char* typed; QVariant stored; } cases[] = {
        {"no birth date", "", QVariant()},
        {"a birth date typed without leading zeros", "7/4/1960", QVariant("1960-07-04")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied so that each round starts from a bill without versions and
        // writes version 1.
        database.exec("Delete from PCMaster");
        database.exec("Delete from PCAdjust");
        insertBill("   12", {{"CPayFlag", "D"}});
        // Read before the adjustment, because the bill's row may change in its AdjFlag alone; the
        // new amounts go into the version.
        QVariantMap before = master("   12");
        dialogs.clear();
        frmPCAdjustTaxBill& w = lookUp("12");
        w.txtReason->setText("NEW JOB");
        w.txtBirthdate->setText(c.typed);
        w.txtTOccupation->setText("25");
        w.txtTOccupation_LostFocus();
        w.cmdAccept_Click();
        // The county's payment is shown at the look-up.
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[0].title, "Payment Information");
        EXPECT_EQ(dialogs.shown()[1].text, "Adjustment Recorded");
        EXPECT_EQ(dialogs.shown()[1].title, "Adjust Tax Bill");
        // An empty birth date is kept as ten blanks and stored as null. A date typed as 7/4/1960
        // is filled up to 07/04/1960 and stored as 1960-07-04.
        EXPECT_EQ(w.BirthDateText, *c.typed ? QString("07/04/1960") : QString(10, QLatin1Char(' ')));
        // The county is paid, so its box was closed; its amounts are written all the same.
        expectRow(row("Select * from PCAdjust"), adjustedVersion(c.stored));
        before["AdjFlag"] = "A";
        expectRow(master("   12"), before);
        expectIdle(w);
        EXPECT_EQ(w.txtName->text(), "");
        EXPECT_EQ(w.txtPrintName->text(), "");
    }
}

TEST_F(PCAdjustWindow, TheNextVersionNumberAndTextsWithApostrophes)
{
    insertBill("   12", {{"AdjFlag", "A"}});
    // Version 2 stands alone here, so the expected 3 is the highest number plus one; counting the
    // rows would give 2. The apostrophes are read from this row and written again by Accept, where
    // one put into the SQL text as it is would end the string early.
    insertVersion("   12", 2, {{"Addr1", "C/O O'HARA"}, {"City", "O'FALLON"}});
    frmPCAdjustTaxBill& w = lookUp("12");
    w.txtReason->setText("OWNER'S REQUEST");
    w.cmdAccept_Click();
    const QVariantMap v = row("Select * from PCAdjust where AdjNo = 3");
    ASSERT_FALSE(v.isEmpty());
    EXPECT_EQ(v["Addr1"].toString(), "C/O O'HARA");
    EXPECT_EQ(v["City"].toString(), "O'FALLON");
    EXPECT_EQ(v["Reason"].toString(), "OWNER'S REQUEST");
    EXPECT_EQ(database.count("PCAdjust"), 2);
}

TEST_F(PCAdjustWindow, RefusalsComeInOrderAndWriteNothing)
{
    setCounter(7);
    const struct {
        const char* name;
        bool add;
        // Run with the bill already on screen. It enters just enough to get past the earlier
        // checks, so that the message shows which check comes next; the first case leaves both
        // reason and status code empty and expects the reason to be asked for.
        std::function<void(frmPCAdjustTaxBill&)> enter;
        const char* text;
        const char* title;
        DialogIcon icon;
    } cases[] = {
        {"reason first", false, [](frmPCAdjustTaxBill& w) { w.cboOccuCode->setEditText(""); },
         "Reason must be specified", "Enter Reason", DialogIcon::Exclamation},
        {"a reason of blanks", false, [](frmPCAdjustTaxBill& w) { w.txtReason->setText("   "); },
         "Reason must be specified", "Enter Reason", DialogIcon::Exclamation},
        {"status code", false, [](frmPCAdjustTaxBill& w) { w.txtReason->setText("X"); w.cboOccuCode->setEditText(" "); },
         "Occupation Status Code must be specified.", "Enter Status Code", DialogIcon::Exclamation},
        {"birth date", false, [](frmPCAdjustTaxBill& w) { w.txtReason->setText("X"); w.txtBirthdate->setText("13/45/1960"); },
         "Birthdate must be a valid date", "Enter Birthdate", DialogIcon::Exclamation},
        {"a face amount that is no number", false,
         [](frmPCAdjustTaxBill& w) { w.txtReason->setText("X"); w.txtSOccupation->setText("15..0"); },
         "School Occupation Amounts must be numeric", "Adjust Tax Bill", DialogIcon::None},
        {"an occupation value that is no number", false,
         [](frmPCAdjustTaxBill& w) { w.txtReason->setText("X"); w.txtOccuValue->setText("2,000"); },
         "Occupation value must be numeric", "Adjust Tax Bill", DialogIcon::None},
        {"control number of five", true,
         [](frmPCAdjustTaxBill& w) { w.txtReason->setText("X"); w.cboOccuCode->setEditText("TAX"); w.txtLName->setText("NEW"); w.txtControl->setText("A0007"); },
         "Invalid control number", "Enter Control Number", DialogIcon::Exclamation},
        {"control number with a leading blank", true,
         [](frmPCAdjustTaxBill& w) { w.txtReason->setText("X"); w.cboOccuCode->setEditText("TAX"); w.txtLName->setText("NEW"); w.txtControl->setText(" A0007"); },
         "Invalid control number", "Enter Control Number", DialogIcon::Exclamation},
        {"no name", true, [](frmPCAdjustTaxBill& w) { w.txtReason->setText("X"); w.cboOccuCode->setEditText("TAX"); },
         "Name must be specified", "Enter Name", DialogIcon::Exclamation},
        {"control number on file", true,
         [](frmPCAdjustTaxBill& w) { w.txtReason->setText("X"); w.cboOccuCode->setEditText("TAX"); w.txtLName->setText("NEW"); w.txtControl->setText("000012"); },
         "Control number already exists in the file. Please enter a different control number.", "Enter Control Number",
         DialogIcon::Exclamation},
    };
    insertBill("   12");
    // One reading serves all the cases, since none of them may change the bill.
    const QVariantMap before = master("   12");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        frmPCAdjustTaxBill& w = window();
        // A refusal leaves its bill on screen for correction, so the next case needs the window
        // cleared before it can choose an action.
        w.cmdClearScreen_Click();
        if (c.add)
            chooseAdd();
        else
            lookUp("12");
        c.enter(w);
        // A real click runs the press handler before the click handler. Both are called here, so
        // that the two flags checked below have been through the whole sequence.
        w.cmdAccept_MouseDown();
        w.cmdAccept_Click();
        // Exactly one message: the first failed check ends the Accept, and the checks after it
        // stay silent.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(dialogs.shown()[0].title, c.title);
        EXPECT_EQ(dialogs.shown()[0].icon, c.icon);
        EXPECT_FALSE(w.IgnoreEvents);
        EXPECT_FALSE(w.AcceptPressed);
        // The entry can be corrected and accepted again without starting over.
        EXPECT_TRUE(w.cmdAccept->isEnabled());
        expectNothingWritten(before);
    }
}

// ---- Accept: an added bill

TEST_F(PCAdjustWindow, AnAddedBillWritesTheCounterTheBillAndItsLogLine)
{
    const struct { const char* name; const char* typed; QVariant stored; } cases[] = {
        {"no birth date", "", QVariant()},
        {"a birth date", "01/02/1970", QVariant("1970-01-02")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"PCMaster", "PCAdds"})
            database.exec(QStringLiteral("Delete from %1").arg(QLatin1String(t)));
        // Set back in each round, because the Accept of the round before moved the counter to 8.
        setCounter(7);
        dialogs.clear();
        frmPCAdjustTaxBill& w = chooseAdd();
        w.txtFName->setText("MARY");
        w.txtLName->setText("O'NEIL");
        w.txtZipCode->setText("17013");
        // City and state are entered directly, so the result does not depend on what a ZIP look-up
        // would choose.
        w.cboCity->setEditText("CARLISLE");
        w.cboState->setEditText("PA");
        w.cboOccuCode->setEditText("TAX");
        w.txtBirthdate->setText(c.typed);
        w.txtReason->setText("NEW RESIDENT");
        w.cmdAccept_Click();
        EXPECT_EQ(dialogs.texts(), QStringList({"Adjustment Recorded"}));

        // Texts left out of an added bill are stored as one blank, with Addr2 as the exception: it
        // is built from the street parts and stays empty. An adjustment's version keeps empty
        // texts empty.
        const QString blank = QStringLiteral(" ");
        QVariantMap expected{
            {"District", "12"}, {"Ward", "0"}, {"Control", "A00007"}, {"BillNo", "A0007"}, {"Name", "O'NEIL, MARY"},
            {"Prefix", blank}, {"LName", "O'NEIL"}, {"FName", "MARY"}, {"MName", blank}, {"Suffix", blank},
            {"Relationship", blank}, {"Addr1", blank}, {"Addr2", ""}, {"StreetNumber", blank}, {"StreetName", blank},
            {"City", "CARLISLE"}, {"State", "PA"}, {"ZipCode", "17013"}, {"ZipCode2", blank}, {"OccuCode", "TAX"},
            {"OccuDesc", blank}, {"OccuValue", 0.0}, {"Birthdate", c.stored},
            {"CPerCapita", 5.0}, {"DCPerCapita", 4.9}, {"PCPerCapita", 5.5},
            {"COccupation", 0.0}, {"DCOccupation", 0.0}, {"PCOccupation", 0.0},
            {"TPerCapita", 10.0}, {"DTPerCapita", 9.8}, {"PTPerCapita", 11.0},
            {"TOccupation", 20.0}, {"DTOccupation", 19.6}, {"PTOccupation", 22.0},
            {"SPerCapita", 5.0}, {"DSPerCapita", 4.88}, {"PSPerCapita", 5.5},
            {"SOccupation", 15.0}, {"DSOccupation", 14.63}, {"PSOccupation", 16.5},
            {"TaxYear", "2014"}};
        // The flags get a blank too and not a null, so a row comparison would notice a column that
        // was left out of the insert.
        for (const char* flag : {"AdjFlag", "CPayFlag", "TPayFlag", "SPayFlag", "CAddrFlag", "BankFlag", "SecondNotice",
                                 "Exempt", "PCExempt", "SCExempt", "OtherExempt", "Over65"})
            expected[flag] = blank;
        expectRow(master("A0007"), expected);
        // The reason and the date of an added bill are kept in this log; PCAdjust stays empty, as
        // the bill has no earlier state to differ from.
        expectRow(row("Select * from PCAdds"),
                  {{"Control", "A00007"}, {"BillNo", "A0007"}, {"AdjDate", "2014-07-20"}, {"Reason", "NEW RESIDENT"}});
        EXPECT_EQ(counter(), 8);
        EXPECT_EQ(database.count("PCAdjust"), 0);
        expectIdle(w);
    }
}

TEST_F(PCAdjustWindow, AnOpenTaxpayerListIsRefreshedWithTheAddedBill)
{
    setCounter(7);
    insertBill("   12");
    // The list stays open behind the adjust window. The bill added below has the same surname and
    // so matches the search already made; the second record must appear without another click on
    // Search.
    frmPCQueryLK& list = windows().show<frmPCQueryLK>();
    list.Form_Activate();
    list.txtName->setText("DOE");
    list.cmdSearch_Click();
    ASSERT_EQ(list.list()->recordCount(), 1);
    frmPCAdjustTaxBill& w = chooseAdd();
    w.txtLName->setText("DOE");
    w.txtFName->setText("MARY");
    w.cboOccuCode->setEditText("TAX");
    w.txtReason->setText("NEW RESIDENT");
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Adjustment Recorded"}));
    EXPECT_EQ(list.list()->recordCount(), 2);
}

TEST_F(PCAdjustWindow, AZeroTotalIsAskedAbout)
{
    setCounter(7);
    // No comes first: it must leave the counter at 7, so that the round with Yes is offered A0007
    // again.
    for (DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
        SCOPED_TRACE(answer == DialogAnswer::Yes ? "yes" : "no");
        dialogs.clear();
        frmPCAdjustTaxBill& w = chooseAdd();
        // Unticking all three bodies sets every amount to zero, which brings up the question at
        // Accept.
        for (QCheckBox* tick : {w.chkCounty, w.chkTwp, w.chkSchool})
            tick->setChecked(false);
        EXPECT_EQ(w.txtTotal->text(), "$.00");
        w.txtLName->setText("ZERO");
        w.cboOccuCode->setEditText("NON");
        w.txtReason->setText("EXEMPT");
        // The answer has to be ready before the click, because the question is asked in the middle
        // of Accept.
        dialogs.answer(answer);
        w.cmdAccept_Click();
        ASSERT_GE(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[0].text, "Total Value is ZERO. Do you still want to add this bill with a ZERO value?.");
        EXPECT_EQ(dialogs.shown()[0].title, "Add A Tax Bill");
        EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Question);
        EXPECT_EQ(dialogs.shown()[0].buttons, DialogButtons::YesNo);
        if (answer == DialogAnswer::No) {
            EXPECT_EQ(dialogs.shown()[1].text, "Adding tax bill has been aborted!");
            EXPECT_EQ(dialogs.shown()[1].title, "Add A Tax Bill");
            EXPECT_EQ(dialogs.shown()[1].icon, DialogIcon::Critical);
            EXPECT_EQ(database.count("PCMaster"), 0);
            EXPECT_EQ(counter(), 7);
            EXPECT_TRUE(w.cmdAccept->isEnabled());
            EXPECT_EQ(w.txtBillNo->text(), "A0007");
            // After No the bill is still on screen with its number; it is cleared so that the next
            // round can choose the add action anew.
            w.cmdClearScreen_Click();
        } else {
            EXPECT_EQ(dialogs.shown()[1].text, "Adjustment Recorded");
            const QVariantMap bill = master("A0007");
            // D and P before a column name give its discount and penalty columns. A face amount of
            // zero must leave zeros there as well, not the amounts of the preset rates.
            for (const char* column : PCComponentColumns) {
                SCOPED_TRACE(column);
                EXPECT_EQ(bill[column].toDouble(), 0.0);
                EXPECT_EQ(bill[QStringLiteral("D") + column].toDouble(), 0.0);
                EXPECT_EQ(bill[QStringLiteral("P") + column].toDouble(), 0.0);
            }
            EXPECT_EQ(counter(), 8);
        }
    }
}

TEST_F(PCAdjustWindow, AFailingInsertWritesNothing)
{
    setCounter(7);
    insertBill("   12");
    const QVariantMap before = master("   12");
    // The log line of an added bill fails. In SQLite the abort undoes only the failing statement,
    // so a counter or bill already written disappears only if all the writes share one transaction
    // that is rolled back.
    database.execDirect("CREATE TRIGGER NoLog BEFORE INSERT ON PCAdds BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    // The same for an adjustment: if the version cannot be written, the bill must not keep an
    // AdjFlag that points to it, or the next look-up would report a damaged database.
    database.execDirect("CREATE TRIGGER NoVersion BEFORE INSERT ON PCAdjust BEGIN SELECT RAISE(ABORT, 'disk full'); END;");

    frmPCAdjustTaxBill& w = chooseAdd();
    w.txtLName->setText("NEW");
    w.cboOccuCode->setEditText("TAX");
    w.txtReason->setText("ADDED");
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Adjust Tax Bill");
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(BillNotRecordedText));
    // The trigger's words "disk full" are turned into advice for the user, which follows the
    // general text that nothing was recorded.
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith("The disk that holds the data file is full. Make room on it, then "
                                                 "try again."))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_TRUE(w.cmdAccept->isEnabled());
    EXPECT_FALSE(w.IgnoreEvents);

    dialogs.clear();
    w.cmdClearScreen_Click();
    lookUp("12");
    w.txtReason->setText("CHANGED");
    w.cmdAccept_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(BillNotRecordedText));
    // One check covers both failures: a bill or log line left over from the add would show in the
    // counts, and a flag left over from the adjustment would show in the row.
    expectNothingWritten(before);
}

// Through the controls: the occupation value is left by a mouse press on a button.
TEST_F(PCAdjustWindow, TheOccupationValueRefiguresOnAMouseClickOnAcceptButNotOnClearScreen)
{
    insertBill("   12");
    frmPCAdjustTaxBill& w = shownWindow();
    // The look-up works on the window already shown, so the reference above stays good.
    lookUp("12");
    w.txtOccuValue->setFocus();
    ASSERT_TRUE(w.txtOccuValue->hasFocus());
    w.txtOccuValue->setText("LOTS");
    // The press takes the focus from the box, so the box's leave handler runs before the click
    // itself. "LOTS" would bring up a message if it were checked; none may appear, as the entry is
    // about to be thrown away.
    QTest::mouseClick(w.cmdClearScreen, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w.txtBillNo->text(), "");

    lookUp("12");
    w.txtReason->setText("NEW JOB");
    // A typed amount that the rates must overwrite: leaving the occupation value by the click on
    // Accept puts the township back to 20.00 before the version is written.
    w.txtTOccupation->setText("$99.00");
    w.txtOccuValue->setText("3000");
    w.txtOccuValue->setFocus();
    ASSERT_TRUE(w.txtOccuValue->hasFocus());
    QTest::mouseClick(w.cmdAccept, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList({"Adjustment Recorded"}));
    const QVariantMap v = row("Select * from PCAdjust");
    // 20.00 and its discount of 19.60 show that the amounts were figured again before the row was
    // stored; otherwise the 99.00 would stand here.
    EXPECT_EQ(v["TOccupation"].toDouble(), 20.0);
    EXPECT_EQ(v["DTOccupation"].toDouble(), 19.6);
    EXPECT_EQ(v["OccuValue"].toDouble(), 3000.0);
    // Ready for the next bill, with the focus back on the choice of action.
    EXPECT_TRUE(w.cboAction->hasFocus());
    w.hide();
}

TEST_F(PCAdjustWindow, PrintANewTaxBillHandsTheBillToTheTaxBillWindowWithTheFocusOnItsOK)
{
    insertBill("   12");
    frmPCAdjustTaxBill& w = lookUp("12");
    ASSERT_TRUE(w.chkPrintBill->isEnabled());
    w.chkPrintBill->setChecked(true);
    w.txtReason->setText("NEW JOB");
    w.cmdAccept_Click();
    EXPECT_EQ(dialogs.texts().first(), "Adjustment Recorded");
    auto* bills = windows().find<frmPCPrintTaxBills>();
    // Stops the test if the tax bill window was not opened, since the lines below read through
    // this pointer.
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->txtBillNo->text(), "   12");
    EXPECT_EQ(bills->txtNumberOfMailers->text(), "1");
    // focusWidget names the child that holds the focus within its own window, even when that
    // window is not the active one; hasFocus would be false then.
    EXPECT_EQ(bills->focusWidget(), bills->cmdOK);
    EXPECT_TRUE(w.BillWindowShown);
    // The tick applies to this one bill and is taken away, so that the next adjustment does not
    // print unasked.
    EXPECT_FALSE(w.chkPrintBill->isChecked());
    dialogs.verify();
}

TEST_F(PCAdjustWindow, TheMenuEntryOpensTheWindow)
{
    frmPCAdjustTaxBill& w = window();
    EXPECT_EQ(w.windowTitle(), "Adjust Tax Bill");
    EXPECT_EQ(w.lblTwp->text(), "Borough:");
    EXPECT_EQ(w.cboState->count(), 3);
    EXPECT_TRUE(w.chkCounty->isChecked());
    // This county levies a per capita tax but no occupation tax, so just the one box is hidden.
    // The whole county column goes only when both rates are zero.
    EXPECT_TRUE(w.txtCOccupation->isHidden());
    EXPECT_FALSE(w.txtCPerCapita->isHidden());
    expectIdle(w);
}

} // namespace
