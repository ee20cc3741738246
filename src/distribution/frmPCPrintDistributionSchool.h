#pragma once

#include "distribution/DistributionReportWindow.h"
#include "distribution/PerCapitaReport.h"

// Print School Distribution Report (per capita): all copies in one print job.
class frmPCPrintDistributionSchool : public DistributionReportWindow
{
    Q_OBJECT
public:
    explicit frmPCPrintDistributionSchool(QWidget* parent = nullptr);

    bool cmdPrint_Click() override { return runPrint(false); }
    void cmdPrintPreview_Click() override { runPreview(printAgain<frmPCPrintDistributionSchool>()); }

protected:
    void prepareRun(const NumberCheck& n) override;
    void drawCopy(ReportPages& pages) override;
    CanvasFont reportFont() const override { return courierReportFont(); }

private:
    PerCapitaReportState m_state;
    int m_number = 0;
};
