/*
 * Prints or previews the real estate bills added, adjusted and exonerated in a period. Both
 * buttons first have the period checked, then build a run whose read step fetches the heading and
 * the sections and whose draw step only draws what was fetched. The global flags PrintingForAct169
 * and LateBillingRun change how a run behaves and are looked at when it is built, so a caller must
 * set them before cmdPrint_Click.
 */
#include "reports/frmREPrintAdjustmentReport.h"

#include "common/Dates.h"
#include "platform/Clock.h"
#include "platform/ProgramState.h"
#include "platform/ReportWindowControls.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/PreviewCanvas.h"
#include "printing/Printers.h"
#include "printing/frmPrintPreview.h"
#include "db/CurrentBill.h"
#include "reports/ReportRuns.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"

namespace {

const QString WindowTitle = QStringLiteral("Print Adjustment Report");

CanvasFont reportFont()
{
    return CanvasFont{QStringLiteral("ARIAL"), 8, true};
}

} // namespace

frmREPrintAdjustmentReport::frmREPrintAdjustmentReport(QWidget* parent) : PeriodReportWindow(parent)
{
    setWindowTitle(WindowTitle);
    Layout l;
    l.frame = QRect(240, 120, 1455, 1455);
    l.mapOrder = true;
    l.mapTop = 3120;
    l.nameTop = 3480;
    l.billTop = 3840;
    createControls(l);
}

void frmREPrintAdjustmentReport::Form_Load()
{
    resize(twips(4800, 4620));
    centreOnMainWindow(this);
}

QVector<AdjustmentSection> frmREPrintAdjustmentReport::readSections(const AdjustmentCriteria& c,
                                                                    bool lateBillingOnly)
{
    DatabaseConnection& db = Connection();
    if (lateBillingOnly)
        return {readAdjustedBills(db, c)};
    // drawReport walks this list from front to back, so the order here is the order on paper.
    return {readAddedBills(db, c), readAdjustedBills(db, c), readExoneratedBills(db, c)};
}

void frmREPrintAdjustmentReport::drawReport(ReportPages& pages, AdjustmentHeading& h,
                                            const QVector<AdjustmentSection>& sections)
{
    // One flag covers all the sections: with 0 added, 2 adjusted and 0 exonerated bills it turns
    // true at the second section and stays so. The notice below appears only when every section is
    // empty.
    bool found = false;
    for (const AdjustmentSection& s : sections) {
        drawAdjustmentSection(pages, h, s, [this](const AdjustmentEntry& e) { showProgress(e.row); });
        found = found || !s.entries.isEmpty();
    }
    if (!found)
        drawNoAdjustmentsFound(pages, h);
}

PeriodReportRun frmREPrintAdjustmentReport::run(const AdjustmentCriteria& c, bool preview)
{
    PeriodReportRun run;
    run.title = WindowTitle;
    run.font = reportFont();
    run.unattended = PrintingForAct169 || LateBillingRun;
    // The read and draw functions outlive this call and must see the same data. Each copies the
    // pointer, not the object, so what read stores is what draw finds; captured by value, draw
    // would keep an empty heading and no sections.
    auto heading = std::make_shared<AdjustmentHeading>();
    auto sections = std::make_shared<QVector<AdjustmentSection>>();
    // Copied now, so the heading names the dates as they stood when the run was built, even if the
    // boxes change while it is under way.
    const QString start = txtStartDate->text();
    const QString end = txtEndDate->text();
    // The late billing prints its exonerations alone; its preview shows every section.
    const bool lateBillingOnly = !preview && LateBillingRun;
    run.read = [=, this] {
        showProgressDisplay();
        *heading = readAdjustmentHeading(Connection(), preview);
        // Has to follow the line above, which replaces the whole heading and would wipe out the
        // period.
        stampPeriod(*heading, start, end);
        *sections = readSections(c, lateBillingOnly);
        return true;
    };
    run.draw = [=, this](ReportPages& pages) { drawReport(pages, *heading, *sections); };
    return run;
}

bool frmREPrintAdjustmentReport::cmdPrint_Click()
{
    AdjustmentCriteria c;
    if (!checkPeriod(c))
        return false;
    c.lateBilling = LateBillingRun;
    // Only a completed run counts as printed; any other ending gives false, as does a period that
    // checkPeriod turns down.
    return printPeriodReport(this, run(c, false)) == RunEnd::Completed;
}

void frmREPrintAdjustmentReport::cmdPrintPreview_Click()
{
    AdjustmentCriteria c;
    if (!checkPeriod(c))
        return;
    // The surface is a tenth larger than the printer's printable area; each new page adds a sheet.
    previewPeriodReport(
        this,
        printAgainLater<frmREPrintAdjustmentReport>(),
        run(c, true), 1.1);
}
