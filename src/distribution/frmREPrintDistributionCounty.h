#pragma once

#include "distribution/CountyReport.h"
#include "distribution/DistributionReportWindow.h"

// Print County Distribution Report: one real estate county distribution, printed or previewed.
class frmREPrintDistributionCounty : public DistributionReportWindow
{
    Q_OBJECT
public:
    explicit frmREPrintDistributionCounty(QWidget* parent = nullptr);

    bool cmdPrint_Click() override;
    void cmdPrintPreview_Click() override;

private:
    // The report's values of a run (county rate row, period, municipality), for number n.
    CountyReportState runState(const NumberCheck& n);
};
