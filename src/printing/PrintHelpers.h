#pragma once

#include <QString>

class Canvas;
class QWidget;

// Prints one line of words from the canvas's current position, spread to the width (twips) with
// a transparent background; afterwards the position is at the start of the next line.
void PrintJustified(Canvas& canvas, const QString& text, qint16 width);
// Prints on the current printer.
void PrintJustified(const QString& text, qint16 width);

// How often the delimiter occurs in the text; -1 for the empty text.
qint32 CountDelimiters(const QString& text, const QString& delimiter);

// True when the path is a file that can be opened for reading.
bool FileExists(const QString& path);

// The user's desktop folder; the empty text when it cannot be told.
QString GetDesktopPath(QWidget* window = nullptr);
// The folder of a shell folder number: the desktop directory (16) and the desktop (0) are known
// here; any other number gives the empty text.
QString GetSpecialFolderPath(QWidget* window, int folder);
// The text up to its first NUL.
QString TrimAtNull(const QString& text);

// The position that many inches down (vertical) or across a letter page, scaled to the canvas's
// page: its page height (whole twips) x inches / 11, or its page width x inches / 8.5.
double InchesToPrinterUnits(const Canvas& canvas, bool vertical, double inches);
double InchesToPrinterUnits(bool vertical, double inches);
double Midpoint(double a, double b);

