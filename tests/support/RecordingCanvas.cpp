/*
 * Keeps each drawing call in a list instead of printing it, stamped with the document and page it
 * fell on, then answers geometric questions about the lists. The drawing overrides fill the lists.
 * The checks turn each text into a rectangle in twips, through extentOf for its line box or inkOf
 * for its glyph bounds, and compare the rectangles page by page. A bar code is recorded both as
 * its source text and as the boxes of its bars, tied together by m_inBarcode, m_barcodeCount and
 * m_barcodeOfBox. A document must be started before anything is drawn, because the stamps come
 * from the last entry of m_documents.
 */
#include "RecordingCanvas.h"

#include "printing/Barcode.h"
#include "printing/PrinterFonts.h"

#include <QFontMetricsF>
#include <QMap>
#include <QTransform>
#include <algorithm>

// The one-pixel image serves only as a measuring device: its resolution matters, and nothing here
// paints on it.
RecordingCanvas::RecordingCanvas(QString deviceName, int dpi)
    : m_device(std::move(deviceName)), m_dpi(dpi), m_measureDevice(1, 1, QImage::Format_RGB32)
{
    // An image keeps its resolution as whole dots per metre, so 1440 / 0.0254 = 56692.9 is rounded
    // to 56693, which reads back as 1440 dots to the inch. The twip arithmetic of extentOf and
    // inkOf depends on it.
    const int dotsPerMeter = int(1440 / 0.0254 + 0.5);
    m_measureDevice.setDotsPerMeterX(dotsPerMeter);
    m_measureDevice.setDotsPerMeterY(dotsPerMeter);
}

double RecordingCanvas::pageWidth() const
{
    return paperSizeTwips(paperSize(), orientation()).width();
}

double RecordingCanvas::pageHeight() const
{
    return paperSizeTwips(paperSize(), orientation()).height();
}

double RecordingCanvas::scaleWidth() const
{
    // The margin comes off both sides: a Letter page 12240 twips wide with the default 360 leaves
    // 11520.
    return pageWidth() - 2 * m_margin;
}

double RecordingCanvas::scaleHeight() const
{
    return pageHeight() - 2 * m_margin;
}

QSizeF RecordingCanvas::measure(const CanvasFont& font, const QString& text) const
{
    return measureOnDevice(font, text, &m_measureDevice);
}

// Copies the fields shared by plain, rotated and bar-code texts; callers set the flags afterwards.
// With no document begun the stamp would be document -1, page 0.
RecordingCanvas::Text RecordingCanvas::recorded(const CanvasText& t) const
{
    Text r;
    r.document = doc();
    r.page = sheet();
    r.x = t.x;
    r.y = t.y;
    r.text = t.text;
    r.font = t.font;
    r.color = t.color;
    r.transparent = t.transparent;
    return r;
}

void RecordingCanvas::drawText(const CanvasText& t)
{
    Text r = recorded(t);
    // While drawBarcode runs the base class, a text arriving here is the line printed under the
    // bars, so it is marked to keep printedTexts and find from returning it.
    r.readable = m_inBarcode;
    m_texts.append(r);
}

void RecordingCanvas::drawLine(const QPointF& from, const QPointF& to, int widthPixels, const QColor& color)
{
    m_lines.append(Line{doc(), sheet(), from, to, widthPixels, color});
}

void RecordingCanvas::drawRect(const QRectF& rect, int widthPixels, const QColor& color, bool filled)
{
    m_boxes.append(Box{doc(), sheet(), rect, widthPixels, color, filled, m_inBarcode});
    // Runs parallel to m_boxes, so both lists must grow and be cleared together. The counter was
    // already raised for the current code, hence the minus one: bars of the first code get 0,
    // ordinary boxes -1.
    m_barcodeOfBox.append(m_inBarcode ? m_barcodeCount - 1 : -1);
}

void RecordingCanvas::drawRotatedText(const CanvasRotatedText& t)
{
    // The position stays in device pixels here; extentOf converts it when the text is examined.
    Text r = recorded(CanvasText{double(t.x), double(t.y), t.text, t.font, t.color, true});
    r.angle = t.angle;
    r.rotated = true;
    m_texts.append(r);
}

void RecordingCanvas::drawImage(const QImage& image, const QRectF& target)
{
    m_pictures.append(Picture{doc(), sheet(), target, image.size()});
}

void RecordingCanvas::drawBarcode(const CanvasText& printed, const BarcodeDrawing& drawing)
{
    Text r = recorded(printed);
    r.barcode = true;
    m_texts.append(r);
    // The counter and the flag must be set before the base class draws, since the bars and the
    // readable line come back through drawRect and drawText. The flag is dropped afterwards so
    // that later boxes are not taken for bars.
    ++m_barcodeCount;
    m_inBarcode = true;
    Canvas::drawBarcode(printed, drawing);
    m_inBarcode = false;
}

void RecordingCanvas::startDocument()
{
    // The paper settings are copied at the start, so changing them for a later document leaves the
    // area against which this one is checked unaltered.
    Document d;
    d.pages = 1;
    d.orientation = orientation();
    d.paper = paperSize();
    d.duplex = duplex();
    m_documents.append(d);
}

void RecordingCanvas::startNextPage()
{
    // Needs a document begun by startDocument, as last() may not be called on an empty list.
    ++m_documents.last().pages;
    // The bar-code counter is not reset with the lists, so indexes run on: after two codes on the
    // first page, the first one on the second page is number 2 for barsOf.
    if (m_currentPageOnly) {
        m_texts.clear();
        m_lines.clear();
        m_boxes.clear();
        m_pictures.clear();
        m_barcodeOfBox.clear();
    }
}

void RecordingCanvas::finishDocument()
{
    m_documents.last().finished = true;
}

void RecordingCanvas::abortDocument()
{
    m_documents.last().killed = true;
}

QStringList RecordingCanvas::printedTexts() const
{
    QStringList list;
    for (const Text& t : m_texts)
        if (!t.readable)
            list.append(t.text);
    return list;
}

// The pointer leads into m_texts, so it holds only until another text is recorded or the recording
// is cleared.
const RecordingCanvas::Text* RecordingCanvas::find(const QString& text) const
{
    for (const Text& t : m_texts)
        if (!t.readable && t.text == text)
            return &t;
    return nullptr;
}

QVector<QRectF> RecordingCanvas::barsOf(int barcodeIndex) const
{
    QVector<QRectF> bars;
    // Bars are picked by the parallel index list, then sorted by left edge, so the result does not
    // depend on the order in which they were drawn. An index no box carries gives an empty list.
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_barcodeOfBox[i] == barcodeIndex)
            bars.append(m_boxes[i].rect);
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    return bars;
}

QRectF RecordingCanvas::extentOf(const Text& t) const
{
    QString ink = t.text;
    while (!ink.isEmpty() && ink.back().isSpace())
        ink.chop(1);
    if (!t.rotated) {
        // A blank text still gets the height of a line, measured on an X, but no width;
        // overprinted drops it for that reason.
        const QSizeF size = measure(t.font, ink.isEmpty() ? QStringLiteral("X") : ink);
        QRectF r(t.x, t.y, ink.isEmpty() ? 0 : size.width(), size.height());
        // Leading blanks ink nothing either.
        qsizetype lead = 0;
        while (lead < ink.size() && ink[lead].isSpace())
            ++lead;
        // Only the left edge moves and the right one stays. With two leading blanks measuring 60,
        // a text at 100 starts at 160 and ends where it did before.
        if (lead > 0 && lead < ink.size())
            r.setLeft(t.x + measure(t.font, ink.left(lead)).width());
        // A rule of underscores inks only the strip under its baseline.
        if (!ink.isEmpty() && ink.count(QLatin1Char('_')) == ink.size()) {
            // The measuring device has 1440 dots to the inch: its pixels are twips.
            const QFontMetricsF& m = deviceFont(t.font, &m_measureDevice).metrics();
            // Tight bounds are relative to the baseline, with y growing downwards, while t.y is
            // the top of the line; adding the ascent joins the two. With an ascent of 200 and a
            // rule top of 20, the strip begins 220 below t.y.
            const QRectF rule = m.tightBoundingRect(ink);
            r.setTop(t.y + m.ascent() + rule.top());
            r.setBottom(t.y + m.ascent() + rule.bottom());
        }
        return r;
    }
    // Drawn as the printer draws it: a font of the size's height in device pixels, turned about
    // the text's top-left corner.
    const double twipsPerPixel = twipsPerPixelY();
    // The size in points times 20 is twips, then divided into pixels: 10 points at 600 dots to the
    // inch is 200 / 2.4 = 83.3, so a font 83 pixels high.
    const QFontMetricsF m(qtRotatedFont(t.font.name, int(t.font.size * 20 / twipsPerPixel + 0.5)));
    const QRectF upright(0, 0, m.horizontalAdvance(ink) * twipsPerPixel, m.height() * twipsPerPixel);
    // The rotation is applied to the box first and the shift second, so the text turns about its
    // own corner. Qt turns clockwise for positive angles, hence the minus. At 90 degrees a box w
    // wide and h high comes to reach from x to x + h and from y - w to y.
    return QTransform()
        .translate(t.x * twipsPerPixelX(), t.y * twipsPerPixel)
        .rotate(-t.angle)
        .mapRect(upright);
}

QStringList RecordingCanvas::overprinted() const
{
    struct Ink
    {
        int document;
        int page;
        QRectF rect;
        QString what;
    };
    QVector<Ink> inks;
    for (const Text& t : m_texts) {
        // A bar code's ink is its bars, not the text it was printed from.
        if (t.barcode)
            continue;
        const QRectF r = extentOf(t);
        if (r.width() > 0)
            inks.append({t.document, t.page, r, QStringLiteral("'%1'").arg(t.text)});
    }
    // One ink per bar code: the box around its bars.
    QMap<int, int> barcodeInk;
    for (int i = 0; i < m_boxes.size(); ++i) {
        const int code = m_barcodeOfBox.value(i, -1);
        if (code < 0)
            continue;
        const Box& b = m_boxes[i];
        // The map holds a position in inks rather than a pointer, because appending may move the
        // elements. The first bar adds the entry and later bars widen it.
        auto found = barcodeInk.find(code);
        if (found == barcodeInk.end()) {
            barcodeInk.insert(code, int(inks.size()));
            inks.append({b.document, b.page, b.rect.normalized(), QStringLiteral("bar code %1").arg(code)});
        } else {
            inks[*found].rect |= b.rect.normalized();
        }
    }
    QStringList found;
    for (int i = 0; i < inks.size(); ++i)
        for (int j = i + 1; j < inks.size(); ++j) {
            const Ink& a = inks[i];
            const Ink& b = inks[j];
            if (a.document != b.document || a.page != b.page)
                continue;
            const QRectF both = a.rect & b.rect;
            const double thinner = qMin(a.rect.height(), b.rect.height());
            if (both.width() > 15 && both.height() > 0.4 * thinner)
                found.append(QStringLiteral("page %1: %2 over %3").arg(a.page).arg(a.what, b.what));
        }
    return found;
}

QRectF RecordingCanvas::inkOf(const Text& t) const
{
    if (t.rotated)
        return extentOf(t);
    // The measuring device has 1440 dots to the inch: its pixels are twips.
    const QFontMetricsF& m = deviceFont(t.font, &m_measureDevice).metrics();
    // Measured from the first inked character: the glyphs' bounds begin at the origin otherwise.
    qsizetype lead = 0;
    while (lead < t.text.size() && t.text[lead].isSpace())
        ++lead;
    // A text of blanks alone has no ink and yields an empty rectangle, which runTogether leaves
    // out.
    const QRectF ink = m.tightBoundingRect(t.text.mid(lead));
    if (ink.isEmpty())
        return QRectF();
    const double start = lead > 0 ? measure(t.font, t.text.left(lead)).width() : 0;
    return ink.translated(t.x + start, t.y + m.ascent());
}

QStringList RecordingCanvas::runTogether(double gap) const
{
    struct Ink
    {
        // Points into m_texts, which does not change while this const method runs.
        const Text* text;
        QRectF line;  // the extent: one line of its font
        QRectF ink;
    };
    QVector<Ink> inks;
    for (const Text& t : m_texts) {
        if (t.barcode)
            continue;
        const QRectF ink = inkOf(t);
        if (!ink.isEmpty())
            inks.append({&t, extentOf(t), ink});
    }
    // Only texts of one page can meet: each page's texts are paired among themselves.
    QMap<QPair<int, int>, QVector<int>> onPage;
    // The map is ordered by document and then page, so the pairs are reported in that order.
    for (int i = 0; i < inks.size(); ++i)
        onPage[{inks[i].text->document, inks[i].text->page}].append(i);
    const auto name = [](const Text& t) { return QStringLiteral("'%1'").arg(t.text); };
    QStringList found;
    for (const QVector<int>& page : std::as_const(onPage)) {
        for (int pi = 0; pi < page.size(); ++pi) {
            for (int pj = pi + 1; pj < page.size(); ++pj) {
                const Ink* a = &inks[page[pi]];
                const Ink* b = &inks[page[pj]];
                // From here on a is the one whose ink starts further left; the continuation test
                // and the gap below both rely on it.
                if (b->ink.left() < a->ink.left())
                    std::swap(a, b);
                // One run of text: a sentence printed on from where its last words ended, from a blank
                // or a stop (the words after a name in bold, its comma).
                const Text& ta = *a->text;
                const Text& tb = *b->text;
                // True for a run repeating one of these characters, such as "----". Two
                // neighbouring runs may use different ones and still count as one rule.
                const auto ruleOnly = [](const QString& t) {
                    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [&](QChar ch) {
                               return ch == t[0] && QStringLiteral("-_=").contains(ch);
                           });
                };
                // The left text is measured whole, trailing blanks included, since the next one is
                // placed where it ended. If it stands at 100 and measures 300, a text at 400 on
                // the same y beginning with a comma is passed over, while one beginning with a
                // letter goes on to the gap test.
                if (!ta.rotated && !tb.rotated && qAbs(tb.y - ta.y) < 0.5 &&
                    qAbs(tb.x - ta.x - measure(ta.font, ta.text).width()) < 0.5 && !tb.text.isEmpty() &&
                    (tb.text[0].isSpace() || QStringLiteral(",.;:!?)").contains(tb.text[0]) ||
                     (ruleOnly(ta.text) && ruleOnly(tb.text))))
                    continue;
                const double shared = qMin(a->line.bottom(), b->line.bottom()) - qMax(a->line.top(), b->line.top());
                const bool oneLine = shared > 0.4 * qMin(a->line.height(), b->line.height());
                const bool close = oneLine ? b->ink.left() - a->ink.right() < gap : a->ink.intersects(b->ink);
                if (close)
                    found.append(QStringLiteral("page %1: %2 against %3").arg(a->text->page).arg(name(*a->text), name(*b->text)));
            }
        }
    }
    const auto corners = [](const QRectF& r) {
        return QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
    };
    // A rule's strip, as thick as it is drawn, against an ink widened by the gap on either side and
    // by half a twip above and below, so that touching counts.
    const auto against = [&](int document, int page, const QRectF& strip, const QString& what) {
        for (const int index : onPage.value({document, page})) {
            const Ink& i = inks[index];
            // QRectF::intersects is false for rectangles that merely touch, hence the half twip.
            // An ink exactly gap away from the strip is not reported.
            if (i.ink.adjusted(-gap, -0.5, gap, 0.5).intersects(strip))
                found.append(QStringLiteral("page %1: %2 against %3").arg(page).arg(name(*i.text), what));
        }
    };
    const auto thickened = [this](const QPointF& from, const QPointF& to, int width) {
        // Half the pen on each side: one pixel at 600 dots to the inch gives 1.2 twips. It also
        // gives a level or upright rule an area, without which intersects would be false.
        const double half = width * twipsPerPixelX() / 2;
        return QRectF(from, to).normalized().adjusted(-half, -half, half, half);
    };
    for (const Line& l : m_lines)
        against(l.document, l.page, thickened(l.from, l.to, l.width), QStringLiteral("rule ") + corners(QRectF(l.from, l.to)));
    for (const Box& b : m_boxes) {
        if (b.bar)
            continue;
        const QRectF r = b.rect.normalized();
        const QString what = QStringLiteral("box ") + corners(r);
        // The edges are tested one by one, so a text standing well inside a box is not reported
        // against it.
        for (const auto& [from, to] : {std::pair{r.topLeft(), r.topRight()}, std::pair{r.bottomLeft(), r.bottomRight()},
                                       std::pair{r.topLeft(), r.bottomLeft()}, std::pair{r.topRight(), r.bottomRight()}})
            against(b.document, b.page, thickened(from, to, b.width), what);
    }
    // A text near a corner can meet two edges of one box, which produces the same words twice.
    found.removeDuplicates();
    return found;
}

QRectF RecordingCanvas::printableArea(int document) const
{
    // The index must be that of a recorded document. Paper and orientation are the document's own,
    // but the margin is the one set now.
    const Document& d = m_documents.at(document);
    const QSizeF paper = paperSizeTwips(d.paper, d.orientation);
    return QRectF(0, 0, paper.width() - 2 * m_margin, paper.height() - 2 * m_margin);
}

QStringList RecordingCanvas::pastPrintableEdge() const
{
    QStringList found;
    const auto check = [&](int document, int page, const QRectF& extent, const QString& what) {
        // Half a twip for a text placed at a whole twip to end exactly at an edge.
        const QRectF area = printableArea(document).adjusted(-0.5, -0.5, 0.5, 0.5);
        QStringList edges;
        if (extent.left() < area.left())
            edges << QStringLiteral("left");
        if (extent.right() > area.right())
            edges << QStringLiteral("right");
        if (extent.top() < area.top())
            edges << QStringLiteral("top");
        if (extent.bottom() > area.bottom())
            edges << QStringLiteral("bottom");
        if (edges.isEmpty())
            return;
        const QString where = document > 0 ? QStringLiteral("document %1, page %2").arg(document + 1).arg(page)
                                           : QStringLiteral("page %1").arg(page);
        found.append(QStringLiteral("%1: %2 past the %3 edge").arg(where, what, edges.join(", ")));
    };
    const auto corners = [](const QRectF& r) {
        return QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
    };
    for (const Text& t : m_texts) {
        // A bar code's ink is its bars, checked as boxes.
        if (t.barcode || t.text.trimmed().isEmpty())
            continue;
        check(t.document, t.page, extentOf(t), QStringLiteral("'%1'").arg(t.text));
    }
    for (const Line& l : m_lines) {
        // Rules and boxes are checked by their coordinates alone, without the thickness of the
        // pen.
        const QRectF r = QRectF(l.from, l.to).normalized();
        check(l.document, l.page, r, QStringLiteral("rule ") + corners(r));
    }
    for (const Box& b : m_boxes) {
        const QRectF r = b.rect.normalized();
        check(b.document, b.page, r, (b.bar ? QStringLiteral("bar ") : QStringLiteral("box ")) + corners(r));
    }
    for (const Picture& p : m_pictures) {
        const QRectF r = p.rect.normalized();
        check(p.document, p.page, r, QStringLiteral("picture ") + corners(r));
    }
    return found;
}

double RecordingCanvas::lowestDrawn() const
{
    // Takes the maximum over all recorded pages and documents, and is 0 when nothing was drawn.
    // Unlike the checks above, it counts a bar code's source text too, by its line height.
    double lowest = 0;
    for (const Text& t : m_texts)
        if (!t.text.trimmed().isEmpty())
            lowest = qMax(lowest, extentOf(t).bottom());
    for (const Line& l : m_lines)
        lowest = qMax(lowest, qMax(l.from.y(), l.to.y()));
    for (const Box& b : m_boxes)
        lowest = qMax(lowest, b.rect.normalized().bottom());
    for (const Picture& p : m_pictures)
        lowest = qMax(lowest, p.rect.normalized().bottom());
    return lowest;
}

void RecordingCanvas::clearRecording()
{
    m_texts.clear();
    m_lines.clear();
    m_boxes.clear();
    m_pictures.clear();
    m_documents.clear();
    m_barcodeOfBox.clear();
    // Numbering starts again at 0 for barsOf. The margin and the current-page setting are kept.
    m_barcodeCount = 0;
}
