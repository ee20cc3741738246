#include "reports/LeftForCollectionWindow.h"

#include "app/platform/Clock.h"
#include "app/platform/Dialogs.h"
#include "app/platform/Twips.h"
#include "app/platform/ReportWindowControls.h"
#include "app/platform/WindowRegistry.h"
#include "app/printing/PreviewCanvas.h"
#include "app/printing/ReportFrame.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"


namespace {
const QString ReportTitle = QStringLiteral("Print Left For Collections Report");
} // namespace

QLineEdit* progressBox(QWidget* parent, int limit, int left, int top, int width, const QString& tip)
{
    QLineEdit* e = reportBox(parent, limit, left, top, width);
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

    connect(cmdExit, &QPushButton::clicked, this, &LeftForCollectionWindow::cmdExit_Click);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { cmdPrintPreview_Click(); });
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

void LeftForCollectionWindow::stopRun(const QString& title, const QString& text)
{
    dialogs().message(title, text, DialogIcon::Critical, DialogButtons::Ok);
    windows().unload(this);
}

CanvasFont LeftForCollectionWindow::returnFont()
{
    CanvasFont f;
    f.name = QStringLiteral("Arial");
    f.size = 8;
    f.bold = true;
    return f;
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
    bool stopped = false;
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            repaint();
            m_context = readReturnContext(Connection());
            showProgress();
            return true;
        },
        [&](ReportPages& pages, int) {
            pages.canvas().setFontTransparent(run.transparent);
            const QString stop = drawReturn(Connection(), pages, *run.rules, run.style(false), m_context,
                                            programClock().today(), m_totals,
                                            [this](const BillRecord& b) { showBill(b); });
            if (!stop.isEmpty()) {
                // The pages drawn so far are no return: the job is cancelled.
                dialogs().message(QLatin1String(IntegrityErrorTitle), stop, DialogIcon::Critical, DialogButtons::Ok);
                stopped = true;
                throw RunStopped();
            }
        });
    if (end == RunEnd::Completed || (end == RunEnd::Stopped && stopped))
        windows().unload(this);
    return end == RunEnd::Completed;
}

void LeftForCollectionWindow::runReturnPreview(const ReturnRun& run, std::function<void()> printAgain)
{
    try {
        m_context = readReturnContext(Connection());
        ReportPages pages =
            StartReportPreview(this, std::move(printAgain), Orientation::Landscape, PaperSize::Letter, returnFont());
        auto& surface = dynamic_cast<PreviewCanvas&>(pages.canvas());
        surface.setSurfaceSize(surface.surfaceWidth() * 1.4, surface.surfaceHeight());
        surface.setFontTransparent(run.transparent);
        surface.setCurrentX(0);
        showProgress();
        const QString stop = drawReturn(Connection(), pages, *run.rules, run.style(true), m_context,
                                        programClock().today(), m_totals,
                                        [this](const BillRecord& b) { showBill(b); });
        // The preview keeps the pages drawn so far.
        if (!stop.isEmpty())
            stopRun(QLatin1String(IntegrityErrorTitle), stop);
    } catch (const DbError& e) {
        dialogs().message(ReportTitle, e.text(), DialogIcon::Critical, DialogButtons::Ok);
    }
}
