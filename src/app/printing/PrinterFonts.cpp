/*
 * Turns the font names used in documents into Qt fonts and measures text with them in twips. Both
 * font builders go through applyFace(), which picks the installed family and switches off hinting
 * and kerning, so drawing and measuring agree when they use the same font. Upright text is sized
 * in points, rotated text in device pixels.
 */
#include "app/printing/PrinterFonts.h"

#include <QPaintDevice>

QString installedFace(const QString& documentFace)
{
    const QString name = documentFace.trimmed().toUpper();
    if (name == QLatin1String("ARIAL") || name == QLatin1String("MS SANS SERIF") || name == QLatin1String("ARIAL BLACK"))
        return QStringLiteral("Liberation Sans");
    if (name == QLatin1String("ARIAL NARROW"))
        return QStringLiteral("Liberation Sans Narrow");
    if (name == QLatin1String("COURIER NEW") || name == QLatin1String("COURIER"))
        return QStringLiteral("Liberation Mono");
    // An unmapped name keeps its letter case and loses only the outer spaces; the upper-case copy
    // serves for comparing.
    return documentFace.trimmed();
}

bool faceIsHeavy(const QString& documentFace)
{
    return documentFace.trimmed().compare(QLatin1String("ARIAL BLACK"), Qt::CaseInsensitive) == 0;
}

static void applyFace(QFont& f, const QString& documentFace)
{
    f.setFamily(installedFace(documentFace));
    // Tests the document's name, not the mapped one. The hint matters when the family is not
    // found: a name beginning with Courier then falls back to a fixed-width face.
    const QString name = documentFace.trimmed().toUpper();
    if (name.startsWith(QLatin1String("COURIER")))
        f.setStyleHint(QFont::Monospace);
    else
        f.setStyleHint(QFont::SansSerif);
    // Metrics must not depend on the screen's hinting: the same text measures alike everywhere.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning, neighbouring letter pairs do not change the width of a text.
    f.setKerning(false);
}

QFont qtFont(const CanvasFont& font)
{
    QFont f;
    applyFace(f, font.name);
    // Qt accepts only sizes above zero, so zero or a negative size becomes 1 point.
    f.setPointSizeF(font.size > 0 ? font.size : 1);
    // Arial Black maps to an ordinary family, so its weight has to come from bold even when the
    // caller did not ask for it.
    f.setBold(font.bold || faceIsHeavy(font.name));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethru);
    return f;
}

QFont qtRotatedFont(const QString& face, int pixelHeight)
{
    QFont f;
    applyFace(f, face);
    f.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    f.setBold(faceIsHeavy(face));
    return f;
}

QSizeF measureOnDevice(const CanvasFont& font, const QString& text, const QPaintDevice* device)
{
    // The metrics are taken for the given device, so they come in its pixels and must be turned
    // into twips with its own resolution.
    const QFontMetricsF m(qtFont(font), device);
    const double twipsPerPixelX = 1440.0 / device->logicalDpiX();
    const double twipsPerPixelY = 1440.0 / device->logicalDpiY();
    // At 600 dots to the inch a pixel is 2.4 twips, so an advance of 250 pixels gives 600. The
    // height is one line's spacing whatever the text, even for an empty one.
    return QSizeF(m.horizontalAdvance(text) * twipsPerPixelX, m.lineSpacing() * twipsPerPixelY);
}
