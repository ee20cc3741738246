#include "CollectorHands.h"
#include "DataFileWaits.h"
#include "QueryFixture.h"
#include "ShownMainWindow.h"

#include "payments/frmPCReceivePayment.h"
#include "payments/frmREReceivePayment.h"
#include "platform/WindowRegistry.h"
#include "queries/frmPCQueryIndividual.h"
#include "queries/frmPCQueryLK.h"
#include "queries/frmPCQueryReceipts.h"
#include "queries/frmREQueryIndividual.h"
#include "queries/frmREQueryLK.h"
#include "queries/frmREQueryReceipts.h"
#include "receipts/ReprintReceiptWindow.h"
#include "receipts/frmPCReprintReceipt.h"
#include "receipts/frmREReprintReceipt.h"

#include <QTest>

#include <functional>

using namespace hands;

namespace {

// Three bills of each kind: DOE JOHN (101), DOE MARY (102), ROE JANE (103), with the rates the
// payment windows read.
class QueryByEvents : public QueryTest
{
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        seedRates();
        const char* names[] = {"DOE JOHN", "DOE MARY", "ROE JANE"};
        for (int i = 0; i < 3; ++i) {
            const QString billNo = QStringLiteral("  10%1").arg(i + 1);
            reBill(billNo, QStringLiteral("C10%1").arg(i + 1), QLatin1String(names[i]), "01", "002", "0003",
                   {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}, {"AdjFlag", " "}, {"CAddrFlag", " "}});
            pcBill(billNo, QStringLiteral("P10%1").arg(i + 1), QLatin1String(names[i]),
                   {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}, {"AdjFlag", " "}, {"CAddrFlag", " "}});
        }
    }
    void TearDown() override
    {
        windows().closeAllExcept();
        hands::settle();
        QueryTest::TearDown();
    }

    // A press on a row of a grid, as the mouse gives it.
    static void clickRow(QTableView* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        hands::settle();
    }

    struct Payment
    {
        QLineEdit* billNo;
        QLineEdit* name;
    };
    static Payment rePayment()
    {
        auto& w = windows().window<frmREReceivePayment>();
        return {w.txtBillNo, w.txtName};
    }
    static Payment pcPayment()
    {
        auto& w = windows().window<frmPCReceivePayment>();
        return {w.txtBillNo, w.txtName};
    }

    ShownMainWindow shown;
};

} // namespace

// A name typed and Search clicked puts the list on its first bill at or after the name; a row
// clicked is the bill that Receive Payment is handed.
TEST_F(QueryByEvents, TaxpayerListSearchedByKeysHandsTheClickedRowToReceivePayment)
{
    const struct
    {
        const char* name;
        std::function<TaxpayerListWindow&()> open;
        std::function<Payment()> payment;
    } cases[] = {
        {"real estate", []() -> TaxpayerListWindow& { return windows().show<frmREQueryLK>(); }, rePayment},
        {"per capita", []() -> TaxpayerListWindow& { return windows().show<frmPCQueryLK>(); }, pcPayment},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaxpayerListWindow& w = c.open();
        hands::settle();
        ASSERT_TRUE(w.optName->isChecked());
        clickAndType(w.txtName, "doe m");
        EXPECT_EQ(w.txtName->text(), "doe m");  // taken as typed; the search ignores case
        click(w.cmdSearch);
        EXPECT_EQ(w.currentCell("Name"), "DOE MARY");
        clickRow(w.dtgMasterList, 2);
        EXPECT_EQ(w.currentCell("Name"), "ROE JANE");
        click(w.cmdPayment);
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join("; ").toStdString();
        const Payment p = c.payment();
        EXPECT_EQ(p.billNo->text(), "  103");
        EXPECT_EQ(p.name->text(), "ROE JANE");
        windows().closeAllExcept();
        hands::settle();
    }
}

// A receipt number typed and Search clicked finds the receipt; Reprint hands it to the reprint
// window, ready to print.
TEST_F(QueryByEvents, ReceiptListSearchedByKeysHandsTheReceiptToReprint)
{
    for (const char* n : {"201407010001", "201407010002"}) {
        reReceipt(n, "  102", "DOE MARY", "2014-07-01",
                  {{"Control", "C102"}, {"County", 100.0}, {"CPayFlag", "F"}, {"Checknum", "CASH"}});
        pcReceipt(n, "  102", "DOE MARY", "2014-07-01",
                  {{"Control", "P102"}, {"CPerCapita", 5.0}, {"CPayFlag", "F"}, {"Checknum", "CASH"}});
    }
    const struct
    {
        const char* name;
        std::function<ReceiptListWindow&()> open;
        std::function<ReprintReceiptWindow&()> reprint;
    } cases[] = {
        {"real estate", []() -> ReceiptListWindow& { return windows().show<frmREQueryReceipts>(); },
         []() -> ReprintReceiptWindow& { return windows().window<frmREReprintReceipt>(); }},
        {"per capita", []() -> ReceiptListWindow& { return windows().show<frmPCQueryReceipts>(); },
         []() -> ReprintReceiptWindow& { return windows().window<frmPCReprintReceipt>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptListWindow& w = c.open();
        hands::settle();
        // The window opens with the receipt number search chosen and the cursor in its box.
        ASSERT_TRUE(w.optRecNum->isChecked());
        ASSERT_TRUE(w.txtRecNum->hasFocus());
        type(w.txtRecNum, "201407010002");
        click(w.cmdSearch);
        EXPECT_EQ(w.currentCell("Receipt Number"), "201407010002");
        click(w.cmdReprintReceipt);
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join("; ").toStdString();
        ReprintReceiptWindow& r = c.reprint();
        EXPECT_EQ(r.txtRecnum->text(), "201407010002");
        EXPECT_EQ(r.txtName->text(), "DOE MARY");
        EXPECT_TRUE(r.cmdPrint->isEnabled());
        windows().closeAllExcept();
        hands::settle();
    }
}

// A name typed and Search clicked shows the first bill under it; the forward arrow steps to the
// next, which Receive Payment is handed.
TEST_F(QueryByEvents, BrowserSearchedByKeysStepsAndHandsTheBillShownToReceivePayment)
{
    const struct
    {
        const char* name;
        std::function<TaxpayerBrowserWindow&()> open;
        std::function<Payment()> payment;
    } cases[] = {
        {"real estate", []() -> TaxpayerBrowserWindow& { return windows().show<frmREQueryIndividual>(); }, rePayment},
        {"per capita", []() -> TaxpayerBrowserWindow& { return windows().show<frmPCQueryIndividual>(); }, pcPayment},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaxpayerBrowserWindow& w = c.open();
        hands::settle();
        ASSERT_TRUE(w.optName->isChecked());
        clickAndType(w.txtName, "doe");
        click(w.cmdSearch);
        EXPECT_EQ(w.txtPBillNo->text(), "  101");
        EXPECT_EQ(w.txtPName->text(), "DOE JOHN");
        click(w.cmdForward);
        EXPECT_EQ(w.txtPBillNo->text(), "  102");
        click(w.cmdPayment);
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join("; ").toStdString();
        const Payment p = c.payment();
        EXPECT_EQ(p.billNo->text(), "  102");
        EXPECT_EQ(p.name->text(), "DOE MARY");
        windows().closeAllExcept();
        hands::settle();
    }
}

// Payment Information decides from the bill's pay flags as stored: one blank is no payment, and a
// value beyond the table (two blanks, a lower-case letter) is told in words, not trimmed into a blank.
TEST_F(QueryByEvents, BrowserPaymentInformationJudgesThePayFlagsAsStored)
{
    const QString kept = QStringLiteral(" The program does not change such a value: Verify Data Integrity names it, "
                                        "to be corrected before this is done again.");
    const struct
    {
        const char* column;
        const char* flag;
        const char* told;
    } cases[] = {
        {"CPayFlag", " ", "There Has Been No Payment Made On This Account."},
        {"CPayFlag", "", "There Has Been No Payment Made On This Account."},
        {"CPayFlag", "  ", "The table LKMaster holds a CPayFlag of '  ' in bill 101; the program's CPayFlag holds D, F, "
                           "P, X or a blank."},
        {"CPayFlag", "p", "The table LKMaster holds a CPayFlag of 'p' in bill 101; the program's CPayFlag holds D, F, "
                          "P, X or a blank."},
        // The installments' flags are the bill's pay flags as much as the bodies'.
        {"Pay1Flag", "F ", "The table LKMaster holds a Pay1Flag of 'F ' in bill 101; the program's Pay1Flag holds F, P "
                           "or a blank."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " '" + c.flag + "'");
        database.exec(QStringLiteral("Update LKMaster set CPayFlag = ' ', Pay1Flag = ' ' where BillNo = '  101'"));
        database.exec(QStringLiteral("Update LKMaster set %1 = '%2' where BillNo = '  101'").arg(c.column, c.flag));
        TaxpayerBrowserWindow& w = windows().show<frmREQueryIndividual>();
        hands::settle();
        clickAndType(w.txtName, "doe");
        click(w.cmdSearch);
        ASSERT_EQ(w.txtPBillNo->text(), "  101");
        dialogs.clear();
        click(w.cmdPaymentInfo);
        const QString told = QString::fromLatin1(c.told);
        EXPECT_EQ(dialogs.texts(), QStringList{told.startsWith(QLatin1String("The table")) ? told + kept : told});
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Query Taxpayers");
        dialogs.clear();
        windows().closeAllExcept();
        hands::settle();
    }
}

// The taxpayer list chosen from the menu, and searched, while another program keeps readers out
// of the data file (another copy's restore, a long run's commit): each waits in the wait window
// and goes on once the other program lets go; the opening stopped, the program says why.
TEST_F(QueryByEvents, AListOpenedAndSearchedWhileAnotherProgramKeepsReadersOutWaitsForIt)
{
    QAction* menu = shown.main.menuEntry(QStringLiteral("mnuREQueryLK"));
    ASSERT_NE(menu, nullptr);
    const UnderHold stopped = underExclusiveHold(
        database.dataFile(), database.folder(), [&] { menu->trigger(); }, [](frmMessage& m) { click(m.cmdStopWaiting); });
    EXPECT_TRUE(stopped.shownWhileHeld);
    EXPECT_TRUE(stopped.endedWhileHeld);
    EXPECT_EQ(dialogs.texts(), QStringList{WaitStoppedText});
    windows().closeAllExcept();
    hands::settle();

    const UnderHold opened = underExclusiveHold(database.dataFile(), database.folder(), [&] {
        menu->trigger();
        hands::settle();
    });
    EXPECT_TRUE(opened.shownWhileHeld);
    ASSERT_TRUE(windows().isLoaded<frmREQueryLK>());
    TaxpayerListWindow& list = windows().window<frmREQueryLK>();
    clickAndType(list.txtName, "doe m");
    const UnderHold searched = underExclusiveHold(database.dataFile(), database.folder(), [&] { click(list.cmdSearch); });
    EXPECT_TRUE(searched.shownWhileHeld);
    EXPECT_EQ(list.currentCell("Name"), "DOE MARY");
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_FALSE(windows().isLoaded<frmMessage>());
}
