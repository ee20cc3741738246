/*
 * Prints or previews the real estate receipts and voids of a period. The base window drives the
 * run through the functions that reportRun fills in, and readNames has to come before draw,
 * because draw uses the m_heading it prepares.
 */
#include "reports/frmREPrintReceiptReport.h"

#include "platform/Clock.h"
#include "platform/ProgramState.h"
#include "db/DatabaseConnection.h"

frmREPrintReceiptReport::frmREPrintReceiptReport(QWidget* parent) : ReceiptReportWindow(ReceiptReportLayout{}, parent)
{
}

void frmREPrintReceiptReport::Form_Load()
{
    ReceiptReportWindow::Form_Load();
    OrderTitle = receiptOrderTitle(QString(ReceiptReportOrder));
}

ReceiptReportWindow::ReportRun frmREPrintReceiptReport::reportRun()
{
    ReportRun r;
    r.kind = &RealEstateReceiptReport();
    r.printFont = {QStringLiteral("ARIAL"), 8, true};
    r.previewFont = r.printFont;
    r.pageMargin = 1500;
    r.readNames = [this](const ReceiptCriteria& c) {
        // Replaces the title set at load with the order of this run's criteria.
        OrderTitle = receiptOrderTitle(c.order);
        // The assignment replaces the whole heading, so the date, order and period are put in
        // after it.
        m_heading = readREReceiptHeading(Connection());
        m_heading.today = programClock().today();
        m_heading.orderTitle = OrderTitle;
        m_heading.periodStart = startBox()->text();
        m_heading.periodEnd = endBox()->text();
    };
    r.draw = [this](ReportPages& pages, const ReceiptReportRun& run, const ReceiptReportOptions& o,
                    const std::function<void(const ReceiptEntry&)>& progress) {
        printREReceiptReport(pages, run, m_heading, o, progress);
    };
    // 1.1 times the printable area, growing by the printer's whole page.
    r.sizePreview = [](const Canvas& printer) {
        // A printable area of 10000 by 14000 gives a surface of 11000 by 15400.
        sizeReceiptPreview(1.1 * printer.scaleWidth(), 1.1 * printer.scaleHeight(), printer.pageHeight());
    };
    return r;
}
