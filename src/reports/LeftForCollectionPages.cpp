/*
 * Draws the year-end returns of unpaid taxes, on the printer or on one growing preview surface:
 * pages with a fixed grid of bill boxes, a totals row and, for the real estate return, a
 * certification. drawReturn runs the whole; a ReturnRules record supplies what differs between the
 * two returns (selection, tests, amounts, totals), and a ReturnStyle the measures of the surface.
 * The drawing functions hand positions on through ReturnLayout: the page header sets the grid and
 * the first bill's place, each bill line moves that place down, and the totals go to the grid's
 * bottom. They therefore have to be called in that order.
 */
#include "reports/LeftForCollectionPages.h"

#include "common/Format.h"
#include "common/Text.h"
#include "printing/PreviewCanvas.h"
#include "printing/ReportFrame.h"
#include "db/DatabaseConnection.h"
#include "db/Recordset.h"

namespace {

// The fourteen columns of the grid, twips from the left margin.
constexpr double GridWidth = 17400;
// The widths add up to GridWidth, and the column ends below derive from them. The first three
// boxes take 8100 twips, so the first tax box runs from 8100 to 9100 and its figures end at 9075;
// the total's box starts at 16400. A changed width has to be carried into all of these constants.
constexpr double BoxWidths[] = {3900, 3000, 1200, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 150, 150, 1000};
// Right ends (25 inside) of the eight tax columns and of the total.
constexpr double TaxColumnEnds[8] = {9075, 10075, 11075, 12075, 13075, 14075, 15075, 16075};
constexpr double TotalColumnEnd = 17375;
constexpr double HeadingRowHeight = 400;

const QString AmountMask = QStringLiteral("#,###,###.00");
const QString CertificationMask = QStringLiteral("$###,###,###.00");

// Measures at another size and puts the old one back, so it can stand in one expression with a
// plain textHeight() whichever of the two is evaluated first.
double lineHeightAt(Canvas& c, double points)
{
    const double kept = c.fontSize();
    c.setFontSize(points);
    const double h = c.textHeight();
    c.setFontSize(kept);
    return h;
}

// A row of the fourteen boxes from the left margin; the position ends at the last box's far corner.
void drawBoxRow(Canvas& c, double leftMargin, double top, double height)
{
    double x = leftMargin;
    for (double w : BoxWidths) {
        c.box(x, top, x + w, top + height);
        x += w;
    }
}

// The eight tax columns in the order of the grid, from a bill's amounts.
std::array<Currency, 8> columnsOf(const std::array<Currency, ComponentCount>& a)
{
    // The same order as ReturnTotals::taxRow, because both pass through drawAmountRow and stand
    // under the same headings.
    return {a[County], a[C1], a[Library], a[School], a[Twp], a[S1], a[S2], a[S3]};
}

// The inside of the left line of the 1000-twip box whose figures end at end, 25 twips short of its
// right line: the box begins 975 twips before end, and half of the current line width lies inside it.
double boxLeftOf(const Canvas& c, double end)
{
    return end - (1000 - 25 - c.drawWidth() * c.twipsPerPixelX() / 2);
}

// A label and the eight columns with their total, ending the line. The county special tax shows
// a negative amount; the other columns only positive ones, though every amount counts in the total.
// Each figure keeps a blank clear of its box's left line (boxLeftOf), set smaller where it would
// reach it.
void drawAmountRow(const ReportPages& pages, double labelX, double leftMargin, const QString& label,
                   const std::array<Currency, 8>& values)
{
    Canvas& c = pages.canvas();
    printAt(c, labelX, label);
    Currency total;
    for (int i = 0; i < 8; ++i) {
        total = total + values[i];
        const bool shown = i == 1 ? !values[i].isZero() : values[i] > Currency();
        const double end = leftMargin + TaxColumnEnds[i];
        if (shown)
            printFigureEndingAt(pages, end, FormatByMask(values[i], AmountMask), boxLeftOf(c, end));
    }
    const double end = leftMargin + TotalColumnEnd;
    printFigureEndingAt(pages, end, FormatByMask(total, AmountMask), boxLeftOf(c, end), true);
}

QString millage(double mills)
{
    return FormatByMask(mills, QStringLiteral("###.00#"));
}

// The heading row's texts and the ten bill boxes.
void drawColumnHeadings(const ReportPages& pages, const ReturnStyle& s, const ReturnContext& ctx, ReturnLayout& l)
{
    Canvas& c = pages.canvas();
    const double lm = s.leftMargin;
    // On the printer the grid starts at a fixed 700 twips below the top margin, whatever the
    // header lines took; on the preview it follows straight after them.
    l.lineY = s.preview ? c.currentY() : s.topMargin + 700;
    c.setCurrentY(l.lineY);
    // Has to come before the boxes and before any figure, since boxLeftOf reckons with the line
    // width in force.
    if (s.setLineWidth)
        c.setDrawWidth(3);
    drawBoxRow(c, lm, l.lineY, HeadingRowHeight);
    l.nextLineY = c.currentY();

    c.setCurrentY(l.lineY + 25);
    const double line1 = c.currentY();
    // An empty line printed only to learn where the second heading line begins; left and right
    // then jump between the two heights.
    c.printLine();
    const double line2 = c.currentY();
    const auto left = [&](double x, const QString& first, const QString& second) {
        c.setCurrentY(line1);
        printAt(c, lm + x, first, true);
        if (!second.isEmpty()) {
            c.setCurrentY(line2);
            printAt(c, lm + x, second, true);
        }
    };
    // A tax's name gives way inside its box: set smaller, then cut.
    const auto right = [&](double end, const QString& first, const QString& second) {
        c.setCurrentY(line1);
        printEndingWithin(pages, lm + end, boxLeftOf(c, lm + end), first, true);
        if (!second.isEmpty()) {
            c.setCurrentY(line2);
            printEndingAt(c, lm + end, second, true);
        }
    };
    left(25, QStringLiteral("District - Parcel #"), QStringLiteral("Owner"));
    left(3925, QStringLiteral("Description"), QStringLiteral("Of Property"));
    left(6925, QStringLiteral("Millage"), QString());
    // A tax without a rate leaves its heading empty but keeps its column, so the figures of the
    // others do not shift.
    if (ctx.countyMill != 0)
        right(TaxColumnEnds[0], QStringLiteral("County R/E"), millage(ctx.countyMill));
    if (ctx.countySpecialMill != 0)
        right(TaxColumnEnds[1], ProperCase(ctx.countySpecialTaxName).trimmed(), millage(ctx.countySpecialMill));
    if (ctx.libraryMill != 0)
        right(TaxColumnEnds[2], QStringLiteral("Library"), millage(ctx.libraryMill));
    if (ctx.schoolMill != 0)
        right(TaxColumnEnds[3], QStringLiteral("School R/E"), millage(ctx.schoolMill));
    if (ctx.municipalMill != 0)
        right(TaxColumnEnds[4], ctx.municipalityAbbrev.trimmed() + QStringLiteral(" R/E"), millage(ctx.municipalMill));
    for (int n = 1; n <= 3; ++n) {
        const QString name = ctx.specialTaxNames[n];
        if (name.trimmed().isEmpty())
            continue;
        // On the real estate return of this district the third special tax is not taken into the
        // bill lines, so its column goes without a heading; the street-light return, which shows
        // nothing else, asks for it by its style.
        if (n == 3 && !s.headThirdSpecialTaxAlways && ctx.rateDistrict == QLatin1String("39"))
            continue;
        const double mills = ctx.specialTaxMills[n];
        // Special tax 1 stands at index 5, just after the municipal column at index 4. A name
        // without a positive rate is printed alone.
        right(TaxColumnEnds[4 + n], ProperCase(name).trimmed(), mills > 0 ? millage(mills) : QString());
    }
    right(TotalColumnEnd, QStringLiteral("Total"), QString());

    c.setCurrentY(l.nextLineY);
    l.lineY = c.currentY();
    // All boxes of the page are drawn before any bill, so a page with few bills still has its full
    // grid and gridBottomY is known for the totals.
    for (int row = 0; row < BillsPerPage; ++row) {
        drawBoxRow(c, lm, l.lineY, s.boxHeight);
        l.lineY = c.currentY();
    }
    l.gridBottomY = c.currentY();
    // The first bill's text starts 30 twips below the heading row.
    l.nextLineY += 30;
    c.setCurrentY(l.nextLineY);
}

// The surface of a preview, which the report grows itself.
PreviewCanvas& surfaceOf(ReportPages& pages)
{
    // The cast throws std::bad_cast on any other canvas, so this may be called only where the
    // style says preview.
    return dynamic_cast<PreviewCanvas&>(pages.canvas());
}

} // namespace

// The printer keeps the defaults of ReturnStyle; only the preview changes measures, and it leaves
// the line width as it finds it.
ReturnStyle realEstateReturnStyle(bool preview)
{
    ReturnStyle s;
    if (preview) {
        s.leftMargin = 1000;
        s.boxHeight = 1110;
        s.setLineWidth = false;
        s.preview = true;
    }
    return s;
}

// The same measures as the real estate return; only the third special tax's heading and the way
// the preview grows differ.
ReturnStyle streetLightReturnStyle(bool preview)
{
    ReturnStyle s = realEstateReturnStyle(preview);
    s.headThirdSpecialTaxAlways = true;
    s.previewGrowsByPrinterPage = true;
    return s;
}

// Starts a page, draws its header, headings and empty grid, and sets the count of bills to zero.
// It leaves nextLineY at the first bill's place and the font at 8 point.
void drawReturnPageHeader(ReportPages& pages, const ReturnStyle& s, const ReturnContext& ctx, QDate today,
                          ReturnLayout& l)
{
    Canvas& c = pages.canvas();
    if (!s.preview) {
        pages.startPage();
        c.setCurrentY(s.topMargin);
    } else {
        // The page runs on two lines below the drawing before it; the surface grows by its height.
        PreviewCanvas& surface = surfaceOf(pages);
        // Kept from before startPage and set again after it, so the header follows the drawing
        // above wherever startPage leaves the position.
        const double y = c.currentY();
        const bool first = pages.firstPage();
        // Here the surface is enlarged by a printer page once, on the first page; for later pages
        // only the page step is handed over.
        if (s.previewGrowsByPrinterPage) {
            const double height = pages.printer().pageHeight();
            if (first)
                surface.setSurfaceSize(surface.surfaceWidth(), surface.surfaceHeight() + height);
            surface.setPageStep(height);
        } else {
            // Adds up what the page will draw: the two empty lines, the 12 point title, the gap of
            // 50, the 10 point district line, the heading row and the bill boxes. A line added to
            // the header has to be added here as well.
            const double height = 2 * c.textHeight() + lineHeightAt(c, 12) + 50 + lineHeightAt(c, 10)
                                  + HeadingRowHeight + BillsPerPage * s.boxHeight;
            surface.setSurfaceSize(surface.surfaceWidth(), first ? y + height : y);
            surface.setPageStep(height);
        }
        pages.startPage();
        c.setCurrentY(y);
        c.printLine();
        c.printLine();
    }
    const double lm = s.leftMargin;
    l.lineY = c.currentY();
    c.setFontSize(9);
    printAt(c, lm, QStringLiteral("For Tax Year ") + ctx.taxYear);
    // The end of the year's text and the start of the date are both taken at 9 point, before the
    // size changes; they are the limits the title must stay between.
    const double yearEnd = c.currentX();
    const QString datePage = QStringLiteral("Date: ") + today.toString(QStringLiteral("MM/dd/yyyy"))
                             + QStringLiteral(" Page: ") + QString::number(pages.pageNumber());
    const double datePageX = lm + GridWidth - c.textWidth(datePage);
    printEndingAt(c, lm + GridWidth, datePage, true);
    // Back to the height of the tax year line, so that the title shares it with both corners.
    c.setCurrentY(l.lineY);
    c.setFontSize(12);
    // The county's title stays centred between the two corners, a blank clear of each.
    const FittedText title = fitCentredOn(pages, QStringLiteral("Return Of Uncollected Taxes - ") + ctx.county.trimmed(),
                                          lm + GridWidth / 2, yearEnd, datePageX);
    // Centred by the width at the size the title was fitted to, which may be smaller than 12
    // point; the plain textWidth would put a shrunk title too far left.
    printFittedAt(c, lm + qRound(GridWidth / 2 - c.textWidthAt(title.text, title.fontSize) / 2), title);
    c.setCurrentY(c.currentY() + 50);
    c.setFontSize(10);
    const QString district =
        numberByMask(ctx.municipalityDistrict, QStringLiteral("000")) + QStringLiteral(" - ") + ctx.twpBoro;
    // Measured while the font is at 10 point, the size the line is printed in; the collector's
    // text before it is set at 9.
    const double districtX = lm + qRound(GridWidth / 2 - c.textWidth(district) / 2);
    // The collector's line keeps a blank clear of the centred district line.
    c.setFontSize(9);
    printWithin(pages, lm, districtX, QStringLiteral("Collector: ") + ctx.line1);
    c.setFontSize(10);
    printAt(c, districtX, district, true);
    c.setFontSize(8);
    drawColumnHeadings(pages, s, ctx, l);
    l.billsOnPage = 0;
}

// Draws one bill at nextLineY in three blocks, each of which goes back up to the bill's own
// height: the owner's five lines, the property's four and the two amount rows. Only the owner's
// block decides where the next bill starts.
void drawReturnBillLine(const ReportPages& pages, const ReturnStyle& s, const CurrentBill& bill,
                        const BillAmounts& b, ReturnLayout& l)
{
    Canvas& c = pages.canvas();
    const BillRecord& m = bill.master;
    const BillRecord& amounts = bill.amountRow();
    const BillRecord& address = bill.addressRow();
    const double lm = s.leftMargin;
    const double property = lm + 3925;

    c.setCurrentY(l.nextLineY);
    l.lineY = qRound(c.currentY());
    c.setFontSize(8);
    const double owner = lm + 25;
    // The owner's lines keep a blank clear of the property column rather than run on into it: set
    // smaller, then cut.
    const auto ownerLine = [&](const QString& text) { printFittedAt(c, owner, fitShortOf(pages, text, owner, property)); };
    ownerLine(numberByMask(m.text("District"), QStringLiteral("000")) + QLatin1Char('-')
              + numberByMask(m.text("BillNo"), QStringLiteral("000000")));
    ownerLine(address.text("Name"));
    ownerLine(address.text("Addr1"));
    ownerLine(address.text("Addr2"));
    // Gives for example "Milford, PA 18337-1234"; the hyphen and second part are left out when
    // ZipCode2 is blank.
    QString city = address.text("City").trimmed() + QStringLiteral(", ") + address.text("State") + QLatin1Char(' ')
                   + address.text("ZipCode");
    if (!address.text("ZipCode2").trimmed().isEmpty())
        city += QLatin1Char('-') + address.text("ZipCode2");
    ownerLine(city);
    // Taken right after the fifth owner line. An empty address line is printed as well, since
    // leaving it out would pull the next bill up and out of its box.
    l.nextLineY = qRound(c.currentY() + 65);

    // Half a line lower than the owner, which centres the four property lines against the five
    // beside them.
    c.setCurrentY(l.lineY + c.textHeight(m.text("Map3")) / 2);
    l.lineY = qRound(c.currentY());
    // The map number gives way short of the tax column's box: set smaller, then cut.
    const double taxes = lm + 6925;
    printFittedAt(c, property,
                  fitShortOf(pages, (m.text("Map3") + QLatin1Char('.') + m.text("Map4") + QLatin1Char('.') + m.text("Map5")).trimmed(),
                             property, taxes));
    const double taxRowY = c.currentY();  // the amounts stand level with the "Acres " line
    printAt(c, property, QStringLiteral("Acres ") + m.text("Acreage"), true);
    printAt(c, property, QStringLiteral("Book Page ") + m.text("DeedBook") + QLatin1Char(' ') + m.text("DeedPage"),
            true);
    printAt(c, property,
            QStringLiteral("Assessed Value ")
                + QString::number(amounts.number("AssLand") + amounts.number("AssImpr"), 'g', 15),
            true);

    // Above the map number's line and just inside the school column, whose box begins at 11100, so
    // the mark stands over the school figures it concerns.
    c.setCurrentY(l.lineY - 65);
    printAt(c, lm + 11125, b.mark);
    c.setCurrentY(taxRowY);
    drawAmountRow(pages, taxes, lm, QStringLiteral("Tax"), columnsOf(b.tax));
    // Leaves one empty line between the two rows; drawAmountRow has already ended the tax line.
    c.printLine();
    drawAmountRow(pages, taxes, lm, QStringLiteral("Penalty"), columnsOf(b.penalty));
}

// Stands at the grid's bottom, not below the last bill, so its place does not depend on how full
// the page is. The frame is drawn last and leaves the position at its lower edge, from where the
// preview's certification goes on.
void drawReturnTotals(const ReportPages& pages, const ReturnStyle& s, const ReturnTotals& t, ReturnLayout& l)
{
    Canvas& c = pages.canvas();
    const double lm = s.leftMargin;
    c.setCurrentY(l.gridBottomY + 25);
    drawAmountRow(pages, lm + 3925, lm, QStringLiteral("Total Tax"), t.taxRow());
    drawAmountRow(pages, lm + 3925, lm, QStringLiteral("Total Penalty"), t.penaltyRow());
    l.lineY = l.gridBottomY;
    drawBoxRow(c, lm, l.lineY, HeadingRowHeight);
}

// "Mount Elk County" gives "Mount", where countyCutShort gives "Mount Elk"; the certification uses
// both. A name without a blank is returned whole.
QString countyFirstWord(const QString& county)
{
    const int p = int(county.trimmed().indexOf(QLatin1Char(' ')));
    return p < 0 ? county.trimmed() : county.left(p);
}

QString countyCutShort(const QString& county)
{
    // The text before the last blank (the county's name without "County").
    const int p = int(county.trimmed().lastIndexOf(QLatin1Char(' ')));
    return p < 0 ? county.trimmed() : county.left(p);
}

// Drops the last word, the kind of municipality: "Penn Forest Township" gives "PENN FOREST". A
// single word is kept and only put in capitals.
QString municipalityShortName(const QString& twpBoro)
{
    const int p = int(twpBoro.trimmed().lastIndexOf(QLatin1Char(' ')));
    return (p < 0 ? twpBoro.trimmed() : twpBoro.left(p)).toUpper();
}

// "2014" gives "2015"; text that is not a whole number is returned as it is, so the date line
// prints it unchanged.
QString nextYear(const QString& taxYear)
{
    bool ok = false;
    const int year = taxYear.trimmed().toInt(&ok);
    return ok ? QString::number(year + 1) : taxYear;
}

// Draws the sworn text down the left side first and then goes back up to draw the table of totals
// on the right. Both start from nextLineY, and the text that varies is held short of the table's
// left edge at 11000 twips.
void drawCertification(ReportPages& pages, const ReturnStyle& s, const ReturnContext& ctx, const ReturnTotals& t,
                       ReturnLayout& l)
{
    Canvas& c = pages.canvas();
    const double lm = s.leftMargin;
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(12);
    c.setFontBold(true);
    if (s.preview) {
        // Below the totals rows: five lines of 12 point and forty-one of 10.
        PreviewCanvas& surface = surfaceOf(pages);
        // The height is reckoned from the present position down, not added to the old surface. A
        // line added to the text below needs its share in the 41.
        surface.setSurfaceSize(surface.surfaceWidth(),
                               c.currentY() + 5 * lineHeightAt(c, 12) + 41 * lineHeightAt(c, 10));
        c.printLine();
        c.printLine();
    }
    // Remembered for the table of totals, which starts from here once the text is done.
    l.nextLineY = c.currentY();
    const auto line = [&](const QString& text) { printAt(c, lm, text, true); };
    const auto bold = [&](bool on) { c.setFontBold(on); };
    // The installation's texts in the running text give way short of the table of totals beside it:
    // set smaller, then cut, what follows them on their line printed whole after them.
    const double table = lm + 11000;
    const auto lineKeepingEnd = [&](const QString& text, const QString& end) {
        printFittedAt(c, lm, fitKeepingEnd(pages, text, end, lm, table));
    };
    // A run in bold between two of the sentence; where it stands and how wide it is, for its underline.
    const auto boldBetween = [&](const QString& before, const QString& text, const QString& after) {
        // Each part is measured in the weight it is printed in: the text after it in plain type,
        // the run itself in bold. Measured in the wrong weight, the line could run into the table
        // or the underline miss the end of the run.
        bold(false);
        printAt(c, lm, before);
        const double x = c.currentX();
        const double afterWidth = pages.printerTextWidth(after);
        bold(true);
        // Only the middle gives way; its limit is the table's edge less the width of the text
        // after it.
        const FittedText fitted = fitShortOf(pages, text, x, table - afterWidth);
        printFittedAt(c, x, fitted, false);
        const double width = c.textWidthAt(fitted.text, fitted.fontSize);
        bold(false);
        c.printLine(after);
        return std::pair{x, width};
    };
    // The underlines are the same on both surfaces: a box of no height at the top of the next line.
    const auto underline = [&](const std::pair<double, double>& run) {
        const double y = c.currentY();
        c.box(run.first, y, run.first + run.second, y);
    };

    printCentredOn(c, lm + 8500, QStringLiteral("CERTIFICATION"), true);
    c.printLine();
    c.printLine();
    c.setFontSize(10);
    line(QStringLiteral("Return of Taxes for the year ") + ctx.taxYear + QLatin1Char('.'));
    c.printLine();
    line(QStringLiteral("TO THE RESPECTIVE TAXING AUTHORITIES AND THE TAX CLAIM BUREAU OF"));
    lineKeepingEnd(ctx.county.trimmed(), QStringLiteral(":"));
    c.printLine();

    underline(boldBetween(QStringLiteral("I, "), ctx.line1.trimmed(), QStringLiteral(", duly elected or appointed according to")));
    line(QStringLiteral("law as Collector of Taxes do hereby certify that taxes, duly levied for the year above set "
                        "forth, as"));
    line(QStringLiteral("shown in the statements and schedule as given within, on the respective tracts or parcels "
                        "of land"));
    // Trimmed because the context pads the title to eight characters, which would leave a gap
    // before the words after it.
    const QString title = ctx.municipalityTitle.trimmed();
    const QString situated = QStringLiteral("situated in the ") + ProperCase(title) + QStringLiteral(" of ");
    underline(boldBetween(situated, municipalityShortName(ctx.twpBoro), QStringLiteral(", in the County of")));
    const QString delivered = QStringLiteral(", delivered to me by the");
    bold(true);
    // The year is printed in bold, so its width is taken in bold. Together with the closing words
    // it is held back from the room for the county's name, which is the one part of this line that
    // may shrink.
    const double yearWidth = pages.printerTextWidth(ctx.taxYear);
    bold(false);
    printFittedAt(c, lm,
                  fitKeepingEnd(pages, countyFirstWord(ctx.county), QStringLiteral(", as set forth in the Tax Duplicate for the year "),
                                lm, table - yearWidth - pages.printerTextWidth(delivered)),
                  false);
    bold(true);
    c.printInline(ctx.taxYear);
    bold(false);
    c.printLine(delivered);
    line(QStringLiteral("proper authorities according to law, are due and remain unpaid, that demand for payment of "
                        "said"));
    line(QStringLiteral("tax having been duly made by me, the owner or reputed owner of said property has neglected "
                        "or"));
    line(QStringLiteral("refused to make payment thereof, and that the same still remains unpaid."));
    c.printLine();
    line(QStringLiteral("The name of the owner or reputed owner, a description of the property, and the amount of "
                        "the"));
    line(QStringLiteral("unpaid taxes, theron are set forth in the said statement and schedule and the same are "
                        "returned"));
    line(QStringLiteral("as unpaid taxes under the provisions of the Act No. 542 of 1947 of the State of Pennsylvania "
                        "in"));
    line(QStringLiteral("order that a claim may be duly filed for the same in the office of the Tax Claim Bureau, and "
                        "that"));
    line(QStringLiteral("you may cause that said amounts to be collected and paid over to the Treasurer of said"));
    lineKeepingEnd(countyCutShort(ctx.county), QStringLiteral(", or the Property sold as provided by law."));
    c.printLine();

    const QString signedLine = QStringLiteral("Signed: _________________________________");
    const auto signature = [&](const QString& caption) {
        printAt(c, lm + 4000, signedLine, true);
        // The caption goes on the line below, under the start of the rule, set in by the width of
        // "Signed: ". That width depends on the font, so bold has to be off before this is called.
        printAt(c, lm + 4000 + c.textWidth(QStringLiteral("Signed: ")), caption, true);
        c.printLine();
    };
    printAt(c, lm, QStringLiteral("Date: "));
    bold(true);
    // Bold and underline both end before the signature is printed on the same line; otherwise they
    // would carry on into it.
    c.setFontUnderline(true);
    c.printInline(QStringLiteral("January ______, ") + nextYear(ctx.taxYear));
    bold(false);
    c.setFontUnderline(false);
    signature(QStringLiteral("Levykeep"));
    printWithin(pages, lm, table, QStringLiteral("Filed in the Office of the Tax Claim Bureau of ") + countyFirstWord(ctx.county),
                true);
    c.printLine();
    printAt(c, lm, QStringLiteral("______________________ of ") + nextYear(ctx.taxYear) + QLatin1Char('.'));
    signature(QStringLiteral("Director"));

    bold(true);
    printAt(c, lm + 3000 + c.textWidth(QStringLiteral("Signed: ")),
            QStringLiteral("CERTIFICATION OF AUTHORITIES LEVYING TAXES"), true);
    bold(false);
    c.printLine();
    printAt(c, c.currentX() + lm + 700, QStringLiteral("And now, taxes for the year "));
    c.setFontUnderline(true);
    c.printInline(ctx.taxYear);
    c.setFontUnderline(false);
    c.printLine(QStringLiteral(" charged upon lands within mentioned and described are hereby certified by the "
                               "authority which levied the same, to the Tax Claim Bureau of"));
    line(ctx.county.trimmed() + QStringLiteral(", for collection or sale."));
    c.printLine();
    printAt(c, lm, QStringLiteral("For County:  Date ____________________________"));
    printAt(c, lm + 5500, QStringLiteral("For ") + title + QStringLiteral(":  Date __________________________"));
    printAt(c, lm + 11000, QStringLiteral("For School District:  Date ______________________"), true);
    c.printLine();
    const QString signatureRow(43, QLatin1Char('_'));
    // Three rows of signature lines under the three bodies, with an empty line between rows but
    // none after the last.
    for (int row = 0; row < 3; ++row) {
        printAt(c, lm, signatureRow);
        printAt(c, lm + 5500, signatureRow);
        printAt(c, lm + 11000, signatureRow, true);
        if (row < 2)
            c.printLine();
    }

    // The table of totals beside the text, from the same height.
    c.setCurrentY(l.nextLineY);
    c.setFontSize(12);
    bold(true);
    for (int i = 0; i < 3; ++i)
        c.printLine();
    c.setFontSize(10);
    printCentredOn(c, lm + 14000, QStringLiteral("TOTALS OF TAXES RETURNED"), true);
    c.printLine();
    const QString headings[] = {QStringLiteral("TAX"), QStringLiteral("TAX AT FACE"), QStringLiteral("TAX AT PENALTY")};
    // The two money headings end at 14500 and 17000, the same ends the figures below are set to,
    // and are measured in the bold they are printed in.
    const double starts[] = {lm + 11000, lm + 14500 - c.textWidth(headings[1]), lm + 17000 - c.textWidth(headings[2])};
    printAt(c, starts[0], headings[0]);
    printAt(c, starts[1], headings[1]);
    printAt(c, starts[2], headings[2], true);
    c.setDrawWidth(10);
    for (int i = 0; i < 3; ++i) {
        const double y = c.currentY();
        // Uses the bold widths again, so it has to come before bold is switched off.
        c.box(starts[i], y, starts[i] + c.textWidth(headings[i]), y);
    }
    bold(false);
    c.printLine();

    // A row left out keeps its line.
    const auto row = [&](bool printed, bool isBold, const QString& label, Currency face, Currency penalty,
                         int emptyLines) {
        if (printed) {
            bold(isBold);
            printAt(c, lm + 11000, label);
            // The face amount may reach left as far as the end of its label, the penalty amount as
            // far as the end of the face amount; a longer figure has to fit into that room.
            printFigureEndingAt(pages, lm + 14500, FormatByMask(face, CertificationMask),
                                lm + 11000 + pages.printerTextWidth(label));
            printFigureEndingAt(pages, lm + 17000, FormatByMask(penalty, CertificationMask), lm + 14500, true);
            bold(false);
        } else {
            c.printLine();
        }
        for (int i = 0; i < emptyLines; ++i)
            c.printLine();
    };
    const auto& names = ctx.specialTaxNames;
    // The sums take in each tax of the group even when its own row is left out for want of a name,
    // so the printed rows need not show every part of a group's total.
    const Currency countyFace = t.CountyTax + t.C1Tax + t.LibraryTax;
    const Currency countyPenalty = t.CountyPenalty + t.C1Penalty + t.LibraryPenalty;
    const Currency twpFace = t.TwpTax + t.S1Tax + t.S2Tax + t.S3Tax;
    const Currency twpPenalty = t.TwpPenalty + t.S1Penalty + t.S2Penalty + t.S3Penalty;
    const QString titleCaps = title.toUpper();
    // The last argument is the number of empty lines after the row: one within a group, two after
    // a group's total, none at the end.
    row(true, false, QStringLiteral("COUNTY"), t.CountyTax, t.CountyPenalty, 1);
    row(!ctx.countySpecialTaxName.isEmpty(), false, ctx.countySpecialTaxName.toUpper(), t.C1Tax, t.C1Penalty, 1);
    row(!names[0].trimmed().isEmpty(), false, names[0].toUpper(), t.LibraryTax, t.LibraryPenalty, 1);
    row(true, true, QStringLiteral("COUNTY TOTAL"), countyFace, countyPenalty, 2);
    row(true, true, QStringLiteral("SCHOOL"), t.SchoolTax, t.SchoolPenalty, 2);
    row(true, false, titleCaps, t.TwpTax, t.TwpPenalty, 1);
    row(!names[1].isEmpty(), false, names[1].toUpper(), t.S1Tax, t.S1Penalty, 1);
    row(!names[2].isEmpty(), false, names[2].toUpper(), t.S2Tax, t.S2Penalty, 1);
    row(!names[3].isEmpty(), false, names[3].toUpper(), t.S3Tax, t.S3Penalty, 1);
    row(true, true, titleCaps + QStringLiteral(" TOTAL"), twpFace, twpPenalty, 2);
    // Built from the two group sums and the school's: 500.00 county, 1200.00 school and 300.00
    // municipal give 2000.00.
    row(true, true, QStringLiteral("GRAND TOTAL"), countyFace + t.SchoolTax + twpFace,
        countyPenalty + t.SchoolPenalty + twpPenalty, 0);
    c.setFontSize(10);
}

// The entries are matched by position, so they must stay in the order of the members of
// ReturnRules. A bill is drawn when tax and penalty together are not zero, and the totals are
// taken from its rows, not from the drawn amounts.
const ReturnRules& realEstateReturn()
{
    static const ReturnRules rules{
        leftForCollectionSql,
        hasUnpaidPortion,
        billAmountsOf,
        [](const BillAmounts& b) { return !b.sum().isZero(); },
        [](ReturnTotals& t, const BillRecord& m, const BillRecord& a, const BillAmounts&, bool streetLight) {
            AddBillToTotals(t, m, a, streetLight);
        },
        true,
    };
    return rules;
}

// Here the totals come from the drawn amounts, unlike the real estate return, and no certification
// follows. The district argument is ignored, since the amounts are the street-light tax in any
// case.
const ReturnRules& streetLightReturn()
{
    static const ReturnRules rules{
        streetLightSql,
        hasUnpaidMunicipalPortion,
        [](const BillRecord& m, const BillRecord& a, bool) { return streetLightAmountsOf(m, a); },
        // A negative face is drawn, and so takes its place on the page, but is not totalled.
        [](const BillAmounts& b) { return !b.tax[S3].isZero(); },
        [](ReturnTotals& t, const BillRecord& m, const BillRecord&, const BillAmounts& b, bool) {
            AddStreetLightToTotals(t, m, b);
        },
        false,
    };
    return rules;
}

// Returns an empty text when the return is complete. At the first bill that fails its integrity
// check it returns that bill's text instead: the pages so far stay drawn, totals holds the bills
// before it, and neither the totals row nor the certification is drawn.
QString drawReturn(DatabaseConnection& db, ReportPages& pages, const ReturnRules& rules, const ReturnStyle& s,
                   const ReturnContext& ctx, QDate today, ReturnTotals& totals,
                   const std::function<void(const BillRecord&)>& showBill)
{
    Canvas& c = pages.canvas();
    ReturnLayout l;
    totals = ReturnTotals();
    Recordset rows = db.walk(rules.selection());
    // Drawn before the first row is looked at, so a run without bills still gives a page with its
    // grid and totals.
    drawReturnPageHeader(pages, s, ctx, today, l);
    for (; !rows.eof(); rows.moveNext()) {
        // The next page starts as soon as a further row is reached, even one that stays out.
        if (l.billsOnPage == BillsPerPage)
            drawReturnPageHeader(pages, s, ctx, today, l);
        const BillRecord master = BillRecord::fromCurrentRow(rows);
        // Called before the checks, so the bill that stops a run is the one on display; bills that
        // are later left out are shown too.
        if (showBill)
            showBill(master);
        const CurrentBill bill = currentBillOf(db, TaxKind::RealEstate, master, BillCheckOrder::AddressFirst);
        if (!bill.found())
            return bill.integrityText();
        // Bills that stay out here or below take no box and are not counted, so the grid has no
        // gaps.
        if (!rules.passes(master, bill.amountRow()))
            continue;
        const BillAmounts amounts = rules.amounts(master, bill.amountRow(), ctx.streetLightDistrict());
        if (!rules.drawn(amounts))
            continue;
        drawReturnBillLine(pages, s, bill, amounts, l);
        // Reached only by bills that were drawn, which keeps the totals to what the pages show;
        // the count after it is what starts the next page.
        rules.addToTotals(totals, master, bill.amountRow(), amounts, ctx.streetLightDistrict());
        ++l.billsOnPage;
    }
    drawReturnTotals(pages, s, totals, l);
    if (rules.certification) {
        // The printer gives the certification a page of its own; the preview carries on below the
        // totals row on the same surface.
        if (!s.preview)
            c.newPage();
        drawCertification(pages, s, ctx, totals, l);
    }
    return {};
}
