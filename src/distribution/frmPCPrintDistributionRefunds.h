/*
 * Gives the shared refund list its per capita header, block and totals, along with the heights of
 * the last two.
 */
#pragma once

#include "distribution/RefundListWindow.h"

// Print Distributed Refunds (per capita): fixed-width lines in Courier New 9, landscape.
class frmPCPrintDistributionRefunds : public RefundListWindow
{
    Q_OBJECT
public:
    explicit frmPCPrintDistributionRefunds(QWidget* parent = nullptr);

    bool cmdPrint_Click() override { return runPrint(); }
    void cmdPrintPreview_Click() override { runPreview(printAgain<frmPCPrintDistributionRefunds>()); }

protected:
    void printHeader(ReportPages& pages, const RefundListState& s) override;
    void printBlock(ReportPages& pages, const RefundRow& r) override;
    void printTotals(ReportPages& pages, const RefundListState& s) override;
    // Six line heights per refund, so 1200 where a line measures 200; it has to keep up with
    // pcRefundBlockLines.
    double blockHeight(const Canvas& c) const override { return 6 * c.textHeight(); }
    double totalsHeight(const Canvas& c) const override { return 3 * c.textHeight(); }
};
