#pragma once

#include "distribution/CountyReport.h"
#include "distribution/DistributionReportWindow.h"

// Print County Distribution Report: one real estate county distribution, printed or previewed.
class frmREPrintDistributionCounty : public DistributionReportWindow
{
    Q_OBJECT
public:
    explicit frmREPrintDistributionCounty(QWidget* parent = nullptr);

    // All copies in one print job, each from a new page.
    bool cmdPrint_Click() override { return runPrint(false); }
    void cmdPrintPreview_Click() override { runPreview(printAgain<frmREPrintDistributionCounty>()); }

protected:
    void prepareRun(const NumberCheck& n) override;
    void drawCopy(ReportPages& pages) override;

private:
    CountyReportState m_state;
};
