/*
 * Draws the parts that receipts share: ruled boxes, heading, party lines, receipt stamp and
 * closing block. The functions work on the canvas's current position, font and pen, so the order
 * of calls matters: the heading and the stamp set their own height, while the party lines and the
 * closing go on from wherever the last print ended. Horizontal places are in twips, measured from
 * the frame's fixed edges.
 */
#include "payments/ReceiptFrame.h"

#include "printing/Canvas.h"

#include <QtMath>

#include <cmath>

namespace ReceiptFrame {

// WholeTwips rounds the text width before halving: in a width of 1000, a text of 333.4 starts
// 333.5 from the left instead of 333.3. Text and font must be final by now, since the width is
// measured in the current font.
void printCentred(Canvas& c, const QString& text, double left, double width, Widths widths)
{
    const double w = widths == Widths::WholeTwips ? std::round(c.textWidth(text)) : c.textWidth(text);
    c.setCurrentX(left + (width - w) / 2);
    c.printLine(text);
}

// Leaves the line open, so that more columns can be printed at the same height.
void printEndingAt(Canvas& c, const QString& text, double x)
{
    c.setCurrentX(x - c.textWidth(text));
    c.printInline(text);
}

void box(Canvas& c, double left, double top, double width, double bottom)
{
    c.setDrawWidth(BoxLineWidth);
    c.box(left, top, left + width, bottom);
    // The pen goes back to 1, not to its former width, so a caller that needs another width sets
    // it again after the box.
    c.setDrawWidth(1);
}

namespace {

// A rule is drawn on its edge: its ink reaches half a pen either side.
double halfPen(const Canvas& c)
{
    // With a pen of 6 pixels at 2 twips each, the ink is 12 twips wide and reaches 6 to either
    // side.
    return BoxLineWidth * c.twipsPerPixelX() / 2;
}

} // namespace

// The room for the text ends where the ink of the rule begins, not at the rule's middle.
void printColumnLine(Canvas& c, const QString& text, double x, double ruleAt, const QString& kept)
{
    printWithin(c, x, ruleAt - halfPen(c), text, kept);
}

void printCentredWithinBox(Canvas& c, const QString& text, Widths widths)
{
    printCentredBetween(c, text, Left, Right, halfPen(c), widths == Widths::WholeTwips);
}

int trackedY(const Canvas& c)
{
    return qRound(c.currentY());
}

// The city is kept apart from state and ZIP code so that printCityLine can hand the second part
// over as the text to keep.
CityLine cityLineParts(const Payor& p)
{
    CityLine line{p.city, QStringLiteral(", ") + p.state + QStringLiteral(".  ") + p.zipCode};
    while (line.city.endsWith(QLatin1Char(' ')))
        line.city.chop(1);
    if (!p.zipCode2.trimmed().isEmpty()) {
        // The whole line is trimmed before the ZIP+4: the city's leading blanks and the ZIP code's
        // trailing ones go.
        const QString whole = (line.city + line.stateAndZip).trimmed();
        while (line.city.startsWith(QLatin1Char(' ')))
            line.city.remove(0, 1);
        // The cut works because the city has lost the same leading blanks as the whole line. City
        // " Erie ", state "PA", ZIP code "16501 " and ZIP+4 "1234" make the whole "Erie, PA.
        // 16501"; past the 4 letters of the city that leaves ", PA.  16501", and the line ends in
        // "16501-1234".
        line.stateAndZip = whole.mid(line.city.size()) + QLatin1Char('-') + p.zipCode2.trimmed();
    }
    return line;
}

QString cityLine(const Payor& p)
{
    const CityLine line = cityLineParts(p);
    return line.city + line.stateAndZip;
}

void printCityLine(Canvas& c, const Payor& p, double x)
{
    const CityLine line = cityLineParts(p);
    printColumnLine(c, line.city, x, SeparatorLeft, line.stateAndZip);
}

// Takes four lines in every case, so that what follows stands at the same height: both addresses
// fill them, one address gets an empty line above, and none gets an empty line above and one
// below.
void printPartyLines(Canvas& c, const Payor& p, double x)
{
    const bool has1 = !p.addr1.trimmed().isEmpty();
    const bool has2 = !p.addr2.trimmed().isEmpty();
    auto at = [&](const QString& text) { printColumnLine(c, text, x); };
    if (!has1 || !has2)
        c.printLine();
    at(p.name);
    if (has1)
        at(p.addr1);
    if (has2)
        at(p.addr2);
    printCityLine(c, p, x);
    if (!has1 && !has2)
        c.printLine();
}

void printHeading(Canvas& c, const BillRecord& rateRow, const BillRecord& twpBoro, Widths widths)
{
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(14);
    c.setFontBold(false);
    // A fixed start, so the heading does not depend on what was printed before it.
    c.setCurrentY(250);
    c.printLine();
    printCentredWithinBox(c, rateRow.text("Line1").trimmed(), widths);
    c.setFontBold(true);
    printCentredWithinBox(c, twpBoro.text("TwpBoro").trimmed() + QStringLiteral(" Levykeep"), widths);
    c.setFontBold(false);
    printCentredWithinBox(c, rateRow.text("Line2").trimmed(), widths);
    printCentredWithinBox(c, rateRow.text("Line3").trimmed(), widths);
}

void printReceiptStamp(Canvas& c, double top, const QString& recnum, const QString& taxYear, const QDate& printed,
                       double barcodeGap, const QString& kindCode)
{
    auto at = [&c](const QString& text) {
        c.setCurrentX(6150);
        c.printLine(text);
    };
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(12);
    c.setFontBold(false);
    c.setCurrentY(top);
    at(QStringLiteral("Receipt #: ") + ReceiptNumberPrintForm(recnum));
    at(QStringLiteral("Payment For Tax Year ") + taxYear);
    // The rule and the date hang from the height reached by the two lines above, so they move
    // along with the font's line height.
    const double rule = c.currentY() + 125;
    c.setDrawWidth(BoxLineWidth);
    c.line(5805, rule, Right, rule);
    c.setDrawWidth(1);
    c.setPosition(6150, rule + 150);
    c.printInline(QStringLiteral("DATE: "));
    c.printLine(printed.toString(QStringLiteral("MM/dd/yyyy")));
    c.setCurrentY(c.currentY() + barcodeGap);
    c.setFontName(QStringLiteral("IDAutomationHC39M"));
    c.setFontSize(14);
    // Code 39 needs an asterisk as start and stop character. The number goes in as passed, not in
    // the print form shown above.
    at(QStringLiteral("*(") + kindCode + recnum + QLatin1Char('*'));
    // Whatever is printed next would otherwise come out in the barcode font.
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(12);
}

namespace {

// One line's height in a size, plain or bold italics underlined; the canvas's font is kept.
double lineHeight(Canvas& c, double points, bool emphasis = false)
{
    // Measuring means changing the canvas's font, so it is put back before the caller prints
    // again.
    const CanvasFont kept = c.font();
    c.setFontSize(points);
    c.setFontBold(emphasis);
    c.setFontItalic(emphasis);
    c.setFontUnderline(emphasis);
    const double height = c.textHeight();
    c.setFont(kept);
    return height;
}

} // namespace

void printClosing(Canvas& c, bool voided, const QDate& voidedOn, Widths widths)
{
    // A receipt of many tax lines would print its closing past the printable bottom: the empty
    // mark line of a receipt not voided closes up; a voided one keeps its mark and closes up the
    // empty space below it instead, as much as it has to.
    const double below = lineHeight(c, 10) + 200 + 2 * lineHeight(c, 12) + lineHeight(c, 9) * 2
                         + lineHeight(c, 12, true) + 150 + lineHeight(c, 12);
    // Positive when the closing, with its 48 point mark line, would end below the page. The sum in
    // "below" mirrors the lines and spaces printed further down, so a change there must be made
    // here too.
    const double overrun = c.currentY() + lineHeight(c, 48) + below - c.scaleHeight();
    double closeUp = voided ? qMax(0.0, overrun) : 0;
    // Uses up the excess from the top down, shrinking a gap to nothing at most. With 300 to save,
    // a first gap of 230 vanishes, and the next of 200 gives the remaining 70 and still moves down
    // 130.
    const auto space = [&c, &closeUp](double height) {
        const double taken = qBound(0.0, closeUp, height);
        closeUp -= taken;
        c.setPosition(0, c.currentY() + height - taken);
    };
    c.setFontSize(48);
    // A receipt that is not voided has closeUp at 0, so its gaps stay whole and dropping the mark
    // line is its only saving.
    if (voided)
        printCentred(c, QStringLiteral("VOIDED ") + voidedOn.toString(QStringLiteral("MM/dd/yyyy")), Left, Width, widths);
    else if (overrun <= 0)
        c.printLine();
    c.setFontSize(10);
    space(c.textHeight());
    space(200);
    c.setFontSize(9);
    const QString signedBy = QStringLiteral("Received Payment: ");
    printCentred(c, signedBy + QString(46, QLatin1Char('_')), Left, Width, widths);
    // The title stands under the underscores.
    const QString title = QStringLiteral("Levykeep");
    // The middle of the underscores lies half the label's width to the right of the line's middle:
    // a label of 1500 moves the title by 750.
    c.setCurrentX(Left + (Width - c.textWidth(title)) / 2 + c.textWidth(signedBy) / 2);
    c.printLine(title);
    c.setFontSize(12);
    space(c.textHeight());
    space(c.textHeight());
    c.setFontBold(true);
    c.setFontItalic(true);
    c.setFontUnderline(true);
    printCentred(c, QStringLiteral("Thank you for your payment!"), Left, Width, widths);
    space(150);
    c.setFontBold(false);
    c.setFontItalic(false);
    c.setFontUnderline(false);
    // Measured after the emphasis is off, to match the plain 12 point line that ends the sum in
    // "below".
    space(c.textHeight());
}

} // namespace ReceiptFrame
