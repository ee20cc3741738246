/*
 * Runs the printing and preview of a report whose reading and drawing a derived window supplies as
 * two functions. Both runs take the same path: gather reads the rows and may refuse with a text,
 * the progress controls appear, then draw fills the pages and may return an integrity stop. A
 * refusal is shown before anything is drawn and leaves the window open, while an integrity stop is
 * shown and closes it. A completed print closes the window as well, but a completed preview does
 * not.
 */
#include "reports/HomesteadReportWindow.h"

#include "db/ColumnCheck.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ReportWindowControls.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/ReportWindows.h"
#include "db/DatabaseConnection.h"

namespace {

CanvasFont reportFont(double size)
{
    CanvasFont f;
    f.name = QStringLiteral("Arial");
    f.size = size;
    f.bold = true;
    return f;
}

} // namespace

HomesteadReportWindow::HomesteadReportWindow(const QString& caption, int map3Limit, int map4Limit, QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(caption);
    createControls(map3Limit, map4Limit);
}

void HomesteadReportWindow::createControls(int map3Limit, int map4Limit)
{
    cmdPrintPreview = reportButton(this, QStringLiteral("Pre&view"), 240, 840, 1140);
    cmdPrintPreview->setDefault(true);
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrint = reportButton(this, QStringLiteral("&Print"), 1680, 840, 1140);
    cmdExit = reportButton(this, QStringLiteral("E&xit"), 3120, 840, 1140);
    cancelOnEscape(this, [this] { cmdExit_Click(); });

    createProgressControls(this, 1440, 1800, map3Limit, map4Limit, false);

    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &HomesteadReportWindow::cmdExit_Click));
    // Both handlers are pure virtual and this code runs from the base constructor, so they must
    // not be called here directly; by the time of a click the derived object exists.
    connect(cmdPrint, &QPushButton::clicked, this, Trapped([this] { cmdPrint_Click(); }));
    connect(cmdPrintPreview, &QPushButton::clicked, this, Trapped([this] { cmdPrintPreview_Click(); }));
}

void HomesteadReportWindow::Form_Load()
{
    resize(twips(4800, 3690));
    centreOnMainWindow(this);
}

void HomesteadReportWindow::cmdExit_Click()
{
    windows().unload(this);
}

bool HomesteadReportWindow::runPrint(const Report& report)
{
    PrintJob job;
    job.title = report.completionTitle;
    job.orientation = Orientation::Portrait;
    job.paper = PaperSize::Letter;
    job.lineWidth = 3;
    job.font = reportFont(10);
    job.counter = PageCounter::Own;
    job.stopEndsDocument = true;
    job.wholeFile = true;
    // Set while drawing and read after the run, so it must live outside the function that throws.
    QString stop;
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            // Paints the window at once, because gather then holds up the event loop while it
            // reads.
            repaint();
            const QString refusal = report.gather(Connection());
            if (!refusal.isEmpty()) {
                dialogs().message(windowTitle(), refusal, DialogIcon::Exclamation, DialogButtons::Ok);
                return false;
            }
            showProgressControls(this);
            return true;
        },
        [&](ReportPages& pages, int) {
            pages.canvas().setFontTransparent(false);
            stop = report.draw(pages);
            if (!stop.isEmpty()) {
                dialogs().message(QLatin1String(IntegrityErrorTitle), stop, DialogIcon::Critical, DialogButtons::Ok);
                throw RunStopped();
            }
        });
    // A stop without a text did not come from the integrity check; like a refusal, it leaves the
    // window open for another try.
    if (end == RunEnd::Completed || (end == RunEnd::Stopped && !stop.isEmpty()))
        windows().unload(this);
    return end == RunEnd::Completed;
}

void HomesteadReportWindow::runPreview(const Report& report, std::function<void()> printAgain)
{
    // The function captures the parameters by reference and moves printAgain out of this call, so
    // it must run before runPreview returns and no more than once.
    RunReportPreview(windowTitle(), [&] {
        const QString refusal = report.gather(Connection());
        if (!refusal.isEmpty()) {
            dialogs().message(windowTitle(), refusal, DialogIcon::Exclamation, DialogButtons::Ok);
            return;
        }
        ReportPages pages = StartReportPreview(this, std::move(printAgain), Orientation::Landscape, PaperSize::Letter,
                                               reportFont(8), PageCounter::Own);
        // A cast to a reference throws std::bad_cast if the canvas is of another type.
        auto& surface = dynamic_cast<PreviewCanvas&>(pages.canvas());
        surface.setSurfaceSize(surface.surfaceWidth() * 1.4, surface.surfaceHeight());
        surface.setFontTransparent(false);
        surface.setCurrentX(0);
        showProgressControls(this);
        const QString stop = report.draw(pages);
        // The preview keeps the pages drawn so far.
        if (!stop.isEmpty()) {
            dialogs().message(QLatin1String(IntegrityErrorTitle), stop, DialogIcon::Critical, DialogButtons::Ok);
            windows().unload(this);
        }
    });
}
