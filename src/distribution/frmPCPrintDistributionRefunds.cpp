#include "distribution/frmPCPrintDistributionRefunds.h"

namespace {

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

void printLines(Canvas& c, const QStringList& lines)
{
    c.setCurrentX(0);
    for (const QString& l : lines)
        c.printLine(l);
}

} // namespace

frmPCPrintDistributionRefunds::frmPCPrintDistributionRefunds(QWidget* parent) : RefundListWindow(refundLayout(), parent)
{
}

void frmPCPrintDistributionRefunds::printHeader(ReportPages& pages, const RefundListState& s)
{
    pages.startPage();
    printLines(pages.canvas(), pcRefundHeaderLines(s, pages.pageNumber()));
}

void frmPCPrintDistributionRefunds::printBlock(ReportPages& pages, const RefundRow& r)
{
    printLines(pages.canvas(), pcRefundBlockLines(r));
}

void frmPCPrintDistributionRefunds::printTotals(ReportPages& pages, const RefundListState& s)
{
    printLines(pages.canvas(), pcRefundTotalsLines(s));
}
