/*
 * Draws canvas items given in twips on a QPainter that works in device pixels. The constructor
 * fixes the pixels per twip of each axis, and plain text, lines, boxes and pictures are scaled by
 * them through toDevice. Rotated text arrives in pixels and skips that step. Pens, brushes and
 * fonts set here stay on the painter from call to call, except in rotatedText, which restores its
 * state.
 */
#include "printing/PainterRenderer.h"

#include "printing/PrinterFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

PainterRenderer::PainterRenderer(QPainter& painter, double dpiX, double dpiY)
    : m_painter(painter), m_sx(dpiX / 1440.0), m_sy(dpiY / 1440.0)
{
}

void PainterRenderer::text(const CanvasText& t)
{
    DeviceFont& f = deviceFont(t.font, m_painter.device());
    // Setting the same font again would make the painter look its font engine up anew.
    if (!(m_painter.font() == f.font()))
        m_painter.setFont(f.font());
    const QFontMetricsF& m = f.metrics();
    const QPointF topLeft = toDevice(QPointF(t.x, t.y));
    if (!t.transparent)
        m_painter.fillRect(QRectF(topLeft, QSizeF(f.advance(t.text), m.lineSpacing())), Qt::white);
    m_painter.setPen(t.color);
    // QPainter places text by its baseline, so the ascent is added to the top of the line.
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + m.ascent()), t.text);
}

void PainterRenderer::line(const QPointF& from, const QPointF& to, int widthPixels, const QColor& color)
{
    m_painter.setPen(QPen(color, widthPixels, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawLine(toDevice(from), toDevice(to));
}

void PainterRenderer::rect(const QRectF& r, int widthPixels, const QColor& color, bool filled)
{
    if (filled) {
        m_painter.fillRect(toDevice(r), color);
        return;
    }
    m_painter.setPen(QPen(color, widthPixels, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toDevice(r));
}

void PainterRenderer::rotatedText(const CanvasRotatedText& t, double twipsPerPixelY)
{
    // The character height in device pixels, as the font request of the notices gives it.
    const int pixelHeight = int(std::lround(t.font.size * 20 / twipsPerPixelY));
    // At 10 points and 15 twips per pixel the height is 200 / 15, rounded to 13 pixels.
    const QFont f = qtRotatedFont(t.font.name, pixelHeight);
    const QFontMetricsF m(f, m_painter.device());
    m_painter.save();
    m_painter.setFont(f);
    m_painter.setPen(t.color);
    m_painter.translate(t.x, t.y);
    // QPainter turns clockwise for a positive angle, hence the minus; translating first makes the
    // text's own point the pivot.
    m_painter.rotate(-t.angle);
    m_painter.drawText(QPointF(0, m.ascent()), t.text);
    m_painter.restore();
}

void PainterRenderer::image(const QImage& image, const QRectF& target)
{
    m_painter.drawImage(toDevice(target), image);
}
