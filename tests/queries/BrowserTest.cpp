/*
 * Drives the real estate and per capita taxpayer query windows by calling their handlers directly,
 * then reads back boxes, buttons and recorded messages. A test seeds its bills, opens the window,
 * sets a criterion and searches; the search lands on the first bill at or after the criterion in
 * the chosen order, and the arrows step on from there. The fixture's dialog record and clock are
 * shared state: a test that looks at dialogs by index or count depends on every message since the
 * last clear, and the date decides which amounts a first search shows.
 */
#include "QueryFixture.h"

#include "platform/ProgramState.h"
#include "platform/WindowRegistry.h"
#include "queries/frmPCQueryIndividual.h"
#include "queries/frmREQueryIndividual.h"

namespace {

class REBrowserTest : public QueryTest
{
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        seedRates();
    }
    void TearDown() override
    {
        // The registry keeps windows open beyond the test body, so they are closed while the base
        // fixture is still up.
        windows().closeAllExcept();
        QueryTest::TearDown();
    }
    frmREQueryIndividual& open()
    {
        // The registry holds this window, which is why TearDown can close it. It is not shown
        // here, so Form_Activate is called by hand.
        frmREQueryIndividual& w = windows().window<frmREQueryIndividual>();
        w.Form_Activate();
        return w;
    }
};

TEST_F(REBrowserTest, NameSearchIgnoresCaseAndStepsInNameThenBillOrder)
{
    reBill("    3", "C3", "smith ann");
    reBill("    1", "C1", "SMITH ANN");
    reBill("    2", "C2", "ADAMS");
    frmREQueryIndividual& w = open();
    // The two Smiths are equal once case is ignored, so the bill number decides: 1 comes before 3
    // although 3 was inserted first. ADAMS sorts below the criterion and is passed over.
    w.txtName->setText("smith");
    w.cmdSearch_Click();
    EXPECT_EQ(w.txtPBillNo->text(), "    1");
    EXPECT_FALSE(w.cmdSearch->isEnabled());
    EXPECT_FALSE(w.optBill->isEnabled());
    EXPECT_TRUE(w.cmdPaymentInfo->isEnabled());
    w.cmdForward_Click();
    EXPECT_EQ(w.txtPBillNo->text(), "    3");
    EXPECT_EQ(w.txtPName->text(), "smith ann");
    // Past the last: the message, and the last bill stays shown and current.
    w.cmdForward_Click();
    EXPECT_EQ(w.txtPBillNo->text(), "    3");
    ASSERT_EQ(dialogs.texts(), QStringList{"You have reached the end of the file"});
    EXPECT_EQ(dialogs.shown()[0].title, "Query Taxpayers");
    // One step back from bill 3 gives bill 1, so the failed step forward did not move the position
    // past the end.
    w.cmdBackward_Click();
    EXPECT_EQ(w.txtPBillNo->text(), "    1");
}

TEST_F(REBrowserTest, ApostrophesInCriteriaAreSearchedForAsTyped)
{
    reBill("    1", "O'B1", "O'BRIEN PAT");
    reBill("    2", "C2", "OTTO");
    frmREQueryIndividual& w = open();
    w.txtName->setText("o'brien");
    w.cmdSearch_Click();
    EXPECT_EQ(w.txtPName->text(), "O'BRIEN PAT");
    w.cmdClearScreen_Click();
    w.optControl->setChecked(true);
    // A partial control number is enough: C2 sorts below O'B, and O'B1 is the first one at or
    // after it.
    w.txtControl->setText("O'B");
    w.cmdSearch_Click();
    EXPECT_EQ(w.txtPBillNo->text(), "    1");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(REBrowserTest, SearchThatFindsNothingSaysBeginningOfFile)
{
    reBill("    1", "C1", "ADAMS");
    frmREQueryIndividual& w = open();
    w.txtName->setText("ZZZ");
    w.cmdSearch_Click();
    // The search has already given the message once; stepping from a search that found nothing
    // gives the same one again, hence two texts.
    w.cmdForward_Click();
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"You have reached the beginning of the file", "You have reached the beginning of the file"}));
    // With nothing found the criterion can be changed and searched again at once, unlike after a
    // hit, which disables Search.
    EXPECT_TRUE(w.cmdSearch->isEnabled());
    EXPECT_TRUE(w.cmdForward->isEnabled());
    EXPECT_FALSE(w.cmdPaymentInfo->isEnabled());
    EXPECT_EQ(w.txtPBillNo->text(), "");
}

TEST_F(REBrowserTest, BillCriterionIsRightAlignedAndSearchStartsThere)
{
    reBill("    7", "C7", "A");
    reBill("   12", "C12", "B");
    reBill("  100", "C100", "C");
    frmREQueryIndividual& w = open();
    w.optBill->setChecked(true);
    // Bill numbers are text of five characters with leading blanks. Unpadded, "12" would sort
    // after "  100", because a blank is below a digit, and the search would run past every bill
    // here.
    w.txtBillNo->setText("12");
    w.cmdSearch_Click();
    EXPECT_EQ(w.txtBillNo->text(), "   12");
    EXPECT_EQ(w.txtPBillNo->text(), "   12");
    w.cmdClearScreen_Click();
    // Clear Screen keeps the chosen search type, so the next search still goes by bill.
    EXPECT_TRUE(w.optBill->isChecked());
    w.cmdSearch_Click();  // an empty box: five blanks, the first bill
    EXPECT_EQ(w.txtBillNo->text(), "     ");
    EXPECT_EQ(w.txtPBillNo->text(), "    7");
}

TEST_F(REBrowserTest, MapPartsJoinIntoOneCriterion)
{
    reBill("    1", "C1", "A", "1", "1", "1");
    reBill("    2", "C2", "B", "12", "3", "9");
    reBill("    3", "C3", "C", "2", "0", "0");
    frmREQueryIndividual& w = open();
    w.optMap->setChecked(true);
    // The parts join to "123". The stored maps join to "111", "1239" and "200", so the first one
    // not below the criterion is bill 2, whose first part is "12".
    w.txtMap3->setText("1");
    w.txtMap4->setText("23");
    w.cmdSearch_Click();
    EXPECT_EQ(w.txtPBillNo->text(), "    2");
    EXPECT_EQ(w.txtPMap3->text(), "12");
}

TEST_F(REBrowserTest, AdjustedBillShowsItsLatestVersionWithTheBillsFlags)
{
    reBill("    1", "C1", "OLD NAME", "01", "002", "0003",
           {{"AdjFlag", "A"}, {"CAddrFlag", "A"}, {"CPayFlag", "D"}, {"Pay1Flag", "I"}});
    // Both versions belong to bill 1; the higher AdjNo must win. Name, control, HFFlag and amounts
    // then come from the adjustment, while the payment, address and adjustment flags still come
    // from the bill.
    database.insert("LKAdjust", {{"BillNo", "    1"}, {"AdjNo", 1}, {"AdjDate", "2014-03-01"}, {"Control", "C1"}, {"Name", "FIRST"},
                                 {"County", 10.0}, {"HFFlag", " "}});
    database.insert("LKAdjust", {{"BillNo", "    1"}, {"AdjNo", 2}, {"AdjDate", "2014-04-01"}, {"Control", "C1X"}, {"Name", "SECOND"},
                                 {"County", 20.0}, {"School", 30.005}, {"HFFlag", "A"}});
    frmREQueryIndividual& w = open();
    w.optFace->setChecked(true);
    w.cmdSearch_Click();
    EXPECT_EQ(w.txtPName->text(), "SECOND");
    EXPECT_EQ(w.txtPControl->text(), "C1X");
    EXPECT_TRUE(w.chkHFFlag->isChecked());
    EXPECT_EQ(w.txtCounty->text(), "$20.00");
    EXPECT_EQ(w.txtCPayFlag->text(), "D");
    EXPECT_EQ(w.txtAdjFlag->text(), "A");
    EXPECT_EQ(w.txtCAddrFlag->text(), "A");
    EXPECT_EQ(w.txtPayment1->text(), "I");
    // Half a cent rounds up for display: 30.005 shows as $30.01. The total is 20 + 30.005 = 50.005
    // and shows as $50.01.
    EXPECT_EQ(w.txtSchool->text(), "$30.01");
    EXPECT_EQ(w.txtTotal->text(), "$50.01");
}

TEST_F(REBrowserTest, IncompleteAdjustmentClosesTheWindow)
{
    // The bill is flagged as adjusted but has no LKAdjust row, which is what the window treats as
    // incomplete.
    reBill("    1", "C1", "A", {}, {}, {}, {{"AdjFlag", "A"}});
    frmREQueryIndividual& w = open();
    w.cmdSearch_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Database Integrity Error");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("The system has detected an incomplete adjustment transaction."));
    // The search unloads the window, so w must not be used after it; the registry is asked
    // instead.
    EXPECT_FALSE(windows().isLoaded<frmREQueryIndividual>());
}

TEST_F(REBrowserTest, FirstSearchPicksThePeriodByTodayLaterOnesKeepIt)
{
    reBill("    1", "C1", "A");
    const struct { const char* name; QDate today; const char* period; const char* county; } cases[] = {
        {"on the last discount day", {2014, 4, 30}, "D", "$98.00"},
        {"on FaceDate2", {2014, 6, 30}, "F", "$100.00"},
        {"after it", {2014, 7, 1}, "P", "$110.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.set(c.today);
        // A window of its own for each case, outside the registry, starts with no period picked by
        // an earlier search. Form_Load therefore has to be called here before Form_Activate.
        frmREQueryIndividual w;
        w.Form_Load();
        w.Form_Activate();
        w.cmdSearch_Click();
        EXPECT_EQ(w.PayPeriod, c.period);
        EXPECT_EQ(w.txtCounty->text(), c.county);
        // Back to a date before the last discount day. Picking the period anew would give D, so
        // the F and P cases show that the second search keeps the first choice.
        clock.set(QDate(2014, 4, 1));
        w.cmdClearScreen_Click();
        w.cmdSearch_Click();
        EXPECT_EQ(w.PayPeriod, c.period);
    }
}

TEST_F(REBrowserTest, TotalsCountHiddenBoxesAndClearScreenKeepsTheSchoolTotal)
{
    // No county special tax: its box is hidden but still counted.
    reBill("    1", "C1", "A", {}, {}, {}, {{"C1Face", 1.5}, {"SPayFlag", "F"}});
    frmREQueryIndividual& w = open();
    // The window is not shown, so isVisible would be false for every box; isHidden tells only
    // those hidden explicitly.
    EXPECT_TRUE(w.txtC1Face->isHidden());
    EXPECT_TRUE(w.lblSch1Face->isHidden());
    EXPECT_FALSE(w.txtCounty->isHidden());
    w.optFace->setChecked(true);
    w.cmdSearch_Click();
    // The county total is 100.00 + 1.50, the hidden tax included; with 50.00 and 200.00 it makes
    // 351.50.
    EXPECT_EQ(w.txtCTotal->text(), "$101.50");
    EXPECT_EQ(w.txtTTotal->text(), "$50.00");
    EXPECT_EQ(w.txtSTotal->text(), "$200.00");
    EXPECT_EQ(w.txtTotal->text(), "$351.50");
    EXPECT_EQ(w.txtC1Face->text(), "$1.50");
    // A zero amount is shown without a digit before the point.
    EXPECT_EQ(w.txtLibrary->text(), "$.00");
    w.cmdClearScreen_Click();
    EXPECT_EQ(w.txtTotal->text(), "");
    EXPECT_EQ(w.txtCounty->text(), "");
    EXPECT_EQ(w.txtPBillNo->text(), "");
    // The school total and its pay flag survive Clear Screen while the other boxes checked here
    // are emptied.
    EXPECT_EQ(w.txtSTotal->text(), "$200.00");
    EXPECT_EQ(w.txtSPayFlag->text(), "F");
    EXPECT_FALSE(w.cmdForward->isEnabled());
    EXPECT_FALSE(w.cmdPayment->isEnabled());
    // A period chosen after Clear Screen fills the boxes again from the last bill.
    w.optDiscount->setChecked(true);
    EXPECT_EQ(w.txtCounty->text(), "$98.00");
}

TEST_F(REBrowserTest, PaymentInfoLooksAtThePayFlags)
{
    reBill("    1", "C1", "A");
    reBill("    2", "C2", "B", {}, {}, {}, {{"CPayFlag", "X"}});
    frmREQueryIndividual& w = open();
    w.cmdSearch_Click();
    w.cmdPaymentInfo_Click();
    ASSERT_EQ(dialogs.texts(), QStringList{"There Has Been No Payment Made On This Account."});
    EXPECT_EQ(dialogs.shown()[0].title, "Query Taxpayers");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Exclamation);
    // Emptied so that index 0 below is the message for the second bill.
    dialogs.clear();
    w.cmdForward_Click();
    w.cmdPaymentInfo_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Payment Information");
    EXPECT_TRUE(dialogs.shown()[0].text.contains("exonerated"));
}

// Takes over the seeding and window clean-up of the real estate fixture. The inherited open()
// gives the real estate window, so a per capita test fetches its own.
class PCBrowserTest : public REBrowserTest
{
};

TEST_F(PCBrowserTest, StepsBeyondTheLastBillUntilTheOtherArrow)
{
    pcBill("    1", "P1", "ADAMS");
    pcBill("    2", "P2", "BAKER");
    frmPCQueryIndividual& w = windows().window<frmPCQueryIndividual>();
    w.Form_Activate();
    EXPECT_EQ(w.lblTwp->text(), "Township:");
    w.optFace->setChecked(true);
    w.cmdSearch_Click();
    EXPECT_EQ(w.txtPName->text(), "ADAMS");
    EXPECT_EQ(w.txtCPerCapita->text(), "$5.00");
    EXPECT_EQ(w.txtTotal->text(), "$15.00");
    // The first click reaches BAKER, the second steps beyond it with a message, and the third only
    // repeats the message.
    w.cmdForward_Click();
    w.cmdForward_Click();
    w.cmdForward_Click();
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"You have reached the end of the file", "You have reached the end of the file"}));
    EXPECT_EQ(w.txtPName->text(), "BAKER");
    // The position is beyond the last bill, so one step back lands on BAKER again, without a
    // message. The real estate window stays on its last bill instead, and there the same click
    // shows the bill before.
    w.cmdBackward_Click();
    EXPECT_EQ(w.txtPName->text(), "BAKER");
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

} // namespace

TEST_F(REBrowserTest, OptionClicksChooseTheirSearchType)
{
    frmREQueryIndividual& w = open();
    // Each row ties an option button to the frame and the input box of its criterion; for the map,
    // the first of its boxes is given.
    expectOptionClicksChooseTheirType(w, {{"control", w.optControl, w.fraControl, w.txtControl},
                                          {"bill", w.optBill, w.fraBill, w.txtBillNo},
                                          {"map", w.optMap, w.fraMap, w.txtMap3},
                                          {"name", w.optName, w.fraName, w.txtName}});
}
