/*
 * Adapts the shared receipt report window to per capita receipts through a layout and a set of
 * callbacks. reportRun fills a ReportRun whose readNames step prepares m_heading and whose draw
 * step prints with it, so readNames has to run first.
 */
#include "reports/frmPCPrintReceiptReport.h"

#include "platform/Clock.h"
#include "platform/ProgramState.h"
#include "db/DatabaseConnection.h"

namespace {

ReceiptReportLayout perCapitaLayout()
{
    ReceiptReportLayout l;
    l.perCapita = true;
    l.criteriaTop = 600;
    l.buttonsLeft = 840;
    l.buttonsTop = 3720;
    l.progressTop = 4440;
    l.height = 6100;
    return l;
}

} // namespace

frmPCPrintReceiptReport::frmPCPrintReceiptReport(QWidget* parent) : ReceiptReportWindow(perCapitaLayout(), parent)
{
}

// The base class loads first; the order text is then derived from ReceiptReportOrder.
void frmPCPrintReceiptReport::Form_Load()
{
    ReceiptReportWindow::Form_Load();
    ReportOrderText = pcReportOrderText(QString(ReceiptReportOrder));
}

ReceiptReportWindow::ReportRun frmPCPrintReceiptReport::reportRun()
{
    ReportRun r;
    r.kind = &PerCapitaReceiptReport();
    r.printFont = {QStringLiteral("Courier New"), 7, true};
    r.previewFont = {QStringLiteral("Courier New"), 8, true};
    // Strictly past the page bottom less 1000 twips; the void under its receipt follows untested.
    r.pageMargin = 1000;
    r.pageTestUnderReceipt = false;
    r.readNames = [this](const ReceiptCriteria& c) {
        ReportOrderText = pcReportOrderText(c.order);
        // This assignment replaces the whole heading, so the date, order text and period must be
        // filled in after it or they would be lost. The period is taken as the text in the boxes.
        m_heading = readPCReceiptHeading(Connection());
        m_heading.today = programClock().today();
        m_heading.reportOrderText = ReportOrderText;
        m_heading.periodStart = startBox()->text();
        m_heading.periodEnd = endBox()->text();
        m_heading.receiptNumbers = c.criterion == ReceiptCriterion::ReceiptNumber;
    };
    r.draw = [this](ReportPages& pages, const ReceiptReportRun& run, const ReceiptReportOptions& o,
                    const std::function<void(const ReceiptEntry&)>& progress) {
        printPCReceiptReport(pages, run, m_heading, o, progress);
    };
    // The printer's page high, 1.4 pages wide, growing by one page.
    r.sizePreview = [](const Canvas& printer) {
        // A printer page 10000 wide gives a preview 14000 wide. The rounded page height is passed
        // twice, as the starting height and as the growth step.
        sizeReceiptPreview(1.4 * printer.pageWidth(), double(qRound(printer.pageHeight())),
                           double(qRound(printer.pageHeight())));
    };
    return r;
}
