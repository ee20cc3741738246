#pragma once

#include "distribution/DistributionReportWindow.h"
#include "distribution/SchoolReport.h"

// Print School Distribution Report: one real estate school distribution, each copy a print job.
class frmREPrintDistributionSchool : public DistributionReportWindow
{
    Q_OBJECT
public:
    explicit frmREPrintDistributionSchool(QWidget* parent = nullptr);

    bool cmdPrint_Click() override { return runPrint(true); }
    void cmdPrintPreview_Click() override { runPreview(printAgain<frmREPrintDistributionSchool>()); }
    // Typed characters in capitals.
    void txtPrintDisbNum_KeyPress(QChar& key) { key = key.toUpper(); }

protected:
    void prepareRun(const NumberCheck& n) override;
    void drawCopy(ReportPages& pages) override;
    CanvasFont reportFont() const override { return courierReportFont(); }

private:
    SchoolReportState m_state;
    int m_number = 0;
};
