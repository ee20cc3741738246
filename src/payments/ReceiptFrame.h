#pragma once

// The frame of a receipt page that does not depend on the tax kind: the receipt's width, centred
// texts, outlined boxes, the city line and the four-line party block of the payor and owner boxes.

#include "payments/ReceivePayment.h"

class Canvas;

namespace ReceiptFrame {

inline constexpr double Left = 500;
inline constexpr double Width = 10550;
inline constexpr double Right = Left + Width;
inline constexpr int BoxLineWidth = 10;  // printer pixels

// Prints the text centred over [left, left + width) and ends the line.
void printCentred(Canvas& c, const QString& text, double left = Left, double width = Width);
// Prints the text so that it ends at x, staying on the line.
void printEndingAt(Canvas& c, const QString& text, double x);
// An outlined box in the receipt's box line width; the line width goes back to 1.
void box(Canvas& c, double left, double top, double width, double bottom);
// The y of the print position in whole twips, as the receipt's trackers keep it.
int trackedY(const Canvas& c);

// City, ", ", state, ".  ", ZIP code, and "-" with the ZIP+4 when there is one.
QString cityLine(const Payor& p);
// The name, the address lines that are not blank and the city line at x, always four lines:
// an empty line above when an address line is blank, one below when both are.
void printPartyLines(Canvas& c, const Payor& p, double x);

} // namespace ReceiptFrame
