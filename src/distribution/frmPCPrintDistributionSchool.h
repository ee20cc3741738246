/*
 * Ties the print and preview clicks to the shared per capita report run; the preview also receives
 * printAgain for this same class.
 */
#pragma once

#include "distribution/PerCapitaReportWindow.h"

// Print School Distribution Report (per capita).
class frmPCPrintDistributionSchool : public PerCapitaReportWindow
{
    Q_OBJECT
public:
    explicit frmPCPrintDistributionSchool(QWidget* parent = nullptr);

    bool cmdPrint_Click() override { return runPrint(false); }
    void cmdPrintPreview_Click() override { runPreview(printAgain<frmPCPrintDistributionSchool>()); }
};
