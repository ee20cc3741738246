#pragma once

#include "reports/TaxSummaryWindow.h"
#include "printing/ReportWindows.h"

// Print Tax Summary Report, real estate: one balance page per taxing body and tax, county,
// library and county special tax, the municipality and its special taxes, school and the school
// special tax.
class frmREPrintSummaryReport : public TaxSummaryWindow
{
    Q_OBJECT
public:
    explicit frmREPrintSummaryReport(QWidget* parent = nullptr)
        : TaxSummaryWindow(parent)
    {
    }

    bool cmdPrint_Click() override { return runPrint(); }
    void cmdPrintPreview_Click() override
    {
        runPreview(PrintAgainFromPreview<frmREPrintSummaryReport>([](frmREPrintSummaryReport&) {}));
    }

protected:
    void drawReport(ReportPages& pages, const SummaryHeader& header) override;
};
