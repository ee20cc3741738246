#pragma once

#include "printing/Canvas.h"

#include <QImage>
#include <QObject>
#include <QVector>
#include <variant>

class QPainter;

// The preview surface: a white picture as wide as the printer's page that grows one page
// height at each new page, so page k starts (k - 1) page heights from its top. It keeps what is
// drawn as a display list per page, not as pixels, and measures text on the screen.
class PreviewCanvas : public QObject, public Canvas
{
    Q_OBJECT
public:
    explicit PreviewCanvas(QObject* parent = nullptr);

    // Removes every page; the size stays.
    void clear();
    // The surface size in twips; the height is also the height added by each new page until
    // setPageStep says otherwise.
    void setSurfaceSize(double width, double height);
    void setPageStep(double height) { m_pageStep = height; }
    double surfaceWidth() const { return m_width; }
    double surfaceHeight() const { return m_height; }
    double pageStep() const { return m_pageStep; }
    // Pages begun on the surface (1 after clear()).
    int pageCount() const { return m_pageTops.size(); }
    double pageTop(int index) const { return m_pageTops.value(index); }

    // y moves to the bottom of the surface, which grows by one page; x stays.
    void newPage() override;

    double pageWidth() const override { return m_width; }
    double pageHeight() const override { return m_pageStep; }
    double scaleWidth() const override { return m_width; }
    double scaleHeight() const override { return m_height; }
    double twipsPerPixelX() const override { return 1440.0 / m_dpi; }
    double twipsPerPixelY() const override { return 1440.0 / m_dpi; }
    QString deviceName() const override { return QStringLiteral("Preview"); }

    struct Line { QPointF from, to; int width; QColor color; };
    struct Rect { QRectF rect; int width; QColor color; bool filled; };
    struct Image { QImage image; QRectF target; };
    using Item = std::variant<CanvasText, Line, Rect, CanvasRotatedText, Image>;
    const QVector<Item>& items(int pageIndex) const { return m_items[pageIndex]; }

    // Draws the pages that meet a band of the surface (twips) on a painter of that resolution.
    void render(QPainter& painter, double dpi, double top, double bottom) const;

signals:
    void resized();
    void changed();

protected:
    QSizeF measure(const CanvasFont& font, const QString& text) const override;
    void drawText(const CanvasText& text) override;
    void drawLine(const QPointF& from, const QPointF& to, int widthPixels, const QColor& color) override;
    void drawRect(const QRectF& rect, int widthPixels, const QColor& color, bool filled) override;
    void drawRotatedText(const CanvasRotatedText& text) override;
    void drawImage(const QImage& image, const QRectF& target) override;

private:
    void add(double y, Item item);
    int pageAt(double y) const;

    double m_dpi;
    QImage m_measureDevice;
    double m_width = 12240;
    double m_height = 15840;
    double m_pageStep = 15840;
    QVector<double> m_pageTops;
    QVector<QVector<Item>> m_items;
};

// The one preview surface of the run; PreviewSurface points here once a preview has begun.
PreviewCanvas& previewSurface();
