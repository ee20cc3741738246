#pragma once

#include "reports/PCReceiptReport.h"
#include "reports/ReceiptReportWindow.h"

// Print Receipt Report: the per capita receipts and voids for deposit.
class frmPCPrintReceiptReport : public ReceiptReportWindow
{
    Q_OBJECT
public:
    explicit frmPCPrintReceiptReport(QWidget* parent = nullptr);

    void Form_Load();
    bool cmdPrint_Click() override { return runPrint(reportRun()); }
    void cmdPrintPreview_Click() override { runPreview(reportRun(), printAgain<frmPCPrintReceiptReport>()); }

    // Set at load and again at every run, so the header names the order the rows are in.
    QString ReportOrderText;

private:
    ReportRun reportRun();
    PCReceiptHeading m_heading;
};
