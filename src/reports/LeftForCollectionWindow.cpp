/*
 * Runs the left-for-collection returns, on the printer or in a preview, from a window with three
 * buttons and a progress display. runReturnPrint and runReturnPreview bundle the window, its
 * context and a drawing function, then hand them to the two free functions, which any other report
 * can call with a drawing of its own. Each run reads the context again before it draws. The text
 * the drawing returns decides the outcome: empty means every bill went through, anything else is
 * shown as an integrity error and closes the window.
 */
#include "reports/LeftForCollectionWindow.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "platform/ReportWindowControls.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/ReportWindows.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"


namespace {
const QString ReportTitle = QStringLiteral("Print Left For Collections Report");
} // namespace

QLineEdit* progressBox(QWidget* parent, int left, int top, int width, int limit, const QString& tip)
{
    QLineEdit* e = reportBox(parent, left, top, width, limit);
    makeDisplayBoxes({e});
    e->setToolTip(tip);
    return e;
}

LeftForCollectionWindow::LeftForCollectionWindow(const QString& caption, int width, QWidget* parent)
    : QWidget(parent), m_width(width)
{
    setWindowTitle(caption);
    createControls();
}

void LeftForCollectionWindow::createControls()
{
    cmdPrintPreview = reportButton(this, QStringLiteral("Pre&view"), 360, 1080, 1140);
    cmdPrintPreview->setDefault(true);
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrint = reportButton(this, QStringLiteral("&Print"), 1800, 1080, 1140);
    cmdExit = reportButton(this, QStringLiteral("E&xit"), 3240, 1080, 1140);
    cancelOnEscape(this, [this] { cmdExit_Click(); });

    createProgressControls(this, 1560, 2040, 8, 6, true);

    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &LeftForCollectionWindow::cmdExit_Click));
    // The lambdas make the virtual call at click time, when the derived window is fully built, and
    // drop the print run's bool, which only a direct caller can use.
    connect(cmdPrint, &QPushButton::clicked, this, Trapped([this] { cmdPrint_Click(); }));
    connect(cmdPrintPreview, &QPushButton::clicked, this, Trapped([this] { cmdPrintPreview_Click(); }));
}

void LeftForCollectionWindow::Form_Load()
{
    resize(twips(m_width, 3690));
    centreOnMainWindow(this);
}

void LeftForCollectionWindow::cmdExit_Click()
{
    windows().unload(this);
}

void LeftForCollectionWindow::showProgress()
{
    showProgressControls(this);
}

void LeftForCollectionWindow::showBill(const BillRecord& master)
{
    showProgressBill(master);
}

CanvasFont LeftForCollectionWindow::returnFont()
{
    CanvasFont f;
    f.name = QStringLiteral("Arial");
    f.size = 8;
    f.bold = true;
    return f;
}

// Works on a copy of the job, so the caller's stays as it was. The result is true only for a
// completed run: an integrity stop also closes the window but returns false.
bool printLeftForCollection(const LeftForCollectionRun& run, const PrintJob& asked, const DrawLeftForCollection& draw)
{
    PrintJob job = asked;
    job.wholeFile = true;
    // Tells an integrity stop from any other stopped run, since both end as RunEnd::Stopped.
    bool stopped = false;
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            // The context must be filled here, before the drawing callback below receives it.
            run.window->repaint();
            *run.context = readReturnContext(Connection());
            run.showProgress();
            return true;
        },
        [&](ReportPages& pages, int) {
            pages.canvas().setFontTransparent(run.transparent);
            const QString stop = draw(pages, *run.context);
            if (!stop.isEmpty()) {
                // The pages drawn so far are no report: the job is cancelled.
                dialogs().message(QLatin1String(IntegrityErrorTitle), stop, DialogIcon::Critical, DialogButtons::Ok);
                stopped = true;
                // Leaves the drawing by exception so that the job ends as stopped; a plain return
                // would let it finish as a normal report.
                throw RunStopped();
            }
        });
    // A run stopped for another reason leaves the window open, so the user can start again.
    if (end == RunEnd::Completed || (end == RunEnd::Stopped && stopped))
        windows().unload(run.window);
    return end == RunEnd::Completed;
}

// Unlike the print run, a preview that goes through leaves the window open. printAgain is moved
// out inside the body, which is therefore good for one run only.
void previewLeftForCollection(const LeftForCollectionRun& run, const QString& title, std::function<void()> printAgain,
                              Orientation orientation, const CanvasFont& font, const DrawLeftForCollection& draw)
{
    RunReportPreview(title, [&] {
        *run.context = readReturnContext(Connection());
        ReportPages pages = StartReportPreview(run.window, std::move(printAgain), orientation, PaperSize::Letter, font);
        // The cast is to a reference, so a canvas that is not a PreviewCanvas throws std::bad_cast
        // here instead of giving a null pointer.
        auto& surface = dynamic_cast<PreviewCanvas&>(pages.canvas());
        surface.setSurfaceSize(surface.surfaceWidth() * 1.4, surface.surfaceHeight());
        surface.setFontTransparent(run.transparent);
        surface.setCurrentX(0);
        run.showProgress();
        const QString stop = draw(pages, *run.context);
        // The preview keeps the pages drawn so far.
        if (!stop.isEmpty()) {
            dialogs().message(QLatin1String(IntegrityErrorTitle), stop, DialogIcon::Critical, DialogButtons::Ok);
            windows().unload(run.window);
        }
    });
}

bool LeftForCollectionWindow::runReturnPrint(const ReturnRun& run)
{
    PrintJob job;
    job.title = ReportTitle;
    job.orientation = Orientation::Landscape;
    job.paper = PaperSize::Legal;
    job.lineWidth = 3;
    job.font = returnFont();
    job.counter = PageCounter::Device;
    return printLeftForCollection(progressRun(run), job, returnDrawing(run, false));
}

void LeftForCollectionWindow::runReturnPreview(const ReturnRun& run, std::function<void()> printAgain)
{
    previewLeftForCollection(progressRun(run), ReportTitle, std::move(printAgain), Orientation::Landscape,
                             returnFont(), returnDrawing(run, true));
}

// The values follow the field order of LeftForCollectionRun. The result points at this window and
// its m_context, so it must not outlive the window.
LeftForCollectionRun LeftForCollectionWindow::progressRun(const ReturnRun& run)
{
    return {this, &m_context, [this] { showProgress(); }, run.transparent};
}

// Takes run by value because the function is called after this method has returned; the rules it
// points to must still exist by then. The date is read when the drawing starts, and the totals go
// into m_totals, where totals() finds them.
DrawLeftForCollection LeftForCollectionWindow::returnDrawing(const ReturnRun& run, bool preview)
{
    return [this, run, preview](ReportPages& pages, const ReturnContext& context) {
        return drawReturn(Connection(), pages, *run.rules, run.style(preview), context, programClock().today(),
                          m_totals, [this](const BillRecord& b) { showBill(b); });
    };
}
