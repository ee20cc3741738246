/*
 * Turns the period, order and reportable box of the window into one run of the change-of-address
 * report, on paper or as a preview. Both buttons pass through checkCriteria, which gives up when
 * the period check fails, and then build the same two-step run. Its read step fills the heading
 * and the blocks, and its draw step hands them to the derived window's drawChanges, so reading has
 * to come first.
 */
#include "reports/AddressReportWindow.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "db/DatabaseConnection.h"

namespace {

const QString WindowTitle = QStringLiteral("Print Change Of Address Report");

} // namespace

AddressReportWindow::AddressReportWindow(QWidget* parent) : PeriodReportWindow(parent)
{
    setWindowTitle(WindowTitle);
}

void AddressReportWindow::createReportableBox()
{
    chkReportable = new QCheckBox(QStringLiteral("Print Reportable Changes Only"), this);
    chkReportable->setGeometry(twips(1920, 1440, 2700, 255));
}

bool AddressReportWindow::checkCriteria(AddressChangeCriteria& c)
{
    AdjustmentCriteria period;
    if (!checkPeriod(period))
        return false;
    c.start = period.start;
    c.end = period.end;
    c.order = period.order;
    c.reportableOnly = chkReportable->isChecked();
    return true;
}

PeriodReportRun AddressReportWindow::run(const AddressChangeCriteria& c, bool preview)
{
    PeriodReportRun run;
    run.title = WindowTitle;
    run.font = reportFont(preview);
    run.orientation = orientation();
    // Both lambdas copy these pointers, so the step that reads and the step that draws work on the
    // same heading and blocks, which stay alive after this method has returned.
    auto heading = std::make_shared<AddressReportHeading>();
    auto blocks = std::make_shared<QVector<AddressChangeBlock>>();
    // Taken when the run is built, so the dates printed in the heading belong to the same moment
    // as the criteria, even if the boxes are edited later.
    const QString start = txtStartDate->text();
    const QString end = txtEndDate->text();
    run.read = [=, this] {
        showProgressDisplay();
        DatabaseConnection& db = Connection();
        *heading = readAddressReportHeading(db);
        stampPeriod(*heading, start, end);
        heading->printOrder = addressOrderCaption(c.order);
        heading->reportableOnly = c.reportableOnly;
        *blocks = readChanges(db, c);
        if (blocks->isEmpty() && !(preview && previewShowsNoChanges())) {
            // Nothing is drawn; a print run ends here and closes the window.
            dialogs().message(WindowTitle, QStringLiteral("There are no address changes made in this date range."),
                              DialogIcon::Exclamation, DialogButtons::Ok);
            return false;
        }
        return true;
    };
    run.draw = [=, this](ReportPages& pages) { drawChanges(pages, *heading, *blocks); };
    return run;
}

bool AddressReportWindow::cmdPrint_Click()
{
    AddressChangeCriteria c;
    if (!checkCriteria(c))
        return false;
    const RunEnd end = printPeriodReport(this, run(c, false));
    if (end == RunEnd::Stopped)
        windows().unload(this);
    // A stopped run has already unloaded the window by now, and the caller gets false for it; only
    // a completed run gives true.
    return end == RunEnd::Completed;
}

void AddressReportWindow::cmdPrintPreview_Click()
{
    AddressChangeCriteria c;
    if (!checkCriteria(c))
        return;
    previewPeriodReport(this, printAgain(), run(c, true), previewScale(), PreviewSize::Sheet);
}
