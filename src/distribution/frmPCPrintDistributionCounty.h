/*
 * Ties the print and preview clicks to the shared per capita report run; the preview also receives
 * printAgain for this same class.
 */
#pragma once

#include "distribution/PerCapitaReportWindow.h"

// Print County Distribution Report (per capita).
class frmPCPrintDistributionCounty : public PerCapitaReportWindow
{
    Q_OBJECT
public:
    explicit frmPCPrintDistributionCounty(QWidget* parent = nullptr);

    bool cmdPrint_Click() override { return runPrint(false); }
    void cmdPrintPreview_Click() override { runPreview(printAgain<frmPCPrintDistributionCounty>()); }
};
