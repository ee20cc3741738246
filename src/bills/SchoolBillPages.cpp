/*
 * Draws the school tax bill on a Canvas, one section below another down a single page.
 * PrintSchoolBillSections steps down the page and picks the layout from the bill's HFFlag; in the
 * homestead layout the section's top also decides whether a statement copy or a strip of three
 * coupons is drawn. The drawing works through the canvas's current font, draw width and position:
 * widths and heights are measured in the font in force, and many texts print at the y where the
 * text before them ended. The order of statements is therefore part of the layout, and a font must
 * be set before anything is measured or centred with it. Amounts and names come from the bill row,
 * while percentages, dates and the collector's lines come from the rate row.
 */
#include "bills/SchoolBillPages.h"
#include "db/CodeForms.h"

#include "db/Amounts.h"
#include "common/Format.h"
#include "printing/Canvas.h"
#include "printing/PrintHelpers.h"
#include "bills/BillCanvas.h"
#include "bills/TaxBillParts.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace billcanvas;

// Both are canvas units, not inches, so they are added directly to what H and V return. CellMargin
// is the gap between a rule and its text, and fractions of it serve as the tighter gaps.
constexpr double CellMargin = 100;
// Extra gap on top of the normal line advance, not the full distance from line to line.
constexpr double LineSpacing = 40;

// The flag passed on picks the axis: false for x positions here, true for y positions in V. The
// two are not interchangeable.
double H(const Canvas& c, double inches)
{
    return InchesToPrinterUnits(c, false, inches);
}

double V(const Canvas& c, double inches)
{
    return InchesToPrinterUnits(c, true, inches);
}

// Sets all three properties on each call, so leaving out the last argument also ends an italic
// passage begun earlier.
void font(Canvas& c, double size, bool bold, bool italic = false)
{
    c.setFontSize(size);
    c.setFontBold(bold);
    c.setFontItalic(italic);
}

// Centred on the band, or as far left of that as keeps a text wider than it on the page.
void centred(Canvas& c, double a, double b, const QString& text, bool endLine = true)
{
    // Measured in the current font, so the caller sets the font first. The y is the caller's too,
    // since nothing here moves to a row.
    const double width = c.textWidth(text);
    // With a midpoint of 11000, a width of 1200 and a page 11500 wide, centring would start at
    // 10400 and run off the page; the limit 11500 - 1200 makes it start at 10300.
    c.setCurrentX(std::min(Midpoint(a, b) - width / 2, c.scaleWidth() - width));
    if (endLine)
        c.printLine(text);
    else
        c.printInline(text);
}

// centred for a text of the data file: one that would pass the band's edges (or the page's) is
// set smaller and then cut (fitShortOf), and centred as it prints. Ends the line.
void centredWithin(Canvas& c, double a, double b, const QString& text)
{
    // The fit starts one blank inside the left edge and stops at the band's right edge or the
    // page's, whichever comes first.
    const FittedText fitted = fitShortOf(c, text, a + c.textWidth(QStringLiteral(" ")), std::min(b, c.scaleWidth()));
    if (fitted.fontSize == c.fontSize() && fitted.text == text) {
        centred(c, a, b, text);
        return;
    }
    // The canvas still has its old font here, so the width is taken at the fitted size; textWidth
    // would centre the text as if it had not been reduced.
    const double width = c.textWidthAt(fitted.text, fitted.fontSize);
    printFittedAt(c, std::min(Midpoint(a, b) - width / 2, c.scaleWidth() - width), fitted);
}

// The school district's heading and the municipality under it, in the cell from left to the rule
// at right.
void schoolAndMunicipality(Canvas& c, const SchoolBillSheet& s, double left, double right, double y)
{
    const double m = CellMargin;
    c.setCurrentY(y);
    // The heading may take the cell's width less 2.3 margins, while printWithin has the width less
    // one margin. In a cell 2000 wide that is 1770 against 1900, so a shorter wording is chosen
    // before the text reaches the rule.
    printWithin(c, left + m, right, SchoolDistrictHeading(c, s.schoolName, right - left - 2.3 * m));
    printWithin(c, left + m, right, s.twpBoroName);
}

// Ends the line, so repeated calls build a right-aligned column downwards from the y the caller
// set.
void rightAt(Canvas& c, double edge, const QString& text)
{
    c.setCurrentX(edge - c.textWidth(text));
    c.printLine(text);
}

// How far apart the coupons of the strip stand, left edge to left edge.
double couponStep(const Canvas& c)
{
    // The page width loses its fraction before the division, but the third keeps its own: 12240.7
    // gives 12240 / 3 - 130 = 3950. The coupon uses the same step as the right limit for its
    // address.
    return std::trunc(c.pageWidth()) / 3 - 130;
}

// The y of a signature rule that has its captions under it: where the lines above put it, or
// higher where the captions would pass the printable bottom (the sheet's last section).
double signatureRule(const Canvas& c, double y)
{
    // Captions start a quarter margin below the rule, so the rule stays that gap plus one text
    // height above the bottom. With a printable height of 15000 and text 180 high, the lowest rule
    // is at 14795. The height is that of the current font, so the caption font has to be set
    // before the call.
    return std::min(y, c.scaleHeight() - CellMargin / 4 - c.textHeight());
}

// For columns held as Currency; amount below takes plain doubles such as assessments and
// percentages.
QString money(const BillRecord& r, const char* field, const char* mask)
{
    return FormatByMask(amountIn(r, QString::fromLatin1(field)), QString::fromLatin1(mask));
}

QString amount(double value, const char* mask)
{
    return FormatByMask(value, QString::fromLatin1(mask));
}

// The column is looked up in the rate row, not in the bill row.
QString date(const SchoolBillSheet& s, const char* column)
{
    return BillDate(s.rate->value(QString::fromLatin1(column)), QStringLiteral("MM/dd/yyyy"));
}

// The city line: the city and, what the line keeps whole, its state and ZIP code.
QString stateAndZip(const BillRecord& b)
{
    return QStringLiteral("  ") + b.text("State") + QStringLiteral("  ") + b.text("ZipCode") + QLatin1Char(' ') + b.text("ZipCode2");
}

// Name, the address lines that hold more than blanks and the city line, from x, each spacing below
// the line before and ending short of right (printWithin).
void addressLines(Canvas& c, const BillRecord& b, double x, double right, double spacing)
{
    for (const char* f : {"Name", "Addr1", "Addr2"}) {
        const QString text = b.text(QString::fromLatin1(f));
        // A blank Addr1 or Addr2 is skipped without taking a line, so the city moves up under the
        // last line printed. The name is exempt and keeps its place even when blank.
        if (QLatin1String(f) != QLatin1String("Name") && text.trimmed().isEmpty())
            continue;
        c.setCurrentY(c.currentY() + spacing);
        printWithin(c, x, right, text);
    }
    c.setCurrentY(c.currentY() + spacing);
    // The city is trimmed because the state and ZIP part brings its own two leading blanks;
    // padding in the column would widen that gap.
    printWithin(c, x, right, b.text("City").trimmed(), stateAndZip(b));
}

// The taxpayer's block of a statement, each line LineSpacing below the one before and a cell
// margin short of the grid at gridLeft.
void addressBlock(Canvas& c, const BillRecord& b, double x, double gridLeft)
{
    addressLines(c, b, x, gridLeft - CellMargin, LineSpacing);
}

QString rateLine(const SchoolBillSheet& s)
{
    // SMR is divided by 1000 before formatting, so 25.5 is shown as 0.0255. The mask leaves room
    // for ten decimals.
    return QStringLiteral("=> Rate: ") + amount(s.rate->number("SMR") / 1000, "##0.##########");
}

// The three face dates centred as a block in the dates row.
void faceDates(Canvas& c, const SchoolBillSheet& s, double a, double b, double rowTop, double rowBottom)
{
    const QString first = date(s, "FaceDate1");
    const double h = c.textHeight(first);
    const double top = Midpoint(rowTop, rowBottom - 3 * h);
    // The first date is lowered by 5 and the position raised by 5 after it, so the two lines below
    // stay where the centring put them.
    c.setCurrentY(top + 5);
    centred(c, a, b, first);
    c.setCurrentY(c.currentY() - 5);
    centred(c, a, b, QStringLiteral("to"));
    centred(c, a, b, date(s, "FaceDate2"));
}

// "Taxes Payable To:" with the first three configured lines in 11, "Office Hours:" one inch down
// with the other four in 8, each line from x within a cell margin short of the grid at gridLeft.
void collectorLines(Canvas& c, const BillRecord& r, double T, double x, double gridLeft)
{
    const double right = gridLeft - CellMargin;
    font(c, 8, true);
    printAt(c, 0, T, QStringLiteral("Taxes Payable To:"));
    font(c, 11, false);
    for (const char* l : {"Line1", "Line2", "Line3"}) {
        c.setCurrentY(c.currentY() + LineSpacing);
        printWithin(c, x, right, r.text(QString::fromLatin1(l)));
    }
    font(c, 8, true);
    // Placed from the section's top, not from the line above, so the office hours start at the
    // same height whatever the payable-to lines take.
    printAt(c, 0, T + V(c, 1), QStringLiteral("Office Hours:"));
    c.setFontBold(false);
    for (const char* l : {"Line4", "Line5", "Line6", "Line7"})
        printWithin(c, x, right, r.text(QString::fromLatin1(l)));
}

// "Control Number", "Bill Number" and "Mailing Date" on one line above the grid.
void headerLine(Canvas& c, const SchoolBillSheet& s, const double col[8], double row1)
{
    const BillRecord& b = *s.bill;
    font(c, 8, true);
    const QString control = QStringLiteral("Control Number  ") + b.text("District") + QLatin1Char('-') + b.text("Control");
    // Puts the bottom of the text a quarter margin above the grid's top rule, measured in the bold
    // 8 just set.
    c.setCurrentY(row1 - c.textHeight(control) - CellMargin / 4);
    const double y = c.currentY();
    centred(c, col[1], col[2], control, false);
    // The y is put back before the second and third text, so that the three share one line
    // whatever the printing did to the position. The last one ends the line.
    c.setCurrentY(y);
    centred(c, col[2], col[5], QStringLiteral("Bill Number: ") + b.text("BillNo"), false);
    c.setCurrentY(y);
    centred(c, col[5], col[7], QStringLiteral("Mailing Date: ") + date(s, "MailDate"));
    c.setFontBold(false);
}

} // namespace

QString SchoolBillTwpBoroName(const QString& twpBoro, const QString& districtWard)
{
    QString name = twpBoro;
    // For this code the name loses its last character and the blanks before it: "Sample 2" becomes
    // "Sample". The qMax keeps the length at zero for a blank name, because QString::left takes a
    // negative count as the whole string.
    if (districtWard == QLatin1String("110")) {
        const QString trimmed = name.trimmed();
        name = trimmed.left(qMax<qsizetype>(0, trimmed.size() - 1)).trimmed();
    }
    // The result has exactly 30 characters, cut or padded with blanks, so a caller that measures
    // it must reckon with trailing blanks.
    return name.left(30).leftJustified(30);
}

// Tries the full wording, then the short one, and falls back to the bare name, which is returned
// without being measured. With room for 1770, a full heading of 2100 is passed over and a short
// one of 1700 is taken. The measuring uses the canvas's current font, so the caller sets the
// printing font first.
QString SchoolDistrictHeading(const Canvas& c, const QString& schoolName, double room)
{
    // Both sides are compared in single precision, so a difference in the last digits of a double
    // does not change the wording.
    const float limit = static_cast<float>(room);
    for (const QString& t : {schoolName + QStringLiteral(" School District"), schoolName + QStringLiteral(" SCH DIST")}) {
        // Measured in capitals because capitals are what is returned, and they are usually wider.
        if (static_cast<float>(c.textWidth(t.toUpper())) <= limit)
            return t.toUpper();
    }
    return schoolName.toUpper();
}

// Draws one complete statement with its top at T. Positions are built from T, so the same code
// serves any section of the page; only the signature rule may move up, at the bottom of the sheet.
void PrintSchoolStatement(Canvas& c, const SchoolBillSheet& s, double T)
{
    const BillRecord& b = *s.bill;
    const BillRecord& r = *s.rate;
    const double m = CellMargin;
    // The rules of the box are numbered from 1, with element 0 as padding, so the tables below can
    // name them by number. headerLine relies on the same column numbering.
    const double x[8] = {0, H(c, 3.5), H(c, 5.125), H(c, 5.4375), H(c, 6.3125), H(c, 6.375), H(c, 7.1875), H(c, 8.0)};
    const double y[7] = {0, T + V(c, 0.5), T + V(c, 0.90625), T + V(c, 1.3125), T + V(c, 1.5625), T + V(c, 2.0), T + V(c, 2.375)};

    // Collector and taxpayer.
    collectorLines(c, r, T, H(c, 0.625), x[1]);
    // The note has no y of its own and follows the last office-hours line, so it must come
    // straight after collectorLines.
    font(c, 8, true, true);
    printAtX(c, H(c, 0.25), QStringLiteral("For a receipt, enclose a self-addressed stamped envelope"));
    font(c, 8, true);
    printAt(c, 0, T + V(c, 2.0625) - 40, QStringLiteral("Taxpayer:"));
    font(c, 10, false);
    addressBlock(c, b, H(c, 0.625), x[1]);

    // The box.
    font(c, 8, false);
    c.setDrawWidth(4);
    // Each entry is a column, then the rows it runs from and to. {2, 1, 3} draws column 2 from row
    // 1 to row 3: columns 2 and 5 divide the upper part, columns 3, 4 and 6 the lower part.
    const int verticals[7][3] = {{1, 1, 6}, {2, 1, 3}, {3, 3, 6}, {4, 3, 6}, {5, 1, 3}, {6, 3, 6}, {7, 1, 6}};
    for (const auto& v : verticals)
        c.line(x[v[0]], y[v[1]], x[v[0]], y[v[2]]);
    // Here the row comes first, then the columns from and to. {4, 3, 7} starts at column 3, which
    // leaves the school's cell at the left undivided between rows 3 and 5.
    const int horizontals[6][3] = {{1, 1, 7}, {2, 1, 2}, {3, 1, 7}, {4, 3, 7}, {5, 1, 7}, {6, 1, 7}};
    for (const auto& h : horizontals)
        c.line(x[h[1]], y[h[0]], x[h[2]], y[h[0]]);

    // Texts in the box.
    printAt(c, x[1] + m, y[1] + m, QStringLiteral("Parcel #"));
    printAtX(c, x[1] + m, b.text("Map"));
    printAt(c, x[1] + m, y[2] + m, QStringLiteral("Deed Book/Page"));
    // A reference stored as 123-456 prints as 123/456, to match the Book/Page label.
    printAtX(c, x[1] + m, b.text("DeedRef").trimmed().replace(QLatin1Char('-'), QLatin1Char('/')));
    font(c, 8, true);
    schoolAndMunicipality(c, s, x[1], x[3], y[3] + m);
    font(c, 10, true);
    printAtX(c, x[1] + m, QStringLiteral("REAL ESTATE TAX"));
    font(c, 8, false);
    printAtX(c, x[1] + m, rateLine(s));
    printAt(c, x[1] + m, y[5] + m, QStringLiteral("Unpaid tax bills are returned to"));
    printAtX(c, x[1] + m, QStringLiteral("the county after Dec. 31"));
    // Labels and values are printed in two passes from this same y and in the same font. They line
    // up only while both keep the same order and number of lines.
    c.setCurrentY(y[1] + 2 * m);
    for (const char* label : {"Acres:", "Land Value:", "Improvement Value:", "Total Assessment:"})
        rightAt(c, x[5] - m, QString::fromLatin1(label));
    // The total is added up here from the two parts and not read from a column of its own.
    const double land = b.number("AssLand"), impr = b.number("AssImpr");
    c.setCurrentY(y[1] + 2 * m);
    rightAt(c, x[7] - m, b.text("Acreage").trimmed());
    rightAt(c, x[7] - m, amount(land, "$###,###,##0.00"));
    rightAt(c, x[7] - m, amount(impr, "$###,###,##0.00"));
    rightAt(c, x[7] - m, amount(land + impr, "$###,###,##0.00"));

    font(c, 8, true);
    c.setCurrentY(y[3] + m);
    centred(c, x[3], x[4], amount(r.number("SD"), "##") + QStringLiteral("% Discount"));
    font(c, 8, false);
    c.setCurrentY(y[4] + 2 * m);
    centred(c, x[3], x[4], money(b, "DSchool", "$###,###,###.00"));
    c.setCurrentY(y[5] + m);
    centred(c, x[3], x[4], QStringLiteral("Before"));
    centred(c, x[3], x[4], date(s, "DiscDate"));
    font(c, 8, true);
    c.setCurrentY(y[3] + m);
    centred(c, x[4], x[6], QStringLiteral("Face Value"));
    font(c, 8, false);
    c.setCurrentY(y[4] + 2 * m);
    centred(c, x[4], x[6], money(b, "School", "$###,###,###.00"));
    faceDates(c, s, x[4], x[6], y[5], y[6]);
    font(c, 8, true);
    c.setCurrentY(y[3] + m);
    centred(c, x[6], x[7], amount(r.number("SP"), "##") + QStringLiteral("% Penalty"));
    font(c, 8, false);
    c.setCurrentY(y[4] + 2 * m);
    centred(c, x[6], x[7], money(b, "PSchool", "$###,###,###.00"));
    c.setCurrentY(y[5] + m);
    centred(c, x[6], x[7], QStringLiteral("After"));
    centred(c, x[6], x[7], date(s, "PenDate"));

    // Title and header.
    c.setCurrentY(T);
    // Printed in the plain 8 left by the penalty column; the bold for the next line is set after
    // it.
    centredWithin(c, x[1], x[7], QStringLiteral("District ") + b.text("District") + QStringLiteral(" - ") + s.twpBoroName);
    font(c, 8, true);
    centred(c, x[1], x[7], r.text("TaxYear") + QStringLiteral(" STATEMENT OF REAL ESTATE TAXES"));
    headerLine(c, s, x, y[1]);

    // Return note and signature line.
    font(c, 10, true);
    c.setCurrentY(y[6] + m / 4);
    centred(c, x[1], x[7], QStringLiteral("Return Bill with Payment"));
    centred(c, x[1], x[7], QStringLiteral(">> This Receipt is NOT VALID Until Check Clears <<"));
    c.setFontBold(false);
    // Two empty lines, still at size 10, leave the space for signing above the rule.
    c.printLine();
    c.printLine();
    // The size goes back to 8 before signatureRule, which measures the captions in the current
    // font.
    font(c, 8, false);
    const double rule = signatureRule(c, c.currentY());
    c.line(x[1], rule, x[7], rule);
    c.setPosition(x[1], rule + m / 4);
    c.printInline(QStringLiteral("Levykeep Signature"));
    c.setCurrentY(rule + m / 4);
    // The band has no width, so the caption is centred on column 4 itself.
    centred(c, x[4], x[4], QStringLiteral("Date Paid"), false);
    c.setPosition(x[6] - m, rule + m / 4);
    c.printLine(QStringLiteral("Amount Paid"));
}

// T chooses what is drawn as well as where. At 0 it is the statement with the taxpayer's payment
// record, at SchoolSectionHeight the statement with the collector's lines and the paying
// instructions, and at any other offset the coupons.
void PrintSchoolStatementHomestead(Canvas& c, const SchoolBillSheet& s, double T)
{
    const BillRecord& b = *s.bill;
    const BillRecord& r = *s.rate;
    const double m = CellMargin;
    // Comparing doubles exactly works because the caller starts at 0 and adds SchoolSectionHeight,
    // so the second offset is that very value. An offset computed in another way could miss by a
    // rounding step and print coupons instead.
    if (T != 0 && T != SchoolSectionHeight) {
        // The coupon strip.
        const double step = couponStep(c);
        for (int k = 0; k < 3; ++k)
            PrintSchoolInstallmentCoupon(c, s, step * k, T, k);
        return;
    }
    const double col[8] = {0, H(c, 3.5), H(c, 5.125), H(c, 5.4375), H(c, 6.3125), H(c, 6.375), H(c, 7.1875), H(c, 8.0)};
    // Two rows more than in PrintSchoolStatement: the credit lies between rows 5 and 6, the tax
    // due between 6 and 7, and the dates move down to between 7 and 8.
    const double row[9] = {0, T + V(c, 0.5), T + V(c, 0.875), T + V(c, 1.25), T + V(c, 1.5625),
                           T + V(c, 2.0), T + V(c, 2.25), T + V(c, 2.5), T + V(c, 2.875)};

    if (T == 0) {
        // Taxpayer and the payment record. The label keeps the size in force.
        c.setFontBold(true);
        printAt(c, 0, T + V(c, 2.0 / 16), QStringLiteral("Taxpayer:"));
        font(c, 10, false);
        addressBlock(c, b, H(c, 10.0 / 16), col[1]);
        font(c, 8, false);
        c.printLine();
        c.printLine();
        font(c, 11, true);
        // Moves up by half a line, taking back part of the two empty lines above.
        c.setCurrentY(c.currentY() - c.textHeight(QStringLiteral("M")) / 2);
        // One length serves for both the width and the height of the tick boxes.
        const double side = V(c, 3.0 / 32);
        for (int entry = 0; entry < 4; ++entry) {
            // Kept because the box and its label both start from this y, whatever drawing the box
            // does to the position.
            const double top = c.currentY();
            c.setDrawWidth(12);
            c.line(12, top, 12 + side, top);
            c.line(12, top + side, 12 + side, top + side);
            c.line(12, top, 12, top + side);
            c.line(12 + side, top, 12 + side, top + side);
            // The heavy pen is for the box alone; the grid further down is drawn at width 4.
            c.setDrawWidth(4);
            c.setPosition(12 + side + 2 * c.textWidth(QStringLiteral("M")), top);
            // Entry 0 is the single payment, so the entry number is also the installment number, 1
            // to 3.
            c.printLine(entry == 0 ? QStringLiteral("SINGLE PAYMENT") : QStringLiteral("INSTALLMENT %1").arg(entry));
            printAtX(c, 0, QStringLiteral("DATE______________CHECK #_________"));
            c.printLine();
        }
        font(c, 8, false);
    } else {
        collectorLines(c, r, T, H(c, 4.0 / 16), col[1]);
        font(c, 8, true, true);
        printAtX(c, H(c, 1.0 / 16), QStringLiteral("For a receipt, enclose a self-addressed stamped envelope"));
        font(c, 8, true);
        printAt(c, 0, T + V(c, 2 + 1.0 / 16) - 40, QStringLiteral("Taxpayer:"));
        font(c, 10, false);
        addressBlock(c, b, H(c, 4.0 / 16), col[1]);
        font(c, 8, false);
        c.setDrawWidth(4);
        const double rule = T + V(c, 3);
        c.line(0, rule, H(c, 3.25), rule);
        const QString signature = QStringLiteral("Levykeep Signature (for");
        c.setPosition(0, rule + m / 4);
        c.printInline(signature);
        font(c, 8, true, true);
        // Measured in the bold italic just set, not in the plain face the text was printed in, and
        // without its last two characters. Moving the font call shifts where the second part
        // starts.
        const double after = c.textWidth(signature.chopped(2));
        c.setPosition(after, rule + m / 4);
        c.printInline(QStringLiteral(" single payment only)"));
        font(c, 8, false);
        const QString dateText = QStringLiteral("Date");
        // Right-aligned to end one margin short of the rule's right end at 3.25 inches.
        c.setPosition(H(c, 3.25) - m - c.textWidth(dateText), rule + m / 4);
        c.printInline(dateText);
    }

    // The statement grid.
    c.setDrawWidth(4);
    const int verticals[7][3] = {{1, 1, 8}, {2, 1, 3}, {3, 3, 8}, {4, 3, 8}, {5, 1, 3}, {6, 3, 8}, {7, 1, 8}};
    for (const auto& v : verticals)
        c.line(col[v[0]], row[v[1]], col[v[0]], row[v[2]]);
    const int horizontals[8][3] = {{1, 1, 7}, {2, 1, 2}, {3, 1, 7}, {4, 3, 7}, {5, 1, 7}, {6, 1, 7}, {7, 1, 7}, {8, 1, 7}};
    for (const auto& h : horizontals)
        c.line(col[h[1]], row[h[0]], col[h[2]], row[h[0]]);
    font(c, 8, false);
    printAt(c, col[1] + m, row[1] + m, QStringLiteral("Parcel #"));
    printAtX(c, col[1] + m, b.text("Map"));
    printAt(c, col[1] + m, row[2] + m, QStringLiteral("Deed Book/Page"));
    printAtX(c, col[1] + m, b.text("DeedRef").trimmed());
    font(c, 8, true);
    schoolAndMunicipality(c, s, col[1], col[3], row[3] + m);
    font(c, 10, true);
    printAtX(c, col[1] + m, QStringLiteral("REAL ESTATE TAX"));
    font(c, 8, false);
    printAtX(c, col[1] + m, rateLine(s));
    font(c, 10, true);
    const QString credit = QStringLiteral("HS/FS CREDIT");
    // Centred in the row by height, which is why the font is set before the position is worked
    // out.
    printAt(c, col[1] + m, Midpoint(row[5], row[6]) - c.textHeight(credit) / 2, credit);
    font(c, 11, true);
    const QString due = QStringLiteral("TAX DUE ->");
    printAt(c, col[1] + m, Midpoint(row[6], row[7]) - c.textHeight(due) / 2, due);
    font(c, 8, false);
    printAt(c, col[1] + m, row[7] + m, QStringLiteral("Unpaid tax bills are returned to"));
    printAtX(c, col[1] + 3 * m, QStringLiteral("the county after Dec. 31"));
    c.setCurrentY(row[1] + m);
    for (const char* label : {"Land Value:", "Improvement Value:", "Total Assessment:", "HS Exclusion:", "FS Exclusion:"})
        rightAt(c, col[5] - m, QString::fromLatin1(label));
    const double land = b.number("AssLand"), impr = b.number("AssImpr");
    c.setCurrentY(row[1] + m);
    // The order has to match the labels above, which were printed from the same y.
    for (double v : {land, impr, land + impr, b.number("HSExclusion"), b.number("FSExclusion")})
        rightAt(c, col[7] - m, amount(v, "$###,###,##0.00"));

    const Currency exc = amountIn(b, "ExcFace");
    const char* mask = "$###,###,###.00";
    struct Column { double a, b; const char* due; };
    // Pairs the edges of an amount column with the bill field that holds its tax due, in the order
    // discount, face, penalty.
    const Column columns[3] = {{col[3], col[4], "DSchool"}, {col[4], col[6], "School"}, {col[6], col[7], "PSchool"}};
    for (int i = 0; i < 3; ++i) {
        const Column& k = columns[i];
        font(c, 8, true);
        c.setCurrentY(row[3] + m);
        centred(c, k.a, k.b, i == 0 ? amount(r.number("SD"), "##") + QStringLiteral("% Discount")
                             : i == 1 ? QStringLiteral("Face Value")
                                      : amount(r.number("SP"), "##") + QStringLiteral("% Penalty"));
        font(c, 8, false);
        const Currency taxDue = amountIn(b, QString::fromLatin1(k.due));
        c.setCurrentY(row[4] + 2 * m);
        // The field already holds the tax after the credit, so the credit is added back for the
        // first row. A due of 1,800 with a credit of 200 prints 2,000.00, then 200.00, then
        // 1,800.00. The same ExcFace is used in the three columns.
        centred(c, k.a, k.b, FormatByMask(taxDue + exc, QString::fromLatin1(mask)));
        c.setCurrentY(row[5] + m);
        centred(c, k.a, k.b, FormatByMask(exc, QString::fromLatin1(mask)));
        c.setCurrentY(row[6] + m);
        centred(c, k.a, k.b, FormatByMask(taxDue, QString::fromLatin1(mask)));
        // The face column shows a period and needs three lines, so faceDates centres them in the
        // row; the other two print a word and one date.
        if (i == 1) {
            faceDates(c, s, k.a, k.b, row[7], row[8]);
        } else {
            c.setCurrentY(row[7] + m);
            centred(c, k.a, k.b, i == 0 ? QStringLiteral("Before") : QStringLiteral("After"));
            centred(c, k.a, k.b, date(s, i == 0 ? "DiscDate" : "PenDate"));
        }
    }

    if (T == 0) {
        font(c, 8, false);
        c.setCurrentY(T);
        centredWithin(c, col[1], col[7], QStringLiteral("District ") + b.text("District") + QStringLiteral(" - ") + s.twpBoroName);
        font(c, 10, true);
        centred(c, col[1], col[7], r.text("TaxYear") + QStringLiteral(" STATEMENT OF REAL ESTATE TAXES"));
        font(c, 8, false);
    } else {
        font(c, 10, true);
        c.setCurrentY(T);
        centredWithin(c, col[1], col[7], s.schoolName + QStringLiteral(" Statement of Real Estate Taxes"));
        font(c, 9, true, true);
        c.setCurrentY(row[8] + m / 2);
        for (const char* l : {"If paying in full, submit this entire form with payment. If paying",
                              "installments, use the coupons below with payment. Missing the first",
                              "installment indicates you will be making a single full payment"})
            centred(c, col[1], col[7], QString::fromLatin1(l));
        font(c, 8, false);
    }
    // Comes after the titles because it sets its own font and y; it leaves the font at 8 without
    // bold.
    headerLine(c, s, col, row[1]);
}

// Draws one coupon with its left edge at o and its top at t. couponIndex counts from 0 while the
// columns count from 1, so index 0 reads Payment1 from the bill row and Payment1Date from the rate
// row.
void PrintSchoolInstallmentCoupon(Canvas& c, const SchoolBillSheet& s, double o, double t, int couponIndex)
{
    const BillRecord& b = *s.bill;
    const BillRecord& r = *s.rate;
    const double m = CellMargin;
    const int n = couponIndex + 1;
    const double x1 = o + H(c, 0.1875), x2 = o + H(c, 1.625), x3 = o + H(c, 2.3125);
    const double y[6] = {0, t + V(c, 0.9375), t + V(c, 1.6875), t + V(c, 1.9375), t + V(c, 2.1875), t + V(c, 2.5625)};

    font(c, 8, true);
    printAt(c, o, t, QStringLiteral("Taxpayer:"));
    font(c, 8, false);
    // The name, LineSpacing down, and the lines after it, short of the next coupon or the page's edge.
    c.setCurrentY(c.currentY() + LineSpacing);
    addressLines(c, b, x1, std::min(o + couponStep(c), c.scaleWidth()), 0);

    c.setDrawWidth(4);
    c.line(x1, y[1], x1, y[5]);
    c.line(x2, y[4], x2, y[5]);
    c.line(x3, y[1], x3, y[5]);
    for (int k = 1; k <= 5; ++k)
        c.line(x1, y[k], x3, y[k]);

    font(c, 10, true);
    const QString title = QStringLiteral("INSTALLMENT PAYMENT %1").arg(n);
    // The title stands above the box, its bottom half a margin over the top rule.
    c.setCurrentY(y[1] - c.textHeight(title) - m / 2);
    centred(c, x1, x3, title);
    font(c, 8, false);
    c.setCurrentY(y[1] + m);
    // Trimmed so that blanks at the end of the name do not count in the width and pull the text to
    // the left.
    centredWithin(c, x1, x3, (QStringLiteral("District ") + b.text("District") + QStringLiteral(" - ") + s.twpBoroName).trimmed());
    font(c, 10, true);
    centred(c, x1, x3, r.text("TaxYear") + QStringLiteral(" STATEMENT OF REAL"));
    centred(c, x1, x3, QStringLiteral("ESTATE TAXES"));
    font(c, 10, false);
    // The wording is chosen at size 10, the size it prints in. If even the bare name is too wide,
    // centredWithin still reduces or cuts it.
    centredWithin(c, x1, x3, SchoolDistrictHeading(c, s.schoolName, x3 - x1 - 2.3 * m));
    font(c, 8, false);
    printAt(c, x1 + m, y[2] + m, QStringLiteral("Parcel #:  ") + b.text("Map"));
    printAt(c, x1 + m, y[3] + m,
            QStringLiteral("Total Assessment: ") + amount(b.number("AssLand") + b.number("AssImpr"), "$###,###,##0"));
    font(c, 10, true);
    c.setCurrentY(y[4] + m / 8);
    centred(c, x1, x2, QStringLiteral("Amount Due:"));
    font(c, 10, false);
    // The dollar sign is put in front of the formatted text here; this mask has none, unlike those
    // of the statement.
    centred(c, x1, x2, QStringLiteral("$") + FormatByMask(amountIn(b, QStringLiteral("Payment%1").arg(n)),
                                                          QStringLiteral("#,###,###,###.00")));
    font(c, 10, true);
    printAt(c, x2 + m, y[4] + m / 8, QStringLiteral("DUE BY:"));
    const QVariant due = r.value(QStringLiteral("Payment%1Date").arg(n));
    // Month and day without the year, so a due date of 5 October reads "Oct 05".
    printAtX(c, x2 + m, BillDate(due, QStringLiteral("MMM")) + QLatin1Char(' ') + BillDate(due, QStringLiteral("dd")));
    // Starts from the box's bottom rule and leaves one empty line, since the cells above end at
    // differing heights.
    c.setCurrentY(y[5]);
    c.printLine();
    font(c, 8, true);
    printAtX(c, x1 + m / 4, QStringLiteral("Ctrl - ") + b.text("District") + QLatin1Char('-') + b.text("Control")
                                + QStringLiteral("  Bill - ") + b.text("BillNo"));
    font(c, 8, false);
    c.printLine();
    c.printLine();
    // The size is already 8, as the captions need. On a strip near the page's bottom the rule
    // moves up, so that its captions still print.
    const double line = signatureRule(c, c.currentY());
    c.line(x1, line, x3, line);
    c.setPosition(x1 + m / 4, line + m / 4);
    c.printInline(QStringLiteral("Levykeep Signature"));
    const QString dateText = QStringLiteral("Date");
    c.setPosition(x3 - m / 4 - c.textWidth(dateText), line + m / 4);
    c.printInline(dateText);
}

// Prints one bill and ends its page once, after the last section, so the sections share a sheet.
void PrintSchoolBillSections(Canvas& c, const SchoolBillSheet& s)
{
    const QString flag = s.bill->text("HFFlag");
    for (double offset = 0; offset <= SchoolLastSectionOffset; offset += SchoolSectionHeight) {
        if (ColumnCheck::isCode(flag, QLatin1StringView("A")))
            PrintSchoolStatementHomestead(c, s, offset);
        else if (!s.bill->value("HFFlag").isNull() && ColumnCheck::isBlankCode(flag))
            PrintSchoolStatement(c, s, offset);
        // Any other flag prints no section; the bill still takes its page.
    }
    c.newPage();
}
