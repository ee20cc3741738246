/*
 * Forwards the drawing and measuring steps of the refund list to shared real estate functions,
 * while RefundListWindow runs the job.
 */
#pragma once

#include "distribution/RefundListWindow.h"

// Print Distributed Refunds (real estate): printed portrait, previewed landscape, in Arial.
class frmREPrintDistributionRefunds : public RefundListWindow
{
    Q_OBJECT
public:
    explicit frmREPrintDistributionRefunds(QWidget* parent = nullptr);

    bool cmdPrint_Click() override { return runPrint(); }
    void cmdPrintPreview_Click() override { runPreview(printAgain<frmREPrintDistributionRefunds>()); }

protected:
    void printHeader(ReportPages& pages, const RefundListState& s) override { printRERefundHeader(pages, s); }
    void printBlock(ReportPages& pages, const RefundRow& r) override { printRERefundBlock(pages, r); }
    void printTotals(ReportPages& pages, const RefundListState& s) override { printRERefundTotals(pages, s); }
    // Belongs with printRERefundBlock: a change to what a block prints has to reach this height
    // too. The totals below are paired in the same way.
    double blockHeight(const Canvas& c) const override { return reRefundBlockHeight(c); }
    double totalsHeight(const Canvas& c) const override { return reRefundTotalsHeight(c); }
};
