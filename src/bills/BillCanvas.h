#pragma once

// Small placing steps the bill pages share: a text at a point or at an x on the current line,
// right-aligned to an edge or centred in a band, widths in whole twips; a text cut to its room.

#include "app/printing/Canvas.h"

#include <algorithm>
#include <cmath>

namespace billcanvas {

inline void setFont(Canvas& c, const char* name, double size, bool bold)
{
    c.setFontName(QString::fromLatin1(name));
    c.setFontSize(size);
    c.setFontBold(bold);
}

inline double widthOf(const Canvas& c, const QString& text)
{
    return std::round(c.textWidth(text));
}

inline void printAt(Canvas& c, double x, double y, const QString& text)
{
    c.setPosition(x, y);
    c.printLine(text);
}

inline void printAtX(Canvas& c, double x, const QString& text)
{
    c.setCurrentX(x);
    c.printLine(text);
}

// The text without the last characters that would carry it from x past right, in the current
// font: a line wider than its room loses its end rather than print over what stands beside it.
inline QString cutToWidth(const Canvas& c, QString text, double x, double right)
{
    while (!text.isEmpty() && x + c.textWidth(text) > right)
        text.chop(1);
    return text;
}

inline void printCentred(Canvas& c, double left, double width, double y, const QString& text)
{
    c.setPosition(left + (width - widthOf(c, text)) / 2, y);
    c.printLine(text);
}

} // namespace billcanvas
