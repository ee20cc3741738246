/*
 * Supplies the layout and the fixed-width text of the per capita refund list, while
 * RefundListWindow runs the job.
 */
#include "distribution/frmPCPrintDistributionRefunds.h"

namespace {

// A free function, because the base class needs the finished layout before this window itself is
// constructed.
RefundListLayout refundLayout()
{
    RefundListLayout l;
    l.refundTable = QStringLiteral("PCRefund");
    l.perCapita = true;
    l.printOrientation = Orientation::Landscape;
    l.font.name = QStringLiteral("Courier New");
    l.font.size = 9;
    l.font.bold = true;
    return l;
}


} // namespace

frmPCPrintDistributionRefunds::frmPCPrintDistributionRefunds(QWidget* parent) : RefundListWindow(refundLayout(), parent)
{
}

void frmPCPrintDistributionRefunds::printHeader(ReportPages& pages, const RefundListState& s)
{
    // The page starts first, so the header lands on it and carries its number.
    pages.startPage();
    printFixedLines(pages.canvas(), pcRefundHeaderLines(s, pages.pageNumber()));
}

void frmPCPrintDistributionRefunds::printBlock(ReportPages& pages, const RefundRow& r)
{
    printFixedLines(pages.canvas(), pcRefundBlockLines(r));
}

void frmPCPrintDistributionRefunds::printTotals(ReportPages& pages, const RefundListState& s)
{
    printFixedLines(pages.canvas(), pcRefundTotalsLines(s));
}
