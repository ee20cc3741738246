#include "reports/frmREPrintAdjustmentReport.h"

#include "app/common/Dates.h"
#include "app/platform/Clock.h"
#include "app/platform/ProgramState.h"
#include "app/platform/ReportWindowControls.h"
#include "app/platform/Twips.h"
#include "app/platform/WindowRegistry.h"
#include "app/printing/PreviewCanvas.h"
#include "app/printing/Printers.h"
#include "app/printing/frmPrintPreview.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"

namespace {

const QString WindowTitle = QStringLiteral("Print Adjustment Report");

CanvasFont reportFont()
{
    return CanvasFont{QStringLiteral("ARIAL"), 8, true};
}

} // namespace

frmREPrintAdjustmentReport::frmREPrintAdjustmentReport(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(WindowTitle);
    createControls();
}

void frmREPrintAdjustmentReport::createControls()
{
    fraPrintOrder = new QGroupBox(QStringLiteral("Print Order"), this);
    fraPrintOrder->setGeometry(twips(240, 120, 1455, 1455));
    const auto option = [this](const QString& caption, int top) {
        auto* o = new QRadioButton(caption, fraPrintOrder);
        o->setGeometry(twips(120, top, 1215, 255));
        return o;
    };
    optControl = option(QStringLiteral("Control #"), 360);
    optMap = option(QStringLiteral("Map #"), 600);
    optName = option(QStringLiteral("Name"), 840);
    optBill = option(QStringLiteral("Bill #"), 1080);
    optName->setChecked(true);

    lblStartDate = reportLabel(this, QStringLiteral("Start Date:"), 1920, 360, 975);
    txtStartDate = reportBox(this, 10, 3000, 360, 975);
    lblEndDate = reportLabel(this, QStringLiteral("End Date:"), 1920, 840, 975);
    txtEndDate = reportBox(this, 10, 3000, 840, 975);

    cmdPrintPreview = reportButton(this, QStringLiteral("Pre&view"), 360, 2040, 1140);
    cmdPrintPreview->setDefault(true);
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrint = reportButton(this, QStringLiteral("&Print"), 1800, 2040, 1140);
    cmdPrint->setGeometry(twips(1800, 2040, 1140, 375));
    cmdExit = reportButton(this, QStringLiteral("E&xit"), 3240, 2040, 1140);
    cancelOnEscape(this, [this] { cmdExit_Click(); });

    lblControl = reportLabel(this, QStringLiteral("Control #:"), 1440, 2760, 735);
    txtControl = reportBox(this, 6, 2280, 2760, 975);
    txtControl->setToolTip(QStringLiteral("Enter Control #"));
    lblMap = reportLabel(this, QStringLiteral("Map #:"), 600, 3120, 615, Qt::AlignLeft);
    txtMap3 = reportBox(this, 8, 1200, 3120, 855);
    txtMap3->setToolTip(QStringLiteral("Enter Map #3"));
    lblMapDash1 = reportLabel(this, QStringLiteral("-"), 2040, 3120, 135, Qt::AlignHCenter);
    txtMap4 = reportBox(this, 6, 2160, 3120, 735);
    txtMap4->setToolTip(QStringLiteral("Enter Map #4"));
    lblMapDash2 = reportLabel(this, QStringLiteral("-"), 2880, 3120, 135, Qt::AlignHCenter);
    txtMap5 = reportBox(this, 9, 3000, 3120, 1095);
    txtMap5->setToolTip(QStringLiteral("Enter Map #5"));
    lblName = reportLabel(this, QStringLiteral("Name:"), 360, 3480, 495);
    txtName = reportBox(this, 30, 960, 3480, 3255);
    txtName->setToolTip(QStringLiteral("Enter Name"));
    lblBillNo = reportLabel(this, QStringLiteral("Bill #:"), 1560, 3840, 615);
    txtBillNo = reportBox(this, 6, 2280, 3840, 615);
    txtBillNo->setToolTip(QStringLiteral("Enter Control #"));
    makeDisplayBoxes({txtControl, txtName, txtBillNo});
    for (QLineEdit* e : {txtMap3, txtMap4, txtMap5})
        e->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, lblName, txtName, lblBillNo,
                                                     txtBillNo})
        w->setVisible(false);

    connect(txtStartDate, &QLineEdit::textChanged, this, [this] { txtStartDate_Change(); });
    connect(txtEndDate, &QLineEdit::textChanged, this, [this] { txtEndDate_Change(); });
    connect(cmdExit, &QPushButton::clicked, this, &frmREPrintAdjustmentReport::cmdExit_Click);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { cmdPrintPreview_Click(); });
}

void frmREPrintAdjustmentReport::Form_Load()
{
    resize(twips(4800, 4620));
    centreOnMainWindow(this);
}

void frmREPrintAdjustmentReport::txtStartDate_Change()
{
    if (txtStartDate->text().size() == 10)
        txtEndDate->setFocus();
}

void frmREPrintAdjustmentReport::txtEndDate_Change()
{
    if (txtEndDate->text().size() == 10)
        cmdPrint->setFocus();
}

void frmREPrintAdjustmentReport::cmdExit_Click()
{
    windows().unload(this);
}

AdjustmentOrder frmREPrintAdjustmentReport::printOrder() const
{
    if (optControl->isChecked())
        return AdjustmentOrder::Control;
    if (optMap->isChecked())
        return AdjustmentOrder::Map;
    if (optName->isChecked())
        return AdjustmentOrder::Name;
    return AdjustmentOrder::Bill;
}

void frmREPrintAdjustmentReport::setPrintOrder(AdjustmentOrder order)
{
    QRadioButton* const options[] = {optControl, optMap, optName, optBill};
    options[int(order)]->setChecked(true);
}

bool frmREPrintAdjustmentReport::checkDates(AdjustmentCriteria& c)
{
    // Each box in turn: refused with its message and the focus, else rewritten as MM/dd/yyyy.
    const auto read = [](QLineEdit* box, const QString& title, const QString& text, QDate& date) {
        date = ParseCriteriaDate(box->text());
        if (!date.isValid()) {
            dialogs().message(title, text, DialogIcon::Exclamation, DialogButtons::Ok);
            box->setFocus();
            return false;
        }
        box->setText(ShowDate(date));
        return true;
    };
    if (!read(txtStartDate, QStringLiteral("Enter Start Date"), QStringLiteral("Start Date Must Be A Valid Date"),
              c.start) ||
        !read(txtEndDate, QStringLiteral("Enter End Date"), QStringLiteral("End Date Must Be A Valid Date"), c.end))
        return false;
    c.order = printOrder();
    return true;
}

void frmREPrintAdjustmentReport::showProgressDisplay()
{
    repaint();
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, lblMapDash1, lblMapDash2,
                                                     txtMap3, txtMap4, txtMap5, lblName, txtName, lblBillNo,
                                                     txtBillNo})
        w->setVisible(true);
    repaint();
}

void frmREPrintAdjustmentReport::showBill(const AdjustmentEntry& e)
{
    const std::pair<QLineEdit*, const char*> boxes[] = {{txtControl, "Control"}, {txtMap3, "Map3"},
                                                        {txtMap4, "Map4"},       {txtMap5, "Map5"},
                                                        {txtName, "Name"},       {txtBillNo, "BillNo"}};
    for (const auto& [box, column] : boxes)
        box->setText(e.row.text(QLatin1String(column)));
    for (const auto& [box, column] : boxes)
        box->repaint();
}

QVector<AdjustmentSection> frmREPrintAdjustmentReport::readSections(const AdjustmentCriteria& c,
                                                                    bool lateBillingOnly)
{
    DatabaseConnection& db = Connection();
    if (lateBillingOnly)
        return {readAdjustedBills(db, c)};
    return {readAddedBills(db, c), readAdjustedBills(db, c), readExoneratedBills(db, c)};
}

void frmREPrintAdjustmentReport::drawReport(ReportPages& pages, AdjustmentHeading& h,
                                            const QVector<AdjustmentSection>& sections)
{
    bool found = false;
    for (const AdjustmentSection& s : sections) {
        drawAdjustmentSection(pages, h, s, [this](const AdjustmentEntry& e) { showBill(e); });
        found = found || !s.entries.isEmpty();
    }
    if (!found)
        drawNoAdjustmentsFound(pages, h);
}

bool frmREPrintAdjustmentReport::cmdPrint_Click()
{
    AdjustmentCriteria c;
    if (!checkDates(c))
        return false;
    c.lateBilling = LateBillingRun;

    PrintJob job;
    job.title = WindowTitle;
    job.unattended = PrintingForAct169 || LateBillingRun;
    job.orientation = Orientation::Landscape;
    job.paper = PaperSize::Letter;
    job.lineWidth = 5;
    job.font = reportFont();
    job.completionText = QStringLiteral("Printing complete.");
    job.counter = PageCounter::Device;

    AdjustmentHeading h;
    QVector<AdjustmentSection> sections;
    const RunEnd end = RunPrintJob(
        job,
        [&] {
            showProgressDisplay();
            h = readAdjustmentHeading(Connection(), false);
            h.today = programClock().today();
            h.startText = txtStartDate->text();
            h.endText = txtEndDate->text();
            // The late billing prints its exonerations alone.
            sections = readSections(c, LateBillingRun);
            return true;
        },
        [&](ReportPages& pages, int) { drawReport(pages, h, sections); });
    if (end != RunEnd::Completed)
        return false;
    windows().unload(this);
    return true;
}

void frmREPrintAdjustmentReport::cmdPrintPreview_Click()
{
    AdjustmentCriteria c;
    if (!checkDates(c))
        return;
    const QString start = txtStartDate->text();
    const QString endText = txtEndDate->text();
    const AdjustmentOrder order = c.order;
    ReportPages pages = StartReportPreview(
        this,
        PrintAgainFromPreview<frmREPrintAdjustmentReport>([start, endText, order](frmREPrintAdjustmentReport& w) {
            w.txtStartDate->setText(start);
            w.txtEndDate->setText(endText);
            w.setPrintOrder(order);
        }),
        Orientation::Landscape, PaperSize::Letter, reportFont());
    // The surface is a tenth larger than the printer's printable area; each new page adds a sheet.
    Canvas& printer = pages.printer();
    PreviewCanvas& surface = previewSurface();
    surface.setSurfaceSize(printer.scaleWidth() * 1.1, printer.scaleHeight() * 1.1);
    surface.setPageStep(printer.pageHeight());
    try {
        showProgressDisplay();
        AdjustmentHeading h = readAdjustmentHeading(Connection(), true);
        h.today = programClock().today();
        h.startText = start;
        h.endText = endText;
        drawReport(pages, h, readSections(c, false));
    } catch (const DbError& e) {
        dialogs().message(WindowTitle, e.text(), DialogIcon::Critical, DialogButtons::Ok);
    }
}
