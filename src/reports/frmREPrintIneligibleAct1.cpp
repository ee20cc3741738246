/*
 * Prints or previews the list of late payers of school installments with the installment
 * statistics. report gives the base window a gathering step that fills m_data and a drawing step
 * that reads it, so they must run in that order.
 */
#include "reports/frmREPrintIneligibleAct1.h"

#include "printing/ReportWindows.h"

frmREPrintIneligibleAct1::frmREPrintIneligibleAct1(QWidget* parent)
    : HomesteadReportWindow(QStringLiteral("Print Ineligible Act 1 List"), 8, 6, parent)
{
}

HomesteadReportWindow::Report frmREPrintIneligibleAct1::report()
{
    return {QStringLiteral("Print Receipt Report"),
            [this](DatabaseConnection& db) {
                m_data = gatherLatePayers(db);
                // The gathering can turn the report down: its refusal text is passed on here, as
                // integrityText is after the drawing.
                return m_data.refusal;
            },
            [this](ReportPages& pages) {
                m_run = drawLatePayers(pages, m_data, [this](const BillRecord& b) { showProgressBill(b); });
                return m_run.integrityText;
            }};
}

bool frmREPrintIneligibleAct1::cmdPrint_Click()
{
    return runPrint(report());
}

void frmREPrintIneligibleAct1::cmdPrintPreview_Click()
{
    runPreview(report(), PrintAgainFromPreview<frmREPrintIneligibleAct1>([](frmREPrintIneligibleAct1&) {}));
}
