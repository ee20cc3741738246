/*
 * Reads the real estate adjustment sections and draws them page by page. The three section readers
 * hand the work to shared templates, described to them by a small struct of table names, and
 * return plain values. drawAdjustmentSection then writes a page header, the bill blocks and the
 * totals, measuring each piece before printing it so that it is not split over two pages. The
 * printing routines rely on the font the page header leaves behind, and the height functions count
 * the very lines the printing routines write, so a change to one side needs the same change on the
 * other.
 */
#include "reports/AdjustmentReport.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "common/Municipality.h"
#include "common/Text.h"
#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "db/InstallationRows.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SpecialTaxes.h"
#include "payments/ReceivePayment.h"
#include "reports/AdjustmentSections.h"

#include <iterator>

namespace {

const QString AssessmentMask = QStringLiteral("#,###,###,##0");
const QString AmountMask = QStringLiteral("$#,###,##0.00");

using adjustment_sections::fixed;

Currency money(const BillRecord& row, const char* column)
{
    return amountIn(row, QLatin1String(column));
}

struct RealEstateAdjustments
{
    using Amounts = AdjustmentAmounts;
    // The templates in adjustment_sections take this struct as their argument and find the tax
    // kind, the tables and the column texts here at compile time; it has no data of its own per
    // object.
    static constexpr TaxKind kind = TaxKind::RealEstate;
    static constexpr const char* master = "LKMaster";
    static constexpr const char* adjust = "LKAdjust";
    static constexpr const char* adds = "LKAdds";
    static constexpr const char* address = "LKAddress";
    static constexpr const char* lateBillingShare = "County + Library + C1Face";
    static constexpr bool printsAddress = false;  // the block prints the master's name
};

} // namespace

QString adjustment_sections::versionOrder(AdjustmentOrder order)
{
    // Each clause ends in BillNo, AdjNo, so bills that share a name or map number stay apart and
    // the changes of one bill come in ascending number. The leading blank lets the text be
    // appended directly to a query.
    switch (order) {
    case AdjustmentOrder::Control:
        return QStringLiteral(" order by Control, BillNo, AdjNo");
    case AdjustmentOrder::Map:
        return QStringLiteral(" order by Map3, Map4, Map5, BillNo, AdjNo");
    case AdjustmentOrder::Name:
        return QStringLiteral(" order by Name, BillNo, AdjNo");
    case AdjustmentOrder::Bill:
        break;
    }
    return QStringLiteral(" order by BillNo, AdjNo");
}

// ---- Amounts

AdjustmentAmounts AdjustmentAmounts::of(const BillRecord& row)
{
    AdjustmentAmounts a;
    a.AssLand = qint32(row.number(QStringLiteral("AssLand")));
    a.AssImpr = qint32(row.number(QStringLiteral("AssImpr")));
    a.County = money(row, "County");
    a.Library = money(row, "Library");
    a.C1Face = money(row, "C1Face");
    a.Twp = money(row, "Twp");
    a.S1Face = money(row, "S1Face");
    a.S2Face = money(row, "S2Face");
    a.S3Face = money(row, "S3Face");
    a.School = money(row, "School");
    a.Sch1Face = money(row, "Sch1Face");
    // The tax is summed here and not read from a column, so it agrees with the nine amounts that
    // are printed below it. With County 100.00, Library 10.00, School 500.00 and the rest zero,
    // Tax is 610.00.
    a.Tax = a.County + a.Library + a.C1Face + a.Twp + a.S1Face + a.S2Face + a.S3Face + a.School + a.Sch1Face;
    return a;
}

void AdjustmentAmounts::add(const AdjustmentAmounts& o)
{
    AssLand += o.AssLand;
    AssImpr += o.AssImpr;
    // Adding the Tax fields gives the same result as summing the nine totals afterwards, because
    // every Tax made by of() is already the sum of its own nine amounts.
    Tax += o.Tax;
    County += o.County;
    Library += o.Library;
    C1Face += o.C1Face;
    Twp += o.Twp;
    S1Face += o.S1Face;
    S2Face += o.S2Face;
    S3Face += o.S3Face;
    School += o.School;
    Sch1Face += o.Sch1Face;
}

QString adjustmentOrderText(AdjustmentOrder order)
{
    switch (order) {
    case AdjustmentOrder::Control:
        return QStringLiteral("Control Number Order");
    case AdjustmentOrder::Map:
        return QStringLiteral("Map Number Order");
    case AdjustmentOrder::Name:
        return QStringLiteral("Name Order");
    case AdjustmentOrder::Bill:
        break;
    }
    return QStringLiteral("Bill Number Order");
}

// ---- The sections

AdjustmentSection readAddedBills(DatabaseConnection& db, const AdjustmentCriteria& c)
{
    // This reader and the two after it differ only in the template they call; the real estate
    // tables and columns come from RealEstateAdjustments.
    return adjustment_sections::readAdded<RealEstateAdjustments>(db, c);
}

AdjustmentSection readAdjustedBills(DatabaseConnection& db, const AdjustmentCriteria& c)
{
    return adjustment_sections::readAdjusted<RealEstateAdjustments>(db, c);
}

AdjustmentSection readExoneratedBills(DatabaseConnection& db, const AdjustmentCriteria& c)
{
    return adjustment_sections::readExonerated<RealEstateAdjustments>(db, c);
}

// ---- The installation

QString adjustmentKindWord(const QString& btFlag, bool preview)
{
    const QString kind = municipalityWord(btFlag);
    return preview ? kind.toUpper() : kind;
}

AdjustmentHeading readAdjustmentHeading(DatabaseConnection& db, bool preview)
{
    const Installation inst = readInstallation(db);
    // The date, the period texts, the print order and the section title are not filled here. The
    // caller sets the first three, and drawAdjustmentSection sets the last two for each section.
    AdjustmentHeading h;
    h.district = inst.district;
    h.ward = inst.ward;
    Recordset district = openDistrictRow(db);
    // Zero stands for no interim number, and printAdjustmentPageHeader then leaves that part off
    // the title.
    h.intNo = district.eof() ? 0 : int(district.number(QStringLiteral("IntNo")));
    h.twpBoro = fixed(inst.twpBoro.text(QStringLiteral("TwpBoro")), 30);
    h.kind = fixed(adjustmentKindWord(inst.twpBoro.text(QStringLiteral("BTFlag")), preview), 8);
    // The trimming matters beyond looks: an empty name is how countyGroup and schoolGroup know
    // that there is no such tax and leave out its line.
    h.countySpecialTaxName = inst.countyRates.text(QStringLiteral("S1TaxName")).trimmed().left(10);
    h.schoolSpecialTaxName = inst.districtRates.text(QStringLiteral("S1TaxName")).trimmed().left(10);
    // Rows past the three municipal slots are not printed.
    const QVector<SpecialTaxRow> taxes =
        readSpecialTaxes(db, inst.district, inst.ward, inst.districtRates.text(QStringLiteral("TaxYear")));
    // The position is the link to the amount: name 0 labels S1Face, name 1 S2Face and name 2
    // S3Face. With fewer than three rows the remaining names stay empty.
    for (int i = 0; i < 3 && i < taxes.size(); ++i)
        h.specialTaxNames[i] = taxes[i].name.trimmed().left(10);
    return h;
}

// ---- The page header

double printHeaderCorners(ReportPages& pages, QDate today, const QString& installation, const QString& printOrder,
                          const QStringList& centred)
{
    pages.startPage();
    Canvas& c = pages.canvas();
    const double w = pages.width();
    c.setFontSize(9);
    c.setFontBold(false);
    const double top = qRound(c.currentY());
    printAt(c, 0, QStringLiteral("Date: ") + ShowDate(today), true);
    printWithin(pages, 0, centredLeft(c, centred, 12, true), installation, true);
    // Back to the first line, so that the page number stands level with the date. The second reset
    // below does the same for the titles the caller centres between the corners.
    c.setCurrentY(top);
    printEndingAt(c, w, QStringLiteral("Page: ") + FormatRightAligned(pages.pageNumber(), QStringLiteral("###0")), true);
    printEndingAt(c, w, printOrder.trimmed(), true);
    c.setCurrentY(top);
    return top;
}

void printAdjustmentPageHeader(ReportPages& pages, const AdjustmentHeading& h)
{
    Canvas& c = pages.canvas();
    const double w = pages.width();
    QString title = QStringLiteral("Levykeep Adjustment Report - County / ") + h.kind.trimmed();
    if (h.intNo != 0)
        title += QStringLiteral(" Interim #") + QString::number(h.intNo);
    const QString period =
        QStringLiteral("Transactions From ") + h.startText.trimmed() + QStringLiteral(" To ") + h.endText.trimmed();
    // Has to come first, since it starts the page and leaves y at the top line, where the title is
    // centred next.
    printHeaderCorners(pages, h.today, h.ward + h.district + QLatin1Char(' ') + h.twpBoro, h.printOrder,
                       {title, period});
    // The same 12-point bold that printHeaderCorners assumed when it kept the installation's line
    // clear of the title; another size here could make the two overlap.
    c.setFontSize(12);
    c.setFontBold(true);
    printCentredOn(c, w / 2, title, true);
    printCentredOn(c, w / 2, period, true);

    c.setFontSize(10);
    printAt(c, 0, fixed(h.sectionTitle, 16), true);

    // This size stays in force for the blocks and totals that follow, which set no size themselves
    // and are measured by it. Bold also remains on after the header, so the code that follows
    // turns it off.
    c.setFontSize(8);
    rule(c);
    c.setCurrentY(c.currentY() + 25);
    printAt(c, 0, QStringLiteral("Control #"));
    printCentredOn(c, 2100, QStringLiteral("Name"));
    printEndingAt(c, w - 7900, QStringLiteral("-----  Previous Assessment  -----"));
    printEndingAt(c, w - 4900, QStringLiteral("-----  Adjusted Assessment  -----"));
    printEndingAt(c, w - 3900, QStringLiteral("Net"));
    printEndingAt(c, w, QStringLiteral("Adjust"), true);
    printAt(c, 0, QStringLiteral("Bill #"));
    printCentredOn(c, 2100, QStringLiteral("Map #"));
    // The offsets of the seven figure headings repeat the values of ColumnEdges; moving a column
    // means changing both places.
    printEndingAt(c, w - 9900, QStringLiteral("Land"));
    printEndingAt(c, w - 8900, QStringLiteral("Impr"));
    printEndingAt(c, w - 7900, QStringLiteral("Tax"));
    printEndingAt(c, w - 6900, QStringLiteral("Land"));
    printEndingAt(c, w - 5900, QStringLiteral("Impr"));
    printEndingAt(c, w - 4900, QStringLiteral("Tax"));
    printEndingAt(c, w - 3900, QStringLiteral("Change"));
    printCentredOn(c, w - 2350, QStringLiteral("Reason"));
    printEndingAt(c, w, QStringLiteral("Date"), true);
    c.setCurrentY(c.currentY() + 25);
    rule(c);
    c.printLine();
}

// ---- The bill block

QString paidBanner(const QString& body, const QString& flag)
{
    QString paid;
    if (ColumnCheck::isCode(flag, QLatin1StringView("D")))
        paid = QStringLiteral(" Paid at Discount");
    else if (ColumnCheck::isCode(flag, QLatin1StringView("F")))
        paid = QStringLiteral(" Paid at Face");
    else if (ColumnCheck::isCode(flag, QLatin1StringView("P")))
        paid = QStringLiteral(" Paid at Penalty");
    else if (ColumnCheck::isCode(flag, QLatin1StringView("I")) && body == QLatin1String("School"))
        paid = QStringLiteral(" Installments Paid");
    else
        return QString();
    return QStringLiteral("***  ") + body + paid + QStringLiteral("  ***");
}

namespace {

// One amount line of a block or a breakdown row of the totals: label, previous, adjusted, change.
struct AmountLine
{
    QString banner;  // empty: none printed
    QString label;
    // A pointer to a member, so that one routine can take the same amount from the previous and
    // the adjusted version and subtract the two.
    Currency AdjustmentAmounts::*field;
};

QString taxLabel(const QString& name)
{
    return name.trimmed() + QLatin1Char(':');
}

// The county and municipal group's lines (special taxes only where named) and the school group's.
QVector<AmountLine> countyGroup(const AdjustmentHeading& h, const QString& countyBanner, const QString& twpBanner)
{
    // County, library and municipality are always listed, so the group has at least three lines. A
    // county special tax and two named municipal ones make it six. The counting functions call
    // this with empty banners, as these do not alter the number of lines.
    QVector<AmountLine> lines{{countyBanner, QStringLiteral("COUNTY:"), &AdjustmentAmounts::County},
                              {QString(), QStringLiteral("LIBRARY:"), &AdjustmentAmounts::Library}};
    if (!h.countySpecialTaxName.trimmed().isEmpty())
        lines.push_back({QString(), taxLabel(h.countySpecialTaxName), &AdjustmentAmounts::C1Face});
    lines.push_back({twpBanner, taxLabel(h.kind.toUpper()), &AdjustmentAmounts::Twp});
    // Name and amount are paired by index, so an empty name in the middle drops its own line
    // without shifting the amounts of the others.
    Currency AdjustmentAmounts::*const special[] = {&AdjustmentAmounts::S1Face, &AdjustmentAmounts::S2Face,
                                                    &AdjustmentAmounts::S3Face};
    for (int i = 0; i < 3; ++i)
        if (!h.specialTaxNames[i].trimmed().isEmpty())
            lines.push_back({QString(), taxLabel(h.specialTaxNames[i]), special[i]});
    return lines;
}

QVector<AmountLine> schoolGroup(const AdjustmentHeading& h, const QString& schoolBanner)
{
    QVector<AmountLine> lines{{schoolBanner, QStringLiteral("SCHOOL:"), &AdjustmentAmounts::School}};
    if (!h.schoolSpecialTaxName.trimmed().isEmpty())
        lines.push_back({QString(), taxLabel(h.schoolSpecialTaxName), &AdjustmentAmounts::Sch1Face});
    return lines;
}

bool countyGroupChanged(const AdjustmentEntry& e)
{
    // Compares amount by amount and not the sums, so a shift between bodies is noticed too: County
    // going from 100.00 to 90.00 while Library goes from 10.00 to 20.00 leaves the tax equal, yet
    // counts as a change.
    const AdjustmentAmounts& p = e.previous;
    const AdjustmentAmounts& a = e.adjusted;
    return p.County != a.County || p.Library != a.Library || p.C1Face != a.C1Face || p.Twp != a.Twp ||
           p.S1Face != a.S1Face || p.S2Face != a.S2Face || p.S3Face != a.S3Face;
}

bool schoolGroupChanged(const AdjustmentEntry& e)
{
    return e.previous.School != e.adjusted.School || e.previous.Sch1Face != e.adjusted.Sch1Face;
}

// The figure columns' right edges, from the right edge W: the previous land, improvements and tax,
// the adjusted three, the net change.
constexpr double ColumnEdges[] = {9900, 8900, 7900, 6900, 5900, 4900, 3900};

// The figures of a block's first line or of the totals line, each ending at its column's edge and
// keeping a blank clear of the edge before it (the first of what ends at left), set smaller where a
// year's figure would reach it.
void printColumnFigures(ReportPages& pages, const AdjustmentAmounts& previous, const AdjustmentAmounts& adjusted,
                        double left)
{
    const double w = pages.width();
    const QString figures[] = {
        FormatRightAligned(previous.AssLand, AssessmentMask), FormatRightAligned(previous.AssImpr, AssessmentMask),
        FormatRightAligned(previous.Tax, AmountMask),         FormatRightAligned(adjusted.AssLand, AssessmentMask),
        FormatRightAligned(adjusted.AssImpr, AssessmentMask), FormatRightAligned(adjusted.Tax, AmountMask),
        FormatRightAligned(adjusted.Tax - previous.Tax, AmountMask),
    };
    // Each figure is bounded at the left by the edge of the column before it: the previous tax
    // ends at w - 7900 and may reach back to w - 8900. The first column has no such neighbour and
    // uses the caller's left, which is 900 for a block and the end of the count text for the
    // totals.
    for (int i = 0; i < int(std::size(ColumnEdges)); ++i)
        printFigureEndingAt(pages, w - ColumnEdges[i], figures[i], i == 0 ? left : w - ColumnEdges[i - 1]);
}

void printAmountLine(ReportPages& pages, const AmountLine& line, const AdjustmentAmounts& previous,
                     const AdjustmentAmounts& adjusted)
{
    Canvas& c = pages.canvas();
    const double w = c.scaleWidth();
    if (!line.banner.isEmpty())
        printAt(c, 900, fixed(line.banner, 40));
    // The label ends where the space of the first figure begins, as w - 10900 is also the left
    // limit passed for the previous amount.
    printEndingAt(c, w - 10900, line.label);
    printFigureEndingAt(pages, w - 7900, FormatRightAligned(previous.*line.field, AmountMask), w - 10900);
    printFigureEndingAt(pages, w - 4900, FormatRightAligned(adjusted.*line.field, AmountMask), w - 7900);
    // The change is adjusted less previous, so a reduction from 500.00 to 450.00 is minus 50.00.
    // Only this last figure ends the line; the others must leave it open.
    printFigureEndingAt(pages, w - 3900, FormatRightAligned(adjusted.*line.field - previous.*line.field, AmountMask),
                        w - 4900, true);
}

int detailAmountLines(const AdjustmentHeading& h, const AdjustmentEntry& e)
{
    // Uses the same tests and groups as printAdjustmentDetail, which keeps the measured height
    // equal to what is printed. Four county lines and an unchanged school give 4, and a change of
    // assessment alone gives 0.
    int n = 0;
    if (countyGroupChanged(e))
        n += int(countyGroup(h, QString(), QString()).size());
    if (schoolGroupChanged(e))
        n += int(schoolGroup(h, QString()).size());
    return n;
}

int totalsRows(const AdjustmentHeading& h)
{
    // The totals list both groups whether or not anything in them changed, so this count depends
    // on the named special taxes alone.
    return int(countyGroup(h, QString(), QString()).size() + schoolGroup(h, QString()).size());
}

} // namespace

void printAdjustmentDetail(ReportPages& pages, const AdjustmentHeading& h, const AdjustmentEntry& e)
{
    Canvas& c = pages.canvas();
    const double w = pages.width();
    c.setFontBold(false);
    const BillRecord& m = e.master;
    // The pay flags come from the master row, so the banners tell how the bill stands there and
    // not in either of the two versions compared.
    const QString countyBanner = paidBanner(QStringLiteral("County"), m.text(QStringLiteral("CPayFlag")));
    const QString twpBanner = paidBanner(QStringLiteral("Township"), m.text(QStringLiteral("TPayFlag")));
    const QString schoolBanner = paidBanner(QStringLiteral("School"), m.text(QStringLiteral("SPayFlag")));

    // The name and the reason keep a blank clear of the text that follows them, as the printed
    // line measures it, rather than run on under the land figure or the date.
    const QString previousLand = FormatRightAligned(e.previous.AssLand, AssessmentMask);
    // Printer widths are used even for the preview, so a long name or reason is cut at the same
    // character there as on paper.
    const double landX = pages.printerWidth() - 9900 - pages.printerTextWidth(previousLand);
    const double dateX = pages.printerWidth() - pages.printerTextWidth(e.dateText);
    printAt(c, 0, m.text(QStringLiteral("Control")));
    printFittedAt(c, 900, fitShortOf(pages, m.text(QStringLiteral("Name")).trimmed(), 900, landX), false);
    printColumnFigures(pages, e.previous, e.adjusted, 900);
    printFittedAt(c, w - 3700, fitShortOf(pages, e.reason.trimmed(), pages.printerWidth() - 3700, dateX), false);
    printEndingAt(c, w, e.dateText, true);

    QString billNo = m.text(QStringLiteral("BillNo")).trimmed();
    // Change 2 of bill 1234 is printed as 1234-2; change number 0 leaves the bare bill number.
    if (e.adjNo != 0)
        billNo += QLatin1Char('-') + QString::number(e.adjNo);
    printAt(c, 0, billNo);
    printAt(c, 900, NullToText(m.value(QStringLiteral("Map"))).toString().trimmed(), true);
    c.printLine();

    // A group is printed whole or not at all: one changed amount brings in all lines of its group,
    // including those with a zero change.
    if (countyGroupChanged(e))
        for (const AmountLine& line : countyGroup(h, countyBanner, twpBanner))
            printAmountLine(pages, line, e.previous, e.adjusted);
    if (schoolGroupChanged(e))
        for (const AmountLine& line : schoolGroup(h, schoolBanner))
            printAmountLine(pages, line, e.previous, e.adjusted);

    c.printLine();
    rule(c);
    c.printLine();
}

double adjustmentDetailHeight(const Canvas& c, const AdjustmentHeading& h, const AdjustmentEntry& e)
{
    // The five are the name line, the bill line, the blank after them and the two line feeds
    // around the closing rule. With three county lines and no school change the block takes 8 text
    // heights. The canvas must already be in the block's font, since textHeight follows the
    // current one.
    return (5 + detailAmountLines(h, e)) * c.textHeight();
}

void printAdjustmentTotals(ReportPages& pages, const AdjustmentHeading& h, const AdjustmentSection& s)
{
    Canvas& c = pages.canvas();
    const AdjustmentAmounts& p = s.previousTotals;
    const AdjustmentAmounts& a = s.adjustedTotals;
    c.setFontBold(false);
    const QString count = QStringLiteral("Total Transactions: ") +
                          FormatRightAligned(qint64(s.entries.size()), QStringLiteral("###,##0"));
    printAt(c, 900, count);
    // The count text may widen with the number of entries, so its measured end is the limit for
    // the first figure.
    printColumnFigures(pages, p, a, 900 + pages.printerTextWidth(count));
    // The first call ends the line of the count and figures, the next two leave blank lines before
    // the breakdown.
    c.printLine();
    c.printLine();
    c.printLine();
    QVector<AmountLine> rows = countyGroup(h, QString(), QString());
    rows += schoolGroup(h, QString());
    for (const AmountLine& row : rows)
        printAmountLine(pages, row, p, a);
}

double adjustmentTotalsHeight(const Canvas& c, const AdjustmentHeading& h)
{
    // The three line feeds after the count plus one line per row: without special taxes that is 3
    // + 4, or 7 text heights.
    return (3 + totalsRows(h)) * c.textHeight();
}

// ---- The sections on the pages

void drawAdjustmentSection(ReportPages& pages, AdjustmentHeading& h, const AdjustmentSection& s,
                           const std::function<void(const AdjustmentEntry&)>& progress)
{
    // Set before the test for an empty section, so that a run in which all sections are empty
    // still has the last one's texts for the page drawNoAdjustmentsFound prints.
    h.printOrder = s.orderText;
    h.sectionTitle = s.title;
    if (s.entries.isEmpty())
        return;
    // Starts a page of its own for the section, whatever room the previous section left.
    printAdjustmentPageHeader(pages, h);
    Canvas& c = pages.canvas();
    for (const AdjustmentEntry& e : s.entries) {
        // An empty function is allowed and means no progress display.
        if (progress)
            progress(e);
        // The block's height is measured in its own (8-point, regular) font.
        c.setFontBold(false);
        // Two separate reasons for a new page: the page has run into its margin, or this block
        // would not fit whole. The header is printed once and the block follows without a second
        // test.
        if (pages.pageFull(AdjustmentPageMargin) || !pages.fits(adjustmentDetailHeight(c, h, e)))
            printAdjustmentPageHeader(pages, h);
        printAdjustmentDetail(pages, h, e);
    }
    c.setFontBold(false);
    // Only the printable bottom is tested here, not the page-full margin, so totals that still fit
    // stay under the last block.
    if (!pages.fits(adjustmentTotalsHeight(c, h)))
        printAdjustmentPageHeader(pages, h);
    printAdjustmentTotals(pages, h, s);
}

void drawNoAdjustmentsFound(ReportPages& pages, const AdjustmentHeading& h)
{
    printAdjustmentPageHeader(pages, h);
    Canvas& c = pages.canvas();
    c.printLine();
    const QString text = QStringLiteral("***  NO ADJUSTMENTS FOUND  ***");
    if (pages.isPreview())
        printCentred(c, text, true);
    else
        printAt(c, 0, blanks(67) + text, true);
}
