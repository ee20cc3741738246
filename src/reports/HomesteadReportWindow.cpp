#include "reports/HomesteadReportWindow.h"

#include "app/platform/Dialogs.h"
#include "app/platform/ReportWindowControls.h"
#include "app/platform/Twips.h"
#include "app/platform/WindowRegistry.h"
#include "app/printing/PreviewCanvas.h"
#include "app/printing/ReportFrame.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"

namespace {

QLineEdit* progressBox(QWidget* parent, int limit, int left, int top, int width, const QString& tip)
{
    QLineEdit* e = reportBox(parent, limit, left, top, width);
    e->setEnabled(false);
    e->setToolTip(tip);
    return e;
}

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

    lblControl = reportLabel(this, QStringLiteral("Control #:"), 1440, 1800, 735, Qt::AlignRight);
    txtControl = progressBox(this, 6, 2280, 1800, 735, QStringLiteral("Enter Control #"));
    lblMap = reportLabel(this, QStringLiteral("Map #:"), 480, 2160, 615, Qt::AlignLeft);
    txtMap3 = progressBox(this, map3Limit, 1080, 2160, 855, QStringLiteral("Enter Map #3"));
    lblMapDash1 = reportLabel(this, QStringLiteral("-"), 1920, 2160, 135, Qt::AlignHCenter);
    txtMap4 = progressBox(this, map4Limit, 2040, 2160, 735, QStringLiteral("Enter Map #4"));
    lblMapDash2 = reportLabel(this, QStringLiteral("-"), 2760, 2160, 135, Qt::AlignHCenter);
    txtMap5 = progressBox(this, 9, 2880, 2160, 1095, QStringLiteral("Enter Map #5"));
    lblName = reportLabel(this, QStringLiteral("Name:"), 240, 2520, 495, Qt::AlignRight);
    txtName = progressBox(this, 30, 840, 2520, 3255, QStringLiteral("Enter Name"));
    makeDisplayBoxes({txtControl, txtName});
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, lblName, txtName})
        w->setVisible(false);

    connect(cmdExit, &QPushButton::clicked, this, &HomesteadReportWindow::cmdExit_Click);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { cmdPrintPreview_Click(); });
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

void HomesteadReportWindow::showProgress()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, lblMapDash1, lblMapDash2,
                                                     txtMap3, txtMap4, txtMap5, lblName, txtName})
        w->setVisible(true);
    repaint();
}

void HomesteadReportWindow::showBill(const BillRecord& master)
{
    const auto set = [](QLineEdit* box, const QString& text) {
        box->setText(text);
        box->repaint();
    };
    set(txtControl, master.text("Control"));
    set(txtMap3, master.text("Map3"));
    set(txtMap4, master.text("Map4"));
    set(txtMap5, master.text("Map5"));
    set(txtName, master.text("Name"));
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
    QString stop;
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            repaint();
            const QString refusal = report.gather(Connection());
            if (!refusal.isEmpty()) {
                dialogs().message(windowTitle(), refusal, DialogIcon::Exclamation, DialogButtons::Ok);
                return false;
            }
            showProgress();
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
    if (end == RunEnd::Completed || (end == RunEnd::Stopped && !stop.isEmpty()))
        windows().unload(this);
    return end == RunEnd::Completed;
}

void HomesteadReportWindow::runPreview(const Report& report, std::function<void()> printAgain)
{
    try {
        const QString refusal = report.gather(Connection());
        if (!refusal.isEmpty()) {
            dialogs().message(windowTitle(), refusal, DialogIcon::Exclamation, DialogButtons::Ok);
            return;
        }
        ReportPages pages = StartReportPreview(this, std::move(printAgain), Orientation::Landscape, PaperSize::Letter,
                                               reportFont(8), PageCounter::Own);
        auto& surface = dynamic_cast<PreviewCanvas&>(pages.canvas());
        surface.setSurfaceSize(surface.surfaceWidth() * 1.4, surface.surfaceHeight());
        surface.setFontTransparent(false);
        surface.setCurrentX(0);
        showProgress();
        const QString stop = report.draw(pages);
        // The preview keeps the pages drawn so far.
        if (!stop.isEmpty()) {
            dialogs().message(QLatin1String(IntegrityErrorTitle), stop, DialogIcon::Critical, DialogButtons::Ok);
            windows().unload(this);
        }
    } catch (const DbError& e) {
        dialogs().message(windowTitle(), e.text(), DialogIcon::Critical, DialogButtons::Ok);
    }
}
