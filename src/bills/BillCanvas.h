#pragma once

// Small placing steps the bill pages share: a text at a point or at an x on the current line,
// right-aligned to an edge or centred in a band, widths in whole twips.

#include "printing/Canvas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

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

// A text or column standing right of a text: it begins at x and takes the lines from top to bottom.
struct Beside
{
    double x, top, bottom;
};

// Where the nearest of those beside a line from lineTop to lineBottom begins, else right.
template <class Range>
double columnBeside(const Range& beside, double lineTop, double lineBottom, double right)
{
    double x = right;
    for (const Beside& b : beside) {
        if (b.top < lineBottom && lineTop < b.bottom)
            x = std::min(x, b.x);
    }
    return x;
}

inline double columnBeside(std::initializer_list<Beside> beside, double lineTop, double lineBottom, double right)
{
    return columnBeside<std::initializer_list<Beside>>(beside, lineTop, lineBottom, right);
}

} // namespace billcanvas
