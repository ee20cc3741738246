#pragma once

#include "app/printing/Canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>

class QPaintDevice;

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

// Width and line height of a text in twips, measured on a device.
QSizeF measureOnDevice(const CanvasFont& font, const QString& text, const QPaintDevice* device);
