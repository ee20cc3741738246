#pragma once

// Print Adjustment Report (real estate): the bills added, adjusted and exonerated in a period,
// printed on the Letter printer or previewed. The Act 169 report and the late billing drive its
// print run through txtStartDate, txtEndDate and cmdPrint_Click with their flag held.

#include "reports/AdjustmentReport.h"
#include "reports/PeriodReportWindow.h"
#include "reports/ReportRuns.h"

class frmREPrintAdjustmentReport : public PeriodReportWindow
{
    Q_OBJECT
public:
    explicit frmREPrintAdjustmentReport(QWidget* parent = nullptr);

    void Form_Load();
    void cmdPrintPreview_Click() override;
    bool cmdPrint_Click() override;

private:
    // The sections the run prints, read before anything is drawn.
    QVector<AdjustmentSection> readSections(const AdjustmentCriteria& c, bool lateBillingOnly);
    PeriodReportRun run(const AdjustmentCriteria& c, bool preview);
    void drawReport(ReportPages& pages, AdjustmentHeading& h, const QVector<AdjustmentSection>& sections);
};
