/*
 * Checks the menu bar as the main window builds it, without running start-up or opening a data
 * file. The tree of actions is flattened into a list, each action with its depth, and compared
 * position by position with a table written out by hand. That comparison covers caption,
 * visibility, enabled state, shortcut and lookup by name. Two smaller tests look at how handlers
 * relate to the enabled state, and at the entries that sit on the bar without a menu of their own.
 */
#include "app/frmLevykeep.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// The menu bar as the collector sees it: level, name, caption, and H (hidden) / D (disabled).
// Written out here on its own, so that a slip in the program's table shows.
struct Expected {
    // Depth in the tree: 0 is the bar itself, and each submenu adds one.
    int level;
    const char* name;
    // Compared in full, including the & before the access key and the blanks at the end of the
    // bar's captions. A lone "-" means a separator, for which the text is not compared.
    const char* caption;
    // Letters may be combined: "HD" is an entry that is hidden and would still be disabled if it
    // were shown. Empty means visible and not held disabled.
    const char* flags;
};

// The rows stand in the order in which the tree is walked: an entry, then everything below it,
// then its next neighbour. Receipts For Deposit at level 2, for example, is followed by its three
// orders at level 3 before the list returns to level 2. Separators have rows too. An entry added
// to the program needs its row at the same place, or the ones after it no longer line up.
const Expected expectedMenu[] = {
    {0, "mnuRealEstate", "&Real Estate     ", ""},
    {1, "mnuREPayments", "&Payments", ""},
    {2, "mnuREPaymentsReceivePayments", "&Receive Payment", ""},
    {2, "mnuREPaymentsAdjustTaxBill", "&Adjust Tax Bill", ""},
    {2, "mnuREPaymentsChangeAddress", "&Change Address", ""},
    {2, "mnuREPaymentsVoidReceipt", "&Void Receipt", ""},
    {2, "mnuREPaymentsDash1", "-", ""},
    {2, "mnuREPaymentsReprintReceipt", "Re&print Receipt", ""},
    {2, "mnuREPaymentsDash2", "-", "H"},
    {2, "mnuREPaymentsMortgageCompanies", "&Update From Mortgage Companies", "H"},
    {1, "mnuREQuery", "&Query", ""},
    {2, "mnuREQueryLK", "&Query Taxpayers", ""},
    {2, "mnuREQueryIndividual", "Query &Individual Taxpayer", ""},
    {2, "mnuREQueryReceipts", "Query &Receipts", ""},
    {1, "mnuREDistribution", "&Distribution", ""},
    {2, "mnuREDistributionDistributeReceipts", "&Distribute Receipts", ""},
    {2, "mnuREDistributionPrintCounty", "Print &County Distribution", ""},
    {2, "mnuREDistributionPrintTwp", "Print &Twp/Boro/City Distribution", ""},
    {2, "mnuREDistributionPrintSchool", "Print &School Distribution", ""},
    {2, "mnuREDistributionDash1", "-", ""},
    {2, "mnuREDistributionCreateDistributionFile", "Recreate Distribution &File", ""},
    {2, "mnuREDistributionDash2", "-", ""},
    {2, "mnuREDistributionTransferEmail", "Transfer Distribution File - &Email", "D"},
    {2, "mnuREDistributionTransferDesktop", "Transfer Distribution File - Desk&top", "D"},
    {2, "mnuREDistributionDash3", "-", ""},
    {2, "mnuREDistributionRefunds", "Distribute &Refunds", ""},
    {2, "mnuREDistributionPrintRefunds", "Print Distributed Re&funds", ""},
    {1, "mnuREReports", "&Reports", ""},
    {2, "mnuREReportsPrintReciepts", "Print &Receipts For Deposit", ""},
    {3, "mnuREReportsPrintReceiptsRecnum", "&Receipt Number Order", ""},
    {3, "mnuREReportsPrintReceiptsBill", "&Bill Number Order", ""},
    {3, "mnuREReportsPrintReceiptsDate", "&Date Credited Order", ""},
    {2, "mnuREReportsPrintVoidedReceipts", "Print &Voided Receipts", "HD"},
    {2, "mnuREReportsDash1", "-", ""},
    {2, "mnuREReportsPrintAddressChanges", "Print &Address Changes", ""},
    {2, "mnuREReportsPrintAdjustments", "Print A&djustments", ""},
    {2, "mnuREReportsDash2", "-", ""},
    {2, "mnuREReportsPrintTaxBills", "Print &Tax Bills", ""},
    {2, "mnuREReportsPrintSchoolTaxBills", "Print School Ta&x Bills", ""},
    {2, "mnuREReportsPrintSecondNotices", "Print Second &Notices", ""},
    {2, "mnuREReportsPrintSummaryReport", "Print &Summary Report", ""},
    {2, "mnuREReportsDash3", "-", ""},
    {2, "mnuREReportsPrintReturnsProof", "Print R&eturns Proof", ""},
    {2, "mnuREReportsPrintLeftForCollectionReport", "Print &Left For Collection Report", ""},
    {2, "mnuREReportsPrintLeftForCollectionReportStLt", "Print Left For Collection Report - Street Lights", "H"},
    {2, "mnuREReportsPrintIneligibleAct1", "Print Ineligible Act 1 Report", ""},
    {2, "mnuREReportsPrintAct1ZeroAmounts", "Print Act 1 Zero Amounts", ""},
    {2, "mnuREReportsDash4", "-", ""},
    {2, "mnuREReportsPrintMailingLabels", "Print &Mailing Labels", ""},
    {0, "mnuPerCapita", "&Per Capita     ", ""},
    {1, "mnuPCPayments", "&Payments", ""},
    {2, "mnuPCPaymentsReceivePayments", "&Receive Payments", ""},
    {2, "mnuPCPaymentsAdjustTaxBill", "&Adjust Tax Bill", ""},
    {2, "mnuPCPaymentsChangeAddress", "&Change Address", ""},
    {2, "mnuPCPaymentsVoidReceipt", "&Void Receipt", ""},
    {2, "mnuPCPaymentsDash1", "-", ""},
    {2, "mnuPCPaymentsReprintReceipt", "Re&print Receipt", ""},
    {1, "mnuPCQuery", "&Query", ""},
    {2, "mnuPCQueryLK", "&Query Taxpayers", ""},
    {2, "mnuPCQueryIndividual", "Query &Individual Taxpayer", ""},
    {2, "mnuPCQueryReceipts", "Query &Receipts", ""},
    {1, "mnuPCDistribution", "&Distribution", ""},
    {2, "mnuPCDistributionDistributeReceipts", "&Distribute Receipts", ""},
    {2, "mnuPCDistributionPrintCounty", "Print &County Distribution", ""},
    {2, "mnuPCDistributionPrintTwp", "Print &Twp/Boro/City Distribution", ""},
    {2, "mnuPCDistributionPrintSchool", "Print &School Distribution", ""},
    {2, "mnuPCDistributionDash1", "-", ""},
    {2, "mnuPCDistributionCreateDistributionFile", "Recreate Distribution &File", ""},
    {2, "mnuPCDistributionDash2", "-", ""},
    {2, "mnuPCDistributionTransferEmail", "Transfer Distribution File - &Email", "D"},
    {2, "mnuPCDistributionTransferDesktop", "Transfer Distribution File - Desk&top", "D"},
    {2, "mnuPCDistributionDash3", "-", ""},
    {2, "mnuPCDistributionRefunds", "Distribute &Refunds", ""},
    {2, "mnuPCDistributionPrintRefunds", "Print Distributed Re&funds", ""},
    {1, "mnuPCReports", "&Reports", ""},
    {2, "mnuPCReportsPrintReciepts", "Print &Receipts For Deposit", ""},
    {3, "mnuPCReportsPrintReceiptsRecnum", "&Receipt Number Order", ""},
    {3, "mnuPCReportsPrintReceiptsBill", "&Bill Number Order", ""},
    {3, "mnuPCReportsPrintReceiptsDate", "&Date Credited Order", ""},
    {2, "mnuPCReportsPrintVoidedReceipts", "Print &Voided Receipts", "HD"},
    {2, "mnuPCReportsDash1", "-", ""},
    {2, "mnuPCReportsPrintAddressChanges", "Print &Address Changes", ""},
    {2, "mnuPCReportsPrintAdjustments", "Print A&djustments", ""},
    {2, "mnuPCReportsDash2", "-", ""},
    {2, "mnuPCReportsPrintTaxBills", "Print &Tax Bills", ""},
    {2, "mnuPCReportsPrintSecondNotices", "Print Second &Notices", ""},
    {2, "mnuPCReportsPrintSummaryReport", "Print &Summary Report", ""},
    {2, "mnuPCReportsDash3", "-", ""},
    {2, "mnuPCReportsPrintReturnsProof", "Print &Returns Proof", ""},
    {2, "mnuPCReportsPrintLeftForCollectionReport", "Print &Left For Collection Report", ""},
    {2, "mnuPCReportsDash4", "-", ""},
    {2, "mnuPCReportsPrintMailingLabels", "Print &Mailing Labels", ""},
    {0, "mnuAct169Report", "Act &169 Report", ""},
    {0, "mnuUtilities", "&Utilities     ", ""},
    {1, "mnuUtilitiesMillages", "Maintain &Millages", ""},
    {2, "mnuUtilitiesMillagesCounty", "&County", ""},
    {2, "mnuUtilitiesMillagesTwp", "&Twp/Boro/City", ""},
    {2, "mnuUtilitiesMillagesSchool", "&School", ""},
    {1, "mnuUtilitiesEditSpecialTaxes", "Edit Special &Taxes", ""},
    {1, "mnuUilitiesEditSpecialTaxpayers", "Edit Special Tax&payers", ""},
    {1, "mnuUtilitiesDash1", "-", ""},
    {1, "mnuUtilitiesZipAndEmailCounty", "Zip and Email Data File To Ostrey &ITS", "D"},
    {1, "mnuUtilitiesZipAndEmail", "Zip and Email Data File To &Vorlane", ""},
    {1, "mnuUtilitiesDash2", "-", ""},
    {1, "mnuUtilitiesCreateReturnsFile", "Create &Left For Collection File", ""},
    {1, "mnuUtilitiesDash3", "-", ""},
    {1, "mnuUtilitiesBackup", "&Backup Database", ""},
    {1, "mnuUtilitiesRestore", "&Restore Database", ""},
    {1, "mnuUtilitiesDash4", "-", ""},
    {1, "mnuUtilitiesVerifyData", "&Verify Data Integrity", ""},
    {1, "mnuUtilitiesDash5", "-", ""},
    {1, "mnuUtilitiesLateBillingRoutine", "&Late Billing Routine", ""},
    {0, "mnuScan", "&Scan     ", ""},
    {1, "mnuScanData", "Scan Data", "D"},
    {0, "mnuPrinters", "Prin&ters     ", ""},
};

// Borrows the action from the main window, so a list of these is good only while that window
// lives.
struct Seen {
    int level;
    QAction* action;
};

// Adds each action before going into its menu, so a parent comes ahead of its children. Real
// Estate, Payments and Receive Payment come out as levels 0, 1 and 2. An action without a menu
// ends the descent, and the results all go into the one list passed down.
void walk(const QList<QAction*>& actions, int level, std::vector<Seen>& out)
{
    for (QAction* a : actions) {
        out.push_back({level, a});
        if (a->menu())
            walk(a->menu()->actions(), level + 1, out);
    }
}

} // namespace

TEST(MenuBar, TreeMatchesTheCollectorsMenus)
{
    // Built but not loaded, so what is compared is the menu as constructed, before start-up can
    // change an entry to suit the district.
    frmLevykeep main;
    std::vector<Seen> seen;
    walk(main.menuBar()->actions(), 0, seen);
    // Has to stop the test rather than just note a failure: the loop uses one index for both
    // lists, and with more actions than rows it would read past the end of the table.
    ASSERT_EQ(seen.size(), std::size(expectedMenu));

    for (size_t i = 0; i < seen.size(); ++i) {
        const Expected& e = expectedMenu[i];
        QAction* a = seen[i].action;
        // Names the row in any failure below. When an entry is out of place, the first name
        // reported is where the two lists part.
        SCOPED_TRACE(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        const QString flags = QString::fromLatin1(e.flags);
        EXPECT_EQ(seen[i].level, e.level);
        EXPECT_EQ(a->objectName().toStdString(), e.name);
        if (caption == QLatin1String("-"))
            EXPECT_TRUE(a->isSeparator());
        else
            EXPECT_EQ(a->text().toStdString(), e.caption);
        EXPECT_EQ(a->isVisible(), !flags.contains(QLatin1Char('H')));
        // An entry the collector may use is enabled.
        const bool leaf = !a->menu() && !a->isSeparator();
        // Three things decide. A D always means disabled, even with a handler, as for mnuScanData.
        // A submenu or a separator without D counts as enabled and needs no handler. Any other
        // entry is expected to be enabled only if a click handler is registered under its name, so
        // an entry without one must be greyed out.
        const bool enabled = !flags.contains(QLatin1Char('D')) && (!leaf || main.hasClickHandler(a->objectName()));
        // Qt reports a hidden action as disabled; its own enabled state shows once it is visible.
        const bool hidden = !a->isVisible();
        // Take mnuREReportsPrintVoidedReceipts, marked HD: it must still be disabled once visible,
        // so the D is tested apart from the H. The visibility is put back right after the check,
        // which leaves the menu as it was found.
        a->setVisible(true);
        EXPECT_EQ(a->isEnabled(), enabled);
        a->setVisible(!hidden);
        EXPECT_FALSE(a->isCheckable());
        // F12 on the scan entry is the only shortcut.
        const QKeySequence shortcut = e.name == std::string("mnuScanData") ? QKeySequence(Qt::Key_F12) : QKeySequence();
        // An action without a shortcut returns an empty sequence, so this also fails on a shortcut
        // that turns up on some other entry.
        EXPECT_EQ(a->shortcut(), shortcut);
        // The lookup must lead back to this very action. If two entries shared a name, at least
        // one of them would fail here, since one name can return only one action.
        EXPECT_EQ(main.menuEntry(a->objectName()), a);
    }
}

// Shows both sides of the rule on single entries: the backup entry has a handler and is enabled,
// while the scan entry has one and is not. A handler is therefore needed for an entry to be
// usable, but does not enable it by itself.
TEST(MenuBar, WindowEntriesHaveTheirHandlers)
{
    frmLevykeep main;
    EXPECT_TRUE(main.hasClickHandler(QStringLiteral("mnuUtilitiesBackup")));
    EXPECT_TRUE(main.menuEntry(QStringLiteral("mnuUtilitiesBackup"))->isEnabled());
    // An entry the menu holds disabled stays disabled though it has a handler.
    EXPECT_TRUE(main.hasClickHandler(QStringLiteral("mnuScanData")));
    EXPECT_FALSE(main.menuEntry(QStringLiteral("mnuScanData"))->isEnabled());
}

// Most captions on the bar open a menu, while these two act directly when clicked. They must
// therefore have no menu attached and must be among the bar's own actions, not somewhere inside a
// submenu.
TEST(MenuBar, ActAndPrintersOpenFromTheMenuBarItself)
{
    frmLevykeep main;
    for (const char* name : {"mnuAct169Report", "mnuPrinters"}) {
        SCOPED_TRACE(name);
        QAction* a = main.menuEntry(QString::fromLatin1(name));
        // Ends the test if the name is unknown, because the next line would otherwise follow a
        // null pointer.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->menu(), nullptr);
        EXPECT_TRUE(main.menuBar()->actions().contains(a));
    }
}
