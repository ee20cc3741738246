/*
 * Prints unpaid per capita and occupation taxes bill by bill, with totals at each page end and
 * district totals on a page of their own. drawPerCapitaReport walks the rows picked by pay flag,
 * looks up the current amounts and address of each, drops those perCapitaListed refuses, and hands
 * the rest to billLines and to both sets of totals. Taxes are numbered 0 to 5 and bodies 0 to 2,
 * so tax / 2 gives the body and tax % 2 tells per capita from occupation. The drawing helpers
 * share the canvas's current position and font size, so pageHeader has to run before bills or
 * totals are drawn.
 */
#include "reports/LeftForCollectionPerCapita.h"

#include "db/CodeForms.h"
#include "common/Format.h"
#include "common/Municipality.h"
#include "printing/PreviewCanvas.h"
#include "printing/ReportFrame.h"
#include "db/Amounts.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

namespace {

// The two amount columns of one tax, both read from the bill's amounts row rather than from the
// master row.
struct TaxColumns
{
    const char* face;
    // Holds the face with the penalty already added, so the readers subtract the face: 11.00 here
    // with a face of 10.00 gives a penalty of 1.00.
    const char* penalty;
};
// The order is fixed by the index arithmetic: body b owns entries 2b (per capita) and 2b + 1
// (occupation), with county 0, municipality 1 and school 2. Labels, totals and the district table
// rely on the same order.
constexpr TaxColumns Taxes[PerCapitaTaxCount] = {
    {"CPerCapita", "PCPerCapita"}, {"COccupation", "PCOccupation"}, {"TPerCapita", "PTPerCapita"},
    {"TOccupation", "PTOccupation"}, {"SPerCapita", "PSPerCapita"}, {"SOccupation", "PSOccupation"},
};
// Indexed by body, not by tax; one flag covers both taxes of a body, and a blank flag means the
// body is still open.
constexpr const char* PayFlags[3] = {"CPayFlag", "TPayFlag", "SPayFlag"};

Currency money(const BillRecord& row, const char* field)
{
    return amountIn(row, QLatin1String(field));
}

const QString AmountMask = QStringLiteral("###,###,###.00");

// Positions on the portrait page, twips.
constexpr double Left = 500;
// Names ending in X are left edges where text starts; names ending in End are right edges where
// figures finish.
constexpr double ControlX = 3500;
constexpr double TaxX = 6250;
constexpr double ValueEnd = 8000;
constexpr double FaceEnd = 9000;
constexpr double PenaltyEnd = 10000;
constexpr double TotalEnd = 11000;
constexpr double PageTotalsY = 14000;
constexpr double PageEndMargin = 3000;

const QString PerCapitaTitle = QStringLiteral("PER CAPITA/OCCUPATION");

void centred(Canvas& c, const QString& text)
{
    // Centres in a band 10500 wide that starts at Left: a text 2500 wide begins at (10500 - 2500)
    // / 2 + 500 = 4500. The width is that of the current font, so the size must be set before the
    // call.
    printAt(c, qRound((10500 - c.textWidth(text)) / 2 + Left), text, true);
}

void dashedRule(Canvas& c)
{
    c.setCurrentX(Left);
    // Relies on each dash moving the current x; the last dash starts before TotalEnd and may run a
    // little past it.
    while (c.currentX() < TotalEnd)
        c.printInline(QStringLiteral("-"));
    c.printLine();
}

void right(Canvas& c, double end, const QString& text, bool endLine = false)
{
    printAt(c, end - qRound(c.textWidth(text)), text, endLine);
}

// A figure ending at end, a blank clear of left: where it would reach it, a point or two smaller.
void figure(const ReportPages& pages, double end, const QString& text, double left, bool endLine = false)
{
    Canvas& c = pages.canvas();
    // The fit is worked out first; an unchanged size means the text already fits and takes the
    // plain right-aligned path.
    const FittedText fitted = fitEndingAt(pages, text, end, left);
    if (fitted.fontSize == c.fontSize())
        right(c, end, text, endLine);
    else
        printEndingAt(c, end, fitted, endLine);
}

// Label, face, penalty and their sum, ending the line; the face keeps clear of the label.
void amountColumns(const ReportPages& pages, const QString& label, Currency face, Currency penalty)
{
    Canvas& c = pages.canvas();
    printAt(c, TaxX, label);
    // The label's measured width sets the left limit, so a long label leaves less room for the
    // face.
    figure(pages, FaceEnd, FormatByMask(face, AmountMask), TaxX + pages.printerTextWidth(label));
    figure(pages, PenaltyEnd, FormatByMask(penalty, AmountMask), FaceEnd);
    figure(pages, TotalEnd, FormatByMask(face + penalty, AmountMask), PenaltyEnd, true);
}

// The taxes whose lines the print type prints in the totals.
int taxesPrinted(PerCapitaPrintType type)
{
    int n = 0;
    // An upper bound that ignores the amounts: six for all taxes, four for the township type, two
    // for the school type.
    for (int tax = 0; tax < PerCapitaTaxCount; ++tax)
        n += printTypeIncludes(type, tax / 2) ? 1 : 0;
    return n;
}

// The lines of the page totals below their rule and empty line: "Page Totals: " and the tax lines
// beside and below it.
int totalsLineCount(const LeftForCollectionTotals& t, PerCapitaPrintType type)
{
    int n = 0;
    // Must use the same test as totalsLines, or the height reserved would differ from the lines
    // drawn.
    for (int tax = 0; tax < PerCapitaTaxCount; ++tax)
        n += t.face[tax] > Currency() && printTypeIncludes(type, tax / 2) ? 1 : 0;
    // The "Page Totals: " text takes a line even when no tax has an amount.
    return qMax(1, n);
}

// Where the page totals of that many lines begin on the printer: at 14000, or higher by what their
// last lines would reach past the printable foot of the page.
double pageTotalsTop(const ReportPages& pages, int lines)
{
    // The 2 stands for the dashed rule and the empty line under it. With a printable foot at 15000
    // and a text height of 200, six lines begin at 15000 - 8 * 200 = 13400, while one line would
    // allow 14400 and so stays at 14000.
    return qMin(PageTotalsY, pages.printableBottom() - (2 + lines) * pages.canvas().textHeight());
}

// The lines of the totals whose face is positive and whose body the print type prints; false
// when none was printed (the line stays open).
bool totalsLines(const ReportPages& pages, const LeftForCollectionTotals& t, PerCapitaPrintType type,
                 const QString& btFlag)
{
    bool any = false;
    for (int tax = 0; tax < PerCapitaTaxCount; ++tax) {
        // Totals gather every body whatever the print type, so bodies outside the type are held
        // back here.
        if (t.face[tax] <= Currency() || !printTypeIncludes(type, tax / 2))
            continue;
        amountColumns(pages, perCapitaTaxLabel(PerCapitaTax(tax), btFlag), t.face[tax], t.penalty[tax]);
        any = true;
    }
    return any;
}

void pageHeader(ReportPages& pages, const ReturnContext& ctx, PerCapitaPrintType type, QDate today)
{
    Canvas& c = pages.canvas();
    // On the preview the surface grows one printer page and the drawing runs on where it was.
    const double y = c.currentY();
    pages.startPage();
    // Puts back the position read before the page was started, so the preview continues below the
    // previous drawing.
    if (pages.isPreview())
        c.setCurrentY(y);
    c.setFontSize(10);
    c.printLine();
    // The side texts are printed first in size 8 and the titles afterwards in size 10; this height
    // lets the titles return to the same lines.
    const double top = c.currentY();
    // The county's name stays centred a blank clear of the page number; the district and collector
    // lines keep a blank clear of the titles centred on their lines. Each gives way: set smaller, then cut.
    const QString page = QStringLiteral("Page: ") + QString::number(pages.pageNumber());
    // Measured at size 8, the size it is printed in, although the font is still 10 at this point.
    const double pageX = TotalEnd - qRound(c.textWidthAt(page, 8));
    const FittedText county = fitCentredOn(pages, ctx.county.toUpper(), Left + 10500 / 2, Left, pageX);
    const double countyX = qRound((10500 - c.textWidthAt(county.text, county.fontSize)) / 2 + Left);
    // Must be measured before the font drops to 8, since the title is printed in size 10.
    const double titleX = qRound((10500 - c.textWidth(PerCapitaTitle)) / 2 + Left);
    c.setFontSize(8);
    printWithin(pages, Left, countyX,
                numberByMask(ctx.municipalityDistrict, QStringLiteral("000")) + QStringLiteral(" - ")
                    + ctx.twpBoro.left(30).leftJustified(30, QLatin1Char(' ')));
    right(c, TotalEnd, page, true);
    printWithin(pages, Left, titleX, ctx.line1);
    right(c, TotalEnd, today.toString(QStringLiteral("MM/dd/yyyy")), true);
    c.setFontSize(10);
    // Back to the top of the header, to lay the centred titles between the left and right texts
    // already printed.
    c.setCurrentY(top);
    printFittedAt(c, countyX, county);
    centred(c, PerCapitaTitle);
    centred(c, QStringLiteral("LEFT FOR COLLECTION REPORT FOR TAX YEAR ") + ctx.taxYear);
    c.setFontSize(8);
    // Each branch ends one line, so the header has the same number of lines for every print type.
    if (type == PerCapitaPrintType::TownshipOnly)
        centred(c, ctx.municipalityTitle.trimmed().toUpper());
    else if (type == PerCapitaPrintType::SchoolOnly)
        centred(c, QStringLiteral("SCHOOL"));
    else
        c.printLine();
    c.printLine();
    dashedRule(c);
    printAt(c, TaxX, QStringLiteral("PC/Occu"));
    right(c, FaceEnd, QStringLiteral("Unpaid"));
    right(c, PenaltyEnd, QStringLiteral("Unpaid"), true);
    printAt(c, Left, QStringLiteral("Name and Address"));
    printAt(c, ControlX, QStringLiteral("Control Number"));
    printAt(c, TaxX, QStringLiteral("Tax"));
    right(c, ValueEnd, QStringLiteral("Value"));
    right(c, FaceEnd, QStringLiteral("Face"));
    right(c, PenaltyEnd, QStringLiteral("Penalty"));
    right(c, TotalEnd, QStringLiteral("Total"), true);
    dashedRule(c);
}

void billLines(const ReportPages& pages, const CurrentBill& bill, const QVector<PerCapitaTaxLine>& lines)
{
    Canvas& c = pages.canvas();
    const BillRecord& address = bill.addressRow();
    QStringList addressLines;
    // A blank address line is left out and the city line moves up, which leaves between one and
    // three lines.
    for (const char* f : {"Addr1", "Addr2"})
        if (!address.text(f).trimmed().isEmpty())
            addressLines << address.text(f);
    addressLines << address.text("City").trimmed() + QStringLiteral(", ") + address.text("State")
                        + QStringLiteral(".  ") + address.text("ZipCode") + QLatin1Char(' ') + address.text("ZipCode2");
    // One occupation value for the whole bill, repeated beside each tax line, per capita lines
    // included.
    const QString value = FormatByMask(bill.amountRow().number("OccuValue"), QStringLiteral("###,###,##0"));
    const auto taxColumns = [&](const PerCapitaTaxLine& t) {
        printAt(c, TaxX, t.label);
        right(c, ValueEnd, value);
        figure(pages, FaceEnd, FormatByMask(t.face, AmountMask), ValueEnd);
        figure(pages, PenaltyEnd, FormatByMask(t.penalty, AmountMask), FaceEnd);
        figure(pages, TotalEnd, FormatByMask(t.face + t.penalty, AmountMask), PenaltyEnd, true);
    };
    // The name keeps a blank clear of the control number rather than run into it: set smaller, then cut.
    printFittedAt(c, Left, fitShortOf(pages, address.text("Name"), Left, ControlX), false);
    printAt(c, ControlX, numberByMask(bill.master.text("District"), QStringLiteral("000")) + QLatin1Char('-')
                             + bill.master.text("Control"));
    // The first tax shares the name's line. A bill that passed perCapitaListed has at least one
    // line, because a positive sum needs a positive face.
    if (lines.isEmpty())
        c.printLine();
    else
        taxColumns(lines[0]);
    // The address lines give way short of the tax columns beside them: set smaller, then cut.
    for (int i = 1; i <= 3; ++i) {
        printFittedAt(c, Left, fitShortOf(pages, addressLines.value(i - 1), Left, TaxX), false);
        if (i < lines.size())
            taxColumns(lines[i]);
        else
            c.printLine();
    }
    // A fifth or sixth tax goes on further lines in the same columns.
    for (int i = 4; i < lines.size(); ++i)
        taxColumns(lines[i]);
    c.printLine();
}

void pageTotals(ReportPages& pages, LeftForCollectionTotals& t, PerCapitaPrintType type, const QString& btFlag)
{
    Canvas& c = pages.canvas();
    // The preview lets the totals follow the last bill after an empty line; the printer sets them
    // at the foot, at a height that depends on how many tax lines they have.
    if (pages.isPreview())
        c.printLine();
    else
        c.setCurrentY(pageTotalsTop(pages, totalsLineCount(t, type)));
    dashedRule(c);
    c.printLine();
    printAt(c, Left, QStringLiteral("Page Totals: ") + QString::number(t.BillCount));
    totalsLines(pages, t, type, btFlag);
    // Cleared only after drawing, so the same object starts the next page from zero.
    t = LeftForCollectionTotals();
}

void districtTotals(const ReportPages& pages, const LeftForCollectionTotals& t, PerCapitaPrintType type,
                    const QString& btFlag)
{
    Canvas& c = pages.canvas();
    c.printLine();
    printAt(c, Left, QStringLiteral("District Totals: ") + QString::number(t.BillCount));
    totalsLines(pages, t, type, btFlag);
    for (int i = 0; i < 15; ++i)
        c.printLine();

    const bool all = type == PerCapitaPrintType::AllTaxes;
    // The report reads any other flag as a township.
    const QString municipality = municipalityWord(btFlag, QStringLiteral("Township"));
    struct Column
    {
        QString heading;
        double end;
        bool shown;
        Currency face, penalty;
    };
    std::array<Column, 4> columns{{
        {QStringLiteral("County"), 4000, all, t.face[0] + t.face[1], t.penalty[0] + t.penalty[1]},
        {municipality, 6000, type != PerCapitaPrintType::SchoolOnly, t.face[2] + t.face[3],
         t.penalty[2] + t.penalty[3]},
        {QStringLiteral("School"), 8000, type != PerCapitaPrintType::TownshipOnly, t.face[4] + t.face[5],
         t.penalty[4] + t.penalty[5]},
        {QStringLiteral("Totals"), 10000, all, {}, {}},
    }};
    // The fourth column is the sum of the three bodies, taken before any column is drawn; it is
    // shown only for all taxes.
    for (int i = 0; i < 3; ++i) {
        columns[3].face = columns[3].face + columns[i].face;
        columns[3].penalty = columns[3].penalty + columns[i].penalty;
    }
    for (const Column& col : columns)
        if (col.shown)
            right(c, col.end, col.heading);
    c.printLine();
    c.printLine();
    // Each figure keeps clear of the column before it (the labels end at 2000).
    const auto row = [&](const QString& label, const std::function<QString(const Column&)>& text) {
        if (!label.isEmpty())
            right(c, 2000, label);
        // Advances over shown columns only. For the school type the single column ending at 8000
        // may use the room from 2000 on.
        double before = 2000;
        for (const Column& col : columns)
            if (col.shown) {
                figure(pages, col.end, text(col), before);
                before = col.end;
            }
        c.printLine();
    };
    row(QStringLiteral("Face:"), [](const Column& col) { return FormatByMask(col.face, AmountMask); });
    row(QStringLiteral("Penalty:"), [](const Column& col) { return FormatByMask(col.penalty, AmountMask); });
    row(QString(), [](const Column&) { return QStringLiteral("--------------------"); });
    row(QStringLiteral("Totals:"), [](const Column& col) { return FormatByMask(col.face + col.penalty, AmountMask); });
}

} // namespace

// Chooses by pay flag alone; the amounts are tested later by perCapitaListed, so rows with nothing
// owed still reach the walk.
QString perCapitaSelectionSql(PerCapitaPrintType type)
{
    using ColumnCheck::blankSql;
    const QString county = blankSql(QStringLiteral("CPayFlag")), municipal = blankSql(QStringLiteral("TPayFlag")),
                  school = blankSql(QStringLiteral("SPayFlag"));
    switch (type) {
    case PerCapitaPrintType::TownshipOnly:
        return QStringLiteral("Select * from PCMaster where %1 or %2 Order by Name, BillNo").arg(county, municipal);
    case PerCapitaPrintType::SchoolOnly:
        return QStringLiteral("Select * from PCMaster where %1 Order by Name, BillNo").arg(school);
    case PerCapitaPrintType::AllTaxes:
        break;
    }
    return QStringLiteral("Select * from PCMaster where %1 or %2 or %3 Order by Name, BillNo").arg(county, municipal, school);
}

// Body 2 is the school. The township type takes in the county as well, since both bodies 0 and 1
// pass.
bool printTypeIncludes(PerCapitaPrintType type, int body)
{
    switch (type) {
    case PerCapitaPrintType::TownshipOnly:
        return body != 2;
    case PerCapitaPrintType::SchoolOnly:
        return body == 2;
    case PerCapitaPrintType::AllTaxes:
        break;
    }
    return true;
}

// A body counts as unpaid when its flag is blank, neither of its two faces is null, and the faces
// add up to more than zero. Faces of 5.00 and 0.00 qualify; 0.00 and 0.00 do not.
bool perCapitaBodyUnpaid(const BillRecord& m, const BillRecord& a, int body)
{
    const char* pc = Taxes[2 * body].face;
    const char* occ = Taxes[2 * body + 1].face;
    if (!flagBlank(m, PayFlags[body]) || a.value(QLatin1String(pc)).isNull() || a.value(QLatin1String(occ)).isNull())
        return false;
    return money(a, pc) + money(a, occ) > Currency();
}

// One unpaid body within the print type is enough to list the bill.
bool perCapitaListed(const BillRecord& m, const BillRecord& a, PerCapitaPrintType type)
{
    for (int body = 0; body < 3; ++body)
        if (printTypeIncludes(type, body) && perCapitaBodyUnpaid(m, a, body))
            return true;
    return false;
}

// Counts the bill on every call, so the caller must have decided that it is listed. Amounts are
// added for all unpaid bodies without regard to the print type, which is applied when the totals
// are printed.
void AddBillToTotals(LeftForCollectionTotals& t, const BillRecord& m, const BillRecord& a)
{
    ++t.BillCount;
    for (int body = 0; body < 3; ++body) {
        if (!perCapitaBodyUnpaid(m, a, body))
            continue;
        for (int tax = 2 * body; tax < 2 * body + 2; ++tax) {
            t.face[tax] = t.face[tax] + money(a, Taxes[tax].face);
            // Adds only the part above the face: a stored 11.00 with a face of 10.00 adds 1.00,
            // and face plus penalty gives 11.00 again in the total column.
            t.penalty[tax] = t.penalty[tax] + money(a, Taxes[tax].penalty) - money(a, Taxes[tax].face);
        }
    }
}

QString perCapitaTaxLabel(PerCapitaTax tax, const QString& btFlag)
{
    // The report reads any other flag as a township.
    const QString bodies[3] = {QStringLiteral("County"), municipalityAbbreviation(btFlag, QStringLiteral("Twp")),
                               QStringLiteral("School")};
    // Tax 3, for example, gives body 1 and remainder 1: the municipality's abbreviation followed
    // by " Occ".
    return bodies[tax / 2] + (tax % 2 == 0 ? QStringLiteral(" P/C") : QStringLiteral(" Occ"));
}

QVector<PerCapitaTaxLine> perCapitaTaxLines(const BillRecord& m, const BillRecord& a, PerCapitaPrintType type,
                                            const QString& btFlag)
{
    QVector<PerCapitaTaxLine> lines;
    for (int body = 0; body < 3; ++body) {
        if (!flagBlank(m, PayFlags[body]) || !printTypeIncludes(type, body))
            continue;
        for (int tax = 2 * body; tax < 2 * body + 2; ++tax) {
            const Currency face = money(a, Taxes[tax].face);
            // Each tax is tested by itself, so a body with only one positive face yields one line,
            // not two.
            if (a.value(QLatin1String(Taxes[tax].face)).isNull() || face <= Currency())
                continue;
            lines.push_back({perCapitaTaxLabel(PerCapitaTax(tax), btFlag), face, money(a, Taxes[tax].penalty) - face});
        }
    }
    return lines;
}

QString drawPerCapitaReport(DatabaseConnection& db, ReportPages& pages, const ReturnContext& ctx,
                            PerCapitaPrintType type, QDate today, LeftForCollectionTotals& district,
                            const std::function<void(const BillRecord&)>& showBill)
{
    Canvas& c = pages.canvas();
    LeftForCollectionTotals page;
    // Clears whatever the caller's object held; it then grows bill by bill, so after an early
    // return it holds the bills drawn up to that point.
    district = LeftForCollectionTotals();
    Recordset rows = db.walk(perCapitaSelectionSql(type));
    // Drawn before the walk, so an empty selection still produces a headed page with zero totals.
    pageHeader(pages, ctx, type, today);
    for (; !rows.eof(); rows.moveNext()) {
        // Tested before the row is read, so a page may be closed ahead of a row that turns out not
        // to be listed.
        if (pages.pageFull(PageEndMargin)) {
            pageTotals(pages, page, type, ctx.btFlag);
            pageHeader(pages, ctx, type, today);
        }
        const BillRecord master = BillRecord::fromCurrentRow(rows);
        // The callback is optional, and it is told of each row reached, including rows that are
        // not listed afterwards.
        if (showBill)
            showBill(master);
        const CurrentBill bill = currentBillOf(db, TaxKind::PerCapita, master, BillCheckOrder::AddressFirst);
        // Stops the whole report: neither the totals of the open page nor the district page is
        // drawn. The lookup comes before the listing test, which needs its amounts, so a failed
        // lookup stops the run even for a bill that might not have been listed.
        if (!bill.found()) {
            if (pages.isPreview() && bill.status == BillLookup::IncompleteAdjustment)
                return QLatin1String(IncompleteAdjustmentChangeText);
            return bill.integrityText();
        }
        if (!perCapitaListed(master, bill.amountRow(), type))
            continue;
        const QVector<PerCapitaTaxLine> lines = perCapitaTaxLines(master, bill.amountRow(), type, ctx.btFlag);
        // A block of five or six tax lines that would reach into page totals raised to fit the page
        // begins the next page instead.
        if (!pages.isPreview()
            && c.currentY() + qMax(4, int(lines.size())) * c.textHeight() > pageTotalsTop(pages, taxesPrinted(type))) {
            // The test above assumes the most tax lines this print type can have. The totals drawn
            // later have that many or fewer, so they begin at that height or lower and stay clear
            // of the bill.
            pageTotals(pages, page, type, ctx.btFlag);
            pageHeader(pages, ctx, type, today);
        }
        billLines(pages, bill, lines);
        // Added after any page change, so a bill moved to the next page is counted there and not
        // in the totals just printed.
        AddBillToTotals(page, master, bill.amountRow());
        AddBillToTotals(district, master, bill.amountRow());
    }
    pageTotals(pages, page, type, ctx.btFlag);
    // District totals get a headed page of their own, after the last page's totals have been
    // closed.
    pageHeader(pages, ctx, type, today);
    districtTotals(pages, district, type, ctx.btFlag);
    return {};
}
