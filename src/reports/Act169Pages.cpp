/*
 * Draws the monthly report on a canvas: a first page with the balance and the cash per column, a
 * payments page, and an addendum when the remittances are too many for that page. The report type
 * selects up to four columns, each tying a tax component to a running value in the Act169Figures
 * record. The first page changes those values as it goes down the lines and leaves the cash totals
 * in them. The other two pages read their report total from there, so the first page must be drawn
 * before them for the same type and record. Positions are in twips, and most helpers move the
 * canvas's current y on for the next one.
 */
#include "reports/Act169Pages.h"

#include "common/Format.h"
#include "printing/ReportFrame.h"

#include <algorithm>
#include <cmath>

using namespace Act169;

namespace {

// MinusMask brings its own minus sign, for deductions held as positive sums such as the month's
// face collections. PlusMask serves amounts that carry their own sign.
const QString PlusMask = QStringLiteral("$###,###,###,##0.00");
const QString MinusMask = QStringLiteral("-$###,###,###,##0.00");

constexpr double Left = 420;
constexpr double Right = 14500;
const double ColumnEdge[4] = {8500, 10500, 12500, 14500};
const double LetterX[4] = {6550, 8550, 10550, 12550};

// One amount column of a page: its component and its running page column.
struct PageColumn
{
    int component = -1;  // -1: the column carries no amounts
    // Pointing at a member of the record lets one loop update any type's columns. Types share
    // members, ColumnRealEstate for one, so drawing another type's first page overwrites them.
    Currency Act169Figures::*value = nullptr;
};

struct PageType
{
    QString title;
    QString headings[4];
    PageColumn columns[4];
    bool schoolLine = false;
};

// Columns not set here keep component -1 and an empty heading, and the drawing loops skip them:
// the fourth for the county, the last two for the township's per capita report. reportTotal calls
// this with blank texts because it needs just the columns.
PageType pageType(Act169ReportType type, const Act169PageTexts& t)
{
    PageType p;
    switch (type) {
    case Act169ReportType::CountyRE:
        p.title = QStringLiteral("County RE Report");
        p.headings[0] = QStringLiteral("Real Estate");
        p.headings[1] = t.countySpecialTaxLabel.trimmed();
        p.headings[2] = t.specialTaxName[0].trimmed();
        p.columns[0] = {County, &Act169Figures::ColumnRealEstate};
        p.columns[1] = {C1Face, &Act169Figures::ColumnSpecial};
        p.columns[2] = {Library, &Act169Figures::ColumnLibrary};
        break;
    case Act169ReportType::TwpRE:
        p.title = t.municipalityKind.trimmed() + QStringLiteral(" RE Report");
        p.headings[0] = QStringLiteral("Real Estate");
        for (int i = 1; i <= 3; ++i)
            p.headings[i] = t.specialTaxName[i].trimmed();
        p.columns[0] = {Twp, &Act169Figures::ColumnRealEstate};
        p.columns[1] = {S1Face, &Act169Figures::ColumnSpecial1};
        p.columns[2] = {S2Face, &Act169Figures::ColumnSpecial2};
        p.columns[3] = {S3Face, &Act169Figures::ColumnSpecial3};
        break;
    case Act169ReportType::TwpPC:
        p.title = t.municipalityKind.trimmed() + QStringLiteral(" PC Report");
        p.headings[0] = QStringLiteral("Per Capita");
        p.headings[1] = QStringLiteral("Occupation");
        p.columns[0] = {TPerCapita, &Act169Figures::ColumnPerCapita};
        p.columns[1] = {TOccupation, &Act169Figures::ColumnOccupation};
        break;
    case Act169ReportType::School:
        p.title = QStringLiteral("School Report");
        p.headings[0] = QStringLiteral("Real Estate");
        p.headings[1] = QStringLiteral("Other");
        p.headings[2] = QStringLiteral("Per Capita");
        p.headings[3] = QStringLiteral("Occupation");
        p.columns[0] = {School, &Act169Figures::ColumnRealEstate};
        p.columns[1] = {Sch1Face, &Act169Figures::ColumnSpecial};
        p.columns[2] = {SPerCapita, &Act169Figures::ColumnPerCapita};
        p.columns[3] = {SOccupation, &Act169Figures::ColumnOccupation};
        p.schoolLine = true;
        break;
    }
    return p;
}

double rounded(double x)
{
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4, unlike std::round, which would
    // give 3 and 4.
    return std::nearbyint(x);  // halves to the even neighbour
}

// Centred on the middle of 500 to 14500 by the page's own formula.
void printCentredLine(Canvas& c, const QString& text)
{
    c.setCurrentX((Right - rounded(c.textWidth(text))) / 2 + 500);
    c.printLine(text);
}

void printAmount(Canvas& c, double edge, const QString& text, bool endLine)
{
    // The text ends 100 short of the edge: 1500 wide at edge 8500, it starts at 6900 and ends at
    // 8400. Only the last amount of a row may end the line, or the rest would drop below it.
    c.setCurrentX(rounded(edge - c.textWidth(text) - 100));
    if (endLine)
        c.printLine(text);
    else
        c.printInline(text);
}

void band(Canvas& c, const QString& title)
{
    // The title is set in 14 point, and the font goes back to 10 for the rows that follow. The
    // fill comes before the outline and the text, which it would otherwise cover. The closing y is
    // 100 below the 750 high box.
    c.setFontSize(14);
    const double top = rounded(c.currentY());
    c.setForeColor(Qt::white);
    c.fillBox(Left, top, Right, top + 750);
    c.setForeColor(Qt::black);
    c.box(Left, top, Right, top + 750);
    c.setPosition(550, top + 225);
    c.printLine(title);
    c.setCurrentY(top + 850);
    c.setFontSize(10);
}

void rowStart(Canvas& c, const QString& number, const QString& label, const QString& note = QString())
{
    // Leaves the line open, so the caller has to finish it with an amount that ends the line. The
    // note follows the label directly in bold, and bold is switched off again for the amounts.
    c.setCurrentX(550);
    c.printInline(number);
    c.setCurrentX(950);
    c.printInline(label);
    if (!note.isEmpty()) {
        c.setFontBold(true);
        c.printInline(note);
        c.setFontBold(false);
    }
}

void ruleBelow(Canvas& c, bool secondStep = true)
{
    // Expects the row's line to be ended already, since the rule is placed 100 below the current
    // y. Without the second step y stays on the rule, so that a band can start right there.
    c.setCurrentY(c.currentY() + 100);
    c.line(Left, c.currentY(), Right, c.currentY());
    if (secondStep)
        c.setCurrentY(c.currentY() + 100);
}

} // namespace

void DrawAct169FirstPage(ReportPages& pages, Act169ReportType type, const Act169PageTexts& texts, Act169Figures& f)
{
    const PageType p = pageType(type, texts);
    pages.startPage();
    Canvas& c = pages.canvas();

    c.setDrawWidth(1);
    c.setPosition(500, 0);
    c.setFontName(QStringLiteral("ARIAL"));
    c.setFontSize(6);
    c.setFontItalic(true);
    c.setFontBold(false);
    c.printInline(QStringLiteral("DCED APPROVED FORMAT FOR ACT 169 LEVYKEEP'S REPORT"));
    c.setFontItalic(false);
    c.setFontSize(12);
    c.setCurrentX(Right - rounded(c.textWidth(p.title)));
    c.printInline(p.title);
    c.setFontSize(6);
    c.printLine();
    c.setFontSize(14);
    c.printLine();
    printCentredLine(c, QStringLiteral("Levykeep's Monthly Report To Taxing Districts"));
    c.setFontSize(12);
    printCentredLine(c, QStringLiteral("For The Month Of ") + texts.monthName.trimmed() + QStringLiteral(", ") +
                            texts.reportYear.trimmed());
    c.printLine();
    printCentredLine(c, texts.municipalityName.trimmed() + QStringLiteral(" Taxing District"));
    // Both branches take two lines, the district's name and an empty one or two empty ones, so the
    // frame starts at the same height for every type.
    if (p.schoolLine) {
        printCentredLine(c, texts.schoolDistrictName.trimmed());
        c.printLine();
    } else {
        c.printLine();
        c.printLine();
    }

    // The heading row lies inside the frame, above band A.
    const double boxTop = rounded(c.currentY());
    c.setCurrentY(boxTop + c.textHeight(p.headings[0]) / 2 + 50);
    for (int i = 0; i < 4; ++i) {
        const QString& h = p.headings[i];
        if (h.isEmpty())
            continue;
        const double w = c.textWidth(h);
        // Centres the heading in the 2000 twips left of the column's edge. A heading 1000 wide at
        // edge 8500 starts at 7000 and leaves 500 free on either side.
        c.setCurrentX(rounded(ColumnEdge[i] - (2000 - w) / 2 - w));
        c.printInline(h);
    }
    // Goes back to the frame's top and moves past the heading row by two empty lines in the
    // current 12 point font, which puts band A below the headings.
    c.setPosition(0, boxTop + 100);
    c.printLine();
    c.printLine();

    // Each column's value runs down the page: the balance through lines 1 to 8, the cash
    // through lines 9 to 12.
    const auto amounts = [&](auto value, auto mask) {
        // The last column that carries amounts has to end the line, and which one that is depends
        // on the type: the third for the county, the second for the township's per capita report,
        // the fourth for the school.
        int last = -1;
        for (int i = 0; i < 4; ++i) {
            if (p.columns[i].component >= 0)
                last = i;
        }
        for (int i = 0; i <= last; ++i) {
            const PageColumn& col = p.columns[i];
            if (col.component < 0)
                continue;
            const Component k = Component(col.component);
            // The callback gets the component and its running value, so a row can print either the
            // balance so far or a figure of the month.
            printAmount(c, ColumnEdge[i], FormatByMask(value(k, f.*col.value), mask(k)), i == last);
        }
    };
    // Replaces each used column's running value by what next returns. It prints nothing, so
    // whether it comes before or after a row's amounts decides if that row shows the old balance
    // or the new one.
    const auto change = [&](auto next) {
        for (const PageColumn& col : p.columns) {
            if (col.component >= 0)
                f.*col.value = next(Component(col.component), f.*col.value);
        }
    };
    const auto plus = [](Component) { return PlusMask; };
    const auto minus = [](Component) { return MinusMask; };
    const auto balance = [](Component, Currency v) { return v; };
    const auto zero = [](Component, Currency) { return Currency(); };

    band(c, QStringLiteral("A. Collections"));
    change([&](Component k, Currency) { return f.line1(k); });
    rowStart(c, QStringLiteral("1."), QStringLiteral("Balance Collectable - Beginning Of Month"));
    amounts(balance, plus);
    ruleBelow(c);
    rowStart(c, QStringLiteral("2A."), QStringLiteral("Additions: During The Month (*)"));
    amounts([&](Component k, Currency) { return f.AdditionsInMonth[k]; }, plus);
    ruleBelow(c);
    change([&](Component k, Currency v) { return v + f.AdditionsInMonth[k]; });
    rowStart(c, QStringLiteral("2B."), QStringLiteral("Deductions: Credits During The Month - "),
             QStringLiteral("(from line 17)"));
    amounts([&](Component k, Currency) { return f.CreditsInMonth[k]; }, plus);
    ruleBelow(c);
    change([&](Component k, Currency v) { return v + f.CreditsInMonth[k]; });
    rowStart(c, QStringLiteral("3."), QStringLiteral("Total Collectable"));
    amounts(balance, plus);
    ruleBelow(c);
    rowStart(c, QStringLiteral("4."), QStringLiteral("Less: Face Collections for the Month"));
    amounts([&](Component k, Currency) { return f.FaceInMonth[k]; }, minus);
    ruleBelow(c);
    // The face sum is subtracted, as it is held positive. Going on from 1,080.00, face collections
    // of 300.00 leave 780.00.
    change([&](Component k, Currency v) { return v - f.FaceInMonth[k]; });
    rowStart(c, QStringLiteral("5."), QStringLiteral("Less: Deletions from the List (*)"));
    amounts(zero, minus);
    ruleBelow(c);
    // A zero exoneration prints as the other deductions do, "-$0.00".
    rowStart(c, QStringLiteral("6."), QStringLiteral("Less: Exonerations (*)"));
    // Exonerations are held as negatives of the old amounts, so a non-zero one brings its own sign
    // and takes the plain mask.
    amounts([&](Component k, Currency) { return f.ExonerationsInMonth[k]; },
            [&](Component k) { return f.ExonerationsInMonth[k].isZero() ? MinusMask : PlusMask; });
    ruleBelow(c);
    change([&](Component k, Currency v) { return v + f.ExonerationsInMonth[k]; });
    rowStart(c, QStringLiteral("7."), QStringLiteral("Less: Liens/Non-Lienable Installments (*)"));
    amounts(zero, minus);
    ruleBelow(c);
    rowStart(c, QStringLiteral("8."), QStringLiteral("Balance Collectable - End of Month"));
    amounts(balance, plus);
    // No second step here: band B's box starts directly on this rule.
    ruleBelow(c, false);

    band(c, QStringLiteral("B. Reconciliation of Cash Collected"));
    change([&](Component k, Currency) { return f.FaceInMonth[k]; });
    rowStart(c, QStringLiteral("9."), QStringLiteral("Face Amount of Collections "),
             QStringLiteral("(must agree with line 4)"));
    amounts(balance, plus);
    ruleBelow(c);
    rowStart(c, QStringLiteral("10."), QStringLiteral("Plus: Penalties"));
    amounts([&](Component k, Currency) { return f.PenaltyInMonth[k]; }, plus);
    ruleBelow(c);
    change([&](Component k, Currency v) { return v + f.PenaltyInMonth[k]; });
    rowStart(c, QStringLiteral("11."), QStringLiteral("Less: Discounts"));
    amounts([&](Component k, Currency) { return f.DiscountInMonth[k]; }, plus);
    ruleBelow(c);
    change([&](Component k, Currency v) { return v + f.DiscountInMonth[k]; });

    rowStart(c, QStringLiteral("12."), QStringLiteral("Total Cash Collected per Column"));
    Currency total;
    for (int i = 0; i < 4; ++i) {
        const PageColumn& col = p.columns[i];
        c.setCurrentX(LetterX[i]);
        const QString letter = QString(QChar(u'A' + i)) + QLatin1Char('.');
        // All four letters are printed, even over unused columns. When column D has no amount its
        // letter must end the line; otherwise D's amount does.
        const bool letterEnds = i == 3 && col.component < 0;
        if (letterEnds)
            c.printLine(letter);
        else
            c.printInline(letter);
        if (col.component >= 0) {
            total += f.*col.value;
            printAmount(c, ColumnEdge[i], FormatByMask(f.*col.value, PlusMask), i == 3);
        }
    }
    c.setCurrentY(c.currentY() + 100);
    c.line(Left, c.currentY(), Right, c.currentY());
    // Columns B and C are ruled down to line 12; A and D run to the bottom.
    const double line12 = c.currentY();
    c.line(8500, boxTop, 8500, line12);
    c.line(10500, boxTop, 10500, line12);
    c.setCurrentY(line12);
    c.setCurrentY(c.currentY() + 100);

    rowStart(c, QStringLiteral("13."), QStringLiteral("Total Cash Collected - "),
             QStringLiteral("(12A + 12B + 12C + 12D)"));
    printAmount(c, Right, FormatByMask(total, PlusMask), true);

    c.setCurrentY(c.currentY() + 100);
    if (!pages.isPreview())
        c.setDrawWidth(10);
    c.box(Left, boxTop, Right, c.currentY());
    const double bottom = c.currentY();
    c.line(6500, boxTop, 6500, bottom);
    c.line(12500, boxTop, 12500, bottom);
    c.setFontSize(10);
    c.printLine();
    c.setCurrentX(600);
    c.printLine(QStringLiteral("(*) ATTACH ANY SUPPORTING DOCUMENTATION REQUIRED BY YOUR TAXING DISTRICT"));
}

// ---- Page 2 and the addendum ------------------------------------------------------------------

namespace {

// Columns of line 14: start and width for centring; the rule between A and B stands at 3635.
struct Column14
{
    double from;
    double width;
};
// The four columns join up without gaps: 420 to 3625, to 7250, to 10875, to 14500, the right edge
// of the frame.
const Column14 ColA{420, 3205}, ColB{3625, 3625}, ColC{7250, 3625}, ColD{10875, 3625};
constexpr double AmountEdge = 10625;  // column C's right edge less 250
constexpr double TotalEdge = 14250;   // column D's

// The remittance lists a type reports, in the order they are listed.
struct RemittanceSource
{
    TaxKind kind;
    Body body;
};

QVector<RemittanceSource> sourcesOf(Act169ReportType type)
{
    // The school report is the one type with two lists, real estate ahead of per capita. That
    // order is also the order of the printed rows.
    switch (type) {
    case Act169ReportType::CountyRE:
        return {{RealEstate, CountyBody}};
    case Act169ReportType::TwpRE:
        return {{RealEstate, TwpBody}};
    case Act169ReportType::TwpPC:
        return {{PerCapita, TwpBody}};
    case Act169ReportType::School:
        break;
    }
    return {{RealEstate, SchoolBody}, {PerCapita, SchoolBody}};
}

// The count the addendum test is made on: entries of zero amount included.
int remittanceCount(Act169ReportType type, const Act169Figures& f)
{
    // remittanceRows leaves zero amounts out, so it never returns more rows than this count. Below
    // nine entries, the rows therefore fit the eight slots of the payments page.
    int n = 0;
    for (const RemittanceSource& s : sourcesOf(type))
        n += int(f.list(s.kind, s.body).size());
    return n;
}

// One row of line 14 as the pages print it.
struct RemittanceRow
{
    QString date, transaction, amount;
};

QVector<RemittanceRow> remittanceRows(Act169ReportType type, const Act169Figures& f)
{
    QVector<RemittanceRow> rows;
    for (const RemittanceSource& s : sourcesOf(type)) {
        const QString prefix = s.kind == RealEstate ? QStringLiteral("RE - ") : QStringLiteral("PC - ");
        for (const Remittance& r : f.list(s.kind, s.body)) {
            if (r.amount.isZero())
                continue;
            rows.append({r.date.toString(QStringLiteral("MM/dd/yyyy")),
                         prefix + QStringLiteral("%1").arg(r.number, 2, 10, QLatin1Char('0')),
                         FormatByMask(r.amount, PlusMask)});
        }
    }
    return rows;
}

// The report total: line 12 of the type's columns as page 1 left them, never the rows' sum.
Currency reportTotal(Act169ReportType type, const Act169Figures& f)
{
    // Reads values that DrawAct169FirstPage leaves behind, so it is right only after that page was
    // drawn for the same type and from the same record.
    Currency total;
    for (const PageColumn& col : pageType(type, Act169PageTexts()).columns) {
        if (col.component >= 0)
            total += f.*col.value;
    }
    return total;
}

double wholeWidth(const Canvas& c, const QString& text)
{
    return rounded(c.textWidth(text));
}

// Widths in whole twips, as the page's centring and alignment take them.
void printCentredIn(Canvas& c, const Column14& col, const QString& text, bool endLine)
{
    // In column A, text 805 wide starts at 420 + (3205 - 805) / 2 = 1620.
    printAt(c, rounded(col.from + (col.width - wholeWidth(c, text)) / 2), text, endLine);
}

void printRightTo(Canvas& c, double edge, const QString& text, bool endLine)
{
    printAt(c, edge - wholeWidth(c, text), text, endLine);
}

// A white box with a black outline over it.
void whiteBand(Canvas& c, double x1, double y1, double x2, double y2)
{
    // The fill wipes out whatever was drawn underneath, which is how a band interrupts the column
    // rules of the frame. Black is set again before the outline, and the text after it depends on
    // that too.
    c.setForeColor(Qt::white);
    c.fillBox(x1, y1, x2, y2);
    c.setForeColor(Qt::black);
    c.box(x1, y1, x2, y2);
}

void ruleAt(Canvas& c, double x2, double dy)
{
    // Leaves y on the rule itself, so the next band can take the current y as its top.
    c.setCurrentY(c.currentY() + dy);
    c.line(Left, c.currentY(), x2, c.currentY());
}

// Steps shared by both pages: the two empty lines at the top, in 6 and 14 point; the start of
// the section after them.
double pageStart(ReportPages& pages)
{
    Canvas& c = pages.canvas();
    if (pages.isPreview())
        c.setCurrentX(500);  // the preview goes on where the page step left it
    else
        c.setPosition(500, 0);
    c.setFontName(QStringLiteral("ARIAL"));
    c.setFontUnderline(false);
    c.setFontSize(6);
    c.printLine();
    c.setFontSize(14);
    c.printLine();
    return rounded(c.currentY());
}

// Title band, line 14's band and caption, and the column headings between two rules. Leaves y
// 25 below the headings' rule; returns the y of the rule under the caption.
double line14Heading(Canvas& c, double top, const QString& title)
{
    // Expects top to be the start of the section. It leaves the font at 10 point, which the rows
    // and the addendum's row height depend on.
    whiteBand(c, Left, top, Right, top + 750);
    c.setFontSize(14);
    c.setPosition(550, top + 225);
    c.printLine(title);
    c.setCurrentY(top + 750);
    c.setFontSize(10);
    top = c.currentY();
    whiteBand(c, Left, top, Right, top + 428);
    c.setPosition(550, top + 100);
    c.printInline(QStringLiteral("14."));
    printAt(c, 950, QStringLiteral("Amount Remitted During the Month (*)"), true);
    ruleAt(c, Right, 100);
    const double gridTop = rounded(c.currentY());
    c.setCurrentY(c.currentY() + 100);
    printCentredIn(c, ColA, QStringLiteral("Date"), false);
    printCentredIn(c, ColB, QStringLiteral("Transaction #"), false);
    printCentredIn(c, ColC, QStringLiteral("Amount"), false);
    printCentredIn(c, ColD, QStringLiteral("TOTAL ALL TAXES"), true);
    ruleAt(c, Right, 100);
    // The same 25 step that slotRule leaves after a row. totalRow steps back by it, so it lands on
    // a rule even when no row was printed.
    c.setCurrentY(c.currentY() + 25);
    return gridTop;
}

// One slot of line 14: its text, then the rule across columns A to C between 25-twip steps.
void slotRule(Canvas& c)
{
    c.setCurrentY(c.currentY() + 25);
    // The rule stops where column D begins, which keeps that column one open cell for the addendum
    // note and the total.
    c.line(Left, c.currentY(), ColD.from, c.currentY());
    c.setCurrentY(c.currentY() + 25);
}

void remittanceRow(Canvas& c, const RemittanceRow& r)
{
    printCentredIn(c, ColA, r.date, false);
    printCentredIn(c, ColB, r.transaction, false);
    printRightTo(c, AmountEdge, r.amount, true);
    slotRule(c);
}

// The closing rule and the merged Total row of line 14; returns the Total row's top.
double totalRow(Canvas& c, const Currency& total)
{
    // Undoes the last 25 step to return to the rule of the last slot, then draws it again across
    // the full width to close column D as well.
    c.setCurrentY(c.currentY() - 25);
    c.line(Left, c.currentY(), Right, c.currentY());
    const double top = c.currentY();
    // Painting over columns A and B removes the rule between them, so they form one cell beside
    // the Total caption.
    whiteBand(c, Left, top, ColC.from, top + 428);
    c.setCurrentY(top + 100);
    printRightTo(c, AmountEdge, QStringLiteral("Total"), false);
    printRightTo(c, TotalEdge, FormatByMask(total, PlusMask), true);
    ruleAt(c, Right, 100);
    return top;
}

} // namespace

bool Act169NeedsAddendum(Act169ReportType type, const Act169Figures& f)
{
    // The payments page has eight slots, so the ninth entry moves all the rows to the addendum.
    // Entries of zero amount count: nine with one of zero still give an addendum, with eight rows.
    return remittanceCount(type, f) >= 9;
}

void DrawAct169PaymentsPage(ReportPages& pages, Act169ReportType type, const Act169Figures& f)
{
    pages.startPage();
    Canvas& c = pages.canvas();
    const bool preview = pages.isPreview();
    const Currency total = reportTotal(type, f);

    double top = pageStart(pages);
    if (!preview)
        c.setDrawWidth(10);
    // The frame and the column rules first; the bands paint over them.
    const double frameBottom = preview ? top + 8293 : 8293;
    c.box(Left, top, Right, frameBottom);
    for (const double x : {3635.0, ColC.from, ColD.from})
        c.line(x, top, x, frameBottom);

    line14Heading(c, top, QStringLiteral("C. Payment of Taxes"));
    int drawn = 0;
    // With an addendum no row is listed here, not even the first eight; a note in column D refers
    // to the attached sheet instead.
    const bool addendum = Act169NeedsAddendum(type, f);
    if (!addendum) {
        for (const RemittanceRow& r : remittanceRows(type, f)) {
            remittanceRow(c, r);
            ++drawn;
        }
    }
    for (int k = 1; k <= 8 - drawn; ++k) {
        const QString note = !addendum ? QString()
                             : k == 3  ? QStringLiteral("SEE ATTACHED ADDENDUM")
                             : k == 4  ? QStringLiteral("FOR")
                             : k == 5  ? QStringLiteral("ITEMIZED DISTRIBUTIONS")
                                       : QString();
        if (note.isEmpty())
            c.printLine();
        else
            printCentredIn(c, ColD, note, true);
        slotRule(c);
    }
    totalRow(c, total);

    top = c.currentY();
    whiteBand(c, Left, top, ColD.from, top + 678);
    c.setCurrentY(top + 100);
    printCentredIn(c, ColC, QStringLiteral("Transaction #"), true);
    // Going back up by 100 sets the item's text a little below the "Transaction #" heading, partly
    // beside it. The same step before the underscores places the blank beside the text.
    c.setCurrentY(c.currentY() - 100);
    printAt(c, 550, QStringLiteral("15."), false);
    printAt(c, 950, QStringLiteral("Amount Paid with this Report Applicable to this Reporting Month"), true);
    c.setCurrentY(c.currentY() - 100);
    printCentredIn(c, ColC, QString(15, QLatin1Char('_')), true);
    ruleAt(c, Right, 100);

    top = c.currentY();
    whiteBand(c, Left, top, ColD.from, top + 727);
    c.setCurrentY(top + 250);
    printAt(c, 550, QStringLiteral("16."), false);
    printAt(c, 950, QStringLiteral("Total Remitted This Month"), false);
    printRightTo(c, TotalEdge, FormatByMask(total, PlusMask), true);
    ruleAt(c, Right, 250);

    top = c.currentY();
    whiteBand(c, Left, top, ColD.from, top + 428);
    c.setCurrentY(top + 100);
    printAt(c, 550, QStringLiteral("17."), false);
    printAt(c, 950, QStringLiteral("List Other Credit Adjustments (*)"), true);
    ruleAt(c, ColD.from, 100);
    c.setCurrentY(c.currentY() + 100);
    printCentredIn(c, ColA, QStringLiteral("Parcel #"), false);
    printCentredIn(c, ColB, QStringLiteral("Name"), false);
    printCentredIn(c, ColC, QStringLiteral("Amount"), true);
    ruleAt(c, ColD.from, 100);
    for (int k = 0; k < 4; ++k) {
        // Four empty rows to be filled in by hand; no credit adjustments are listed from the
        // figures.
        c.printLine();
        slotRule(c);
    }
    printRightTo(c, 7000, QStringLiteral("Total"), false);
    printAt(c, 7500, QStringLiteral("$"), true);
    ruleAt(c, ColD.from, 25);
    c.printLine();
    c.setCurrentY(c.currentY() + 100);
    printAt(c, 500, QStringLiteral("18."), false);
    printAt(c, 900, QStringLiteral("Interest Earnings (If Applicable)          $ __________________"), true);
    c.printLine();

    // The box and the signature lines beside it end on the printable area: after long items
    // above they are lifted rather than drawn past the sheet's foot.
    const double boxHeight = 2500;
    // With a printable bottom of 15,000.6 the box can start at 12,500 at the latest, so a current
    // y of 12,800 is pulled back to that. The signature lines take the same top and move along
    // with the box.
    top = std::min(rounded(c.currentY()), std::floor(pages.printableBottom()) - boxHeight);
    c.box(Left, top, ColC.from, top + boxHeight);
    c.setCurrentY(top + 100);
    c.setFontUnderline(true);
    const QString boxHeading = QStringLiteral("TAXING DISTRICT USE (OPTIONAL)");
    // 6830 is the box's width, from 420 to column C's left edge at 7250.
    c.setCurrentX(rounded(Left + (6830 - wholeWidth(c, boxHeading)) / 2));
    c.printLine(boxHeading);
    c.setFontUnderline(false);
    const QString blank = QStringLiteral("$ __________________");
    for (const char* caption : {"Carryover from Previous Month", "Amount Collected This Month",
                                "Less Amount Paid This Month", "Ending Balance"}) {
        c.printLine();
        printAt(c, 475, QString::fromLatin1(caption), false);
        printAt(c, 4250, blank, true);
    }

    c.line(7550, top, 14200, top);
    // Returns to the top of the box, because the signature lines stand to its right and not below
    // it. Each text from here on is placed by its own x.
    c.setCurrentY(top + 100);
    const QString signature = QStringLiteral("Levykeep");
    c.setCurrentX(rounded(ColC.from + (ColC.width - wholeWidth(c, signature)) / 2 + 150));
    c.printInline(signature);
    const QString date = QStringLiteral("Date");
    c.setCurrentX(rounded(ColD.from + (ColD.width - wholeWidth(c, date)) / 2 + 150));
    c.printLine(date);
    c.printLine();
    printAt(c, 7800, QStringLiteral("I verify this is a complete and accurate reporting of the balance"), true);
    printAt(c, 7800, QStringLiteral("collectable, taxes collected and remitted for the month."), true);
    c.printLine();
    printAt(c, 7550, QStringLiteral("Received by (taxing district): ") + QString(36, QLatin1Char('_')), true);
    c.printLine();
    printAt(c, 7550,
                QStringLiteral("Title: ") + QString(33, QLatin1Char('_')) + QStringLiteral("  Date: ") +
                    QString(16, QLatin1Char('_')),
                true);
    c.printLine();
    const QString receipt = QStringLiteral("I acknowledge the receipt of this report.");
    c.setCurrentX(rounded(ColC.from + (7250 - wholeWidth(c, receipt)) / 2));
    c.printLine(receipt);
}

void DrawAct169Addendum(ReportPages& pages, Act169ReportType type, const Act169Figures& f)
{
    // The same test as on the payments page, so the note there and this addendum appear together
    // or not at all.
    if (!Act169NeedsAddendum(type, f))
        return;
    Canvas& c = pages.canvas();
    const bool preview = pages.isPreview();
    const QString title = QStringLiteral("C. Payment of Taxes (ADDENDUM)");

    // The grid goes on last, when its height is known: on a full sheet down to the rule under its
    // last row, on the last sheet down to the Total row's rule (the rule at 3635 stopping at the
    // Total row, whose first two columns are one cell).
    const auto grid = [&](double gridTop, double bottom, double splitStop) {
        if (!preview)
            c.setDrawWidth(10);
        c.box(Left, gridTop, Right, bottom);
        c.line(3635, gridTop, 3635, splitStop);
        c.line(ColC.from, gridTop, ColC.from, bottom);
        c.line(ColD.from, gridTop, ColD.from, bottom);
    };
    const auto sheetStart = [&] {
        pages.startPage();
        const double top = pageStart(pages);
        return line14Heading(c, top, title);
    };

    // A sheet holds rows while a row and the Total row below it still fit; the rows past it go
    // to further sheets under the same heading, so none is lost off the bottom.
    double gridTop = sheetStart();
    // Measured after the heading has set the 10 point font. The 50 are the two 25 steps of
    // slotRule, so a change to one needs the other.
    const double rowHeight = c.textHeight() + 50;
    // The Total row's 428 high cell and a further 100 kept free below its top band.
    const double totalHeight = 428 + 100;
    const QVector<RemittanceRow> rows = remittanceRows(type, f);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool last = i + 1 == rows.size();
        // Only the last row also reserves room for the Total row. If both don't fit, that row
        // moves to a new sheet together with the Total, which thus doesn't stand there alone. The
        // row is printed after one break without a second test, so the loop can't hang on a short
        // sheet.
        if (!pages.fits(rowHeight + (last ? totalHeight : 0))) {
            // Steps back to the last row's rule and extends it over column D. The sheet's grid has
            // to be drawn before sheetStart, because afterwards drawing goes to the new page.
            c.setCurrentY(c.currentY() - 25);
            c.line(Left, c.currentY(), Right, c.currentY());
            const double bottom = rounded(c.currentY());
            grid(gridTop, bottom, bottom);
            gridTop = sheetStart();
        }
        remittanceRow(c, rows[i]);
    }
    // The total covers the whole report and appears on the last sheet only. If all the entries
    // were zero there are no rows, and the Total row follows the column headings directly.
    const double totalTop = totalRow(c, reportTotal(type, f));
    grid(gridTop, rounded(c.currentY()), totalTop);
}
