#pragma once

// Small placing steps the bill pages share: a text at a point or at an x on the current line,
// right-aligned to an edge or centred in a band, widths in whole twips.

#include "printing/Canvas.h"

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

inline void printCentred(Canvas& c, double left, double width, double y, const QString& text)
{
    c.setPosition(left + (width - widthOf(c, text)) / 2, y);
    c.printLine(text);
}

} // namespace billcanvas
