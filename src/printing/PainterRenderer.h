#pragma once

#include "printing/Canvas.h"

class QPainter;

// Draws canvas items on a painter whose device has the given resolution, converting twips to
// device pixels itself: a scaled painter would scale the point-sized fonts a second time.
class PainterRenderer
{
public:
    PainterRenderer(QPainter& painter, double dpiX, double dpiY);

    void text(const CanvasText& t);
    void line(const QPointF& from, const QPointF& to, int widthPixels, const QColor& color);
    void rect(const QRectF& r, int widthPixels, const QColor& color, bool filled);
    void rotatedText(const CanvasRotatedText& t, double twipsPerPixelY);
    void image(const QImage& image, const QRectF& target);

private:
    QPointF toDevice(const QPointF& p) const { return QPointF(p.x() * m_sx, p.y() * m_sy); }
    QRectF toDevice(const QRectF& r) const { return QRectF(toDevice(r.topLeft()), toDevice(r.bottomRight())); }

    QPainter& m_painter;
    double m_sx;
    double m_sy;
};
