#pragma once

#include "reports/HomesteadReportWindow.h"
#include "reports/HomesteadReports.h"

// "Print Ineligible Act 1 List": the school installment late payers and the installment
// statistics, printed or previewed.
class frmREPrintIneligibleAct1 : public HomesteadReportWindow
{
    Q_OBJECT
public:
    explicit frmREPrintIneligibleAct1(QWidget* parent = nullptr);

    bool cmdPrint_Click() override;
    void cmdPrintPreview_Click() override;

    // What the last run drew.
    const LatePayerRun& lastRun() const { return m_run; }

private:
    Report report();

    LatePayerData m_data;
    LatePayerRun m_run;
};
