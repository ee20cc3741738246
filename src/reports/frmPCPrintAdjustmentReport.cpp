/*
 * Prints or previews per capita adjustments in up to three sections: added, adjusted and
 * exonerated bills. Both click handlers check the period, reset m_integrityStop and pass on the
 * run object built by run(). Its read step fills a heading and a list of sections, and its draw
 * step hands them to drawReport. If drawReport meets a section that stopped on incomplete data, it
 * sets m_integrityStop, and the handler closes the window afterwards.
 */
#include "reports/frmPCPrintAdjustmentReport.h"

#include "platform/Controls.h"
#include "platform/Clock.h"
#include "platform/ProgramState.h"
#include "platform/ReportWindowControls.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"
#include "db/CurrentBill.h"
#include "db/DatabaseConnection.h"

namespace {

const QString WindowTitle = QStringLiteral("Print Adjustment Report");

CanvasFont reportFont()
{
    return CanvasFont{QStringLiteral("Courier New"), 8, true};
}

} // namespace

frmPCPrintAdjustmentReport::frmPCPrintAdjustmentReport(QWidget* parent) : PeriodReportWindow(parent)
{
    setWindowTitle(QStringLiteral("Print Per Capita Adjustment Report"));
    setPerCapitaBackground(this);
    Layout l;
    l.frame = QRect(240, 240, 1455, 1215);
    createControls(l);
}

void frmPCPrintAdjustmentReport::Form_Load()
{
    resize(twips(4800, 4395));
    centreOnMainWindow(this);
}

bool frmPCPrintAdjustmentReport::drawReport(ReportPages& pages, PCAdjustmentHeading& h,
                                            const QVector<PCAdjustmentSection>& sections)
{
    bool found = false;
    for (const PCAdjustmentSection& s : sections) {
        drawPCAdjustmentSection(pages, h, s, [this](const PCAdjustmentEntry& e) { showProgress(e.row); });
        if (s.integrityStop) {
            // The run ends here: no totals, no later section; the window closes once it returned.
            dialogs().message(QLatin1String(IntegrityErrorTitle), QLatin1String(IncompleteAddressChangeText),
                              DialogIcon::Critical, DialogButtons::Ok);
            m_integrityStop = true;
            return false;
        }
        // One section with entries is enough. The notice that nothing was found is drawn only when
        // every section came back empty.
        found = found || !s.entries.isEmpty();
    }
    if (!found)
        drawPCNoAdjustmentsFound(pages, h);
    return true;
}

PeriodReportRun frmPCPrintAdjustmentReport::run(const AdjustmentCriteria& c, bool preview)
{
    PeriodReportRun run;
    run.title = WindowTitle;
    run.font = reportFont();
    run.unattended = PrintingForAct169 || LateBillingRun;
    // The read and draw steps run after this method has returned and must see the same data.
    // Shared pointers give both the same heading and sections; plain locals captured by value
    // would leave the draw step with its own empty copies.
    auto heading = std::make_shared<PCAdjustmentHeading>();
    auto sections = std::make_shared<QVector<PCAdjustmentSection>>();
    const QString start = txtStartDate->text();
    const QString end = txtEndDate->text();
    // The late billing prints its exonerations alone; its preview shows every section.
    const bool lateBillingOnly = !preview && LateBillingRun;
    run.read = [=, this] {
        showProgressDisplay();
        DatabaseConnection& db = Connection();
        *heading = readPCAdjustmentHeading(db);
        stampPeriod(*heading, start, end);
        // A section that stopped at an incomplete address change is the last one read.
        using Reader = PCAdjustmentSection (*)(DatabaseConnection&, const AdjustmentCriteria&);
        // The order of the readers is also the order of the sections on paper. If the added bills
        // stop the reading, the list holds that one section and the other two are never read.
        const QVector<Reader> readers = lateBillingOnly
                                            ? QVector<Reader>{readPCAdjustedBills}
                                            : QVector<Reader>{readPCAddedBills, readPCAdjustedBills, readPCExoneratedBills};
        sections->clear();
        for (Reader read : readers) {
            sections->push_back(read(db, c));
            if (sections->last().integrityStop)
                break;
        }
        return true;
    };
    // On the printer a stop becomes a RunStopped exception; in a preview the draw step simply
    // returns.
    run.draw = [=, this](ReportPages& pages) {
        if (!drawReport(pages, *heading, *sections) && !pages.isPreview())
            throw RunStopped();
    };
    return run;
}

bool frmPCPrintAdjustmentReport::cmdPrint_Click()
{
    AdjustmentCriteria c;
    if (!checkPeriod(c))
        return false;
    // Set after checkPeriod, which receives the criteria by reference to fill them. Only the print
    // handler sets this field.
    c.lateBilling = LateBillingRun;
    m_integrityStop = false;
    // The window is unloaded only after this call returns, because the callbacks in the run still
    // use it.
    const bool printed = printPeriodReport(this, run(c, false)) == RunEnd::Completed;
    if (m_integrityStop)
        windows().unload(this);
    return printed;
}

void frmPCPrintAdjustmentReport::cmdPrintPreview_Click()
{
    AdjustmentCriteria c;
    if (!checkPeriod(c))
        return;
    m_integrityStop = false;
    // The surface is the printer's whole sheet; each new page adds one.
    previewPeriodReport(
        this,
        printAgainLater<frmPCPrintAdjustmentReport>(),
        run(c, true), 0);
    if (m_integrityStop)
        windows().unload(this);
}
