/*
 * Runs a report's drawing work with failures trapped, and sets up the printer and preview surface
 * that the work draws on. The printer gets its orientation and paper first, because its page size,
 * rounded to whole units, becomes the size of the surface.
 */
#include "printing/ReportWindows.h"

#include "printing/PreviewCanvas.h"
#include "printing/Printers.h"
#include "printing/frmPrintPreview.h"

#include "db/ColumnCheck.h"
#include "db/DatabaseConnection.h"
#include "db/ReadJudgement.h"
#include "platform/Handlers.h"

#include <optional>

// ---- The preview

bool RunReportPreview(const QString& title, const std::function<void()>& work, bool wholeFile)
{
    // Lives until the function returns, so it covers the whole of work; a look-up run leaves it
    // empty.
    std::optional<WholeFileRun> run;
    if (wholeFile)
        run.emplace(Connection());
    bool beyond = false;
    const bool ran = RunTrapped(title, [&] {
        // The exception is only noted and thrown on, so that RunTrapped still sees a failure. The
        // preview is unloaded after RunTrapped has returned, and only for this kind of failure.
        try {
            work();
        } catch (const ColumnCheck::BeyondTheTable&) {
            beyond = true;
            throw;
        }
    });
    if (beyond) {
        if (frmPrintPreview* preview = windows().find<frmPrintPreview>())
            windows().unload(preview);
    }
    return ran;
}

ReportPages StartReportPreview(QWidget* reportWindow, std::function<void()> print, Orientation orientation,
                               PaperSize paper, const CanvasFont& font, PageCounter counter)
{
    Canvas& printer = Printer();
    printer.setOrientation(orientation);
    printer.setPaperSize(paper);
    PreviewCanvas& surface = StartPrintPreview(reportWindow, std::move(print), double(qRound(printer.pageWidth())),
                                               double(qRound(printer.pageHeight())));
    surface.setFontItalic(false);
    surface.setFontStrikethru(false);
    surface.setFontUnderline(false);
    surface.setFontName(font.name);
    surface.setFontSize(font.size);
    surface.setFontBold(font.bold);
    ReportPages pages = ReportPages::onPreview(surface, printer, counter);
    pages.beginCopy();
    return pages;
}
