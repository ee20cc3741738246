/*
 * Drives the real estate and per capita receipt query windows against rows inserted by each test,
 * then reads back the grid cells, the button states and the recorded dialogs. The real estate
 * fixture opens its window before a test inserts anything, so those tests also depend on a search
 * reading the table when it runs. The per capita tests create their own windows. Program-wide open
 * flags are shared state, checked on both Form_Unload and destruction.
 */
#include "QueryFixture.h"

#include "platform/ProgramState.h"
#include "queries/frmPCQueryReceipts.h"
#include "queries/frmREQueryReceipts.h"

namespace {

class REReceiptListTest : public QueryTest
{
protected:
    void SetUp() override
    {
        // The base fixture must be up before the window is built, and TearDown undoes this in
        // reverse, destroying the window while the base fixture still stands.
        QueryTest::SetUp();
        w = std::make_unique<frmREQueryReceipts>();
        w->Form_Load();
        w->Form_Activate();
    }
    void TearDown() override
    {
        w.reset();
        QueryTest::TearDown();
    }
    void search(QRadioButton* option, QLineEdit* box, const QString& typed)
    {
        // Clearing has to come before typing because it empties search boxes; the map test relies
        // on that for txtMap5. It keeps the chosen search type, so the option is set each time.
        w->cmdClearScreen_Click();
        // setChecked emits toggled but not clicked, so a handler tied to clicked does not run
        // here.
        option->setChecked(true);
        box->setText(typed);
        w->cmdSearch_Click();
    }
    std::unique_ptr<frmREQueryReceipts> w;
};

TEST_F(REReceiptListTest, PaymentIsTheSumOfTheAmountsAndVoidsStayListed)
{
    // Paid at discount: face 100 + 50 less the discount differences 2 and 1.
    reReceipt("201405150001", "    1", "ADAMS", "2014-05-15",
              {{"County", 100.0}, {"DCounty", -2.0}, {"Twp", 50.0}, {"DTwp", -1.0}, {"CPayFlag", "D"}});
    // 1234.00 + 0.50 gives $1,234.50: a void date fills the Voided column but neither hides the
    // row nor zeroes its payment.
    reReceipt("201405150002", "    2", "BAKER", "2014-05-15",
              {{"School", 1234.0}, {"PSchool", 0.5}, {"VDate", "2014-05-20"}});
    EXPECT_TRUE(REReceiptQueryOpen);
    EXPECT_TRUE(w->fraRecNum->isEnabled());
    // Nothing is chosen or typed: a fresh window searches by receipt number, and an empty number
    // starts at the first receipt.
    w->cmdSearch_Click();
    const auto& m = w->gridModel();
    EXPECT_EQ(m.cellText(0, "Payment"), "$147.00");
    EXPECT_EQ(m.cellText(0, "Voided"), "");
    EXPECT_EQ(m.cellText(0, "Date"), "05/15/2014");
    EXPECT_EQ(m.cellText(1, "Payment"), "$1,234.50");
    EXPECT_EQ(m.cellText(1, "Voided"), "05/20/2014");
    EXPECT_TRUE(w->cmdForward->isEnabled());
    // Called by hand so the flag can be checked while the window still exists; TearDown destroys
    // it afterwards, so unloading must not make destruction fail.
    w->Form_Unload();
    EXPECT_FALSE(REReceiptQueryOpen);
}

TEST_F(REReceiptListTest, EachSearchTypePositionsOnItsReceipt)
{
    // Receipt order differs from name order. For "baker", the first name not below it in receipt
    // order would be CARTER ANN, so reaching 201401050002 requires ordering by name and ignoring
    // case.
    reReceipt("201401030001", "    3", "CARTER ANN", "2014-01-03", {{"Control", "C300"}});
    reReceipt("201401050001", "    1", "adams john", "2014-01-05", {{"Control", "C100"}});
    reReceipt("201401050002", "    2", "BAKER MARY", "2014-01-05", {{"Control", "C200"}});
    reReceipt("201402010001", "    4", "DAVIS TOM", "2014-02-01", {{"Control", "C400"}});
    const struct {
        const char* name;
        // Pointers to members keep the table free of any one window; the loop applies them through
        // w.get(), since unique_ptr has no ->* operator.
        QRadioButton* frmREQueryReceipts::*option;
        QLineEdit* frmREQueryReceipts::*box;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"receipt number", &frmREQueryReceipts::optRecNum, &frmREQueryReceipts::txtRecNum, "2014010500", "201401050001"},
        {"empty receipt number: first", &frmREQueryReceipts::optRecNum, &frmREQueryReceipts::txtRecNum, "", "201401030001"},
        {"beyond the last: last", &frmREQueryReceipts::optRecNum, &frmREQueryReceipts::txtRecNum, "9", "201402010001"},
        {"date: first of the day in receipt order", &frmREQueryReceipts::optDate, &frmREQueryReceipts::txtDate, "1/5/2014", "201401050001"},
        {"date after the last: last", &frmREQueryReceipts::optDate, &frmREQueryReceipts::txtDate, "03/01/2014", "201402010001"},
        {"name in small letters", &frmREQueryReceipts::optName, &frmREQueryReceipts::txtName, "baker", "201401050002"},
        {"name in capitals finds the small one", &frmREQueryReceipts::optName, &frmREQueryReceipts::txtName, "ADAMS", "201401050001"},
        {"control", &frmREQueryReceipts::optControl, &frmREQueryReceipts::txtControl, "C3", "201401030001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        search(w.get()->*c.option, w.get()->*c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(w->currentCell("Receipt Number"), c.expected);
    }
    // Landing on a later receipt, or on the last one when the value is past the end, gives no
    // message for these types.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(REReceiptListTest, BadDateAndEmptyFileAreRefused)
{
    // The table is empty here, yet both bad dates are reported as such: the date is checked before
    // the lack of receipts. An empty date is refused, while an empty receipt number is accepted.
    search(w->optDate, w->txtDate, "13/45/2014");
    search(w->optDate, w->txtDate, "");
    search(w->optRecNum, w->txtRecNum, "");
    // ASSERT stops the test here if a dialog is lacking, because the lines below index into the
    // list.
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].text, "Invalid Date");
    EXPECT_EQ(dialogs.shown()[0].title, "Search By Date");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
    EXPECT_EQ(dialogs.shown()[1].text, "Invalid Date");
    EXPECT_EQ(dialogs.shown()[2].text, "There are no receipts in the receipts file.");
    EXPECT_EQ(dialogs.shown()[2].title, "Query Receipts");
    EXPECT_EQ(dialogs.shown()[2].icon, DialogIcon::Exclamation);
    // Still ready to search.
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    EXPECT_FALSE(w->cmdVoidReceipt->isEnabled());
}

TEST_F(REReceiptListTest, MapSearchWarnsWhenNotAnExactMatch)
{
    reReceipt("201401050001", "    1", "A", "2014-01-05", {{"Map3", "1234"}, {"Map4", "567"}, {"Map5", "89011"}});
    reReceipt("201401050002", "    2", "B", "2014-01-05", {{"Map3", "1234"}, {"Map4", "567"}, {"Map5", "89013"}});
    w->optMap->setChecked(true);
    w->txtMap3->setText("1234");
    w->txtMap4->setText("567");
    w->txtMap5->setText("89012");
    // 89012 lies between the two stored values, so the search settles on the next higher one,
    // 89013, and warns.
    w->cmdSearch_Click();
    EXPECT_EQ(w->currentCell("Receipt Number"), "201401050002");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Query By Map Number");
    EXPECT_EQ(dialogs.shown()[0].text,
              "This map number is NOT an exact match of what you have entered in the map number criteria field.");
    dialogs.clear();
    w->cmdClearScreen_Click();
    EXPECT_TRUE(w->optMap->isChecked());
    w->txtMap3->setText("1234");
    w->txtMap4->setText("567");
    // With txtMap5 left blank, the first receipt under 1234 and 567 counts as a match, so there is
    // no warning.
    w->cmdSearch_Click();
    EXPECT_EQ(w->currentCell("Receipt Number"), "201401050001");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(REReceiptListTest, ReQueryAfterAVoidShowsTheVoidDate)
{
    reReceipt("201401050001", "    1", "A", "2014-01-05");
    reReceipt("201401050002", "    2", "B", "2014-01-05");
    reReceipt("201401050003", "    3", "C", "2014-01-05");
    search(w->optRecNum, w->txtRecNum, "201401050002");
    w->cmdForward_Click();
    // The void date is written straight to the database, so the grid can show it only if
    // Query_ReQuery reads the rows again. It must also end on the receipt searched for, despite
    // the cmdForward click.
    database.exec("Update LKReceipt set VDate = '2014-06-01' where Recnum = '201401050002'");
    w->Query_ReQuery();
    EXPECT_EQ(w->currentCell("Receipt Number"), "201401050002");
    EXPECT_EQ(w->currentCell("Voided"), "06/01/2014");
}

TEST(ReceiptListOpenFlag, ClosingThePerCapitaListClearsItsFlag)
{
    // A plain TEST has no fixture to reset the global flags, so it does so itself. Form_Unload is
    // not called: leaving the inner scope must clear the flag.
    ResetProgramState();
    {
        frmPCQueryReceipts w;
        w.Form_Load();
        EXPECT_TRUE(PCReceiptQueryOpen);
        EXPECT_EQ(w.windowTitle(), "Query Per Capita Tax Receipts");
    }
    EXPECT_FALSE(PCReceiptQueryOpen);
}

class PCReceiptListTest : public QueryTest
{
};

TEST_F(PCReceiptListTest, PaymentSumsPerCapitaAndOccupationOfAllBodies)
{
    // 5.00 + 2.50 - 0.10 + 5.00 + 10.00 + 1.00 = 23.40; columns not given add nothing.
    pcReceipt("201401050001", "    1", "ADAMS", "2014-01-05",
              {{"CPerCapita", 5.0}, {"COccupation", 2.5}, {"DCPerCapita", -0.1}, {"TPerCapita", 5.0},
               {"SOccupation", 10.0}, {"PSOccupation", 1.0}, {"VDate", "2014-02-01"}});
    frmPCQueryReceipts w;
    w.Form_Load();
    w.Form_Activate();
    w.cmdSearch_Click();
    EXPECT_EQ(w.currentCell("Payment"), "$23.40");
    EXPECT_EQ(w.currentCell("Voided"), "02/01/2014");
}

} // namespace

TEST_F(REReceiptListTest, OptionClicksChooseTheirSearchType)
{
    // Receipt number is already on in a fresh window, so it stands last, where a list worked in
    // order reaches it from another type.
    expectOptionClicksChooseTheirType(*w, {{"date", w->optDate, w->fraDate, w->txtDate},
                                           {"name", w->optName, w->fraName, w->txtName},
                                           {"control", w->optControl, w->fraControl, w->txtControl},
                                           {"map", w->optMap, w->fraMap, w->txtMap3},
                                           {"receipt", w->optRecNum, w->fraRecNum, w->txtRecNum}});
}
