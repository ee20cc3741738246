#include "printing/ReportWindows.h"

#include "printing/PreviewCanvas.h"
#include "printing/Printers.h"
#include "printing/frmPrintPreview.h"

// ---- The preview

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
