#pragma once

#include "reports/REReceiptReport.h"
#include "reports/ReceiptReportWindow.h"

// Print Receipt Report: the real estate receipts and voids for deposit.
class frmREPrintReceiptReport : public ReceiptReportWindow
{
    Q_OBJECT
public:
    explicit frmREPrintReceiptReport(QWidget* parent = nullptr);

    void Form_Load();
    bool cmdPrint_Click() override { return runPrint(reportRun()); }
    void cmdPrintPreview_Click() override { runPreview(reportRun(), printAgain<frmREPrintReceiptReport>()); }

    // Set at load and again at every run, so the header names the order the rows are in.
    QString OrderTitle;

private:
    ReportRun reportRun();
    REReceiptHeading m_heading;
};
