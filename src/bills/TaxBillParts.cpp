/*
 * Holds the parts that tax bills and mailers have in common: short texts such as titles, bar codes
 * and rate lines, blocks drawn on a Canvas, the queries that order the bills, and the
 * installation's rows. The functions keep no state between calls. Those that draw do change the
 * canvas, leaving its position, font and pen width as last set, so a caller must set its own
 * before it draws on.
 */
#include "bills/TaxBillParts.h"
#include "db/CodeForms.h"

#include "common/Dates.h"
#include "common/Format.h"
#include "common/Municipality.h"
#include "common/Rounding.h"
#include "common/Text.h"
#include "common/WholeNumber.h"
#include "printing/Barcode.h"
#include "printing/Canvas.h"
#include "bills/BillCanvas.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "db/InstallationRows.h"
#include "db/Recordset.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

QString CollectorTitle(const QString& municipalityName, const QString& twpBoro)
{
    const QString name = municipalityName.trimmed();
    const QString proper = ProperCase(twpBoro.trimmed());
    QString title;
    // The ending is looked for in municipalityName, in any letter case, but the eight characters
    // are cut from twpBoro, so the two are expected to end alike. The qMin keeps the cut within a
    // shorter text.
    if (name.size() >= 8 && ProperCase(name.right(8)) == QLatin1String("Township"))
        title = ProperCase(twpBoro.trimmed().chopped(qMin<qsizetype>(8, twpBoro.trimmed().size())))
                + QStringLiteral(" Twp Levyk.");
    else
        title = proper + QStringLiteral(" Levyk.");
    return title.left(40);
}

QString MunicipalityLevykeepLine(const QString& twpBoro)
{
    return ProperCase(twpBoro.trimmed()).trimmed() + QStringLiteral(" Levyk.");
}

QString BillBarcodeText(const QString& kind, QDate printed, const QString& district, const QString& control)
{
    // The asterisks are the start and stop characters of Code 39. With kind "R", a day in 2024,
    // district "12" and control " 345 " the text is "*R2412345*".
    return QLatin1Char('*') + kind + printed.toString(QStringLiteral("yy")) + district + control.trimmed()
           + QLatin1Char('*');
}

QString PostnetText(const QString& zipCode, const QString& zipCode2)
{
    // A second part made of blanks counts as absent, so its blanks do not get among the digits.
    // The number added below is worked out from these same digits.
    const QString digits = zipCode2.trimmed().isEmpty() ? zipCode : zipCode + zipCode2;
    return QLatin1Char('/') + digits + QString::number(AccountBarcodeText(digits, 2)) + QLatin1Char('/');
}

QString BillCity(const BillRecord& a)
{
    // Only blanks at the end go; blanks in front stay, which trimmed() would remove as well.
    QString city = a.text("City");
    while (city.endsWith(QLatin1Char(' ')))
        city.chop(1);
    return city;
}

QString BillStateAndZip(const BillRecord& a)
{
    return QLatin1Char(' ') + a.text("State") + QStringLiteral("  ") + a.text("ZipCode") + QLatin1Char(' ') + a.text("ZipCode2");
}

QString BillCityLine(const BillRecord& a)
{
    return BillCity(a) + BillStateAndZip(a);
}

namespace {

// Room kept between a configured line and the column right of it, as the office hours keep from
// their label.
constexpr double ColumnGap = 100;

} // namespace

double PrintBillCopyHeading(Canvas& c, double copyTop, const BillCopyHeading& h)
{
    using namespace billcanvas;
    const double top = copyTop + 1025;

    // The right-hand column measured first, so that each office-hours line knows where the text
    // beside it starts: the county name on the label's line, then the bill number, then the bar code.
    setFont(c, "ARIAL", 9, true);
    // Widths depend on the font set at the moment, so each text is measured right after its own
    // font is chosen. The name ends at 11050: a width of 2000 makes it start at 9050.
    const QString county = h.countyName.trimmed();
    const Beside countyAt{11050 - widthOf(c, county), top, top + c.textHeight()};
    c.setFontSize(12);
    // The bill number starts where the county name starts, or as far left as keeps it on the page.
    const Beside billAt{std::min(countyAt.x, c.scaleWidth() - widthOf(c, h.billNo)), countyAt.bottom,
                        countyAt.bottom + c.textHeight()};
    setFont(c, "IDAutomationHC39M", 14, false);
    const Beside barcodeAt{11050 - widthOf(c, h.barcode), billAt.bottom, billAt.bottom + c.textHeight(h.barcode)};

    // Payable-to lines, measured in the bold they print in.
    setFont(c, "ARIAL", 9, true);
    // The hours normally start at 4000. When they follow the payee they start 400 beyond its
    // widest line, but never further right: a width of 2000 gives 3000, while 3500 would give 4500
    // and is held at 4000.
    double officeX = 4000;
    if (h.hoursFollowPayee) {
        double widest = 0;
        for (const QString& t : h.payee)
            widest = std::max(widest, widthOf(c, t.trimmed()));
        officeX = std::min(600 + widest + 400, 4000.0);
    }
    printAt(c, 500, top, QStringLiteral("Payable To:"));
    for (const QString& t : h.payee)
        printWithin(c, 600, officeX + ColumnGap, t);
    c.setFontBold(false);

    printAt(c, officeX, top, QStringLiteral("Office Hours:"));
    const double hoursX = officeX + ColumnGap;
    for (const QString& t : h.hours) {
        // The room on the right differs from line to line, so each line passes its own height
        // range to find what stands beside it.
        const double y = c.currentY();
        printWithin(c, hoursX, columnBeside({countyAt, billAt, barcodeAt}, y, y + c.textHeight(), 11050), t);
    }

    // The measured starts hold only if the same fonts come back in the same order: 9 point bold
    // for the county, 12 for the bill number, then the bar code font.
    c.setFontBold(true);
    printAt(c, countyAt.x, top, county);
    c.setFontSize(12);
    printAtX(c, billAt.x, h.billNo);
    setFont(c, "IDAutomationHC39M", 14, false);
    printAtX(c, barcodeAt.x, h.barcode);
    // This is the position after the bar code, which is printed last.
    return c.currentY();
}

void PrintMailingReturnBlock(Canvas& c, const QString& keyLine, const QStringList& returnAddress,
                             const QString& endorsement)
{
    c.setFontName(QStringLiteral("ARIAL"));
    c.setFontSize(9);
    c.setFontBold(false);
    c.setPosition(1250, 1000);
    c.printLine(keyLine);
    // The postage box's left edge is the limit for these lines, so that a long address stays clear
    // of it.
    for (const QString& line : returnAddress)
        printWithin(c, 1250, PostageBoxLeft, line);
    c.printLine();
    c.setDrawWidth(3);
    // The height is kept because drawing the rule may move the position; the endorsement then
    // starts from that same height.
    const double y = c.currentY();
    c.line(1250, y, 3500, y);
    c.setPosition(1250, y);
    c.printLine(endorsement);
}

void PrintPostageBox(Canvas& c, double top)
{
    c.setDrawWidth(5);
    // The four strokes are relative, so the box depends on this starting point: right, down, left
    // and up again, ending where they began.
    c.setPosition(PostageBoxLeft, top);
    c.lineRelative(1000, 0);
    c.lineRelative(0, 1150);
    c.lineRelative(-1000, 0);
    c.lineRelative(0, -1150);
    // Name and size are set here but not boldness, so the text prints bold or plain as the caller
    // left it.
    c.setFontName(QStringLiteral("ARIAL"));
    c.setFontSize(9);
    c.setPosition(PostageBoxLeft, top);
    c.printLine();
    for (const char* text : {"     Place", "      U.S.", "   Postage", "      Here"}) {
        c.setCurrentX(9260);
        c.printLine(QString::fromLatin1(text));
    }
}

QString RateLine(const QVector<RateItem>& items)
{
    QString line;
    for (const RateItem& item : items) {
        if (!item.billed)
            continue;
        // The opening wording goes to the first billed item, not to the first in the list: if item
        // 1 is not billed, item 2 uses its "first" text. The percentage is divided by 100 because
        // the % in the pattern multiplies it again, so 2.25 goes in as 0.0225.
        line += (line.isEmpty() ? item.first : item.later) + FormatPercentText(item.percent / 100.0, QStringLiteral("#0.##%"));
    }
    return line;
}

QString MunicipalRateWord(const QString& btFlag)
{
    // The rate lines read any other flag as a township.
    return municipalityAbbreviation(btFlag, QStringLiteral("Twp"));
}

BilledBodies BodiesOfRun(const BillRecord& rateRow, bool early)
{
    // The comparison is exact, so a body whose flag is blank or in lower case belongs to neither
    // run.
    const QString billed = early ? QStringLiteral("E") : QStringLiteral("L");
    BilledBodies b;
    b.county = rateRow.text("BillCounty") == billed;
    b.municipality = rateRow.text("BillTwp") == billed;
    b.school = rateRow.text("BillSchool") == billed;
    return b;
}

std::optional<qint32> MailerCount(const QString& text)
{
    const std::optional<qint32> count = WholeNumberHalfEven(text);
    // A negative number gives the same empty result as text without a count; zero is passed on as
    // a count.
    if (count && *count < 0)
        return std::nullopt;
    return count;
}

QString BillDate(const QVariant& value, const QString& format)
{
    const QDate d = StoredDate(value);
    // The C locale keeps month and day names in English whatever the system's language. A value
    // without a valid date prints as nothing.
    return d.isValid() ? QLocale::c().toString(d, format) : QString();
}

namespace {

// The row of the tax year among a district's rate rows (not empty), else the first of them.
BillRecord rateRowOfYear(Recordset rs, const QString& taxYear)
{
    // Kept before the loop moves on, as the answer when no row matches: asked for 2024 with rows
    // for 2022 and 2023, in that order, the result is the 2022 row.
    BillRecord first = BillRecord::fromCurrentRow(rs);
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.text("TaxYear").trimmed() == taxYear.trimmed())
            return BillRecord::fromCurrentRow(rs);
    }
    return first;
}

} // namespace

bool LateBillPasses(DatabaseConnection& db, TaxKind kind, const CurrentBill& bill)
{
    const QString billNo = bill.master.text("BillNo");
    // Bills numbered with a leading A pass at once, without a look at their address or at the late
    // bill table.
    if (billNo.startsWith(QLatin1Char('A')))
        return true;
    if (!hasAddressChange(bill.master))
        return false;
    const BillRecord& now = bill.addressRow();
    if (kind == TaxKind::RealEstate) {
        // A change on or before the fixed day does not pass. A missing or unreadable date is not
        // stopped here and goes on to the comparison.
        const QDate changed = StoredDate(now.value("ADate"));
        if (changed.isValid() && changed <= QDate(2006, 6, 15))
            return false;
    }
    Recordset late = db.open(QStringLiteral("Select * from %1 where Billno = ?")
                                 .arg(kind == TaxKind::RealEstate ? QStringLiteral("LKLateBillAddress")
                                                                  : QStringLiteral("PCLateBillAddress")),
                             {billNo});
    // With no late bill address on record there is nothing to compare, so the change passes.
    if (late.eof())
        return true;
    // Names are compared as stored, blanks included, while the address fields below are trimmed
    // first.
    const bool sameName = late.text("Name") == now.text("Name");
    if (kind == TaxKind::RealEstate && !sameName)
        return false;
    bool sameAddress = true;
    for (const char* f : {"Addr1", "Addr2", "City", "State", "ZipCode"}) {
        const QString field = QString::fromLatin1(f);
        if (late.text(field).trimmed() != now.text(field).trimmed())
            sameAddress = false;
    }
    // Real estate gets here only with an unchanged name, so the address alone decides. Per capita
    // passes when either differs: a new name at the old address passes for per capita but not for
    // real estate.
    return kind == TaxKind::RealEstate ? !sameAddress : !(sameName && sameAddress);
}

QString REBillSelectionSql(bool zipOrder, bool ascending)
{
    if (!zipOrder)
        return ascending ? QStringLiteral("Select * from LKMaster Order by Billno")
                         : QStringLiteral("Select * from LKMaster Order by Billno desc");
    // The bill number settles the order within one zip code. "desc" applies to a single column, so
    // it is repeated for each.
    return ascending ? QStringLiteral("Select * from LKMaster Order by ZipCode,ZipCode2,Billno")
                     : QStringLiteral("Select * from LKMaster Order by ZipCode desc,ZipCode2 desc, Billno desc");
}

QString PCBillSelectionSql(int order, bool ascending, bool secondNotice)
{
    // Indexed by order, then direction. The order must be 0, 1 or 2, since it is not checked
    // before it is used.
    static const char* const orders[3][2] = {
        {"Order by Billno", "Order by Billno desc"},
        {"Order by Name, Billno", "Order by Name desc, Billno desc"},
        {"Order by ZipCode, ZipCode2, Billno", "Order by ZipCode desc, ZipCode2 desc, Billno desc"}};
    // A second notice takes bills with any of the three pay flags blank, without regard to which
    // bodies the frame bills.
    return QStringLiteral("Select * from PCMaster ")
           + (secondNotice ? QStringLiteral("where (%1 or %2 or %3) ")
                                  .arg(ColumnCheck::blankSql(QStringLiteral("CPayFlag")),
                                       ColumnCheck::blankSql(QStringLiteral("TPayFlag")),
                                       ColumnCheck::blankSql(QStringLiteral("SPayFlag")))
                            : QString())
           + QString::fromLatin1(orders[order][ascending ? 0 : 1]);
}

BillInstallation readBillInstallation(DatabaseConnection& db, const QString& taxYear)
{
    BillInstallation inst;
    Recordset district = districtRow(db);
    // District and ward come first because the rows below are looked up by them.
    inst.district = district.text("District");
    inst.ward = district.text("Ward");
    inst.municipality = BillRecord::fromCurrentRow(municipalityRow(db, inst.district, inst.ward));
    // Both rate rows fall back to their first row when the tax year has none, so the year of the
    // result may differ from the one asked for.
    inst.countyRate = rateRowOfYear(countyRateRow(db), taxYear);
    inst.districtRate = rateRowOfYear(rateRows(db, inst.district, inst.ward), taxYear);
    // Looked up by the keys of the municipality row, so that row must have been read already.
    inst.specialTaxes = readSpecialTaxes(db, inst.municipality.text("District"), inst.municipality.text("Ward"), taxYear);
    return inst;
}
