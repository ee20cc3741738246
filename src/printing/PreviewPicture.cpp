/*
 * Shows a preview surface as a widget, turning the surface's twips into pixels at 1440 twips to
 * the inch. A resize of the surface refits the widget, while a change of its content only repaints
 * it.
 */
#include "printing/PreviewPicture.h"

#include "platform/Handlers.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

PreviewPicture::PreviewPicture(PreviewCanvas* surface, QWidget* parent) : QWidget(parent), m_surface(surface)
{
    setAutoFillBackground(false);
    connect(surface, &PreviewCanvas::resized, this, Trapped(this, &PreviewPicture::fitToSurface));
    connect(surface, &PreviewCanvas::changed, this, qOverload<>(&QWidget::update));
    fitToSurface();
}

double PreviewPicture::dpi() const
{
    return logicalDpiY() > 0 ? logicalDpiY() : 96.0;
}

void PreviewPicture::fitToSurface()
{
    // Rounded up, so a part of a pixel at the edge still gets a whole one: 12240 twips at 96 dpi
    // give 816 pixels, 12241 give 817.
    const QSize size(int(std::ceil(m_surface->surfaceWidth() * dpi() / 1440.0)),
                     int(std::ceil(m_surface->surfaceHeight() * dpi() / 1440.0)));
    if (size != this->size()) {
        resize(size);
        emit resized();
    }
    update();
}

void PreviewPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    const double twipsPerPixel = 1440.0 / dpi();
    // The render range is in twips: at 96 dpi a pixel is 15 twips, so an exposed area starting at
    // pixel 100 starts at 1500.
    m_surface->render(painter, dpi(), event->rect().top() * twipsPerPixel, event->rect().bottom() * twipsPerPixel);
}
