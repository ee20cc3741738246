/*
 * Drives the real estate list window on its own, outside the window registry, from loading through
 * searching, paging and requerying to its messages. A search does not filter: it lists the bills
 * together with the names from their address changes, in the order of the chosen search type, and
 * stands on the first row at or after the typed value, or on the last row if there is none. That
 * criterion is kept, and a requery uses it again to choose the row. Once a search has run, the
 * criteria stay locked until Clear Screen, so tests that search repeatedly go through the search
 * helper.
 */
#include "QueryFixture.h"

#include "platform/ProgramState.h"
#include "queries/frmREQueryLK.h"

#include "Captions.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class REQueryLKTest : public QueryTest
{
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        w = std::make_unique<frmREQueryLK>();
        // Nothing shows the window here, so its load and activate handlers are called by hand, in
        // the order in which an opening window needs them.
        w->Form_Load();
        w->Form_Activate();
    }
    void TearDown() override
    {
        // Destroyed before the base class resets the program state that the window works with.
        w.reset();
        QueryTest::TearDown();
    }
    // Clear Screen comes first because a previous search leaves the options and frames disabled.
    // The text is set through a callback so that it is entered after the clearing and after the
    // option is chosen; text set before the call could be lost.
    void search(QRadioButton* option, const std::function<void()>& type)
    {
        w->cmdClearScreen_Click();
        option->setChecked(true);
        type();
        w->cmdSearch_Click();
    }
    QString currentName() const { return w->currentCell(QStringLiteral("Name")); }

    std::unique_ptr<frmREQueryLK> w;
};

TEST_F(REQueryLKTest, LoadsReadyForANameSearch)
{
    EXPECT_TRUE(REQueryOpen);
    EXPECT_TRUE(w->optName->isChecked());
    EXPECT_TRUE(w->fraName->isEnabled());
    EXPECT_FALSE(w->fraBill->isEnabled());
    EXPECT_FALSE(w->cmdPayment->isEnabled());
    EXPECT_FALSE(w->cmdPaymentInfo->isEnabled());
    EXPECT_EQ(w->windowTitle(), "Query Levykeep Master File");
    w->Form_Unload();
    EXPECT_FALSE(REQueryOpen);
}

TEST_F(REQueryLKTest, ListsBillsUnderEveryNameAndMapTheyCarried)
{
    reBill("    1", "C00001", "ADAMS JOHN", "0101", "001", "00001", {{"CPayFlag", "D"}});
    reBill("    2", "C00002", "BAKER MARY", "0101", "002", "00001");
    reAddress("    1", "C00001", "ZIMMER PAUL", "0101", "001", "00001");  // new owner: one more row
    reAddress("    2", "C00002", "BAKER MARY", "0101", "002", "00001");   // mailing address only: no row
    reAddress("    9", "C00009", "NOBODY", "0909", "009", "00009");       // bill missing: not listed
    reAddress("    1", "C00001", "ZIMMER PAUL", "0101", "001", "00001", 2);  // the same change again: no row
    // With nothing typed the list stands on its first row, but it still holds the rows of both
    // bills: two bills and one new owner make three.
    w->cmdSearch_Click();
    ASSERT_NE(w->list(), nullptr);
    ASSERT_EQ(w->list()->recordCount(), 3);
    const auto& m = w->gridModel();
    EXPECT_EQ(m.cellText(0, "Name"), "ADAMS JOHN");
    EXPECT_EQ(m.cellText(1, "Name"), "BAKER MARY");
    EXPECT_EQ(m.cellText(2, "Name"), "ZIMMER PAUL");
    // Amounts and flags of the address row come from the bill as billed.
    EXPECT_EQ(m.cellText(2, "Bill #"), "    1");
    // 100 + 50 + 200 face and 98 + 49 + 196 discount, the defaults in reBill.
    EXPECT_EQ(m.cellText(2, "Face"), "350.00");
    EXPECT_EQ(m.cellText(2, "Discount"), "343.00");
    EXPECT_EQ(m.cellText(2, "C Pd"), "D");
}

TEST_F(REQueryLKTest, EachSearchTypePositionsOnItsRow)
{
    // Name order and control order differ on purpose. In name order the first control at or after
    // C003 would be C00700 of bill 7, so finding bill 12 shows that a control search goes by
    // control. Names are stored in mixed case so that a comparison that minds case would miss
    // baker mary.
    reBill("    7", "C00700", "Adams John", "0100", "001", "00001");
    reBill("   12", "C00300", "baker mary", "0100", "002", "00001");
    reBill("  100", "C00500", "CARTER ANN", "1234", "1", "");
    reBill("A0007", "C00100", "DAVIS TOM", "2000", "001", "00001");
    // Pointers to members keep the table free of a particular window; they are applied to w in the
    // loop below.
    const struct {
        const char* name;
        QRadioButton* frmREQueryLK::*option;
        QLineEdit* frmREQueryLK::*box;
        const char* typed;
        const char* expectedBill;
    } cases[] = {
        {"name in small letters", &frmREQueryLK::optName, &frmREQueryLK::txtName, "BAKER", "   12"},
        {"name between two", &frmREQueryLK::optName, &frmREQueryLK::txtName, "bz", "  100"},
        {"empty name: first row", &frmREQueryLK::optName, &frmREQueryLK::txtName, "", "    7"},
        {"name beyond the last: last row", &frmREQueryLK::optName, &frmREQueryLK::txtName, "ZZZ", "A0007"},
        {"bill 12 with its leading blanks", &frmREQueryLK::optBill, &frmREQueryLK::txtBillNo, "12", "   12"},
        {"bill 13: the next higher", &frmREQueryLK::optBill, &frmREQueryLK::txtBillNo, "13", "  100"},
        {"added bill typed small", &frmREQueryLK::optBill, &frmREQueryLK::txtBillNo, "a0007", "A0007"},
        {"control", &frmREQueryLK::optControl, &frmREQueryLK::txtControl, "C003", "   12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // unique_ptr has no ->* operator, so the plain pointer is needed to apply the member
        // pointers.
        search(w.get()->*c.option, [&] { (w.get()->*c.box)->setText(QString::fromUtf8(c.typed)); });
        EXPECT_EQ(w->currentCell("Bill #"), c.expectedBill);
    }
    // The bill box keeps the stored form after the search.
    search(w->optBill, [&] { w->txtBillNo->setText("12"); });
    EXPECT_EQ(w->txtBillNo->text(), "   12");
}

TEST_F(REQueryLKTest, MapSearchFitsThePartsIntoOneKey)
{
    reBill("    1", "C1", "ONE", "1234", "1  ", "     ");
    reBill("    2", "C2", "TWO", "1234", "1  ", "00001");
    reBill("    3", "C3", "THREE", "1234", "567", "89013");
    // The key has fixed widths of 4, 3 and 5 characters. The fifth digit of 12345 is dropped, 1 is
    // filled up with two blanks, and the part left empty counts as five blanks, which makes twelve
    // characters.
    search(w->optMap, [&] {
        w->txtMap3->setText("12345");
        w->txtMap4->setText("1");
    });
    // 1234 + "1  " + five blanks: the bill whose stored parts are exactly 1234 and 1.
    EXPECT_EQ(w->findCriteria().value, "12341       ");
    EXPECT_EQ(w->currentCell("Bill #"), "    1");
    search(w->optMap, [&] {
        w->txtMap3->setText("1234");
        w->txtMap4->setText("567");
        w->txtMap5->setText("89012");
    });
    // No bill has 89012 as its last part, so the search stands on the next higher key, 1234 567
    // 89013.
    EXPECT_EQ(w->currentCell("Bill #"), "    3");
}

TEST_F(REQueryLKTest, ForwardAndBackwardMove250RowsAndStopAtTheEnds)
{
    manyReBills(400);
    search(w->optBill, [&] { w->txtBillNo->setText("300"); });
    // Rows count from 0 and the bills run from 1 without gaps, so bill 300 is row 299.
    EXPECT_EQ(w->currentRow(), 299);
    w->cmdForward_Click();  // 100 rows after it
    EXPECT_EQ(w->currentRow(), 399);
    // The step is taken from the row actually reached: 399 - 250 = 149, not back to 299. The next
    // step back would pass the start and stops at row 0.
    w->cmdBackward_Click();
    EXPECT_EQ(w->currentRow(), 149);
    w->cmdBackward_Click();
    EXPECT_EQ(w->currentRow(), 0);
    w->cmdForward_Click();
    // Row 0 + 250 is row 250, which holds bill 251.
    EXPECT_EQ(w->currentCell("Bill #"), "  251");
}

TEST_F(REQueryLKTest, SearchLocksTheCriteriaUntilClearScreen)
{
    reBill("    1", "C1", "ONE");
    w->cmdSearch_Click();
    EXPECT_FALSE(w->cmdSearch->isEnabled());
    EXPECT_FALSE(w->optBill->isEnabled());
    EXPECT_FALSE(w->fraName->isEnabled());
    EXPECT_TRUE(w->cmdPaymentInfo->isEnabled());
    w->cmdClearScreen_Click();
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    EXPECT_TRUE(w->optBill->isEnabled());
    EXPECT_TRUE(w->fraName->isEnabled());
    EXPECT_FALSE(w->cmdPaymentInfo->isEnabled());
    EXPECT_FALSE(w->listShown());
}

TEST_F(REQueryLKTest, ReQueryShowsNewFlagsAtTheRowTheSearchOpenedOn)
{
    // Never opened: nothing happens.
    w->Query_ReQuery();
    // The list does not exist until the first search, so a requery has to cope with a null list.
    EXPECT_EQ(w->list(), nullptr);

    reBill("    1", "C1", "ADAMS");
    reBill("    2", "C2", "BAKER");
    reBill("    3", "C3", "CARTER");
    search(w->optName, [&] { w->txtName->setText("BA"); });
    // Fewer than 250 rows follow, so this stops on the last one. Standing away from BAKER shows
    // that the requery returns to the row the search found, not to the current one.
    w->cmdForward_Click();
    EXPECT_EQ(currentName(), "CARTER");
    database.exec("Update LKMaster set CPayFlag = 'F' where BillNo = '    2'");
    w->Query_ReQuery();
    EXPECT_EQ(currentName(), "BAKER");
    EXPECT_EQ(w->currentCell("C Pd"), "F");
}

TEST_F(REQueryLKTest, ReQueryThatFindsNoRowStandsOnTheLast)
{
    reBill("    1", "C1", "ADAMS");
    reBill("    2", "C2", "BAKER");
    search(w->optName, [&] { w->txtName->setText("BAKER"); });
    database.exec("Delete from LKMaster where BillNo = '    2'");
    w->Query_ReQuery();
    // No name at or after BAKER is left, so the last row is taken. A row is still current, which
    // is why the payment button stays enabled.
    EXPECT_EQ(currentName(), "ADAMS");
    EXPECT_TRUE(w->cmdPayment->isEnabled());
}

TEST_F(REQueryLKTest, EmptyBillFileShowsAnEmptyListWithNothingToHandOver)
{
    w->cmdSearch_Click();
    // After a search the list exists even with no rows, unlike before the first search, when it is
    // null.
    ASSERT_NE(w->list(), nullptr);
    EXPECT_EQ(w->list()->recordCount(), 0);
    EXPECT_FALSE(w->cmdPayment->isEnabled());
    EXPECT_FALSE(w->cmdPaymentInfo->isEnabled());
    // The handlers are called directly because a disabled button ignores click(). Each has to
    // notice by itself that there is no current row and return without a message.
    w->cmdPayment_Click();
    w->cmdPaymentInfo_Click();
    w->cmdForward_Click();
    w->Query_ReQuery();
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(REQueryLKTest, PaymentInfoWithoutPaymentsSaysSo)
{
    reBill("    1", "C1", "ADAMS");
    w->cmdSearch_Click();
    w->cmdPaymentInfo_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Payment Information");
    EXPECT_EQ(dialogs.shown()[0].text, "There have been no payments made on this account");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Information);
}

TEST_F(REQueryLKTest, MissingMunicipalityRowIsNamedAndTheListStillWorks)
{
    // The fixture's own window loaded while the row still existed, so a second window is loaded
    // after the deletion to meet the missing row.
    database.exec("Delete from tbl_TwpBoro");
    reBill("    1", "C1", "ADAMS");
    frmREQueryLK other;
    other.Form_Load();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Query Levykeep Master File");
    EXPECT_EQ(dialogs.shown()[0].text, "The data file is missing the municipality row (tbl_TwpBoro).");
    other.Form_Activate();
    other.cmdSearch_Click();
    EXPECT_EQ(other.currentCell("Name"), "ADAMS");
}

TEST_F(REQueryLKTest, PrintScreenWithoutALetterPrinterSaysSo)
{
    // The fixture assigns no printer, so the message is the expected result without further
    // preparation.
    w->cmdPrintScreen_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Error");
    EXPECT_EQ(dialogs.shown()[0].text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(dialogs.shown()[0].icon, DialogIcon::Critical);
}

} // namespace

namespace {

// The list as the grid shows it: bill number, name and county flag of each row.
QStringList shownRows(const frmREQueryLK& w)
{
    QStringList rows;
    // gridModel() cannot be called on a const window; the cast serves only to read cells.
    auto& m = const_cast<frmREQueryLK&>(w).gridModel();
    for (int r = 0; r < m.rowCount(); ++r)
        rows << m.cellText(r, "Bill #") + "|" + m.cellText(r, "Name") + "|" + m.cellText(r, "C Pd");
    return rows;
}

} // namespace

// After a posting only the bill's rows are read again: the bill and its address-change row show
// the new flags, a row whose name changed moves to its place, the rest stays as read, and the
// list stands again on the first row that meets the search.
TEST_F(REQueryLKTest, RequeryOfOneBillRereadsOnlyItsRows)
{
    reBill("    1", "C00001", "ADAMS JOHN", "0101", "001", "00001");
    reBill("    2", "C00002", "BAKER MARY", "0101", "002", "00001");
    reBill("    3", "C00003", "CARTER ANN", "0101", "003", "00001");
    reAddress("    1", "C00001", "ZIMMER PAUL", "0101", "001", "00001");
    search(w->optName, [&] { w->txtName->setText("B"); });
    ASSERT_EQ(currentName(), "BAKER MARY");
    EXPECT_EQ(shownRows(*w), (QStringList{"    1|ADAMS JOHN|", "    2|BAKER MARY|", "    3|CARTER ANN|",
                                          "    1|ZIMMER PAUL|"}));

    // Another program's change to bill 3 is not read: only bill 1 is.
    database.exec("Update LKMaster set CPayFlag = 'F' where BillNo = '    1'");
    database.exec("Update LKMaster set CPayFlag = 'D' where BillNo = '    3'");
    // The bill number is passed in its stored form, five characters with leading blanks.
    w->Query_ReQuery("    1");
    EXPECT_EQ(shownRows(*w), (QStringList{"    1|ADAMS JOHN|F", "    2|BAKER MARY|", "    3|CARTER ANN|",
                                          "    1|ZIMMER PAUL|F"}));
    EXPECT_EQ(currentName(), "BAKER MARY");

    // A bill whose name changed takes its place in the name order.
    database.exec("Update LKMaster set Name = 'BROWN ALICE' where BillNo = '    1'");
    w->Query_ReQuery("    1");
    // Only the bill's own row moves, from before BAKER to after it. The address row takes its name
    // from the address change, so it stays ZIMMER PAUL at the end while still showing the bill's
    // flag.
    EXPECT_EQ(shownRows(*w), (QStringList{"    2|BAKER MARY|", "    1|BROWN ALICE|F", "    3|CARTER ANN|",
                                          "    1|ZIMMER PAUL|F"}));
    // BROWN ALICE now meets the search for B as well, but BAKER MARY comes before it and remains
    // the first match.
    EXPECT_EQ(currentName(), "BAKER MARY");

    // The whole list again, as the windows without a bill ask for it.
    w->Query_ReQuery();
    // Row 2 is CARTER ANN. The D stored for bill 3 before the first requery shows only now,
    // because the two requeries of bill 1 left that row as it was read.
    EXPECT_EQ(w->gridModel().cellText(2, "C Pd"), "D");
}

// The row a search finds is wholly in view, not cut off at the grid's lower edge.
TEST_F(REQueryLKTest, FoundRowIsFullyInView)
{
    manyReBills(500);
    // In the program's fonts and inside the main window's work area, as the collector sees it.
    ProgramFonts fonts;
    QMdiArea area;
    area.resize(1400, 1000);
    area.show();
    // Replaces the window from SetUp, which was built before the program's fonts were in place;
    // row heights depend on the font.
    w = std::make_unique<frmREQueryLK>();
    w->Form_Load();
    w->Form_Activate();
    // The work area wraps the window in a subwindow that becomes its parent and would delete it as
    // a child, while w owns it too. Resetting w before the area is destroyed keeps it from being
    // deleted twice.
    area.addSubWindow(w.get());
    w->show();
    // The jumps go down from the top, back up, almost to the end and then to the very first row,
    // so that scrolling is tried in both directions and at the edges.
    for (const char* name : {"OWNER 00250", "OWNER 00031", "OWNER 00499", "OWNER 00001"}) {
        SCOPED_TRACE(name);
        search(w->optName, [&] { w->txtName->setText(name); });
        // Lets pending layout and scroll events run, since the rectangles read below depend on
        // them.
        QCoreApplication::processEvents();
        ASSERT_EQ(currentName(), name);
        const QModelIndex found = w->dtgMasterList->currentIndex();
        const QRect row = w->dtgMasterList->visualRect(found);
        const QRect view = w->dtgMasterList->viewport()->rect();
        // Only the top and bottom of the current cell's left edge are tested, because the height
        // is what matters here; a column wider than the view does not fail the test.
        // QRect::bottom() is the last pixel row inside the cell, so a row that ends exactly at the
        // edge passes.
        EXPECT_TRUE(view.contains(row.topLeft()) && view.contains(QPoint(row.left(), row.bottom())))
            << "row " << row.top() << "-" << row.bottom() << " in view 0-" << view.bottom();
    }
    w.reset();  // before the work area that holds it
}

TEST_F(REQueryLKTest, OptionClicksChooseTheirSearchType)
{
    // Name is checked from loading on, so it is clicked last, when the click really changes the
    // option. A map search has three boxes, and the focus is expected in the first.
    expectOptionClicksChooseTheirType(*w, {{"control", w->optControl, w->fraControl, w->txtControl},
                                           {"map", w->optMap, w->fraMap, w->txtMap3},
                                           {"bill", w->optBill, w->fraBill, w->txtBillNo},
                                           {"name", w->optName, w->fraName, w->txtName}});
}
