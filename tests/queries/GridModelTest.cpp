/*
 * Checks the grid model over a query's rows, first alone and then inside a list window. The model
 * shows nothing until rows are bound and nothing again once they are unbound; in the window, a
 * search and a click in the grid both move the same current row.
 */
#include "QueryFixture.h"

#include "queries/QueryGridModel.h"
#include "queries/QueryLists.h"
#include "platform/WindowRegistry.h"
#include "queries/frmREQueryLK.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

class GridModelTest : public QueryTest
{
};

TEST_F(GridModelTest, ModelOverAListPassesTheModelTester)
{
    reBill("    1", "C1", "ADAMS", "0101", "001", "00001", {{"CPayFlag", "D"}});
    reBill("    2", "C2", "BAKER");
    const ListQuery q = reTaxpayerList(SearchType::Name);
    // Declared before the model, so the rows are destroyed after it and outlast the binding.
    ListRows rows(q.sql, q.columns, q.order);
    QueryGridModel model({{"BillNo", "Bill #", 651},
                          {"Face", "Face", 1100, Qt::AlignRight | Qt::AlignVCenter, GridAmount},
                          {"NoSuchColumn", "Missing"}});
    // Attached before bind so that it also watches the change from no rows to two; a breach of the
    // model rules ends the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    model.bind(&rows);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Face");
    EXPECT_EQ(model.cellText(1, "Bill #"), "    2");
    // The seeded face amounts add up: 100 + 50 + 200.
    EXPECT_EQ(model.cellText(0, "Face"), "350.00");
    // A column whose field the query does not return gives empty text instead of failing.
    EXPECT_EQ(model.cellText(0, "Missing"), "");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    model.unbind();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(GridModelTest, EnterInACriteriaBoxSearchesAndTheGridFollowsTheCurrentRow)
{
    reBill("    1", "C1", "ADAMS");
    reBill("    2", "C2", "BAKER");
    reBill("    3", "C3", "CARTER");
    // Enter presses the default button of a window the registry holds.
    frmREQueryLK& w = windows().show<frmREQueryLK>();
    w.Form_Activate();
    w.txtName->setText("b");
    QTest::keyClick(w.txtName, Qt::Key_Return);
    EXPECT_EQ(w.currentCell("Name"), "BAKER");
    EXPECT_EQ(w.dtgMasterList->currentIndex().row(), 1);
    // A row the collector clicks becomes the current row.
    w.dtgMasterList->setCurrentIndex(w.gridModel().index(2, 0));
    EXPECT_EQ(w.currentCell("Name"), "CARTER");
    // Typed characters of the bill box are capitals.
    w.cmdClearScreen_Click();
    w.optBill->setChecked(true);
    QTest::keyClicks(w.txtBillNo, "a7");
    EXPECT_EQ(w.txtBillNo->text(), "A7");
    // GridModelTest adds no clean-up of its own, so the test unloads what it showed.
    windows().unload(&w);
}

} // namespace
