/*
 * Gathers what a real estate receipt shows and draws it, one page per copy. PrintREReceipt picks
 * the printer, gatherREReceipt puts the rows, box texts and rates into one REReceiptData, and
 * printREReceiptCopies draws header, parties, tax lines and footer from it. The parts are joined
 * by the canvas's vertical position: the header leaves it at the bottom of its box, the parties
 * start there and return the bottom of the owner box, and the tax lines start from that value and
 * leave the position for the footer. That fixes their order. The outer boxes are outlined after
 * their text, because their height follows from the lines printed.
 */
#include "payments/Receipts.h"

#include "common/MdlPublicFunctions.h"
#include "common/Municipality.h"
#include "platform/Clock.h"
#include "platform/ProgramState.h"
#include "printing/Canvas.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "db/ColumnBlocks.h"
#include "db/Recordset.h"
#include "db/SpecialTaxes.h"
#include "payments/ReceiptFrame.h"
#include "payments/ReceivePayment.h"


using namespace ReceiptFrame;

namespace {

// Fixes the whole-twip measuring for this receipt, the same mode that the heading and the closing
// lines are given, so that all of its centred lines are rounded alike.
void centred(Canvas& c, const QString& text)
{
    printCentred(c, text, Left, Width, Widths::WholeTwips);
}

void at(Canvas& c, double x, const QString& text)
{
    c.setCurrentX(x);
    c.printLine(text);
}

// Steps back from the edge by the measured width, so font, size and weight must be set before the
// call. A text 900 twips wide that ends at 5140 starts at 4240. Unless endLine is set the row
// stays open for the next column.
void rightEndingAt(Canvas& c, double edge, const QString& text, bool endLine = false)
{
    c.setCurrentX(edge - c.textWidth(text));
    if (endLine)
        c.printLine(text);
    else
        c.printInline(text);
}

// Boxes and rules are drawn 10 pixels wide, and the width set back to 1 after them.
void thickBox(Canvas& c, double x1, double y1, double x2, double y2)
{
    box(c, x1, y1, x2 - x1, y2);
}

// Filled grey with a grey outline, then outlined in black.
void shadedBox(Canvas& c, double x1, double y1, double x2, double y2)
{
    // The caller's colour is put back at the end, but the draw width is left to the caller: the
    // tax lines set 10 pixels before they call this.
    const QColor was = c.foreColor();
    c.setForeColor(QColor(128, 128, 128));
    c.fillBox(x1, y1, x2, y2);
    c.box(x1, y1, x2, y2);
    c.setForeColor(Qt::black);
    c.box(x1, y1, x2, y2);
    c.setForeColor(was);
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

QString money(const BillRecord& r, const QString& column)
{
    return FormatRightAligned(amountIn(r, column), QStringLiteral("$#,###,###.00"));
}

} // namespace

// Everything that needs the database is read here once, so drawing makes no queries and each copy
// shows the same figures.
REReceiptData gatherREReceipt(DatabaseConnection& db, const QString& windowName, const REReceiptBoxes& boxes,
                              const BillRecord& receipt, const BillRecord& twpBoro, const QDate& printed)
{
    REReceiptData d;
    d.windowName = windowName;
    d.boxes = boxes;
    d.receipt = receipt;
    d.twpBoro = twpBoro;
    d.printed = printed;
    // The county's rates are kept in the rate row of district 00, ward 0. SMR of that row is the
    // county's millage, while SMR of the district's own row is printed for the school, so the two
    // rows must not be mixed up.
    const BillRecord county = readRateRow(db, QStringLiteral("00"), QStringLiteral("0"));
    d.countyMills = county.number("SMR");
    d.countySpecialMills = county.number("S1MR");
    d.specialNames[0] = county.text("S1TaxName");
    d.libraryMills = county.number("LMR");
    const QString district = twpBoro.text("District"), ward = twpBoro.text("Ward");
    d.rateRow = readRateRow(db, district, ward);
    // The tax year comes from the district's rate row, which therefore has to be read first.
    const QVector<SpecialTaxRow> taxes = readSpecialTaxes(db, district, ward, d.rateRow.text("TaxYear"));
    // Row 0 of the special taxes goes to slot 1, because slot 0 holds the name of the county's
    // special tax. With fewer than four rows the remaining slots keep an empty name and a rate of
    // 0; rows past the fourth are not taken.
    for (int slot = 1; slot <= 4 && slot <= taxes.size(); ++slot) {
        d.specialNames[slot] = taxes[slot - 1].name.trimmed();
        d.specialMills[slot] = taxes[slot - 1].mill;
    }
    return d;
}

void PrintREReceiptHeader(Canvas& c, const REReceiptData& d)
{
    // The heading is printed first because its last line decides how tall the box has to be; 250
    // is the height at which the heading starts.
    printHeading(c, d.rateRow, d.twpBoro, Widths::WholeTwips);
    const double bottom = c.currentY() + 100;
    thickBox(c, Left, 250, Right, bottom);
    c.setPosition(0, bottom);
}

// Works down from the current position: an empty band of 250 twips, the payor box from p to o,
// then the owner box from o to bottom. The left columns are printed first and fix both heights;
// the right columns then go back up to p and o. The print position therefore ends inside the right
// column, which is why the bottom is returned.
double PrintREReceiptParties(Canvas& c, const REReceiptData& d)
{
    const REReceiptBoxes& b = d.boxes;
    const double s = c.currentY();
    thickBox(c, Left, s, Right, s + 250);
    const double p = s + 250;

    // Payor: always four 12-point lines.
    c.setPosition(0, p + 100);
    c.setFontSize(10);
    c.printLine();
    at(c, 600, QStringLiteral("Payor:"));
    c.setFontSize(12);
    printPartyLines(c, {b.txtPayor, b.txtPAddr1, b.txtPAddr2, b.txtPCity, b.cboPState, b.txtPZipCode, b.txtPZipCode2},
                    1200);
    const double o = c.currentY() + 650;
    thickBox(c, Left, p, Right, o);
    thickBox(c, SeparatorLeft, p, SeparatorLeft + SeparatorWidth, o);

    // Owner: always nine 12-point lines.
    c.setPosition(0, o + 100);
    c.setFontSize(10);
    c.printLine();
    at(c, 600, QStringLiteral("Owner:"));
    c.setFontSize(12);
    // Each text that is missing is made up by an empty line, so the box keeps its height. One
    // blank address puts the line above the name; two blank addresses put one above and one below
    // the city; a missing co-owner puts one below the city.
    if (blank(b.txtAddr1) || blank(b.txtAddr2))
        c.printLine();
    printColumnLine(c, b.txtName, 1200);
    if (!blank(b.txtCoOwner))
        printColumnLine(c, b.txtCoOwner, 1200);
    if (!blank(b.txtAddr1))
        printColumnLine(c, b.txtAddr1, 1200);
    if (!blank(b.txtAddr2))
        printColumnLine(c, b.txtAddr2, 1200);
    // printCityLine takes a Payor, so the owner's texts are put into one. The values go in by
    // position and must keep the order of Payor's fields.
    printCityLine(c, {b.txtName, b.txtAddr1, b.txtAddr2, b.txtCity, b.cboState, b.txtZipCode, b.txtZipCode2}, 1200);
    if (blank(b.txtCoOwner))
        c.printLine();
    if (blank(b.txtAddr1) && blank(b.txtAddr2))
        c.printLine();
    c.printLine();
    c.printLine();
    printColumnLine(c, QStringLiteral("Check #/Cash: ") + b.txtChecknum, 1200);
    c.printLine();
    const double bottom = c.currentY() + 100;
    thickBox(c, Left, o, Right, bottom);
    thickBox(c, SeparatorLeft, o, SeparatorLeft + SeparatorWidth, bottom);

    // Right column of the payor box.
    printReceiptStamp(c, p + 125, d.receipt.text("Recnum"), d.rateRow.text("TaxYear"), d.printed, 25,
                      QStringLiteral("40"));

    // Right column of the owner box.
    c.setPosition(6250, o + 200);
    c.printInline(QStringLiteral("Control #: ") + d.twpBoro.text("District") + QLatin1Char('-') + d.twpBoro.text("Ward")
                  + QLatin1Char('-') + b.txtControl);
    // The number ends at 10550, which is 500 twips inside the box's right edge at 11050, and this
    // closes the row that the control number began.
    rightEndingAt(c, 10550, QStringLiteral("Bill #: ") + d.receipt.text("BillNo"), true);
    // These lines start right of the separator, so the limit passed is the box's right edge in
    // place of the default, the separator.
    printColumnLine(c, QStringLiteral("Map #: ") + b.txtMap3 + QLatin1Char('-') + b.txtMap4 + QLatin1Char('-') + b.txtMap5,
                    6250, Right);
    printColumnLine(c, d.twpBoro.text("TwpBoro"), 6250, Right);
    printColumnLine(c, b.txtDesc1, 6250, Right);
    printColumnLine(c, b.txtDesc2, 6250, Right);
    printColumnLine(c, b.txtDesc3, 6250, Right);
    c.printLine();
    const qint64 land = qRound64(b.txtAssLand.trimmed().toDouble());
    const qint64 impr = qRound64(b.txtAssImpr.trimmed().toDouble());
    const struct { const char* label; qint64 value; } rows[] = {{"Land:", land}, {"Impr:", impr}, {"Total:", land + impr}};
    for (const auto& r : rows) {
        c.setCurrentX(6250);
        c.printInline(QLatin1String(r.label));
        at(c, 8250, FormatRightAligned(r.value, QStringLiteral("###,###,###,###")));
    }
    return bottom;
}

namespace {

// One column of the tax grid in twips. left and width outline the heading cell; textEdge is where
// the description starts and where an amount ends. The year is centred and has no use for it,
// hence 0.
struct GridColumn
{
    double left, width, textEdge;
    const char* heading;
};
// The columns touch: each left is the previous left plus width, and the last ends at 9610 + 1440 =
// 11050, the box's right edge. Changing one width moves all columns right of it. Amounts end 150
// twips inside their cell, as in 3850 + 1440 - 150 = 5140.
const GridColumn gridColumns[7] = {{500, 800, 0, "YEAR"},         {1300, 2550, 1550, "DESCRIPTION"},
                                   {3850, 1440, 5140, "MILLS"},   {5290, 1440, 6580, "FACE"},
                                   {6730, 1440, 8020, "DISCOUNT"}, {8170, 1440, 9460, "PENALTY"},
                                   {9610, 1440, 10900, "TOTAL"}};

// The font is set before anything is measured. The places of the year and the description are
// written out here and must be changed together with the table; the five amounts take theirs from
// it, and the last one ends the line.
void printLine(Canvas& c, const std::array<QString, 7>& cells)
{
    c.setFontSize(10);
    c.setFontBold(false);
    c.setCurrentX(500 + (800 - c.textWidth(cells[0])) / 2);
    c.printInline(cells[0]);
    c.setCurrentX(1550);
    c.printInline(cells[1]);
    for (int i = 2; i < 7; ++i)
        rightEndingAt(c, gridColumns[i].textEdge, cells[i], i == 6);
}

} // namespace

// Draws downwards from t: a grey band of 125 twips, the title and the column headings of 400 each,
// then the detail lines from t + 925 and the total block below them. A body gets lines when its
// pay flag is set.
void PrintREReceiptTaxLines(Canvas& c, const REReceiptData& d, double t)
{
    const BillRecord& r = d.receipt;
    // Headings.
    c.setDrawWidth(10);
    shadedBox(c, Left, t, Right, t + 125);
    c.box(Left, t + 125, Right, t + 525);
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(12);
    c.setFontBold(true);
    c.setCurrentY(t + 225);
    centred(c, QStringLiteral("REAL ESTATE TAX PAYMENT - TAX YEAR ") + d.rateRow.text("TaxYear"));
    for (const GridColumn& g : gridColumns)
        c.box(g.left, t + 525, g.left + g.width, t + 925);
    c.setDrawWidth(1);
    c.setFontSize(10);
    c.setFontBold(true);
    for (int i = 0; i < 7; ++i) {
        const QString h = QLatin1String(gridColumns[i].heading);
        // Each heading is placed at the same height again, since its x depends on its own width.
        c.setPosition(gridColumns[i].left + (gridColumns[i].width - c.textWidth(h)) / 2, t + 625);
        if (i == 6)
            c.printLine(h);
        else
            c.printInline(h);
    }
    c.setFontBold(false);

    // Detail lines.
    const double boxTop = t + 925;
    c.setPosition(0, boxTop + 100);
    const QString year = d.rateRow.text("TaxYear");
    const QString cFlag = r.text("CPayFlag"), tFlag = r.text("TPayFlag"), sFlag = r.text("SPayFlag");
    using ColumnCheck::isCode;
    const auto penalty = [&](const char* flag) { return isCode(r.text(flag), QLatin1StringView("P")); };
    const bool schoolPenaltyInstallment = isCode(sFlag, QLatin1StringView("I"))
                                          && (penalty("Pay1Flag") || penalty("Pay2Flag") || penalty("Pay3Flag"));
    // The total adds the face, discount and penalty columns even where a cell is left empty. The
    // discount is added, not subtracted, so it has to be stored as a negative amount to lower the
    // total: 100.00 and -2.00 give 98.00.
    auto line = [&](const QString& description, double mills, const QString& item, bool discount, bool penalty) {
        const Money total = amountIn(r, item) + amountIn(r, discountColumn(item)) + amountIn(r, penaltyColumn(item));
        printLine(c, {year, description, FormatRightAligned(mills, QStringLiteral("###.000")), money(r, item),
                      discount ? money(r, discountColumn(item)) : QString(), penalty ? money(r, penaltyColumn(item)) : QString(),
                      FormatRightAligned(total, QStringLiteral("$#,###,###.00"))});
    };
    if (flagSet(cFlag)) {
        const bool dd = isCode(cFlag, QLatin1StringView("D")), pp = isCode(cFlag, QLatin1StringView("P"));
        line(QStringLiteral("COUNTY"), d.countyMills, QStringLiteral("County"), dd, pp);
        line(QStringLiteral("LIBRARY"), d.libraryMills, QStringLiteral("Library"), dd, pp);
        line(d.specialNames[0], d.countySpecialMills, QStringLiteral("C1Face"), dd, pp);
    }
    if (flagSet(tFlag)) {
        const bool dd = isCode(tFlag, QLatin1StringView("D")), pp = isCode(tFlag, QLatin1StringView("P"));
        // In capitals; another flag names no municipality.
        line(municipalityWord(d.twpBoro.text("BTFlag"), QString()).toUpper(), d.rateRow.number("TMR"),
             QStringLiteral("Twp"), dd, pp);
        // A special tax with no amount on the receipt gets no line, unlike the county's special
        // tax above, which is printed even at zero.
        for (int k = 1; k <= 3; ++k) {
            const QString item = QStringLiteral("S%1Face").arg(k);
            if (!amountIn(r, item).isZero())
                line(d.specialNames[k], d.specialMills[k], item, dd, pp);
        }
    }
    if (flagSet(sFlag)) {
        line(QStringLiteral("SCHOOL"), d.rateRow.number("SMR"), QStringLiteral("School"),
             isCode(sFlag, QLatin1StringView("D")), isCode(sFlag, QLatin1StringView("P")) || schoolPenaltyInstallment);
        if (!amountIn(r, "Sch1Face").isZero())
            line(d.rateRow.text("S1TaxName"), d.rateRow.number("S1MR"), QStringLiteral("Sch1Face"),
                 isCode(sFlag, QLatin1StringView("D")), isCode(sFlag, QLatin1StringView("P")));
    }
    const double bodyBottom = c.currentY() + 100;
    thickBox(c, Left, boxTop, Right, bodyBottom);

    // Total block.
    Money total;
    // Summed from the receipt's stored amount columns and not from the printed lines, so it does
    // not depend on which lines were shown.
    for (const QString& col : ColumnBlocks::REAmountBlock)
        total += amountIn(r, col);
    const double b = bodyBottom;
    c.setPosition(0, b + 100);
    c.setFontSize(10);
    c.setFontBold(true);
    // Both words are centred in the PENALTY column, and the amount ends where those of the TOTAL
    // column do.
    c.setCurrentX(8170 + (1440 - c.textWidth(QStringLiteral("TOTAL"))) / 2);
    c.printLine(QStringLiteral("TOTAL"));
    c.setCurrentX(8170 + (1440 - c.textWidth(QStringLiteral("PAYMENT:"))) / 2);
    c.printInline(QStringLiteral("PAYMENT:"));
    rightEndingAt(c, 10900, FormatRightAligned(total, QStringLiteral("$#,###,###.00")), true);
    c.setFontBold(false);
    const double e = c.currentY() + 200;
    c.setDrawWidth(10);
    // The grey box covers the first five columns, since 500 + 7670 is 8170, the left edge of
    // PENALTY.
    shadedBox(c, Left, b, Left + 7670, e);
    c.box(8170, b, 9610, e);
    c.box(9610, b, Right, e);
    c.setDrawWidth(1);
    // The footer takes its top from here.
    c.setPosition(0, e);
}

void PrintREReceiptFooter(Canvas& c, const REReceiptData& d)
{
    const BillRecord& r = d.receipt;
    // Kept for the box around the footer, which is drawn last, when the closing lines have settled
    // its bottom.
    const double top = c.currentY();
    c.printLine();
    c.setCurrentY(c.currentY() + 100);
    c.setFontSize(16);
    c.setFontBold(true);
    // Any other window gets an empty line of the same 16 points, so what follows stays at the same
    // height on an original and a duplicate.
    if (d.windowName == QLatin1String("frmREReprintReceipt"))
        centred(c, QStringLiteral("DUPLICATE RECEIPT"));
    else
        c.printLine();
    c.setFontSize(9);
    c.printLine();

    static const char* const periodWords[3][2] = {{"D", "Discount"}, {"F", "Face"}, {"P", "Penalty"}};
    // A flag outside the table, such as a blank or the school's I, yields no sentence.
    auto sentence = [](const QString& who, const QString& flag) {
        for (const auto& p : periodWords)
            if (flag == QLatin1String(p[0]))
                return who + QStringLiteral(" paid at ") + QLatin1String(p[1]) + QStringLiteral(". ");
        return QString();
    };
    const QDate credited = StoredDate(r.value("RDate"));
    QString credit = QStringLiteral("Your payment was credited on ") + credited.toString(QStringLiteral("MM/dd/yy")) + QStringLiteral(". (");
    credit += sentence(QStringLiteral("County"), r.text("CPayFlag"));
    // Another flag leaves the municipality out of the line.
    const QString who = municipalityWord(d.twpBoro.text("BTFlag"), QString());
    if (!who.isEmpty())
        credit += sentence(who, r.text("TPayFlag"));
    credit += sentence(QStringLiteral("School"), r.text("SPayFlag"));
    credit = credit.trimmed();
    // The bracket was opened in advance. If no sentence followed it is taken off again; otherwise
    // it is closed, as in "(County paid at Face.)".
    if (credit.endsWith(QLatin1Char('(')))
        credit.chop(1);
    else
        credit += QLatin1Char(')');
    centred(c, credit);

    if (ColumnCheck::isCode(r.text("SPayFlag"), QLatin1StringView("I"))) {
        QString inst = QStringLiteral("Installment payments received. (");
        for (int i = 1; i <= 3; ++i) {
            const QString f = r.text(QStringLiteral("Pay%1Flag").arg(i));
            if (ColumnCheck::isCode(f, QLatin1StringView("F")))
                inst += QStringLiteral("Payment #%1 paid at Face. ").arg(i);
            else if (ColumnCheck::isCode(f, QLatin1StringView("P")))
                inst += QStringLiteral("Payment #%1 paid at Penalty. ").arg(i);
        }
        centred(c, inst.trimmed() + QLatin1Char(')'));
    } else {
        c.printLine();
    }

    printClosing(c, !r.text("VDate").trimmed().isEmpty(), StoredDate(r.value("VDate")), Widths::WholeTwips);
    thickBox(c, Left, top, Right, c.currentY());
}

// Page format, typeface and plain style are set once for all copies; printClosing ends each copy
// with a plain drawing state, so the next one starts alike.
void printREReceiptCopies(Canvas& c, const REReceiptData& d, int copies)
{
    c.setOrientation(Orientation::Portrait);
    c.setPaperSize(PaperSize::Letter);
    c.setFontItalic(false);
    c.setFontStrikethru(false);
    c.setFontUnderline(false);
    c.setFontName(QStringLiteral("Arial"));
    c.setCurrentX(0);
    for (int copy = 1; copy <= copies; ++copy) {
        PrintREReceiptHeader(c, d);
        const double bottom = PrintREReceiptParties(c, d);
        PrintREReceiptTaxLines(c, d, bottom);
        PrintREReceiptFooter(c, d);
        c.newPage();
    }
    c.setCurrentX(0);
    c.endDoc();
}

bool PrintREReceipt(const QString& windowName, const REReceiptBoxes& boxes, const BillRecord& receipt,
                    const BillRecord& twpBoro)
{
    // The printer is chosen before anything is read, so without one the call ends with no query
    // and no page.
    if (!SelectPrinterForJob(PrinterRole::Receipt, PrinterMessages::NoReceiptPrinter))
        return false;
    const REReceiptData d = gatherREReceipt(Connection(), windowName, boxes, receipt, twpBoro, programClock().today());
    printREReceiptCopies(Printer(), d, ReceiptCopies);
    return true;
}
