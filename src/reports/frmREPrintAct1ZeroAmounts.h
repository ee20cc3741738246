#pragma once

#include "reports/HomesteadReportWindow.h"
#include "reports/HomesteadReports.h"

// "Print Act 1 Zero Amounts": the numbered bills billed with no school tax, with their
// assessment and school tax before the exclusion, printed or previewed.
class frmREPrintAct1ZeroAmounts : public HomesteadReportWindow
{
    Q_OBJECT
public:
    explicit frmREPrintAct1ZeroAmounts(QWidget* parent = nullptr);

    bool cmdPrint_Click() override;
    void cmdPrintPreview_Click() override;

    // The totals of the last run.
    const ZeroAmountTotals& totals() const { return m_totals; }

private:
    Report report();

    ZeroAmountData m_data;
    ZeroAmountTotals m_totals;
};
