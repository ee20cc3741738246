/*
 * Draws a per capita tax bill: an optional address page, then one page with two copies of the bill
 * and a tear line between them. The same sheet feeds both copies, and only the top offset passed
 * in differs. Which taxes appear depends on the bodies billed, those already paid, and the amounts
 * and rates. Much of the layout hangs from the canvas's current position and font, so the order of
 * the printing calls is part of the layout. The sheet's setup, master, address and amounts are
 * pointers that must be set before printing.
 */
#include "bills/PCBillPages.h"
#include "db/CodeForms.h"

#include "db/Amounts.h"
#include "common/Dates.h"
#include "common/Format.h"
#include "common/Municipality.h"
#include "common/Text.h"
#include "printing/Canvas.h"
#include "printing/PrintHelpers.h"
#include "bills/BillCanvas.h"
#include "bills/PCNames.h"

#include <cmath>

namespace {

using namespace billcanvas;

Currency money(const BillRecord& r, const QString& field)
{
    return amountIn(r, field);
}

// The late billing has its own columns in the same rate row, with "Late" before the name: Line1 is
// read on the early billing and LateLine1 on the late one.
QString rateText(const PCBillSheet& s, const QString& name)
{
    return s.setup->districtRate.text((s.early ? QString() : QStringLiteral("Late")) + name);
}

QString rateDate(const PCBillSheet& s, const QString& name, const QString& format)
{
    return BillDate(s.setup->districtRate.value((s.early ? QString() : QStringLiteral("Late")) + name), format);
}

// Column prefixes of county, municipality and school. The billed and paid arrays below are indexed
// alongside, so all must keep this order.
const char* const Bodies[3] = {"C", "T", "S"};

} // namespace

PCBillSetup makePCBillSetup(const BillInstallation& inst)
{
    PCBillSetup s;
    s.municipality = inst.municipality;
    s.districtRate = inst.districtRate;
    // The county's row and the district's share column names: SMO, SPC, PCSD and PCSP are the
    // county's here, but the school's when read from districtRate. The two rows must not be
    // swapped.
    s.countyOccupationRate = inst.countyRate.number("SMO");
    s.countyPerCapitaRate = inst.countyRate.number("SPC");
    s.countyDiscountPercent = inst.countyRate.number("PCSD");
    s.countyPenaltyPercent = inst.countyRate.number("PCSP");
    return s;
}

QString BuildPCBillName(const BillRecord& a)
{
    const PCNameParts parts{a.text("Prefix"), a.text("FName"), a.text("MName"), a.text("LName"), a.text("Suffix")};
    // Cutting comes after the change to capitals because that can lengthen a text ("ß" becomes
    // "SS"); padding last keeps the result at exactly 50 characters.
    return BuildPCPrintName(parts, 50).printName.toUpper().left(50).leftJustified(50);
}

// Gives the rows in print order, each body's occupation tax before its per capita tax. A body that
// is not billed or is already paid gives no rows.
QVector<PCTaxRow> PCTaxRows(const PCBillSheet& s)
{
    const BillRecord& a = *s.amounts;
    const BillRecord& rate = s.setup->districtRate;
    // The bill reads any other flag as a township.
    const QString bt = s.setup->municipality.text("BTFlag");
    const QString word = municipalityWord(bt, QStringLiteral("Township")).toUpper();
    const QString abbreviation = municipalityAbbreviation(bt, QStringLiteral("Twp")).toUpper();
    const struct { bool billed, paid; QString label; const char* column; double rate; } rows[] = {
        {s.bodies.county, s.paid.county, QStringLiteral("COUNTY OCC"), "COccupation", s.setup->countyOccupationRate},
        {s.bodies.county, s.paid.county, QStringLiteral("COUNTY"), "CPerCapita", s.setup->countyPerCapitaRate},
        {s.bodies.municipality, s.paid.municipality,
         abbreviation + QStringLiteral(" OCC"), "TOccupation",
         rate.number("TMO")},
        {s.bodies.municipality, s.paid.municipality,
         word, "TPerCapita",
         rate.number("TPC")},
        {s.bodies.school, s.paid.school, QStringLiteral("SCHOOL OCC"), "SOccupation", rate.number("SMO")},
        {s.bodies.school, s.paid.school, QStringLiteral("SCHOOL"), "SPerCapita", rate.number("SPC")},
    };
    QVector<PCTaxRow> out;
    // A row needs a face amount or a rate: a zero face still prints when the body levies that tax,
    // while a tax with neither is dropped. The discount and penalty columns are the face column's
    // name with D or P in front, as in DCPerCapita.
    for (const auto& r : rows) {
        const QString face = QString::fromLatin1(r.column);
        if (r.billed && !r.paid && (a.number(face) != 0 || r.rate != 0))
            out.push_back({r.label, money(a, QLatin1Char('D') + face), money(a, face), money(a, QLatin1Char('P') + face)});
    }
    return out;
}

// Adds face amounts only, without discount or penalty. Rates play no part, since a row printed for
// its rate alone has a zero face and adds nothing.
Currency PCBillTotalDue(const BillRecord& a, const BilledBodies& b, const PaidBodies& paid)
{
    Currency total;
    const bool billed[3] = {b.county && !paid.county, b.municipality && !paid.municipality, b.school && !paid.school};
    for (int i = 0; i < 3; ++i) {
        if (billed[i])
            total += money(a, QString::fromLatin1(Bodies[i]) + QStringLiteral("PerCapita"))
                     + money(a, QString::fromLatin1(Bodies[i]) + QStringLiteral("Occupation"));
    }
    return total;
}

// A notice is due when at least one billed body has a blank pay flag and a face sum above zero.
// The paid argument is written only then; otherwise it keeps what the caller put in. With the
// county's flag set and the school owing 10.00, the result is true and paid.county is true, so
// PCTaxRows leaves the county out.
bool PCSecondNoticeDue(const BillRecord& master, const BillRecord& a, const BilledBodies& b, PaidBodies& paid)
{
    const bool billed[3] = {b.county, b.municipality, b.school};
    bool* paidFlag[3] = {&paid.county, &paid.municipality, &paid.school};
    bool due = false;
    for (int i = 0; i < 3; ++i) {
        const QString body = QString::fromLatin1(Bodies[i]);
        const bool unpaid = ColumnCheck::isBlankCode(master.text(body + QStringLiteral("PayFlag")));
        if (unpaid && billed[i]
            && a.number(body + QStringLiteral("PerCapita")) + a.number(body + QStringLiteral("Occupation")) > 0)
            due = true;
    }
    if (due) {
        // Sets the flags of all three bodies, billed or not, since the printing code tests billed
        // and paid together.
        for (int i = 0; i < 3; ++i)
            *paidFlag[i] = !ColumnCheck::isBlankCode(master.text(QString::fromLatin1(Bodies[i]) + QStringLiteral("PayFlag")));
    }
    return due;
}

namespace {

// The bodies after the county carry two lead-ins, one that names the kind and one that begins with
// a comma, for opening the line or continuing it. The county comes first, so its second lead-in is
// empty.
QString pcRateLine(const PCBillSheet& s, bool discount)
{
    const QString kind = discount ? QStringLiteral("Discount: ") : QStringLiteral("Penalty: ");
    const QString word = MunicipalRateWord(s.setup->municipality.text("BTFlag"));
    const BillRecord& rate = s.setup->districtRate;
    return RateLine({
        {s.bodies.county, kind + QStringLiteral("County @ "), QString(),
         discount ? s.setup->countyDiscountPercent : s.setup->countyPenaltyPercent},
        {s.bodies.municipality, kind + word + QStringLiteral(" @ "), QStringLiteral(", ") + word + QStringLiteral(" @ "),
         rate.number(discount ? "PCTD" : "PCTP")},
        {s.bodies.school, kind + QStringLiteral("School @ "), QStringLiteral(", School @ "),
         rate.number(discount ? "PCSD" : "PCSP")},
    });
}

} // namespace

QString PCDiscountLine(const PCBillSheet& s)
{
    return pcRateLine(s, true);
}

QString PCPenaltyLine(const PCBillSheet& s)
{
    return pcRateLine(s, false);
}

// Draws one copy downwards from copyTop. The left and right halves are drawn in turn, so the
// cursor is sent back up several times; the heights needed again are saved in belowTotals,
// payableY and labelY before it moves.
void PrintPCBillCopy(Canvas& c, const PCBillSheet& s, double copyTop)
{
    const PCBillSetup& set = *s.setup;
    const BillRecord& master = *s.master;
    const BillRecord& address = *s.address;
    const BillRecord& rate = set.districtRate;
    const double T = copyTop;

    // Title bar.
    c.setForeColor(Qt::black);
    c.fillBox(500, T + 600, 11050, T + 950);
    setFont(c, "ARIAL", 11, true);
    c.setForeColor(Qt::white);
    printCentredInWidth(c, 500, 10550, T + 650,
                 QStringLiteral("PER CAPITA TAX NOTICE FOR TAX YEAR ") + rate.text("TaxYear") + QStringLiteral(" - ")
                     + set.municipality.text("TwpBoro").trimmed());
    // Back to black after the white title, or the rest of the copy would be drawn in white on
    // white paper.
    c.setForeColor(Qt::black);
    setFont(c, "ARIAL", 9, true);

    // Collector's block, office hours, county, bill number and bar code.
    BillCopyHeading heading;
    heading.payee[0] = rateText(s, QStringLiteral("Line1"));
    // The late billing never shortens the township's name.
    heading.payee[1] = s.early ? CollectorTitle(s.municipalityName, set.municipality.text("TwpBoro"))
                               : MunicipalityLevykeepLine(set.municipality.text("TwpBoro"));
    heading.payee[2] = rateText(s, QStringLiteral("Line2"));
    heading.payee[3] = rateText(s, QStringLiteral("Line3"));
    for (int n = 4; n <= 7; ++n)
        heading.hours[n - 4] = rateText(s, QStringLiteral("Line%1").arg(n));
    heading.countyName = s.countyName;
    heading.billNo = QStringLiteral("BILL # ") + master.text("BillNo");
    heading.barcode = BillBarcodeText(s.early ? QStringLiteral("21") : QStringLiteral("31"), s.printed,
                                      master.text("District"), master.text("Control"));
    PrintBillCopyHeading(c, T, heading);

    // Amount grid.
    setFont(c, "ARIAL NARROW", 8, true);
    // The grid starts 50 below wherever the heading left the cursor, so a taller heading pushes
    // down the table and all that is placed from it.
    const double top = std::round(c.currentY()) + 50;
    c.setDrawWidth(3);
    const double cols[6] = {500, 2000, 3100, 4500, 5900, 7300};
    for (int i = 0; i < 5; ++i)
        c.box(cols[i], top, cols[i + 1], top + 575);
    for (int i = 0; i < 5; ++i)
        c.box(cols[i], top + 575, cols[i + 1], top + 2575);

    // Headings and periods on three lines.
    const double line1 = top + 25;
    // Measured while the 8 point font is set: the three heading lines keep this spacing although
    // two of the titles are then printed at 9 point.
    const double h8 = c.textHeight();
    printCentred(c, 3100, 1400, line1, QStringLiteral("DISCOUNT AMOUNT"));
    printCentred(c, 4500, 1400, line1, QStringLiteral("FACE AMOUNT"));
    printCentred(c, 5900, 1400, line1, QStringLiteral("PENALTY AMOUNT"));
    const double line2 = line1 + h8, line3 = line2 + h8;
    c.setFontSize(9);
    printAt(c, 975, line2, QStringLiteral("TAXES"));
    printAt(c, 2150, line2, QStringLiteral("TAX RATE"));
    c.setFontSize(8);
    const QString yy = QStringLiteral("MM/dd/yy");
    printCentred(c, 3100, 1400, line2, QStringLiteral("Until ") + rateDate(s, QStringLiteral("DiscDate"), yy));
    printCentred(c, 4500, 1400, line2, QStringLiteral("Between ") + rateDate(s, QStringLiteral("FaceDate1"), yy));
    printCentred(c, 5900, 1400, line2, QStringLiteral("Starting ") + rateDate(s, QStringLiteral("PenDate"), yy));
    printCentred(c, 4500, 1400, line3, QStringLiteral("And ") + rateDate(s, QStringLiteral("FaceDate2"), yy));

    // Tax rows, then blank lines so that the total line stands eight lines down on every copy.
    setFont(c, "ARIAL", 9, false);
    // The grid's lower boxes begin at top + 575, so the first row stands 75 below their upper
    // edge.
    double lineY = top + 650;
    Currency discountTotal, faceTotal, penaltyTotal;
    // Sets three amounts flush right, each ending 50 short of its column's right edge (4500, 5900,
    // 7300). The width is measured in the current font, so the font must be set before the call.
    auto amountsAt = [&](double y, Currency d, Currency f, Currency p) {
        const QString mask = QStringLiteral("#########.00");
        for (const auto& [edge, value] : {std::pair{4450.0, d}, std::pair{5850.0, f}, std::pair{7250.0, p}}) {
            const QString t = FormatByMask(value, mask);
            printAt(c, edge - widthOf(c, t), y, t);
        }
    };
    const QVector<PCTaxRow> rows = PCTaxRows(s);
    for (const PCTaxRow& r : rows) {
        printAt(c, 600, lineY, r.label);
        amountsAt(lineY, r.discount, r.face, r.penalty);
        lineY = std::round(c.currentY());
        discountTotal += r.discount;
        faceTotal += r.face;
        penaltyTotal += r.penalty;
    }
    c.setCurrentY(lineY);
    // Rows and blank lines add up to eight: four rows are followed by 6 - 4 + 2 = 4 blank lines,
    // and no rows by eight.
    for (qsizetype i = 0; i < 6 - rows.size() + 2; ++i)
        c.printLine();
    lineY = std::round(c.currentY());
    printAt(c, 550, lineY, QStringLiteral("TOTAL TAX DUE"));
    amountsAt(lineY, discountTotal, faceTotal, penaltyTotal);
    // Kept because the right-hand column printed next moves the cursor; the payable notice below
    // the table starts from this height.
    const double belowTotals = std::round(c.currentY());

    // Mailing date and rate lines right of the table.
    c.setFontBold(true);
    // Returns to the top of the grid, just right of its last edge at 7300. The lines after it
    // follow on from the cursor.
    printAt(c, 7500, top, QStringLiteral("MAILING DATE: ") + rateDate(s, QStringLiteral("MailDate"), QStringLiteral("MM/dd/yyyy")));
    setFont(c, "ARIAL NARROW", 8, true);
    printAtX(c, 7500, PCDiscountLine(s));
    printAtX(c, 7500, PCPenaltyLine(s));
    c.printLine();
    setFont(c, "ARIAL", 8, false);
    printAtX(c, 7750, QStringLiteral("Control #: 0") + master.text("District") + QLatin1Char('-') + master.text("Control"));
    printWithin(c, 7750, c.scaleWidth(), set.municipality.text("TwpBoro"));
    printWithin(c, 7750, c.scaleWidth(), s.bodies.school ? set.municipality.text("SchoolName") : QString());

    // The taxpayer's rights notice.
    const double noticeTop = c.currentY();
    c.box(7400, noticeTop, 11050, noticeTop + 1200);
    // The first line is indented by 500 and its width shortened to match: 7950 + 3050 and 7450 +
    // 3550 both end at 11000, 50 inside the box.
    c.setPosition(7950, noticeTop + 50);
    PrintJustified(c, QStringLiteral("You are entitled to receive a written"), 3050);
    for (const QString& t : {QStringLiteral("explanation of your rights with regards to the"),
                             QStringLiteral("audit, appeal, enforcement, refund and collection"),
                             QStringLiteral("of local taxes by calling the Assessment Office"), s.assessmentOfficeContact}) {
        c.setCurrentX(7450);
        if (t.isEmpty())
            c.printLine();  // an unset contact line still takes its line
        else
            PrintJustified(c, t, 3550);
    }
    printAtX(c, 7450, QStringLiteral("hours of 8:30 A.M. to 4:30 P.M."));
    c.printLine();

    // Payable notice and the mailing address: always five lines.
    setFont(c, "ARIAL", 9, false);
    c.setCurrentY(belowTotals - 100);
    c.printLine();
    c.printLine();
    // Common anchor of three blocks: the payable text and address at the left, the pay-before
    // notice at 4700, and the second notice's banner 750 below it.
    const double payableY = c.currentY();
    printAtX(c, 500, QStringLiteral("Taxes are due and payable and payment is"));
    printAtX(c, 500, QStringLiteral("requested from:"));
    c.printLine();
    // The addressee's lines give way short of the second notice's two lines beside them, else of
    // the printable edge.
    c.setFontSize(10);
    c.setFontBold(true);
    // Measured at 10 point bold because the banner is printed in that font at the end. The size
    // then goes back to 9 for the address, which stays bold.
    const double secondTop = payableY + 750, secondBottom = secondTop + 2 * c.textHeight();
    c.setFontSize(9);
    const Beside secondBanner{8000, secondTop, secondBottom};
    // Called anew for each address line, since the right limit depends on the cursor: on a second
    // notice, lines level with the banner must stop short of x 8000, and others may run to the
    // edge.
    const auto beside = [&c, &s, secondBanner] {
        const double y = c.currentY();
        return s.secondNotice ? columnBeside({secondBanner}, y, y + c.textHeight(), c.scaleWidth()) : c.scaleWidth();
    };
    printWithin(c, 1000, beside(), BuildPCBillName(address));
    // Counts the blank address lines left out, to be made up after the city. With Addr2 blank,
    // name, Addr1 and city are followed by two empty lines, five in all, so the copy label keeps
    // its place.
    int skipped = 0;
    for (const char* f : {"Addr1", "Addr2"}) {
        const QString v = address.text(QString::fromLatin1(f));
        if (v.trimmed().isEmpty())
            ++skipped;
        else
            printWithin(c, 1000, beside(), v);
    }
    printWithin(c, 1000, beside(), BillCity(address), BillStateAndZip(address));
    for (int i = 0; i < skipped + 1; ++i)
        c.printLine();
    c.setFontBold(false);
    // Saved now because the notice at 4700 takes the cursor back up to payableY.
    const double labelY = c.currentY();

    // Pay-before and collection-agency notice.
    printAt(c, 4700, payableY, QStringLiteral("Pay Levykeep before ") + rateDate(s, QStringLiteral("LastDate"), QStringLiteral("MM/dd/yyyy"))
                                   + QLatin1Char('.'));
    printAtX(c, 4700, QStringLiteral("Delinquent Per Capita Taxes will be turned over"));
    // The year after the early last date on both billings; without one, the year after the tax year.
    const QDate last = StoredDate(rate.value("LastDate"));
    // A last date of 12/15/2024 gives 1/1/2025. The date is read without the "Late" prefix, unlike
    // the LastDate printed above.
    const int agencyYear = last.isValid() ? last.year() + 1 : rate.text("TaxYear").trimmed().toInt() + 1;
    printAtX(c, 4700, QStringLiteral("to a collection agency no later than 1/1/%1.").arg(agencyYear));

    // Copy label by where the copy lies.
    const QString label = c.currentY() < c.pageHeight() / 2 ? QStringLiteral("TAXPAYER COPY") : QStringLiteral("LEVYKEEP COPY");
    setFont(c, "ARIAL", 10, true);
    // The text starts at 550 and the box ends at 600 plus its width, which leaves 50 on either
    // side whichever label is printed. The width must be measured after the font is set.
    c.box(500, labelY, 600 + widthOf(c, label), labelY + 275);
    printAt(c, 550, labelY + 25, label);

    // Return instruction and receipt stub.
    setFont(c, "ARIAL", 9, false);
    const double stub = std::round(c.currentY() + 100);
    c.setFontBold(true);
    const QString ret = QStringLiteral("Return both copies with a self addressed stamped envelope for receipt");
    c.box(500, stub, 600 + widthOf(c, ret), stub + 250);
    printAt(c, 550, stub + 25, ret);
    c.setFontBold(false);
    c.line(7000, stub, 11000, stub);
    printAt(c, 7000, stub, QStringLiteral("Amount Paid"));
    printAt(c, 8500, stub, QStringLiteral("Date"));
    printAt(c, 9950, stub, QStringLiteral("Levykeep"));

    if (s.secondNotice) {
        c.setFontSize(10);
        c.setFontBold(true);
        // Same place and font as secondTop and secondBanner above; if one is moved, the other must
        // follow, or address lines can run into the banner.
        printAt(c, 8000, payableY + 750, QStringLiteral("   ***  SECOND NOTICE  ***"));
        printAtX(c, 8000, QStringLiteral("***  DISREGARD IF PAID  ***"));
        c.setFontBold(false);
    }
}

void PrintPCBillAddressPage(Canvas& c, const PCBillSheet& s)
{
    const BillRecord& master = *s.master;
    const BillRecord& address = *s.address;
    // District 12, control 345 and bill 678 on the early billing give "012-345 E PC 678". The
    // mailer sequence is added only when the run is not in bill number order.
    QString key = QStringLiteral("0") + master.text("District") + QLatin1Char('-') + master.text("Control")
                  + (s.early ? QStringLiteral(" E PC ") : QStringLiteral(" L PC ")) + master.text("BillNo");
    if (!s.billNoOrder)
        key += QStringLiteral("  ") + QString::number(s.mailerSequence);
    PrintMailingReturnBlock(c, key,
                            {rateText(s, QStringLiteral("Line1")), MunicipalityLevykeepLine(s.setup->municipality.text("TwpBoro")),
                             rateText(s, QStringLiteral("Line2")), rateText(s, QStringLiteral("Line3"))},
                            QStringLiteral("Forwarding Service"));
    setFont(c, "ARIAL", 14, true);
    printAt(c, 3500, 3500, QStringLiteral("*** OFFICIAL PER CAPITA TAX BILL  ***"));
    setFont(c, "ARIAL", 12, false);
    c.setCurrentY(4600);
    printWithin(c, 2000, c.scaleWidth(), BuildPCBillName(address));
    // Blank lines are dropped without being made up, unlike on the bill copy: the city and the bar
    // code simply move up with the cursor.
    for (const char* f : {"Addr1", "Addr2"}) {
        const QString v = address.text(QString::fromLatin1(f));
        if (!v.trimmed().isEmpty())
            printWithin(c, 2000, c.scaleWidth(), v);
    }
    printWithin(c, 2000, c.scaleWidth(), BillCity(address), BillStateAndZip(address));
    c.setCurrentY(c.currentY() + 150);
    // PostnetText's result is meant for this bar font, so the font must be set before it is
    // printed.
    setFont(c, "BARS12", 12, false);
    printAtX(c, 2500, PostnetText(address.text("ZipCode"), address.text("ZipCode2")));
    PrintPostageBox(c, 1000);
}

// Expects the canvas on an unused page and leaves it on a new one, so the next bill can follow
// directly.
void PrintPCBillPages(Canvas& c, const PCBillSheet& s)
{
    if (s.printAddress) {
        PrintPCBillAddressPage(c, s);
        c.newPage();
    }
    PrintPCBillCopy(c, s, 50);
    c.setFontSize(10);
    c.setFontBold(true);
    // The font is set before this because both the height and the width of the tear line are
    // measured. Horizontally it is centred between 500 and 11050, the title bar's edges.
    const double lineY = std::round(c.pageHeight() / 2 - c.textHeight(PCTearLine) / 2);
    printAt(c, (10550 - widthOf(c, PCTearLine)) / 2 + 500, lineY - 150, PCTearLine);
    c.setFontSize(9);
    c.setFontBold(false);
    // The copy's title bar starts 600 below its top, so a top 500 above the middle puts the bar
    // 100 below it.
    PrintPCBillCopy(c, s, std::round(c.pageHeight() / 2 - 500));
    c.newPage();
}
