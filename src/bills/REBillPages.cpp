/*
 * Prints real estate tax bills on a Canvas, with positions in twips. makeREBillSetup gathers the
 * rates and names that a run of bills shares, and PrintREBillPages then prints one REBillSheet: an
 * optional address page, a page with two copies of the bill, and a coupon page for a school bill
 * with installments. RETaxRows decides which taxes a copy lists, and PrintREBillCopy lays them out
 * and adds them up. The canvas's current position, font and colour are shared by all the drawing
 * code, so many steps start where the one before ended and the order of calls matters.
 */
#include "bills/REBillPages.h"

#include "db/Amounts.h"
#include "db/CodeForms.h"
#include "common/Format.h"
#include "common/Municipality.h"
#include "common/Text.h"
#include "printing/Canvas.h"
#include "bills/BillCanvas.h"

#include <QLocale>

#include <cmath>

namespace {

using namespace billcanvas;

// Widths in whole twips, as the positions that use them are.

// Right-aligned to the edge on the current line; ends the line unless told otherwise.
void printRight(Canvas& c, double edge, const QString& text, bool endLine = true)
{
    // The width is measured in the font in force, so font and size must be set before the call.
    // The current line is used as it stands; callers set its y first.
    c.setCurrentX(edge - widthOf(c, text));
    if (endLine)
        c.printLine(text);
    else
        c.printInline(text);
}

Currency money(const BillRecord& r, const char* field)
{
    return amountIn(r, QString::fromLatin1(field));
}

const QString AmountMask = QStringLiteral("#########.00");

QString rateText(double rate)
{
    return FormatByMask(rate, QStringLiteral("###.000")) + QStringLiteral(" ML");
}

// A school bill takes its texts from the Late columns of the same rate row: n = 2 reads LateLine2
// there and Line2 otherwise.
QString line(const REBillSheet& s, int n)
{
    return s.setup->districtRate.text((s.schoolBill ? QStringLiteral("LateLine%1") : QStringLiteral("Line%1")).arg(n));
}

// The same choice for dates: DiscDate is read as LateDiscDate on a school bill. The name is given
// without the prefix.
QString rateDate(const REBillSheet& s, const QString& name, const QString& format)
{
    return BillDate(s.setup->districtRate.value(s.schoolBill ? QStringLiteral("Late") + name : name), format);
}

QString wholeMask(double value)
{
    return FormatByMask(value, QStringLiteral("###########0"));
}

// A position given in the device units of a 600-dot printer, on this canvas.
int deviceUnits(double units600, double twipsPerPixel)
{
    // One dot at 600 to the inch is 1440 / 600 = 2.4 twips, and dividing by the canvas's twips per
    // pixel gives its own pixels. At 4.8 twips per pixel, 3400 becomes 1700.
    return static_cast<int>(std::lround(units600 * 2.4 / twipsPerPixel));
}

void rotated(Canvas& c, int size, const QString& face, int x, int y, const QString& text)
{
    // Here x and y are in 600-dot units, unlike the twips used by the rest of the drawing code.
    // The text is turned by 180, so it reads upside down against the rest of the page.
    c.rotatedText(size, face, 180, deviceUnits(x, c.twipsPerPixelX()), deviceUnits(y, c.twipsPerPixelY()), text);
}

} // namespace

REBillSetup makeREBillSetup(const BillInstallation& inst)
{
    REBillSetup s;
    s.municipality = inst.municipality;
    s.districtRate = inst.districtRate;
    // The county's rate row and the district's use the same column names for different taxes. SMR,
    // S1MR, SD and SP are the county's here; read from districtRate, as in RETaxRows and
    // reRateLine, they are the school's.
    s.countyMillage = inst.countyRate.number("SMR");
    s.countySpecialMillage = inst.countyRate.number("S1MR");
    // The county's per cents are rounded to whole numbers, halves away from zero, so 2.5 becomes
    // 3. The municipality's and the school's are printed from the district row without this
    // rounding.
    s.countyDiscountPercent = static_cast<qint32>(std::lround(inst.countyRate.number("SD")));
    s.countyPenaltyPercent = static_cast<qint32>(std::lround(inst.countyRate.number("SP")));
    s.countySpecialName = inst.countyRate.text("S1TaxName").left(10).leftJustified(10);
    // All slots are filled with blanks first, so an unused one still has a ten-character name and
    // a six-character key. The comma joins the two assignments into the one loop body.
    for (int k = 0; k < 4; ++k)
        s.specialTaxNames[k] = QString(10, QLatin1Char(' ')), s.specialTaxKeys[k] = QString(6, QLatin1Char(' '));
    // Rows past the fourth have no slot; the bill prints three.
    for (int k = 0; k < inst.specialTaxes.size() && k < 4; ++k) {
        s.specialTaxMills[k] = inst.specialTaxes[k].mill;
        // Upper-cased before the cut, because upper-casing can lengthen a text; the result is ten
        // characters either way.
        s.specialTaxNames[k] = inst.specialTaxes[k].name.toUpper().left(10).leftJustified(10);
        s.specialTaxKeys[k] = inst.specialTaxes[k].taxKey.left(6).leftJustified(6);
    }
    return s;
}

QString REBillTitle(const REBillSheet& s)
{
    return (s.schoolBill ? QStringLiteral("SCHOOL REAL ESTATE TAX NOTICE FOR TAX YEAR ")
                         : QStringLiteral("REAL ESTATE TAX NOTICE FOR TAX YEAR "))
           + s.setup->districtRate.text("TaxYear") + QStringLiteral(" - ") + s.setup->municipality.text("TwpBoro").trimmed();
}

namespace {

// Builds the discount and the penalty line from one list, so both name the bodies in the same
// order. The municipality and the school carry two texts: one that opens with the kind, for
// standing first, and one that opens with a comma, for following another body. The county can only
// stand first and has no second text.
QString reRateLine(const REBillSheet& s, bool discount)
{
    const QString kind = discount ? QStringLiteral("Discount: ") : QStringLiteral("Penalty: ");
    const QString word = MunicipalRateWord(s.setup->municipality.text("BTFlag"));
    const BillRecord& rate = s.setup->districtRate;
    return RateLine({
        {s.bodies.county, kind + QStringLiteral("County @ "), QString(),
         double(discount ? s.setup->countyDiscountPercent : s.setup->countyPenaltyPercent)},
        {s.bodies.municipality, kind + word + QStringLiteral(" @ "), QStringLiteral(", ") + word + QStringLiteral(" @ "),
         rate.number(discount ? "TD" : "TP")},
        {s.bodies.school, kind + QStringLiteral("School @ "), QStringLiteral(", School @ "), rate.number(discount ? "SD" : "SP")},
    });
}

} // namespace

QString REDiscountLine(const REBillSheet& s)
{
    return reRateLine(s, true);
}

QString REPenaltyLine(const REBillSheet& s)
{
    return reRateLine(s, false);
}

// The street and city are trimmed, the state and ZIP code go in as given. "1 Main St", "Town",
// "PA" and "12345" give "1 Main St, Town, PA.  12345".
QString ClaimBureauAddressLine(const QString& addr2, const QString& city, const QString& state, const QString& zipCode)
{
    return addr2.trimmed() + QStringLiteral(", ") + city.trimmed() + QStringLiteral(", ") + state + QStringLiteral(".  ")
           + zipCode;
}

// A null acreage prints nothing, while 0 prints "0". Whole values are written without a decimal
// point, so 12.0 gives "12"; a value such as 12.25 goes through the mask with up to three
// decimals.
QString AcreageText(const QVariant& acreage)
{
    if (acreage.isNull())
        return {};
    const double a = acreage.toDouble();
    if (std::trunc(a) == a)
        return QString::number(static_cast<qint64>(a));
    return FormatByMask(a, QStringLiteral("#########.###"));
}

// A tax is listed when its body is billed and either its amount or its millage is not zero. A tax
// that comes to nothing at a set rate therefore still shows, and so does an amount whose rate has
// since become zero. The rows come in printing order: county, municipality, school.
QVector<RETaxRow> RETaxRows(const REBillSheet& s)
{
    const BillRecord& a = *s.amounts;
    const BillRecord& rate = s.setup->districtRate;
    const REBillSetup& set = *s.setup;
    QVector<RETaxRow> rows;
    auto add = [&](bool billed, bool test, const QString& label, double r, const char* d, const char* f, const char* p) {
        if (billed && test)
            rows.push_back({label, r, money(a, d), money(a, f), money(a, p)});
    };
    const bool county = s.bodies.county, twp = s.bodies.municipality;
    // The test adds the library's millage to the county's, so the COUNTY row also prints with no
    // amount and no county millage of its own when LMR is, say, 1.5.
    add(county, a.number("County") != 0 || set.countyMillage + rate.number("LMR") != 0, QStringLiteral("COUNTY"),
        set.countyMillage, "DCounty", "County", "PCounty");
    add(county, a.number("Library") != 0 || rate.number("LMR") > 0, QStringLiteral("CNTY LIBRARY"), rate.number("LMR"),
        "DLibrary", "Library", "PLibrary");
    add(county, a.number("C1Face") != 0 || set.countySpecialMillage != 0, set.countySpecialName, set.countySpecialMillage,
        "DC1Face", "C1Face", "PC1Face");
    // The bill reads any other flag as a township.
    add(twp, a.number("Twp") != 0 || rate.number("TMR") != 0,
        municipalityWord(set.municipality.text("BTFlag"), QStringLiteral("Township")).toUpper(), rate.number("TMR"),
        "DTwp", "Twp", "PTwp");
    // Slot 0 of the special taxes belongs to the S1Face columns, slot 1 to S2Face and slot 2 to
    // S3Face; the order of inst.specialTaxes thus decides which name stands beside which amount.
    add(twp, a.number("S1Face") != 0 || set.specialTaxMills[0] != 0, set.specialTaxNames[0], set.specialTaxMills[0],
        "DS1Face", "S1Face", "PS1Face");
    add(twp, a.number("S2Face") != 0 || set.specialTaxMills[1] != 0, set.specialTaxNames[1], set.specialTaxMills[1],
        "DS2Face", "S2Face", "PS2Face");
    add(twp, a.number("S3Face") != 0 || set.specialTaxMills[2] != 0, set.specialTaxNames[2], set.specialTaxMills[2],
        "DS3Face", "S3Face", "PS3Face");
    if (s.bodies.school && (a.number("School") != 0 || rate.number("SMR") != 0))
        // The school tax before the exclusion: the amount due plus what the exclusion took off.
        rows.push_back({QStringLiteral("SCHOOL"), rate.number("SMR"), money(a, "DSchool") + money(a, "DExcFace"),
                        money(a, "School") + money(a, "ExcFace"), money(a, "PSchool") + money(a, "PExcFace")});
    // The school's second tax has no exclusion added back, so it goes through the common path with
    // its name straight from the rate row.
    add(s.bodies.school, a.number("Sch1Face") != 0 || rate.number("S1MR") != 0, rate.text("S1TaxName"), rate.number("S1MR"),
        "DSch1Face", "Sch1Face", "PSch1Face");
    return rows;
}

// Used for both the room kept in the tax table and the printing of the reduction, so the two
// cannot disagree.
bool REPrintsReduction(const REBillSheet& s)
{
    return s.bodies.school && s.amounts->number("ExcFace") != 0;
}

// The amount due at face for the billed bodies. School is already net of the exclusion, so ExcFace
// is not subtracted here, whereas the printed table adds it to the school row and takes it off
// again as the reduction.
Currency REBillTotal(const BillRecord& a, const BilledBodies& b)
{
    Currency total;
    if (b.county)
        total += money(a, "County") + money(a, "Library") + money(a, "C1Face");
    if (b.municipality)
        total += money(a, "Twp") + money(a, "S1Face") + money(a, "S2Face") + money(a, "S3Face");
    if (b.school)
        total += money(a, "School") + money(a, "Sch1Face");
    return total;
}

// Draws one copy with its top at copyTop and returns the y where its return instruction ends, from
// which PrintREBillPages places the tear line and the second copy. The table, property block and
// addressee are placed from tableTop; what follows the addressee hangs on the current y, so
// changing the height of one block moves those after it.
double PrintREBillCopy(Canvas& c, const REBillSheet& s, double copyTop)
{
    const REBillSetup& set = *s.setup;
    const BillRecord& master = *s.master;
    const BillRecord& amounts = *s.amounts;
    const BillRecord& address = *s.address;
    const BillRecord& rate = set.districtRate;
    const double T = copyTop;

    // Title banner: white on black.
    c.setPosition(500, T);
    c.setForeColor(Qt::black);
    // The black box has to be filled before the white title is drawn over it, and the colour must
    // go back to black afterwards or the rest of the copy would print in white.
    c.fillBox(500, T + 600, 11050, T + 950);
    setFont(c, "ARIAL", 10, true);
    c.setForeColor(Qt::white);
    printCentredInWidth(c, 500, 10550, T + 650, REBillTitle(s));
    c.setFontBold(false);
    c.setForeColor(Qt::black);
    c.setFontSize(9);
    c.setFontBold(true);

    // Payable-to and office-hours blocks, county name, bill number and bar code.
    BillCopyHeading heading;
    const QString title = CollectorTitle(s.municipalityName, set.municipality.text("TwpBoro"));
    heading.payee[0] = line(s, 1), heading.payee[1] = title, heading.payee[2] = line(s, 2), heading.payee[3] = line(s, 3);
    for (int n = 4; n <= 7; ++n)
        heading.hours[n - 4] = line(s, n);
    heading.countyName = s.countyName;
    heading.billNo = QStringLiteral("BILL # ") + master.text("BillNo");
    heading.barcode = BillBarcodeText(s.schoolBill ? QStringLiteral("30") : QStringLiteral("20"), s.printed,
                                      master.text("District"), master.text("Control"));
    heading.hoursFollowPayee = true;
    PrintBillCopyHeading(c, T, heading);
    setFont(c, "ARIAL NARROW", 8, true);
    // Taken from where the heading ended, so a taller heading pushes the whole table down.
    const double tableTop = std::round(c.currentY()) + 50;

    // Frame of the amount columns.
    const double cols[6] = {500, 2000, 3100, 4500, 5900, 7300};
    for (int i = 0; i < 5; ++i)
        c.box(cols[i], tableTop, cols[i + 1], tableTop + 575);
    // The lower boxes reach from the headings at 575 down to 2100, which leaves the total line at
    // 1850 inside the frame.
    for (int i = 0; i < 5; ++i)
        c.box(cols[i], tableTop + 575, cols[i + 1], tableTop + 2100);

    // Headings and period dates.
    printCentred(c, 3100, 1400, tableTop + 25, QStringLiteral("DISCOUNT AMOUNT"));
    printCentred(c, 4500, 1400, tableTop + 25, QStringLiteral("FACE AMOUNT"));
    printCentred(c, 5900, 1400, tableTop + 25, QStringLiteral("PENALTY AMOUNT"));
    // The y after the column headings is kept, so that the two remaining headings and the three
    // dates share one line although each call may move the current y.
    double lineY = c.currentY();
    c.setFontSize(9);
    printAt(c, 975, lineY, QStringLiteral("TAXES"));
    printAt(c, 2150, lineY, QStringLiteral("TAX RATE"));
    c.setFontSize(8);
    const QString yy = QStringLiteral("MM/dd/yy");
    printCentred(c, 3100, 1400, lineY, QStringLiteral("Until ") + rateDate(s, QStringLiteral("DiscDate"), yy));
    printCentred(c, 4500, 1400, lineY, QStringLiteral("Between ") + rateDate(s, QStringLiteral("FaceDate1"), yy));
    printCentred(c, 5900, 1400, lineY, QStringLiteral("Starting ") + rateDate(s, QStringLiteral("PenDate"), yy));
    // Only the face period has two dates; its second one goes on a line of its own in the face
    // column.
    lineY = c.currentY();
    printCentred(c, 4500, 1400, lineY, QStringLiteral("And ") + rateDate(s, QStringLiteral("FaceDate2"), yy));

    // Mailing date and rate lines.
    setFont(c, "ARIAL", 9, true);
    printAt(c, 7500, tableTop, QStringLiteral("MAILING DATE: ") + rateDate(s, QStringLiteral("MailDate"), QStringLiteral("MM/dd/yyyy")));
    setFont(c, "ARIAL NARROW", 8, true);
    printAtX(c, 7500, REDiscountLine(s));
    printAtX(c, 7500, REPenaltyLine(s));

    // Tax table. Rows (and the reduction) that would run into the total line close up evenly
    // so that they end above it; a table that fits keeps one line a row.
    setFont(c, "ARIAL", 9, false);
    Currency discountTotal, faceTotal, penaltyTotal;
    const QVector<RETaxRow> rows = RETaxRows(s);
    const bool reduction = REPrintsReduction(s);
    // The reduction counts as three lines: an empty one, PROPERTY TAX and REDUCTION.
    const int lines = int(rows.size()) + (reduction ? 3 : 0);
    const double lh = c.textHeight();
    // The rows start at 650 and the total stands at 1850, both from tableTop.
    const double room = 1850 - 650;
    // With a line height of 200, six lines take exactly 1200 and keep their height. Eight would
    // take 1600, so the pitch becomes (1200 - 200) / 7, about 143: the last line starts at 1650
    // and ends at 1850, just above the total. The test for more than one line also keeps the
    // division from having a zero divisor.
    const double pitch = (lines > 1 && lines * lh > room) ? (room - lh) / (lines - 1) : lh;
    double y = tableTop + 650;
    // Prints discount, face and penalty on one row. The y is set again before each amount, and the
    // last one ends the line.
    auto amountsAt = [&](double rowY, Currency d, Currency f, Currency p, const QString& mask) {
        c.setCurrentY(rowY);
        printRight(c, 4450, FormatByMask(d, mask), false);
        c.setCurrentY(rowY);
        printRight(c, 5850, FormatByMask(f, mask), false);
        c.setCurrentY(rowY);
        printRight(c, 7250, FormatByMask(p, mask));
    };
    for (const RETaxRow& r : rows) {
        c.setPosition(600, y);
        // A tax's name stays inside the taxes column.
        printWithin(c, 600, cols[1], r.label, QString(), false);
        c.setCurrentY(y);
        printRight(c, 3000, rateText(r.rate), false);
        amountsAt(y, r.discount, r.face, r.penalty, AmountMask);
        // The totals are added up from the rows as listed, so each printed column agrees with its
        // own total.
        discountTotal += r.discount;
        faceTotal += r.face;
        penaltyTotal += r.penalty;
        y += pitch;
    }
    if (reduction) {
        const Currency d = money(amounts, "DExcFace"), f = money(amounts, "ExcFace"), p = money(amounts, "PExcFace");
        y += pitch;  // the empty line
        c.setPosition(550, y);
        c.printLine(QStringLiteral("PROPERTY TAX"));
        y += pitch;
        c.setPosition(550, y);
        c.printInline(QStringLiteral("REDUCTION"));
        // The stored reduction is a positive amount; the mask puts the minus in front and the
        // totals below subtract it. With ExcFace 100.00, a face total of 1,250.00 becomes
        // 1,150.00, which undoes what RETaxRows added to the school row.
        amountsAt(y, d, f, p, QStringLiteral("-#########.00"));
        discountTotal -= d;
        faceTotal -= f;
        penaltyTotal -= p;
    }
    c.setPosition(550, tableTop + 1850);
    c.printInline(QStringLiteral("TOTAL TAX DUE"));
    amountsAt(tableTop + 1850, discountTotal, faceTotal, penaltyTotal, AmountMask);

    // Property block. Its description lines end short of the page's edge; it and the Act 1 summary
    // are what the addressee's lines keep clear of.
    const double right = c.scaleWidth();
    c.setFontSize(8);
    // Goes back up beside the table: the property block stands right of the frame, whose last edge
    // is 7300.
    c.setCurrentY(tableTop + 600);
    c.printLine();
    c.setFontSize(10);
    c.setFontBold(true);
    printAtX(c, 7750, QStringLiteral("Control #: 0") + master.text("District") + QLatin1Char('-') + master.text("Control"));
    c.setFontSize(8);
    c.setFontBold(false);
    printWithin(c, 7750, right, QStringLiteral("Map #: ") + master.text("Desc1").trimmed().left(30).leftJustified(30));
    printWithin(c, 7750, right, set.municipality.text("TwpBoro"));
    printWithin(c, 7750, right, s.bodies.school ? set.municipality.text("SchoolName") : QString());
    printWithin(c, 7750, right, master.text("Desc2"));
    printWithin(c, 7750, right, master.text("Desc3"));
    // With both book and page blank, just the slash is left and the reference is cleared; with one
    // of them present, the slash stays.
    QString deed = master.text("DeedBook").trimmed() + QLatin1Char('/') + master.text("DeedPage").trimmed();
    if (deed.trimmed() == QLatin1String("/"))
        deed.clear();
    printAtX(c, 7750, QStringLiteral("Acreage: ") + AcreageText(master.value("Acreage")) + QString(10, QLatin1Char(' '))
                          + QStringLiteral("Deed Ref: ") + deed);
    c.printLine();
    const double land = amounts.number("AssLand"), impr = amounts.number("AssImpr");
    const double hs = amounts.number("HSExclusion"), fs = amounts.number("FSExclusion");
    // The label starts at 7750 and its value ends at the given edge on the same line, which
    // printRight then closes.
    auto figure = [&](const QString& label, double value, double edge) {
        c.setCurrentX(7750);
        c.printInline(label);
        printRight(c, edge, wholeMask(value));
    };
    figure(QStringLiteral("ASSESSED LAND -"), land, 10250);
    figure(QStringLiteral("ASSESSED IMPR -"), impr, 10250);
    figure(QStringLiteral("ASSESSED TOTAL -"), land + impr, 10250);
    // Records the left edge, top and bottom of what is drawn at the right, for the addressee's
    // lines to keep clear of. The summary starts with no height at the page's edge and gets its
    // real place below if it is printed.
    Beside property{7750, tableTop + 600, c.currentY()};
    Beside summaryAt{right, 0, 0};
    c.printLine();
    // Both exclusions must be present: a null in either one leaves the Act 1 figures out, even
    // when the other is above zero.
    const bool act1 = !amounts.value("HSExclusion").isNull() && !amounts.value("FSExclusion").isNull() && hs + fs > 0
                      && s.bodies.school;
    if (act1) {
        figure(QStringLiteral("ACT 1 EXCLUSION -"), -(hs + fs), 10900);
        // Land 20000 and improvements 80000 with a homestead exclusion of 10000 print -10000 and
        // then 90000. These two lines end at 10900 rather than 10250, as their labels are longer.
        figure(QStringLiteral("ACT 1 ADJUSTED TOTAL -"), land + impr - hs - fs, 10900);
        // The block has grown by two lines, so its recorded bottom must follow, or an addressee
        // line could run into them.
        property.bottom = c.currentY();

        c.setFontSize(9);
        c.setCurrentY(tableTop + 2175);
        auto summary = [&](const QString& label, double value) {
            c.setCurrentX(4500);
            c.printInline(label);
            printRight(c, 7300, wholeMask(value));
        };
        summary(QStringLiteral("Homestead Exclusion"), hs);
        summary(QStringLiteral("Farmstead Exclusion"), fs);
        // Moves back up so that the underscores lie close under the figures as the rule above the
        // sum.
        c.setCurrentY(c.currentY() - 150);
        printRight(c, 7300, QStringLiteral("________"));
        summary(QStringLiteral("Total Act 1 Exclusion"), hs + fs);
        summaryAt = {4500, tableTop + 2175, c.currentY()};
        c.printLine();
    }

    // Addressee: always five lines, missing ones closing up from below.
    c.setCurrentY(tableTop + 2175);
    c.setFontSize(9);
    c.setFontBold(false);
    printAtX(c, 500, QStringLiteral("Taxes are due and payable and "));
    printAtX(c, 500, QStringLiteral("payment is requested from:"));
    c.setCurrentY(c.currentY() + 75);
    c.setFontBold(true);
    // Each line ends short of what stands beside it, or of the page's edge.
    auto addressee = [&](const QString& text, const QString& kept = QString()) {
        // The limit is worked out anew for each line, since what stands beside it depends on its
        // y: a line level with the summary ends before 4500, a lower one may run further.
        const double y = c.currentY();
        printWithin(c, 750, columnBeside({property, summaryAt}, y, y + c.textHeight(), right), text, kept);
    };
    addressee(address.text("Name").toUpper());
    // Counts the blank address lines. With no co-owner and no second address line, three lines are
    // printed and two empty ones follow, so the block is as high as a full one.
    int skipped = 0;
    for (const char* field : {"CoOwner", "Addr1", "Addr2"}) {
        const QString v = address.text(QString::fromLatin1(field));
        if (v.trimmed().isEmpty()) {
            ++skipped;
            continue;
        }
        addressee(QLatin1String(field) == QLatin1String("CoOwner") ? v.toUpper() : v);
    }
    addressee(BillCity(address), BillStateAndZip(address));
    for (int i = 0; i < skipped; ++i)
        c.printLine();
    const double A = c.currentY();
    c.setFontBold(false);
    // The escrow notice is drawn last, but its y is fixed here from the addressee's end, before
    // the deadlines move the current y.
    const double E = A + 150;

    // Collection deadlines, from 100 up into the empty lines under the block; a block of five
    // lines has none, and they follow its city line.
    c.setCurrentY(skipped > 0 ? A - 100 : A);
    const QString yyyy = QStringLiteral("MM/dd/yyyy");
    printAtX(c, 500, QStringLiteral("Pay Levykeep before ") + rateDate(s, QStringLiteral("LastDate"), yyyy));
    printAtX(c, 500, QStringLiteral("On or after ") + rateDate(s, QStringLiteral("TaxDate"), yyyy)
                         + QStringLiteral(", taxes are payable to Tax Claim Bureau,"));
    printAtX(c, 500, s.claimBureauAddress);
    const double B = c.currentY();
    // B, the y where the deadlines end, also picks the label: the copy is not told which of the
    // two it is, so its place against the middle of the page decides.
    const double L = B + 100;

    // Copy label by where the copy lies on the page.
    const QString label = B >= c.pageHeight() / 2 ? QStringLiteral("LEVYKEEP COPY") : QStringLiteral("TAXPAYER OR MORTGAGE HOLDER COPY");
    c.setFontSize(10);
    c.setFontBold(true);
    // The width is measured after the label's size and weight are set. The text starts at 550 in a
    // box from 500, and the 600 leaves the same 50 at its right.
    c.box(500, L, 600 + widthOf(c, label), L + 275);
    printAt(c, 550, L + 25, label);

    // Return instruction and receipt box.
    c.setFontSize(9);
    c.setFontBold(false);
    const double F = c.currentY() + 100;
    c.setFontBold(true);
    const QString ret = QStringLiteral("Return both copies with a self addressed stamped envelope for receipt");
    c.box(500, F, 600 + widthOf(c, ret), F + 250);
    printAt(c, 550, F + 25, ret);
    c.setFontBold(false);
    // Taken before the receipt headings and the escrow notice, which stand beside earlier lines
    // and do not count towards the height of the copy.
    const double copyBottom = c.currentY();
    c.line(7000, F, 11000, F);
    printAt(c, 7000, F, QStringLiteral("Amount Paid"));
    printAt(c, 8500, F, QStringLiteral("Date"));
    printAt(c, 9950, F, QStringLiteral("Levykeep"));

    // Escrow notice.
    if (rate.number(s.schoolBill ? "LatePrintEscrow" : "PrintEscrow") == 1) {
        c.setFontBold(false);
        c.setFontUnderline(true);
        const QString escrow = QStringLiteral("If taxes are escrowed, forward bill to mortgage holder for payment");
        const double w3 = widthOf(c, escrow);
        // Anchored at the right: the text ends at 11000 and the box at 11050, so another wording
        // grows to the left, towards the deadlines.
        c.box(10950 - w3, E, 11050, E + 250);
        printAt(c, 11000 - w3, E + 25, escrow);
        c.setFontBold(false);
        c.setFontUnderline(false);
    }
    return copyBottom;
}

// Prints the mailing page that precedes the bill. The key in the return block identifies the bill:
// district "01", control "1234" and bill 567 give "001-1234 E RE 567", with L in place of E on a
// school bill.
void PrintREBillAddressPage(Canvas& c, const REBillSheet& s)
{
    const BillRecord& master = *s.master;
    const BillRecord& address = *s.address;
    QString key = QStringLiteral("0") + master.text("District") + QLatin1Char('-') + master.text("Control")
                  + (s.schoolBill ? QStringLiteral(" L RE ") : QStringLiteral(" E RE ")) + master.text("BillNo");
    // The mailer's sequence number is added just for runs in ZIP order.
    if (s.zipOrder)
        key += QStringLiteral("  ") + QString::number(s.mailerSequence);
    if (s.schoolBill && s.printCoupons && ColumnCheck::isCode(s.amounts->text("HFFlag"), QLatin1StringView("A")))
        key += QStringLiteral("  H/F");
    PrintMailingReturnBlock(c, key,
                            {line(s, 1), MunicipalityLevykeepLine(s.setup->municipality.text("TwpBoro")), line(s, 2), line(s, 3)},
                            s.schoolBill ? QStringLiteral("Forwarding Service") : QStringLiteral("Address Service Requested"));
    c.setFontSize(14);
    c.setFontBold(true);
    printAt(c, 3500, 3500, QStringLiteral("*** OFFICIAL REAL ESTATE TAX BILL  ***"));
    c.setFontBold(false);
    c.setFontSize(12);
    // Nothing stands right of the address: each line ends short of the page's edge.
    const double right = c.scaleWidth();
    c.setPosition(2000, 4500);
    printWithin(c, 2000, right, address.text("Name").toUpper());
    for (const char* field : {"CoOwner", "Addr1", "Addr2"}) {
        // Blank lines are left out without filling up, unlike on the bill copy, so the bar code
        // moves up with a shorter address.
        const QString v = address.text(QString::fromLatin1(field));
        if (!v.trimmed().isEmpty())
            printWithin(c, 2000, right, QLatin1String(field) == QLatin1String("CoOwner") ? v.toUpper() : v);
    }
    printWithin(c, 2000, right, BillCity(address), BillStateAndZip(address));
    c.setCurrentY(c.currentY() + 150);
    // The bar code is ordinary text in a bar code font, so the font must be set before the text is
    // printed.
    setFont(c, "BARS12", 12, false);
    printAtX(c, 2500, PostnetText(address.text("ZipCode"), address.text("ZipCode2")));
    PrintPostageBox(c, 1000);
}

// Only the top of the box follows the parameter; its bottom and the turned texts have fixed
// places. With top at 10000 the title lies at 5100 * 2.4 = 12240 twips, inside the box that ends
// at 12490.
void PrintTaxReliefNotice(Canvas& c, double top)
{
    c.setCurrentY(top);
    c.setFontSize(12);
    const double B = top;
    c.setFontName(QStringLiteral("ARIAL BLACK"));
    rotated(c, 12, c.fontName(), 3400, 5100, QStringLiteral("NOTICE OF PROPERTY TAX RELIEF"));
    c.setFontName(QStringLiteral("ARIAL"));
    c.setFontItalic(false);
    c.setFontBold(false);
    // As the text is upside down, the first line of the notice has the largest y and the following
    // ones go up the page, 100 units (240 twips) apart.
    const struct { int x, y; const char* text; } lines[] = {
        {4025, 4900, "Your enclosed tax bill includes a tax reduction for your homestead and/or"},
        {4175, 4800, "farmstead property. As an eligible homestead and/or farmstead property owner,"},
        {4125, 4700, "you have received tax relief through a homestead and/or farmstead exclusion"},
        {4100, 4600, "which has been provided under the Pennsylvania Taxpayer Relief Act, a law"},
        {4350, 4500, "passed by the Pennsylvania General Assembly designed to reduce your property taxes."},
    };
    for (const auto& l : lines)
        rotated(c, 12, c.fontName(), l.x, l.y, QString::fromLatin1(l.text));
    c.box(700, B, 10850, 12490);
    // The relief notice brings the accessibility notice with it, so a caller prints one or the
    // other, not both.
    PrintAccessibilityNotice(c);
}

void PrintAccessibilityNotice(Canvas& c)
{
    c.setFontSize(10);
    // Box and text must be moved together although their units differ: the text's y of 4000 is
    // 9600 twips, between 9250 and 9700.
    c.box(700, 9250, 10850, 9700);
    rotated(c, 10, c.fontName(), 4350, 4000,
            QStringLiteral("If the tax office is not accessible to the disabled, arrangements will be made to accomodate "
                           "the disabled."));
    c.setFontBold(false);
    c.setFontUnderline(false);
}

void PrintREInstallmentCoupons(Canvas& c, const REBillSheet& s, double top)
{
    const BillRecord& master = *s.master;
    const BillRecord& a = *s.amounts;
    c.setCurrentY(top);
    const double T = std::round(c.currentY() + 1000);
    c.setFontSize(10);
    // Three coupons of 9350 / 3 with two gaps of 400 fill the width exactly: 700 + 9350 + 800 =
    // 10850, the right edge of the other boxes.
    const double W = 9350.0 / 3;
    const double left[3] = {700, 700 + W + 400, 700 + 2 * W + 800};
    for (double l : left)
        c.box(l, T, l + W, T + 2600);
    const QString money = QStringLiteral("$###,###,###.00");
    // The due dates go through rateDate, so on a school bill coupon 1 reads LatePayment1Date.
    auto dueDate = [&](int n, const QString& format) {
        return rateDate(s, QStringLiteral("Payment%1Date").arg(n), format);
    };
    const QString longDate = QStringLiteral("MMMM dd, yyyy");
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        auto centred = [&](const QString& text) {
            c.setCurrentX(left[i] + (W - widthOf(c, text)) / 2);
            c.printLine(text);
        };
        // Every coupon starts again at the same height, since the one before left the current y at
        // its own last line.
        c.setCurrentY(T + 50);
        c.setFontBold(true);
        centred(QStringLiteral("BILL # ") + master.text("BillNo"));
        c.printLine();
        centred(QStringLiteral("PAYMENT #%1").arg(n));
        c.setFontBold(false);
        centred(QStringLiteral("Due ") + dueDate(n, longDate));
        centred(QStringLiteral("Face Amount ") + FormatByMask(amountIn(a, QStringLiteral("Payment%1").arg(n)), money));
        c.printLine();
        centred(QStringLiteral("Control #: 0") + master.text("District") + QLatin1Char('-') + master.text("Control"));
        c.setFontSize(8);
        // The name keeps a blank clear of the coupon's edges on both sides.
        const FittedText name = fitShortOf(c, s.address->text("Name").trimmed(), 0, W - c.textWidth(QStringLiteral(" ")));
        // Centred by the width at the fitted size, which may be smaller than the 8 set above; the
        // size is put back to 10 for the lines that follow.
        printFittedAt(c, left[i] + (W - std::round(c.textWidthAt(name.text, name.fontSize))) / 2, name);
        c.setFontSize(10);
        c.printLine();
        // The first installment has no penalty amount, so its coupon names the deadline instead;
        // the second and third show PenPayment2 and PenPayment3.
        if (n == 1) {
            c.setFontSize(9);
            centred(QStringLiteral("1st installment by ") + dueDate(1, QStringLiteral("MM/dd/yyyy")));
            centred(QStringLiteral("or none accepted by resolution!"));
            c.setFontSize(10);
        } else {
            centred(QStringLiteral("After ") + dueDate(n, longDate));
            centred(QStringLiteral("Penalty @ ")
                    + FormatByMask(amountIn(a, QStringLiteral("PenPayment%1").arg(n)), money));
        }
    }
}

void PrintREInstallmentInstructions(Canvas& c, double top)
{
    c.setCurrentY(top);
    c.setFontSize(12);
    const double B = std::round(c.currentY());
    c.setCurrentY(B + 300);
    // The empty texts print as empty lines between the sentences.
    for (const char* text : {"Please use the upper portion of the bill if you are making a full payment of taxes.", "",
                             "If you are paying by installments, please use the coupons printed above", "",
                             "and send only exact payments indicated on the coupon to your Levykeep."}) {
        const QString t = QString::fromLatin1(text);
        // 5775 is the middle of the box, (700 + 10850) / 2.
        c.setCurrentX(5775 - std::round(c.textWidth(t) / 2));
        c.printLine(t);
    }
    c.setCurrentY(c.currentY() + 300);
    const double E = c.currentY();
    // Drawn last, because its bottom is known only once the lines are printed.
    c.box(700, B, 10850, E);
}

void PrintREBillPages(Canvas& c, const REBillSheet& s)
{
    if (s.printAddress) {
        PrintREBillAddressPage(c, s);
        // The relief notice already includes the accessibility notice, so either branch prints
        // that one once.
        if (ColumnCheck::isCode(s.amounts->text("HFFlag"), QLatin1StringView("A")))
            PrintTaxReliefNotice(c, 10000);
        else
            PrintAccessibilityNotice(c);
        c.newPage();
    }
    const double bottom = PrintREBillCopy(c, s, 50);
    c.setFontSize(10);
    c.setFontBold(true);
    // The tear line is centred on the banner's width, 500 to 11050, just below the first copy.
    printAt(c, 500 + (10550 - widthOf(c, RETearLine)) / 2, bottom + 100, RETearLine);
    c.setFontSize(9);
    c.setFontBold(false);
    // A copy's banner starts 600 below its top, so a top 550 above the current line puts the
    // second banner 50 below the tear line.
    PrintREBillCopy(c, s, std::round(c.currentY()) - 550);
    // Without a first installment above zero there is no coupon page, whatever the later
    // installments hold.
    if (s.schoolBill && s.amounts->number("Payment1") > 0) {
        setFont(c, "ARIAL", 12, false);
        c.newPage();
        PrintREInstallmentCoupons(c, s, 50);
        // The instructions are placed from where the text of the third coupon ended, not from the
        // bottom of the coupon boxes.
        if (s.printCoupons)
            PrintREInstallmentInstructions(c, c.currentY() + 1000);
    }
    // Ends the sheet's last page, so the next sheet starts on a fresh one.
    c.newPage();
}
