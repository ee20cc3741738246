/*
 * Checks the two dates of a period and drives a period report to the printer or to the preview
 * surface. What differs between reports comes in a PeriodReportRun: read gathers the data and may
 * end the run, draw then fills the pages. Both paths call read before draw and take an absent read
 * as success; draw is called without such a test, so it must be set.
 */
#include "reports/ReportRuns.h"

#include "common/Dates.h"
#include "platform/Dialogs.h"
#include "platform/Handlers.h"
#include "db/DatabaseConnection.h"
#include "printing/PreviewCanvas.h"
#include "printing/frmPrintPreview.h"
#include "printing/ReportWindows.h"

#include <QLineEdit>

bool checkPeriodBoxes(QLineEdit* startBox, QLineEdit* endBox, QDate& start, QDate& end)
{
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
    // The && stops at a bad start date: the end box is then neither read nor rewritten, and only
    // one message appears.
    return read(startBox, QStringLiteral("Enter Start Date"), QStringLiteral("Start Date Must Be A Valid Date"),
                start) &&
           read(endBox, QStringLiteral("Enter End Date"), QStringLiteral("End Date Must Be A Valid Date"), end);
}

RunEnd printPeriodReport(QWidget* window, const PeriodReportRun& run)
{
    PrintJob job;
    job.title = run.title;
    job.unattended = run.unattended;
    job.orientation = run.orientation;
    job.paper = PaperSize::Letter;
    job.lineWidth = 5;
    job.font = run.font;
    job.completionText = QStringLiteral("Printing complete.");
    job.counter = PageCounter::Device;
    job.wholeFile = true;
    const RunEnd end = RunPrintJob(
        job,
        [&] { return !run.read || run.read(); },
        [&](ReportPages& pages, int) { run.draw(pages); });
    // After any other end the window stays loaded with its criteria.
    if (end == RunEnd::Completed)
        windows().unload(window);
    return end;
}

void previewPeriodReport(QWidget* window, std::function<void()> print, const PeriodReportRun& run, double scale,
                         PreviewSize of)
{
    RunReportPreview(run.title, [&] {
        ReportPages pages =
            StartReportPreview(window, std::move(print), run.orientation, PaperSize::Letter, run.font);
        // A scale of 0 leaves the surface as StartReportPreview set it up. At 0.5 a sheet 12000
        // wide gives a surface 6000 wide, while the page step stays the full, unscaled page
        // height.
        if (scale > 0) {
            Canvas& printer = pages.printer();
            PreviewCanvas& surface = previewSurface();
            if (of == PreviewSize::Sheet)
                surface.setSurfaceSize(printer.pageWidth() * scale, printer.pageHeight() * scale);
            else
                surface.setSurfaceSize(printer.scaleWidth() * scale, printer.scaleHeight() * scale);
            surface.setPageStep(printer.pageHeight());
        }
        if (!run.read || run.read())
            run.draw(pages);
    });
}
