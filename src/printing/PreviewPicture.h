#pragma once

#include "printing/PreviewCanvas.h"

#include <QWidget>

// The picture box that shows a preview surface at the screen's scale and sizes itself to it.
class PreviewPicture : public QWidget
{
    Q_OBJECT
public:
    PreviewPicture(PreviewCanvas* surface, QWidget* parent);
    PreviewCanvas* surface() const { return m_surface; }
    // Twips to this widget's pixels.
    double dpi() const;
    void fitToSurface();

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PreviewCanvas* m_surface;
};
