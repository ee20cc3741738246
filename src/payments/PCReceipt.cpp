/*
 * Prints a per capita tax receipt. PrintPCReceipt selects the printer and gathers the rate rows
 * into a job, and printPCReceiptCopies draws each copy as heading, parties, tax table and footer.
 * These four steps must keep their order, because each one starts from the printer's position or
 * from the box edges that the step before left in CopyState.
 */
#include "payments/PCReceipt.h"

#include "common/Municipality.h"
#include "payments/PCPosting.h"
#include "payments/ReceiptFrame.h"

#include "platform/Clock.h"
#include "platform/ProgramState.h"
#include "printing/Canvas.h"
#include "printing/PrinterSettings.h"
#include "printing/Printers.h"
#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "db/ColumnBlocks.h"
#include "db/DatabaseConnection.h"

using namespace ReceiptFrame;

namespace {

const QString Arial = QStringLiteral("Arial");
const QString AmountMask = QStringLiteral("$#,###,###.##");

// The print position and box trackers one copy's procedures share, in whole twips.
struct CopyState
{
    // When a box is closed its bottom usually becomes the next top, so that neighbouring boxes
    // share an edge.
    int boxTop = 0;
    int boxBottom = 0;
    // Top of the payor box at first, and later of the footer; it keeps that edge while boxTop
    // moves on.
    int sectionTop = 0;
    int ownerBoxTop = 0;
};

void setSize(Canvas& c, double points, bool bold)
{
    c.setFontName(Arial);
    c.setFontSize(points);
    c.setFontBold(bold);
}

void printAt(Canvas& c, double x, const QString& text)
{
    c.setCurrentX(x);
    c.printLine(text);
}

void printHeader(Canvas& c, const PCReceiptJob& job, CopyState& s)
{
    s.boxTop = 250;
    printHeading(c, job.rates, job.twpBoro);
    c.setCurrentY(c.currentY() + 100);
    // The frame is drawn after the text, because its bottom is known only once the heading has
    // been printed.
    s.boxBottom = trackedY(c);
    box(c, Left, s.boxTop, Width, s.boxBottom);
    c.setFontBold(false);
}

void divider(Canvas& c, int top, int bottom)
{
    box(c, SeparatorLeft, top, SeparatorWidth, bottom);
}

void printParties(Canvas& c, const PCReceiptJob& job, CopyState& s)
{
    const PCReceiptParties& p = job.parties;
    const int h = trackedY(c);
    // An empty band 250 high separates the heading from the payor box: if the heading ends at
    // 1500, the payor box starts at 1750.
    box(c, Left, h, Width, h + 250);
    s.boxTop = s.sectionTop = h + 250;

    // The payor box.
    c.setCurrentY(s.boxTop + 100);
    setSize(c, 10, false);
    c.printLine();
    printAt(c, 600, QStringLiteral("Payor:"));
    c.setFontSize(12);
    // The number of lines varies with the party, so the box bottom is taken from the position
    // reached and not from a constant.
    printPartyLines(c, p.payor, 1200);
    c.setCurrentY(c.currentY() + 650);
    s.boxBottom = trackedY(c);
    box(c, Left, s.boxTop, Width, s.boxBottom);
    divider(c, s.boxTop, s.boxBottom);

    // The owner box.
    s.ownerBoxTop = s.boxTop = s.boxBottom;
    c.setCurrentY(s.boxTop + 100);
    c.setFontSize(10);
    c.printLine();
    printAt(c, 600, QStringLiteral("Owner:"));
    c.setFontSize(12);
    printPartyLines(c, p.owner, 1200);
    c.printLine();
    c.printLine();
    c.printLine();
    printColumnLine(c, QStringLiteral("Check #/Cash: ") + p.checknum, 1200);
    c.printLine();
    c.setCurrentY(c.currentY() + 100);
    s.boxBottom = trackedY(c);
    box(c, Left, s.ownerBoxTop, Width, s.boxBottom);
    divider(c, s.ownerBoxTop, s.boxBottom);

    // Right half of the payor box: the receipt, its year, the day printed and the bar code.
    printReceiptStamp(c, s.sectionTop + 125, job.receipt.text("Recnum"), job.rates.text("TaxYear"), job.printed, 50,
                      QStringLiteral("41"));

    // Right half of the owner box.
    c.setCurrentY(s.ownerBoxTop + 200);
    printAt(c, 6250, QStringLiteral("Control #: ") + job.twpBoro.text("District") + QLatin1Char('-')
                         + job.twpBoro.text("Ward") + QLatin1Char('-') + p.control);
    printAt(c, 6250, QStringLiteral("Bill #: ") + job.receipt.text("BillNo"));
    printAt(c, 6250, QString());
    printColumnLine(c, job.twpBoro.text("TwpBoro"), 6250, Right);
    c.printLine();
    c.printLine();
}

// ---- the tax table

struct Cell
{
    const char* heading;
    double left;
    double width;
    double textEnd;  // right-aligned detail text ends here
};
// Each left plus its width gives the next left, as in 3850 + 1440 = 5290, and the last column ends
// at 11050. textEnd stays 150 short of the right edge, so 5290 gives 5140. The first two columns
// are not right-aligned and leave it at 0. A changed width has to be carried through all columns
// after it.
const Cell Cells[7] = {{"YEAR", 500, 800, 0},          {"DESCRIPTION", 1300, 2550, 0},
                       {"RATE", 3850, 1440, 5140},     {"FACE", 5290, 1440, 6580},
                       {"DISCOUNT", 6730, 1440, 8020}, {"PENALTY", 8170, 1440, 9460},
                       {"TOTAL", 9610, 1440, 10900}};

// Prints one row of the table and needs exactly one text for each of the seven cells. An empty
// text leaves its cell blank.
void printDetailLine(Canvas& c, const QStringList& texts)
{
    setSize(c, 10, false);
    const double y = c.currentY();
    // Centres the year in its cell: a text 400 wide starts at 500 + (800 - 400) / 2 = 700.
    c.setCurrentX(Cells[0].left + (Cells[0].width - c.textWidth(texts[0])) / 2);
    c.printInline(texts[0]);
    c.setCurrentX(1550);
    c.printInline(texts[1]);
    for (int i = 2; i < 7; ++i)
        printEndingAt(c, texts[i], Cells[i].textEnd);
    // Returns to the row's own height, so that the closing printLine moves down one line from
    // there.
    c.setCurrentY(y);
    c.printLine();
}

void printTaxTable(Canvas& c, const PCReceiptJob& job, CopyState& s)
{
    const BillRecord& r = job.receipt;
    const QString taxYear = job.rates.text("TaxYear");
    // The table hangs from the bottom of the owner box and not from the print position, which the
    // right half of that box has moved.
    const int y0 = s.boxBottom;

    c.setDrawWidth(BoxLineWidth);
    // Three fixed strips follow: a 125 spacer, a 400 title and 400 for the headings. With y0 at
    // 5000 their bottoms are 5125, 5525 and 5925.
    c.box(Left, y0, Right, y0 + 125);
    s.boxTop = y0 + 125;
    c.box(Left, y0 + 125, Right, y0 + 525);
    s.boxBottom = y0 + 525;
    setSize(c, 12, true);
    c.setCurrentY(s.boxTop + 100);
    printCentred(c, QStringLiteral("PER CAPITA TAX PAYMENT - TAX YEAR ") + taxYear);
    s.boxTop = y0 + 525;
    c.setDrawWidth(BoxLineWidth);
    for (const Cell& cell : Cells)
        c.box(cell.left, s.boxTop, cell.left + cell.width, s.boxTop + 400);
    c.setDrawWidth(1);
    s.boxBottom = y0 + 925;
    setSize(c, 10, true);
    c.setCurrentY(s.boxTop + 100);
    for (int i = 0; i < 7; ++i) {
        const QString heading = QLatin1String(Cells[i].heading);
        c.setCurrentX(Cells[i].left + (Cells[i].width - c.textWidth(heading)) / 2);
        if (i < 6)
            c.printInline(heading);
        else
            c.printLine(heading);
    }
    c.setFontBold(false);

    s.boxTop = s.boxBottom;
    c.setCurrentY(s.boxTop + 100);
    struct Line { int body; const char* item; QString description; double rate; };
    // In capitals; another flag names no municipality.
    const QString municipal = municipalityWord(job.twpBoro.text("BTFlag"), QString()).toUpper();
    // The first number picks the body's pay flag. County rates come from the job's separate county
    // fields, since SPC and SMO in job.rates serve the school lines.
    const Line lines[6] = {
        {0, "CPerCapita", QStringLiteral("COUNTY"), job.countyPerCapitaRate},
        {0, "COccupation", QStringLiteral("COUNTY"), job.countyOccupationRate},
        {1, "TPerCapita", municipal, job.rates.number("TPC")},
        {1, "TOccupation", municipal, job.rates.number("TMO")},
        {2, "SPerCapita", QStringLiteral("SCHOOL"), job.rates.number("SPC")},
        {2, "SOccupation", QStringLiteral("SCHOOL"), job.rates.number("SMO")}};
    using ColumnCheck::isCode;
    for (const Line& l : lines) {
        const QString flag = r.text(QLatin1String(PayFlagColumns[l.body]));
        const QString item = QLatin1String(l.item);
        const Money face = amountIn(r, item);
        // A body with a blank flag was not paid, and an item without a face amount has nothing to
        // show; neither gets a row.
        if (ColumnCheck::isBlankCode(flag) || face.isZero())
            continue;
        const Money disc = amountIn(r, discountColumn(item));
        const Money pen = amountIn(r, penaltyColumn(item));
        // The discount shows only under flag D and the penalty only under P, but the total adds
        // both as stored. The discount has to be negative to lower it: 10.00 face and -0.20
        // discount under D give 9.80.
        printDetailLine(c, {taxYear, l.description, FormatRightAligned(l.rate, QStringLiteral("####.00")),
                            FormatRightAligned(face, AmountMask),
                            isCode(flag, QLatin1StringView("D")) ? FormatRightAligned(disc, AmountMask) : QString(),
                            isCode(flag, QLatin1StringView("P")) ? FormatRightAligned(pen, AmountMask) : QString(),
                            FormatRightAligned(face + disc + pen, AmountMask)});
    }

    c.setCurrentY(c.currentY() + 100);
    // Between none and six rows may have been printed, so the bottom of the frame follows the
    // position reached.
    s.boxBottom = trackedY(c);
    box(c, Left, s.boxTop, Width, s.boxBottom);
    s.boxTop = s.boxBottom;

    Money total;
    // Adds up the receipt's amount columns directly and not the rows above, so skipped rows do not
    // affect the sum.
    for (const QString& column : ColumnBlocks::PCAmountBlock)
        total += amountIn(r, column);
    setSize(c, 10, true);
    c.setCurrentY(s.boxTop + 100);
    printCentred(c, QStringLiteral("TOTAL"), 8170, 1440);
    // PAYMENT: and the amount share one line; the height is kept so that both stand level and the
    // line is ended once.
    const double y = c.currentY();
    c.setCurrentX(8170 + (1440 - c.textWidth(QStringLiteral("PAYMENT:"))) / 2);
    c.printInline(QStringLiteral("PAYMENT:"));
    printEndingAt(c, FormatRightAligned(total, AmountMask), 10900);
    c.setCurrentY(y);
    c.printLine();
    c.setFontBold(false);

    c.setCurrentY(c.currentY() + 100);
    // Three boxes side by side close the table, with edges at 8170 and 9610 to match the PENALTY
    // and TOTAL columns.
    s.boxBottom = trackedY(c) + 100;
    c.setDrawWidth(BoxLineWidth);
    c.box(Left, s.boxTop, 8170, s.boxBottom);
    c.box(8170, s.boxTop, 9610, s.boxBottom);
    c.box(9610, s.boxTop, Right, s.boxBottom);
    s.boxTop = s.boxBottom;
    c.setDrawWidth(1);
}

void printFooter(Canvas& c, const PCReceiptJob& job, CopyState& s)
{
    // The footer starts at the print position and not at s.boxBottom.
    s.sectionTop = trackedY(c);
    setSize(c, 10, false);
    c.printLine();
    c.setCurrentY(c.currentY() + 100);
    setSize(c, 16, true);
    if (job.parties.duplicate)
        printCentred(c, QStringLiteral("DUPLICATE RECEIPT"));
    else
        c.printLine();
    c.setFontSize(9);
    c.printLine();
    printCentred(c, pcReceiptCreditLine(job.receipt, job.twpBoro.text("BTFlag")));
    c.printLine();
    // An invalid date means the receipt was not voided, and the closing is told so.
    const QDate voided = StoredDate(job.receipt.value("VDate"));
    printClosing(c, voided.isValid(), voided);
    setSize(c, 12, false);
    s.boxBottom = trackedY(c);
    box(c, Left, s.sectionTop, Width, s.boxBottom);
}

} // namespace

// Builds the sentence that tells at which period each body was paid. Flags D, blank and F end it
// with "(County paid at Discount. School paid at Face.)". With no matching flag the brackets stay
// empty.
QString pcReceiptCreditLine(const BillRecord& receipt, const QString& btFlag)
{
    static const char* const periodWords[3][2] = {{"D", "Discount"}, {"F", "Face"}, {"P", "Penalty"}};
    // Another flag leaves the municipality out of the line.
    const QString bodies[3] = {QStringLiteral("County"), municipalityWord(btFlag, QString()), QStringLiteral("School")};

    QString line = QStringLiteral("Your payment was credited on ")
                   + StoredDate(receipt.value("RDate")).toString(QStringLiteral("MM/dd/yy")) + QStringLiteral(". (");
    for (int b = 0; b < 3; ++b) {
        if (bodies[b].isEmpty())
            continue;
        const QString flag = receipt.text(QLatin1String(PayFlagColumns[b]));
        for (const auto& [letter, word] : periodWords) {
            // The flag must equal the letter exactly; a blank one matches none, so an unpaid body
            // adds nothing.
            if (flag == QLatin1String(letter))
                line += bodies[b] + QStringLiteral(" paid at ") + QLatin1String(word) + QStringLiteral(". ");
        }
    }
    // Each body's text ends in a space, which would otherwise stand before the closing bracket.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line + QLatin1Char(')');
}

// Prints all copies as one print job: the page and font settings are made once, and endDoc comes
// after the last copy.
void printPCReceiptCopies(Canvas& c, const PCReceiptJob& job, int copies)
{
    c.setOrientation(Orientation::Portrait);
    c.setPaperSize(PaperSize::Letter);
    c.setCurrentX(0);
    c.setFontItalic(false);
    c.setFontStrikethru(false);
    c.setFontUnderline(false);
    c.setFontName(Arial);
    for (int copy = 1; copy <= copies; ++copy) {
        // Each copy gets new trackers, so no box edge carries over from the page before.
        CopyState s;
        printHeader(c, job, s);
        printParties(c, job, s);
        printTaxTable(c, job, s);
        printFooter(c, job, s);
        c.newPage();
    }
    c.setPosition(0, 0);
    c.endDoc();
}

// Returns false when no receipt printer could be selected, before any rate is read or anything
// printed. True means that the copies were handed to the printer.
bool PrintPCReceipt(const PCReceiptParties& parties, const BillRecord& receiptRow, const BillRecord& billRow,
                    const BillRecord& twpBoroRow)
{
    if (!SelectPrinterForJob(PrinterRole::Receipt, PrinterMessages::NoReceiptPrinter))
        return false;
    DatabaseConnection& db = Connection();
    PCReceiptJob job;
    job.parties = parties;
    job.receipt = receiptRow;
    job.bill = billRow;
    job.twpBoro = twpBoroRow;
    // The county's rates are read from row 00, 0, whose SPC and SMO are taken as county figures.
    // They go into fields of their own because job.rates holds the district's SPC and SMO, which
    // are printed for the school.
    const BillRecord county = readRateRow(db, QStringLiteral("00"), QStringLiteral("0"));
    job.countyPerCapitaRate = county.number("SPC");
    job.countyOccupationRate = county.number("SMO");
    job.rates = readRateRow(db, twpBoroRow.text("District"), twpBoroRow.text("Ward"));
    job.printed = programClock().today();
    printPCReceiptCopies(Printer(), job, ReceiptCopies);
    return true;
}
