#pragma once

// The run that every distribution report shares: the last distribution of a body, the number
// check and its "00" form, the period of a distribution, the installation's rows, the walk over a
// section with its cancelling pairs and page breaks, and the Arial page parts (header, detail
// line, totals line) that the county and municipal reports lay out by their own columns.
// The totals of a body's taxes (face, discount and penalty per tax, by section, in all and by
// pay flag) are plain values fed row by row.

#include "db/ColumnCheck.h"
#include "common/Currency.h"
#include "printing/ReportFrame.h"
#include "db/Recordset.h"
#include "distribution/LastDistribution.h"
#include "payments/ReceivePayment.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

class DatabaseConnection;

// ---- Tables and bodies

// A tax kind's distribution tables and its tbl_DisbDates type.
struct DistributionTables
{
    const char* receipts;
    const char* voids;
    const char* disbType;
};
inline constexpr DistributionTables RealEstateDistribution{"LKDistribution", "LKVoidDistribution", "RE"};
inline constexpr DistributionTables PerCapitaDistribution{"PCDistribution", "PCVoidDistribution", "PC"};

// A taxing body: its CTS letter and the stamp column that carries its distribution key.
struct DistributionBody
{
    const char* cts;
    const char* stamp;
};
inline constexpr DistributionBody CountyStamp{"C", "CDisbNum"};
inline constexpr DistributionBody MunicipalStamp{"T", "TDisbNum"};
inline constexpr DistributionBody SchoolStamp{"S", "SDisbNum"};

// ---- The last distribution and the period


LastDistribution readLastDistribution(DatabaseConnection& db, const DistributionTables& t, const DistributionBody& b);

// Dates as the reports print them (MM/dd/yyyy).
struct DistributionPeriod
{
    QString from;
    QString to;
};
// The period of a distribution whose own date and previous date are known: from the previous
// distribution's date, or "03/01/" + the tax year for the year's first.
DistributionPeriod periodBetween(const QDate& previous, const QDate& own, const QString& taxYear);
// The period of distribution n, read from the body's rows with DisbNum up to n.
DistributionPeriod readPeriod(DatabaseConnection& db, const DistributionTables& t, const DistributionBody& b, int n,
                              const QString& taxYear);

// ---- The number to print

struct NumberCheck
{
    bool ok = false;
    int number = 0;
    QString twoDigits;  // "05"
    QString message;    // the refusal, under "Enter Distribution Number"
};
inline const QString EnterDistributionNumberTitle = QStringLiteral("Enter Distribution Number");
// Numeric, taken to a whole number (halves to even), from 1 to the last distribution.
NumberCheck checkDistributionNumber(const QString& typed, int lastNumber);

// The tax year followed by the two-digit number.
QString distributionKey(const QString& taxYear, const QString& twoDigits);

// ---- The installation

// The rows every distribution report prints from (a missing one is a MissingRowError naming it)
// and the interim number of tbl_District.
struct ReportInstallation
{
    Installation rows;
    int intNo = 0;
};
ReportInstallation readReportInstallation(DatabaseConnection& db);
// The ward, the district, one blank and the municipality's name in 30 characters ("039 ...").
QString wardDistrictLine(const ReportInstallation& inst);
// "Township", "Borough" or "City" for the BTFlag T, B or C; empty otherwise.
QString municipalityKindOf(const QString& btFlag);

// ---- The section walk

// One section of a report: its rows and the table where a row's counterpart would be.
struct SectionSpec
{
    QString rowsTable;
    QString counterpartTable;
    DistributionBody body;
    QString key;
    QString orderBy;        // "D.BillNo, D.AdjNo, D.RecNum": the rows' table is D
    QString emptyText;      // "***  NO RECEIPTS FOUND  ***"
    bool voids = false;
    QString join;           // a join that adds columns to the rows (" left join LKMaster M on ...")
    QString joinedColumns;  // those columns (", M.HFFlag")
    QString joinedBills;    // the bills' table those columns come from, by the rows' Control ("LKMaster")
};

// What a report does at each step of the walk; the page-full test is the frame's at 1500 twips.
struct SectionSteps
{
    std::function<void()> header;                        // the page header (a new page after the first)
    std::function<void(const Recordset&)> progress;      // the row display, repainted
    std::function<void(const Recordset&)> line;          // the detail line
    std::function<void(const Recordset&)> accumulate;    // the totals, also in summary-only mode
    std::function<void()> sectionTotals;                 // the totals line of a section that had rows
    std::function<void(const QString&)> emptyText;       // the empty-section text
};
inline constexpr double DistributionPageMargin = 1500;

// The walk: the rows of the key in order; a row whose counterpart (same RecNum and key) exists is
// skipped altogether; in detail mode a header first and a new page before a row once the page is
// full; the section's empty text when it has no rows; its totals line when it had rows.
void walkSection(DatabaseConnection& db, ReportPages& pages, const SectionSpec& s, bool summaryOnly,
                 const SectionSteps& steps);
// The RecNums the counterpart table holds under the section's body and key, read in one statement,
// folded as the column compares them (ASCII letters without regard to case).
QSet<QString> counterpartsOf(DatabaseConnection& db, const SectionSpec& s);
QString recnumKey(QString recnum);

// ---- Totals of a body's taxes

// One tax's face, discount difference and penalty difference.
struct PeriodAmounts
{
    Currency face;
    Currency discount;
    Currency penalty;

    Currency total() const { return face + discount + penalty; }
    Currency discountOrPenalty() const { return discount + penalty; }
    PeriodAmounts& operator+=(const PeriodAmounts& o)
    {
        face += o.face, discount += o.discount, penalty += o.penalty;
        return *this;
    }
    bool operator==(const PeriodAmounts&) const = default;
};

// The amount columns of a body's taxes on one distribution row, and the row's pay flag.
template <std::size_t N>
struct DistributionAmounts
{
    std::array<PeriodAmounts, N> taxes{};
    QString payFlag;

    Currency total() const
    {
        Currency t;
        for (const PeriodAmounts& a : taxes)
            t += a.total();
        return t;
    }
};

// The face, discount and penalty columns of each tax, in the body's order.
struct TaxColumns
{
    const char* face;
    const char* discount;
    const char* penalty;
};
PeriodAmounts readPeriodAmounts(const Recordset& row, const TaxColumns& columns);
template <std::size_t N>
DistributionAmounts<N> readAmounts(const Recordset& row, const std::array<TaxColumns, N>& columns,
                                   const char* payFlagColumn)
{
    DistributionAmounts<N> a;
    for (std::size_t i = 0; i < N; ++i)
        a.taxes[i] = readPeriodAmounts(row, columns[i]);
    a.payFlag = row.text(QLatin1String(payFlagColumn));
    return a;
}

template <std::size_t N>
struct DistributionTotals
{
    // Rows paid at one period: their count and the faces of each tax.
    struct PayFlagGroup
    {
        int count = 0;
        std::array<Currency, N> face{};
        bool operator==(const PayFlagGroup&) const = default;
    };

    int sectionCount = 0;
    std::array<PeriodAmounts, N> section{};
    int grandCount = 0;
    std::array<PeriodAmounts, N> grand{};
    PayFlagGroup faceOnly;      // pay flag "F"
    PayFlagGroup discountOnly;  // "D"
    PayFlagGroup penaltyOnly;   // "P"

    void resetSection()
    {
        sectionCount = 0;
        section = {};
    }
    void resetGrand()
    {
        grandCount = 0;
        grand = {};
        faceOnly = discountOnly = penaltyOnly = {};
    }
    // A void row comes with its negated amounts and still counts one.
    void accumulate(const DistributionAmounts<N>& row)
    {
        ++sectionCount;
        ++grandCount;
        for (std::size_t i = 0; i < N; ++i) {
            section[i] += row.taxes[i];
            grand[i] += row.taxes[i];
        }
        PayFlagGroup* group = ColumnCheck::isCode(row.payFlag, QLatin1StringView("F"))   ? &faceOnly
                              : ColumnCheck::isCode(row.payFlag, QLatin1StringView("D")) ? &discountOnly
                              : ColumnCheck::isCode(row.payFlag, QLatin1StringView("P")) ? &penaltyOnly
                                                                  : nullptr;  // exact, case-sensitive
        if (!group)
            return;
        ++group->count;
        for (std::size_t i = 0; i < N; ++i)
            group->face[i] += row.taxes[i].face;
    }
    static Currency sumOf(const std::array<PeriodAmounts, N>& a)
    {
        Currency t;
        for (const PeriodAmounts& x : a)
            t += x.total();
        return t;
    }
};

// The calculated view: the grand discount of each tax becomes minus the Discount Only face at the
// discount rate (percent), its penalty the Penalty Only face at the penalty rate, each rounded
// half up to cents; a tax not calculated gets 0 for both.
template <std::size_t N>
void calculateSummaryAmounts(DistributionTotals<N>& t, double discountRate, double penaltyRate,
                             const std::array<bool, N>& calculated)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!calculated[i]) {
            t.grand[i].discount = Currency();
            t.grand[i].penalty = Currency();
            continue;
        }
        t.grand[i].discount = -t.discountOnly.face[i].timesRoundedToCents(discountRate / 100);
        t.grand[i].penalty = t.penaltyOnly.face[i].timesRoundedToCents(penaltyRate / 100);
    }
}

// ---- Arial page parts

inline const QString AmountMask = QStringLiteral("#,###,###.00");
inline const QString CountMask = QStringLiteral("###,##0");
inline const QString SummaryAmountMask = QStringLiteral("#,###,###.00");
QString amountText(Currency value);

// A heading column: its two heading texts and where they stand, x counted from the left edge or
// back from W.
struct HeadingColumn
{
    enum Place { At, EndingAt, CentredOn };
    QString top;
    QString bottom;
    Place place = At;
    double x = 0;
    bool fromRight = false;
};

struct DistributionHeading
{
    QDate today;
    QString wardDistrictLine;  // ward, district, one blank, the 30-character municipality name
    QString title;
    QString distributionLine;  // "Distribution #03 from ... To ..."
    QVector<HeadingColumn> columns;
};

// The top of a page header, in Arial: the page start, "Date: " and today, the ward/district line, "Page: "
// and the number (mask "###0") ending at W, in 9; the title and the second line centred in 12
// bold, and an empty line.
void printReportHeading(ReportPages& pages, const QDate& today, const QString& wardDistrictLine, const QString& title,
                        const QString& secondLine);
// The page header: the page start, date, ward/district/municipality, "Page: " and the number
// ending at W, the title and distribution line centred in 12 bold, the rules and the two heading
// rows in 8 bold; leaves x at 0 and y where the first detail line goes, in Arial 8 bold.
void printDistributionHeader(ReportPages& pages, const DistributionHeading& h);

// "Distribution #" + the number + " from " + from + " To " + to.
QString distributionLine(const QString& twoDigits, const DistributionPeriod& period);

// An amount column of a detail or totals line: the amount's text ends offset twips before W.
struct AmountColumn
{
    double offset;
    Currency amount;
};

// A detail line, bold off: the bill, control, map and receipt texts at 100, 900, 1800 and 3800
// (the map fitted to end 100 twips before the receipt), the name at nameX fitted to end 100 twips
// before the first amount (both by the printer's measures), the amounts ending at their offsets
// before W and the total ending at W.
struct DetailLine
{
    QString billText;
    QString control;
    QString map;
    QString recnum;
    QString name;
    double nameX = 5200;
    QVector<AmountColumn> amounts;
    Currency total;
};
void printDetailLine(ReportPages& pages, const DetailLine& line);

// The bill text of a detail line: BillNo, and "-" and the adjustment in two digits when AdjNo > 0,
// in 11 characters.
QString detailBillText(const QString& billNo, int adjNo);

// A totals line: an empty line, a rule, 25 twips, the label at 1500, the amounts and the total
// ending at W, 25 twips, a rule. Bold off.
void printTotalsLine(ReportPages& pages, const QString& label, const QVector<AmountColumn>& amounts, Currency total);

// The empty-section text centred by the printer's measures, drawn at the current y.
void printEmptySectionText(ReportPages& pages, const QString& text);

// Fixed-width lines printed one under the other from the left edge, kept together: when they
// would pass the printable bottom, newPage() (the report's header) runs first, and when they are
// taller than the room under it their empty lines close up (the longest runs first); a block
// that still does not fit goes on after another newPage() at a line boundary.
void printBlockKeptTogether(ReportPages& pages, const QVector<FixedLine>& lines, const std::function<void()>& newPage);

// The amount columns of a line from the body's taxes: each tax's face, then its discount plus
// penalty, ending first, first - step, first - 2 step ... twips before W.
template <std::size_t N>
QVector<AmountColumn> amountColumns(const std::array<PeriodAmounts, N>& taxes, double first, double step)
{
    QVector<AmountColumn> columns;
    for (std::size_t i = 0; i < N; ++i) {
        columns.append({first - double(2 * i) * step, taxes[i].face});
        columns.append({first - double(2 * i + 1) * step, taxes[i].discountOrPenalty()});
    }
    return columns;
}

// "Number Of Transactions:  " and the count.
QString transactionsLabel(int count);

// ---- One copy of a body's report

// What a body's report (county, municipal) gives the shared run of one copy.
template <std::size_t N>
struct BodyReport
{
    DistributionTables tables = RealEstateDistribution;
    DistributionBody body = CountyStamp;
    QString key;
    bool summaryOnly = false;
    bool calculated = true;
    std::array<TaxColumns, N> columns{};
    const char* payFlagColumn = "CPayFlag";
    double firstOffset = 6000;  // the first amount column's right edge before W
    double step = 1000;         // between the amount columns' right edges
    double nameX = 5200;
    // The page header of a section: "R" receipts and the totals page, "V" voids.
    std::function<DistributionHeading(const QString& section)> heading;
    // The calculated view's replacement of the grand discounts and penalties.
    std::function<void(DistributionTotals<N>&)> calculate;
    // The summary block's lines, in the report's fixed-pitch font.
    std::function<QVector<FixedLine>(const DistributionTotals<N>&)> summary;
    QString summaryFont = QStringLiteral("Courier");
    // The row display, before a row is drawn or accumulated.
    std::function<void(const Recordset&, bool voids)> progress;
};

DetailLine distributionDetailLine(const Recordset& row, const QVector<AmountColumn>& amounts, Currency total,
                                  double nameX);

// One copy, or the preview: the receipts section, the voids section, the totals page (header,
// grand totals, the calculated replacement, the summary block kept on one page). The totals are
// left in totals for the caller.
template <std::size_t N>
void printBodyCopy(DatabaseConnection& db, ReportPages& pages, const BodyReport<N>& r, DistributionTotals<N>& totals)
{
    totals.resetSection();
    totals.resetGrand();
    QString section = QStringLiteral("R");
    const auto header = [&] { printDistributionHeader(pages, r.heading(section)); };
    const QString order = QStringLiteral("D.BillNo, D.AdjNo, D.RecNum");
    for (const bool voids : {false, true}) {
        section = voids ? QStringLiteral("V") : QStringLiteral("R");
        SectionSpec spec{QLatin1String(voids ? r.tables.voids : r.tables.receipts),
                         QLatin1String(voids ? r.tables.receipts : r.tables.voids),
                         r.body,
                         r.key,
                         order,
                         voids ? QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***")
                               : QStringLiteral("***  NO RECEIPTS FOUND  ***"),
                         voids,
                         {},
                         {}};
        SectionSteps steps;
        steps.header = header;
        steps.progress = [&](const Recordset& row) {
            if (r.progress)
                r.progress(row, voids);
        };
        steps.line = [&](const Recordset& row) {
            const DistributionAmounts<N> a = readAmounts(row, r.columns, r.payFlagColumn);
            printDetailLine(pages, distributionDetailLine(row, amountColumns(a.taxes, r.firstOffset, r.step),
                                                          a.total(), r.nameX));
        };
        steps.accumulate = [&](const Recordset& row) {
            totals.accumulate(readAmounts(row, r.columns, r.payFlagColumn));
        };
        steps.sectionTotals = [&] {
            printTotalsLine(pages, transactionsLabel(totals.sectionCount),
                            amountColumns(totals.section, r.firstOffset, r.step),
                            DistributionTotals<N>::sumOf(totals.section));
        };
        steps.emptyText = [&](const QString& text) { printEmptySectionText(pages, text); };
        walkSection(db, pages, spec, r.summaryOnly, steps);
        totals.resetSection();
    }
    section = QStringLiteral("R");
    header();
    // The grand totals line shows what was collected, also in the calculated view.
    printTotalsLine(pages, transactionsLabel(totals.grandCount) + QStringLiteral("   (Actual amount collected)"),
                    amountColumns(totals.grand, r.firstOffset, r.step), DistributionTotals<N>::sumOf(totals.grand));
    if (r.calculated)
        r.calculate(totals);
    Canvas& c = pages.canvas();
    c.setFontName(r.summaryFont);
    c.setFontBold(true);
    printBlockKeptTogether(pages, r.summary(totals), header);
    c.setFontName(QStringLiteral("Arial"));
}

// ---- The summary block

// What a body's summary block names: its heading in the calculated view, the taxes it shows
// (all count in the total rows) with the 18 characters that start each tax's row, and the start
// of the Summary Totals' total row.
struct SummaryLayout
{
    bool heading = true;  // the two empty lines, the actual or calculated heading and four empty lines
    QString calculatedHeading;
    QVector<int> shownTaxes;
    QStringList rowStarts;
    QString summaryTotalStart;
};

// The start and the amounts, a blank between each; the label, the count and " Transactions".
FixedLine summaryFields(const QString& start, std::initializer_list<Currency> values);
FixedLine summaryCountLine(const QString& label, int count);

// The block, line by line: the heading, Summary Totals, Face Only, Discount Only, Penalty Only
// (the last two with the grand differences, calculated or actual).
template <std::size_t N>
QVector<FixedLine> summaryBlockLines(const DistributionTotals<N>& t, bool calculated, const SummaryLayout& s)
{
    QVector<FixedLine> l;
    const auto blank = [&](int n) {
        for (int i = 0; i < n; ++i)
            l << FixedLine();
    };
    if (s.heading) {
        blank(2);
        l << FixedLine(calculated ? s.calculatedHeading
                                  : QStringLiteral("ACTUAL AMOUNTS AS COLLECTED BY THE LEVYKEEP:"));
        blank(4);
    }
    l << summaryCountLine(QStringLiteral("  Summary Totals:      "), t.grandCount);
    blank(1);
    l << FixedLine(QStringLiteral("                      Discount         Face      Penalty        Total"))
      << FixedLine(QStringLiteral("                      ========         ====      =======        ====="));
    Currency d, f, p;
    for (const PeriodAmounts& g : t.grand)
        d += g.discount, f += g.face, p += g.penalty;
    for (int i : s.shownTaxes)
        l << summaryFields(s.rowStarts[i],
                           {t.grand[i].discount, t.grand[i].face, t.grand[i].penalty, t.grand[i].total()});
    l << FixedLine(QStringLiteral("                  ------------ ------------ ------------ ------------"));
    l << summaryFields(s.summaryTotalStart, {d, f, p, d + f + p});

    blank(5);
    l << summaryCountLine(QStringLiteral("       Face Only:      "), t.faceOnly.count);
    blank(1);
    l << FixedLine(QStringLiteral("                          Face"))
      << FixedLine(QStringLiteral("                          ===="));
    Currency faces;
    for (Currency x : t.faceOnly.face)
        faces += x;
    for (int i : s.shownTaxes)
        l << summaryFields(s.rowStarts[i], {t.faceOnly.face[i]});
    l << FixedLine(QStringLiteral("                  ------------"));
    l << summaryFields(QStringLiteral("      Total Face: "), {faces});

    const auto periodSection = [&](const QString& countLabel, const typename DistributionTotals<N>::PayFlagGroup& g,
                                   bool discount, const QString& heading, const QString& underline,
                                   const QString& totalStart) {
        blank(5);
        l << summaryCountLine(countLabel, g.count);
        blank(1);
        l << FixedLine(heading) << FixedLine(underline);
        const auto diff = [&](std::size_t i) { return discount ? t.grand[i].discount : t.grand[i].penalty; };
        for (int i : s.shownTaxes)
            l << summaryFields(s.rowStarts[i], {g.face[i], diff(i), g.face[i] + diff(i)});
        l << FixedLine(QStringLiteral("                  ------------ ------------ ------------"));
        Currency faceSum, diffSum;
        for (std::size_t i = 0; i < N; ++i)
            faceSum += g.face[i], diffSum += diff(i);
        l << summaryFields(totalStart, {faceSum, diffSum, faceSum + diffSum});
    };
    periodSection(QStringLiteral("   Discount Only:      "), t.discountOnly, true,
                  QStringLiteral("                          Face     Discount        Total"),
                  QStringLiteral("                          ====     ========        ====="),
                  QStringLiteral("  Total Discount: "));
    periodSection(QStringLiteral("    Penalty Only:      "), t.penaltyOnly, false,
                  QStringLiteral("                          Face      Penalty        Total"),
                  QStringLiteral("                          ====      =======        ====="),
                  QStringLiteral("   Total Penalty: "));
    return l;
}
