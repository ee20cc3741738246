#pragma once

#include "reports/TaxSummaryWindow.h"
#include "printing/ReportWindows.h"

// Print Tax Summary Report, per capita: the county, municipal and school per capita pages.
class frmPCPrintSummaryReport : public TaxSummaryWindow
{
    Q_OBJECT
public:
    explicit frmPCPrintSummaryReport(QWidget* parent = nullptr);

    bool cmdPrint_Click() override { return runPrint(); }
    void cmdPrintPreview_Click() override
    {
        runPreview(PrintAgainFromPreview<frmPCPrintSummaryReport>([](frmPCPrintSummaryReport&) {}));
    }

protected:
    void drawReport(ReportPages& pages, const SummaryHeader& header) override;
};
