/*
 * Holds the main window's menu bar as one constant table and hands it out through menuTable().
 * frmLevykeep::createMenus walks the rows from top to bottom and turns each into a menu, a
 * separator or an action; the nesting comes from the row order and the level numbers alone. A
 * row's click is a plain function pointer that createMenus connects to the action, so choosing an
 * entry ends in a call on windows() for that row's window class. The receipt report rows pass
 * through openInOrder, which also writes the shared ReceiptReportOrder. Changes at run time are
 * made on the QAction, not on the row.
 */
#include "app/MenuTable.h"

#include "addresses/frmPCAddressChange.h"
#include "addresses/frmREAddressChange.h"
#include "addresses/frmREMortgageCompanies.h"
#include "platform/ProgramState.h"
#include "printing/frmSelectPrinter.h"
#include "bills/frmPCAdjustTaxBill.h"
#include "bills/frmPCPrint3UpLabels.h"
#include "bills/frmPCPrintSecondNotices.h"
#include "bills/frmPCPrintTaxBills.h"
#include "bills/frmREAdjustTaxBill.h"
#include "bills/frmREPrint3UpLabels.h"
#include "bills/frmREPrintSecondNotices.h"
#include "bills/frmREPrintTaxBills.h"
#include "bills/frmSchoolRETaxBillVennick.h"
#include "distribution/frmPCCreateDistributionFile.h"
#include "distribution/frmPCDistributeRefunds.h"
#include "distribution/frmPCTransferDistributionDesktop.h"
#include "distribution/frmPCTransferDistributionEMail.h"
#include "distribution/frmRECreateDistributionFile.h"
#include "distribution/frmREDistributeRefunds.h"
#include "distribution/frmRETransferDistributionDesktop.h"
#include "distribution/frmRETransferDistributionEMail.h"
#include "distribution/frmPCDistributeReceipts.h"
#include "distribution/frmREDistributeReceipts.h"
#include "distribution/frmPCPrintDistributionCounty.h"
#include "distribution/frmPCPrintDistributionRefunds.h"
#include "distribution/frmPCPrintDistributionSchool.h"
#include "distribution/frmPCPrintDistributionTwp.h"
#include "distribution/frmREPrintDistributionCounty.h"
#include "distribution/frmREPrintDistributionRefunds.h"
#include "distribution/frmREPrintDistributionSchool.h"
#include "distribution/frmREPrintDistributionTwp.h"
#include "payments/frmPCReceivePayment.h"
#include "payments/frmREReceivePayment.h"
#include "queries/frmPCQueryIndividual.h"
#include "queries/frmPCQueryLK.h"
#include "queries/frmPCQueryReceipts.h"
#include "queries/frmREQueryIndividual.h"
#include "queries/frmREQueryLK.h"
#include "queries/frmREQueryReceipts.h"
#include "reports/frmPCPrintLeftForCollectionReport.h"
#include "reports/frmREPrintAct1ZeroAmounts.h"
#include "reports/frmREPrintIneligibleAct1.h"
#include "reports/frmREPrintLeftForCollectionReport.h"
#include "reports/frmREPrintLeftForCollectionReportStLt.h"
#include "receipts/frmPCReprintReceipt.h"
#include "reports/frmAct169Report.h"
#include "reports/frmRECreateReturnsFile.h"
#include "reports/frmREPrintReturnsProof.h"
#include "reports/frmPCPrintReturnsProof.h"
#include "receipts/frmPCVoidReceipt.h"
#include "receipts/frmREReprintReceipt.h"
#include "receipts/frmREVoidReceipt.h"
#include "reports/frmPCPrintReceiptReport.h"
#include "reports/frmPCPrintSummaryReport.h"
#include "reports/frmPCPrintAddressReport.h"
#include "reports/frmPCPrintAdjustmentReport.h"
#include "reports/frmREPrintAddressReport.h"
#include "reports/frmREPrintAdjustmentReport.h"
#include "reports/frmREPrintReceiptReport.h"
#include "reports/frmREPrintSummaryReport.h"
#include "utilities/frmBackupData.h"
#include "utilities/frmEmailDataFile.h"
#include "utilities/frmEmailDataFileCounty.h"
#include "utilities/frmEditSpecialTaxes.h"
#include "utilities/frmEditSpecialTaxpayers.h"
#include "utilities/frmLateBillingRoutines.h"
#include "utilities/frmMaintainMillagesCounty.h"
#include "utilities/frmMaintainMillagesSchool.h"
#include "utilities/frmMaintainMillagesTownship.h"
#include "utilities/frmRestoreData.h"
#include "utilities/frmScanData.h"
#include "utilities/frmVerifyData.h"

namespace {

using E = MenuEntry;
// The states are bits, not a sequence: createMenus tests the Hidden and Disabled bits separately.
// Shown is 0, the absence of both, so it cannot be tested with & and adds nothing when or-ed in.
// It is also the default of the state field; rows with a click still spell it out because the
// initialisers are positional and state comes before click.
constexpr unsigned Shown = E::Shown;
// A hidden row is still created, connected and filed under its name, and it counts for the nesting
// like any other. That is what lets readDistrictRow show the street-light report later, through
// the pointer that createMenus fetched by name. The name in that row must therefore match the
// string in createMenus: otherwise the lookup gives nullptr, and readDistrictRow calls setVisible
// through it.
constexpr unsigned Hidden = E::Hidden;
// A disabled row keeps its handler, so hasClickHandler answers true for the greyed transfer rows.
// Qt does not trigger a disabled action, by mouse or by shortcut, so F12 does not reach
// mnuScanData until its action is enabled; nothing has to be connected then. Hidden | Disabled on
// the two voided-receipts rows is 1 | 2 = 3, which sets both bits: making such an entry visible
// would still leave it grey.
constexpr unsigned Disabled = E::Disabled;

// The receipts-for-deposit entries set the report's order before they open it.
template <class W>
void openInOrder(const char* order)
{
    // A click takes no arguments, so the order reaches the window through this shared variable.
    // Assigning it after open<W>() would be too late for anything the window reads while it is
    // being shown. The real estate and per capita rows write the same variable and nothing here
    // puts it back: after a "BILL" row it holds "BILL" until something assigns it again. The
    // lambdas that call this must capture nothing, since only then do they convert to the void
    // (*)() of the click field.
    ReceiptReportOrder = QString::fromLatin1(order);
    open<W>();
}

// A row becomes a menu exactly when the next row has a higher level, and its own click and
// shortcut are then ignored. createMenus cuts its stack of open menus to the row's level and takes
// the last as parent. For mnuREReportsPrintReceiptsBill, level 3, the stack is Real Estate,
// Reports, Print Receipts For Deposit; the next level 2 row cuts it to two and lands in Reports. A
// level may rise by only one at a time: a jump from 0 to 2 would leave a null on the stack, and
// the entry would land on the menu bar.
const MenuEntry table[] = {
    {0, "mnuRealEstate", "&Real Estate     "},
    {1, "mnuREPayments", "&Payments"},
    {2, "mnuREPaymentsReceivePayments", "&Receive Payment", Shown, open<frmREReceivePayment>},
    {2, "mnuREPaymentsAdjustTaxBill", "&Adjust Tax Bill", Shown, open<frmREAdjustTaxBill>},
    {2, "mnuREPaymentsChangeAddress", "&Change Address", Shown, open<frmREAddressChange>},
    {2, "mnuREPaymentsVoidReceipt", "&Void Receipt", Shown, open<frmREVoidReceipt>},
    {2, "mnuREPaymentsDash1", "-"},
    {2, "mnuREPaymentsReprintReceipt", "Re&print Receipt", Shown, open<frmREReprintReceipt>},
    {2, "mnuREPaymentsDash2", "-", Hidden},
    {2, "mnuREPaymentsMortgageCompanies", "&Update From Mortgage Companies", Hidden, open<frmREMortgageCompanies>},
    {1, "mnuREQuery", "&Query"},
    {2, "mnuREQueryLK", "&Query Taxpayers", Shown, open<frmREQueryLK>},
    {2, "mnuREQueryIndividual", "Query &Individual Taxpayer", Shown, open<frmREQueryIndividual>},
    {2, "mnuREQueryReceipts", "Query &Receipts", Shown, open<frmREQueryReceipts>},
    {1, "mnuREDistribution", "&Distribution"},
    {2, "mnuREDistributionDistributeReceipts", "&Distribute Receipts", Shown, open<frmREDistributeReceipts>},
    {2, "mnuREDistributionPrintCounty", "Print &County Distribution", Shown, open<frmREPrintDistributionCounty>},
    {2, "mnuREDistributionPrintTwp", "Print &Twp/Boro/City Distribution", Shown, open<frmREPrintDistributionTwp>},
    {2, "mnuREDistributionPrintSchool", "Print &School Distribution", Shown, open<frmREPrintDistributionSchool>},
    {2, "mnuREDistributionDash1", "-"},
    {2, "mnuREDistributionCreateDistributionFile", "Recreate Distribution &File", Shown, open<frmRECreateDistributionFile>},
    {2, "mnuREDistributionDash2", "-"},
    {2, "mnuREDistributionTransferEmail", "Transfer Distribution File - &Email", Disabled, open<frmRETransferDistributionEMail>},
    {2, "mnuREDistributionTransferDesktop", "Transfer Distribution File - Desk&top", Disabled, open<frmRETransferDistributionDesktop>},
    {2, "mnuREDistributionDash3", "-"},
    {2, "mnuREDistributionRefunds", "Distribute &Refunds", Shown, open<frmREDistributeRefunds>},
    {2, "mnuREDistributionPrintRefunds", "Print Distributed Re&funds", Shown, open<frmREPrintDistributionRefunds>},
    {1, "mnuREReports", "&Reports"},
    {2, "mnuREReportsPrintReciepts", "Print &Receipts For Deposit"},
    // These three, and their per capita twins, open the report in one order each.
    {3, "mnuREReportsPrintReceiptsRecnum", "&Receipt Number Order", Shown,
     [] { openInOrder<frmREPrintReceiptReport>("RECN"); }},
    {3, "mnuREReportsPrintReceiptsBill", "&Bill Number Order", Shown,
     [] { openInOrder<frmREPrintReceiptReport>("BILL"); }},
    {3, "mnuREReportsPrintReceiptsDate", "&Date Credited Order", Shown,
     [] { openInOrder<frmREPrintReceiptReport>("DATE"); }},
    {2, "mnuREReportsPrintVoidedReceipts", "Print &Voided Receipts", Hidden | Disabled},
    {2, "mnuREReportsDash1", "-"},
    {2, "mnuREReportsPrintAddressChanges", "Print &Address Changes", Shown, open<frmREPrintAddressReport>},
    {2, "mnuREReportsPrintAdjustments", "Print A&djustments", Shown, open<frmREPrintAdjustmentReport>},
    {2, "mnuREReportsDash2", "-"},
    {2, "mnuREReportsPrintTaxBills", "Print &Tax Bills", Shown, open<frmREPrintTaxBills>},
    {2, "mnuREReportsPrintSchoolTaxBills", "Print School Ta&x Bills", Shown, open<frmSchoolRETaxBillVennick>},
    {2, "mnuREReportsPrintSecondNotices", "Print Second &Notices", Shown, open<frmREPrintSecondNotices>},
    {2, "mnuREReportsPrintSummaryReport", "Print &Summary Report", Shown, open<frmREPrintSummaryReport>},
    {2, "mnuREReportsDash3", "-"},
    {2, "mnuREReportsPrintReturnsProof", "Print R&eturns Proof", Shown, open<frmREPrintReturnsProof>},
    {2, "mnuREReportsPrintLeftForCollectionReport", "Print &Left For Collection Report", Shown,
     open<frmREPrintLeftForCollectionReport>},
    // Made visible at start-up in the street-light district.
    {2, "mnuREReportsPrintLeftForCollectionReportStLt", "Print Left For Collection Report - Street Lights", Hidden,
     open<frmREPrintLeftForCollectionReportStLt>},
    {2, "mnuREReportsPrintIneligibleAct1", "Print Ineligible Act 1 Report", Shown,
     openWithoutFocus<frmREPrintIneligibleAct1>},
    {2, "mnuREReportsPrintAct1ZeroAmounts", "Print Act 1 Zero Amounts", Shown, open<frmREPrintAct1ZeroAmounts>},
    {2, "mnuREReportsDash4", "-"},
    {2, "mnuREReportsPrintMailingLabels", "Print &Mailing Labels", Shown, open<frmREPrint3UpLabels>},
    {0, "mnuPerCapita", "&Per Capita     "},
    {1, "mnuPCPayments", "&Payments"},
    {2, "mnuPCPaymentsReceivePayments", "&Receive Payments", Shown, open<frmPCReceivePayment>},
    {2, "mnuPCPaymentsAdjustTaxBill", "&Adjust Tax Bill", Shown, open<frmPCAdjustTaxBill>},
    {2, "mnuPCPaymentsChangeAddress", "&Change Address", Shown, open<frmPCAddressChange>},
    {2, "mnuPCPaymentsVoidReceipt", "&Void Receipt", Shown, open<frmPCVoidReceipt>},
    {2, "mnuPCPaymentsDash1", "-"},
    {2, "mnuPCPaymentsReprintReceipt", "Re&print Receipt", Shown, open<frmPCReprintReceipt>},
    {1, "mnuPCQuery", "&Query"},
    {2, "mnuPCQueryLK", "&Query Taxpayers", Shown, open<frmPCQueryLK>},
    {2, "mnuPCQueryIndividual", "Query &Individual Taxpayer", Shown, open<frmPCQueryIndividual>},
    {2, "mnuPCQueryReceipts", "Query &Receipts", Shown, open<frmPCQueryReceipts>},
    {1, "mnuPCDistribution", "&Distribution"},
    {2, "mnuPCDistributionDistributeReceipts", "&Distribute Receipts", Shown, open<frmPCDistributeReceipts>},
    {2, "mnuPCDistributionPrintCounty", "Print &County Distribution", Shown, open<frmPCPrintDistributionCounty>},
    {2, "mnuPCDistributionPrintTwp", "Print &Twp/Boro/City Distribution", Shown, open<frmPCPrintDistributionTwp>},
    {2, "mnuPCDistributionPrintSchool", "Print &School Distribution", Shown, open<frmPCPrintDistributionSchool>},
    {2, "mnuPCDistributionDash1", "-"},
    {2, "mnuPCDistributionCreateDistributionFile", "Recreate Distribution &File", Shown, open<frmPCCreateDistributionFile>},
    {2, "mnuPCDistributionDash2", "-"},
    {2, "mnuPCDistributionTransferEmail", "Transfer Distribution File - &Email", Disabled, open<frmPCTransferDistributionEMail>},
    {2, "mnuPCDistributionTransferDesktop", "Transfer Distribution File - Desk&top", Disabled, open<frmPCTransferDistributionDesktop>},
    {2, "mnuPCDistributionDash3", "-"},
    {2, "mnuPCDistributionRefunds", "Distribute &Refunds", Shown, open<frmPCDistributeRefunds>},
    {2, "mnuPCDistributionPrintRefunds", "Print Distributed Re&funds", Shown, open<frmPCPrintDistributionRefunds>},
    {1, "mnuPCReports", "&Reports"},
    {2, "mnuPCReportsPrintReciepts", "Print &Receipts For Deposit"},
    {3, "mnuPCReportsPrintReceiptsRecnum", "&Receipt Number Order", Shown,
     [] { openInOrder<frmPCPrintReceiptReport>("RECN"); }},
    {3, "mnuPCReportsPrintReceiptsBill", "&Bill Number Order", Shown,
     [] { openInOrder<frmPCPrintReceiptReport>("BILL"); }},
    {3, "mnuPCReportsPrintReceiptsDate", "&Date Credited Order", Shown,
     [] { openInOrder<frmPCPrintReceiptReport>("DATE"); }},
    {2, "mnuPCReportsPrintVoidedReceipts", "Print &Voided Receipts", Hidden | Disabled},
    {2, "mnuPCReportsDash1", "-"},
    {2, "mnuPCReportsPrintAddressChanges", "Print &Address Changes", Shown, open<frmPCPrintAddressReport>},
    {2, "mnuPCReportsPrintAdjustments", "Print A&djustments", Shown, open<frmPCPrintAdjustmentReport>},
    {2, "mnuPCReportsDash2", "-"},
    {2, "mnuPCReportsPrintTaxBills", "Print &Tax Bills", Shown, open<frmPCPrintTaxBills>},
    {2, "mnuPCReportsPrintSecondNotices", "Print Second &Notices", Shown, open<frmPCPrintSecondNotices>},
    {2, "mnuPCReportsPrintSummaryReport", "Print &Summary Report", Shown, open<frmPCPrintSummaryReport>},
    {2, "mnuPCReportsDash3", "-"},
    {2, "mnuPCReportsPrintReturnsProof", "Print &Returns Proof", Shown, open<frmPCPrintReturnsProof>},
    {2, "mnuPCReportsPrintLeftForCollectionReport", "Print &Left For Collection Report", Shown,
     openWithoutFocus<frmPCPrintLeftForCollectionReport>},
    {2, "mnuPCReportsDash4", "-"},
    {2, "mnuPCReportsPrintMailingLabels", "Print &Mailing Labels", Shown, open<frmPCPrint3UpLabels>},
    {0, "mnuAct169Report", "Act &169 Report", Shown, open<frmAct169Report>},
    {0, "mnuUtilities", "&Utilities     "},
    {1, "mnuUtilitiesMillages", "Maintain &Millages"},
    {2, "mnuUtilitiesMillagesCounty", "&County", Shown, open<frmMaintainMillagesCounty>},
    {2, "mnuUtilitiesMillagesTwp", "&Twp/Boro/City", Shown, open<frmMaintainMillagesTownship>},
    {2, "mnuUtilitiesMillagesSchool", "&School", Shown, open<frmMaintainMillagesSchool>},
    {1, "mnuUtilitiesEditSpecialTaxes", "Edit Special &Taxes", Shown, open<frmEditSpecialTaxes>},
    {1, "mnuUilitiesEditSpecialTaxpayers", "Edit Special Tax&payers", Shown, open<frmEditSpecialTaxpayers>},
    {1, "mnuUtilitiesDash1", "-"},
    {1, "mnuUtilitiesZipAndEmailCounty", "Zip and Email Data File To Ostrey &ITS", Disabled, open<frmEmailDataFileCounty>},
    {1, "mnuUtilitiesZipAndEmail", "Zip and Email Data File To &Vorlane", Shown, open<frmEmailDataFile>},
    {1, "mnuUtilitiesDash2", "-"},
    {1, "mnuUtilitiesCreateReturnsFile", "Create &Left For Collection File", Shown,
     openWithoutFocus<frmRECreateReturnsFile>},
    {1, "mnuUtilitiesDash3", "-"},
    {1, "mnuUtilitiesBackup", "&Backup Database", Shown, openModal<frmBackupData>},
    {1, "mnuUtilitiesRestore", "&Restore Database", Shown, openModal<frmRestoreData>},
    {1, "mnuUtilitiesDash4", "-"},
    {1, "mnuUtilitiesVerifyData", "&Verify Data Integrity", Shown, open<frmVerifyData>},
    {1, "mnuUtilitiesDash5", "-"},
    {1, "mnuUtilitiesLateBillingRoutine", "&Late Billing Routine", Shown, open<frmLateBillingRoutines>},
    {0, "mnuScan", "&Scan     "},
    {1, "mnuScanData", "Scan Data", Disabled, openModal<frmScanData>, "F12"},
    {0, "mnuPrinters", "Prin&ters     ", Shown, open<frmSelectPrinter>},
};

} // namespace

// The span views the array itself, which lives as long as the program, so a caller may keep it.
// Each call must yield the same storage: createMenus calls this again inside its loop and compares
// the address after the current row with data() + size(), to recognise the last row before it
// looks at the next one's level. An array built per call would break that test and let the loop
// read past the end.
std::span<const MenuEntry> menuTable()
{
    // The length comes from the array's type, so adding or removing a row needs no count changed.
    // Names need care instead: createMenus files actions and handlers in hashes keyed by name,
    // where a second row with the same name replaces the first. Both would still appear in the
    // menu, but menuEntry() would reach only the later one.
    return table;
}
