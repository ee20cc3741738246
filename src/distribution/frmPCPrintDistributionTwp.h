/*
 * Ties the print and preview clicks to the shared per capita report run; the preview also receives
 * printAgain for this same class.
 */
#pragma once

#include "distribution/PerCapitaReportWindow.h"

// Print Twp/Boro/City Distribution Report (per capita).
class frmPCPrintDistributionTwp : public PerCapitaReportWindow
{
    Q_OBJECT
public:
    explicit frmPCPrintDistributionTwp(QWidget* parent = nullptr);

    bool cmdPrint_Click() override { return runPrint(false); }
    void cmdPrintPreview_Click() override { runPreview(printAgain<frmPCPrintDistributionTwp>()); }
};
