#pragma once

#include <QString>

class Canvas;

// Prints one line of words from the canvas's current position, spread to the width (twips) with
// a transparent background; afterwards the position is at the start of the next line.
void PrintJustified(Canvas& canvas, const QString& text, qint16 width);

// How often the delimiter occurs in the text; -1 for the empty text.
qint32 CountDelimiters(const QString& text, const QString& delimiter);

// True when the path is a file that can be opened for reading.
bool FileExists(const QString& path);

// The position that many inches down (vertical) or across a letter page, scaled to the canvas's
// page: its page height (whole twips) x inches / 11, or its page width x inches / 8.5.
double InchesToPrinterUnits(const Canvas& canvas, bool vertical, double inches);
double Midpoint(double a, double b);

