/*
 * Runs one list of distributed refunds, to the printer or to a preview, for the distribution
 * number typed in the window. Both runs go through readRun, which fills a fresh RefundListState
 * and opens the refunds, and then drawList, which walks the rows, breaks the pages and leaves the
 * drawing to the derived list's virtual methods. Form_Load has to come before a run, because
 * readRun copies the district, ward and interim number stored there. While the list prints, the
 * window's lower boxes show the refund being worked on.
 */
#include "distribution/RefundListWindow.h"
#include "printing/ReportWindows.h"

#include "platform/Controls.h"
#include "platform/Clock.h"
#include "platform/Handlers.h"
#include "platform/ProgramState.h"
#include "platform/ProgressRepaint.h"
#include "platform/Twips.h"
#include "platform/ReportWindowControls.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"
#include "distribution/Distribution.h"
#include "distribution/DistributionReport.h"

// m_layout is set before createControls, which reads it to choose positions and controls. The
// clicks connected there reach the derived list's virtual methods later, once the object is
// complete.
RefundListWindow::RefundListWindow(const RefundListLayout& layout, QWidget* parent) : QWidget(parent), m_layout(layout)
{
    setWindowTitle(QStringLiteral("Print Distributed Refunds"));
    if (layout.perCapita) {
        setPerCapitaBackground(this);
    }
    createControls();
}

void RefundListWindow::createControls()
{
    const bool pc = m_layout.perCapita;
    const int buttonTop = pc ? 960 : 840;
    lblDisbNum = reportLabel(this, QStringLiteral("Refund Distribution Number:"), 840, 240, 2175);
    txtDisbNum = reportBox(this, 3120, 240, 495, 2);
    cmdPrintPreview = reportButton(this, QStringLiteral("Pre&view"), 360, buttonTop, pc ? 1140 : 1215);
    cmdPrintPreview->setDefault(true);
    cmdPrint = reportButton(this, QStringLiteral("&Print"), 1800, buttonTop, pc ? 1140 : 1215);
    cmdExit = reportButton(this, QStringLiteral("E&xit"), 3240, buttonTop, 1140);
    if (!pc)
        cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cancelOnEscape(this, [this] { cmdExit_Click(); });

    const int top = pc ? 1800 : 1680;
    lblRecnum = reportLabel(this, QStringLiteral("Receipt #:"), 960, top, 855);
    txtRecnum = reportBox(this, 1920, top, 1455, 12);
    txtRecNumID = reportBox(this, 3480, top, 255, 1);
    lblControl = reportLabel(this, QStringLiteral("Control #:"), 1440, top + 360, 735);
    txtControl = reportBox(this, 2280, top + 360, 735, 6);
    // The name row lies one row lower when the map row comes between: 1800 + 720 = 2520 for per
    // capita, 1680 + 1080 = 2760 for real estate, whose map row is at 2400.
    const int nameTop = pc ? top + 720 : top + 1080;
    // For the per capita list these pointers stay null, which showProgressDisplay and showRefund
    // test for.
    if (!pc) {
        lblMap = reportLabel(this, QStringLiteral("Map #:"), 480, top + 720, 615, Qt::AlignLeft);
        txtMap3 = reportBox(this, 1080, top + 720, 855, 8);
        lblMapDash1 = reportLabel(this, QStringLiteral("-"), 1920, top + 720, 135, Qt::AlignHCenter);
        txtMap4 = reportBox(this, 2040, top + 720, 735, 6);
        lblMapDash2 = reportLabel(this, QStringLiteral("-"), 2760, top + 720, 135, Qt::AlignHCenter);
        txtMap5 = reportBox(this, 2880, top + 720, 1095, 9);
        // Disabling stops typing; setText in showRefund still fills them.
        for (QLineEdit* e : {txtMap3, txtMap4, txtMap5})
            e->setEnabled(false);
        lblMap->setVisible(false);
    }
    lblName = reportLabel(this, QStringLiteral("Name:"), 240, nameTop, 495);
    txtName = reportBox(this, 840, nameTop, 3255, 30);
    makeDisplayBoxes({txtRecnum, txtRecNumID, txtControl, txtName});
    for (QWidget* w : std::initializer_list<QWidget*>{lblRecnum, txtRecnum, txtRecNumID, lblControl, txtControl,
                                                     lblName, txtName})
        w->setVisible(false);

    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &RefundListWindow::cmdExit_Click));
    // The lambda drops cmdPrint_Click's bool result; the call is virtual and lands in the derived
    // list.
    connect(cmdPrint, &QPushButton::clicked, this, Trapped([this] { cmdPrint_Click(); }));
    connect(cmdPrintPreview, &QPushButton::clicked, this, Trapped([this] { cmdPrintPreview_Click(); }));
}

void RefundListWindow::Form_Load()
{
    resize(twips(4800, 3600));
    centreOnMainWindow(this, 390);
    // Kept for the life of the window. readRun reads the installation again but takes only the
    // municipality from that second reading.
    const ReportInstallation inst = readReportInstallation(Connection());
    m_district = inst.rows.district;
    m_ward = inst.rows.ward;
    m_intNo = inst.intNo;
}

void RefundListWindow::cmdExit_Click()
{
    windows().unload(this);
}

void RefundListWindow::showNoRefunds()
{
    dialogs().message(QStringLiteral("Print Distributed Refunds"), QStringLiteral("There are no refunds to print."),
                      DialogIcon::Exclamation, DialogButtons::Ok);
}

// Starting from an empty state matters because drawList adds to refundCount and refundTotal. On
// true, rows stands on the first refund, ready for drawList.
bool RefundListWindow::readRun(RefundListState& s, Recordset& rows)
{
    DatabaseConnection& db = Connection();
    s = RefundListState();
    s.today = programClock().today();
    s.district = m_district;
    s.ward = m_ward;
    s.intNo = m_intNo;
    // The municipality is read at every run; a missing row is named, not printed blank.
    const ReportInstallation inst = readReportInstallation(db);
    s.municipalityName = inst.rows.twpBoro.text(QStringLiteral("TwpBoro"));
    s.municipalityKind = municipalityKindOf(inst.rows.twpBoro.text(QStringLiteral("BTFlag")));
    s.typedNumber = txtDisbNum->text();
    rows = readRefunds(db, m_layout.refundTable, refundDistributionKey(QString(CurrentTaxYear), s.typedNumber));
    return !rows.eof();
}

void RefundListWindow::showProgressDisplay()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblRecnum, txtRecnum, txtRecNumID, lblControl, txtControl,
                                                     lblName, txtName})
        w->setVisible(true);
    if (lblMap)
        lblMap->setVisible(true);
    repaint();
}

void RefundListWindow::showRefund(const Recordset& row)
{
    // Skips a box the layout did not create.
    const auto set = [](QLineEdit* box, const QString& text) {
        if (!box)
            return;
        box->setText(text);
    };
    set(txtRecnum, row.text(QStringLiteral("RecNum")));
    set(txtRecNumID, row.text(QStringLiteral("RecNumID")));
    set(txtControl, row.text(QStringLiteral("Control")));
    // One test on Map3 decides for the three map columns.
    if (row.hasField(QStringLiteral("Map3"))) {
        set(txtMap3, row.text(QStringLiteral("Map3")));
        set(txtMap4, row.text(QStringLiteral("Map4")));
        set(txtMap5, row.text(QStringLiteral("Map5")));
    }
    set(txtName, row.text(QStringLiteral("Name")));
    repaintProgress({txtRecnum, txtRecNumID, txtControl, txtMap3, txtMap4, txtMap5, txtName});
}

// Expects rows on its first refund and leaves it at the end. The header is printed before the loop
// because the height tests measure in the font the canvas has at that moment.
void RefundListWindow::drawList(ReportPages& pages, RefundListState& s, Recordset& rows)
{
    printHeader(pages, s);
    showProgressDisplay();
    Canvas& c = pages.canvas();
    for (; !rows.eof(); rows.moveNext()) {
        // A block starts a new page once the page is full, or whole on the next when it would not fit.
        if (pages.pageFull(1000) || !pages.fits(blockHeight(c)))
            printHeader(pages, s);
        showRefund(rows);
        const RefundRow r = refundRow(rows);
        printBlock(pages, r);
        // Counted from the same RefundRow that was just printed, so the totals agree with the
        // blocks.
        ++s.refundCount;
        s.refundTotal += r.refund;
    }
    if (!pages.fits(totalsHeight(c)))
        printHeader(pages, s);
    printTotals(pages, s);
}

bool RefundListWindow::runPrint()
{
    PrintJob job;
    job.title = QStringLiteral("Print Distributed Refunds");
    job.orientation = m_layout.printOrientation;
    job.paper = PaperSize::Letter;
    job.lineWidth = 5;
    job.font = m_layout.font;
    job.completionText = QStringLiteral("Printing Complete");
    job.counter = PageCounter::Device;
    // Declared outside the two callbacks because the first fills them and the second prints from
    // them.
    RefundListState s;
    Recordset rows;
    bool none = false;
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            if (readRun(s, rows))
                return true;
            // Tells an empty distribution from the other ways a run can end without completing: an
            // empty one closes the window, the others leave it open with the number still typed.
            none = true;
            showNoRefunds();
            return false;
        },
        [&](ReportPages& pages, int) { drawList(pages, s, rows); });
    if (end == RunEnd::Completed || none)
        windows().unload(this);
    // Reads a local, so no member is touched after the unload.
    return end == RunEnd::Completed;
}

void RefundListWindow::runPreview(std::function<void()> printAgain)
{
    // One distribution's refunds: judged as the look-ups read them.
    RunReportPreview(QStringLiteral("Print Distributed Refunds"), [&] {
        // The preview is opened before the refunds are read, and in landscape whatever
        // m_layout.printOrientation says; that field serves the print run. printAgain is captured
        // by reference and moved from, so this body may run once, and before runPreview returns.
        ReportPages pages =
            StartReportPreview(this, std::move(printAgain), Orientation::Landscape, PaperSize::Letter, m_layout.font);
        RefundListState s;
        Recordset rows;
        if (!readRun(s, rows)) {
            // The preview stays open and empty.
            showNoRefunds();
            windows().unload(this);
            return;
        }
        drawList(pages, s, rows);
    }, false);
}
