/*
 * Turns drawing calls into device hooks such as drawText() and drawRect(), and holds the helpers
 * that shrink, cut or wrap text to the room it has. Text starts at the current position (m_x,
 * m_y), which printing, lines and boxes move on. A document begins only when something is drawn:
 * ensurePage() starts it and carries out the page breaks newPage() has counted. The fitting
 * helpers take the measure as a function, with overloads that pass the canvas's own, and
 * printFittedAt() prints their result.
 */
#include "printing/Canvas.h"

#include "printing/Barcode.h"

#include <QSizeF>
#include <QTextBoundaryFinder>

#include <algorithm>

#include <cmath>
#include <vector>

Canvas::~Canvas() = default;

// At 1440 twips to the inch, 12240 by 15840 is 8.5 by 11 inches and 20160 is 14 inches. Every
// paper other than Legal gets the 11-inch length.
QSizeF paperSizeTwips(PaperSize paper, Orientation orientation)
{
    const QSizeF portrait = paper == PaperSize::Legal ? QSizeF(12240, 20160) : QSizeF(12240, 15840);
    return orientation == Orientation::Landscape ? portrait.transposed() : portrait;
}

double Canvas::textWidth(const QString& text) const
{
    return textWidthAt(text, m_font.size);
}

// Works on a copy of the font, so a caller can try sizes without changing the canvas. A bar-code
// font is measured by the bars drawn for it.
double Canvas::textWidthAt(const QString& text, double points) const
{
    CanvasFont f = m_font;
    f.size = points;
    const BarcodeFont kind = barcodeFontOf(f.name);
    if (kind != BarcodeFont::None)
        return barcodeDrawing(kind, text, f.size).width;
    return measure(f, text).width();
}

// Counts line feeds, so "a", a line feed and "b" make two lines, and an empty text makes one. The
// "X" gives the same line height whatever the text holds.
double Canvas::textHeight(const QString& text) const
{
    const int lines = text.count(QLatin1Char('\n')) + 1;
    const BarcodeFont kind = barcodeFontOf(m_font.name);
    if (kind != BarcodeFont::None)
        return barcodeDrawing(kind, text, m_font.size).height * lines;
    return measure(m_font, QStringLiteral("X")).height() * lines;
}

void Canvas::printLine(const QString& text)
{
    printText(text, true);
}

void Canvas::printInline(const QString& text)
{
    printText(text, false);
}

// An empty text draws nothing and so does not start a document or a page, but it still has a
// line's height: an empty printLine() moves down one line. Ending a line returns to x = 0, not to
// where the text began.
void Canvas::printText(const QString& text, bool endLine)
{
    const BarcodeFont kind = barcodeFontOf(m_font.name);
    double width = 0;
    double height = 0;
    if (kind != BarcodeFont::None) {
        const BarcodeDrawing d = barcodeDrawing(kind, text, m_font.size);
        width = d.width;
        height = d.height;
        if (!text.isEmpty()) {
            ensurePage();
            const QPointF at = toDevice(m_x, m_y);
            drawBarcode(CanvasText{at.x(), at.y(), text, m_font, m_foreColor, m_transparent}, d);
        }
    } else {
        const QSizeF size = measure(m_font, text.isEmpty() ? QStringLiteral("X") : text);
        width = text.isEmpty() ? 0 : size.width();
        height = size.height();
        if (!text.isEmpty()) {
            ensurePage();
            const QPointF at = toDevice(m_x, m_y);
            drawText(CanvasText{at.x(), at.y(), text, m_font, m_foreColor, m_transparent});
        }
    }
    if (endLine) {
        m_x = 0;
        m_y += height;
    } else {
        m_x += width;
    }
}

void Canvas::drawBarcode(const CanvasText& printed, const BarcodeDrawing& drawing)
{
    for (const QRectF& bar : drawing.bars)
        drawRect(bar.translated(printed.x, printed.y), 1, printed.color, true);
    if (!drawing.readable.isEmpty()) {
        const double w = measure(drawing.readableFont, drawing.readable).width();
        CanvasText readable{printed.x + (drawing.width - w) / 2, printed.y + drawing.readableTop,
                            drawing.readable, drawing.readableFont, printed.color, true};
        drawText(readable);
    }
}

void Canvas::line(double x1, double y1, double x2, double y2)
{
    ensurePage();
    drawLine(toDevice(x1, y1), toDevice(x2, y2), m_drawWidth, m_foreColor);
    m_x = x2;
    m_y = y2;
}

void Canvas::box(double x1, double y1, double x2, double y2)
{
    ensurePage();
    // Normalized, so the corners may come in any order; the current position still moves to the
    // second corner as given.
    drawRect(QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized(), m_drawWidth, m_foreColor, false);
    m_x = x2;
    m_y = y2;
}

void Canvas::fillBox(double x1, double y1, double x2, double y2)
{
    ensurePage();
    drawRect(QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized(), m_drawWidth, m_foreColor, true);
    m_x = x2;
    m_y = y2;
}

// Uses its own face and size with the current colour. x and y are handed on without toDevice(),
// and the current position stays where it was.
void Canvas::rotatedText(int sizePoints, const QString& face, int angle, int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    ensurePage();
    CanvasRotatedText r;
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.text = text;
    r.font.name = face;
    r.font.size = sizePoints;
    r.color = m_foreColor;
    drawRotatedText(r);
}

void Canvas::paintPicture(const QImage& image, double x, double y, double width, double height)
{
    ensurePage();
    // Only the corner is mapped; width and height go to the device unchanged.
    drawImage(image, QRectF(toDevice(x, y), QSizeF(width, height)));
}

// Only counts the break, though the page number moves at once. A break with no drawing after it
// never reaches the device, while two breaks in a row leave a blank page once something is drawn.
void Canvas::newPage()
{
    ++m_page;
    ++m_pendingBreaks;
    m_x = 0;
    m_y = 0;
}

void Canvas::ensurePage()
{
    if (!m_started) {
        startDocument();  // a device that cannot start throws, and the document stays unbegun
        m_started = true;
    }
    // The count drops only after startNextPage() returns, so a break that throws stays pending.
    for (; m_pendingBreaks > 0; --m_pendingBreaks)
        startNextPage();
}

// A document in which nothing was drawn never started, so there is nothing to finish and only the
// counters are reset.
void Canvas::endDoc()
{
    try {
        if (m_started)
            finishDocument();
    } catch (...) {
        // A document that failed to finish is over too: the next drawing begins a new one.
        resetDocument();
        throw;
    }
    resetDocument();
}

void Canvas::killDoc()
{
    if (m_started)
        abortDocument();
    resetDocument();
}

// Font, colour and page setup are not touched here and carry over to the next document.
void Canvas::resetDocument()
{
    m_started = false;
    m_pendingBreaks = 0;
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

void Canvas::setOrientation(Orientation o)
{
    m_orientation = o;
    pageSetupChanged();
}

void Canvas::setPaperSize(PaperSize p)
{
    m_paperSize = p;
    pageSetupChanged();
}

void Canvas::setDuplex(Duplex d)
{
    m_duplex = d;
    pageSetupChanged();
}

// With x = 100, right = 400 and letters 90 wide, "ABCD" would end at 460 and "ABC" ends at 370, so
// one letter goes. The result is empty when not even the first letter fits.
QString cutToWidth(QString text, double x, double right, const std::function<double(const QString&)>& width)
{
    // A whole letter goes at a time: half a pair of surrogates, or a letter without its mark, would print broken.
    while (!text.isEmpty() && x + width(text) > right) {
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
        letters.toEnd();
        // toPreviousBoundary() gives -1 when there is none; the clamp then empties the text, which
        // ends the loop.
        text.truncate(std::max<qsizetype>(letters.toPreviousBoundary(), 0));
    }
    return text;
}

QString cutToWidth(const Canvas& c, const QString& text, double x, double right)
{
    return cutToWidth(text, x, right, [&c](const QString& t) { return c.textWidth(t); });
}

// Keeps one blank clear before the neighbour: with the neighbour at 500 and a blank 40 wide, the
// text must end by 460.
QString cutShortOf(const QString& text, double x, double neighbour, const std::function<double(const QString&)>& width)
{
    return cutToWidth(text, x, neighbour - width(QStringLiteral(" ")), width);
}

QString cutShortOf(const Canvas& c, const QString& text, double x, double neighbour)
{
    return cutShortOf(text, x, neighbour, [&c](const QString& t) { return c.textWidth(t); });
}

// Blanks at a break stay at the end of the line before it, so the lines joined give the text back,
// and they are not counted in its width. With letters and blanks 10 wide and room for 50, "AB CD
// EF" becomes "AB CD " and "EF". An empty text gives one empty line.
QStringList wrapToWidth(const QString& text, double room, const std::function<double(const QString&)>& width)
{
    const qsizetype end = text.size();
    // Where a line may end within a word: between two letters as they are read.
    std::vector<qsizetype> letters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        letters.push_back(p);

    QStringList lines;
    qsizetype start = 0;
    // The text from start to to, without the blanks at its end.
    const auto ink = [&](qsizetype to) {
        while (to > start && text[to - 1] == QLatin1Char(' '))
            --to;
        return text.mid(start, to - start);
    };
    // Each line is measured forward from its start, word end by word end, until one does not fit:
    // a long text costs as many measures as it has words, not as many for each of its lines.
    while (start < end) {
        qsizetype cut = 0;
        bool restFits = false;
        for (qsizetype p = start + 1;; ++p) {
            if (p >= end) {
                restFits = width(ink(end)) <= room;
                break;
            }
            // Only the first blank after a word is a place to measure; further blanks would give
            // the same ink again.
            if (text[p] != QLatin1Char(' ') || text[p - 1] == QLatin1Char(' '))
                continue;
            if (width(ink(p)) > room)
                break;
            cut = p;
        }
        // The rest is not added here but after the loop, as the last line.
        if (restFits)
            break;
        if (cut) {
            while (cut < end && text[cut] == QLatin1Char(' '))
                ++cut;
        } else {
            // No word ends in room: the first letters that fit, at least one.
            const auto first = std::upper_bound(letters.begin(), letters.end(), start);
            // The last boundary is the end of the text and start lies before it, so there is
            // always a next letter. Taking it even when it is too wide moves start on, without
            // which the loop would not end. At 10 a letter and room for 30, "ABCDE" becomes "ABC"
            // and "DE".
            cut = *first;
            for (auto it = std::next(first); it != letters.end() && width(ink(*it)) <= room; ++it)
                cut = *it;
        }
        lines << text.mid(start, cut - start);
        start = cut;
    }
    // A last letter on a line of its own leaves nothing after it.
    if (start < end || lines.isEmpty())
        lines << text.mid(start);
    return lines;
}

QStringList wrapToWidth(const Canvas& c, const QString& text, double room)
{
    return wrapToWidth(text, room, [&c](const QString& t) { return c.textWidth(t); });
}

namespace {

// Whole points only, so that neighbouring texts set smaller share one size where they can.
constexpr double MostSmaller = 2;

// The largest whole-point size from fontSize down to smallest at which the text and a blank after
// it fill no more than room, or 0 when none does.
double sizeWithin(const QString& text, double room, double fontSize, double smallest,
                  const std::function<double(const QString&, double)>& width)
{
    // Steps down from the given size, so 10 tries 10, 9 and 8, and 9.5 tries 9.5, 8.5 and 7.5.
    // Callers use the 0 as false.
    for (double size = fontSize; size >= smallest; size -= 1) {
        if (width(text, size) + width(QStringLiteral(" "), size) <= room)
            return size;
    }
    return 0;
}

} // namespace

// Shrinking comes before cutting: a 10-point text is tried at 10, 9 and 8 points, and only when 8
// is still too wide does it lose letters, at that size.
FittedText fitShortOf(const QString& text, double x, double neighbour, double fontSize,
                      const std::function<double(const QString&, double)>& width)
{
    const double smallest = fontSize - MostSmaller;
    if (const double size = sizeWithin(text, neighbour - x, fontSize, smallest, width))
        return {text, size};
    return {cutShortOf(text, x, neighbour, [&](const QString& t) { return width(t, smallest); }), smallest};
}

// x is where the figure ends and left the limit it should not pass. A figure is never cut, as
// missing digits would make it another number; when no size fits, it comes back whole at the
// lowest size and may reach past left.
FittedText fitEndingAt(const QString& figure, double x, double left, double fontSize,
                       const std::function<double(const QString&, double)>& width)
{
    // The lower of the two bounds, so a figure may shrink further than other text does.
    const double floor = qMin(fontSize - MostSmaller, FigureFloorPoints);
    // A mask's padding blanks ink nothing: the figure needs room for its digits alone.
    qsizetype padding = 0;
    while (padding < figure.size() && figure[padding] == QLatin1Char(' '))
        ++padding;
    if (const double size = sizeWithin(figure.mid(padding), x - left, fontSize, floor, width))
        return {figure, size};
    // The returned text keeps its padding. The floor can fall to zero or below for a tiny font,
    // hence at least one point.
    return {figure, qMax(floor, 1.0)};
}

FittedText fitShortOf(const Canvas& c, const QString& text, double x, double neighbour)
{
    return fitShortOf(text, x, neighbour, c.fontSize(),
                      [&c](const QString& t, double points) { return c.textWidthAt(t, points); });
}

// Shortens the head so that the tail prints whole. With letters 10 wide, x = 0 and the right limit
// at 110, "Garden tools" and " (2)" first become "Garden " and " (2)", then lose the doubled
// blank: "Garden (2)". A tail wider than the room is still kept whole, with an empty head.
FittedText fitKeepingEnd(const QString& head, const QString& tail, double x, double neighbour, double fontSize,
                         const std::function<double(const QString&, double)>& width)
{
    FittedText fitted = fitShortOf(head + tail, x, neighbour, fontSize, width);
    // fitShortOf() only ever cuts from the end, so an equal length means nothing was lost.
    // Otherwise its size is kept and its text dropped.
    if (fitted.text.size() == head.size() + tail.size())
        return fitted;
    const double size = fitted.fontSize;
    const double right = neighbour - width(QStringLiteral(" "), size);
    QString kept = head;
    while (!kept.isEmpty() && x + width(kept + tail, size) > right)
        kept.chop(1);
    while (kept.endsWith(QLatin1Char(' ')))
        kept.chop(1);
    return {kept + tail, size};
}

FittedText fitKeepingEnd(const Canvas& c, const QString& head, const QString& tail, double x, double neighbour)
{
    return fitKeepingEnd(head, tail, x, neighbour, c.fontSize(),
                         [&c](const QString& t, double points) { return c.textWidthAt(t, points); });
}

void printFittedAt(Canvas& c, double x, const FittedText& text, bool endLine)
{
    c.setCurrentX(x);
    const double size = c.fontSize();
    if (text.fontSize == size) {
        if (endLine)
            c.printLine(text.text);
        else
            c.printInline(text.text);
        return;
    }
    const double y = c.currentY();
    const double lineHeight = c.textHeight();
    c.setFontSize(text.fontSize);
    // Lines up the bottoms of the two sizes: a 192-high line within a 240-high one starts 48
    // lower. The full height therefore has to be read before the size changes.
    c.setCurrentY(y + lineHeight - c.textHeight());
    c.printInline(text.text);
    const double after = c.currentX();
    // Size and y go back first, so that the empty printLine() moves down by the full line height
    // and the next text on this line is not set lower.
    c.setFontSize(size);
    c.setCurrentY(y);
    if (endLine)
        c.printLine();
    else
        c.setCurrentX(after);
}

// A measure passed in decides only what fits; the printing itself goes through the canvas. A
// non-empty kept is a tail that must survive any cut.
void printWithin(Canvas& c, double x, double neighbour, const QString& text, const QString& kept, bool endLine,
                 const TextMeasure& measure)
{
    const TextMeasure width =
        measure ? measure : TextMeasure([&c](const QString& t, double points) { return c.textWidthAt(t, points); });
    const double size = c.fontSize();
    if (!kept.isEmpty()) {
        printFittedAt(c, x, fitKeepingEnd(text, kept, x, neighbour, size, width), endLine);
        return;
    }
    FittedText fitted = fitShortOf(text, x, neighbour, size, width);
    // Trailing blanks may be all that did not fit, so the text is tried again without them before
    // a smaller size or a cut is accepted. A text that fits as it is keeps its blanks, and they
    // still move the position on.
    if (fitted.text != text || fitted.fontSize != size) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' '))
            --end;
        if (end < text.size())
            fitted = fitShortOf(text.left(end), x, neighbour, size, width);
    }
    printFittedAt(c, x, fitted, endLine);
}

void printCentredInWidth(Canvas& c, double left, double width, double y, const QString& text)
{
    c.setCurrentY(y);
    printCentredBetween(c, text, left, left + width, 0, true);
}

// The text is fitted with the inset and a blank clear on both sides, the right-hand blank coming
// from fitShortOf(). The equal insets cancel out in the centring: between 1000 and 3000, a text
// 500 wide starts at 1750.
void printCentredBetween(Canvas& c, const QString& text, double left, double right, double inset, bool wholeTwips)
{
    const FittedText fitted = fitShortOf(c, text, left + inset + c.textWidth(QStringLiteral(" ")), right - inset);
    double width = c.textWidthAt(fitted.text, fitted.fontSize);
    // Rounds the width, not the start: 500.6 counts as 501, and half of what is left may still end
    // in .5.
    if (wholeTwips)
        width = std::round(width);
    printFittedAt(c, left + (right - left - width) / 2, fitted);
}
