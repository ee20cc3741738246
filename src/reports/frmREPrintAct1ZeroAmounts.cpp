/*
 * Prints or previews the bills that were billed with no school tax. The base window runs the
 * report from the two functions that report supplies: the first gathers the bills into m_data, the
 * second draws them and keeps the totals.
 */
#include "reports/frmREPrintAct1ZeroAmounts.h"

#include "printing/ReportWindows.h"

frmREPrintAct1ZeroAmounts::frmREPrintAct1ZeroAmounts(QWidget* parent)
    : HomesteadReportWindow(QStringLiteral("Print Act 1 Zero Amounts"), 4, 3, parent)
{
}

HomesteadReportWindow::Report frmREPrintAct1ZeroAmounts::report()
{
    return {QStringLiteral("Print Act 1 Zero Values"),
            [this](DatabaseConnection& db) {
                // The functions run after report has returned, so the data passes between them in
                // members rather than locals. This step has no refusal of its own and returns an
                // empty text.
                m_data = gatherZeroAmounts(db);
                return QString();
            },
            [this](ReportPages& pages) {
                m_totals = drawZeroAmounts(pages, m_data, [this](const BillRecord& b) { showProgressBill(b); });
                return m_totals.integrityText;
            }};
}

bool frmREPrintAct1ZeroAmounts::cmdPrint_Click()
{
    return runPrint(report());
}

void frmREPrintAct1ZeroAmounts::cmdPrintPreview_Click()
{
    runPreview(report(), PrintAgainFromPreview<frmREPrintAct1ZeroAmounts>([](frmREPrintAct1ZeroAmounts&) {}));
}
