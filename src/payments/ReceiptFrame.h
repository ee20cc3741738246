#pragma once

// The frame of a receipt page that does not depend on the tax kind: the receipt's width, centred
// texts, outlined boxes, the collector's heading, the city line, the four-line party block of the
// payor and owner boxes and the closing lines. Both the real estate and the per capita receipt
// draw with it.

#include "payments/ReceivePayment.h"

class Canvas;

namespace ReceiptFrame {

inline constexpr double Left = 500;
inline constexpr double Width = 10550;
inline constexpr double Right = Left + Width;
inline constexpr int BoxLineWidth = 10;  // printer pixels
// The separator between the left and right columns of the payor and owner boxes.
inline constexpr double SeparatorLeft = 5745;
inline constexpr double SeparatorWidth = 60;

// How a centred text is measured: the real estate receipt rounds its width to whole twips first.
enum class Widths { Exact, WholeTwips };

// Prints the text centred over [left, left + width) and ends the line.
void printCentred(Canvas& c, const QString& text, double left = Left, double width = Width,
                  Widths widths = Widths::Exact);
// Prints the text so that it ends at x, staying on the line.
void printEndingAt(Canvas& c, const QString& text, double x);
// An outlined box in the receipt's box line width; the line width goes back to 1.
void box(Canvas& c, double left, double top, double width, double bottom);
// The y of the print position in whole twips, as the receipt's trackers keep it.
int trackedY(const Canvas& c);

// Prints a line of a column at x and ends it. A line that would reach the rule drawn at rule (the
// separator's left edge for the left column, the box's right edge for the right one) is set a point
// or two smaller, on the foot of its line, and at the smallest cut short of the rule, so that a long
// name, address or description never prints over the other column or off the box; the line keeps
// its height. kept, printed after the text, is never cut: the text alone gives way (printWithin,
// short of the inside of the rule).
void printColumnLine(Canvas& c, const QString& text, double x, double rule = SeparatorLeft,
                     const QString& kept = QString());
// A text of the data file centred across the receipt inside its box, set smaller and then cut
// where it would reach the box's sides. Ends the line.
void printCentredWithinBox(Canvas& c, const QString& text, Widths widths = Widths::Exact);

// The city line in its two parts: the city, and what follows it, which prints whole.
struct CityLine
{
    QString city, stateAndZip;
};
// City, ", ", state, ".  ", ZIP code, and "-" with the ZIP+4 when there is one.
CityLine cityLineParts(const Payor& p);
QString cityLine(const Payor& p);
// The city line at x as a column line, its state and ZIP code whole and the city giving way.
void printCityLine(Canvas& c, const Payor& p, double x);
// The name, the address lines that are not blank and the city line at x, always four lines:
// an empty line above when an address line is blank, one below when both are. Each is a column line.
void printPartyLines(Canvas& c, const Payor& p, double x);

// The collector's heading from y = 250 in Arial 14: an empty line, Line1 of the rate row, the
// municipality and " Levykeep" in bold, Line2 and Line3, each centred. The caller draws its box.
void printHeading(Canvas& c, const BillRecord& rateRow, const BillRecord& twpBoro, Widths widths = Widths::Exact);

// The right half of the payor box from y = top, in Arial 12: "Receipt #: " and the receipt number,
// "Payment For Tax Year ", a rule right of the separator, "DATE: " and the day printed, and gap
// twips lower the receipt's bar code "*(" + kind code + receipt number + "*". Ends in Arial 12.
void printReceiptStamp(Canvas& c, double top, const QString& recnum, const QString& taxYear, const QDate& printed,
                       double barcodeGap, const QString& kindCode);

// The closing lines from the voided mark on: "VOIDED " and the date in 48 points (an empty line of
// that size when not voided), the signature line with the collector's title under it and
// "Thank you for your payment!" in bold italics, underlined. Where the closing would pass the printable bottom, the empty mark line is
// left out, or on a voided receipt the empty space under the mark closes up. The drawing state ends plain.
void printClosing(Canvas& c, bool voided, const QDate& voidedOn, Widths widths = Widths::Exact);

} // namespace ReceiptFrame
