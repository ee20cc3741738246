/*
 * Turns the fonts that documents name into Qt fonts and measures text with them in twips.
 * Measuring looks up a cached font for the device's resolution, asks it for the advance in pixels
 * and scales the result. The cache is kept per thread, and both it and the advances stored in each
 * font are emptied when they reach a fixed size.
 */
#include "printing/PrinterFonts.h"

#include <QHash>
#include <QPaintDevice>

#include <algorithm>
#include <memory>
#include <vector>

QString installedFace(const QString& documentFace)
{
    const QString name = documentFace.trimmed().toUpper();
    if (name == QLatin1String("ARIAL") || name == QLatin1String("MS SANS SERIF") || name == QLatin1String("ARIAL BLACK"))
        return QStringLiteral("Liberation Sans");
    if (name == QLatin1String("ARIAL NARROW"))
        return QStringLiteral("Liberation Sans Narrow");
    if (name == QLatin1String("COURIER NEW") || name == QLatin1String("COURIER"))
        return QStringLiteral("Liberation Mono");
    return documentFace.trimmed();
}

bool faceIsHeavy(const QString& documentFace)
{
    // Arial and Arial Black share one installed family, so boldness is all that tells them apart
    // once the face is mapped.
    return documentFace.trimmed().compare(QLatin1String("ARIAL BLACK"), Qt::CaseInsensitive) == 0;
}

static void applyFace(QFont& f, const QString& documentFace)
{
    f.setFamily(installedFace(documentFace));
    const QString name = documentFace.trimmed().toUpper();
    if (name.startsWith(QLatin1String("COURIER")))
        f.setStyleHint(QFont::Monospace);
    else
        f.setStyleHint(QFont::SansSerif);
    // Metrics must not depend on the screen's hinting: the same text measures alike everywhere.
    f.setHintingPreference(QFont::PreferNoHinting);
    // DeviceFont::advance adds up single characters for amounts, which equals the shaped width
    // only while pairs are not kerned.
    f.setKerning(false);
}

QFont qtFont(const CanvasFont& font)
{
    QFont f;
    applyFace(f, font.name);
    // Qt refuses a point size of zero or less, so such a size becomes 1; the pixel height of
    // rotated text is treated alike.
    f.setPointSizeF(font.size > 0 ? font.size : 1);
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

namespace {

// The characters an amount or count is printed with: none of them kerns, joins or changes shape
// beside another in the program's faces.
bool isAmountCharacter(char16_t c)
{
    // Each character accepted here indexes m_charAdvances directly, so its code must stay below
    // 128.
    return (c >= u'0' && c <= u'9') || c == u' ' || c == u'.' || c == u',' || c == u'$' || c == u'-' || c == u'('
           || c == u')' || c == u'%' || c == u'*' || c == u'/';
}

} // namespace

qreal DeviceFont::advance(const QString& text)
{
    // "1,250.00" adds eight advances but measures at most six characters, as the zeros share one
    // entry. Empty text takes the path below.
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return isAmountCharacter(c.unicode()); })) {
        qreal sum = 0;
        for (QChar c : text) {
            qreal& a = m_charAdvances[c.unicode()];
            if (a < 0)
                a = m_metrics.horizontalAdvance(QString(c));
            sum += a;
        }
        return sum;
    }
    const auto it = m_advances.constFind(text);
    if (it != m_advances.constEnd())
        return *it;
    // Dropping all the stored advances bounds the memory; a text that comes again is simply
    // measured again.
    if (m_advances.size() >= 20000)
        m_advances.clear();
    const qreal a = m_metrics.horizontalAdvance(text);
    m_advances.insert(text, a);
    return a;
}

DeviceFont& deviceFont(const CanvasFont& font, const QPaintDevice* device)
{
    // Never destroyed: fonts must not be released after the application's font database is gone.
    thread_local std::vector<std::unique_ptr<DeviceFont>>& made = *new std::vector<std::unique_ptr<DeviceFont>>;
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    // The match is on font and resolution, not on the device itself, so two devices with equal dpi
    // share an entry.
    for (const auto& m : made)
        if (m->m_dpiX == dpiX && m->m_dpiY == dpiY && m->m_canvasFont == font)
            return *m;
    // This destroys the fonts that earlier calls returned by reference, so a caller must not hold
    // one across another call.
    if (made.size() >= 64)
        made.clear();
    made.push_back(std::unique_ptr<DeviceFont>(new DeviceFont(font, qtFont(font), device)));
    return *made.back();
}

QSizeF measureOnDevice(const CanvasFont& font, const QString& text, const QPaintDevice* device)
{
    DeviceFont& f = deviceFont(font, device);
    // At 600 dpi a pixel is 2.4 twips, so an advance of 500 pixels measures 1200 twips.
    const double twipsPerPixelX = 1440.0 / device->logicalDpiX();
    const double twipsPerPixelY = 1440.0 / device->logicalDpiY();
    // The height is the font's line spacing whatever the text, so empty text still has a line's
    // height.
    return QSizeF(f.advance(text) * twipsPerPixelX, f.metrics().lineSpacing() * twipsPerPixelY);
}
