/*
 * Spreads a line of words over a width on a canvas, converts inches to page positions and answers
 * small questions about texts and files. The justified line takes its number of gaps from the
 * delimiter count and rounds its positions to whole units.
 */
#include "printing/PrintHelpers.h"

#include "printing/Canvas.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

// Whole numbers as the printer's position and widths are taken: to the nearest, halves to even.
double whole(double v)
{
    return std::nearbyint(v);
}

} // namespace

void PrintJustified(Canvas& canvas, const QString& text, qint16 width)
{
    const double x0 = whole(canvas.currentX());
    const double y = whole(canvas.currentY());
    canvas.setFontTransparent(true);

    const QStringList words = text.split(QLatin1Char(' '));
    const double spare = whole(width - canvas.textWidth(text));
    // Empty text counts -1 gaps and a single word 0; both take the plain blank below, which avoids
    // dividing by them.
    const qint32 gaps = CountDelimiters(text, QStringLiteral(" "));
    const double blank = canvas.textWidth(QStringLiteral(" "));
    // With width 5000, text 4700, a blank of 60 and 3 gaps, 300 is spare and each step is 60 + 100
    // = 160. Text wider than the width makes the spare negative and draws the words closer.
    const double step = gaps > 0 ? whole(blank + spare / gaps) : blank;

    double x = x0;
    for (const QString& word : words) {
        // Set again for each word, because printing a line moves the position down.
        canvas.setCurrentY(y);
        canvas.setCurrentX(x);
        canvas.printLine(word);
        x = whole(x + canvas.textWidth(word) + step);
    }
}

qint32 CountDelimiters(const QString& text, const QString& delimiter)
{
    if (text.isEmpty())
        return -1;
    return qint32(text.split(delimiter).size()) - 1;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile f(path);
    // Existence does not prove read permission, so the file is really opened.
    const bool ok = f.open(QIODevice::ReadOnly);
    f.close();
    return ok;
}

double InchesToPrinterUnits(const Canvas& canvas, bool vertical, double inches)
{
    if (vertical)
        return whole(canvas.pageHeight()) * inches / 11;
    return whole(canvas.pageWidth()) * inches / 8.5;
}

double Midpoint(double a, double b)
{
    return (a + b) / 2;
}
