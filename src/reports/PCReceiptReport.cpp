/*
 * Builds the per capita receipt report as text lines in fixed character columns and sends them to
 * the page canvas. Headers are built as strings, entries and totals as FixedLine, so that a figure
 * too wide for its field can be set apart. Entry and totals lines share putFigures and so print
 * their amounts in the same order and widths. printPCReceiptReport wraps the builders in callbacks
 * and walkReceiptReport runs them; the caller completes the heading first.
 */
#include "reports/PCReceiptReport.h"

#include "common/Format.h"
#include "common/Municipality.h"
#include "db/InstallationRows.h"
#include "db/DatabaseConnection.h"
#include "common/Text.h"
#include "db/DbError.h"

namespace {

// The amount columns in PerCapitaReceiptReport's order.
enum : int {
    // Each tax takes three places: face, discount, penalty. Code below finds the discount at face
    // + 1 and the penalty at face + 2, so that order must hold: SPerCapita is 12, its discount 13,
    // its penalty 14.
    CPerCapita, DCPerCapita, PCPerCapita, COccupation, DCOccupation, PCOccupation,
    TPerCapita, DTPerCapita, PTPerCapita, TOccupation, DTOccupation, PTOccupation,
    SPerCapita, DSPerCapita, PSPerCapita, SOccupation, DSOccupation, PSOccupation, Overage, Refund
};

const QString Wide = QStringLiteral("#,###,###.##");
const QString Rule = QString(174, QLatin1Char('-'));

// A figure right-aligned in its mask's width.
QString field(Currency v, const QString& mask)
{
    return FormatRightAligned(v, mask);
}

// A text left-aligned in its width, cut at it.
QString cut(const QString& text, int width)
{
    // leftJustified pads but does not shorten, so left has to cut first; together they give
    // exactly width characters.
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// The six taxes' sums.
ReceiptSums sumsOf(const QVector<Currency>& a)
{
    return receiptSums(a, 6);
}

// A figure right-aligned in its mask's width at column, where the fields abut: one that fills its
// field or is wider is set apart (FixedLine), the field's first column kept as the blank before it.
void abutting(FixedLine& line, int& column, Currency v, const QString& mask)
{
    const QString f = field(v, mask);
    const int width = int(mask.size());
    // 1,234.50 leaves four blanks in the 12-character Wide field: one is dropped and the other 11
    // characters go in at column + 1. A figure without a leading blank is passed whole, longer
    // than the width given. The column advances by the full mask either way.
    line.figure(column + 1, width - 1, f.startsWith(QLatin1Char(' ')) ? f.mid(1) : f);
    column += width;
}

// The figures from the municipal occupation face to the total received, as entries and totals share
// them, from column on; the column after them is returned.
int putFigures(FixedLine& line, int column, const QVector<Currency>& a)
{
    const ReceiptSums s = sumsOf(a);
    // This order must match the headings in pcHeaderLines. The county taxes and the school
    // occupation tax have no column of their own and count only in the sums. The widths add up to
    // 72 + 3 + 6 + 10 + 12 = 103 columns.
    for (Currency v : {a.value(TOccupation), a.value(TPerCapita), a.value(SPerCapita), s.discount, s.penalty, s.tax})
        abutting(line, column, v, Wide);
    line.at(column, QStringLiteral("   "));
    column += 3;
    abutting(line, column, a.value(Overage), QStringLiteral("###.##"));
    abutting(line, column, a.value(Refund), QStringLiteral("###,###.##"));
    abutting(line, column, s.received, Wide);
    return column;
}

FixedLine totalsLine(const QString& label, const ReceiptTotals& t)
{
    const QString countMask = QStringLiteral("###,##0");
    FixedLine line(label);
    // Columns count from 1. Both labels in use have 46 characters, so the count fills 47 to 53,
    // five blanks follow and the figures begin at 59.
    line.count(int(label.size()) + 1, qint64(t.count), countMask);
    const int column = int(label.size() + countMask.size()) + 1;
    line.at(column, QStringLiteral("     "));
    putFigures(line, column + 5, t.amounts);
    return line;
}

} // namespace

QString pcMunicipalityKind(const QString& btFlag)
{
    return municipalityWord(btFlag).rightJustified(8, QLatin1Char(' '));
}

QString pcReportOrderText(const QString& order)
{
    return receiptOrderTitle(order).rightJustified(20, QLatin1Char(' '));
}

InstallationMunicipality readInstallationMunicipality(DatabaseConnection& db)
{
    InstallationMunicipality m;
    // The district row is read first because its District and Ward select the municipality row.
    Recordset district = districtRow(db);
    m.district = district.text(QStringLiteral("District"));
    m.ward = district.text(QStringLiteral("Ward"));
    Recordset twp = municipalityRow(db, m.district, m.ward);
    m.twpBoro = twp.text(QStringLiteral("TwpBoro"));
    m.btFlag = twp.text(QStringLiteral("BTFlag"));
    return m;
}

// The caller still has to set the date, order text, period texts and receiptNumbers; a null date
// would print as nothing after its label.
PCReceiptHeading readPCReceiptHeading(DatabaseConnection& db)
{
    const InstallationMunicipality m = readInstallationMunicipality(db);
    PCReceiptHeading h;
    h.district = m.district;
    h.ward = m.ward;
    h.municipalityName = cut(m.twpBoro, 30);
    h.municipalityKind = pcMunicipalityKind(m.btFlag);
    return h;
}

QStringList pcHeaderLines(const PCReceiptHeading& h, ReceiptReportPart part, int page)
{
    struct Title
    {
        QString text;
        int column;
    };
    // The columns centre each title near 87, half of the 174: 34 characters start at 70, 41 at 66
    // and 47 at 64. The ten-character page text starts at 165 to end at 174.
    const Title title = part == ReceiptReportPart::Receipts ? Title{QStringLiteral("Levykeep Per Capita Receipt Report"), 70}
                        : part == ReceiptReportPart::Voids
                            ? Title{QStringLiteral("Levykeep Per Capita Voided Receipt Report"), 66}
                            : Title{QStringLiteral("Levykeep Per Capita Receipt Report Grand Totals"), 64};
    FixedLine line1(QStringLiteral("Date: ") + h.today.toString(QStringLiteral("MM/dd/yyyy")));
    line1.at(title.column, title.text).at(165, QStringLiteral("Page: ") + FormatRightAligned(page, QStringLiteral("###0")));
    // With receipt numbers the two gaps are six blanks shorter in all, leaving room for longer
    // period texts. The period texts are not padded, so their length moves the order text.
    const QString line2 = h.ward + h.district + QLatin1Char(' ') + h.municipalityName +
                          blanks(h.receiptNumbers ? 31 : 33) + QStringLiteral("Transactions From ") +
                          h.periodStart.trimmed() + QStringLiteral(" To ") + h.periodEnd.trimmed() +
                          blanks(h.receiptNumbers ? 41 : 45) + h.reportOrderText;
    const QString line4 = QStringLiteral("Bill        Control   Receipt                                 ") +
                          h.municipalityKind + QStringLiteral("    ") + h.municipalityKind +
                          QStringLiteral("      School   Discounts   Penalties       Total    Over/    Refund       "
                                         "Total   Check");
    const QString line5 = QStringLiteral("Number      Number     Number              Name             Occupation  Per "
                                         "Capita  Per Capita     Allowed     Applied         Due    Under    Amount    "
                                         "Received   Number");
    return {line1.text(), line2, Rule, line4, line5, Rule, QString()};
}

QVector<FixedLine> pcEntryLines(const ReceiptRow& row, bool isVoid)
{
    QString bill = row.billNo;
    if (row.adjNo > 0)
        bill += QLatin1Char('-') + FormatRightAligned(row.adjNo, QStringLiteral("00")).trimmed();
    // The bill text is never cut: an adjustment past 99 prints whole.
    const QString start = bill.leftJustified(11, QLatin1Char(' ')) + QLatin1Char(' ') + row.control +
                          QLatin1Char(' ') + row.recnum + QStringLiteral("  ") + cut(row.name, 25);
    FixedLine detail(start);
    // The column follows the real length of start, so a long bill number moves the figures right.
    // A start of 58 characters puts the figures in 59 to 161; three blanks and the ten-character
    // check number then end the line at 174, as wide as Rule.
    const int column = putFigures(detail, int(start.size()) + 1, row.amounts);
    detail.at(column, QStringLiteral("   ") + cut(row.checknum, 10));
    const QString date = isVoid ? QStringLiteral("            Date Payment Voided: ") + row.vdate.toString(QStringLiteral("MM/dd/yy"))
                                : QStringLiteral("            Date Payment Credited: ") + row.rdate.toString(QStringLiteral("MM/dd/yy"));
    return {detail, FixedLine(date), FixedLine()};
}

QVector<FixedLine> pcSectionTotalsLines(const ReceiptTotals& t)
{
    return {FixedLine(),
            FixedLine(Rule),
            FixedLine(),
            totalsLine(QStringLiteral("   ***  Totals  ***    Number Of Transactions "), t),
            FixedLine(),
            FixedLine(Rule)};
}

QVector<FixedLine> pcGrandTotalsLines(const ReceiptTotals& t, const QString& municipalityKind)
{
    const QString mask = QStringLiteral("###,###.00");
    // A label and four figures, a blank between each.
    const auto row = [&](const QString& label, Currency d, Currency f, Currency p) -> FixedLine {
        // The total adds the discount as it is signed: a face of 100.00 with a discount of -2.00
        // and no penalty gives 98.00.
        return FixedRow(label).amounts({d, f, p, d + f + p}, mask);
    };
    const auto tax = [&](const QString& label, int face) { return row(label, t[face + 1], t[face], t[face + 2]); };
    const ReceiptSums s = sumsOf(t.amounts);
    // Only the faces are added up here; the discount and penalty of the TOTAL row come from the
    // same sums as the totals line above it, so the two agree.
    Currency faces;
    for (int face : {CPerCapita, COccupation, TPerCapita, TOccupation, SPerCapita, SOccupation})
        faces += t[face];
    QVector<FixedLine> lines{FixedLine(), FixedLine(Rule), FixedLine(),
                             totalsLine(QStringLiteral("***  Grand Totals  *** Number Of Transactions "), t),
                             FixedLine(), FixedLine(Rule), FixedLine(), FixedLine(), FixedLine()};
    lines << FixedLine(QStringLiteral("                    Discount       Face    Penalty      Total"))
          << FixedLine(QStringLiteral("                    ========       ====    =======      ====="));
    // Each label is 18 characters long, which lines up the cells below the headings. The municipal
    // ones depend on municipalityKind being 8 wide: 4 + 8 + 6.
    lines << tax(QStringLiteral("      County P/C: "), CPerCapita) << tax(QStringLiteral("      County OCC: "), COccupation)
          << FixedLine() << tax(QStringLiteral("    ") + municipalityKind + QStringLiteral(" P/C: "), TPerCapita)
          << tax(QStringLiteral("    ") + municipalityKind + QStringLiteral(" OCC: "), TOccupation) << FixedLine()
          << tax(QStringLiteral("      School P/C: "), SPerCapita) << tax(QStringLiteral("      School OCC: "), SOccupation)
          << FixedLine(QStringLiteral("                  ========== ========== ========== =========="))
          << row(QStringLiteral("           TOTAL: "), s.discount, faces, s.penalty);
    return lines;
}

void printPCReceiptReport(ReportPages& pages, const ReceiptReportRun& run, const PCReceiptHeading& h,
                          const ReceiptReportOptions& o, const std::function<void(const ReceiptEntry&)>& progress)
{
    Canvas& c = pages.canvas();
    const auto print = [&c](const QStringList& lines) {
        for (const QString& line : lines) {
            c.setCurrentX(0);
            c.printLine(line);
        }
    };
    const auto printFigures = [&pages](const QVector<FixedLine>& lines) { printFixedLines(pages, lines); };
    // The callbacks hold references to this function's locals and arguments, so they must not be
    // kept or run after it returns.
    ReceiptReportSteps steps;
    steps.header = [&](ReceiptReportPart part) {
        // The page is started before its number is read, so the header shows the new page's
        // number.
        pages.startPage();
        print(pcHeaderLines(h, part, pages.pageNumber()));
    };
    steps.progress = progress;
    steps.entry = [&](const ReceiptEntry& e) { printFigures(pcEntryLines(e.row, e.kind != ReceiptEntry::Receipt)); };
    steps.sectionTotals = [&](const ReceiptTotals& t) { printFigures(pcSectionTotalsLines(t)); };
    steps.emptyText = [&](const QString& text) {
        // The indent is chosen by comparing the text itself, so any text other than
        // NoReceiptsFound gets 58 blanks.
        print({blanks(text == NoReceiptsFound ? 68 : 58) + text});
    };
    steps.closing = [&](const ReceiptTotals& t) { printFigures(pcGrandTotalsLines(t, h.municipalityKind)); };
    walkReceiptReport(pages, run, o, steps);
}
