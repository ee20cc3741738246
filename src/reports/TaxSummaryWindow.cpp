/*
 * Drives the window shared by the balance summaries, from loading to the finished pages. Form_Load
 * keeps the district and ward as members, and each run, printed or previewed, uses them in
 * readHeader to fetch fresh header values. The header then goes to the virtual drawReport of the
 * derived window, which can call drawPage for each balance page. Form_Load therefore has to come
 * before a run, because without its district row readHeader throws.
 */
#include "reports/TaxSummaryWindow.h"

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/InstallationRows.h"
#include "db/Recordset.h"
#include "printing/ReportWindows.h"

namespace {

const QString Caption = QStringLiteral("Print Tax Summary Report");

} // namespace

CanvasFont SummaryFont()
{
    CanvasFont f;
    f.name = QStringLiteral("Courier New");
    f.size = 9;
    f.bold = true;
    return f;
}

TaxSummaryWindow::TaxSummaryWindow(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(Caption);
    cmdPrintPreview = newButton(this, QStringLiteral("Pre&view"), twips(360, 1320, 1140, 510));
    cmdPrintPreview->setDefault(true);
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrint = newButton(this, QStringLiteral("&Print"), twips(1800, 1320, 1140, 495));
    cmdExit = newButton(this, QStringLiteral("E&xit"), twips(3240, 1320, 1140, 495));
    connect(cmdPrintPreview, &QPushButton::clicked, this, Trapped([this] { cmdPrintPreview_Click(); }));
    connect(cmdPrint, &QPushButton::clicked, this, Trapped([this] { cmdPrint_Click(); }));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &TaxSummaryWindow::cmdExit_Click));
}

void TaxSummaryWindow::Form_Load()
{
    resize(twips(4800, 3600));
    centreOnMainWindow(this);
    // An absent row is only remembered here, so the window still opens; the error comes later,
    // when a run calls readHeader.
    Recordset rs = openDistrictRow(Connection());
    m_hasDistrictRow = !rs.eof();
    if (m_hasDistrictRow) {
        m_district = rs.text(QStringLiteral("District"));
        m_ward = rs.text(QStringLiteral("Ward"));
    }
}

void TaxSummaryWindow::cmdExit_Click()
{
    windows().unload(this);
}

SummaryHeader TaxSummaryWindow::readHeader()
{
    // A missing row ends the run with its name instead of a crash.
    if (!m_hasDistrictRow)
        throw MissingRowError(missingDistrictRowText());
    SummaryHeader h = readSummaryHeader(Connection(), m_district, m_ward);
    // The current kind is passed in as the fallback, which is why it lives in a member and
    // survives from one run to the next.
    MunicipalityKind = municipalityKindFor(h.btFlag, MunicipalityKind);
    return h;
}

bool TaxSummaryWindow::runPrint()
{
    PrintJob job;
    job.title = QStringLiteral("Print Receipt Report");
    job.orientation = Orientation::Landscape;
    job.paper = PaperSize::Letter;
    job.font = SummaryFont();
    job.counter = PageCounter::Device;
    job.wholeFile = true;
    const RunEnd end = RunPrintJob(
        job,
        [this] {
            repaint();
            return true;
        },
        [this](ReportPages& pages, int) { drawReport(pages, readHeader()); });
    // A run that did not complete leaves the window open for another try.
    if (end != RunEnd::Completed)
        return false;
    windows().unload(this);
    return true;
}

void TaxSummaryWindow::runPreview(std::function<void()> printAgain)
{
    RunReportPreview(Caption, [&] {
        const SummaryHeader header = readHeader();
        ReportPages pages =
            StartReportPreview(this, std::move(printAgain), Orientation::Landscape, PaperSize::Letter, SummaryFont());
        auto& surface = static_cast<PreviewCanvas&>(pages.canvas());
        // The surface must have its final width before any line is drawn. A page 10000 units wide
        // gives a surface of 14000, while the height stays as it was.
        surface.setSurfaceSize(double(qRound(1.4 * pages.printer().pageWidth())), surface.surfaceHeight());
        repaint();
        drawReport(pages, header);
    });
}

// The page comes in by value, so the fields filled in here do not reach the caller's copy.
// startPage has to run before pageNumber is read, otherwise the page would carry the number of the
// one before it.
void TaxSummaryWindow::drawPage(ReportPages& pages, BalancePage page, const QString& bodyName)
{
    pages.startPage();
    page.bodyName = fixedWidth(bodyName, 10);
    page.pageNumber = pages.pageNumber();
    page.today = programClock().today();
    Canvas& c = pages.canvas();
    for (const QString& line : balancePageLines(page))
        c.printLine(line);
}
