#pragma once

#include "distribution/DistributionReportWindow.h"
#include "distribution/TwpReport.h"

// Print Twp/Boro/City Distribution Report: one real estate municipal distribution.
class frmREPrintDistributionTwp : public DistributionReportWindow
{
    Q_OBJECT
public:
    explicit frmREPrintDistributionTwp(QWidget* parent = nullptr);

    // Each copy a print job of its own.
    bool cmdPrint_Click() override { return runPrint(true); }
    void cmdPrintPreview_Click() override { runPreview(printAgain<frmREPrintDistributionTwp>()); }

protected:
    void prepareRun(const NumberCheck& n) override;
    void drawCopy(ReportPages& pages) override;

private:
    TwpReportState m_state;
    int m_number = 0;
};
