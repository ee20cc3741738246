/*
 * Grabs a window as an image, works out its size on paper from the screen's resolution, and prints
 * it at the top left of a page.
 */
#include "printing/WindowImage.h"

#include "printing/PrintHelpers.h"

#include "platform/PrintError.h"
#include "printing/Canvas.h"
#include "printing/Printers.h"
#include "printing/ReportFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void PrintWindowImage(QWidget* window)
{
    if (!window)
        return;
    Canvas& printer = Printer();
    printer.setFontItalic(false);
    printer.setFontStrikethru(false);
    printer.setFontUnderline(false);
    const QImage image = window->grab().toImage();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
    // There are 1440 twips to an inch: 960 pixels at 96 dpi give 14400.
    double w = window->width() * 1440.0 / dpi;
    double h = window->height() * 1440.0 / dpi;
    if (w > printer.scaleWidth()) {
        // The height is scaled before w is overwritten, since the ratio needs the old width: 14400
        // by 9600 on a width of 10800 becomes 10800 by 7200. The height check below works on this
        // result.
        h *= printer.scaleWidth() / w;
        w = printer.scaleWidth();
    }
    if (h > printer.scaleHeight()) {
        w *= printer.scaleHeight() / h;
        h = printer.scaleHeight();
    }
    try {
        printer.paintPicture(image, 0, 0, w, h);
        printer.endDoc();
    } catch (const PrintError& e) {
        ShowPrintFailure(printer, e);
    }
}
