#include "reports/frmREPrintReceiptReport.h"

#include "app/platform/Clock.h"
#include "app/platform/ProgramState.h"
#include "app/platform/WindowRegistry.h"
#include "app/platform/Dialogs.h"
#include "db/DatabaseConnection.h"

namespace {

const QString Caption = QStringLiteral("Print Receipt Report");
constexpr double PageMargin = 1500;

CanvasFont reportFont()
{
    CanvasFont f;
    f.name = QStringLiteral("ARIAL");
    f.size = 8;
    f.bold = true;
    return f;
}

} // namespace

frmREPrintReceiptReport::frmREPrintReceiptReport(QWidget* parent) : ReceiptReportWindow(ReceiptReportLayout{}, parent)
{
}

void frmREPrintReceiptReport::Form_Load()
{
    ReceiptReportWindow::Form_Load();
    OrderTitle = receiptOrderTitle(QString(ReceiptReportOrder));
}

REReceiptHeading frmREPrintReceiptReport::heading() const
{
    REReceiptHeading h = readREReceiptHeading(Connection());
    h.today = programClock().today();
    h.orderTitle = OrderTitle;
    h.periodStart = startBox()->text();
    h.periodEnd = endBox()->text();
    return h;
}

bool frmREPrintReceiptReport::cmdPrint_Click()
{
    const std::optional<ReceiptCriteria> c = checkCriteria();
    if (!c)
        return false;
    PrintJob job;
    job.title = Caption;
    job.orientation = Orientation::Landscape;
    job.paper = PaperSize::Letter;
    job.lineWidth = 5;
    job.font = reportFont();
    job.counter = PageCounter::Device;
    REReceiptHeading h;
    ReceiptReportRun run;
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            showProgressDisplay();
            OrderTitle = receiptOrderTitle(c->order);
            h = heading();
            run = gatherReceiptReport(Connection(), RealEstateReceiptReport(), *c);
            return true;
        },
        [&](ReportPages& pages, int) {
            printREReceiptReport(pages, run, h, options(PageMargin), [this](const ReceiptEntry& e) { showProgress(e); });
        });
    if (end != RunEnd::Completed)
        return false;
    windows().unload(this);
    return true;
}

void frmREPrintReceiptReport::cmdPrintPreview_Click()
{
    const std::optional<ReceiptCriteria> c = checkCriteria();
    if (!c)
        return;
    OrderTitle = receiptOrderTitle(c->order);
    REReceiptHeading h;
    ReceiptReportRun run;
    try {
        h = heading();
        run = gatherReceiptReport(Connection(), RealEstateReceiptReport(), *c);
    } catch (const DbError& e) {
        dialogs().message(Caption, e.text(), DialogIcon::Critical, DialogButtons::Ok);
        return;
    }
    ReportPages pages = StartReportPreview(this, printAgain<frmREPrintReceiptReport>(), Orientation::Landscape,
                                           PaperSize::Letter, reportFont());
    fitReceiptPreview(pages);
    showProgressDisplay();
    printREReceiptReport(pages, run, h, options(PageMargin), [this](const ReceiptEntry& e) { showProgress(e); });
}
