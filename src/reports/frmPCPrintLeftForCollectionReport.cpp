/*
 * Prints or previews the per capita taxes left for collection, for all taxes, the township or the
 * school. Both click handlers pass the same two pieces to the shared run functions: progressRun,
 * which ties the run to this window and its m_context, and reportDrawing, which draws the report
 * for the chosen print type. While the bills are drawn, showBill puts the current one into the
 * progress fields, and the totals collect in m_district.
 */
#include "reports/frmPCPrintLeftForCollectionReport.h"

#include "platform/Controls.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/ProgressRepaint.h"
#include "platform/ReportWindowControls.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/ReportWindows.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "reports/LeftForCollectionWindow.h"

namespace {

const QString ReportTitle = QStringLiteral("Print Receipt Report");

CanvasFont reportFont()
{
    CanvasFont f;
    f.name = QStringLiteral("Arial");
    f.size = 8;
    f.bold = true;
    return f;
}

} // namespace

frmPCPrintLeftForCollectionReport::frmPCPrintLeftForCollectionReport(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Print Left For Collection Report"));
    setPerCapitaBackground(this);
    createControls();
}

void frmPCPrintLeftForCollectionReport::createControls()
{
    fraBilling = new QGroupBox(QStringLiteral("Print Type"), this);
    fraBilling->setGeometry(twips(1560, 240, 1695, 1335));
    // The buttons are children of the group box, so their positions count from its corner, and Qt
    // lets only one of them be checked at a time.
    const auto option = [&](const QString& caption, int top) {
        auto* o = new QRadioButton(caption, fraBilling);
        o->setGeometry(twips(120, top, 1455, 255));
        return o;
    };
    optBoth = option(QStringLiteral("Print All Taxes"), 360);
    optBillEarly = option(QStringLiteral("Township Only"), 720);
    optBillLate = option(QStringLiteral("School Only"), 960);
    // One option is checked from the start, so a run has a print type even if the user picks
    // nothing.
    optBoth->setChecked(true);

    cmdPrintPreview = reportButton(this, QStringLiteral("Pre&view"), 360, 1800, 1140);
    cmdPrintPreview->setDefault(true);
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrint = reportButton(this, QStringLiteral("Print"), 1800, 1800, 1140);
    cmdExit = reportButton(this, QStringLiteral("E&xit"), 3240, 1800, 1140);
    cancelOnEscape(this, [this] { cmdExit_Click(); });

    lblControl = reportLabel(this, QStringLiteral("Control #:"), 1560, 2520, 735, Qt::AlignRight);
    txtControl = progressBox(this, 2400, 2520, 735, 6, QStringLiteral("Enter Control #"));
    lblName = reportLabel(this, QStringLiteral("Name:"), 360, 2880, 495, Qt::AlignRight);
    txtName = progressBox(this, 960, 2880, 3255, 30, QStringLiteral("Enter Name"));
    // The progress fields stay hidden until a run calls showProgress.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->setVisible(false);

    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &frmPCPrintLeftForCollectionReport::cmdExit_Click));
    connect(cmdPrint, &QPushButton::clicked, this, Trapped([this] { cmdPrint_Click(); }));
    connect(cmdPrintPreview, &QPushButton::clicked, this,
            Trapped(this, &frmPCPrintLeftForCollectionReport::cmdPrintPreview_Click));
}

void frmPCPrintLeftForCollectionReport::Form_Load()
{
    resize(twips(4800, 3825));
    centreOnMainWindow(this);
}

void frmPCPrintLeftForCollectionReport::cmdExit_Click()
{
    windows().unload(this);
}

// The control names do not tell the choice: optBillEarly stands for the township and optBillLate
// for the school. Anything else, including no button checked, counts as all taxes.
PerCapitaPrintType frmPCPrintLeftForCollectionReport::printType() const
{
    if (optBillEarly->isChecked())
        return PerCapitaPrintType::TownshipOnly;
    if (optBillLate->isChecked())
        return PerCapitaPrintType::SchoolOnly;
    return PerCapitaPrintType::AllTaxes;
}

// Nothing here hides the fields again, so they remain visible after a run that leaves the window
// open. repaint draws them at once, without waiting for the event loop.
void frmPCPrintLeftForCollectionReport::showProgress()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName})
        w->setVisible(true);
    repaint();
}

// Control number and name are changed together and then repainted as a pair, so the display
// follows the drawing bill by bill.
void frmPCPrintLeftForCollectionReport::showBill(const BillRecord& master)
{
    txtControl->setText(master.text("Control"));
    txtName->setText(master.text("Name"));
    repaintProgress({txtControl, txtName});
}

// The run receives the address of m_context, not a copy, so this window has to exist for as long
// as the run uses it.
LeftForCollectionRun frmPCPrintLeftForCollectionReport::progressRun()
{
    return {this, &m_context, [this] { showProgress(); }, false};
}

DrawLeftForCollection frmPCPrintLeftForCollectionReport::reportDrawing()
{
    // The print type is fixed when this function object is built, so clicking another option later
    // does not change a run already under way. The date, by contrast, is read when the drawing
    // starts. The object also holds the window's pointer and must not outlive it.
    return [this, type = printType()](ReportPages& pages, const ReturnContext& context) {
        return drawPerCapitaReport(Connection(), pages, context, type, programClock().today(), m_district,
                                   [this](const BillRecord& b) { showBill(b); });
    };
}

// The job is only described here; printLeftForCollection carries it out and its result is returned
// unchanged.
bool frmPCPrintLeftForCollectionReport::cmdPrint_Click()
{
    PrintJob job;
    job.title = ReportTitle;
    job.orientation = Orientation::Portrait;
    job.paper = PaperSize::Letter;
    job.lineWidth = 1;
    job.font = reportFont();
    job.counter = PageCounter::Device;
    return printLeftForCollection(progressRun(), job, reportDrawing());
}

// Uses the same drawing and font as the printed report, so a change to reportDrawing or reportFont
// affects both.
void frmPCPrintLeftForCollectionReport::cmdPrintPreview_Click()
{
    previewLeftForCollection(progressRun(), ReportTitle,
                             PrintAgainFromPreview<frmPCPrintLeftForCollectionReport>([](auto&) {}),
                             Orientation::Portrait, reportFont(), reportDrawing());
}
