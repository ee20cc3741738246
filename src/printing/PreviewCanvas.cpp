/*
 * Records what is drawn as items sorted into pages and replays them on a painter when asked. Each
 * draw call goes through add, which picks the page by the item's y, so m_pageTops and m_items must
 * keep one entry per page, in step. Positions count from the top of the whole surface, not of a
 * page. Signals tell listeners when the items or the size change.
 */
#include "printing/PreviewCanvas.h"

#include "printing/PainterRenderer.h"
#include "printing/PrinterFonts.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

double screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

} // namespace

PreviewCanvas::PreviewCanvas(QObject* parent) : QObject(parent), m_dpi(screenDpi()), m_measureDevice(1, 1, QImage::Format_RGB32)
{
    // Qt keeps an image's resolution in dots per metre: 96 dpi becomes 3780.
    const int dotsPerMeter = int(std::lround(m_dpi / 0.0254));
    m_measureDevice.setDotsPerMeterX(dotsPerMeter);
    m_measureDevice.setDotsPerMeterY(dotsPerMeter);
    clear();
}

void PreviewCanvas::clear()
{
    endDoc();  // page 1, position 0, 0
    m_pageTops = {0};
    m_items = {{}};
    emit changed();
}

// This also overwrites the page step, so a different step has to be set after this call.
void PreviewCanvas::setSurfaceSize(double width, double height)
{
    m_width = width;
    m_height = height;
    m_pageStep = height;
    emit resized();
}

void PreviewCanvas::newPage()
{
    setPageNumber(page() + 1);
    setCurrentY(m_height);
    // The old height is the new page's top, so it is stored before the surface grows: from 15840,
    // page two starts there and the height becomes 31680.
    m_pageTops.append(m_height);
    m_items.append(QVector<Item>());
    m_height += m_pageStep;
    emit resized();
}

int PreviewCanvas::pageAt(double y) const
{
    // Finds the first top beyond y and steps back one. With tops 0 and 15840, y 15839 gives page 0
    // and 15840 gives page 1; a negative y falls to page 0, one past the end to the last page.
    const auto it = std::upper_bound(m_pageTops.begin(), m_pageTops.end(), y);
    return it == m_pageTops.begin() ? 0 : int(it - m_pageTops.begin()) - 1;
}

void PreviewCanvas::add(double y, Item item)
{
    m_items[pageAt(y)].append(std::move(item));
    emit changed();
}

QSizeF PreviewCanvas::measure(const CanvasFont& font, const QString& text) const
{
    return measureOnDevice(font, text, &m_measureDevice);
}

void PreviewCanvas::drawText(const CanvasText& text)
{
    add(text.y, text);
}

void PreviewCanvas::drawLine(const QPointF& from, const QPointF& to, int widthPixels, const QColor& color)
{
    // A line may run upwards, so its higher end decides the page.
    add(std::min(from.y(), to.y()), Line{from, to, widthPixels, color});
}

void PreviewCanvas::drawRect(const QRectF& rect, int widthPixels, const QColor& color, bool filled)
{
    add(rect.top(), Rect{rect, widthPixels, color, filled});
}

void PreviewCanvas::drawRotatedText(const CanvasRotatedText& text)
{
    // Rotated text is placed in pixels, while pages are found in twips: at 96 dpi, pixel 100 is
    // 1500 twips.
    add(text.y * twipsPerPixelY(), text);
}

void PreviewCanvas::drawImage(const QImage& image, const QRectF& target)
{
    add(target.top(), Image{image, target});
}

void PreviewCanvas::render(QPainter& painter, double dpi, double top, double bottom) const
{
    // The band only selects pages; top is not subtracted from positions, so any shift must already
    // be on the painter.
    PainterRenderer r(painter, dpi, dpi);
    // A page's items may reach a little into the next page's area: start one page early.
    const int first = std::max(0, pageAt(top) - 1);
    const int last = pageAt(bottom);
    for (int p = first; p <= last && p < m_items.size(); ++p) {
        for (const Item& item : m_items[p]) {
            std::visit(
                [&](const auto& i) {
                    using T = std::decay_t<decltype(i)>;
                    if constexpr (std::is_same_v<T, CanvasText>)
                        r.text(i);
                    else if constexpr (std::is_same_v<T, Line>)
                        r.line(i.from, i.to, i.width, i.color);
                    else if constexpr (std::is_same_v<T, Rect>)
                        r.rect(i.rect, i.width, i.color, i.filled);
                    else if constexpr (std::is_same_v<T, CanvasRotatedText>)
                        r.rotatedText(i, 1440.0 / dpi);
                    else
                        r.image(i.image, i.target);
                },
                item);
        }
    }
}

PreviewCanvas& previewSurface()
{
    static PreviewCanvas* surface = new PreviewCanvas();  // lives for the run
    return *surface;
}
