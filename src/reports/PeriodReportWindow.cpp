/*
 * Builds the controls shared by the period report windows and turns their state into report
 * criteria. A derived window calls createControls with its layout, and its own print and preview
 * handlers then use checkPeriod to read the dates and order. During a run, showProgressDisplay
 * reveals the row boxes once and showProgress fills them for a bill. The map controls exist only
 * if the layout asks for them, so their pointers can stay null and shared code has to test them.
 */
#include "reports/PeriodReportWindow.h"

#include "platform/Handlers.h"
#include "platform/ProgressRepaint.h"
#include "platform/ReportWindowControls.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "db/CurrentBill.h"

// No control exists yet: the pointers stay null until createControls runs, and the other methods
// need it to have run.
PeriodReportWindow::PeriodReportWindow(QWidget* parent) : QWidget(parent) {}

void PeriodReportWindow::createControls(const Layout& l)
{
    fraPrintOrder = new QGroupBox(QStringLiteral("Print Order"), this);
    fraPrintOrder->setGeometry(twips(l.frame.x(), l.frame.y(), l.frame.width(), l.frame.height()));
    int top = l.firstOption;
    // Each call moves top down by 240, so leaving out Map # leaves no gap: from 360 the options
    // stand at 360, 600 and 840, or down to 1080 with it.
    const auto option = [this, &top](const QString& caption) {
        auto* o = new QRadioButton(caption, fraPrintOrder);
        o->setGeometry(twips(120, top, 1215, 255));
        top += 240;
        return o;
    };
    optControl = option(QStringLiteral("Control #"));
    if (l.mapOrder)
        optMap = option(QStringLiteral("Map #"));
    optName = option(QStringLiteral("Name"));
    optBill = option(QStringLiteral("Bill #"));
    // The options share one parent, so checking one clears the others; Name is the order a new
    // window starts with.
    optName->setChecked(true);

    lblStartDate = reportLabel(this, QStringLiteral("Start Date:"), 1920, 360, 975);
    txtStartDate = reportBox(this, 3000, 360, 975, 10);
    lblEndDate = reportLabel(this, QStringLiteral("End Date:"), 1920, 840, 975);
    txtEndDate = reportBox(this, 3000, 840, 975, 10);

    cmdPrintPreview = reportButton(this, QStringLiteral("Pre&view"), 360, l.buttonTop, 1140);
    cmdPrintPreview->setDefault(true);
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrint = reportButton(this, QStringLiteral("&Print"), 1800, l.buttonTop, l.printWidth);
    cmdPrint->setGeometry(twips(1800, l.buttonTop, l.printWidth, 375));
    cmdExit = reportButton(this, QStringLiteral("E&xit"), 3240, l.buttonTop, 1140);
    cancelOnEscape(this, [this] { cmdExit_Click(); });

    lblControl = reportLabel(this, QStringLiteral("Control #:"), 1440, l.controlTop, 735);
    txtControl = reportBox(this, 2280, l.controlTop, 975, 6);
    txtControl->setToolTip(QStringLiteral("Enter Control #"));
    // A mapTop of 0 skips the whole row.
    if (l.mapTop > 0) {
        lblMap = reportLabel(this, QStringLiteral("Map #:"), 600, l.mapTop, 615, Qt::AlignLeft);
        txtMap3 = reportBox(this, 1200, l.mapTop, 855, 8);
        txtMap3->setToolTip(QStringLiteral("Enter Map #3"));
        lblMapDash1 = reportLabel(this, QStringLiteral("-"), 2040, l.mapTop, 135, Qt::AlignHCenter);
        txtMap4 = reportBox(this, 2160, l.mapTop, 735, 6);
        txtMap4->setToolTip(QStringLiteral("Enter Map #4"));
        lblMapDash2 = reportLabel(this, QStringLiteral("-"), 2880, l.mapTop, 135, Qt::AlignHCenter);
        txtMap5 = reportBox(this, 3000, l.mapTop, 1095, 9);
        txtMap5->setToolTip(QStringLiteral("Enter Map #5"));
        for (QLineEdit* e : {txtMap3, txtMap4, txtMap5})
            e->setEnabled(false);
        if (l.mapRowHidden)
            lblMap->setVisible(false);
    }
    lblName = reportLabel(this, QStringLiteral("Name:"), 360, l.nameTop, 495);
    txtName = reportBox(this, 960, l.nameTop, 3255, 30);
    txtName->setToolTip(QStringLiteral("Enter Name"));
    lblBillNo = reportLabel(this, QStringLiteral("Bill #:"), 1560, l.billTop, 615);
    txtBillNo = reportBox(this, 2280, l.billTop, 615, 6);
    txtBillNo->setToolTip(QStringLiteral("Enter Control #"));
    makeDisplayBoxes({txtControl, txtName, txtBillNo});
    // These stay hidden until showProgressDisplay, since they show the row being printed and take
    // no part in the criteria.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblName, txtName, lblBillNo, txtBillNo})
        w->setVisible(false);

    // textChanged also fires when code sets the text, so filling in a ten-character date moves the
    // focus just as typing does.
    connect(txtStartDate, &QLineEdit::textChanged, this, Trapped([this] { txtStartDate_Change(); }));
    connect(txtEndDate, &QLineEdit::textChanged, this, Trapped([this] { txtEndDate_Change(); }));
    connect(cmdExit, &QPushButton::clicked, this, Trapped(this, &PeriodReportWindow::cmdExit_Click));
    // The lambda drops the bool that cmdPrint_Click returns, and the virtual call reaches the
    // derived window's own run.
    connect(cmdPrint, &QPushButton::clicked, this, Trapped([this] { cmdPrint_Click(); }));
    connect(cmdPrintPreview, &QPushButton::clicked, this, Trapped([this] { cmdPrintPreview_Click(); }));
}

void PeriodReportWindow::txtStartDate_Change()
{
    // Ten characters make a full MM/dd/yyyy date. Only the length is tested here; checkPeriod
    // judges the date itself.
    if (txtStartDate->text().size() == 10)
        txtEndDate->setFocus();
}

void PeriodReportWindow::txtEndDate_Change()
{
    if (txtEndDate->text().size() == 10)
        cmdPrint->setFocus();
}

void PeriodReportWindow::cmdExit_Click()
{
    windows().unload(this);
}

bool PeriodReportWindow::checkPeriod(AdjustmentCriteria& c)
{
    if (!checkPeriodBoxes(txtStartDate, txtEndDate, c.start, c.end))
        return false;
    // The order is stored only once the dates have passed; on false, c.order keeps its former
    // value.
    c.order = printOrder();
    return true;
}

AdjustmentOrder PeriodReportWindow::printOrder() const
{
    if (optControl->isChecked())
        return AdjustmentOrder::Control;
    if (optMap && optMap->isChecked())
        return AdjustmentOrder::Map;
    if (optName->isChecked())
        return AdjustmentOrder::Name;
    // Bill is also the answer when no option is set.
    return AdjustmentOrder::Bill;
}

void PeriodReportWindow::setPrintOrder(AdjustmentOrder order)
{
    // The order's number is the index, so this array must follow the values of AdjustmentOrder.
    // Asking for Map where optMap is null leaves the current choice as it was.
    QRadioButton* const options[] = {optControl, optMap, optName, optBill};
    if (QRadioButton* o = options[int(order)])
        o->setChecked(true);
}

void PeriodReportWindow::showProgressDisplay()
{
    // repaint draws at once, where update would wait for the event loop, which a running report
    // may not reach.
    repaint();
    for (QWidget* w : std::initializer_list<QWidget*>{lblControl, txtControl, lblMap, lblMapDash1, lblMapDash2,
                                                     txtMap3, txtMap4, txtMap5, lblName, txtName, lblBillNo,
                                                     txtBillNo})
        if (w)
            w->setVisible(true);
    repaint();
}

void PeriodReportWindow::showProgress(const BillRecord& row)
{
    const std::pair<QLineEdit*, const char*> boxes[] = {{txtControl, "Control"}, {txtMap3, "Map3"},
                                                        {txtMap4, "Map4"},       {txtMap5, "Map5"},
                                                        {txtName, "Name"},       {txtBillNo, "BillNo"}};
    // A box this layout lacks is skipped, and its column is then not read from the row.
    for (const auto& [box, column] : boxes)
        if (box)
            box->setText(row.text(QLatin1String(column)));
    // setText only schedules a paint, so the boxes are repainted here to keep up with the run.
    repaintProgress({txtControl, txtMap3, txtMap4, txtMap5, txtName, txtBillNo});
}
