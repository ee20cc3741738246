#pragma once

// Print Per Capita Adjustment Report: the per capita bills added, adjusted and exonerated in a
// period, printed on the Letter printer or previewed. The Act 169 report and the late billing
// drive its print run through txtStartDate, txtEndDate and cmdPrint_Click with their flag held.

#include "reports/PCAdjustmentReport.h"
#include "reports/PeriodReportWindow.h"
#include "reports/ReportRuns.h"

class frmPCPrintAdjustmentReport : public PeriodReportWindow
{
    Q_OBJECT
public:
    explicit frmPCPrintAdjustmentReport(QWidget* parent = nullptr);

    void Form_Load();
    void cmdPrintPreview_Click() override;
    bool cmdPrint_Click() override;

private:
    PeriodReportRun run(const AdjustmentCriteria& c, bool preview);
    // The sections in the run's order; false at an incomplete address change (its message shown).
    bool drawReport(ReportPages& pages, PCAdjustmentHeading& h, const QVector<PCAdjustmentSection>& sections);

    bool m_integrityStop = false;
};
