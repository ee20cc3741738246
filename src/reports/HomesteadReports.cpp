/*
 * Reads and draws two school tax reports: installment payers who were late at least twice, and
 * bills whose school amount is zero. Each report works in two phases: a gather function reads all
 * its rows from the database, and a draw function then puts them on pages without touching the
 * database. Integrity failures travel as data: gathering stops at the first bad bill and stores it
 * as the last row with its text, and walkBills ends at that row and returns the text. The bills
 * before it are therefore still drawn, but the closing block is left out.
 */
#include "reports/HomesteadReports.h"

#include "db/ColumnCheck.h"
#include "common/Dates.h"
#include "common/Format.h"
#include "common/Rounding.h"
#include "printing/Canvas.h"
#include "printing/ReportFrame.h"
#include "db/Amounts.h"
#include "db/DatabaseConnection.h"
#include "db/DbError.h"
#include "payments/ReceivePayment.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString Blank = QStringLiteral(" ");
const QString BillHead = QStringLiteral("Bill #");
const QString AssessmentHead = QStringLiteral("Prev Assessment");
const QString TaxMask = QStringLiteral("$###,###,###.00");

// Page room the bills and the closing block keep free at the foot of a page (twips).
constexpr double LineMargin = 3000;
// Larger than LineMargin because the statistics box starts about 1000 below the current line and
// is 2500 high, so it needs some 3500 in one piece.
constexpr double ClosingMargin = 5500;

// The centring arithmetic uses 10500, the distance between these two edges, as a literal; moving
// either edge means changing it there too.
constexpr double Left = 500;
constexpr double Right = 11000;

void centreBetweenMargins(Canvas& c, const QString& text)
{
    // A text 2500 wide starts at (10500 - 2500) / 2 + 500 = 4500 and ends at 7000, which leaves
    // 4000 on either side.
    printAt(c, (10500 - c.textWidth(text)) / 2 + Left, text);
}

// "-" after "-" from the left margin until the right one is reached; the line ends.
void dashRule(Canvas& c)
{
    c.setCurrentX(Left);
    // The loop ends only because each dash moves currentX on; the last one may reach a little past
    // the right margin.
    while (c.currentX() < Right)
        c.printInline(QStringLiteral("-"));
    c.printLine();
}

// The bill number as stored, ending under the end of "Bill #".
void printBillNo(Canvas& c, const QString& billNo)
{
    printEndingAt(c, Left + c.textWidth(BillHead), billNo);
}

// The page header both reports share: a title on the district line, a subtitle (or none) on the
// municipality line, and the rule after the empty lines given.
void pageHeader(ReportPages& pages, const HomesteadHeader& h, const QString& title, const QString& subtitle,
                int emptyLines)
{
    pages.startPage();
    Canvas& c = pages.canvas();
    c.printLine();
    printAt(c, Left, QStringLiteral("District ") + h.ward + h.district);
    centreBetweenMargins(c, title);
    printEndingAt(c, Right, QStringLiteral("Page: ") + QString::number(pages.pageNumber()), true);
    // A long municipality name keeps a blank clear of the centred subtitle, or else of the fiscal year.
    const QString fiscalYear = fiscalYearText(h.taxYear);
    // The x position the municipality name must stop short of. With a subtitle 3500 wide that is
    // (10500 - 3500) / 2 + 500 = 4000, where the subtitle begins; without one, the name has the
    // line up to the fiscal year.
    const double neighbour =
        subtitle.isEmpty() ? Right - c.textWidth(fiscalYear) : (10500 - c.textWidth(subtitle)) / 2 + Left;
    printWithin(pages, Left, neighbour, h.twpBoro);
    if (!subtitle.isEmpty())
        centreBetweenMargins(c, subtitle);
    printEndingAt(c, Right, fiscalYear, true);
    for (int i = 0; i < emptyLines; ++i)
        c.printLine();
    dashRule(c);
}

// ---- Late payers

void latePayerHeader(ReportPages& pages, const HomesteadHeader& h)
{
    pageHeader(pages, h, QStringLiteral("School Installment Late Payer Report"),
               QStringLiteral("(Denial Of Priveleges For Next Year)"), 2);
    Canvas& c = pages.canvas();
    printAt(c, Left, BillHead);
    printAt(c, 3500, QStringLiteral("Control #"));
    printAt(c, 6500, QStringLiteral("Name"), true);
    dashRule(c);
    c.printLine();
}

void latePayerLine(const ReportPages& pages, const LatePayerCandidate& bill)
{
    Canvas& c = pages.canvas();
    printBillNo(c, bill.master.text("BillNo"));
    printAt(c, 3500, bill.master.text("Control"));
    // The last column: a long name is set smaller, then cut, at the page's printable edge rather than
    // run off it.
    printFittedAt(c, 6500, fitShortOf(pages, bill.name, 6500, pages.printerWidth()));
}

// A label in regular type and its value in bold, on the same line.
void statistic(Canvas& c, double x, const QString& label, const QString& value, bool endLine)
{
    // Bold is left on afterwards, so a caller that wants regular type next has to set it.
    c.setFontBold(false);
    printAt(c, x, label);
    c.setFontBold(true);
    if (endLine)
        c.printLine(value);
    else
        c.printInline(value);
}

void act1Statistics(Canvas& c, const LatePayerData& d, qint64 listed)
{
    // The box is placed from the last printed line and the text then positioned inside it: with
    // currentY at 8000, the box runs from 9000 to 11500 and the heading starts at 9250.
    const double top = RoundHalfEven(c.currentY(), 0) + 1000;
    c.setDrawWidth(3);
    c.box(Left, top, 11050, top + 2500);
    c.setCurrentY(top + 250);
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(12);
    c.setFontBold(true);
    centreBetweenMargins(c, QStringLiteral("District ") + d.header.district + QLatin1Char('-') + d.header.ward
                                + QStringLiteral(" Act 1 Installment Payment Statistics"));
    c.printLine();
    c.setFontBold(false);
    c.printLine();
    statistic(c, 600, QStringLiteral("Total Eligible Act 1 H/F Properties: "), numberAsPrinted(d.eligible), false);
    statistic(c, 5775, QStringLiteral("Number Paying By Installment: "), numberAsPrinted(d.payers), true);
    c.printLine();
    // The two percentages have different bases: installment users are taken from the eligible
    // properties, late payers from the installment users. With 200 eligible, 50 paying by
    // installment and 5 listed, the fractions are 0.25 and 0.10.
    statistic(c, 600, QStringLiteral("% Using Installments: "), percentText(d.payers, d.eligible), true);
    c.printLine();
    statistic(c, 600, QStringLiteral("Total Late Payers: "), numberAsPrinted(listed), false);
    statistic(c, 5775, QStringLiteral("% Late Payers: "), percentText(listed, d.payers), true);
    c.setFontBold(false);
}

// ---- Zero amounts

QString plainNumber(double value)
{
    // Up to 15 significant digits in the C locale, so a whole assessment prints without decimals
    // or a locale's separators.
    return QLocale::c().toString(value, 'g', 15);
}

void zeroAmountHeader(ReportPages& pages, const HomesteadHeader& h)
{
    pageHeader(pages, h, QStringLiteral("Act 1 Zero Amount Properties As Billed"), QString(), 1);
    Canvas& c = pages.canvas();
    printAt(c, Left, BillHead);
    printAt(c, 1500, QStringLiteral("Control #"));
    printAt(c, 3500, QStringLiteral("Name"));
    printAt(c, 7500, AssessmentHead);
    printEndingAt(c, Right, QStringLiteral("Prev Tax"), true);
    dashRule(c);
    c.printLine();
}

double assessmentEnd(const Canvas& c)
{
    // The right edge shared by the assessments and their total, which keeps them aligned under the
    // heading. It is measured in the canvas's current font, so it holds only while that font stays
    // the same.
    return 7500 + c.textWidth(AssessmentHead);
}

Currency schoolAsBilled(const BillRecord& master)
{
    // Both the printed line and the tax total use this sum, so they agree. The zero amount report
    // selects bills with School = 0, which leaves ExcFace as the part that shows.
    return amountIn(master, "School") + amountIn(master, "ExcFace");
}

// The bills of a report in order under its page headers: a page is begun before a bill when
// the page is full, the progress display shows the bill, a bill that failed the integrity
// checks ends the walk (its text returned), and the closing block gets a page with room for it.
template <class Row, class Header, class Line>
QString walkBills(ReportPages& pages, const QVector<Row>& rows, const Header& header, const ShowBill& showBill,
                  const Line& line)
{
    // Called before the loop, so a report without bills still gets a headed page for its closing
    // block.
    header();
    for (const Row& row : rows) {
        if (pages.pageFull(LineMargin))
            header();
        // An empty ShowBill is allowed and skips the display. The call precedes the integrity
        // check, so the display names the bill that stops the run.
        if (showBill)
            showBill(row.master);
        // Returns before the line is drawn: a failed row was stored without its name and amounts
        // filled in.
        if (!row.integrityText.isEmpty())
            return row.integrityText;
        line(row);
    }
    if (pages.pageFull(ClosingMargin))
        header();
    return {};
}

} // namespace

// ---- Shared

HomesteadHeader readHomesteadHeader(DatabaseConnection& db)
{
    const Installation inst = readInstallation(db);
    HomesteadHeader h;
    h.district = inst.twpBoro.text("District");
    h.ward = inst.twpBoro.text("Ward");
    h.twpBoro = inst.twpBoro.text("TwpBoro");
    h.rateRow = inst.districtRates;
    h.taxYear = inst.districtRates.text("TaxYear");
    return h;
}

QString fiscalYearText(const QString& taxYear)
{
    // "2023" gives "2023-2024 Fiscal Year". Only the number is taken from the trimmed text; text
    // that is not a number counts as 0, which makes the second year 1.
    return taxYear + QLatin1Char('-') + QString::number(taxYear.trimmed().toInt() + 1) + QStringLiteral(" Fiscal Year");
}

QString numberAsPrinted(qint64 n)
{
    // A blank stands where a minus sign would go, and another follows the number: 12 becomes " 12
    // " and -3 becomes "-3 ".
    return (n < 0 ? QString() : Blank) + QString::number(n) + Blank;
}

QString percentText(qint64 part, qint64 whole)
{
    // The mask's point and digits are fixed, whatever the locale.
    return FormatByMask(whole == 0 ? 0.0 : double(part) / double(whole), QStringLiteral("0.00%"));
}

// ---- Late payers

std::optional<std::array<QDate, 3>> installmentCutoffs(const BillRecord& rateRow)
{
    // With the code E the dates come from Payment1Date to Payment3Date, otherwise from
    // LatePayment1Date to LatePayment3Date.
    const bool early = ColumnCheck::isCode(rateRow.text("BillSchool"), QLatin1StringView("E"));
    std::array<QDate, 3> cutoffs;
    for (int k = 0; k < 3; ++k) {
        const QString column =
            QStringLiteral("%1Payment%2Date").arg(early ? QString() : QStringLiteral("Late")).arg(k + 1);
        const QDate due = StoredDate(rateRow.value(column));
        // One missing date voids all three, so callers get either a complete set or nothing.
        if (!due.isValid())
            return std::nullopt;
        // Ten days are allowed after the due date. For one due on September 30 the cutoff is
        // October 10, and as lateness is tested with >, a receipt of October 10 is still on time.
        cutoffs[k] = due.addDays(10);
    }
    return cutoffs;
}

int lateInstallments(const BillRecord& master, const QVector<BillRecord>& receipts, const std::array<QDate, 3>& cutoffs)
{
    const char* flags[] = {"Pay1Flag", "Pay2Flag", "Pay3Flag"};
    int late = 0;
    for (int k = 0; k < 3; ++k) {
        // A blank flag on the master row counts as late by itself, without looking at any date.
        // Otherwise a receipt has to show it: one flagged P for this installment and dated after
        // the cutoff. A receipt without a valid date proves nothing.
        bool isLate = ColumnCheck::isBlankCode(master.text(QLatin1String(flags[k])));
        for (const BillRecord& r : receipts) {
            const QDate received = StoredDate(r.value("RDate"));
            if (ColumnCheck::isCode(r.text(QLatin1String(flags[k])), QLatin1StringView("P")) && received.isValid()
                && received > cutoffs[k])
                isLate = true;
        }
        // Counted once per installment however many receipts are late, so the result lies between
        // 0 and 3.
        if (isLate)
            ++late;
    }
    return late;
}

QVector<BillRecord> schoolReceiptsOf(DatabaseConnection& db, const QString& billNo)
{
    // Leaves out receipts with a VDate and those with a blank SPayFlag. The bill number is bound
    // as a parameter because this query runs again for each installment bill.
    QSqlQuery& q = db.prepared(QStringLiteral("Select Recnum, RDate, Pay1Flag, Pay2Flag, Pay3Flag from LKReceipt where "
                                              "Billno = ? and not %1 and VDate is null order by Recnum")
                                   .arg(ColumnCheck::blankSql(QStringLiteral("SPayFlag"))),
                               {billNo});
    // Values are fetched by position, so these names must keep the order of the columns in the
    // Select.
    const QStringList names{QStringLiteral("Recnum"), QStringLiteral("RDate"), QStringLiteral("Pay1Flag"),
                            QStringLiteral("Pay2Flag"), QStringLiteral("Pay3Flag")};
    QVector<BillRecord> rows;
    while (q.next()) {
        QVector<QVariant> values;
        for (int i = 0; i < names.size(); ++i)
            values << q.value(i);
        rows << BillRecord::fromValues(names, values);
    }
    // The query is held by reference and outlives this call, so its result set is closed here
    // rather than left open until the next use.
    q.finish();
    return rows;
}

LatePayerData gatherLatePayers(DatabaseConnection& db)
{
    LatePayerData d;
    d.header = readHomesteadHeader(db);
    const std::optional<std::array<QDate, 3>> cutoffs = installmentCutoffs(d.header.rateRow);
    if (!cutoffs) {
        d.refusal = QStringLiteral("The school installment due dates are missing from the rates of this district. "
                                   "Enter them under Maintain Millages first.");
        return d;
    }
    const QString installments = ColumnCheck::codeSql(QStringLiteral("SPayFlag"), QStringLiteral("I"));
    Recordset bills = db.open(QStringLiteral("Select * from LKMaster where %1 Order by BillNo").arg(installments));
    for (; !bills.eof(); bills.moveNext()) {
        const BillRecord master = BillRecord::fromCurrentRow(bills);
        // A single late installment is let pass; it takes two of the three to become a candidate.
        // This check comes first, so the current bill is looked up only for candidates.
        if (lateInstallments(master, schoolReceiptsOf(db, master.text("BillNo")), *cutoffs) < 2)
            continue;
        LatePayerCandidate candidate;
        candidate.master = master;
        const CurrentBill bill = currentBillOf(db, TaxKind::RealEstate, master, BillCheckOrder::AddressFirst);
        if (!bill.found()) {
            candidate.integrityText = bill.integrityText();
            // The failed bill goes in as the last candidate, with no name and not listed, so that
            // drawing stops exactly there.
            d.candidates << candidate;
            break;
        }
        const BillRecord& amounts = bill.amountRow();
        Currency installments;
        for (const char* column : {"Payment1", "Payment2", "Payment3"})
            installments += amountIn(amounts, QLatin1String(column));
        // A candidate whose current installments add up to zero stays in the list and appears in
        // the progress display, but is neither printed nor counted as a late payer.
        candidate.listed = installments > Currency();
        candidate.name = amounts.text("Name");
        d.candidates << candidate;
    }
    // Both counts cover the whole master table, independent of the candidates: eligible bills have
    // HFFlag A, payers have SPayFlag I.
    d.eligible =
        db.scalar(QStringLiteral("Select Count(*) as TotEligible from LKMaster where %1")
                      .arg(ColumnCheck::codeSql(QStringLiteral("HFFlag"), QStringLiteral("A"))))
            .toLongLong();
    d.payers =
        db.scalar(QStringLiteral("Select Count(*) as TotPayers from LKMaster where %1").arg(installments)).toLongLong();
    return d;
}

LatePayerRun drawLatePayers(ReportPages& pages, const LatePayerData& d, const ShowBill& showBill)
{
    LatePayerRun run;
    Canvas& c = pages.canvas();
    run.integrityText = walkBills(
        pages, d.candidates, [&] { latePayerHeader(pages, d.header); }, showBill,
        [&](const LatePayerCandidate& bill) {
            // Counting here, while drawing, keeps the total equal to the lines actually printed.
            if (bill.listed) {
                latePayerLine(pages, bill);
                ++run.listed;
            }
        });
    if (run.integrityText.isEmpty())
        act1Statistics(c, d, run.listed);
    return run;
}

// ---- Zero amounts

ZeroAmountData gatherZeroAmounts(DatabaseConnection& db)
{
    ZeroAmountData d;
    d.header = readHomesteadHeader(db);
    // BillNo is compared as text, so only numbers that sort before 'A' are read.
    Recordset bills =
        db.open(QStringLiteral("Select * from LKMaster where School = 0 and BillNo < 'A' Order by BillNo"));
    for (; !bills.eof(); bills.moveNext()) {
        ZeroAmountLine line;
        line.master = BillRecord::fromCurrentRow(bills);
        const CurrentBill bill = currentBillOf(db, TaxKind::RealEstate, line.master, BillCheckOrder::AddressFirst);
        // As with the late payers, the failed bill is kept as the last line and carries the stop
        // to the drawing.
        if (!bill.found()) {
            line.integrityText = bill.integrityText();
            d.lines << line;
            break;
        }
        // The adjustment rows are only checked: the report shows the bill as billed.
        line.name = bill.addressRow().text("Name");
        d.lines << line;
    }
    return d;
}

ZeroAmountTotals drawZeroAmounts(ReportPages& pages, const ZeroAmountData& d, const ShowBill& showBill)
{
    ZeroAmountTotals t;
    Canvas& c = pages.canvas();
    // The preview keeps the totals on the page as print does.
    t.integrityText = walkBills(
        pages, d.lines, [&] { zeroAmountHeader(pages, d.header); }, showBill,
        [&](const ZeroAmountLine& line) {
            const BillRecord& m = line.master;
            const double assessment = m.number("AssLand") + m.number("AssImpr");
            printBillNo(c, m.text("BillNo"));
            printAt(c, 1500, m.text("Control"));
            // The name keeps a blank clear of the assessment rather than run into it: set smaller, then cut.
            const QString assessmentText = plainNumber(assessment);
            // Assessments end at a common right edge, so this one's start depends on its own
            // width, and that start is the limit for the name.
            const double assessmentX = assessmentEnd(c) - pages.printerTextWidth(assessmentText);
            printFittedAt(c, 3500, fitShortOf(pages, line.name, 3500, assessmentX), false);
            printEndingAt(c, assessmentEnd(c), assessmentText);
            printEndingAt(c, Right, FormatByMask(schoolAsBilled(m), TaxMask), true);
            ++t.parcels;
            // The running total is a whole number, rounded after each bill, so fractions are not
            // carried forward: 100 + 50.4 is kept as 150, and another 50.4 makes 200, where the
            // exact sum of 200.8 would round to 201.
            t.assessment = qint64(RoundHalfEven(double(t.assessment) + assessment, 0));
            t.tax += schoolAsBilled(m);
        });
    // After an integrity stop the totals cover only the bills drawn so far, so they are returned
    // but not printed.
    if (!t.integrityText.isEmpty())
        return t;
    c.printLine();
    dashRule(c);
    printAt(c, Left, QStringLiteral("Total Parcels: ") + numberAsPrinted(t.parcels));
    printEndingAt(c, assessmentEnd(c), QString::number(t.assessment));
    printEndingAt(c, Right, FormatByMask(t.tax, TaxMask), true);
    return t;
}
