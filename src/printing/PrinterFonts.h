#pragma once

#include "printing/Canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QSizeF>

#include <array>

// The faces the documents name, on the installed metric-compatible faces: Arial and MS Sans
// Serif on Liberation Sans, Arial Narrow on Liberation Sans Narrow, Courier New and Courier on
// Liberation Mono, Arial Black on a bold Liberation Sans. Other names go to fontconfig as given.
QString installedFace(const QString& documentFace);
// True when the face is drawn heavier than its weight says (Arial Black).
bool faceIsHeavy(const QString& documentFace);

// The Qt font for a canvas font, sized in points for the device it is used on.
QFont qtFont(const CanvasFont& font);
// A rotated-text font: the face's normal weight, height in device pixels.
QFont qtRotatedFont(const QString& face, int pixelHeight);

// A canvas font on a device's resolution, made once: reports measure and draw tens of thousands
// of texts in a handful of fonts, most of them many times over (labels, amounts), so the Qt font
// and its metrics are made once per font and resolution and each text's advance is shaped once.
// An amount (digits and the signs of a mask) is not shaped at all to be measured: kerning is off,
// so its advance is the sum of its characters' advances, and only drawing it shapes it.
class DeviceFont
{
public:
    const QFont& font() const { return m_font; }
    const QFontMetricsF& metrics() const { return m_metrics; }
    // The text's advance in device pixels.
    qreal advance(const QString& text);
    // The same shaped whole, never from the sums.
    qreal shapedAdvance(const QString& text) const { return m_metrics.horizontalAdvance(text); }

private:
    friend DeviceFont& deviceFont(const CanvasFont& font, const QPaintDevice* device);
    DeviceFont(const CanvasFont& canvasFont, const QFont& font, const QPaintDevice* device)
        : m_canvasFont(canvasFont), m_dpiX(device->logicalDpiX()), m_dpiY(device->logicalDpiY()), m_font(font),
          m_metrics(font, device)
    {
        m_charAdvances.fill(-1);
    }
    CanvasFont m_canvasFont;
    int m_dpiX;
    int m_dpiY;
    QFont m_font;
    QFontMetricsF m_metrics;
    QHash<QString, qreal> m_advances;
    std::array<qreal, 128> m_charAdvances{};  // of the amount characters, -1 until measured
};

// The font on the device's resolution; valid until the next call on this thread.
DeviceFont& deviceFont(const CanvasFont& font, const QPaintDevice* device);

// Width and line height of a text in twips, measured on a device.
QSizeF measureOnDevice(const CanvasFont& font, const QString& text, const QPaintDevice* device);
